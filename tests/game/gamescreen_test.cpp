// The in-game screen played through the real screens on the real data and
// small level files of the test's own: a level won by one scripted swap from
// the intro to the map (or the game-finished screen), the level start (the
// refills of a board without a move, the once-per-profile hint pages), the
// no-more-moves sequence, the shortcut keys, the overlays and the two
// buttons, the board's hooks into the screen and the player, two pages due in
// one tick, the progress on disk after a level given up, each chapter's music
// and background, and a restart from any state.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/gamechannel.h"
#include "core/gamesound.h"
#include "core/profile.h"
#include "game/player.h"
#include "game/playfixture.h"
#include "game/screens/gamescreengrid.h"
#include "toolkit/animation.h"
#include "toolkit/button.h"
#include "toolkit/counter.h"
#include "toolkit/menu.h"
#include "toolkit/particle.h"

namespace {

using platform::TEventKind;
using testsupport::Inject;

using testsupport::kOneBrick;

// One row of three cells: no swap can ever line up three.
const std::string kNeverAMove = "60\r\n0\r\n3,1\r\n0,0\r\n-1,1,-1\r\n";

// The fixture the tests in these suites derive from. Its helpers work on the game's globals
// (GameScreen, Grid, Game), so a test puts the level file and the profile in place first, then
// calls StartLevel, then plays by injecting input and running ticks.
class FlowTest : public testsupport::TPlayTest {
 protected:
  // The game begun as the title begins it and the in-game screen reached as
  // the story book reaches it: a fade-out to it, then the screen switch.
  void StartLevel(int level) {
    // The level number goes in between the two calls: the player is there to take it once
    // GameStart has run, and the number has to be set before the fade brings up the screen that
    // loads that level.
    GameScreen->GameStart();
    GameScreen->Player->Level = level;
    FadeTo(GameScreen);
    // A fatal assertion in a helper returns from the helper alone. The calling test runs on, so a
    // failure here may be followed by others that have the same cause.
    ASSERT_TRUE(Grid);
  }

  // The 25 pixels added on both axes turn a grid position into the point a test clicks for that
  // cell. The board clicks of these tests take their coordinates from here.
  static int CellX(int x) { return GridToScreenX(x) + 25; }
  static int CellY(int y) { return GridToScreenY(y) + 25; }
  // A press held for one tick, then the release in the next.
  static void ClickCell(int x, int y) {
    // The pointer is moved first so that the press falls on the cell aimed at. The Tick between
    // press and release puts them in separate ticks, which makes one click cost two ticks.
    // QuickClicksSwapGems covers the case of both arriving together.
    Inject(TEventKind::MouseMove, 0, CellX(x), CellY(y));
    Inject(TEventKind::MouseDown, 1, CellX(x), CellY(y));
    Tick();
    Inject(TEventKind::MouseUp, 1, CellX(x), CellY(y));
    Tick();
  }
  static void PressWithControl(int code) {
    // Code 162 stands for Control throughout these tests. Its release is injected after the Tick,
    // so it is still waiting when this helper returns, and the caller's next tick is the first to
    // see it.
    Inject(TEventKind::KeyDown, 162);
    PressKey(code);
    Tick();
    Inject(TEventKind::KeyUp, 162);
  }

  // The board's gems replaced row by row ('1'..'7' a colour).
  static void Layout(const std::vector<std::string>& rows) {
    // The vector index is the row and the string index the column, so rows[0][1] is cell (1, 0).
    // The character minus '0' gives the gem type, '2' becoming 2. Cells outside the given rows
    // keep their gems, and the level must be at least as large as the layout.
    for (int y = 0; y < int(rows.size()); ++y)
      for (int x = 0; x < int(rows[y].size()); ++x) GameScreen->MakeTestGem(x, y, rows[y][x] - '0');
    GemList->SortAll();
  }
  // Row 1 becomes 1 1 1 when the gems of (1, 0) and (1, 1) change places.
  static void OneSwapWins() { Layout({"213", "121", "342"}); }
  // Needs the board of OneSwapWins and a finished intro, because a click during the intro selects
  // nothing. Cell (1, 0) holds 1 and cell (1, 1) holds 2; after the exchange the rows read 2 2 3,
  // 1 1 1 and 3 4 2, which has one line of three and no other. The two clicks take four ticks.
  static void PlayTheWinningSwap() {
    ClickCell(1, 0);
    ClickCell(1, 1);
  }

  // A sound of the bank attached to one of the game's channels (sounds do
  // not run on in tests, so a played one stays attached).
  static bool Played(const TString& name, const std::shared_ptr<TChannelArray>& pool = nullptr) {
    // Without a pool the search runs over Game->Channels; the board's sounds are looked up by
    // passing GridChannels. If Find gives null the answer is false, the same as for a sound not
    // played, so an expected false says more when the same name is later expected to be true.
    std::shared_ptr<TGameSound> s = SoundBank->Find(name);
    for (const std::shared_ptr<TGameChannel>& c : pool ? *pool : *Game->Channels)
      if (c->Channel && s && c->Channel->Sound() == s->sound) return true;
    return false;
  }
  static void ClickButton(const TString& name) {
    // The click goes to the middle of the button where it stands at this moment. The buttons slide
    // out during the end of the outro, so a caller that clicks then would aim at the moved
    // position.
    std::shared_ptr<TButton> b = GameScreen->Menu->FindButton(name);
    ASSERT_TRUE(b);
    ClickAt(int(b->x) + b->w / 2, int(b->y) + b->h / 2);
    Tick();
  }
  // The music channel holds the loaded tune and was started (the tests run
  // without an audio device, so nothing reports it as playing).
  static bool MusicOn() {
    // The first test matters: without it a missing sample and a channel without a sound could
    // compare equal and count as music.
    return Game->MusicSample && Game->MusicChannel->Sound() == Game->MusicSample && !Game->MusicChannel->Paused();
  }
  // The profile as its file holds it.
  static std::shared_ptr<TProfile> ProfileOnDisk() {
    // A second profile object of the same name is filled from the file, so a change made in memory
    // but not saved does not show up here. The file is read again on each call, which lets a test
    // compare two moments.
    auto p = TProfile::Create(Game->CurrentProfile->Name);
    p->Load();
    return p;
  }
};

// ---- A level won through the real screen ----

struct WinCase {
  // Winning level 3 or 49 moves the current level one on and puts the locked one behind it: 3
  // gives 4 and 5. Level 50 is the last, so the current level goes back to 1 while the locked one
  // is 51.
  int level;
  int savedLevel;   // CurrentLevel in the profile file after the win
  int savedLocked;  // LockedLevel in the profile file after the win
  bool finished;    // the last click leads to the game-finished screen
};
// GoogleTest finds this overload through the argument's type and uses it to describe the parameter
// in its messages, in place of a dump of the struct's bytes. The other case types below have
// theirs for the same reason.
void PrintTo(const WinCase& c, std::ostream* os) { *os << "level " << c.level; }

class LevelWonTest : public FlowTest, public ::testing::WithParamInterface<WinCase> {};

TEST_P(LevelWonTest, OneSwapFromTheIntroToTheNextScreen) {
  const WinCase c = GetParam();
  UseLevelFiles({{c.level, kOneBrick}});
  MakePlayer(u"winner", c.level);
  // With the pages marked as seen, no hint page opens over the level. One that did would hold the
  // intro and throw off the times measured below.
  SeeAllHints();
  StartLevel(c.level);
  // The copied pointer keeps the player readable to the end of the test, whatever the screen does
  // with its own once it has been left.
  std::shared_ptr<TPlayer> player = GameScreen->Player;
  // Laid out after StartLevel because the level start fills the board with random gems, which
  // would replace an earlier layout.
  OneSwapWins();

  // The intro: the board stands still for 1000 ms, then its flash runs.
  EXPECT_EQ(GameScreen->IntroAnim->Active, 1);
  EXPECT_TRUE(Played(u"levelstart"));
  ClickCell(1, 0);
  EXPECT_EQ(Grid->Mode, 0) << "a click during the intro selects nothing";
  // The wait is bounded, so it can also end by running out of ticks. The assert after it repeats
  // the condition to tell the two apart, a pattern kept up through these tests.
  TicksUntil([] { return GameScreen->IntroAnim->Active == 0; }, Ms(1000));
  ASSERT_EQ(GameScreen->IntroAnim->Active, 0);
  for (int y = 0; y < 3; ++y) EXPECT_FLOAT_EQ(CellAt(0, y)->Gem->glow, 1.0f) << "the flash starts at column 0";

  PlayTheWinningSwap();
  TicksUntil([] { return GameScreen->OutroAnim->Active != 0; }, 2000);
  ASSERT_EQ(GameScreen->OutroAnim->Active, 1) << "the last brick's match ends the level";
  EXPECT_TRUE(Played(u"levelend"));
  EXPECT_EQ(player->NoChecks, 1);
  EXPECT_GE(player->Kills, 3);
  EXPECT_GE(player->Score - player->LevelStartScore, 30);
  // The clock is noted at the start of the outro and compared 2100 ms later. If it ran on during
  // the outro, the player would be charged for time in which nothing can be played.
  const float clock = player->TimeTaken;

  // The music fades out over the outro's first second; the board falls only
  // in its last 2500 ms.
  const float top = CellAt(1, 1)->sy;
  // The volume setting is a percentage and the channel's volume a fraction. With a setting of 80,
  // music is 0.8 and the channel should stand near 0.4 after 500 ms, halfway through the fade.
  const float music = float(Game->MusicVolume) / 100.0f;
  Ticks(Ms(500));
  EXPECT_NEAR(Game->MusicChannel->Volume(), 0.5f * music, 0.02f);
  Ticks(Ms(1400));
  EXPECT_NEAR(Game->MusicChannel->Volume(), 0.0f, 0.01f);
  EXPECT_FLOAT_EQ(CellAt(1, 1)->sy, top);
  // The gem was still in place after 1900 ms and has moved by 2100 ms, so the fall starts between
  // the two. That fits an outro of about 4500 ms whose last 2500 ms are the fall.
  Ticks(Ms(200));
  EXPECT_GT(CellAt(1, 1)->sy, top);
  EXPECT_FLOAT_EQ(player->TimeTaken, clock) << "the clock stops with the last brick";

  const int kills = player->Kills;
  TicksUntil([] { return LevelCompleteScreen->Active != 0; }, Ms(4500));
  ASSERT_EQ(LevelCompleteScreen->Active, 1);
  EXPECT_EQ(GameScreen->OutroAnim->Active, 1) << "the outro holds its end: HUD, road and board stay away";
  // The player is new, so the total over the levels equals the kills of this one level.
  EXPECT_EQ(player->TotalKills, kills);
  // Read while the scroll is just opening: the win must be in the file by now and not wait for the
  // clicks that leave the scroll, or quitting here would lose the level.
  std::shared_ptr<TProfile> saved = ProfileOnDisk();
  EXPECT_EQ(saved->CurrentLevel, c.savedLevel);
  EXPECT_EQ(saved->LockedLevel, c.savedLocked);
  if (!c.finished) {
    EXPECT_EQ(saved->Score, player->Score);
    EXPECT_EQ(saved->Kills, kills);
  }

  // A click while it unrolls does nothing; the next rolls it up; the last
  // one fades to the next screen.
  ClickAt(400, 300);
  // The click is injected but takes effect in a tick. Reverse staying 0 shows that the scroll did
  // not start to roll up.
  Tick();
  EXPECT_EQ(LevelCompleteScreen->Unroll->Reverse, 0);
  TicksUntil([] { return LevelCompleteScreen->Unroll->Active == 0; }, Ms(375));
  ClickAt(400, 300);
  Tick();
  EXPECT_EQ(LevelCompleteScreen->Unroll->Reverse, 1);
  TicksUntil([] { return LevelCompleteScreen->Active == 2; }, Ms(400));
  // Active goes through three values here: 1 while the scroll is shown, 2 once it has rolled up
  // and waits for the last click, and 0 after the next screen has taken over.
  ASSERT_EQ(LevelCompleteScreen->Active, 2);
  ClickAt(400, 300);
  Tick();
  EXPECT_EQ(Game->Fading(), 1);
  // The two screens have different types, so both arms are cast to the base type; the conditional
  // operator needs a common one.
  const std::shared_ptr<TScreen> next = c.finished ? std::static_pointer_cast<TScreen>(GameFinishedScreen)
                                                   : std::static_pointer_cast<TScreen>(LevelSelectScreen);
  TicksUntil([&] { return Game->CurrentTScreen == next; }, Ms(600));
  EXPECT_EQ(Game->CurrentTScreen, next);
  EXPECT_FALSE(Grid) << "leaving the in-game screen releases the board";
  EXPECT_EQ(LevelCompleteScreen->Active, 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelWonTest,
                         ::testing::Values(WinCase{3, 4, 5, false}, WinCase{49, 50, 51, false},
                                           WinCase{50, 1, 51, true}));

// ---- The level start ----

// Two rows of two bricks between two open cells: most first fills hold no
// move.
const std::string kOftenStuck = "60\r\n0\r\n4,2\r\n0,0\r\n-1,1,1,-1\r\n-1,1,1,-1\r\n";

// The same seed is used twice, first for the plain load and fill, then for the full level start.
// Both begin with the same random draws, so a seed whose first fill is stuck forces RestartLevel
// to refill.
TEST_F(FlowTest, LevelStartRefillsABoardWithoutAMove) {
  UseLevelFiles({{12, kOftenStuck}});
  MakePlayer(u"refill", 12);
  SeeAllHints();
  StartLevel(12);
  int stuckFirstFills = 0;
  for (uint32_t seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
    // The same draws once without and once with the level start's refills.
    platform::SetRandomSeed(seed);
    GameScreen->LevelLoad();
    GameScreen->FillGrid();
    // NoMoreMoves answers 1 for a board without a move and 0 otherwise, so the sum counts the
    // stuck first fills.
    stuckFirstFills += Grid->NoMoreMoves(0);
    // A gauge step of the board given up must not reach the next one.
    GameScreen->GaugeFillDelay->AddNew(1000);
    platform::SetRandomSeed(seed);
    GameScreen->RestartLevel();
    EXPECT_EQ(Grid->NoMoreMoves(0), 0) << "seed " << seed;
    EXPECT_TRUE(GameScreen->GaugeFillDelay->IsEmpty());
  }
  // Without a stuck first fill among the eight seeds the loop would pass even if the level start
  // did no refilling at all.
  EXPECT_GT(stuckFirstFills, 0) << "the seeds must include first fills without a move";
}

// Follows a level in which refilling cannot help: the start has to give up instead of looping
// forever, then the no-more-moves sequence restarts the level again and again.
TEST_F(FlowTest, ALevelThatNeverHoldsAMoveStartsAndRestartsOnItsSequence) {
  UseLevelFiles({{12, kNeverAMove}});
  MakePlayer(u"stuck", 12);
  SeeAllHints();
  Game->CurrentProfile->Score = 180;
  Game->CurrentProfile->Save();
  StartLevel(12);
  ASSERT_EQ(Grid->NoMoreMoves(0), 1) << "the start gives up refilling and keeps its last board";
  std::shared_ptr<TPlayer> player = GameScreen->Player;
  // The player's 250 differs from the 180 in the profile, so the checks below can tell which of
  // the two was kept. The sequence must leave 180 in the profile and carry 250 into the restarted
  // level.
  player->Score = 250;
  // Holding the old board keeps its memory in use, so a new board cannot turn up at the same
  // address and Grid != first is a reliable sign of a restart. Other tests hold the old board in
  // the same way.
  const std::shared_ptr<TGameGrid> first = Grid;

  TicksUntil([] { return Grid->NoMore == 1; }, Ms(1000) + 10);
  ASSERT_EQ(Grid->NoMore, 1) << "the first board tick finds no move";
  EXPECT_EQ(player->Lives, 0);
  EXPECT_EQ(player->Alive, 0);
  EXPECT_GT(player->DeathCounter, 0.0f);
  EXPECT_EQ(Game->CurrentProfile->Score, 180) << "the give-up leaves the profile as it was saved";
  EXPECT_EQ(Game->CurrentProfile->CurrentLevel, 12);
  EXPECT_EQ(ProfileOnDisk()->CurrentLevel, 12);

  // The limit of 5000 ms lies above the expected 4000 ms, so a late restart is reported with its
  // real number of ticks.
  const int ticks = TicksUntil([&] { return Grid != first; }, Ms(5000));
  EXPECT_NEAR(ticks, Ms(4000), 2) << "the same level starts again after the 4000 ms sequence";
  EXPECT_EQ(GameScreen->IntroAnim->Active, 1);
  EXPECT_EQ(player->Level, 12);
  EXPECT_EQ(player->Alive, 1);
  EXPECT_FLOAT_EQ(player->DeathCounter, 0.0f) << "the restart clears the countdown before it can end";
  EXPECT_EQ(player->Score, 250);
  EXPECT_EQ(player->LevelStartScore, 250) << "the level score starts again from 0";

  // Restart after restart: the game-over road is never taken.
  Ticks(Ms(12000));
  EXPECT_EQ(Game->CurrentTScreen, std::static_pointer_cast<TScreen>(GameScreen));
  EXPECT_EQ(Game->Fading(), 0);
}

struct HintPageCase {
  int level;
  const char16_t* page;  // null: no page for this level
};
void PrintTo(const HintPageCase& c, std::ostream* os) { *os << "level " << c.level; }

class HintPageTest : public FlowTest, public ::testing::WithParamInterface<HintPageCase> {};

// Does not call SeeAllHints, since a profile that has seen nothing is what makes the page open.
// The same level is then restarted with the same profile to show that the page stays away.
TEST_P(HintPageTest, OpensOncePerProfileAndTheIntroWaitsForIt) {
  const HintPageCase c = GetParam();
  UseLevelFiles({{c.level, kOneBrick}});
  MakePlayer(u"pages", c.level);
  StartLevel(c.level);
  // The pages of levels 1 to 8 use slots 0 to 7 of HintsShown. Other tests here use the next ones:
  // 8 for the full gauge, 9 for the last bricks and 10 for the idle hint.
  const int slot = c.level - 1;
  if (!c.page) {
    EXPECT_EQ(HintScroll->Active, 0);
    EXPECT_TRUE(Played(u"levelstart"));
    return;
  }
  ASSERT_EQ(HintScroll->Active, 1);
  EXPECT_EQ(HintScroll->file, TString(c.page));
  EXPECT_EQ(ProfileOnDisk()->HintsShown[size_t(slot)], 1) << "the page is recorded as soon as it opens";
  EXPECT_FALSE(Played(u"levelstart"));
  // The 2000 ms that follow are twice the length of the intro, so an intro that ran under the page
  // would be over by then.
  const float intro = GameScreen->IntroAnim->Counter;
  Ticks(Ms(2000));
  EXPECT_EQ(HintScroll->Active, 1);
  EXPECT_FLOAT_EQ(GameScreen->IntroAnim->Counter, intro) << "the intro waits for the page";

  // Key 13 is Enter, which closes the page. The 2000 ms before it have given the page time to
  // unroll.
  PressKey(13);
  TicksUntil([] { return HintScroll->Active == 0; }, Ms(1000));
  ASSERT_EQ(HintScroll->Active, 0);
  EXPECT_TRUE(Played(u"levelstart")) << "the level-start sound plays as the page closes";
  // The intro's first tick is the one in which the page closes.
  EXPECT_EQ(TicksUntil([] { return GameScreen->IntroAnim->Active == 0; }, Ms(1500)), Ms(1000) - 1);

  // The same level again with the same profile: no page.
  GameScreen->RestartLevel();
  EXPECT_EQ(HintScroll->Active, 0);
}

INSTANTIATE_TEST_SUITE_P(Levels, HintPageTest,
                         ::testing::Values(HintPageCase{1, u"lion"}, HintPageCase{2, u"key"},
                                           HintPageCase{3, u"fireball"}, HintPageCase{4, u"axe"},
                                           HintPageCase{5, u"tornado"}, HintPageCase{6, u"doubleaxe"},
                                           HintPageCase{7, u"star"}, HintPageCase{8, u"vines"},
                                           HintPageCase{9, nullptr}));

// ---- The shortcut keys ----

enum class State { Play, Dying, Fading, PauseMenu, LevelComplete };
// What the key is expected to have done. Nothing is proved against a snapshot taken before the
// key; GaveUp keeps the board and starts the sequence, Restarted replaces the board, and Won
// starts the outro and blocks input.
enum class Effect { Nothing, GaveUp, Restarted, Won };

struct KeyCase {
  const char* name;
  State state;
  int key;
  bool control;
  // The value given to Game->Debug. With 1, R restarts the level without Control, as the case
  // RWithDebugRestarts shows.
  int debug;
  Effect effect;
};
void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.name; }

class ShortcutTest : public FlowTest, public ::testing::WithParamInterface<KeyCase> {};

// Brings the game into the state, takes a snapshot, sends one key and compares. The order matters
// for Control and the fade: Control is pressed in a tick of its own before the snapshot, and the
// fade starts after that.
TEST_P(ShortcutTest, ActsAsItsStateAllows) {
  const KeyCase c = GetParam();
  UseLevelFiles({{12, kOneBrick}});
  MakePlayer(u"keys", 12);
  SeeAllHints();
  StartLevel(12);
  OneSwapWins();
  TicksUntil([] { return GameScreen->IntroAnim->Active == 0; }, Ms(1000));
  Game->Debug = c.debug;
  std::shared_ptr<TPlayer> player = GameScreen->Player;

  switch (c.state) {
    case State::Play: break;
    case State::Dying:
      // Quit starts the no-more-moves sequence. Ten ticks let its countdown fall below the
      // starting value, so a second give-up that set it back to the top would be caught by the
      // comparison below.
      GameScreen->Quit();
      Ticks(10);
      break;
    // Nothing is done yet. The fade is started further down, because the new hit of Control would
    // end it at once.
    case State::Fading: break;
    case State::PauseMenu:
      GameMenu->Show(1);
      ASSERT_EQ(GameMenu->Active, 1);
      break;
    case State::LevelComplete:
      PressWithControl('J');
      TicksUntil([] { return LevelCompleteScreen->Active != 0; }, Ms(5000));
      ASSERT_EQ(LevelCompleteScreen->Active, 1);
      break;
  }
  // Control held from an earlier tick, so that only the key's own hit is new
  // (any new hit would end a running fade at once).
  if (c.control) {
    Inject(TEventKind::KeyDown, 162);
    Tick();
    // The tick has already seen Control go down. Clearing its hit leaves the key held but no
    // longer new, so the fade started next survives.
    KeyHits[162] = 0;
  }
  if (c.state == State::Fading) {
    // The fade is set up by hand towards the title. The two ticks that follow must be too few to
    // finish it, since the checks expect the in-game screen to be current still.
    Game->DestinationTScreen = TitleScreen;
    Game->GameFade->Init(float(DefaultFadeTime), 1, nullptr, 1, 0, nullptr);
  }
  const std::shared_ptr<TGameGrid> board = Grid;
  const int noMore = Grid->NoMore, outro = GameScreen->OutroAnim->Active, level = player->Level;
  const float countdown = player->DeathCounter;
  Inject(TEventKind::KeyDown, c.key);
  Tick();
  Inject(TEventKind::KeyUp, c.key);
  Inject(TEventKind::KeyUp, 162);
  Tick();

  ASSERT_EQ(Game->CurrentTScreen, std::static_pointer_cast<TScreen>(GameScreen));
  ASSERT_TRUE(Grid);
  switch (c.effect) {
    case Effect::Nothing:
      EXPECT_EQ(Grid, board);
      EXPECT_EQ(Grid->NoMore, noMore);
      EXPECT_EQ(GameScreen->OutroAnim->Active, outro);
      // Less or equal, because a countdown that is already running goes on falling while the key
      // is refused. In the states without one both values are the same.
      EXPECT_LE(player->DeathCounter, countdown);
      EXPECT_EQ(player->Level, level);
      break;
    case Effect::GaveUp:
      EXPECT_EQ(Grid, board);
      EXPECT_EQ(Grid->NoMore, 1);
      EXPECT_GT(player->DeathCounter, 0.0f);
      EXPECT_EQ(player->Lives, 0);
      break;
    case Effect::Restarted:
      EXPECT_NE(Grid, board);
      EXPECT_EQ(GameScreen->IntroAnim->Active, 1);
      EXPECT_EQ(player->Level, level);
      break;
    case Effect::Won:
      EXPECT_EQ(GameScreen->OutroAnim->Active, 1);
      EXPECT_EQ(Grid->BlockInput, 1);
      break;
  }
}

// The last argument makes the case's name part of the test's name. GoogleTest accepts only
// letters, digits and underscores there and wants the names unique, which a new case has to
// respect.
INSTANTIATE_TEST_SUITE_P(
    Keys, ShortcutTest,
    ::testing::Values(KeyCase{"CtrlQGivesUp", State::Play, 'Q', true, 0, Effect::GaveUp},
                      KeyCase{"CtrlRRestarts", State::Play, 'R', true, 0, Effect::Restarted},
                      KeyCase{"CtrlJWins", State::Play, 'J', true, 0, Effect::Won},
                      KeyCase{"QAloneDoesNothing", State::Play, 'Q', false, 0, Effect::Nothing},
                      KeyCase{"RAloneDoesNothing", State::Play, 'R', false, 0, Effect::Nothing},
                      KeyCase{"JAloneDoesNothing", State::Play, 'J', false, 0, Effect::Nothing},
                      KeyCase{"RWithDebugRestarts", State::Play, 'R', false, 1, Effect::Restarted},
                      KeyCase{"CtrlQWhileDyingKeepsTheCountdown", State::Dying, 'Q', true, 0, Effect::Nothing},
                      KeyCase{"CtrlRWhileDying", State::Dying, 'R', true, 0, Effect::Nothing},
                      KeyCase{"CtrlJWhileDying", State::Dying, 'J', true, 0, Effect::Nothing},
                      KeyCase{"CtrlRWhileFading", State::Fading, 'R', true, 0, Effect::Nothing},
                      KeyCase{"CtrlJWhileFading", State::Fading, 'J', true, 0, Effect::Nothing},
                      KeyCase{"CtrlQUnderThePauseMenu", State::PauseMenu, 'Q', true, 0, Effect::Nothing},
                      KeyCase{"CtrlRUnderThePauseMenu", State::PauseMenu, 'R', true, 0, Effect::Nothing},
                      KeyCase{"CtrlRUnderTheLevelCompleteScroll", State::LevelComplete, 'R', true, 0, Effect::Nothing},
                      KeyCase{"CtrlQUnderTheLevelCompleteScroll", State::LevelComplete, 'Q', true, 0, Effect::Nothing}),
    [](const ::testing::TestParamInfo<KeyCase>& p) { return std::string(p.param.name); });

// A refused key has to be dropped and not stored. Control stays down across the restart, so a
// leftover hit of R would find its partner still held and restart the new board within the five
// ticks checked at the end.
TEST_F(FlowTest, AKeyRefusedDuringTheCountdownDoesNotActAfterIt) {
  UseLevelFiles({{12, kNeverAMove}});
  MakePlayer(u"stale", 12);
  SeeAllHints();
  StartLevel(12);
  TicksUntil([] { return Grid->NoMore == 1; }, Ms(1000) + 10);
  ASSERT_EQ(Grid->NoMore, 1);
  // Ctrl+R, with Control held on until after the restart.
  Inject(TEventKind::KeyDown, 162);
  PressKey('R');
  Tick();
  const std::shared_ptr<TGameGrid> first = Grid;
  TicksUntil([&] { return Grid != first; }, Ms(5000));
  const std::shared_ptr<TGameGrid> restarted = Grid;
  Ticks(5);
  EXPECT_EQ(Grid, restarted) << "the refused Ctrl+R must not restart the new board";
}

// ---- The overlays and the two buttons ----

TEST_F(FlowTest, EscapeDuringTheIntroOpensThePauseMenuAndTheLevelStandsStill) {
  UseLevelFiles({{12, kOneBrick}});
  MakePlayer(u"pause", 12);
  SeeAllHints();
  StartLevel(12);
  // Twenty ticks put the pause into the middle of the intro, so there is a part already run and a
  // part still to come.
  Ticks(20);
  PressKey(27);
  Tick();
  ASSERT_EQ(GameMenu->Active, 1);
  const float intro = GameScreen->IntroAnim->Counter;
  Ticks(Ms(2000));
  EXPECT_FLOAT_EQ(GameScreen->IntroAnim->Counter, intro);
  PressKey(27);
  TicksUntil([] { return GameMenu->Active == 0; }, Ms(1000));
  ASSERT_EQ(GameMenu->Active, 0);
  // The level runs on in the tick in which the roll-up ends, and not before.
  EXPECT_FLOAT_EQ(GameScreen->IntroAnim->Counter, intro - 1);
  // The counter falls by 1 a tick and the intro ends when it is used up. Stopped at 40.5, it reads
  // 39.5 in the tick that closes the menu, and ceil(39.5) gives the 40 ticks still to go.
  EXPECT_EQ(TicksUntil([] { return GameScreen->IntroAnim->Active == 0; }, Ms(1000)), int(std::ceil(intro - 1)))
      << "the intro goes on once the menu has closed";

  // In play, the Menu button opens it too, and the level's clock stops.
  Ticks(10);
  ClickButton(u"menu");
  ASSERT_EQ(GameMenu->Active, 1);
  const float clock = GameScreen->Player->TimeTaken;
  Ticks(Ms(1000));
  EXPECT_FLOAT_EQ(GameScreen->Player->TimeTaken, clock);
}

TEST_F(FlowTest, ThePauseMenuHoldsTheHintPageToo) {
  UseLevelFiles({{1, kOneBrick}});
  MakePlayer(u"pagepause", 1);
  StartLevel(1);
  ASSERT_EQ(HintScroll->Active, 1);
  // Gives the page time to unroll, so that a refused click below is due to the menu and not to a
  // page still opening.
  Ticks(Ms(500));
  PressKey(27);
  Tick();
  ASSERT_EQ(GameMenu->Active, 1) << "Escape opens the menu over the page";
  ClickAt(20, 580);
  Tick();
  EXPECT_EQ(HintScroll->Unroll->Reverse, 0) << "the page does not see clicks under the menu";
  PressKey(27);
  TicksUntil([] { return GameMenu->Active == 0; }, Ms(1000));
  // The same click as before, now without the menu. It starts the roll-up, which proves that the
  // point was a valid one and that the menu alone had kept the click away.
  ClickAt(20, 580);
  Tick();
  EXPECT_EQ(HintScroll->Unroll->Reverse, 1);
}

enum class HintState { Play, HintShowing, NoMoreMoves, Outro, Intro };
// The two flags are independent. In play a hint starts without the sound; while a hint shows, in
// the sequence and in the outro the click is refused with the sound; during the intro it has
// neither effect.
struct HintButtonCase {
  const char* name;
  HintState state;
  bool hint;     // a hint starts
  bool invalid;  // the board's "invalid" sound plays
};
void PrintTo(const HintButtonCase& c, std::ostream* os) { *os << c.name; }

class HintButtonTest : public FlowTest, public ::testing::WithParamInterface<HintButtonCase> {};

TEST_P(HintButtonTest, HintsOrRefuses) {
  const HintButtonCase c = GetParam();
  UseLevelFiles({{12, kOneBrick}});
  MakePlayer(u"hintbutton", 12);
  SeeAllHints();
  StartLevel(12);
  OneSwapWins();
  // The intro case skips this wait, so the button is clicked while the intro still runs.
  if (c.state != HintState::Intro) TicksUntil([] { return GameScreen->IntroAnim->Active == 0; }, Ms(1000));
  switch (c.state) {
    case HintState::HintShowing: ASSERT_EQ(Grid->HintStart(), 1); break;
    case HintState::NoMoreMoves: GameScreen->Quit(); break;
    case HintState::Outro: ASSERT_EQ(Grid->LevelEndStart(), 1); break;
    default: break;
  }
  // Lets the state take hold first, then stops the board's channels. A sound left attached by the
  // setup would otherwise be taken for one played by the click.
  Tick();
  for (const std::shared_ptr<TGameChannel>& ch : *GridChannels)
    if (ch->Channel) ch->Channel->Stop();
  // Read after the setup, because the case with a hint showing has already changed both values.
  // What counts is the change made by the click.
  const float counter = Grid->HintCounter;
  const int current = Grid->HintCurrent;
  ClickButton(u"hint");
  EXPECT_EQ(Grid->HintCurrent != current, c.hint);
  if (c.hint) {
    EXPECT_GT(Grid->HintCounter, counter);
  }
  EXPECT_EQ(Played(u"invalid", GridChannels), c.invalid);
  EXPECT_EQ(Grid->Mode, 0) << "the click on the button does not reach the board";
}

INSTANTIATE_TEST_SUITE_P(States, HintButtonTest,
                         ::testing::Values(HintButtonCase{"InPlay", HintState::Play, true, false},
                                           HintButtonCase{"WhileAHintShows", HintState::HintShowing, false, true},
                                           HintButtonCase{"DuringNoMoreMoves", HintState::NoMoreMoves, false, true},
                                           HintButtonCase{"DuringTheOutro", HintState::Outro, false, true},
                                           HintButtonCase{"DuringTheIntro", HintState::Intro, false, false}),
                         [](const ::testing::TestParamInfo<HintButtonCase>& p) { return std::string(p.param.name); });

// ---- The board's hooks ----

// A tap whose press and release arrive in one read (a touchpad's) moves the
// gems as a held click does.
TEST_F(FlowTest, QuickClicksSwapGems) {
  UseLevelFiles({{12, kOneBrick}});
  MakePlayer(u"tapper", 12);
  SeeAllHints();
  StartLevel(12);
  OneSwapWins();
  TicksUntil([] { return GameScreen->IntroAnim->Active == 0; }, Ms(1000));
  for (auto [x, y] : {std::pair{1, 0}, std::pair{1, 1}}) {
    // No tick lies between press and release, so both wait in the input when the next tick reads
    // it. The gem has to be selected by the first tap and swapped by the second all the same.
    ClickAt(CellX(x), CellY(y));
    Ticks(2);
  }
  TicksUntil([] { return GameScreen->OutroAnim->Active != 0; }, 2000);
  EXPECT_EQ(GameScreen->OutroAnim->Active, 1) << "the swap was made and won the level";
}

TEST_F(FlowTest, TheBoardReachesTheScreenAndThePlayer) {
  UseLevelFiles({{12, kOneBrick}});
  MakePlayer(u"hooks", 12);
  SeeAllHints();
  StartLevel(12);
  // The references stay valid as long as the board and the player are not replaced, and nothing in
  // this test restarts the level or starts a new game.
  TGameGrid& board = *Grid;
  TPlayer& player = *GameScreen->Player;
  ASSERT_TRUE(dynamic_cast<TGameScreenGrid*>(&board)) << "the level's board answers through the screen";

  board.PlayerScoreAdd(40);
  board.PlayerKillsAdd(5);
  board.PlayerMunchkinFreed();
  EXPECT_EQ(player.Score, 40);
  EXPECT_EQ(player.Kills, 5);
  EXPECT_EQ(player.MunchkinsFreed, 1);
  EXPECT_EQ(board.PlayerLevel(), 12);
  // Set away from 0 first, so that the reset has something to do and its result can be told from a
  // counter that was 0 already.
  GameScreen->HintShowCounter = 300;
  board.HintShowCounterReset();
  EXPECT_FLOAT_EQ(GameScreen->HintShowCounter, 0);

  // Pairs a sound method of the board with the name it should play. The loop first checks that the
  // sound is not attached yet, so the second check can only be met by the call in between.
  struct {
    void (TGameGrid::*play)();
    const char16_t* sound;
  } const sounds[] = {{&TGameGrid::PlayGaugeEmptySound, u"gaugeempty"},
                      {&TGameGrid::PlayGaugeFullSound, u"gaugefull1"}};
  for (const auto& c : sounds) {
    EXPECT_FALSE(Played(c.sound));
    (board.*c.play)();
    EXPECT_TRUE(Played(c.sound)) << platform::ToUtf8(c.sound);
  }

  EXPECT_EQ(board.EndAnimActive(), 0);
  TicksUntil([] { return GameScreen->IntroAnim->Active == 0; }, Ms(1000));
  // The first call starts the outro and answers 1, the second finds it running and answers 0.
  // Without that refusal a level could be ended twice.
  EXPECT_EQ(board.ScreenNextLevel(), 1);
  EXPECT_EQ(board.EndAnimActive(), 1);
  EXPECT_EQ(board.ScreenNextLevel(), 0) << "the outro runs once";
}

TEST_F(FlowTest, TheLastBricksOpenTheirPageOnceAndTheOutroWaitsForIt) {
  UseLevelFiles({{12, kOneBrick}});
  MakePlayer(u"bricks", 12);
  SeeAllHints();
  // SeeAllHints has marked the pages as seen, so clearing slot 9 leaves the bricks' page as the
  // one still due. The change is saved because the test later compares with the file.
  Game->CurrentProfile->HintsShown[9] = 0;
  Game->CurrentProfile->Save();
  StartLevel(12);
  OneSwapWins();
  TicksUntil([] { return GameScreen->IntroAnim->Active == 0; }, Ms(1000));
  PlayTheWinningSwap();
  TicksUntil([] { return HintScroll->Active != 0; }, Ms(1000));
  ASSERT_EQ(HintScroll->Active, 1);
  EXPECT_EQ(HintScroll->file, u"removebricks");
  EXPECT_EQ(ProfileOnDisk()->HintsShown[9], 1);
  Ticks(Ms(2000));
  EXPECT_EQ(GameScreen->OutroAnim->Active, 0) << "the level stands still under the page";
  PressKey(13);
  TicksUntil([] { return GameScreen->OutroAnim->Active != 0; }, Ms(2000));
  EXPECT_EQ(GameScreen->OutroAnim->Active, 1);
}

// The match that takes the last brick and a full gauge in the same tick: the
// bricks' page opens, the gauge's waits for it, and each is recorded only as
// it opens; the pointer ends as it was before the first.
struct TwoPagesCase {
  const char* name;
  bool leave;  // the level left through the pause menu under the first page
};
void PrintTo(const TwoPagesCase& c, std::ostream* os) { *os << c.name; }

class TwoPagesTest : public FlowTest, public ::testing::WithParamInterface<TwoPagesCase> {};

TEST_P(TwoPagesTest, DueInOneTickTheyOpenOneAfterTheOther) {
  const TwoPagesCase c = GetParam();
  UseLevelFiles({{12, kOneBrick}});
  MakePlayer(u"twopages", 12);
  SeeAllHints();
  Game->CurrentProfile->HintsShown[8] = 0;
  Game->CurrentProfile->HintsShown[9] = 0;
  Game->CurrentProfile->Save();
  StartLevel(12);
  OneSwapWins();
  TicksUntil([] { return GameScreen->IntroAnim->Active == 0; }, Ms(1000));
  // The pointer is switched off so that there is a state to restore. The first page turns it on,
  // and the second opens while it is on; if the second page noted that as the earlier state, the
  // pointer would end at 1 and not at 0.
  Game->Mouse->Off();
  PlayTheWinningSwap();
  // The gauge's last step arrives in the tick in which the swap ends.
  TicksUntil([] { return Grid->SwapCounter > 0 && Grid->SwapCounter <= 1; }, Ms(1000));
  ASSERT_GT(Grid->SwapCounter, 0.0f);
  // With the gauge at 4, one more step fills it and yields a diagonal move. The step queued here
  // arrives in the single Tick below, together with the end of the swap.
  Grid->DiagonalGauge = 4;
  GameScreen->GaugeFillDelay->AddNew(5);
  Tick();
  ASSERT_EQ(Grid->DiagonalMoves, 1) << "the gauge is full";
  ASSERT_EQ(HintScroll->Active, 1);
  EXPECT_EQ(HintScroll->file, u"removebricks") << "the first page stays";
  EXPECT_EQ(ProfileOnDisk()->HintsShown[9], 1);
  EXPECT_EQ(ProfileOnDisk()->HintsShown[8], 0) << "the waiting page is not recorded yet";
  EXPECT_EQ(Game->Mouse->Active, 1);

  if (c.leave) {
    // Leaves by the pause menu while the second page is still waiting. The 400 ms let the menu
    // open before its button is looked up and clicked.
    PressKey(27);
    Ticks(Ms(400));
    std::shared_ptr<TButton> b = GameMenu->Menu->FindButton(u"saveandexit");
    ClickAt(int(b->x) + b->w / 2, int(b->y) + b->h / 2);
    TicksUntil([] { return Game->CurrentTScreen == TitleScreen; }, Ms(1000));
    ASSERT_EQ(Game->CurrentTScreen, std::static_pointer_cast<TScreen>(TitleScreen));
    EXPECT_EQ(HintScroll->Active, 0);
    EXPECT_EQ(ProfileOnDisk()->HintsShown[8], 0) << "never shown, so not recorded";
    return;
  }
  TicksUntil([] { return HintScroll->Unroll->Active == 0; }, Ms(1000));
  PressKey(13);
  // Waits for the file to change and not for Active to become 0, since the second page follows the
  // first and the scroll need not be seen closed between them.
  TicksUntil([] { return HintScroll->file != u"removebricks"; }, Ms(1000));
  ASSERT_EQ(HintScroll->Active, 1);
  EXPECT_EQ(HintScroll->file, u"gaugefull");
  EXPECT_EQ(ProfileOnDisk()->HintsShown[8], 1);
  EXPECT_EQ(GameScreen->OutroAnim->Active, 0) << "the won level waits for the second page too";
  TicksUntil([] { return HintScroll->Unroll->Active == 0; }, Ms(1000));
  PressKey(13);
  TicksUntil([] { return HintScroll->Active == 0; }, Ms(1000));
  ASSERT_EQ(HintScroll->Active, 0);
  EXPECT_EQ(Game->Mouse->Active, 0) << "the pointer as it was before the first page";
  TicksUntil([] { return GameScreen->OutroAnim->Active != 0; }, Ms(1000));
  EXPECT_EQ(GameScreen->OutroAnim->Active, 1);
}

INSTANTIATE_TEST_SUITE_P(Ways, TwoPagesTest,
                         ::testing::Values(TwoPagesCase{"BothRead", false}, TwoPagesCase{"TheLevelLeft", true}),
                         [](const ::testing::TestParamInfo<TwoPagesCase>& p) { return std::string(p.param.name); });

// ---- The progress on disk after a level given up ----

enum class Road { SaveAndExit, CloseRequest, QuitKeys, HintPage, NextWin };
// One way in which the profile gets written after a level was given up. The first four must leave
// the old progress in the file; NextWin must write the player's new one.
struct GiveUpCase {
  const char* name;
  Road road;
};
void PrintTo(const GiveUpCase& c, std::ostream* os) { *os << c.name; }

class GiveUpTest : public FlowTest, public ::testing::WithParamInterface<GiveUpCase> {};

// Two levels won before (level 12 is current), then Ctrl+Q: whatever saves
// the profile next writes that progress, or after the next win the player's.
TEST_P(GiveUpTest, TheProfileOnDiskKeepsTheProgress) {
  const GiveUpCase c = GetParam();
  UseLevelFiles({{12, kOneBrick}});
  MakePlayer(u"giver", 12);
  SeeAllHints();
  TProfile& saved = *Game->CurrentProfile;
  // Values that a new profile would hardly have, so a file written from a fresh or reset player
  // fails the checks.
  saved.Score = 5000;
  saved.Kills = 300;
  saved.TimeTaken = 270;
  saved.LockedLevel = 13;
  // The idle hint page must be unseen to open, and opening it is what saves the profile on this
  // road. On the others slot 10 stays marked, so the last check expects 1 in both cases.
  if (c.road == Road::HintPage) saved.HintsShown[10] = 0;
  saved.Save();
  StartLevel(12);
  std::shared_ptr<TPlayer> player = GameScreen->Player;
  TicksUntil([] { return GameScreen->IntroAnim->Active == 0; }, Ms(1000));
  // Points and kills of the attempt about to be given up. They must not reach the file by
  // themselves: it has to hold 5000 and not 5120.
  player->Score += 120;
  player->Kills += 9;
  const std::shared_ptr<TGameGrid> board = Grid;
  PressWithControl('Q');
  ASSERT_EQ(Grid->NoMore, 1) << "given up";
  Ticks(10);

  switch (c.road) {
    case Road::SaveAndExit: {
      PressKey(27);
      Ticks(Ms(400));
      ASSERT_EQ(GameMenu->Active, 1);
      std::shared_ptr<TButton> b = GameMenu->Menu->FindButton(u"saveandexit");
      ClickAt(int(b->x) + b->w / 2, int(b->y) + b->h / 2);
      Tick();
      ASSERT_EQ(Game->DestinationTScreen, std::static_pointer_cast<TScreen>(TitleScreen));
      break;
    }
    case Road::CloseRequest:
      Inject(TEventKind::WindowClose, 0);
      Tick();
      ASSERT_EQ(Game->DestinationTScreen, Game->ExitScreen);
      break;
    case Road::QuitKeys:
      // Key 91 is the left Windows key. It is held while Q goes down, and both are released after
      // the check so that neither stays pressed.
      Inject(TEventKind::KeyDown, 91);
      Inject(TEventKind::KeyDown, 'Q');
      Tick();
      ASSERT_EQ(Game->InstantExit, 1);
      Inject(TEventKind::KeyUp, 'Q');
      Inject(TEventKind::KeyUp, 91);
      break;
    case Road::HintPage:
    case Road::NextWin:
      TicksUntil([&] { return Grid != board; }, Ms(5000));
      ASSERT_NE(Grid, board) << "the level starts again";
      TicksUntil([] { return GameScreen->IntroAnim->Active == 0; }, Ms(1000));
      if (c.road == Road::HintPage) {
        // Puts the counter at the length of 20000 ms, which makes the idle hint page due in the
        // next tick without running those twenty seconds.
        GameScreen->HintShowCounter = Game->CalcAnimLength(20000);
        Tick();
        ASSERT_EQ(HintScroll->Active, 1);
        ASSERT_EQ(HintScroll->file, u"hint");
      } else {
        // Some ticks of play before the win, so that the total time has to come out above the 270
        // saved earlier.
        Ticks(50);
        ASSERT_EQ(Grid->LevelEndStart(), 1);
        TicksUntil([] { return LevelCompleteScreen->Active != 0; }, Ms(5000));
        ASSERT_EQ(LevelCompleteScreen->Active, 1);
      }
      break;
  }

  std::shared_ptr<TProfile> disk = ProfileOnDisk();
  if (c.road == Road::NextWin) {
    EXPECT_EQ(disk->CurrentLevel, 13);
    EXPECT_EQ(disk->LockedLevel, 14);
    EXPECT_EQ(disk->Score, player->Score);
    // The 5120 are the 5000 saved plus the 120 of the attempt given up. The restart keeps the
    // player's score, so the next win carries those points into the file.
    EXPECT_GE(disk->Score, 5120) << "the points of the attempt given up stay in the total";
    EXPECT_EQ(disk->Kills, player->TotalKills);
    EXPECT_GE(disk->Kills, 300);
    EXPECT_DOUBLE_EQ(disk->TimeTaken, player->TotalTimeTaken);
    EXPECT_GT(disk->TimeTaken, 270.0);
    EXPECT_EQ(disk->Lives, player->Lives);
    return;
  }
  EXPECT_EQ(disk->CurrentLevel, 12);
  EXPECT_EQ(disk->LockedLevel, 13);
  EXPECT_EQ(disk->Score, 5000);
  EXPECT_EQ(disk->Kills, 300);
  EXPECT_DOUBLE_EQ(disk->TimeTaken, 270.0);
  // Giving up sets the player's lives to 0, so 3 in the file shows that the save did not copy the
  // player in that state.
  EXPECT_EQ(disk->Lives, 3);
  EXPECT_EQ(disk->HintsShown[10], 1);
}

INSTANTIATE_TEST_SUITE_P(Roads, GiveUpTest,
                         ::testing::Values(GiveUpCase{"SaveAndExit", Road::SaveAndExit},
                                           GiveUpCase{"CloseRequest", Road::CloseRequest},
                                           GiveUpCase{"WinQ", Road::QuitKeys}, GiveUpCase{"HintPage", Road::HintPage},
                                           GiveUpCase{"NextWin", Road::NextWin}),
                         [](const ::testing::TestParamInfo<GiveUpCase>& p) { return std::string(p.param.name); });

// ---- The chapter's assets ----

struct ChapterCase {
  int level;
  const char16_t* music;
  const char16_t* background;
  const char16_t* otherBackground;  // a neighbouring chapter's, which differs
};
void PrintTo(const ChapterCase& c, std::ostream* os) { *os << "level " << c.level; }

class ChapterAssetsTest : public FlowTest, public ::testing::WithParamInterface<ChapterCase> {};

bool SamePixels(const platform::TPixmap& a, const platform::TPixmap& b) {
  // The sizes are compared first, which keeps the pixel comparison within b's data. The count is
  // multiplied as size_t so that a large picture does not overflow int.
  return a.Width() == b.Width() && a.Height() == b.Height() &&
         std::equal(a.Data(), a.Data() + size_t(a.Width()) * size_t(a.Height()), b.Data());
}

TEST_P(ChapterAssetsTest, TheLevelPlaysItsChaptersLoopedTuneOverItsBackground) {
  const ChapterCase c = GetParam();
  UseLevelFiles({{c.level, kOneBrick}});
  MakePlayer(u"chapters", c.level);
  SeeAllHints();
  StartLevel(c.level);
  EXPECT_EQ(Game->MusicFileName, TString(c.music));
  EXPECT_EQ(Game->MusicLooped, 1);
  ASSERT_TRUE(Game->MusicSample);
  EXPECT_TRUE(Game->MusicSample->Looped());
  EXPECT_TRUE(MusicOn());

  // The expected picture is read straight from its file, so the comparison does not lean on the
  // screen's own choice. A file that cannot be read must stop the test at the assert below.
  std::shared_ptr<platform::TPixmap> want = platform::ReadPixmapFile(Game->ImagePath + c.background);
  std::shared_ptr<platform::TPixmap> other = platform::ReadPixmapFile(Game->ImagePath + c.otherBackground);
  ASSERT_TRUE(want && other && GameScreen->Image);
  // If the two pictures were alike, a level showing its neighbour's background would pass the last
  // check unnoticed.
  ASSERT_FALSE(SamePixels(*want, *other)) << "the chapters' pictures must tell them apart";
  EXPECT_TRUE(SamePixels(GameScreen->Image->FramePixels(0), *want));
}

// The pictures change every five levels, as far as these cases show: level 6 is the first with
// bg2, level 26 the first with bg6, and level 50 has bg10. Levels 1 and 50 share a tune, so the
// music alone would not tell them apart.
INSTANTIATE_TEST_SUITE_P(Chapters, ChapterAssetsTest,
                         ::testing::Values(ChapterCase{1, u"level3.ogg", u"bg1.jpg", u"bg2.jpg"},
                                           ChapterCase{6, u"level2.ogg", u"bg2.jpg", u"bg3.jpg"},
                                           ChapterCase{26, u"level5.ogg", u"bg6.jpg", u"bg5.jpg"},
                                           ChapterCase{50, u"level3.ogg", u"bg10.jpg", u"bg9.jpg"}));

// ---- A restart from any state ----

enum class Before {
  OutroFirstSecond,  // the music fading
  OutroLastStretch,  // the HUD and the buttons sliding out
  GaugeStepPending,
  ParticlesAlive,
  ToolHeld,
  NoMoreMoves,       // the sequence's own restart
  AfterNoMoreMoves,  // Ctrl+R once the sequence has restarted the level
};
struct RestartCase {
  const char* name;
  Before before;
};
void PrintTo(const RestartCase& c, std::ostream* os) { *os << c.name; }

class RestartTest : public FlowTest, public ::testing::WithParamInterface<RestartCase> {
 protected:
  // Waits for the sequence to replace the board by itself. The limit of 5000 ms leaves room beyond
  // the 4000 ms it takes.
  static void UntilRestarted(const std::shared_ptr<TGameGrid>& board) {
    TicksUntil([&] { return Grid != board; }, Ms(5000));
    ASSERT_NE(Grid, board);
  }
};

// Brings the running level into a disturbed state, restarts it, then checks twice: at once, that
// nothing of the old level is left, and three seconds later, that nothing of it arrives late.
TEST_P(RestartTest, ComesBackAsAFreshLevelWithItsMusic) {
  const RestartCase c = GetParam();
  UseLevelFiles({{12, kOneBrick}});
  MakePlayer(u"again", 12);
  SeeAllHints();
  StartLevel(12);
  TicksUntil([] { return GameScreen->IntroAnim->Active == 0; }, Ms(1000));
  std::shared_ptr<TPlayer> player = GameScreen->Player;
  // The pointers are taken before the restart, so the later checks look at these very lists. They
  // have to be emptied in place.
  const std::shared_ptr<TParticleList> lists[] = {BrickParticles, SparkleParticles, DebrisParticles, MunchkinParticles,
                                                  ScoreParticles};
  const float music = float(Game->GetMusicVolume()) / 100.0f;
  // With the music turned down to 0 the volume comparisons below would show nothing.
  ASSERT_GT(music, 0.0f);

  const std::shared_ptr<TGameGrid> board = Grid;
  bool ctrlR = true;
  switch (c.before) {
    case Before::OutroFirstSecond:
      ASSERT_EQ(Grid->LevelEndStart(), 1);
      Ticks(Ms(600));
      // After 600 of the fade's 1000 ms the volume is near 0.4 of its setting, below the half
      // asked for here.
      ASSERT_LT(Game->MusicChannel->Volume(), 0.5f * music);
      break;
    case Before::OutroLastStretch:
      ASSERT_EQ(Grid->LevelEndStart(), 1);
      TicksUntil([] { return GameScreen->OutroAnim->Counter < float(Ms(700)); }, Ms(5000));
      // The button positions are read after a drawn frame, here and at the end of the test, so a
      // tick alone is not relied on to move them.
      DrawFrame();
      ASSERT_LT(GameScreen->Menu->FindButton(u"menu")->y, 0.0f) << "the buttons have slid up";
      ASSERT_EQ(LevelCompleteScreen->Active, 0);
      break;
    case Before::GaugeStepPending:
      // One step short of full with the step on its way. If the restart kept the step it would
      // reach the new board within the three seconds run below, where the gauge must read 0.
      Grid->DiagonalGauge = 4;
      GameScreen->GaugeFillDelay->AddNew(1000);
      break;
    case Before::ParticlesAlive: {
      const auto picture = ImageBank->Find(u"particle1");
      for (const auto& list : lists) list->AddNew(100, 100, picture, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0);
      if (!BonusList) BonusList = std::make_shared<TBonusList>();
      // Uses the debris particle added by the loop above, so the list must have been filled first.
      // BonusList may not exist yet, which is why it is created on demand here and tested for null
      // after the restart.
      BonusList->AddNew(DebrisParticles->First());
      GameScreen->HintShowCounter = 300;
      break;
    }
    case Before::ToolHeld:
      Grid->SetBonusPointer(12, 0);
      ASSERT_TRUE(Game->Mouse->Image2);
      break;
    case Before::NoMoreMoves:
    case Before::AfterNoMoreMoves:
      GameScreen->Quit();
      Ticks(Ms(1500));
      ASSERT_LT(Game->MusicChannel->Volume(), 0.1f * music) << "the sequence fades the music";
      // In the first of these two states the sequence's restart is itself the one under test, so
      // no key follows. In the second, Ctrl+R restarts a level that the sequence has just
      // restarted.
      ctrlR = c.before == Before::AfterNoMoreMoves;
      UntilRestarted(board);
      break;
  }
  // Taken after the switch, since the sequence may have replaced the board by now. The older
  // pointer would differ from Grid even if Ctrl+R did nothing.
  const std::shared_ptr<TGameGrid> before = Grid;
  if (ctrlR) {
    PressWithControl('R');
    ASSERT_NE(Grid, before);
  }

  EXPECT_EQ(GameScreen->OutroAnim->Active, 0);
  EXPECT_EQ(GameScreen->IntroAnim->Active, 1);
  EXPECT_EQ(player->NoChecks, 0);
  EXPECT_EQ(player->Alive, 1);
  EXPECT_EQ(player->Kills, 0);
  EXPECT_EQ(player->LevelStartScore, player->Score);
  for (const auto& list : lists) EXPECT_TRUE(list->IsEmpty());
  EXPECT_TRUE(!BonusList || BonusList->IsEmpty());
  EXPECT_TRUE(GameScreen->GaugeFillDelay->IsEmpty());
  // Not compared with 0, because the counter may have moved on in a tick since the restart. The
  // 300 set in the particle case would still be caught.
  EXPECT_LT(GameScreen->HintShowCounter, 2.0f);
  EXPECT_EQ(Grid->PointerGemType, 0);
  EXPECT_FALSE(Game->Mouse->Image2) << "no tool in the pointer";
  EXPECT_EQ(Game->MusicFileName, u"level1.ogg");
  EXPECT_TRUE(MusicOn());

  // Three seconds on: the music plays at its volume, the old level's end
  // and gauge step never arrive, the buttons stand in their places.
  Ticks(Ms(3000));
  EXPECT_NEAR(Game->MusicChannel->Volume(), music, 0.01f);
  EXPECT_TRUE(MusicOn());
  EXPECT_EQ(GameScreen->OutroAnim->Active, 0);
  EXPECT_EQ(LevelCompleteScreen->Active, 0);
  EXPECT_EQ(Grid->DiagonalGauge, 0);
  EXPECT_EQ(Grid->DiagonalMoves, 0);
  DrawFrame();
  const std::shared_ptr<TButton> hint = GameScreen->Menu->FindButton(u"hint"),
                                 menu = GameScreen->Menu->FindButton(u"menu");
  EXPECT_FLOAT_EQ(hint->x, 8);
  EXPECT_FLOAT_EQ(hint->y, 8);
  EXPECT_FLOAT_EQ(menu->x, float(ScreenWidth - 73));
  EXPECT_FLOAT_EQ(menu->y, 8);
}

INSTANTIATE_TEST_SUITE_P(States, RestartTest,
                         ::testing::Values(RestartCase{"InTheOutrosFirstSecond", Before::OutroFirstSecond},
                                           RestartCase{"InTheOutrosLastStretch", Before::OutroLastStretch},
                                           RestartCase{"WithAGaugeStepPending", Before::GaugeStepPending},
                                           RestartCase{"WithParticlesAlive", Before::ParticlesAlive},
                                           RestartCase{"WithAToolHeld", Before::ToolHeld},
                                           RestartCase{"ByTheNoMoreMovesSequence", Before::NoMoreMoves},
                                           RestartCase{"AfterTheNoMoreMovesSequence", Before::AfterNoMoreMoves}),
                         [](const ::testing::TestParamInfo<RestartCase>& p) { return std::string(p.param.name); });

}  // namespace
