// TGameSound: a sound loaded from a file and known by its upper-cased file
// name, with its own pitch and volume; played on a channel through
// TGame.GameSoundPlay. Depends on platform/audio.h and core/game.h.
#pragma once

#include <memory>

#include "platform/audio.h"
#include "platform/string.h"

class TGameSound : public std::enable_shared_from_this<TGameSound> {
 public:
  virtual ~TGameSound() = default;

  TString name;
  std::shared_ptr<platform::TSound> sound;
  float pitch = 1.0f;
  float volume = 1.0f;

  // A new sound on which Load ran (fatal when the file cannot be loaded).
  static std::shared_ptr<TGameSound> Create(const TString& path, int flags);
  virtual int Load(const TString& path, int flags);
  // Plays on that channel at the sound setting x volume, rate pitch.
  virtual int PlayInChannel(std::shared_ptr<platform::TChannel>& channel, float pan);
};

// The key of a loaded file: its name without folder and extension, upper-cased.
TString MediaNameFromPath(const TString& path);
