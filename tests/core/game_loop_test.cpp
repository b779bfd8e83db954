// TGame's main loop: whole and partial ticks per frame, one tick, the event
// pump (with the pointer over the window or not), focus loss and return, and
// close requests.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "applicationfixture.h"
#include "core/gamefade.h"
#include "core/mousepointer.h"
#include "core/profile.h"
#include "core/screen.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/input.h"

namespace {

// Records the Delta of every tick instead of running it.
class TTickRecorder : public TGame {
 public:
  std::vector<float> Deltas;
  int StopAt = -1;
  int LogicWrapper() override {
    Deltas.push_back(Delta);
    return static_cast<int>(Deltas.size()) == StopAt ? -1 : 1;
  }
};

class TCountingScreen : public TScreen {
 public:
  int Logics = 0;
  int Logic() override { return ++Logics; }
};

class LoopTest : public TApplicationTest {
 protected:
  void SetUp() override {
    TApplicationTest::SetUp();
    recorder = std::make_shared<TTickRecorder>();
    recorder->FixedRateLogic->Create();
    recorder->FixedRateLogic->Init();
    frameGame = recorder;
  }
  // The timing reads the global Game, so the recorder stands in for it.
  std::vector<float> RunFrame(int ms) {
    Game = frameGame;
    recorder->Deltas.clear();
    platform::test::AdvanceClock(ms);
    recorder->MainLogicLoop();
    return recorder->Deltas;
  }
  static void Push(platform::TEventKind kind, int data = 0, int x = 0, int y = 0) {
    platform::TEvent e;
    e.Kind = kind;
    e.Data = data;
    e.X = x;
    e.Y = y;
    platform::InjectEvent(e);
  }
  std::shared_ptr<TTickRecorder> recorder;
  std::shared_ptr<TGame> frameGame;
};

TEST_F(LoopTest, FrameRunsWholeTicksThenThePartialOne) {
  using V = std::vector<float>;
  EXPECT_EQ(RunFrame(200), V(10, 1.0f));  // settling frame, capped at 50 ms
  EXPECT_EQ(RunFrame(3), V{0.6f});        // shorter than a tick: the partial tick only
  for (int i = 0; i < 20; ++i) RunFrame(16);
  const V steady = RunFrame(16);
  ASSERT_EQ(steady.size(), 4u);
  EXPECT_EQ(steady[0] + steady[1] + steady[2], 3.0f);
  EXPECT_NEAR(steady[3], 0.2f, 1e-5);
  EXPECT_NEAR(Delta, 0.2f, 1e-5);  // Delta keeps the last tick's value
  recorder->Fast = 1;
  EXPECT_EQ(RunFrame(40), V{1.0f});
  recorder->Fast = 0;
  recorder->NoTiming = 1;
  recorder->NoTimingTicks = 3;
  EXPECT_EQ(RunFrame(40), V(3, 1.0f));
}

TEST_F(LoopTest, EndRequestStopsTheFrame) {
  RunFrame(5);
  recorder->StopAt = 2;
  recorder->Deltas.clear();
  Game = frameGame;
  platform::test::AdvanceClock(30);
  EXPECT_EQ(recorder->MainLogicLoop(), -1);
  EXPECT_EQ(recorder->Deltas.size(), 2u);
}

TEST_F(LoopTest, TwoPressesInOneTickKeepOnlyTheLaterHit) {
  Push(platform::TEventKind::MouseDown, 1);
  Push(platform::TEventKind::MouseDown, 2);
  Game->DoPeekEvent();
  TMousePointer& m = *Game->Mouse;
  EXPECT_EQ(m.b1, 1);
  EXPECT_EQ(m.b2, 1);
  EXPECT_EQ(m.h1, 0);
  EXPECT_EQ(m.h2, 1);
  EXPECT_EQ(m.mb, 2);
  EXPECT_EQ(m.mh, 1);
  Push(platform::TEventKind::MouseUp, 2);
  Push(platform::TEventKind::MouseWheel, -2);
  Game->DoPeekEvent();
  EXPECT_EQ(m.b2, 0);
  EXPECT_EQ(m.mb, 1);
  EXPECT_EQ(m.z, -2);
}

TEST_F(LoopTest, AClickWhosePressAndReleaseArriveTogetherIsHeldForOneTick) {
  TMousePointer& m = *Game->Mouse;
  Push(platform::TEventKind::MouseDown, 1);
  Push(platform::TEventKind::MouseUp, 1);
  Game->DoPeekEvent();
  EXPECT_EQ(m.b1, 1);
  EXPECT_EQ(m.h1, 1);
  EXPECT_EQ(m.mb, 1);
  Game->DoPeekEvent();
  EXPECT_EQ(m.b1, 0);
  EXPECT_EQ(m.mb, 0);
  // Pressed again before the release was due: held on, released later.
  Push(platform::TEventKind::MouseDown, 1);
  Push(platform::TEventKind::MouseUp, 1);
  Game->DoPeekEvent();
  Push(platform::TEventKind::MouseDown, 1);
  Game->DoPeekEvent();
  EXPECT_EQ(m.b1, 1);
  Game->DoPeekEvent();
  EXPECT_EQ(m.b1, 1);
  Push(platform::TEventKind::MouseUp, 1);
  Game->DoPeekEvent();
  EXPECT_EQ(m.b1, 0);
}

TEST_F(LoopTest, KeysAndTheCharacterQueue) {
  Push(platform::TEventKind::KeyDown, 65);
  Push(platform::TEventKind::KeyDown, 65);
  Push(platform::TEventKind::KeyUp, 66);
  for (int i = 0; i < 300; ++i) Push(platform::TEventKind::KeyChar, 'a' + i % 26);
  Game->DoPeekEvent();
  EXPECT_EQ(KeysDown[65], 1);
  EXPECT_EQ(KeyHits[65], 2);
  EXPECT_EQ(CharQueueWrite - CharQueueRead, 256);  // the rest was dropped
  EXPECT_EQ(GetCharOwn(), 'a');
}

TEST_F(LoopTest, PointerMapping) {
  struct {
    int uvr, full, wide, custom;
    float rx, ry, ox, oy;
    int ex, ey, x, y;
  } cases[] = {
      {0, 0, 0, 1, 1, 1, 0, 0, 123, 45, 123, 45},
      {1, 0, 0, 1, 1.25f, 1.25f, 0, 0, 100, 201, 125, 251},  // a smaller window
      {1, 1, 1, 1, 1.3333f, 1, 132, 0, 200, 300, 135, 300},  // wide letterbox
      {1, 1, 1, 1, 1.3333f, 1, 132, 0, 10, 300, 0, 300},     // held inside on the left
      {1, 1, 1, 1, 1.3333f, 1, 132, 0, 799, 300, 799, 300},  // and on the right
      {1, 1, 1, 0, 1.3333f, 1, 132, 0, 10, 300, -119, 300},  // not with the system pointer
  };
  for (const auto& c : cases) {
    Game->UsingVirtualResolution = c.uvr;
    Game->FullScreen = c.full;
    Game->WideScreen = c.wide;
    Game->CustomMousePointer = c.custom;
    Game->VirtualRatioX = c.rx;
    Game->VirtualRatioY = c.ry;
    Game->vxOff = c.ox;
    Game->vyOff = c.oy;
    Push(platform::TEventKind::MouseMove, 0, c.ex, c.ey);
    Game->DoPeekEvent();
    EXPECT_EQ(Game->Mouse->x, c.x) << c.ex;
    EXPECT_EQ(Game->Mouse->y, c.y) << c.ey;
  }
}

// Later tests start with the pointer over the window again.
struct TPointerBackInside {
  ~TPointerBackInside() {
    platform::InjectEvent({platform::TEventKind::PointerEnter, 0, 0, 0});
    platform::DiscardEvents();
    MouseOutsideWindow = 0;
  }
};

TEST_F(LoopTest, ThePumpKnowsWhetherThePointerIsOverTheWindowAndWhereItIs) {
  OpenTestDisplay(800, 600);
  TPointerBackInside restore;
  Push(platform::TEventKind::PointerLeave);
  Game->DoPeekEvent();
  EXPECT_EQ(MouseOutsideWindow, 1);
  Push(platform::TEventKind::PointerEnter);
  Game->DoPeekEvent();
  EXPECT_EQ(MouseOutsideWindow, 0);
  // A discard of the queue (a switch to event input) keeps what the events said.
  Push(platform::TEventKind::PointerLeave);
  platform::DiscardEvents();
  Game->DoPeekEvent();
  EXPECT_EQ(MouseOutsideWindow, 1);
  // The position read when the window is made reaches the pointer before any
  // move of the mouse.
  platform::QueuePointerAt(321, 123);
  Game->DoPeekEvent();
  EXPECT_EQ(MouseOutsideWindow, 0);
  EXPECT_EQ(Game->Mouse->x, 321);
  EXPECT_EQ(Game->Mouse->y, 123);
  platform::QueuePointerAt(900, 123);
  Game->DoPeekEvent();
  EXPECT_EQ(MouseOutsideWindow, 1);
  EXPECT_EQ(Game->Mouse->x, 321);
  Push(platform::TEventKind::PointerEnter);
  Game->DoPeekEvent();
  EXPECT_EQ(MouseOutsideWindow, 0);
}

TEST_F(LoopTest, WindowEventsSetTheRequests) {
  Push(platform::TEventKind::AppSuspend);
  Game->DoPeekEvent();
  EXPECT_EQ(Game->SuspendedEvent, 1);
  Push(platform::TEventKind::AppResume);
  Push(platform::TEventKind::WindowClose);
  Game->DoPeekEvent();
  EXPECT_EQ(Game->SuspendedEvent, 0);
  EXPECT_EQ(Game->TerminatedEvent, 1);
  Game->TerminatedEvent = 0;
  Push(platform::TEventKind::AppTerminate);
  Game->DoPeekEvent();
  EXPECT_EQ(Game->TerminatedEvent, 1);
}

// The window check flushes the input when the focus returns; a loss and
// return read together never reach it, so the read flushes itself, also the
// keys announced after the return.
TEST_F(LoopTest, AFocusLossAndReturnInOneReadFlushTheInput) {
  using K = platform::TEventKind;
  struct {
    const char* what;
    std::vector<K> focus;
    bool flushed;
    int suspendedEvent;
  } cases[] = {
      {"lost and back", {K::AppSuspend, K::AppResume}, true, 0},
      {"lost only", {K::AppSuspend}, false, 1},
      {"back only", {K::AppResume}, false, 0},
      {"lost, back and lost again", {K::AppSuspend, K::AppResume, K::AppSuspend}, false, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FlushKeysOwn();
    Game->SuspendedEvent = 0;
    KeyDownEventOwn('A');  // read before
    Push(K::KeyDown, 'B');
    for (K k : c.focus) Push(k);
    Push(K::KeyDown, 'C');
    Game->DoPeekEvent();
    EXPECT_EQ(Game->SuspendedEvent, c.suspendedEvent);
    for (int key : {'A', 'B', 'C'}) {
      EXPECT_EQ(KeyHits[key], c.flushed ? 0 : 1) << char(key);
      EXPECT_EQ(KeysDown[key], c.flushed ? 0 : 1) << char(key);
    }
  }
  Game->SuspendedEvent = 0;
}

int g_suspends = 0, g_resumes = 0;
int CountSuspend() { return ++g_suspends; }
int CountResume() { return ++g_resumes; }

TEST_F(LoopTest, FocusLossAndReturnRememberTheMusic) {
  g_suspends = g_resumes = 0;
  Game->UserSuspendFunction = CountSuspend;
  Game->UserResumeFunction = CountResume;
  Game->MusicChannel = platform::NewChannel();
  Game->SpeechChannel = platform::NewChannel();
  Game->Music = 1;
  Game->MusicRestart = 0;  // a tune is playing
  Game->Speech = 0;
  Game->SuspendedEvent = 1;
  const int before = platform::Millis();
  EXPECT_EQ(Game->CheckWindow(), 1);
  EXPECT_EQ(Game->Suspended, 1);
  EXPECT_EQ(Game->Music, 0);
  EXPECT_EQ(Game->PausedMusicState, 1);
  EXPECT_EQ(Game->PausedSpeechState, 0);
  EXPECT_EQ(g_suspends, 1);
  EXPECT_GE(platform::Millis() - before, 1);  // suspended ticks sleep
  // A tick while suspended stops before any screen logic.
  auto screen = std::make_shared<TCountingScreen>();
  Game->CurrentTScreen = screen;
  EXPECT_EQ(Game->LogicWrapper(), 0);
  EXPECT_EQ(screen->Logics, 0);
  Game->SuspendedEvent = 0;
  Game->FixedRateLogic->First = 0;
  Game->CheckWindow();
  EXPECT_EQ(Game->Suspended, 0);
  EXPECT_EQ(Game->Music, 1);
  EXPECT_EQ(Game->Speech, 0);
  EXPECT_EQ(Game->FixedRateLogic->First, 5);
  EXPECT_EQ(g_resumes, 1);
  EXPECT_EQ(Game->LogicWrapper(), 1);
  EXPECT_EQ(screen->Logics, 1);
}

int Refuse() { return 1; }

// The score saved in the named profile's file, -1 when there is none.
int SavedScore(const TString& name) {
  std::shared_ptr<TProfile> saved = TProfile::Create(name);
  return saved->Load() == 1 ? saved->Score : -1;
}

TEST_F(LoopTest, CloseRequests) {
  MakeSharedFolder();
  ASSERT_TRUE(platform::MakeFolder(Game->ProfilePath, true));
  auto screen = std::make_shared<TScreen>();
  screen->name = u"game";
  Game->CurrentTScreen = screen;
  EXPECT_EQ(Game->GameTerminated(), 1);  // no request
  // Without a profile nothing is saved.
  Game->TerminatedEvent = 1;
  EXPECT_EQ(Game->GameTerminated(), -1);
  EXPECT_EQ(Game->InstantExit, 1);
  EXPECT_EQ(Game->TerminatedEvent, 0);
  EXPECT_TRUE(std::filesystem::is_empty(platform::ToUtf8(Game->ProfilePath)));
  // A refused request leaves the program running.
  Game->InstantExit = 0;
  Game->TerminatedUserFunction = Refuse;
  Game->TerminatedEvent = 1;
  EXPECT_EQ(Game->GameTerminated(), 1);
  EXPECT_EQ(Game->InstantExit, 0);
  EXPECT_EQ(Game->TerminatedEvent, 0);
  // On the in-game screen a loaded profile is saved first.
  Game->TerminatedUserFunction = nullptr;
  Game->CurrentProfile = TProfile::Create(u"Closer");
  Game->CurrentProfile->Score = 10;
  Game->TerminatedEvent = 1;
  EXPECT_EQ(Game->GameTerminated(), -1);
  EXPECT_EQ(SavedScore(u"Closer"), 10);
  // Elsewhere it is not.
  screen->name = u"title";
  Game->CurrentProfile->Score = 20;
  Game->InstantExit = 0;
  Game->TerminatedEvent = 1;
  EXPECT_EQ(Game->GameTerminated(), -1);
  EXPECT_EQ(SavedScore(u"Closer"), 10);
  Game->CurrentProfile.reset();
}

class TKillCountingScreen : public TScreen {
 public:
  int Kills = 0;
  int Kill() override { return ++Kills; }
};

// A window destroyed from outside is a close request that ends the program
// in the tick that reads it: the profile of a level is saved and the screen
// is left as for the exit screen, even while paused or in the background,
// where the exit fade would wait for a player.
TEST_F(LoopTest, ALostWindowEndsInTheTickThatReadsIt) {
  MakeSharedFolder();
  ASSERT_TRUE(platform::MakeFolder(Game->ProfilePath, true));
  struct {
    const char* what;
    bool lost;
    const char16_t* screen;
    int paused, background;
    bool ends, saved;
  } cases[] = {
      {"a close request fades first", false, u"game", 0, 0, false, true},
      {"lost on the title", true, u"title", 0, 0, true, false},
      {"lost in a level", true, u"game", 0, 0, true, true},
      {"lost while paused", true, u"game", 1, 0, true, true},
      {"lost in the background", true, u"game", 0, 1, true, true},
  };
  int run = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const TString player = u"Lost" + platform::IntToText(++run);
    OpenTestDisplay();
    Game = std::make_shared<TGame>();
    Game->SetSubPathWrapper(u"Tessaly/Quillomar", 1);
    Game->FixedRateLogic->Create();
    Game->FixedRateLogic->Init();
    Game->ExitScreen = std::make_shared<TScreen>();
    auto screen = std::make_shared<TKillCountingScreen>();
    screen->name = c.screen;
    Game->CurrentTScreen = screen;
    Game->CurrentProfile = TProfile::Create(player);
    Game->CurrentProfile->Score = 30;
    Game->Paused = c.paused;
    Game->Suspended = c.background;
    Game->SuspendedEvent = c.background;
    if (c.lost)
      platform::test::LoseWindow();
    else
      Push(platform::TEventKind::WindowClose);
    EXPECT_EQ(Game->LogicWrapper(), c.ends ? -1 : 1);
    EXPECT_EQ(Game->InstantExit, c.ends ? 1 : 0);
    EXPECT_EQ(screen->Kills, c.ends ? 1 : 0);
    EXPECT_EQ(Game->CurrentTScreen, c.ends ? Game->ExitScreen : std::static_pointer_cast<TScreen>(screen));
    EXPECT_EQ(Game->GameFade->Active, c.ends ? 0 : 1);
    EXPECT_EQ(SavedScore(player), c.saved ? 30 : -1);
    EXPECT_FALSE(platform::CloseRequestPending());
    platform::CloseDisplay();
  }
}

TEST_F(LoopTest, TickStopsEarlyWhenPausedOrEnding) {
  auto screen = std::make_shared<TCountingScreen>();
  Game->CurrentTScreen = screen;
  EXPECT_EQ(Game->LogicWrapper(), 1);
  EXPECT_EQ(screen->Logics, 1);
  Game->Paused = 1;
  EXPECT_EQ(Game->LogicWrapper(), 0);
  EXPECT_EQ(screen->Logics, 1);
  Game->Paused = 0;
  Game->InstantExit = 1;
  EXPECT_EQ(Game->LogicWrapper(), -1);
  EXPECT_EQ(screen->Logics, 1);
}

TEST_F(LoopTest, NoDrawSkipsOneFrame) {
  OpenTestDisplay();
  Game->NoDraw = 1;
  Game->ScreenDraw();
  EXPECT_EQ(Game->NoDraw, 0);
}

}  // namespace
