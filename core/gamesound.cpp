// TGameSound: loading a sound by path and playing it on a channel.
// Depends on core/gamesound.h, core/errors.h, core/game.h, platform/files.h.
#include "core/gamesound.h"

#include "core/errors.h"
#include "core/game.h"
#include "platform/files.h"

TString MediaNameFromPath(const TString& path) {
  // Both separators count: data paths may be written with "\".
  TString file = path;
  size_t cut = file.find_last_of(u"/\\");
  if (cut != TString::npos) file = file.substr(cut + 1);
  size_t dot = file.find_last_of(u'.');
  if (dot != TString::npos) file = file.substr(0, dot);
  return platform::UpperCase(file);
}

std::shared_ptr<TGameSound> TGameSound::Create(const TString& path, int flags) {
  auto s = std::make_shared<TGameSound>();
  s->Load(path, flags);
  return s;
}

int TGameSound::Load(const TString& path, int flags) {
  name = MediaNameFromPath(path);
  sound = LoadSoundSafe(path, flags);
  return 1;
}

int TGameSound::PlayInChannel(std::shared_ptr<platform::TChannel>& channel, float pan) {
  if (!Game) return 0;
  return Game->GameSoundPlay(channel, shared_from_this(), pan);
}
