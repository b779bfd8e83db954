// The level-complete scroll over the in-game screen on the real data: the
// progress it saves as it opens, the chapter and sub-level it names, the
// width of its value column, its unroll, roll-up and last click, what it
// draws, and the level's name and values it shows with its sounds.
#include "game/screens/levelcomplete.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "core/gametext.h"
#include "core/profile.h"
#include "game/player.h"
#include "game/playfixture.h"
#include "game/screens/parchment.h"
#include "platform/draw.h"
#include "platform/font.h"
#include "platform/testing.h"
#include "support/screenfixture.h"
#include "toolkit/animation.h"
#include "toolkit/button.h"
#include "toolkit/font.h"
#include "toolkit/menu.h"

namespace {

using platform::TEventKind;
using testsupport::Inject;

using testsupport::kOneBrick;

// A rectangle of the screen.
struct TBoxRegion {
  int x, y, w, h;
};

// Tests call the helpers in order: PlayLevel enters the level, Win plays the outro until the
// scroll opens, UntilOpen lets it finish unrolling. Scores that the opening saves or measures must
// be set between PlayLevel and Win.
class LevelCompleteTest : public testsupport::TPlayTest {
 protected:
  // A player whose profile stands at level (highest level unlocked), in the
  // in-game screen after its intro, as the story book leads there.
  void PlayLevel(int level, int unlocked) {
    UseLevelFiles({{level, kOneBrick}});
    MakePlayer(u"scroll", level);
    // LockedLevel is the first level still closed, one past the highest open one: with levels up
    // to 5 unlocked it holds 6.
    Game->CurrentProfile->LockedLevel = unlocked + 1;
    Game->CurrentProfile->Save();
    SeeAllHints();
    EnterLevel();
    TicksUntil([] { return GameScreen->IntroAnim->Active == 0; }, 1000);
  }
  // The level won: the outro, then the scroll opens.
  static void Win() {
    // ASSERT_EQ returns only from the function it stands in, and needs that function to return
    // void.
    ASSERT_EQ(Grid->LevelEndStart(), 1);
    TicksUntil([] { return LevelCompleteScreen->Active != 0; }, int(Game->CalcAnimLength(5000)));
    // Active is the scroll's stage: 1 while it unrolls, stands open or rolls up, 2 once it is
    // rolled up and only the prompt remains.
    ASSERT_EQ(LevelCompleteScreen->Active, 1);
  }
  // Watches the animation rather than the screen's Active, which is already 1 when the unroll
  // begins.
  static void UntilOpen() {
    TicksUntil([] { return LevelCompleteScreen->Unroll->Active == 0; }, 200);
  }
  // Loads a second profile object under the same name, so the checks see what was written to the
  // file and not the values still in memory.
  static std::shared_ptr<TProfile> ProfileOnDisk() {
    auto p = TProfile::Create(Game->CurrentProfile->Name);
    p->Load();
    return p;
  }
  static int Width31(const TString& text) {
    // TextWidth measures in the current font, so the font has to be set first. It stays current
    // after the call.
    platform::SetCurrentFont(Font31);
    return platform::TextWidth(text);
  }
};

// ---- The progress ----

struct ProgressCase {
  const char* name;
  int level, unlocked;
  int chapter, subLevel;  // named by the scroll
  // The player in memory after the win. Level goes up by one even on a replay, but Unlocked rises
  // only when the level won was the highest open: winning 5 with 20 open leaves 20.
  int playerLevel, playerUnlocked;
  // These part from the player's values after the last level: the player stands at 51, while the
  // file goes back to level 1 with 51 as its locked level.
  int savedLevel, savedLocked;  // in the profile file
  int finished;
};
// Found by GoogleTest through the argument's namespace, it puts the case's name in failure
// messages instead of the bytes of the struct.
void PrintTo(const ProgressCase& c, std::ostream* os) { *os << c.name; }

class ProgressTest : public LevelCompleteTest, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(ProgressTest, IsSavedAsTheScrollOpens) {
  const ProgressCase c = GetParam();
  PlayLevel(c.level, c.unlocked);
  // Set before the win, because the opening scroll writes the score to the profile.
  GameScreen->Player->Score = 4321;
  Win();
  EXPECT_EQ(LevelCompleteScreen->Chapter, c.chapter);
  EXPECT_EQ(LevelCompleteScreen->SubLevel, c.subLevel);
  EXPECT_EQ(GameScreen->Player->Level, c.playerLevel);
  EXPECT_EQ(GameScreen->Player->Unlocked, c.playerUnlocked);
  EXPECT_EQ(LevelCompleteScreen->GameFinished, c.finished);
  std::shared_ptr<TProfile> saved = ProfileOnDisk();
  EXPECT_EQ(saved->CurrentLevel, c.savedLevel);
  EXPECT_EQ(saved->LockedLevel, c.savedLocked);
  // Finishing the last level clears the saved score, kills and time for a new run. In the other
  // cases the score is carried over.
  EXPECT_EQ(saved->Score, c.finished ? 0 : 4321);
  EXPECT_EQ(saved->Lives, 3);
  if (c.finished) {
    EXPECT_EQ(saved->Kills, 0);
    EXPECT_EQ(saved->TimeTaken, 0.0);
  }
}

// A chapter has five levels, so level 12 is (12 - 1) / 5 + 1 = 3 and (12 - 1) % 5 + 1 = 2, and
// level 50 is 10 and 5. The case names become part of the test names, so they may hold only
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Levels, ProgressTest,
                         ::testing::Values(ProgressCase{"Level5", 5, 5, 1, 5, 6, 6, 6, 7, 0},
                                           ProgressCase{"OldLevelReplayed", 5, 20, 1, 5, 6, 20, 6, 21, 0},
                                           ProgressCase{"Level12", 12, 12, 3, 2, 13, 13, 13, 14, 0},
                                           ProgressCase{"Level50", 50, 50, 10, 5, 51, 51, 1, 51, 1},
                                           ProgressCase{"Level49", 49, 49, 10, 4, 50, 50, 50, 51, 0}),
                         [](const ::testing::TestParamInfo<ProgressCase>& p) { return std::string(p.param.name); });

// ---- The value column ----

struct ColumnCase {
  int levelScore;
  // The text whose width the value column must have: the score itself from 1000 up, below that the
  // shortest form of the time.
  const char16_t* sizedBy;
};
void PrintTo(const ColumnCase& c, std::ostream* os) { *os << c.levelScore; }

class ColumnTest : public LevelCompleteTest, public ::testing::WithParamInterface<ColumnCase> {};

TEST_P(ColumnTest, IsSizedByTheScoreFromAThousand) {
  const ColumnCase c = GetParam();
  PlayLevel(12, 12);
  // The starting score keeps the level's score apart from the total. With a level score of 999 the
  // total is 5999, so a column sized by the total would come out as wide as four score digits and
  // fail.
  GameScreen->Player->LevelStartScore = 5000;
  GameScreen->Player->Score = 5000 + c.levelScore;
  Win();
  const TLevelCompleteScreen& s = *LevelCompleteScreen;
  int widest = 0;
  for (const char16_t* label : {u"Score", u"Matches", u"Time"})
    widest = std::max(widest, Width31(GameText->FindString(label)));
  EXPECT_EQ(s.w, widest + s.colgap + Width31(c.sizedBy));
  // The block of labels, gap and values is centred as a whole, so its left edge moves when the
  // value column widens.
  EXPECT_EQ(s.col1, (ScreenWidth - s.w) / 2);
  EXPECT_EQ(s.col2, s.col1 + widest + s.colgap);
  EXPECT_EQ(s.StartY, 271);
}

INSTANTIATE_TEST_SUITE_P(Scores, ColumnTest,
                         ::testing::Values(ColumnCase{0, u"0:00"}, ColumnCase{999, u"0:00"}, ColumnCase{1000, u"1000"},
                                           ColumnCase{123456, u"123456"}));

// ---- Opening, rolling up and leaving ----

TEST_F(LevelCompleteTest, ClicksDuringTheUnrollAreIgnoredThenAClickRollsItUp) {
  PlayLevel(12, 12);
  Win();
  std::shared_ptr<TButton> ok = LevelCompleteScreen->Menu->FindButton(u"ok");
  EXPECT_EQ(ok->Active, 0);
  // Each click gets its own tick, so five separate clicks are handled while the scroll is still
  // opening. Reverse staying 0 shows that none of them started the roll-up.
  for (int i = 0; i < 5; ++i) {
    ClickAt(400, 300);
    Tick();
  }
  EXPECT_EQ(LevelCompleteScreen->Unroll->Reverse, 0);
  UntilOpen();
  EXPECT_EQ(LevelCompleteScreen->Active, 1);
  EXPECT_EQ(ok->Active, 1);
  Ticks(Ms(2000));
  EXPECT_EQ(LevelCompleteScreen->Active, 1) << "it stays open until asked";
  // The corner lies far from the button, which shows that a click need not hit OK.
  ClickAt(20, 20);
  Tick();
  EXPECT_EQ(LevelCompleteScreen->Unroll->Reverse, 1);
  EXPECT_EQ(ok->Active, 0);
  // A reversed animation ends once its counter has passed its length.
  EXPECT_EQ(TicksUntil([] { return LevelCompleteScreen->Active == 2; }, 200), Ms(375) + 1);
}

struct RollUpCase {
  const char* name;
  int key;  // 0: a click on the OK button
};
void PrintTo(const RollUpCase& c, std::ostream* os) { *os << c.name; }

class RollUpTest : public LevelCompleteTest, public ::testing::WithParamInterface<RollUpCase> {};

TEST_P(RollUpTest, RollsUpAndThePauseMenuStaysShut) {
  const RollUpCase c = GetParam();
  PlayLevel(12, 12);
  Win();
  // Needed before any input: until the unroll ends, the scroll would ignore it.
  UntilOpen();
  if (c.key != 0) {
    PressKey(c.key);
  } else {
    std::shared_ptr<TButton> ok = LevelCompleteScreen->Menu->FindButton(u"ok");
    ClickAt(int(ok->x) + ok->w / 2, int(ok->y) + ok->h / 2);
  }
  Tick();
  EXPECT_EQ(LevelCompleteScreen->Unroll->Reverse, 1);
  EXPECT_EQ(GameMenu->Active, 0);
  // A second Escape, sent while the scroll is already rolling up, must be swallowed as well.
  PressKey(27);
  Tick();
  EXPECT_EQ(GameMenu->Active, 0) << "Escape never reaches the pause menu under the scroll";
}

INSTANTIATE_TEST_SUITE_P(Ways, RollUpTest,
                         ::testing::Values(RollUpCase{"Escape", 27}, RollUpCase{"Enter", 13},
                                           RollUpCase{"OKButton", 0}),
                         [](const ::testing::TestParamInfo<RollUpCase>& p) { return std::string(p.param.name); });

struct LeaveCase {
  const char* name;
  int key;  // 0: a click anywhere
  int level;
};
void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.name; }

class LeaveTest : public LevelCompleteTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveTest, TheLastClickOrKeyFadesToTheNextScreen) {
  const LeaveCase c = GetParam();
  PlayLevel(c.level, c.level);
  Win();
  UntilOpen();
  // Brings the scroll to its second stage, where the input under test is the one that leaves.
  PressKey(27);
  TicksUntil([] { return LevelCompleteScreen->Active == 2; }, 200);
  ASSERT_EQ(LevelCompleteScreen->Active, 2);
  Ticks(Ms(1000));
  EXPECT_EQ(Game->Fading(), 0) << "the prompt waits";
  if (c.key != 0)
    PressKey(c.key);
  else
    ClickAt(700, 100);
  Tick();
  ASSERT_EQ(Game->Fading(), 1);
  EXPECT_EQ(Game->GameFade->Channel, Game->MusicChannel) << "the music fades with the picture";
  const std::shared_ptr<TScreen> next = c.level == 50 ? std::static_pointer_cast<TScreen>(GameFinishedScreen)
                                                      : std::static_pointer_cast<TScreen>(LevelSelectScreen);
  EXPECT_EQ(Game->DestinationTScreen, next);
  // Counted from after the tick that began the fade, so the screen changes exactly one fade length
  // later.
  EXPECT_EQ(TicksUntil([&] { return Game->CurrentTScreen == next; }, 200), Ms(500));
}

INSTANTIATE_TEST_SUITE_P(Inputs, LeaveTest,
                         ::testing::Values(LeaveCase{"Click", 0, 12}, LeaveCase{"Enter", 13, 12},
                                           LeaveCase{"Space", 32, 12}, LeaveCase{"Escape", 27, 12},
                                           LeaveCase{"ClickAfterTheLastLevel", 0, 50}),
                         [](const ::testing::TestParamInfo<LeaveCase>& p) { return std::string(p.param.name); });

// ---- Drawing ----

TEST_F(LevelCompleteTest, DrawsTheScrollOpeningFromItsMiddleThenOnlyThePrompt) {
  PlayLevel(12, 12);
  Win();
  // Draws the scroll without the in-game screen beneath it, so a pixel that isn't black must come
  // from the scroll.
  auto drawAlone = [] {
    platform::SetClearColour(0, 0, 0);
    platform::Clear();
    LevelCompleteScreen->Draw();
  };
  const uint32_t black = platform::PixelArgb(255, 0, 0, 0);
  Tick();
  drawAlone();
  EXPECT_EQ(Pixel(400, 150), black) << "the body is still closed above its middle";
  UntilOpen();
  drawAlone();
  EXPECT_NE(Pixel(400, 150), black) << "the open body";
  EXPECT_NE(Pixel(400, 320), black);

  PressKey(27);
  TicksUntil([] { return LevelCompleteScreen->Active == 2; }, 200);
  drawAlone();
  EXPECT_EQ(Pixel(400, 300), black) << "rolled up: nothing but the prompt";
  const int promptY = ScreenHeight - LevelCompleteScreen->ClickImage->h / 2 - 5;
  bool prompt = false;
  // Looks along one row through the prompt's middle and stops at the first lit pixel, since a
  // single fixed point could fall in a gap of the picture.
  for (int x = 300; x < 500 && !prompt; ++x) prompt = Pixel(x, promptY) != black;
  EXPECT_TRUE(prompt);
}

// ---- What the open scroll shows ----

// The completed level's name and values, each compared pixel for pixel with
// the text drawn alone on the scroll's body in its font and colour.
struct ContentsCase {
  const char* name;
  int level;
  int score, startScore;  // the level score is their difference
  int kills, totalKills, munchkins;
  // 200 ticks make a second: 13000 are 65 seconds, shown as 1:05, and 150000 are 750 seconds,
  // shown as 12:30. A begun second is dropped, so 199 ticks show 0:00.
  float ticks;                // the level's time
  const char16_t* title;      // after the text table's "Level"
  const char16_t* values[3];  // score, matches, time
};
void PrintTo(const ContentsCase& c, std::ostream* os) { *os << c.name; }

class ContentsTest : public LevelCompleteTest, public ::testing::WithParamInterface<ContentsCase> {
 protected:
  void SetUp() override {
    LevelCompleteTest::SetUp();
    // A fatal failure in the base SetUp ends only that function, so it has to be asked for here
    // before the sound bank is used.
    if (HasFatalFailure()) return;
    // Loaded with the in-game screen, the scroll takes this one for both
    // of its sounds.
    Scroll = std::make_shared<testsupport::CountingSound>();
    Scroll->name = u"SCROLL";
    SoundBank->Insert(Scroll->name, Scroll);
  }
  // The region of the back buffer as drawn by draw() over a black screen.
  static std::shared_ptr<platform::TPixmap> Drawn(const std::function<void()>& draw, const TBoxRegion& r) {
    platform::SetClearColour(0, 0, 0);
    platform::Clear();
    // Both pictures of a comparison must start from the same colour, blending and font state,
    // whatever the previous drawing left behind.
    platform::ResetDrawState();
    draw();
    return platform::test::ReadBackBuffer(r.x, r.y, r.w, r.h);
  }
  // The open scroll's body with only the text on it.
  static void BodyAndText(const TString& text, float x, float y, bool centred) {
    platform::SetBlendMode(platform::BLEND_ALPHA);
    DrawScrollBody(*LevelCompleteScreen->Image, 1);
    platform::SetCurrentFont(Font31);
    platform::SetColour(50, 50, 50);
    if (centred)
      DrawTextCentreScreenX(text, y, 0, 1);
    else
      DrawTextLeft(text, x, y, 0, 0);
    platform::SetColour(255, 255, 255);
  }
  std::shared_ptr<testsupport::CountingSound> Scroll;
};

TEST_P(ContentsTest, TheLevelItsScoreMatchesAndTimeEachInItsPlace) {
  const ContentsCase c = GetParam();
  PlayLevel(c.level, c.level);
  TPlayer& p = *GameScreen->Player;
  // The scores come before the win because the opening scroll sizes its column by them. The other
  // values are set after it, so the outro cannot change them. At 199 ticks, a clock still running
  // during the unroll would show 0:01.
  p.Score = c.score;
  p.LevelStartScore = c.startScore;
  Win();
  EXPECT_EQ(Scroll->plays, 1) << "the scroll opens with its sound";
  p.Kills = c.kills;
  p.TotalKills = c.totalKills;
  p.MunchkinsFreed = c.munchkins;
  p.TimeTaken = c.ticks;
  UntilOpen();
  const TLevelCompleteScreen& s = *LevelCompleteScreen;

  struct {
    TString text;
    // A value's region starts 5 pixels left of its column and ends at ScreenWidth - col1, the
    // right edge of the centred block, which keeps the labels out. Each is one row gap high, so
    // neighbouring regions meet without overlapping.
    TBoxRegion region;
    float x, y;
    bool centred;
  } const parts[] = {
      {GameText->FindString(u"Level") + u" " + c.title, {150, 184, 500, 50}, 0, 184, true},
      {c.values[0],
       {s.col2 - 5, s.StartY - 5, ScreenWidth - s.col1 - s.col2 + 5, s.gap},
       float(s.col2),
       float(s.StartY),
       false},
      {c.values[1],
       {s.col2 - 5, s.StartY + s.gap - 5, ScreenWidth - s.col1 - s.col2 + 5, s.gap},
       float(s.col2),
       float(s.StartY + s.gap),
       false},
      {c.values[2],
       {s.col2 - 5, s.StartY + 2 * s.gap - 5, ScreenWidth - s.col1 - s.col2 + 5, s.gap},
       float(s.col2),
       float(s.StartY + 2 * s.gap),
       false},
  };
  for (const auto& part : parts) {
    SCOPED_TRACE(platform::ToUtf8(part.text));
    auto got = Drawn([] { LevelCompleteScreen->Draw(); }, part.region);
    auto want = Drawn([&] { BodyAndText(part.text, part.x, part.y, part.centred); }, part.region);
    ASSERT_TRUE(got && want);
    // Counting every differing pixel, rather than stopping at the first, lets a failure tell a
    // slight shift from a wrong text.
    int differing = 0;
    for (int y = 0; y < part.region.h; ++y)
      for (int x = 0; x < part.region.w; ++x) differing += got->Pixel(x, y) != want->Pixel(x, y) ? 1 : 0;
    EXPECT_EQ(differing, 0);
  }

  ClickAt(400, 300);
  Tick();
  ASSERT_EQ(LevelCompleteScreen->Unroll->Reverse, 1);
  EXPECT_EQ(Scroll->plays, 2) << "and rolls up with it";
}

INSTANTIATE_TEST_SUITE_P(
    Levels, ContentsTest,
    ::testing::Values(ContentsCase{"Level12", 12, 5370, 5000, 27, 900, 4, 13000, u"3 - 2", {u"370", u"27", u"1:05"}},
                      ContentsCase{"Level5", 5, 1999, 0, 131, 131, 4, 199, u"1 - 5", {u"1999", u"131", u"0:00"}},
                      ContentsCase{
                          "Level50", 50, 81234, 71000, 8, 4000, 12, 150000, u"10 - 5", {u"10234", u"8", u"12:30"}}),
    [](const ::testing::TestParamInfo<ContentsCase>& p) { return std::string(p.param.name); });

}  // namespace
