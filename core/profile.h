// TProfile: one player's saved progress (levels, score, lives, kills, time,
// three framework flags and the tutorial-hint flags), kept as one file per
// player, "<name>.dat" in the profiles folder: a single record of 32-bit
// little-endian ints and one 8-byte double, no header. Also the check that a
// name can serve as a profile file name.
// Depends on core/game.h (ProfilePath), core/errors.h, core/filehelpers.h
// and platform files.
#pragma once

#include <array>
#include <memory>

#include "platform/files.h"
#include "platform/string.h"

class TProfile {
 public:
  static constexpr int MAX_HINTS = 100;
  // Bytes of the fixed part of a profile file.
  static constexpr int FILE_SIZE = 440;

  // Writes or reads extra data after the fixed part; unset (null) when absent.
  using TStreamHook = int (*)(platform::TStream& stream);
  // Told about every profile made by Create; unset (null) when absent.
  static int (*ProfileCreateHook)(TProfile& profile);

  virtual ~TProfile() = default;

  TString Name;
  int CurrentLevel = 0;
  int LockedLevel = 0;
  int Score = 0;
  int Lives = 0;
  int Kills = 0;
  double TimeTaken = 0;
  int Difficulty = 0;
  int TipsFlag = 0;
  int InstructionsFlag = 0;
  std::array<int, MAX_HINTS> HintsShown{};
  TStreamHook SaveUserFunction = nullptr;
  TStreamHook LoadUserFunction = nullptr;

  static std::shared_ptr<TProfile> Create(const TString& name);
  virtual int Init(const TString& name);
  virtual int ClearHints();
  // A file that cannot be created is fatal: "Could not create file '<path>'".
  virtual int Save();
  // 1 when the file was read; 0 when there was none, and the current values
  // have then been saved to a new one.
  virtual int Load();
  virtual int HintsSet(int value);
  // 1 the first time hint index (0..99) is asked for, which then counts as
  // shown (and is saved when save != 0); 0 afterwards and for other indexes.
  virtual int ShowHint(int index, int save);

  // ProfilePath + Name + ".dat".
  TString FilePath() const;
};

// 1 when a name (from the settings file or a folder listing) may be used as a
// profile name: something besides blanks, no "/", "\" or code below 32, and
// short enough (in UTF-8 bytes) that "<name>.dat" and the temporary name of
// its saves fit the profiles folder's file names.
int ProfileNameUsable(const TString& name);
