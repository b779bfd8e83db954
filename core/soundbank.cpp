// TSoundBank and the global SoundBank. Depends on core/soundbank.h,
// core/imagebank.h (shared naming and the missing-item switch), core/errors.h.
#include "core/soundbank.h"

#include "core/errors.h"
#include "core/imagebank.h"

std::shared_ptr<TSoundBank> SoundBank;

std::shared_ptr<TSoundBank> TSoundBank::Create(const TString& path) {
  auto b = std::make_shared<TSoundBank>();
  b->SetPath(path);
  return b;
}

int TSoundBank::SetPath(const TString& path) {
  if (!path.empty() && (path.back() == u'/' || path.back() == u'\\'))
    Path = path;
  else
    Path = path + u"/";
  return 0;
}

int TSoundBank::Load(const TString& file, float pitch, float volume, const TString& key, int flags) {
  TString ext = BankFileExtension(file);
  if (ext == u".") ext = Ext;
  auto s = std::make_shared<TGameSound>();
  s->Load(Path + BankFileBase(file) + ext, flags);
  s->pitch = pitch;
  s->volume = volume;
  if (!key.empty()) s->name = platform::UpperCase(key);
  Insert(s->name, s);
  return 1;
}

std::shared_ptr<TGameSound> TSoundBank::Find(const TString& name) {
  TString key = platform::UpperCase(name);
  auto s = TMap::Find(key);
  if (!s && ReportMissingBankItems == 1)
    ReportError(u"Sound '" + key + u"' was not found in the SoundBank", 1);
  return s;
}
