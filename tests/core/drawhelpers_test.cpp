// The small calculation and drawing helpers.
#include "core/drawhelpers.h"

#include "platform/draw.h"
#include "support/servicefixture.h"

namespace {

// Forward takes the whole part of counter / length x frames, limited to 0 up to frames - 1: 5 of
// 10 with 4 frames gives 2, and 10 gives 4, limited to 3. Backward uses the length that remains:
// 7.5 leaves 2.5, which gives frame 1. A length or frame count of zero or less gives 0.
TEST(DrawHelpers, AnimFrame) {
  struct Case {
    float counter;
    int length, frames, forward, want;
  } cases[] = {
      {10, 10, 4, 1, 3},   {0, 10, 4, 0, 3},    {-1, 10, 4, 1, 0}, {5, 10, 4, 1, 2}, {10, 10, 4, 0, 0},
      {2.4f, 10, 4, 1, 0}, {7.5f, 10, 4, 0, 1}, {5, 0, 4, 1, 0},   {5, 10, 0, 1, 0}, {5, -3, 4, 0, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CalcAnimFrame(c.counter, c.length, c.frames, c.forward), c.want)
        << c.counter << " " << c.length << " " << c.frames << " " << c.forward;
}

TEST(DrawHelpers, NumberHelpers) {
  EXPECT_NEAR(SineRatio180(0), 0, 1e-6);
  // The curve is (1 - cos(ratio x 180 degrees)) / 2, so 0.25 gives (1 - 0.7071) / 2.
  EXPECT_NEAR(SineRatio180(0.25f), 0.146447f, 1e-5);
  EXPECT_NEAR(SineRatio180(0.5f), 0.5f, 1e-6);
  EXPECT_NEAR(SineRatio180(1), 1, 1e-6);

  // Rectangles that only share an edge do not overlap: the first ends at 10, where the second
  // begins.
  EXPECT_EQ(RectsOverlap(0, 0, 10, 10, 10, 0, 10, 10), 0);
  EXPECT_EQ(RectsOverlap(0, 0, 10, 10, 9, 0, 10, 10), 1);
  EXPECT_EQ(RectsOverlap(0, 0, 10, 10, 0, -10, 10, 10), 0);

  struct Pow {
    int n, want;
  } pows[] = {{-5, 1}, {0, 1}, {1, 1}, {5, 8}, {8, 8}, {9, 16}, {1000, 1024}};
  for (const Pow& p : pows) EXPECT_EQ(NextPowerOf2(p.n), p.want) << p.n;

  struct Time {
    float ms;
    int minutes, seconds;
  } times[] = {{61500, 1, 1}, {-61500, -1, -1}, {59999, 0, 59}, {0, 0, 0}, {4500000, 75, 0}};
  for (const Time& t : times) {
    // Starting at 99 exposes an output that is never written. Fractions are cut towards zero and
    // both parts carry the sign, so -61500 gives -1 and -1; minutes do not roll over into hours.
    int m = 99, s = 99;
    MSToMinSec(t.ms, m, s);
    EXPECT_EQ(m, t.minutes) << t.ms;
    EXPECT_EQ(s, t.seconds) << t.ms;
  }

  for (auto [in, out] : {std::pair{-20, 0}, {0, 0}, {55, 55}, {100, 100}, {500, 100}}) {
    int v = in;
    ClampPercent(v);
    EXPECT_EQ(v, out);
  }
  EXPECT_FLOAT_EQ(CalcMSPerTick(200), 5.0f);
}

class DrawHelpersDisplay : public testsupport::TServiceTest {};

TEST_F(DrawHelpersDisplay, LightAndOutlineLeaveTheNormalState) {
  OpenTestDisplay();
  auto img = platform::NewImage(4, 4);
  img->LockFrame(0).Fill(0xFFFFFFFFu);
  img->UnlockFrame(0);

  platform::SetClearColour(10, 10, 10);
  platform::Clear();
  DrawImageLight(img, 50, 50, 0.5f, 1.0f, 0.0f, 0.0f, 0);
  int r, g, b;
  platform::GetColour(r, g, b);
  EXPECT_EQ(platform::GetBlendMode(), platform::BLEND_ALPHA);
  EXPECT_EQ(r + g + b, 255 * 3);
  // Added to the dark background: red by 127 (Int of 0.5 x 255), others unchanged.
  EXPECT_EQ(Pixel(51, 51), 0xFF000000u | (137u << 16) | (10u << 8) | 10u);

  platform::SetColour(0, 255, 0);
  // The outline lies inside its 5 x 3 size, covering columns 100 to 104 and rows 100 to 102; the
  // middle and column 105 keep the background.
  DrawRectOutline(100, 100, 5, 3);
  EXPECT_EQ(Pixel(100, 100), 0xFF00FF00u);
  EXPECT_EQ(Pixel(104, 102), 0xFF00FF00u);
  EXPECT_EQ(Pixel(102, 101), 0xFF0A0A0Au);
  EXPECT_EQ(Pixel(105, 100), 0xFF0A0A0Au);

  // This state differs from the one DrawImageLight leaves: solid blending, not alpha blending.
  ResetDrawing();
  EXPECT_EQ(platform::GetBlendMode(), platform::BLEND_SOLID);
  EXPECT_FLOAT_EQ(platform::GetAlpha(), 1.0f);
}

}  // namespace
