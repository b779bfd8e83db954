// Tests of platform/display.h under the dummy video driver: driver offer,
// modes, opening windowed and full screen, presenting.
#include "platform/display.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>

#include "platform/draw.h"
#include "platform/image.h"
#include "platform/input.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "support/headless.h"

using namespace platform;

// Adds nothing to the headless fixture, so no display is open when a test starts: each test opens
// the one it needs, and one runs without any.
class Display : public testsupport::THeadlessTest {};

TEST_F(Display, OnlyOpenGLIsOffered) {
  EXPECT_TRUE(DisplayDriverOffered(TDisplayDriver::OpenGL));
  EXPECT_FALSE(DisplayDriverOffered(TDisplayDriver::Direct3D9));
  EXPECT_FALSE(DisplayDriverOffered(TDisplayDriver::DirectX7));
  EXPECT_FALSE(SelectDisplayDriver(TDisplayDriver::DirectX7));
  EXPECT_TRUE(SelectDisplayDriver(TDisplayDriver::OpenGL));
}

TEST_F(Display, ModesAlwaysHoldTheUsualSizesAndTheDesktop) {
  // The override reports 0 Hz, which must come out as 60 and must not leak into the mode list.
  test::OverrideDesktop(1024, 600, 0);
  auto modes = DisplayModes();
  ASSERT_FALSE(modes.empty());
  // Every listed mode has a rate above 0, yet a query with 0 finds one: here 0 stands for any
  // rate.
  EXPECT_TRUE(DisplayModeExists(800, 600, 32, 0));
  EXPECT_TRUE(DisplayModeExists(640, 480, 16, 0));
  EXPECT_TRUE(DisplayModeExists(1024, 600, 32, DesktopHertz()));
  for (auto& m : modes) EXPECT_GT(m.Hertz, 0);
  EXPECT_EQ(DesktopHertz(), 60);  // the dummy driver reports 0 Hz
  int w, h;
  ASSERT_TRUE(DesktopSize(w, h));
  EXPECT_EQ(w, 1024);
}

TEST_F(Display, WindowedAndFullScreenKeepTheGraphicsSize) {
  // The depth argument picks the kind of display: 0 opens a window, 32 goes full screen. The three
  // calls go from window to full screen and back without closing in between.
  ASSERT_TRUE(OpenDisplay(640, 480, 0, 60));
  EXPECT_EQ(DisplayWidth(), 640);
  EXPECT_EQ(DisplayDepth(), 0);
  EXPECT_FALSE(DisplayFullScreen());
  EXPECT_EQ(LogicalWidth(), 640.0f);
  int handle = OwnWindowHandle();
  ASSERT_TRUE(OpenDisplay(800, 600, 32, 60));
  EXPECT_TRUE(DisplayFullScreen());
  EXPECT_EQ(DisplayWidth(), 800);
  EXPECT_EQ(DisplayHeight(), 600);
  EXPECT_EQ(DisplayHertz(), 60);
  EXPECT_EQ(OwnWindowHandle(), handle);  // the window is kept
  ASSERT_TRUE(OpenDisplay(800, 600, 0, 60));
  EXPECT_FALSE(DisplayFullScreen());
  CloseDisplay();
  EXPECT_FALSE(DisplayOpen());
  EXPECT_EQ(OwnWindowHandle(), 0);
  EXPECT_FALSE(OpenDisplay(0, 600, 0, 60));
}

TEST_F(Display, PresentKeepsTheBackBufferAndTheClip) {
  OpenTestDisplay(100, 100);
  SetColour(0, 255, 0);
  FillRect(0, 0, 10, 10);
  SetViewport(50, 50, 10, 10);
  Present(0);
  Present(1);  // manual clock: no pacing wait
  EXPECT_EQ(test::BackBufferPixel(5, 5), 0xFF00FF00u);
  // If the viewport outlived both presents, this fill of the whole buffer reaches only 50..59 on
  // each axis: (55, 55) turns green and (20, 20) stays black.
  FillRect(0, 0, 100, 100);
  EXPECT_EQ(test::BackBufferPixel(20, 20), 0xFF000000u);
  EXPECT_EQ(test::BackBufferPixel(55, 55), 0xFF00FF00u);
}

TEST_F(Display, DrawingWithoutADisplayIsHarmless) {
  SetColour(255, 0, 0);
  FillRect(0, 0, 10, 10);
  Clear();
  DrawLine(0, 0, 5, 5);
  Present(1);
  EXPECT_FALSE(test::ReadBackBuffer(0, 0, 1, 1));
}

TEST_F(Display, ImagesDrawAgainAfterTheRendererLosesItsTextures) {
  OpenTestDisplay(32, 32);
  auto img = NewImage(2, 2, 1, 0);
  img->LockFrame(0).Fill(0xFFFF0000);
  img->UnlockFrame(0);
  DrawImage(*img, 0, 0);
  int generation = RendererGeneration();
  // Pushes the event SDL sends after a device reset; pumping it must change the generation number,
  // the sign that textures made earlier no longer count.
  SDL_Event e{};
  e.type = SDL_RENDER_DEVICE_RESET;
  SDL_PushEvent(&e);
  PumpSystemEvents();
  EXPECT_NE(RendererGeneration(), generation);
  Clear();
  // The first draw covered 0..1 on each axis and this one covers 4..5, so the pixel at (5, 5) can
  // only come from the draw after the reset.
  DrawImage(*img, 4, 4);
  EXPECT_EQ(test::BackBufferPixel(5, 5), 0xFFFF0000u);
}

TEST_F(Display, PresentWithSyncIsPacedToTheRefreshRateWithoutSpinning) {
  // The manual clock skips the pacing wait, so elapsed time can be measured only on the real one.
  test::UseRealClock();
  ASSERT_TRUE(OpenDisplay(64, 64, 0, 100));  // 10 ms a frame
  auto measure = [](int sync, int frames, double& cpuMs) {
    // One present before the clocks start puts the measurement at a frame boundary. The result is
    // wall time in milliseconds; processor time goes out through cpuMs, which tells sleeping from
    // busy waiting.
    Present(sync);
    const auto wall0 = std::chrono::steady_clock::now();
    const std::clock_t cpu0 = std::clock();
    for (int i = 0; i < frames; ++i) Present(sync);
    cpuMs = 1000.0 * double(std::clock() - cpu0) / CLOCKS_PER_SEC;
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall0).count();
  };
  double cpu = 0;
  const double synced = measure(1, 10, cpu);
  // Ten frames at 100 Hz take about 100 ms; 85 leaves room for timing jitter.
  EXPECT_GE(synced, 85.0);  // the dummy display cannot wait: the layer does
  EXPECT_LT(cpu, synced / 2) << "presenting with sync spins";
  EXPECT_GE(measure(-1, 10, cpu), 85.0);
  EXPECT_GE(measure(0, 10, cpu), 85.0);  // no sync: no vertical blank, still paced
  EXPECT_LT(cpu, synced / 2) << "presenting without sync spins";
  SetFramePacing(false);
  EXPECT_LT(measure(0, 10, cpu), 60.0);  // unpaced: at once
  SetFramePacing(true);
}
