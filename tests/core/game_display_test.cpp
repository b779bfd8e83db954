// TGame's display set-up: the driver fallback, the mode that fits the
// desktop, the logical-screen mapping numbers and the display switches.
#include <gtest/gtest.h>

#include <vector>

#include "applicationfixture.h"
#include "core/mousepointer.h"
#include "platform/display.h"
#include "platform/draw.h"
#include "platform/input.h"

namespace {

// Checks how Game picks a window or screen mode for a given desktop and how it maps its logical
// 800 x 600 picture onto it. Create stands in a desktop of the wanted size at 60 Hz and then runs
// GraphicsCreate, so the results do not depend on the real monitor. The tests then compare the
// fields of Game with what the platform layer reports, and read the saved settings back from
// display.ini.
class DisplayTest : public TApplicationTest {
 protected:
  // The ini name is set after the shared folder is made, so that saves land in a file which
  // Settings can read back.
  void SetUp() override {
    TApplicationTest::SetUp();
    MakeSharedFolder();
    Game->Ini->FileName = Game->SubPath + u"display";
  }
  void Create(int desktopW, int desktopH, int fullScreen, int wide = 0) {
    platform::test::OverrideDesktop(desktopW, desktopH, 60);
    Game->FullScreen = fullScreen;
    Game->WideScreen = wide;
    Game->GraphicsCreate(0);
  }
  // Raw bytes, so the searches below include the \r\n line ends.
  std::string Settings() const { return ReadBytes(Game->SubPath + u"display.ini"); }
};

TEST_F(DisplayTest, DirectXSettingFallsBackToOpenGLAndSavesIt) {
  Game->Driver = 0;
  Create(1280, 1024, 0);
  EXPECT_EQ(Game->Driver, 1);
  EXPECT_EQ(Game->DriverDX7 + Game->DriverDX9, 0);
  EXPECT_NE(Settings().find("DRIVER=1\r\n"), std::string::npos);
  EXPECT_TRUE(Exists(Game->SubPath + u"inichanged.dat"));
  EXPECT_EQ(Game->DesktopRefreshRate, 60);
  EXPECT_EQ(Game->GameRefreshRate, -1);
  // GraphicsCreate clears FirstTime, which is why tests that create the graphics again on the same
  // Game set it back to 1.
  EXPECT_EQ(Game->FirstTime, 0);
}

TEST_F(DisplayTest, OpenGLSettingStaysWithoutASave) {
  Game->Driver = 1;
  Create(1280, 1024, 0);
  EXPECT_EQ(Game->Driver, 1);
  EXPECT_FALSE(Exists(Game->SubPath + u"inichanged.dat"));
}

TEST_F(DisplayTest, ModeFitsTheDesktop) {
  struct {
    int dw, dh, full;
    int w, h, depth, uvr;
    float ratio;
  } cases[] = {
      {1280, 1024, 0, 800, 600, 0, 0, 1.0f},  // 1024 - 70 leaves room for 600
      {1024, 600, 0, 640, 480, 0, 1, 1.25f},  // 530 is too little: scaled window
      {800, 480, 1, 640, 480, 32, 1, 1.25f},  // full screen at the small size
      {1920, 1080, 1, 800, 600, 32, 0, 1.0f},
  };
  for (const auto& c : cases) {
    // A new Game for each case, so that no mode or ratio carries over. Its paths, ini name and
    // timing then have to be set up again.
    Game = std::make_shared<TGame>();
    Game->SetSubPathWrapper(u"Tessaly/Quillomar", 1);
    Game->Ini->FileName = Game->SubPath + u"display";
    Game->FixedRateLogic->Init();
    Game->Driver = 1;
    Create(c.dw, c.dh, c.full);
    EXPECT_EQ(Game->WindowWidth, c.w) << c.dw << "x" << c.dh;
    EXPECT_EQ(Game->WindowHeight, c.h) << c.dw << "x" << c.dh;
    EXPECT_EQ(Game->Depth, c.depth) << c.dw << "x" << c.dh;
    EXPECT_EQ(Game->UsingVirtualResolution, c.uvr) << c.dw << "x" << c.dh;
    // The ratio is logical size over real size: 800 / 640 = 1.25.
    EXPECT_FLOAT_EQ(Game->VirtualRatioX, c.ratio) << c.dw << "x" << c.dh;
    EXPECT_EQ(Game->FullScreen, c.full);
    EXPECT_EQ(platform::DisplayWidth(), c.w);
    EXPECT_NE(Game->WindowHandle, 0);
  }
}

TEST_F(DisplayTest, TooSmallDesktopIsFatal) {
  struct {
    int dw, dh, full;
  } cases[] = {{1024, 500, 0}, {1024, 470, 1}};
  for (const auto& c : cases) {
    Game->FirstTime = 1;
    // Set to 1 so that the check after the catch shows the fatal path clearing it before the
    // message box.
    ErrorsInGameBox = 1;
    try {
      Create(c.dw, c.dh, c.full);
      ADD_FAILURE() << "no fatal report";
    } catch (const platform::test::TProcessEnd& e) {
      EXPECT_EQ(e.Code, 1);
    }
    EXPECT_EQ(ErrorsInGameBox, 0);
    EXPECT_EQ(platform::test::LastMessageBoxText(), u"Cannot find a suitable resolution. Desktop Resolution= " +
                                                        platform::IntToText(c.dw) + u"x" + platform::IntToText(c.dh));
  }
}

TEST_F(DisplayTest, WideScreenLetterbox) {
  struct {
    int dw, dh;
    float vxOff, vyOff, rx, ry, logicalW, logicalH;
    int view[4];  // x, y, w, h: one logical pixel kept clear at each long edge
    int origin[2];
  } cases[] = {
      {1920,
       1080,
       132,
       0,
       800.0f * (16.0f / 9) / (4.0f / 3) / 800,
       1,
       800.0f * (16.0f / 9) / (4.0f / 3),
       600,
       {133, 0, 798, 600},
       {132, 0}},
      {1280, 1024, 0, 19, 1, 640.0f / 600, 800, 638, {0, 20, 800, 598}, {0, 19}},
      {1024, 768, -1, 0, 1, 1, 800, 600, {0, 0, 798, 600}, {-1, 0}},  // a 4:3 desktop sits one pixel left
  };
  // For 1920 x 1080 the logical width grows to 1066.67, leaving about 133 at each side. The offset
  // is one less, 132, and the viewport starts one past the offset, at 133, and is two narrower
  // than 800. At 1280 x 1024 the same happens vertically: 640 - 600 leaves 20 above and below, so
  // the offset is 19.
  for (const auto& c : cases) {
    Game->FirstTime = 1;
    Game->Driver = 1;
    Create(c.dw, c.dh, 1, 1);
    EXPECT_EQ(Game->UsingVirtualResolution, 1) << c.dw;
    EXPECT_FLOAT_EQ(Game->vxOff, c.vxOff) << c.dw;
    EXPECT_FLOAT_EQ(Game->vyOff, c.vyOff) << c.dw;
    EXPECT_NEAR(Game->VirtualRatioX, c.rx, 1e-4) << c.dw;
    EXPECT_NEAR(Game->VirtualRatioY, c.ry, 1e-4) << c.dw;
    EXPECT_NEAR(platform::LogicalWidth(), c.logicalW, 1e-2) << c.dw;
    EXPECT_NEAR(platform::LogicalHeight(), c.logicalH, 1e-2) << c.dw;
    int view[4];
    platform::GetViewport(view[0], view[1], view[2], view[3]);
    // Copied into vectors because comparing the arrays themselves would compare their addresses.
    EXPECT_EQ(std::vector<int>(view, view + 4), std::vector<int>(c.view, c.view + 4)) << c.dw;
    float ox = 0, oy = 0;
    platform::GetOrigin(ox, oy);
    EXPECT_FLOAT_EQ(ox, static_cast<float>(c.origin[0])) << c.dw;
    EXPECT_FLOAT_EQ(oy, static_cast<float>(c.origin[1])) << c.dw;
  }
  // The letterbox needs full screen.
  Game->FirstTime = 1;
  // The previous case left an offset of -1, so this also shows that a window resets it.
  Create(1920, 1080, 0, 1);
  EXPECT_EQ(Game->UsingVirtualResolution, 0);
  EXPECT_FLOAT_EQ(Game->vxOff, 0);
}

TEST_F(DisplayTest, PointerMovesToTheRealPositionOfALogicalOne) {
  Game->Driver = 1;
  Create(1024, 600, 0);  // 640 x 480 window, ratio 1.25
  Game->DoMoveMouse(100, 50);
  int x = 0, y = 0;
  platform::PointerPosition(x, y);
  // Logical to real divides by the ratio: 100 / 1.25 = 80 and 50 / 1.25 = 40.
  EXPECT_EQ(x, 80);
  EXPECT_EQ(y, 40);
}

TEST_F(DisplayTest, Switches) {
  Game->Driver = 1;
  Create(1280, 1024, 0);
  EXPECT_EQ(Game->SetDriver(1), 0);  // already in use: nothing reopens
  Game->ToggleVSync();
  EXPECT_EQ(Game->VSync, 0);
  // FlipSync has to follow the VSync setting, since the two are separate variables.
  EXPECT_EQ(FlipSync, 0);
  EXPECT_NE(Settings().find("VSYNC=0\r\n"), std::string::npos);
  Game->ToggleVSync();
  EXPECT_EQ(FlipSync, 1);
  Game->ToggleFullScreen();
  EXPECT_EQ(Game->FullScreen, 1);
  EXPECT_EQ(platform::DisplayFullScreen(), true);
  Game->ToggleFullScreen();
  EXPECT_EQ(Game->FullScreen, 0);
  EXPECT_NE(Settings().find("FULL SCREEN=0\r\n"), std::string::npos);
  // After a failed full-screen attempt the window stays.
  Game->ForceWindowedMode = 1;
  EXPECT_EQ(Game->ToggleFullScreen(), 0);
  EXPECT_EQ(Game->FullScreen, 0);
  // All five settling frames are still ahead, so time spent on switching stays out of the frame
  // history.
  EXPECT_EQ(Game->FixedRateLogic->First, 5);
}

}  // namespace
