// TSoundBank and the global SoundBank. Depends on core/soundbank.h.
#include "core/soundbank.h"

// Builds a bank on one folder, then fills it with sounds that carry their own pitch and volume;
// Create sets the path first, and storing and searching are left to the base class.
std::shared_ptr<TSoundBank> SoundBank;

std::shared_ptr<TSoundBank> TSoundBank::Create(const TString& path) {
  auto b = std::make_shared<TSoundBank>();
  b->SetPath(path);
  return b;
}

int TSoundBank::Load(const TString& file, float pitch, float volume, const TString& key, int flags) {
  auto s = std::make_shared<TGameSound>();
  s->Load(MediaPath(file), flags);
  s->pitch = pitch;
  s->volume = volume;
  Store(s, key);
  return 1;
}

std::shared_ptr<TGameSound> TSoundBank::Find(const TString& name) {
  return FindReported(name, u"Sound '", u"' was not found in the SoundBank");
}
