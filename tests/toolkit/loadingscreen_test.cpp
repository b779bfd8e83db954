// The loading screen as the start-up runs it, on a small data fixture: the
// bar grows with each loaded resource, then the click-here button shows, and
// a click, Enter or Escape (through the main loop's ticks) fades to the next
// screen or to the exit screen.
#include "toolkit/loadingscreen.h"

#include <gtest/gtest.h>

#include "core/game.h"
#include "core/gamesound.h"
#include "platform/draw.h"
#include "platform/input.h"
#include "platform/testing.h"
#include "support/screenfixture.h"
#include "support/screenswitch.h"
#include "support/toolkitlayer.h"
#include "toolkit/button.h"
#include "toolkit/loadingbar.h"
#include "toolkit/menu.h"
#include "toolkit/sprite.h"

namespace {

// Drives the loading sequence through the global Game: LoadingScreenPrepare builds the screen and
// draws it, MoveBar is called once per step, LoadingScreenShow makes it current, and LogicWrapper
// ticks then take the injected input and run the fade. The order matters, because the pictures
// must be on disk before Prepare reads them and input is tried once the bar is full. The pictures
// have flat, differing colours, so a single pixel read tells which one lies on top.
constexpr uint32_t kBack = 0xFF000040, kBar = 0xFFFF0000, kEmpty = 0xFF404040, kFinal = 0xFF00FFFF,
                   kLoading = 0xFFFFFFFF, kButton = 0xFF00FF00, kButtonOver = 0xFFFFFF00;

using testsupport::CountingSound;
using testsupport::Inject;
using testsupport::TicksUntilSwitch;

// Stands in for the screen that follows and counts its loads, so a test can tell that the switch
// loaded it exactly once.
class NextScreen : public TScreen {
 public:
  int Load() override {
    ++loads;
    return 1;
  }
  int loads = 0;
};

class LoadingScreenTest : public testsupport::TScreenTest {
 protected:
  // No LoadingBarfinal.png is written here, so in most tests a finished bar leaves the bare
  // background. A test that wants the final picture must write it before calling LoadEverything.
  void SetUp() override {
    TScreenTest::SetUp();
    testsupport::InstallToolkitLayerAfterGame();
    WritePicture("graphics/loadingscreen.jpg", 800, 600, kBack);
    WritePicture("graphics/LoadingBar.png", 400, 20, kBar);
    WritePicture("graphics/LoadingBarempty.png", 400, 20, kEmpty);
    WritePicture("graphics/Localised/loading.png", 100, 30, kLoading);
    WritePicture("graphics/Localised/clickhere.png", 150, 40, kButton);
    WritePicture("graphics/Localised/clickhereMO.png", 150, 40, kButtonOver);
    WriteSound("sound/buttonMO.wav");
    WriteSound("sound/buttonClick.wav");
    OpenTestDisplay();
    next = std::make_shared<NextScreen>();
  }
  // Gives Prepare the same step count that it then plays through, which leaves the bar finished
  // when the screen is shown.
  void LoadEverything(int steps) {
    LoadingScreenPrepare(next, steps);
    for (int i = 0; i < steps; ++i) Game->MoveBar();
    LoadingScreenShow();
  }
  std::shared_ptr<NextScreen> next;
};

TEST_F(LoadingScreenTest, TheBarGrowsWithEachStepThenTheButtonShows) {
  LoadingScreenPrepare(next, 4);
  TLoadingScreen& screen = *Game->LoadingScreen;
  EXPECT_EQ(screen.name, u"loading");
  // Centred on 800 pixels: the 400-wide bar starts at 200 and the 150-wide button at 325. The
  // button covers y 534 to 573, so the pixel read at 554 is near its middle.
  EXPECT_EQ(screen.LoadingBar->x, 200);
  EXPECT_EQ(screen.LoadingBar->y, 530);
  EXPECT_EQ(screen.LoadingY, 480);
  EXPECT_EQ(screen.ClickHereButton->x, 325.0f);
  EXPECT_EQ(screen.ClickHereButton->y, 534.0f);
  EXPECT_EQ(screen.ClickHereButton->OKButton, 1);
  EXPECT_EQ(screen.ClickHereButton->Shadow, 1);
  EXPECT_EQ(screen.Destination, next);
  // Drawn once at once: the empty bar and the loading picture.
  EXPECT_EQ(Pixel(250, 540), kEmpty);
  EXPECT_EQ(Pixel(400, 480), kLoading);
  Game->MoveBar();
  Game->MoveBar();
  // Two steps of four reveal 200 pixels, x 200 to 399. That makes 399 the last bar pixel, while
  // 401 still belongs to the empty picture.
  EXPECT_EQ(Pixel(250, 540), kBar);
  EXPECT_EQ(Pixel(399, 540), kBar);
  EXPECT_EQ(Pixel(401, 540), kEmpty);
  EXPECT_EQ(Pixel(400, 480), kLoading);
  EXPECT_EQ(Pixel(400, 400), kBack);
  EXPECT_EQ(screen.Finished, 0);
  Game->MoveBar();
  Game->MoveBar();
  EXPECT_EQ(screen.Finished, 1);
  // Finished: the button replaces the bar and the loading picture.
  EXPECT_EQ(Pixel(400, 554), kButton);
  // This spot was bar a moment ago and lies left of the button, so background here means that the
  // bar itself is no longer drawn.
  EXPECT_EQ(Pixel(250, 540), kBack);
  EXPECT_EQ(Pixel(400, 480), kBack);
}

TEST_F(LoadingScreenTest, AFinalBarPictureStaysUnderTheButton) {
  WritePicture("graphics/LoadingBarfinal.png", 400, 20, kFinal);
  LoadEverything(3);
  Game->LoadingScreen->Draw();
  // Row 531 is inside the bar (530 to 549) but above the button's top at 534, so the button cannot
  // cover it.
  EXPECT_EQ(Pixel(250, 531), kFinal);
  EXPECT_EQ(Pixel(400, 554), kButton);
}

TEST_F(LoadingScreenTest, AClickOnTheButtonFadesToTheNextScreen) {
  LoadEverything(2);
  ASSERT_EQ(Game->CurrentTScreen, Game->LoadingScreen);
  // The pointer is moved in a tick of its own, to show that hovering alone starts no fade.
  Inject(platform::TEventKind::MouseMove, 0, 400, 550);
  Game->LogicWrapper();
  EXPECT_EQ(Game->LoadingScreen->ClickHereButton->MouseOver, 1);
  EXPECT_EQ(Game->GameFade->Active, 0);
  Inject(platform::TEventKind::MouseDown, 1, 400, 550);
  Game->LogicWrapper();
  EXPECT_EQ(Game->LoadingScreen->ClickHereButton->Clicked, 1);
  EXPECT_EQ(Game->GameFade->Active, 1);
  EXPECT_EQ(Game->GameFade->AllowAnim, 0);
  EXPECT_EQ(Game->DestinationTScreen, next);
  // A tick is 5 ms, so 100 ticks make a fade of 500 ms before the switch.
  EXPECT_EQ(TicksUntilSwitch(), 100);
  EXPECT_EQ(Game->CurrentTScreen, next);
  EXPECT_EQ(next->loads, 1);
  EXPECT_EQ(Game->LastTScreen, Game->LoadingScreen);
  EXPECT_FALSE(Game->LoadingScreen->ClickHereButton);  // the screen was killed
}

TEST_F(LoadingScreenTest, AnyButtonAnywhereOrEnterLeavesToo) {
  struct Case {
    bool key;
    int button, x, y;
  };
  // All the positions lie outside the button, which covers x 325 to 474 and y 534 to 573. The
  // button still ends up as Clicked.
  for (Case c : {Case{false, 2, 50, 50}, Case{false, 1, 700, 100}, Case{true, 13, 50, 50}}) {
    SCOPED_TRACE(c.button);
    next = std::make_shared<NextScreen>();
    // The switch kills the loading screen and drops its button, so each case needs a new one.
    Game->LoadingScreen = std::make_shared<TLoadingScreen>();
    LoadEverything(1);
    if (c.key) {
      Inject(platform::TEventKind::KeyDown, c.button);
    } else {
      Inject(platform::TEventKind::MouseDown, c.button, c.x, c.y);
    }
    Game->LogicWrapper();
    EXPECT_EQ(Game->DestinationTScreen, next);
    EXPECT_EQ(Game->LoadingScreen->ClickHereButton->MouseClickCounter, 0.0f);
    EXPECT_EQ(Game->LoadingScreen->ClickHereButton->Clicked, 1);
    TicksUntilSwitch();
    EXPECT_EQ(Game->CurrentTScreen, next);
  }
}

TEST_F(LoadingScreenTest, EscapeFadesToTheExitScreen) {
  LoadEverything(1);
  Inject(platform::TEventKind::KeyDown, 27);
  Game->LogicWrapper();
  EXPECT_EQ(Game->DestinationTScreen, Game->ExitScreen);
  // The limit makes a fade that does not end fail the checks below instead of hanging the test.
  int ticks = 0;
  while (Game->InstantExit == 0 && ticks++ < 1000) Game->LogicWrapper();
  EXPECT_EQ(Game->CurrentTScreen, Game->ExitScreen);
  EXPECT_EQ(Game->LogicWrapper(), -1);
}

TEST_F(LoadingScreenTest, WithoutAButtonItLeavesAtOnce) {
  LoadingScreenPrepare(next, 1);
  // Prepare creates the button, so it can be taken away only after that call. The first tick then
  // starts the fade without any input.
  Game->LoadingScreen->ClickHereButton.reset();
  Game->MoveBar();
  LoadingScreenShow();
  Game->LogicWrapper();
  EXPECT_EQ(Game->GameFade->Active, 1);
  EXPECT_EQ(Game->DestinationTScreen, next);
}

TEST_F(LoadingScreenTest, LoadingFrameForOtherScreens) {
  LoadEverything(1);
  TLoadingScreen& screen = *Game->LoadingScreen;
  // With Music at 0 the loading picture is left out and just the black screen remains. The red
  // fill beforehand proves that DrawLoading clears what was there.
  for (int music : {1, 0}) {
    Game->Music = music;
    platform::SetColour(255, 0, 0);
    platform::FillRect(0, 0, 800, 600);
    platform::SetColour(255, 255, 255);
    screen.DrawLoading(1);
    EXPECT_EQ(Pixel(400, 480), music ? kLoading : 0xFF000000u);
    EXPECT_EQ(Pixel(10, 10), 0xFF000000u);
  }
}

// The layer table lets a core screen start, run, draw and kill its toolkit
// menu and title picture.
TEST_F(LoadingScreenTest, ScreensReachTheirMenuAndTitleThroughTheHooks) {
  WritePicture("menus/play.png", 100, 40, kButton);
  WritePicture("menus/playMO.png", 100, 40, kButtonOver);
  WritePicture("graphics/title.png", 60, 20, kFinal);
  auto over = std::make_shared<CountingSound>();
  auto screen = std::make_shared<TScreen>();
  auto menu = TMenu::Create(u"", u"", 0, 100, 10);
  menu->AddQuick(u"play", u"")->SoundMouseOver = over;
  screen->Menu = menu;
  screen->HeaderLoad(u"title", 400, 50, 1);
  // The button covers x 350 to 449 and y 100 to 139, so the pointer is already on it when PreStart
  // runs.
  Game->Mouse->x = 400;
  Game->Mouse->y = 110;
  screen->PreStart();
  // Started under the pointer: hovered, but silently.
  EXPECT_EQ(menu->MouseOverName, u"PLAY");
  EXPECT_EQ(over->plays, 0);
  Game->Mouse->ClearButtons();
  Pointer(400, 110, true);
  screen->Logic();
  EXPECT_EQ(menu->Clicked(u"play"), 1);
  screen->Draw();
  EXPECT_EQ(Pixel(400, 110), kButtonOver);
  EXPECT_EQ(Pixel(400, 50), kFinal);  // the title's handle is its centre
  // The 60 by 20 title centred on 400,50 covers x 370 to 429 and y 40 to 59. The pixel at 368,38
  // is just outside its corner and 371,41 just inside.
  EXPECT_EQ(Pixel(368, 38) & 0xFFFFFF, 0u);
  EXPECT_EQ(Pixel(371, 41), kFinal);
  screen->Kill();
  EXPECT_FALSE(screen->Menu);
  EXPECT_FALSE(screen->Header);
  // The local pointer keeps the menu alive after the screen has let go of it, so it can be seen
  // that Kill emptied the menu too.
  EXPECT_EQ(menu->Count(), 0);
}

TEST_F(LoadingScreenTest, MissingPicturesAreFatal) {
  // The file exists but cannot be read as a picture. The fatal error that would end the program
  // arrives in the test as a TProcessEnd exception, with the message box text kept for reading.
  WriteFile("graphics/LoadingBar.png", "not a picture");
  EXPECT_THROW(LoadingScreenPrepare(next, 1), platform::test::TProcessEnd);
  EXPECT_NE(platform::test::LastMessageBoxText().find(u"Error loading bitmap "), TString::npos);
}

}  // namespace
