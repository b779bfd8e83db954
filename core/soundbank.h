// TSoundBank: sounds by upper-cased name, loaded from one folder with a
// default extension and given a pitch and volume; asking for a name never
// loaded is fatal. The global SoundBank is created at start-up on the sound
// folder. Depends on core/imagebank.h (TMediaBank), core/gamesound.h.
#pragma once

#include <memory>

#include "core/gamesound.h"
#include "core/imagebank.h"
#include "platform/string.h"

class TSoundBank : public TMediaBank<TGameSound> {
 public:
  TSoundBank() : TMediaBank(u".wav") {}

  static std::shared_ptr<TSoundBank> Create(const TString& path);
  virtual int Load(const TString& file, float pitch, float volume, const TString& key, int flags);
  // Fatal "Sound '...' was not found in the SoundBank" for a missing name
  // while ReportMissingBankItems is 1; else null.
  virtual std::shared_ptr<TGameSound> Find(const TString& name);
};

extern std::shared_ptr<TSoundBank> SoundBank;
