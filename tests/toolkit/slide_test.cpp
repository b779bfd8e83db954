// Slides and slide shows: the in, hold and out effects in turn (absent ones
// skipped, overshoot carried), motion and the user hook that holds it, the
// show's advance, and the fade, cross-fade and letter-box drawing.
#include "toolkit/slide.h"

#include <gtest/gtest.h>

#include "blockingfade_fixture.h"
#include "core/fixedratelogic.h"
#include "core/transitioneffect.h"

namespace {

// The tests step slides by hand through Manage, where the shared Delta is the length of a tick. A
// test that changes Delta sets it back to 1 afterwards.
class SlideTest : public testsupport::TBlockingFadeTest {
 protected:
  static std::shared_ptr<TTransitionEffect> Effect(int type, int ms) { return TTransitionEffect::Create(type, ms); }
  TString Picture(const std::string& name, uint32_t argb) { return WritePicture(name, 40, 40, argb); }
};

TEST_F(SlideTest, RunsThroughItsEffectsAndReportsTheEnd) {
  // 50 ms in 10 ticks means 5 ms a tick. The three effects take 40 ticks; the loop counts those
  // that return 0, so it ends at 39 when the fortieth returns 1.
  auto in = Effect(1, 50), hold = Effect(0, 100), out = Effect(2, 50);  // 10, 20, 10 ticks
  auto s = TSlide::Create(u"", 0, 1, in, hold, out, u"ignored");
  EXPECT_EQ(s->name, u"");
  EXPECT_EQ(s->x, float(W / 2));
  EXPECT_EQ(s->CurrentEffect, in);
  int ticks = 0;
  // The bound of 100 keeps a slide that does not end from hanging the test.
  while (s->Manage() == 0 && ticks < 100) {
    ++ticks;
    if (ticks == 10) {
      EXPECT_EQ(s->CurrentEffect, hold);
    } else if (ticks == 30) {
      EXPECT_EQ(s->CurrentEffect, out);
    }
  }
  EXPECT_EQ(ticks, 39);

  // Absent effects are skipped; the overshoot of a tick goes on.
  auto t = TSlide::Create(u"", 0, 0, nullptr, Effect(0, 10), Effect(2, 50), u"");
  EXPECT_EQ(t->x, 0.0f);
  // The hold of 10 ms lasts 2 ticks. Two steps of 1.5 make 3, so 1 is left over and becomes the
  // counter of the out effect.
  Delta = 1.5f;
  t->Manage();
  EXPECT_EQ(t->Manage(), 0);
  EXPECT_EQ(t->CurrentEffect, t->OutEffect);
  EXPECT_FLOAT_EQ(t->Counter, 1.0f);
  Delta = 1.0f;
  EXPECT_EQ(TSlide::Create(u"", 0, 0, nullptr, nullptr, nullptr, u"")->Manage(), 1);
}

// A result of 0 tells the slide to skip its own motion for this tick.
int HoldStill(TSlide&) { return 0; }

TEST_F(SlideTest, MovesByItsEffectUnlessTheUserHookHoldsIt) {
  auto hold = Effect(0, 1000);
  hold->ScrollSpeedX = 2;
  hold->ScrollSpeedY = -1;
  hold->ZoomSpeed = 0.01f;
  auto s = TSlide::Create(u"", 0, 1, nullptr, hold, nullptr, u"");
  Delta = 0.5f;
  // Ten half ticks count as 5: x falls by 2 * 5 = 10, y rises by 5 because its speed is negative,
  // and the scale grows by 0.05.
  for (int i = 0; i < 10; ++i) s->Manage();
  Delta = 1.0f;
  EXPECT_FLOAT_EQ(s->x, float(W / 2) - 10);
  EXPECT_FLOAT_EQ(s->y, float(H / 2) + 5);
  EXPECT_NEAR(s->scale, 1.05f, 1e-5);
  s->UserManage = HoldStill;
  s->Manage();
  EXPECT_FLOAT_EQ(s->x, float(W / 2) - 10);
  EXPECT_FLOAT_EQ(s->Counter, 6.0f);  // the time still runs
}

TEST_F(SlideTest, ShowAdvancesSlideBySlideAndStaysOnTheLast) {
  auto show = TSlideShow::Create();
  auto a = show->AddSlide(u"", 0, 1, nullptr, Effect(0, 10), nullptr, u"");
  auto b = show->AddSlide(u"", 0, 1, nullptr, Effect(3, 10), nullptr, u"");
  EXPECT_EQ(show->GetCurrentSlide(), a);
  EXPECT_EQ(show->Manage(), 0);
  // Manage returns 2 on the tick that moves to the next slide, 0 while one runs and 1 once the
  // last has ended.
  EXPECT_EQ(show->Manage(), 2);
  EXPECT_EQ(show->GetCurrentSlide(), b);
  EXPECT_EQ(b->LastSlide, a);
  show->Manage();
  EXPECT_EQ(show->Manage(), 1);
  EXPECT_EQ(show->Finished, 1);
  EXPECT_EQ(show->Manage(), 1);
  EXPECT_EQ(show->GetCurrentSlide(), b);
  show->Kill();
  EXPECT_EQ(show->Count(), 0);
  // The test still holds b, so Kill must also cut its link to the slide before it.
  EXPECT_FALSE(b->LastSlide);
}

TEST_F(SlideTest, DrawsFadesCrossFadesAndTheLetterBox) {
  auto white = Picture("white.png", 0xFFFFFFFF), red = Picture("red.png", 0xFFFF0000);
  auto s = TSlide::Create(white, -1, 1, Effect(1, 50), nullptr, Effect(2, 50), u"");
  platform::Clear();
  s->Draw();  // the start of a fade in: black
  EXPECT_EQ(Pixel(W / 2, H / 2), 0xFF000000u);
  for (int i = 0; i < 5; ++i) s->Manage();
  s->Draw();
  EXPECT_NEAR(platform::PixelR(Pixel(W / 2, H / 2)), 128, 2);

  // A cross-fade draws the slide before and this one at the effect's share.
  auto last = TSlide::Create(red, -1, 1, nullptr, Effect(0, 10), nullptr, u"");
  auto cross = TSlide::Create(white, -1, 1, Effect(3, 50), nullptr, nullptr, u"");
  // No show is involved here, so the link that a show makes on advancing is set by hand.
  cross->LastSlide = last;
  for (int i = 0; i < 5; ++i) cross->Manage();
  platform::Clear();
  cross->Draw();
  const uint32_t mid = Pixel(W / 2, H / 2);
  // Red and white both have full red, so that part stays at 255, while green climbs from 0 to
  // about half after 5 of 10 ticks.
  EXPECT_EQ(platform::PixelR(mid), 255);
  EXPECT_NEAR(platform::PixelG(mid), 128, 2);

  auto show = TSlideShow::Create();
  show->AddSlide(u"", 0, 1, nullptr, Effect(0, 10), nullptr, u"");
  show->LetterBoxHeight = 100;
  platform::SetClearColour(0, 0, 255);
  platform::Clear();
  show->Draw();
  // The blue clear colour marks what the bars leave open: rows 0 to 9 and the last ten are black,
  // and the checks sit on both sides of each edge.
  EXPECT_EQ(Pixel(5, 9), 0xFF000000u);
  EXPECT_EQ(Pixel(5, 10), 0xFF0000FFu);
  EXPECT_EQ(Pixel(5, H - 11), 0xFF0000FFu);
  EXPECT_EQ(Pixel(5, H - 10), 0xFF000000u);
}

}  // namespace
