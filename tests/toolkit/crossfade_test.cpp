// Cross-fades: only the first picture at the start, half of each midway,
// only the second (opaque, over the first) at the end, and the drawing state
// left behind.
#include "toolkit/crossfade.h"

#include <gtest/gtest.h>

#include "core/errors.h"
#include "platform/draw.h"
#include "support/screenfixture.h"
#include "toolkit/animation.h"

namespace {

class CrossFadeTest : public testsupport::TScreenTest {};

TEST_F(CrossFadeTest, SecondPictureFadesInOverTheFirst) {
  OpenTestDisplay();
  auto red = LoadImageSafe(WritePicture("red.png", 20, 20, 0xFFFF0000), -1);
  auto green = LoadImageSafe(WritePicture("green.png", 20, 20, 0xFF00FF00), -1);
  auto fade = TCrossFade::Create(red, green, 1000);
  fade->SetImage1Coords(100, 100);
  fade->SetImage2Coords(100, 100);
  ASSERT_TRUE(fade->Anim);
  EXPECT_EQ(fade->Anim->Active, 1);
  struct Step {
    int ticks;  // Manage calls before the draw
    uint32_t centre;
    int tolerance;
  };
  // 1000 ms are 200 ticks.
  const Step steps[] = {{0, 0xFF0000, 0}, {100, 0x7F8000, 2}, {100, 0x00FF00, 0}};
  for (const Step& s : steps) {
    for (int i = 0; i < s.ticks; ++i) EXPECT_EQ(fade->Manage(), 0);
    platform::SetClearColour(0, 0, 255);
    platform::Clear();
    fade->Draw();
    const uint32_t p = Pixel(110, 110);
    EXPECT_NEAR(platform::PixelR(p), platform::PixelR(s.centre), s.tolerance) << s.ticks;
    EXPECT_NEAR(platform::PixelG(p), platform::PixelG(s.centre), s.tolerance) << s.ticks;
    EXPECT_EQ(platform::PixelB(p), 0);
  }
  EXPECT_EQ(platform::GetBlendMode(), platform::BLEND_ALPHA);
  EXPECT_EQ(platform::GetAlpha(), 1.0f);
}

}  // namespace
