// The pause menu on the real data: first driven by a screen of the test's
// own that runs its Logic each tick (the unroll and roll-up and their
// answers, Escape, the four buttons, the pointer, the drawing), then over a
// level of the real in-game screen (the level stands still while it is
// open, options and help come back to it still open and with everything the
// level had, save and exit writes the progress and not the level in play,
// the held tool's pointer).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/gamesound.h"
#include "core/profile.h"
#include "game/bonus.h"
#include "game/cell.h"
#include "game/gem.h"
#include "game/player.h"
#include "game/playfixture.h"
#include "platform/image.h"
#include "support/screenfixture.h"
#include "toolkit/animation.h"
#include "toolkit/button.h"
#include "toolkit/menu.h"
#include "toolkit/particle.h"
#include "toolkit/sprite.h"

namespace {

using platform::key::ENTER;
using platform::key::ESCAPE;
using testsupport::CountingSound;

// Runs the pause menu as the in-game screen does and keeps its answers.
class TMenuHost : public TScreen {
 public:
  // One entry for each tick the host runs, newest last. The list is not cleared, but HostMenu
  // makes a new host and so starts an empty one.
  std::vector<int> Answers;
  int Logic() override {
    // The answers the tests rely on: 2 in the tick that opens the menu, 1 while it unrolls, stands
    // open or is closed, 3 in the tick that starts the roll-up, and 0 for the ticks of the roll-up
    // itself.
    Answers.push_back(GameMenu->Logic());
    return 1;
  }
};

// Fixture for both groups of tests. Tests that read answers must call HostMenu first, because Host
// is null until then; the in-game tests leave Host unused and let the real screen run the menu.
class GameMenuTest : public testsupport::TPlayTest {
 protected:
  void SetUp() override {
    TPlayTest::SetUp();
    // An ASSERT that failed in the base SetUp only returns from that function, so it has to be
    // asked for here before the sound bank and Game are used.
    if (HasFatalFailure()) return;
    Scroll = CountInBank(u"scroll");
    Click = CountInBank(u"buttonclick");
    Escape = std::make_shared<CountingSound>();
    Game->EscapeSound = Escape;
  }

  // The bank's sound of that name replaced by one that counts its plays.
  static std::shared_ptr<CountingSound> CountInBank(const TString& name) {
    auto s = std::make_shared<CountingSound>();
    // The sound gets the upper-case name both as its own name and as its key in the bank, while
    // the callers pass lower case. SetUp does this before a test loads the menu.
    s->name = platform::UpperCase(name);
    SoundBank->Insert(s->name, s);
    return s;
  }

  // The menu loaded and run by a screen of the test's own, which leaves
  // Escape to it as the in-game screen does.
  void HostMenu(int pointerOn = 1) {
    // Loading again is what lets a loop call this for each case: EachButtonLeadsWhereItShould ends
    // some cases with the menu still open, and the next OpenFully only gets its 2 from a closed
    // one.
    GameMenu->Load();
    Host = std::make_shared<TMenuHost>();
    Game->CurrentTScreen = Host;
    Game->IgnoreEscapeKey = 1;
    // The pointer has to be set before the menu opens, since its state at that moment is what the
    // menu must bring back on closing.
    if (pointerOn != 0) {
      Game->Mouse->On();
    } else {
      Game->Mouse->Off();
    }
  }
  // Runs one tick and returns what the menu answered in it. This holds only while Host is the
  // current screen; after a switch to another screen, back() would still give the answer of an
  // earlier tick.
  int TickAnswer() {
    Tick();
    return Host->Answers.back();
  }
  // The key is queued first, so the answer returned is that of the very tick that reads it.
  int Press(int key) {
    PressKey(key);
    return TickAnswer();
  }
  // Opened by Escape and left to unroll completely.
  void OpenFully() {
    // The opening tick does not count towards the unroll: one tick answers 2, then Len() more
    // finish it. An ASSERT that fails here ends this helper but not the test that called it.
    ASSERT_EQ(Press(ESCAPE), 2);
    Ticks(Len());
    ASSERT_EQ(GameMenu->FadeIn->Active, 0);
  }
  // Clicks the middle of the button as it is placed on the screen. The menu reacts in the tick
  // that the caller runs afterwards.
  static void ClickButton(const TString& name) {
    std::shared_ptr<TButton> b = GameMenu->Menu->FindButton(name);
    ASSERT_TRUE(b) << platform::ToUtf8(name);
    ClickAt(int(b->x) + b->w / 2, int(b->y) + b->h / 2);
  }
  // Ticks of one unroll or roll-up.
  static int Len() { return int(Game->CalcAnimLength(375)); }

  // Reads the file into a new object, so changes made only in memory to Game->CurrentProfile do
  // not show in it.
  static std::shared_ptr<TProfile> ProfileOnDisk(const TString& name) {
    auto p = TProfile::Create(name);
    p->Load();
    return p;
  }

  // Play counters that run through the whole test. A test with several cases has to set them back
  // itself if it expects a count for each case.
  std::shared_ptr<CountingSound> Scroll, Click, Escape;
  std::shared_ptr<TMenuHost> Host;
};

// ---- The menu on its own ----

TEST_F(GameMenuTest, EscapeUnrollsAndRollsUpOver375MsWithTheirAnswersAndSounds) {
  HostMenu();
  ASSERT_EQ(Len(), 75);
  EXPECT_EQ(Press(ESCAPE), 2);
  EXPECT_EQ(GameMenu->Active, 1);
  EXPECT_EQ(Click->plays, 1) << "opening by Escape plays \"buttonclick\"";
  EXPECT_EQ(Scroll->plays, 1);

  int unroll = 0;
  // The limit of 1000 ends the loop if the unroll never finishes; the count then differs from
  // Len() and the test fails instead of hanging.
  while (GameMenu->FadeIn->Active != 0 && unroll < 1000) {
    EXPECT_EQ(TickAnswer(), 1);
    ++unroll;
  }
  EXPECT_EQ(unroll, Len());
  Ticks(50);
  EXPECT_EQ(GameMenu->Active, 1) << "it stays open";

  EXPECT_EQ(Press(ESCAPE), 3);
  EXPECT_EQ(Escape->plays, 1) << "closing plays the framework's escape sound";
  // One scroll sound for the unroll and one for the roll-up, while the click sound belongs to the
  // opening alone.
  EXPECT_EQ(Scroll->plays, 2);
  EXPECT_EQ(Click->plays, 1);
  int rollUp = 0;
  while (GameMenu->Active != 0 && rollUp < 1000) {
    // The tick that ends the roll-up and clears Active still answers 0. The 1 that lets the level
    // run comes one tick later.
    EXPECT_EQ(TickAnswer(), 0) << "tick " << rollUp << " of the roll-up";
    ++rollUp;
  }
  EXPECT_EQ(rollUp, Len()) << "the last 0 comes in the tick the roll-up ends";
  EXPECT_EQ(TickAnswer(), 1);
  EXPECT_EQ(GameMenu->Active, 0);
}

TEST_F(GameMenuTest, EscapeWhileUnrollingRollsUpFromWhereItStands) {
  // From one tick into the unroll to completely open. With 30, the Escape tick adds a step, so 31
  // of 75 are unrolled, the roll-up starts at a ratio of about 0.413 and takes 31 ticks. With 75
  // the sum would be 76, and min keeps it at 75.
  for (int shown : {1, 30, 74, 75}) {
    SCOPED_TRACE(shown);
    HostMenu();
    ASSERT_EQ(Press(ESCAPE), 2);
    Ticks(shown);
    // The unroll still takes its step in the tick that reads the Escape.
    const int unrolled = std::min(shown + 1, Len());
    EXPECT_EQ(Press(ESCAPE), 3);
    EXPECT_EQ(GameMenu->FadeIn->Active, 0) << "the unroll stops";
    EXPECT_NEAR(GameMenu->FadeOut->GetRatio(), float(unrolled) / float(Len()), 1e-5);
    EXPECT_EQ(TicksUntil([] { return GameMenu->Active == 0; }, 1000), unrolled)
        << "the roll-up takes as long as the unroll had run";
  }
}

TEST_F(GameMenuTest, TheRollUpIgnoresEscapeAndTheButtons) {
  HostMenu();
  OpenFully();
  ASSERT_EQ(Press(ESCAPE), 3);
  Ticks(10);
  EXPECT_EQ(Press(ESCAPE), 0);
  // Options would start a fade and resume would answer 3 if the menu still listened. The zeros
  // here and the missing fade below show that neither click is taken.
  ClickButton(u"options");
  EXPECT_EQ(TickAnswer(), 0);
  ClickButton(u"resume");
  EXPECT_EQ(TickAnswer(), 0);
  EXPECT_EQ(Escape->plays, 1);
  EXPECT_EQ(Scroll->plays, 2);
  EXPECT_FALSE(Game->Fading());

  TicksUntil([] { return GameMenu->Active == 0; }, 1000);
  ASSERT_EQ(GameMenu->Active, 0);
  EXPECT_EQ(TickAnswer(), 1) << "the Escape of the roll-up does not open the menu again afterwards";
  EXPECT_EQ(GameMenu->Active, 0);
}

TEST_F(GameMenuTest, EachButtonLeadsWhereItShould) {
  struct Case {
    const char16_t* button;
    std::shared_ptr<TScreen> destination;  // null: no screen change
    bool musicFades;
    bool keepsTheGame;  // the in-game screen's StopKill and StopInit
    bool profile;
  } cases[] = {
      {u"resume", nullptr, false, false, true},          {u"options", OptionsScreen, false, true, true},
      {u"help", InstructionsScreen, false, true, true},  {u"saveandexit", TitleScreen, true, false, true},
      {u"saveandexit", TitleScreen, true, false, false},
  };
  // A real channel is needed for the check of GameFade->Channel: if MusicChannel were null, a fade
  // with music and one without would look the same.
  Game->MusicChannel = platform::NewChannel();
  MakePlayer(u"Ann", 8);
  std::shared_ptr<TProfile> ann = Game->CurrentProfile;
  for (const Case& c : cases) {
    SCOPED_TRACE(platform::ToUtf8(c.button) + (c.profile ? "" : " without a profile"));
    // The cases share one game, and a case that changes screens leaves its fade and destinations
    // behind. Without this clearing, the next case could pass on what the last one left.
    Game->GameFade = std::make_shared<TGameFade>();
    Game->DestinationTScreen.reset();
    GameScreen->ResetStops();
    OptionsScreen->Destination.reset();
    InstructionsScreen->Destination.reset();
    Game->CurrentProfile = c.profile ? ann : nullptr;
    // The entry is a marker: 0 in the file and 1 in memory, so reading the file back tells whether
    // the click wrote the profile. In the case without a profile, Ann's file must keep its 0.
    ann->HintsShown[42] = 0;
    ann->Save();
    // In memory only: written by save and exit alone.
    ann->HintsShown[42] = 1;

    HostMenu();
    OpenFully();
    ClickButton(c.button);
    const int answer = TickAnswer();

    if (!c.destination) {
      EXPECT_EQ(answer, 3);
      EXPECT_EQ(GameMenu->FadeOut->Active, 1);
      EXPECT_FALSE(Game->Fading());
    } else {
      EXPECT_EQ(answer, 1);
      EXPECT_EQ(Game->Fading(), 1);
      EXPECT_EQ(Game->GameFade->Out, 1);
      EXPECT_EQ(Game->GameFade->Length, Ms(DefaultFadeTime));
      EXPECT_EQ(Game->DestinationTScreen, c.destination);
      EXPECT_EQ(Game->GameFade->Channel, c.musicFades ? Game->MusicChannel : nullptr);
      EXPECT_EQ(GameMenu->Active, 1) << "the menu stays open behind the fade";
      EXPECT_EQ(GameMenu->FadeOut->Active, 0);
    }
    // Options and help set both stops, so the switch neither kills the in-game screen nor starts
    // it anew on the way back. Save and exit leaves them at 0 and lets the level go.
    EXPECT_EQ(GameScreen->StopKill, c.keepsTheGame ? 1 : 0);
    EXPECT_EQ(GameScreen->StopInit, c.keepsTheGame ? 1 : 0);
    if (c.keepsTheGame) {
      EXPECT_EQ(c.destination->Destination, std::static_pointer_cast<TScreen>(GameScreen));
    }
    // The button is a plain character pointer, so == on it would compare addresses; the view makes
    // it compare the text.
    const bool saved = std::u16string_view(c.button) == u"saveandexit" && c.profile;
    EXPECT_EQ(ProfileOnDisk(u"Ann")->HintsShown[42], saved ? 1 : 0);
  }
}

TEST_F(GameMenuTest, ThePointerIsOnWhileOpenAndAsItWasAfterwards) {
  // Both starting states are closed in both ways, since a menu that simply switched the pointer
  // off on closing would pass half of these cases.
  for (int before : {0, 1}) {
    for (const char* way : {"Escape", "resume"}) {
      SCOPED_TRACE(std::string(way) + (before ? " pointer on" : " pointer off"));
      HostMenu(before);
      OpenFully();
      EXPECT_EQ(Game->Mouse->Active, 1);
      if (std::string(way) == "Escape") {
        EXPECT_EQ(Press(ESCAPE), 3);
      } else {
        ClickButton(u"resume");
        EXPECT_EQ(TickAnswer(), 3);
      }
      EXPECT_EQ(Game->Mouse->Active, before) << "back as it was as soon as the roll-up starts";
      TicksUntil([] { return GameMenu->Active == 0; }, 1000);
      EXPECT_EQ(Game->Mouse->Active, before);
    }
  }
}

TEST_F(GameMenuTest, EnterResumes) {
  HostMenu();
  OpenFully();
  EXPECT_EQ(Press(ENTER), 3);
  EXPECT_EQ(GameMenu->FadeOut->Active, 1);
}

TEST_F(GameMenuTest, DrawsTheDimmedLevelAndTheBodyOpeningFromItsMiddle) {
  HostMenu();
  // Outside the buttons and the rolls: the body's pixel (30, 60) when open.
  const int bx = 230, by = 180;
  const uint32_t body = GameMenu->Image->FramePixels(0).Pixel(bx - 200, by - 120);
  ASSERT_EQ(platform::PixelA(body), 255) << "an opaque spot of the body";
  std::shared_ptr<TButton> resume = GameMenu->Menu->FindButton(u"resume");
  // Seven pixels below the button's top edge, not its middle: this spot is still clipped while the
  // menu is a fifth open.
  const int rx = int(resume->x) + resume->w / 2, ry = int(resume->y) + 7;

  // A light grey ground makes the dimming measurable: 200 dimmed to half reads 100. Draw must also
  // return whether the menu is active.
  auto frame = [] {
    platform::SetClearColour(200, 200, 200);
    platform::Clear();
    EXPECT_EQ(GameMenu->Draw(), GameMenu->Active);
  };
  auto grey = [](int x, int y) { return platform::PixelR(Pixel(x, y)); };

  frame();
  EXPECT_EQ(grey(5, 5), 200) << "nothing drawn while closed";

  ASSERT_EQ(Press(ESCAPE), 2);
  // A fifth open: the body's strip and the buttons stay inside the middle.
  Ticks(Len() / 5);
  frame();
  const int dimmed = grey(5, 5);
  EXPECT_LT(dimmed, 200);
  EXPECT_GT(dimmed, 100);
  // Column 5 lies beside the body, so a pixel equal to it in the same row is the dimmed level with
  // nothing of the menu on it.
  EXPECT_EQ(Pixel(bx, by), Pixel(5, by)) << "the body's top is not open yet";
  EXPECT_EQ(Pixel(rx, ry), Pixel(5, ry)) << "the top button is clipped away";

  Ticks(Len());
  frame();
  EXPECT_NEAR(grey(5, 5), 100, 1) << "the level is dimmed to half when open";
  EXPECT_NEAR(grey(795, 595), 100, 1);
  EXPECT_EQ(Pixel(bx, by), body);
  EXPECT_NE(Pixel(rx, ry), GameMenu->Image->FramePixels(0).Pixel(rx - 200, ry - 120))
      << "the top button is drawn over the body";

  ASSERT_EQ(Press(ESCAPE), 3);
  // 60 of the 75 ticks roll up, which leaves 15 open, as many as in the frame taken during the
  // unroll. Both frames must therefore be dimmed alike.
  Ticks(Len() - Len() / 5);
  frame();
  EXPECT_NEAR(grey(5, 5), dimmed, 1) << "the roll-up undims the way the unroll dimmed";
  EXPECT_EQ(Pixel(bx, by), Pixel(5, by));
}

// ---- Over a level of the in-game screen ----

class GameMenuInGameTest : public GameMenuTest {
 protected:
  // A level begun as the map begins it, without hint pages.
  // A fade-out to the in-game screen, then the screen switch; the level
  // starts afresh also when the in-game screen is the current one.
  void Play(int level) {
    MakePlayer(u"Pia", level);
    SeeAllHints();
    GameScreen->GameStart();
    // Holding the old grid keeps it alive, so a new one cannot get the same address, and a
    // different pointer proves that the level was started afresh. Waiting for the screen alone
    // would not do, as it may already be the current one.
    const std::shared_ptr<TGameGrid> old = Grid;
    Game->DestinationTScreen = GameScreen;
    Game->GameFade->Init(float(DefaultFadeTime), 1, nullptr, 1, 0, nullptr);
    TicksUntil([&] { return OnScreen(GameScreen) && Grid && Grid != old; }, Ms(1000));
    ASSERT_TRUE(OnScreen(GameScreen));
    ASSERT_TRUE(Grid && Grid != old);
  }
  static void PastTheIntro() {
    TicksUntil([] { return GameScreen->IntroAnim->Active == 0; }, 1000);
    ASSERT_EQ(GameScreen->IntroAnim->Active, 0);
  }
  // What moves in every tick of a running level.
  struct TLevelClock {
    float intro, time, hint, glow;
    // Exact comparison of the floats is intended: a level that stands still does not touch them,
    // so even the smallest step has to count as movement.
    bool operator==(const TLevelClock&) const = default;
  };
  static TLevelClock LevelClock() {
    return {GameScreen->IntroAnim->Counter, GameScreen->Player->TimeTaken, GameScreen->HintShowCounter,
            Grid->glow->Counter};
  }
  static bool OnScreen(const std::shared_ptr<TScreen>& s) { return Game->CurrentTScreen == s; }
};

TEST_F(GameMenuInGameTest, TheLevelStandsStillWhileTheMenuIsOpen) {
  enum class Open { EscapeKey, MenuButton };
  struct Case {
    const char* what;
    bool inPlay;
    Open open;
  } cases[] = {
      {"Escape during the intro", false, Open::EscapeKey},
      {"Escape in play", true, Open::EscapeKey},
      {"the Menu button in play", true, Open::MenuButton},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Play(12);
    Ticks(10);
    if (c.inPlay) PastTheIntro();
    Ticks(3);
    if (c.open == Open::EscapeKey) {
      PressKey(ESCAPE);
    } else {
      std::shared_ptr<TButton> b = GameScreen->Menu->FindButton(u"menu");
      ASSERT_TRUE(b);
      ClickAt(int(b->x) + b->w / 2, int(b->y) + b->h / 2);
    }
    Tick();
    ASSERT_EQ(GameMenu->Active, 1);
    EXPECT_EQ(Click->plays, 1);
    // Taken after the tick that opened the menu, so whatever the level did up to then is already
    // included.
    const TLevelClock stood = LevelClock();
    Ticks(Ms(3000));
    EXPECT_TRUE(LevelClock() == stood) << "nothing of the level ran";

    PressKey(ESCAPE);
    Tick();
    // The Escape tick starts the roll-up and 74 more leave it one short of its end. The tick after
    // that closes the menu and already moves the level.
    Ticks(Len() - 1);
    ASSERT_EQ(GameMenu->Active, 1);
    EXPECT_TRUE(LevelClock() == stood) << "nor during the roll-up";
    Tick();
    EXPECT_EQ(GameMenu->Active, 0);
    EXPECT_FALSE(LevelClock() == stood) << "the level runs on in the tick the menu closes";
    // The counter lives as long as the test, while each case expects exactly one click.
    Click->plays = 0;
  }
}

TEST_F(GameMenuInGameTest, OptionsAndHelpComeBackToTheLevelWithTheMenuOpen) {
  struct Case {
    const char16_t* button;
    std::shared_ptr<TScreen> screen;
    bool okLeaves;  // else the screen is left for its Destination directly
  } cases[] = {{u"options", OptionsScreen, true}, {u"help", InstructionsScreen, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(platform::ToUtf8(c.button));
    Play(12);
    PastTheIntro();
    Ticks(20);
    PressKey(ESCAPE);
    // One tick reads the Escape and Len() more complete the unroll.
    Ticks(Len() + 1);
    ASSERT_EQ(GameMenu->Active, 1);
    const std::shared_ptr<TGameGrid> board = Grid;
    const TLevelClock stood = LevelClock();

    ClickButton(c.button);
    TicksUntil([&] { return OnScreen(c.screen); }, Ms(1000));
    ASSERT_TRUE(OnScreen(c.screen));
    EXPECT_EQ(Grid, board) << "the in-game screen was not killed";
    // Enter presses OK on the options screen. For help the test starts the fade itself, to the
    // Destination the menu gave that screen, so this checks the way back and not the help screen's
    // own button.
    if (c.okLeaves) {
      PressKey(ENTER);
      Tick();
    } else {
      Game->DestinationTScreen = c.screen->Destination;
      Game->GameFade->Init(float(DefaultFadeTime), 1, nullptr, 1, 0, nullptr);
    }
    TicksUntil([] { return OnScreen(GameScreen); }, Ms(1000));
    ASSERT_TRUE(OnScreen(GameScreen));

    EXPECT_EQ(Grid, board) << "the level resumes without a reload";
    EXPECT_EQ(GameMenu->Active, 1);
    EXPECT_EQ(GameMenu->FadeIn->Active, 0);
    EXPECT_EQ(GameMenu->FadeOut->Active, 0);
    EXPECT_TRUE(LevelClock() == stood);
    EXPECT_EQ(GameScreen->StopKill, 0);
    EXPECT_EQ(GameScreen->StopInit, 0);

    PressKey(ESCAPE);
    Tick();
    EXPECT_EQ(GameMenu->FadeOut->Active, 1) << "Escape closes the menu again";
    TicksUntil([] { return GameMenu->Active == 0; }, 1000);
    Ticks(2);
    EXPECT_GT(GameScreen->Player->TimeTaken, stood.time);
  }
}

// A tornado falling down its column when the menu opens: after options or
// help the level has every particle and falling bonus it had, and the
// tornado goes on to clear its column.
TEST_F(GameMenuInGameTest, OptionsAndHelpGiveTheLevelBackWithItsFallingTornado) {
  struct Case {
    const char16_t* button;
    std::shared_ptr<TScreen> screen;
  } cases[] = {{u"options", OptionsScreen}, {u"help", InstructionsScreen}};
  const int column = 3;  // a full column of the level's board
  for (const Case& c : cases) {
    SCOPED_TRACE(platform::ToUtf8(c.button));
    Play(12);
    PastTheIntro();
    GameScreen->MakeTestGem(column, 0, 10);
    ASSERT_EQ(Grid->BonusGemAction(column, 0), 1);
    Ticks(5);
    ASSERT_EQ(BonusList->Count(), 1);
    const std::shared_ptr<TBonus> bonus = BonusList->First();
    ASSERT_TRUE(bonus && bonus->p);
    const std::shared_ptr<TParticle> tornado = bonus->p;
    // The gems below it, which it has still to pass.
    std::vector<std::pair<int, std::shared_ptr<TGem>>> below;
    for (int y = 0; y < Grid->levelheight; ++y) {
      TCell* cell = CellAt(column, y);
      if (cell && cell->Gem && cell->Gem->y > tornado->y + 60) below.emplace_back(y, cell->Gem);
    }
    ASSERT_GE(below.size(), 5u);
    const std::shared_ptr<TParticleList> lists[] = {BrickParticles, SparkleParticles, DebrisParticles,
                                                    MunchkinParticles, ScoreParticles};
    std::vector<std::vector<std::shared_ptr<TParticle>>> held;
    for (const auto& list : lists) held.push_back(list->ToVector());
    const std::vector<std::shared_ptr<TBonus>> bonuses = BonusList->ToVector();

    PressKey(ESCAPE);
    Ticks(Len() + 1);
    ASSERT_EQ(GameMenu->Active, 1);
    ClickButton(c.button);
    TicksUntil([&] { return OnScreen(c.screen); }, Ms(1000));
    ASSERT_TRUE(OnScreen(c.screen));
    Ticks(Ms(3000));  // the instructions burst their demonstrations meanwhile
    PressKey(ENTER);
    TicksUntil([] { return OnScreen(GameScreen); }, Ms(1000));
    ASSERT_TRUE(OnScreen(GameScreen));

    for (size_t i = 0; i < std::size(lists); ++i) EXPECT_TRUE(lists[i]->ToVector() == held[i]) << "list " << i;
    EXPECT_TRUE(BonusList->ToVector() == bonuses) << "the falling bonuses";
    PressKey(ESCAPE);
    TicksUntil([] { return GameMenu->Active == 0; }, Ms(1000));
    TicksUntil([] { return BonusList->IsEmpty(); }, Ms(5000));
    for (const auto& [y, gem] : below)
      EXPECT_TRUE(CellAt(column, y)->Gem != gem || gem->IsDying()) << "the tornado passed row " << y;
  }
}

TEST_F(GameMenuInGameTest, SaveAndExitWritesTheProgressNotTheLevelInPlay) {
  // Level 7 completed: the profile stands at level 8.
  Play(8);
  std::shared_ptr<TProfile> before = ProfileOnDisk(u"Pia");
  PastTheIntro();
  // Set on the player of the running level, not on the profile. If save and exit copied the level
  // in play, these numbers would turn up in the file.
  GameScreen->Player->Score = 4321;
  GameScreen->Player->Kills = 77;
  PressKey(ESCAPE);
  Ticks(Len() + 1);
  ClickButton(u"saveandexit");
  Tick();
  EXPECT_EQ(Game->GameFade->Channel, Game->MusicChannel);

  std::shared_ptr<TProfile> saved = ProfileOnDisk(u"Pia");
  EXPECT_EQ(saved->CurrentLevel, 8);
  EXPECT_EQ(saved->LockedLevel, before->LockedLevel);
  EXPECT_EQ(saved->Score, before->Score) << "the unfinished level's points are not saved";
  EXPECT_EQ(saved->Kills, before->Kills);

  TicksUntil([] { return OnScreen(TitleScreen); }, Ms(1000));
  EXPECT_TRUE(OnScreen(TitleScreen));
  EXPECT_FALSE(Grid) << "the switch killed the in-game screen";
}

TEST_F(GameMenuInGameTest, TheHeldToolsPointerGivesWayToThePlainOneWhileOpen) {
  Play(12);
  PastTheIntro();
  Grid->SetBonusPointer(12, 0);
  ASSERT_EQ(Grid->PointerGemType, 12);
  PressKey(ESCAPE);
  Tick();
  EXPECT_EQ(Grid->PointerGemType, 0);
  Ticks(Len() + 10);
  EXPECT_EQ(Grid->PointerGemType, 0);
  PressKey(ESCAPE);
  // The tool's pointer returns in the tick that starts the roll-up, without waiting for the menu
  // to be gone.
  Tick();
  EXPECT_EQ(Grid->PointerGemType, 12) << "the tool comes back as the menu closes";
}

}  // namespace
