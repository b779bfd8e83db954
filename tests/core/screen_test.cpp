// Screens and switching: the life cycle of a visit in order, StopKill and
// StopInit, input flushed after a switch, the missing destination, the exit
// screen, fade-ins that switch nothing, and the main loop's tick switching
// screens when a fade-out ends, a key cuts it short or Escape finishes it.
#include "core/screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/draw.h"
#include "platform/testing.h"
#include "support/screenfixture.h"

namespace {

using testsupport::TScreenTest;

// Runs real TScreen transitions on the shared Game object and checks them against a journal. A
// RecordingScreen writes its id and the hook's name to Log before it hands on to TScreen, so the
// vector shows the order of calls across both screens. The earlier tests set DestinationTScreen,
// run a fade and call ScreenChange themselves, while those of ScreenTickTest leave these steps to
// Game->LogicWrapper. Log outlives a single test, so SetUp has to empty it.
std::vector<std::string> Log;

class RecordingScreen : public TScreen {
 public:
  explicit RecordingScreen(const std::string& screenId) : id(screenId) { name = platform::FromUtf8(screenId); }
  int Load() override {
    Note("Load");
    return TScreen::Load();
  }
  int Start() override {
    Note("Start");
    return TScreen::Start();
  }
  int CoreStart() override {
    Note("CoreStart");
    return TScreen::CoreStart();
  }
  int PostFadeOut() override {
    Note("PostFadeOut");
    return TScreen::PostFadeOut();
  }
  int Kill() override {
    Note("Kill");
    return TScreen::Kill();
  }
  // Unlike the other overrides, this one writes nothing to Log and does not call TScreen::Logic.
  // It leaves its traces in the fields, so a long fade does not flood the journal.
  int Logic() override {
    if (KeyHitOwn('A')) sawKey = true;
    if (Game->Mouse->GetMh(0)) sawClick = true;
    ++logicTicks;
    // The request is made once. Logic goes on running during the fade, and a flag left set would
    // start the fade again on each tick, so that it never ended.
    if (requestOnLogic) {
      requestOnLogic = false;
      Game->DestinationTScreen = requestTo;
      Game->GameFade->Init(float(DefaultFadeTime), 1, nullptr, 1, 0, nullptr);
    }
    return 1;
  }
  void Note(const char* what) { Log.push_back(id + "." + what); }
  std::string id;
  bool sawKey = false, sawClick = false;
  int logicTicks = 0;
  bool requestOnLogic = false;
  std::shared_ptr<TScreen> requestTo;
};

class ScreenTest : public TScreenTest {
 protected:
  void SetUp() override {
    TScreenTest::SetUp();
    Log.clear();
    a = std::make_shared<RecordingScreen>("title");
    b = std::make_shared<RecordingScreen>("options");
  }
  // Starts a fade-out to the destination and ends it.
  void FadeOutTo(const std::shared_ptr<TScreen>& to) {
    Game->DestinationTScreen = to;
    Game->GameFade->Init(500, 1, nullptr, 1, 0, nullptr);
    // Finish ends the fade without stepping through its ticks, which leaves the ended fade for
    // ScreenChange to pick up.
    Game->GameFade->Finish();
  }
  std::shared_ptr<RecordingScreen> a, b;
};

TEST_F(ScreenTest, OneVisitRunsTheLifeCycleInOrder) {
  a->PreStart();
  EXPECT_EQ(Game->CurrentTScreen, a);
  Game->DestinationTScreen = b;
  Game->GameFade->Init(500, 1, nullptr, 1, 0, nullptr);
  int ticks = 0;
  while (Game->GameFade->Manage() == 0) ++ticks;
  // A fade of 500 takes 100 Manage calls. The loop counts the 99 that return 0; the hundredth
  // reports the end and is not counted.
  EXPECT_EQ(ticks, 99);
  EXPECT_EQ(Game->ScreenChange(), 1);
  EXPECT_EQ(Game->CurrentTScreen, b);
  EXPECT_EQ(Game->LastTScreen, a);
  // The destination is kept for the next switch to replace.
  EXPECT_EQ(Game->DestinationTScreen, b);
  // The first three entries come from a->PreStart, the rest from ScreenChange. The old screen's
  // Kill comes before the new screen's Load, so the two are not loaded side by side.
  EXPECT_EQ(Log, (std::vector<std::string>{"title.Load", "title.Start", "title.CoreStart", "title.PostFadeOut",
                                           "title.Kill", "options.Load", "options.Start", "options.CoreStart"}));
  EXPECT_EQ(Game->ScreenChange(), 0);  // the end of a fade is taken once
}

TEST_F(ScreenTest, StartSwitchesThePointerOnAndEscapeBackToTheFramework) {
  // Both values start as the opposite of what is expected, so the checks cannot pass unless
  // PreStart changes them.
  Game->Mouse->Active = 0;
  Game->IgnoreEscapeKey = 1;
  a->PreStart();
  EXPECT_EQ(Game->Mouse->Active, 1);
  EXPECT_EQ(Game->IgnoreEscapeKey, 0);
}

TEST_F(ScreenTest, StopKillKeepsTheScreenAndStopInitOnlyRestartsIt) {
  a->PreStart();
  a->Image = platform::NewImage(4, 4);
  a->StopKill = 1;
  b->StopInit = 1;
  // These are the opposite of what Start sets. Finding them unchanged below shows that b's Start
  // was skipped in effect as well as in the journal.
  Game->Mouse->Active = 0;
  Game->IgnoreEscapeKey = 1;
  Log.clear();
  FadeOutTo(b);
  Game->ScreenChange();
  // A plain switch makes five calls. StopKill on the old screen takes out Kill, and StopInit on
  // the new one takes out Load and Start, which leaves two.
  EXPECT_EQ(Log, (std::vector<std::string>{"title.PostFadeOut", "options.CoreStart"}));
  EXPECT_TRUE(a->Image);
  EXPECT_EQ(Game->CurrentTScreen, b);
  EXPECT_EQ(Game->Mouse->Active, 0);
  EXPECT_EQ(Game->IgnoreEscapeKey, 1);
  a->ResetStops();
  EXPECT_EQ(a->StopKill, 0);
  EXPECT_EQ(a->StopInit, 0);
}

TEST_F(ScreenTest, InputIsFlushedAfterASwitch) {
  a->PreStart();
  FadeOutTo(b);
  // The input arrives after the fade has ended but before the switch, so it is ScreenChange that
  // has to clear it.
  HitKey('A');
  QueueCharOwn('a');
  Pointer(5, 5, true);
  Game->ScreenChange();
  EXPECT_EQ(KeyHits[int('A')], 0);
  EXPECT_EQ(GetCharOwn(), 0);
  EXPECT_EQ(Game->Mouse->mh, 0);
  EXPECT_EQ(Game->Mouse->mb, 0);
}

TEST_F(ScreenTest, FadeOutWithoutDestinationIsFatal) {
  a->PreStart();
  FadeOutTo(nullptr);
  // Caught by hand rather than with EXPECT_THROW, because the exit code carried by the exception
  // is checked too.
  try {
    Game->ScreenChange();
    FAIL() << "no fatal error";
  } catch (const platform::test::TProcessEnd& e) {
    EXPECT_EQ(e.Code, 1);
  }
  EXPECT_EQ(platform::test::LastMessageBoxText(), u"Screen 'title' does not have a destination screen set!");
}

TEST_F(ScreenTest, ChoosingTheExitScreenEndsTheProgram) {
  a->PreStart();
  FadeOutTo(Game->ExitScreen);
  Game->ScreenChange();
  EXPECT_EQ(Game->InstantExit, 1);
  EXPECT_EQ(Game->CurrentTScreen, Game->ExitScreen);
  // The old screen is still killed on the way out, although the program is about to end.
  EXPECT_EQ(Log.back(), "title.Kill");
}

TEST_F(ScreenTest, TheEndOfAFadeInSwitchesNothing) {
  a->PreStart();
  Game->DestinationTScreen = b;
  // The second argument is 0 here, which makes this a fade-in; the fade-outs in the other tests
  // pass 1.
  Game->GameFade->Init(500, 0, nullptr, 1, 0, nullptr);
  Game->GameFade->Finish();
  EXPECT_EQ(Game->ScreenChange(), 0);
  EXPECT_EQ(Game->CurrentTScreen, a);
  // Nothing is left over that a later ScreenChange could take for a finished fade.
  EXPECT_EQ(Game->GameFade->GetDone(), 0);
}

TEST_F(ScreenTest, EscapeSendsTheScreenToTheExitScreenByDefault) {
  EXPECT_EQ(a->SetEscDestination(), 0);
  EXPECT_EQ(Game->DestinationTScreen, Game->ExitScreen);
}

TEST_F(ScreenTest, DrawShowsTheBackgroundOrClears) {
  OpenTestDisplay();
  // White is painted first, so a Draw that left the display alone would be noticed.
  platform::SetColour(255, 255, 255);
  platform::FillRect(0, 0, 800, 600);
  platform::SetClearColour(0, 0, 40);
  a->Draw();
  // The mask drops the alpha byte. The clear colour (0, 0, 40) then reads as plain 40, since blue
  // is the lowest byte.
  EXPECT_EQ(Pixel(700, 500) & 0xFFFFFF, 40u);
  WritePicture("graphics/back.png", 800, 600, 0xFF00FF00);
  a->ImageLoad(u"back.png", 0, 1);
  a->Draw();
  // Two opposite corners show that the 800 by 600 picture covers the whole display.
  EXPECT_EQ(Pixel(0, 0) & 0xFFFFFF, 0x00FF00u);
  EXPECT_EQ(Pixel(799, 599) & 0xFFFFFF, 0x00FF00u);
}

TEST_F(ScreenTest, MissingBackgroundIsFatal) {
  EXPECT_THROW(a->ImageLoad(u"nothing.png", 0, 0), platform::test::TProcessEnd);
  EXPECT_NE(platform::test::LastMessageBoxText().find(u"Error loading bitmap "), TString::npos);
}

// ---- Through the main loop's tick ----

class ScreenTickTest : public ScreenTest {
 protected:
  void SetUp() override {
    ScreenTest::SetUp();
    a->PreStart();
    Log.clear();
  }
};

TEST_F(ScreenTickTest, FadeOutEndsAndSwitchesWhileTheOldScreenRuns) {
  a->requestOnLogic = true;
  a->requestTo = b;
  int ticks = 0;
  // The limit of 500 ticks keeps a switch that does not come from hanging the test.
  while (Game->CurrentTScreen == a && ticks < 500) {
    Game->LogicWrapper();
    ++ticks;
  }
  EXPECT_EQ(Game->CurrentTScreen, b);
  // Logic starts the fade on the first tick, and the switch comes 100 ticks later. The old
  // screen's Logic ran on all but one of these 101 ticks.
  EXPECT_EQ(ticks, 101);
  EXPECT_EQ(a->logicTicks, 100);  // the old screen kept running during the fade
}

TEST_F(ScreenTickTest, WithFadesOffTheSwitchHappensInTheSameTick) {
  Game->Fade = 0;
  a->requestOnLogic = true;
  a->requestTo = b;
  Game->LogicWrapper();
  EXPECT_EQ(Game->CurrentTScreen, b);
  // The new screen is current when the tick returns, but its own Logic has not run yet.
  EXPECT_EQ(b->logicTicks, 0);
}

TEST_F(ScreenTickTest, AKeyDuringTheFadeSwitchesAtOnceAndIsNotPassedOn) {
  FadeOutTo(b);
  // A fade is started anew because the helper has already finished its own, and the key has to
  // arrive while one is running.
  Game->GameFade->Init(500, 1, nullptr, 1, 0, nullptr);
  Game->LogicWrapper();
  HitKey('A');
  Game->LogicWrapper();
  EXPECT_EQ(Game->CurrentTScreen, b);
  EXPECT_FALSE(b->sawKey);
  EXPECT_FALSE(a->sawKey);
}

TEST_F(ScreenTickTest, EscapeFinishesARunningFadeAtOnce) {
  Game->DestinationTScreen = b;
  Game->GameFade->Init(500, 1, nullptr, 1, 0, nullptr);
  Game->LogicWrapper();
  HitKey(27);
  Game->LogicWrapper();
  EXPECT_EQ(Game->GameFade->Active, 0);
  // Escape during a fade-out keeps the destination already chosen: b becomes current, not the exit
  // screen.
  EXPECT_EQ(Game->CurrentTScreen, b);
}

TEST_F(ScreenTickTest, EscapeFadesToTheEscapeDestination) {
  HitKey(27);
  Game->LogicWrapper();
  // With no fade running, Escape only starts one. The switch itself is left to the end of that
  // fade.
  EXPECT_EQ(Game->GameFade->Active, 1);
  EXPECT_EQ(Game->GameFade->Length, 100);
  EXPECT_EQ(Game->DestinationTScreen, Game->ExitScreen);
}

}  // namespace
