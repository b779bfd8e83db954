// Player profiles: defaults, the 440-byte file and its round trip, short and
// damaged files, the hint flags, names that cannot be files, and the quit
// key's save.
#include "core/profile.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <limits>

#include "applicationfixture.h"
#include "core/keys.h"
#include "core/screen.h"
#include "platform/input.h"

namespace {

// Drives TProfile through saves and loads and checks the object's fields as well as the raw bytes
// on disk. Most tests create a profile, change it, save it, then load it into a second object of
// the same name, since the name alone picks the file. The byte helpers read and patch single
// fields at fixed offsets: five progress integers from 0, the time as a double at 20, three
// integers from 28 and the hint flags from 40. The profile folder must exist before a save, and
// the static creation hook must be cleared after each test.
class ProfileTest : public TApplicationTest {
 protected:
  void SetUp() override {
    TApplicationTest::SetUp();
    ErrorLogFolder = TempFolder();
    // Needed before any test body runs: a save into a missing folder ends in the fatal report that
    // SavingThatFailsIsFatal expects.
    ASSERT_TRUE(platform::MakeFolder(Game->ProfilePath, true));
  }
  void TearDown() override {
    // The hook is static and outlives the test that set it, so without this reset later Create
    // calls would still run that test's lambda.
    TProfile::ProfileCreateHook = nullptr;
    TApplicationTest::TearDown();
  }
  TString PathOf(const TString& name) const { return Game->ProfilePath + name + u".dat"; }

  // Builds the value from the highest byte down, so the result doesn't depend on the host's byte
  // order: bytes 04 03 02 01 give 0x01020304. The unsigned char cast keeps bytes from 0x80 up from
  // spreading their sign bit. The caller must make sure that four bytes exist at the offset.
  static int32_t IntAt(const std::string& bytes, size_t at) {
    uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    return static_cast<int32_t>(v);
  }
  static double DoubleAt(const std::string& bytes, size_t at) {
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
    double d;
    // Copies the bit pattern; a numeric conversion would turn the bits into a different value.
    std::memcpy(&d, &v, sizeof d);
    return d;
  }
  // The inverse of DoubleAt, lowest byte first. It overwrites eight bytes in place and never grows
  // the string, so they must already be there.
  static void PutDouble(std::string& bytes, size_t at, double d) {
    uint64_t v;
    std::memcpy(&v, &d, sizeof v);
    for (int i = 0; i < 8; ++i) bytes[at + i] = static_cast<char>((v >> (8 * i)) & 255);
  }

  // A profile with a value in every field, unlike the defaults.
  static void FillOddValues(TProfile& p) {
    p.CurrentLevel = 17;
    p.LockedLevel = 18;
    p.Score = -4321;
    p.Lives = 0;
    p.Kills = 999;
    // 12345.625 is 12345 plus 5/8, which a double holds exactly, so the tests can compare it with
    // plain equality.
    p.TimeTaken = 12345.625;
    p.Difficulty = 2;
    p.TipsFlag = 0;
    p.InstructionsFlag = 0;
    p.HintsSet(1);
  }

  // The state Create leaves, which differs from a bare constructor's zeros: 3 lives instead of 0,
  // and both flags on.
  static void ExpectInitValues(const TProfile& p) {
    EXPECT_EQ(p.CurrentLevel, 1);
    EXPECT_EQ(p.LockedLevel, 2);
    EXPECT_EQ(p.Score, 0);
    EXPECT_EQ(p.Lives, 3);
    EXPECT_EQ(p.Kills, 0);
    EXPECT_EQ(p.TimeTaken, 0.0);
    EXPECT_EQ(p.Difficulty, 0);
    EXPECT_EQ(p.TipsFlag, 1);
    EXPECT_EQ(p.InstructionsFlag, 1);
    for (int h : p.HintsShown) EXPECT_EQ(h, 0);
  }
};

TEST_F(ProfileTest, ConstructionAndInitDefaults) {
  TProfile fresh;
  EXPECT_EQ(fresh.Name, u"");
  EXPECT_EQ(fresh.CurrentLevel, 0);
  EXPECT_EQ(fresh.LockedLevel, 0);
  EXPECT_EQ(fresh.Lives, 0);
  EXPECT_EQ(fresh.TipsFlag, 0);
  EXPECT_EQ(fresh.HintsShown.size(), 100u);
  for (int h : fresh.HintsShown) EXPECT_EQ(h, 0);

  std::shared_ptr<TProfile> p = TProfile::Create(u"Ada");
  EXPECT_EQ(p->Name, u"Ada");
  ExpectInitValues(*p);
  EXPECT_FALSE(Exists(PathOf(u"Ada")));  // Create writes nothing
}

TEST_F(ProfileTest, CreateTellsTheClassHook) {
  // Static so that the lambda can reach it without a capture.
  static TProfile* seen = nullptr;
  TProfile::ProfileCreateHook = [](TProfile& p) {
    seen = &p;
    return 0;
  };
  std::shared_ptr<TProfile> p = TProfile::Create(u"Hooked");
  // Comparing addresses shows that the hook got the very object Create returns, not a copy.
  EXPECT_EQ(seen, p.get());
}

TEST_F(ProfileTest, LoadWithoutAFileCreatesItFromTheDefaults) {
  std::shared_ptr<TProfile> p = TProfile::Create(u"Newcomer");
  // Load returns 0 when it had to create the file and 1 when it read one.
  EXPECT_EQ(p->Load(), 0);
  const std::string bytes = ReadBytes(PathOf(u"Newcomer"));
  ASSERT_EQ(bytes.size(), 440u);
  EXPECT_EQ(DoubleAt(bytes, 20), 0.0);
  EXPECT_EQ(IntAt(bytes, 28), 0);  // Difficulty, TipsFlag, InstructionsFlag stand as they are
  EXPECT_EQ(IntAt(bytes, 32), 1);
  EXPECT_EQ(IntAt(bytes, 36), 1);
  // 100 hint entries of four bytes fill offsets 40 to 439, which accounts for the whole 440.
  for (size_t at = 40; at < 440; at += 4) EXPECT_EQ(IntAt(bytes, at), 0) << at;
  EXPECT_TRUE(NoTemporaryBeside(PathOf(u"Newcomer")));

  // The missing file is written from the current values, not the defaults.
  std::shared_ptr<TProfile> q = TProfile::Create(u"Current");
  FillOddValues(*q);
  EXPECT_EQ(q->Load(), 0);
  TProfile back;
  back.Name = u"Current";
  EXPECT_EQ(back.Load(), 1);
  EXPECT_EQ(back.Score, -4321);
  EXPECT_EQ(back.Kills, 999);
}

TEST_F(ProfileTest, SaveAndLoadRoundTripEveryField) {
  struct {
    int level, locked, score, lives, kills;
    double time;
  } cases[] = {
      {17, 18, -4321, 0, 999, 12345.625},
      {INT_MAX, INT_MIN, INT_MIN, INT_MAX, -1, -0.5},  // the added constants wrap both ways
      {0, 0, 0, 0, 0, 1e300},
  };
  // The second object starts from the Create defaults, so a field that Save or Load skipped shows
  // up as a mismatch in at least one case.
  for (const auto& c : cases) {
    std::shared_ptr<TProfile> p = TProfile::Create(u"Round");
    p->CurrentLevel = c.level;
    p->LockedLevel = c.locked;
    p->Score = c.score;
    p->Lives = c.lives;
    p->Kills = c.kills;
    p->TimeTaken = c.time;
    p->Difficulty = -3;
    p->TipsFlag = 0;
    p->InstructionsFlag = 7;
    // First, middle and last entry, to catch a loop that is off by one. The 5 here and the 7 above
    // also show that flags keep their integer value and aren't reduced to 0 or 1.
    p->HintsShown[0] = 1;
    p->HintsShown[55] = 1;
    p->HintsShown[99] = 5;
    p->Save();
    ASSERT_EQ(ReadBytes(PathOf(u"Round")).size(), 440u);

    std::shared_ptr<TProfile> q = TProfile::Create(u"Round");
    ASSERT_EQ(q->Load(), 1);
    EXPECT_EQ(q->CurrentLevel, c.level);
    EXPECT_EQ(q->LockedLevel, c.locked);
    EXPECT_EQ(q->Score, c.score);
    EXPECT_EQ(q->Lives, c.lives);
    EXPECT_EQ(q->Kills, c.kills);
    EXPECT_EQ(q->TimeTaken, c.time);
    EXPECT_EQ(q->Difficulty, -3);
    EXPECT_EQ(q->TipsFlag, 0);
    EXPECT_EQ(q->InstructionsFlag, 7);
    EXPECT_EQ(q->HintsShown, p->HintsShown);
  }
}

TEST_F(ProfileTest, ProgressFieldsAreNotStoredAsShown) {
  std::shared_ptr<TProfile> p = TProfile::Create(u"Plain");
  p->Save();
  const std::string bytes = ReadBytes(PathOf(u"Plain"));
  // The Create defaults in file order: level, locked level, score, lives, kills. Each is stored
  // with a constant added, so even a zero must not appear as zero.
  const int shown[5] = {1, 2, 0, 3, 0};
  for (int i = 0; i < 5; ++i) EXPECT_NE(IntAt(bytes, 4 * i), shown[i]) << i;
}

TEST_F(ProfileTest, ShortAndLongFilesLoadWhatTheyHold) {
  std::shared_ptr<TProfile> full = TProfile::Create(u"Cut");
  FillOddValues(*full);
  full->Save();
  const std::string whole = ReadBytes(PathOf(u"Cut"));

  struct {
    size_t length;
    bool score, time, difficulty, instructions;
    int hints;  // whole hint entries kept
  } cases[] = {
      {0, false, false, false, false, 0}, {2, false, false, false, false, 0}, {10, false, false, false, false, 0},
      {12, true, false, false, false, 0}, {27, true, false, false, false, 0}, {28, true, true, false, false, 0},
      {39, true, true, true, false, 0},   {40, true, true, true, true, 0},    {43, true, true, true, true, 0},
      {44, true, true, true, true, 1},    {240, true, true, true, true, 50},  {440, true, true, true, true, 100},
  };
  // A field counts only when all its bytes are present. Score fills bytes 8 to 11, so length 10
  // loses it and 12 keeps it; the time ends at byte 27, so 27 loses it and 28 keeps it. Hints
  // follow (length - 40) / 4 rounded down: 43 gives 0, 44 gives 1, 240 gives 50.
  for (const auto& c : cases) {
    WriteBytes(PathOf(u"Cut"), whole.substr(0, c.length));
    // A reused object: nothing of its previous values may survive.
    std::shared_ptr<TProfile> p = TProfile::Create(u"Cut");
    // These values are neither the defaults nor the stored ones, so a leftover can't pass for
    // either.
    p->Score = 55555;
    p->Kills = 77;
    p->TimeTaken = 9.0;
    p->Difficulty = 9;
    p->HintsSet(3);
    // Even an empty file returns 1: the result tells that a file was there, not that it was
    // complete.
    ASSERT_EQ(p->Load(), 1) << c.length;
    EXPECT_EQ(p->Score, c.score ? -4321 : 0) << c.length;
    EXPECT_EQ(p->Kills, c.length >= 20 ? 999 : 0) << c.length;
    EXPECT_EQ(p->TimeTaken, c.time ? 12345.625 : 0.0) << c.length;
    EXPECT_EQ(p->Difficulty, c.difficulty ? 2 : 0) << c.length;
    // The stored value is 0 and the default is 1, so a cut file reads as 1 here, the reverse of
    // the other fields.
    EXPECT_EQ(p->InstructionsFlag, c.instructions ? 0 : 1) << c.length;
    for (int i = 0; i < 100; ++i) EXPECT_EQ(p->HintsShown[i], i < c.hints ? 1 : 0) << c.length << " " << i;
    EXPECT_EQ(ReadBytes(PathOf(u"Cut")).size(), c.length);  // loading never rewrites
  }

  WriteBytes(PathOf(u"Cut"), whole + "extra block");
  std::shared_ptr<TProfile> p = TProfile::Create(u"Cut");
  EXPECT_EQ(p->Load(), 1);
  EXPECT_EQ(p->Kills, 999);
  EXPECT_EQ(p->HintsShown[99], 1);
}

TEST_F(ProfileTest, TimeThatIsNoNumberLoadsAsZero) {
  std::shared_ptr<TProfile> p = TProfile::Create(u"Odd");
  p->Save();
  std::string bytes = ReadBytes(PathOf(u"Odd"));
  for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                     -std::numeric_limits<double>::infinity()}) {
    PutDouble(bytes, 20, bad);
    WriteBytes(PathOf(u"Odd"), bytes);
    // A nonzero start proves that the 0.0 below was set by Load and not merely left alone.
    p->TimeTaken = 5;
    ASSERT_EQ(p->Load(), 1);
    EXPECT_EQ(p->TimeTaken, 0.0);
  }
}

TEST_F(ProfileTest, ShowHintCountsOnceAndSavesOnlyWhenAsked) {
  std::shared_ptr<TProfile> p = TProfile::Create(u"Hints");
  EXPECT_EQ(p->ShowHint(4, 0), 1);
  EXPECT_EQ(p->ShowHint(4, 0), 0);
  EXPECT_EQ(p->HintsShown[4], 1);
  EXPECT_FALSE(Exists(PathOf(u"Hints")));

  EXPECT_EQ(p->ShowHint(15, 1), 1);
  ASSERT_TRUE(Exists(PathOf(u"Hints")));
  std::shared_ptr<TProfile> back = TProfile::Create(u"Hints");
  back->Load();
  EXPECT_EQ(back->HintsShown[15], 1);
  // Hint 4 was only marked in memory, but the save asked for by hint 15 writes the whole profile
  // and so carries it along.
  EXPECT_EQ(back->HintsShown[4], 1);

  // With the file deleted, any write by the calls below would show as the file coming back.
  ASSERT_TRUE(platform::RemoveFile(PathOf(u"Hints")));
  EXPECT_EQ(p->ShowHint(15, 1), 0);
  EXPECT_FALSE(Exists(PathOf(u"Hints")));  // already shown: nothing written

  // Valid hints run from 0 to 99. Anything outside returns 0 and writes nothing, even with saving
  // asked for.
  for (int outside : {-1, 100, INT_MAX}) EXPECT_EQ(p->ShowHint(outside, 1), 0);
  EXPECT_FALSE(Exists(PathOf(u"Hints")));

  p->HintsSet(1);
  EXPECT_EQ(p->ShowHint(0, 0), 0);
  p->ClearHints();
  EXPECT_EQ(p->ShowHint(0, 0), 1);
}

TEST_F(ProfileTest, UserBlockFollowsTheFixedPart) {
  // Static for the captureless lambdas; -1 is no stream position, so a function that never ran
  // fails the checks.
  static long long savedAt = -1, loadedAt = -1;
  std::shared_ptr<TProfile> p = TProfile::Create(u"Extra");
  p->SaveUserFunction = [](platform::TStream& s) {
    savedAt = s.Position();
    s.WriteI32LE(0x01020304);
    return 0;
  };
  p->LoadUserFunction = [](platform::TStream& s) {
    loadedAt = s.Position();
    return s.ReadI32LE() == 0x01020304 ? 1 : 0;
  };
  p->Save();
  // The user function starts right after the fixed part, and its one 32-bit integer brings the
  // file to 444 bytes.
  EXPECT_EQ(savedAt, 440);
  EXPECT_EQ(ReadBytes(PathOf(u"Extra")).size(), 444u);
  EXPECT_EQ(p->Load(), 1);
  EXPECT_EQ(loadedAt, 440);
}

TEST_F(ProfileTest, NamesAreStoredAsUtf8) {
  std::shared_ptr<TProfile> p = TProfile::Create(u"J\u00f6rg \u00e9");
  p->Save();
  // Opened through the standard library with the UTF-8 bytes spelled out, so the check doesn't
  // rely on the platform layer's own name conversion.
  std::ifstream in(platform::ToUtf8(Game->ProfilePath) + "J\xC3\xB6rg \xC3\xA9.dat", std::ios::binary);
  EXPECT_TRUE(in.good());
}

TEST_F(ProfileTest, SavingThatFailsIsFatal) {
  struct {
    TString name;
    bool removeFolder;
  } cases[] = {
      {u"Nobody", true},      // the profiles folder is gone
      {u"../escape", false},  // a name that would leave the folder
      {u"a\\b", false},
      {TString(u"cut\0short", 9), false},
  };
  for (const auto& c : cases) {
    if (c.removeFolder) {
      ASSERT_TRUE(platform::RemoveFolder(Game->ProfilePath));
    }
    std::shared_ptr<TProfile> p = TProfile::Create(c.name);
    const TString path = Game->ProfilePath + c.name + u".dat";
    try {
      p->Save();
      // Records the failure without leaving the test, so the folder is still put back for the
      // cases that follow.
      ADD_FAILURE() << "no fatal report";
    } catch (const platform::test::TProcessEnd& e) {
      EXPECT_EQ(e.Code, 1);
    }
    EXPECT_EQ(platform::test::LastMessageBoxText(), u"Could not create file '" + path + u"'");
    // Load of such a name creates the file, and so ends the same way.
    EXPECT_THROW(p->Load(), platform::test::TProcessEnd);
    if (c.removeFolder) {
      // The later cases must fail because of their names, not because the folder is missing.
      ASSERT_TRUE(platform::MakeFolder(Game->ProfilePath, true));
    }
  }
  EXPECT_FALSE(Exists(Game->SubPath + u"escape.dat"));
  // A path cut off at the NUL would have created this file.
  EXPECT_FALSE(Exists(Game->ProfilePath + u"cut"));
  EXPECT_TRUE(NoTemporaryBeside(Game->ProfilePath + u"cut"));
}

TEST_F(ProfileTest, UsableNames) {
  struct {
    TString name;
    int usable;
  } cases[] = {
      {u"Ada", 1},
      {u" Ada ", 1},
      {u"..", 1},
      {u"J\u00f6rg", 1},
      {u"", 0},
      {u"   ", 0},
      {u"a/b", 0},
      {u"a\\b", 0},
      {u"a\nb", 0},
      {u"tab\there", 0},
      {TString(u"a\0", 2), 0},
      {u"\u007f", 1},
      // "<name>.dat" and the temporary name of its saves, in UTF-8 bytes,
      // within the 255 of a file name: 241 bytes of name at most.
      {TString(241, u'a'), 1},
      {TString(242, u'a'), 0},
      {TString(248, u'a'), 0},
      {TString(120, u'\u00e9'), 1},
      {TString(121, u'\u00e9'), 0},  // two bytes each
      {TString(80, u'\u20ac'), 1},
      {TString(81, u'\u20ac'), 0},  // three bytes each
      {TString(240, u'a') + u"\u00e9", 0},
  };
  // The limit counts UTF-8 bytes, not characters: 240 letters plus one two-byte letter are 241
  // characters but 242 bytes, and so refused. The name ".." passes because with its extension it
  // becomes the plain file name "...dat".
  for (const auto& c : cases) EXPECT_EQ(ProfileNameUsable(c.name), c.usable) << platform::ToUtf8(c.name);
  // At the length limit, a name is usable exactly when its saves succeed.
  for (const auto& c : cases) {
    // Leaves only the names around the byte limit; the short ones are covered by the check above.
    if (platform::ToUtf8(c.name).size() < 200) continue;
    const bool saved = testsupport::FatalText([&] { TProfile::Create(c.name)->Save(); }).empty();
    EXPECT_EQ(saved, c.usable == 1) << platform::ToUtf8(c.name).size() << " bytes";
  }
}

TEST_F(ProfileTest, QuitKeyOnTheInGameScreenSavesTheProfile) {
  auto screen = std::make_shared<TScreen>();
  // The screen's name is what marks it as the in-game screen.
  screen->name = u"game";
  Game->CurrentTScreen = screen;
  Game->CurrentProfile = TProfile::Create(u"Quitter");
  Game->CurrentProfile->Score = 321;
  KeyDownEventOwn(platform::key::LEFT_WIN);
  KeyDownEventOwn('Q');
  // The test itself never calls Save, so the file read back below can only come from handling the
  // held Windows key and Q here.
  Game->ReadKeys();
  EXPECT_EQ(Game->InstantExit, 1);
  std::shared_ptr<TProfile> back = TProfile::Create(u"Quitter");
  ASSERT_EQ(back->Load(), 1);
  EXPECT_EQ(back->Score, 321);
}

}  // namespace
