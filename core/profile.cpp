// TProfile: defaults, the hint flags, and the profile file written through a
// temporary file and read field by field. Depends on core/profile.h,
// core/game.h, core/errors.h, core/filehelpers.h and platform files.
#include "core/profile.h"

#include <cmath>
#include <cstdint>

#include "core/errors.h"
#include "core/filehelpers.h"
#include "core/game.h"

int (*TProfile::ProfileCreateHook)(TProfile&) = nullptr;

namespace {

// Added to the five progress fields on writing and taken off on reading, so
// that the numbers do not stand in the file as they are shown.
constexpr uint32_t CURRENT_LEVEL_KEY = 0x3A41u;
constexpr uint32_t LOCKED_LEVEL_KEY = 0x1C07u;
constexpr uint32_t SCORE_KEY = 0x5E2Bu;
constexpr uint32_t LIVES_KEY = 0x0D93u;
constexpr uint32_t KILLS_KEY = 0x27F5u;

// Wraps at 32 bits, like the file's own arithmetic.
int AddKey(int value, uint32_t key) { return static_cast<int>(static_cast<uint32_t>(value) + key); }
int TakeKey(int value, uint32_t key) { return static_cast<int>(static_cast<uint32_t>(value) - key); }

// A name that would lead the file out of the profiles folder, or cut its
// path short, can never be a profile file.
bool NameFitsPath(const TString& name) {
  for (char16_t c : name) {
    if (c == u'/' || c == u'\\' || c == 0) return false;
  }
  return true;
}

}  // namespace

std::shared_ptr<TProfile> TProfile::Create(const TString& name) {
  auto p = std::make_shared<TProfile>();
  p->Init(name);
  if (ProfileCreateHook) ProfileCreateHook(*p);
  return p;
}

int TProfile::Init(const TString& name) {
  Name = name;
  CurrentLevel = 1;
  LockedLevel = 2;
  Score = 0;
  Lives = 3;
  Kills = 0;
  TimeTaken = 0;
  Difficulty = 0;
  TipsFlag = 1;
  InstructionsFlag = 1;
  ClearHints();
  return 0;
}

int TProfile::ClearHints() { return HintsSet(0); }

int TProfile::HintsSet(int value) {
  HintsShown.fill(value);
  return 0;
}

TString TProfile::FilePath() const { return (Game ? Game->ProfilePath : TString()) + Name + u".dat"; }

int TProfile::Save() {
  const TString path = FilePath();
  const bool written = NameFitsPath(Name) && WriteFileReplacing(path, [this](platform::TStream& s) {
                         s.WriteI32LE(AddKey(CurrentLevel, CURRENT_LEVEL_KEY));
                         s.WriteI32LE(AddKey(LockedLevel, LOCKED_LEVEL_KEY));
                         s.WriteI32LE(AddKey(Score, SCORE_KEY));
                         s.WriteI32LE(AddKey(Lives, LIVES_KEY));
                         s.WriteI32LE(AddKey(Kills, KILLS_KEY));
                         s.WriteF64LE(TimeTaken);
                         s.WriteI32LE(Difficulty);
                         s.WriteI32LE(TipsFlag);
                         s.WriteI32LE(InstructionsFlag);
                         for (int h : HintsShown) s.WriteI32LE(h);
                         if (SaveUserFunction) SaveUserFunction(s);
                       });
  if (!written) ReportError(u"Could not create file '" + path + u"'", 1);
  SyncFiles();
  return 1;
}

int TProfile::Load() {
  std::unique_ptr<platform::TStream> s = NameFitsPath(Name) ? platform::OpenRead(FilePath()) : nullptr;
  if (!s) {
    Save();
    return 0;
  }
  // The same object is reloaded under other names: a short file must not
  // leave the previous player's values behind.
  const TString name = Name;
  Init(name);
  const long long size = s->Size();
  auto has = [&](int bytes) { return s->Position() + bytes <= size; };
  auto readInt = [&](int& field) {
    if (has(4)) field = s->ReadI32LE();
  };
  auto readKeyed = [&](int& field, uint32_t key) {
    if (has(4)) field = TakeKey(s->ReadI32LE(), key);
  };
  readKeyed(CurrentLevel, CURRENT_LEVEL_KEY);
  readKeyed(LockedLevel, LOCKED_LEVEL_KEY);
  readKeyed(Score, SCORE_KEY);
  readKeyed(Lives, LIVES_KEY);
  readKeyed(Kills, KILLS_KEY);
  if (has(8)) {
    const double t = s->ReadF64LE();
    // Later turned into whole numbers for the totals.
    TimeTaken = std::isfinite(t) ? t : 0;
  }
  readInt(Difficulty);
  readInt(TipsFlag);
  readInt(InstructionsFlag);
  for (int& h : HintsShown) {
    if (!has(4)) break;
    h = s->ReadI32LE();
  }
  if (LoadUserFunction) LoadUserFunction(*s);
  s->Close();
  return 1;
}

int TProfile::ShowHint(int index, int save) {
  if (index < 0 || index >= MAX_HINTS || HintsShown[index] != 0) return 0;
  HintsShown[index] = 1;
  if (save != 0) Save();
  return 1;
}

int ProfileNameUsable(const TString& name) {
  bool content = false;
  for (char16_t c : name) {
    if (c < 32 || c == u'/' || c == u'\\') return 0;
    if (c != u' ') content = true;
  }
  // Its file, and the temporary file every save of it goes through, must be
  // names the profiles folder can hold, or each save would be fatal.
  if (!platform::FileNameFits(Game ? Game->ProfilePath : TString(), name + u".dat")) return 0;
  return content ? 1 : 0;
}
