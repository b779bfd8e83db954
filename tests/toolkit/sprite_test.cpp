// TSprite, TShadow and TSineCounter: motion with Delta and gravity, frame
// animation ends (wrap, loop count, ping-pong, park), scale, rotation, glow,
// bounds, and one drawn sprite read back (handle, scale, rotation, shadow,
// tint, state reset).
#include "toolkit/sprite.h"

#include <cmath>

#include "platform/draw.h"
#include "support/servicefixture.h"
#include "support/toolkitlayer.h"

namespace {

// Most of these tests need no display: they set fields, call the move and manage methods by hand
// and check the numbers left behind. The last two open one and read pixels back.
class SpriteTest : public testsupport::TServiceTest {
 protected:
  void SetUp() override {
    TServiceTest::SetUp();
    testsupport::InstallToolkitLayerAfterGame();
  }
  // A solid w x h picture of one colour.
  static std::shared_ptr<TGameImage> Solid(int w, int h, uint32_t argb, int frames = 1) {
    auto img = platform::NewImage(w, h, frames);
    for (int f = 0; f < frames; ++f) {
      img->LockFrame(f).Fill(argb);
      img->UnlockFrame(f);
    }
    return TGameImage::CreateFromImage(img, u"solid", 0);
  }
};

TEST_F(SpriteTest, MovesWithDeltaAndGravityAfterTheStep) {
  TSprite s;
  s.dx = 2;
  s.dy = -1;
  s.ygravity = 0.5f;
  Delta = 0.5f;
  // The step uses the speed from before gravity is added: y moves by -1 x 0.5, then dy gains 0.5 x
  // 0.5 and becomes -0.75. The second step therefore moves y by -0.375.
  s.Move();
  EXPECT_FLOAT_EQ(s.x, 1.0f);
  EXPECT_FLOAT_EQ(s.y, -0.5f);
  EXPECT_FLOAT_EQ(s.dy, -0.75f);
  s.Move();
  EXPECT_FLOAT_EQ(s.y, -0.875f);

  TSprite f;
  f.speed = 2;
  f.Rotation = 90;
  Delta = 1;
  // Rotation 90 is a heading to the right, so the whole speed of 2 goes into x.
  f.MoveForward();
  EXPECT_NEAR(f.x, 2.0f, 1e-5);
  EXPECT_NEAR(f.y, 0.0f, 1e-5);

  auto attached = std::make_shared<TSprite>();
  f.AttachedSprite = attached;
  f.MoveAttachedSprite();
  EXPECT_NEAR(attached->x, 2.0f, 1e-5);
  // Kill lets go of the attached sprite; the local pointer still keeps that sprite alive here.
  f.Kill();
  EXPECT_FALSE(f.AttachedSprite);
}

TEST_F(SpriteTest, SettersAndQueries) {
  TSprite s;
  // A second scale of 0 means "same as the first", so it cannot be used to flatten a sprite.
  s.SetScaleXY(2, 0);
  EXPECT_EQ(s.ScaleY, 2.0f);
  s.SetScaleXY(2, 3);
  EXPECT_EQ(s.ScaleY, 3.0f);
  s.SetImage(Solid(20, 10, 0xFFFFFFFFu));
  EXPECT_FLOAT_EQ(s.Width(), 40.0f);
  EXPECT_FLOAT_EQ(s.Height(), 30.0f);
  s.SetName(u"Gem");
  EXPECT_EQ(s.name, u"GEM");
  // Centre changes the handle on the image itself as well as the sprite's position, so another
  // sprite using the same image would be affected too.
  s.Centre();
  EXPECT_EQ(s.image->midhandled, 1);
  EXPECT_EQ(s.x, 400.0f);
  EXPECT_EQ(s.y, 300.0f);
}

TEST_F(SpriteTest, AnimationStartsAndRunsInTicks) {
  TSprite s;
  EXPECT_EQ(s.ManageAnim(), 0);
  EXPECT_EQ(s.AnimCounter, 0.0f);

  // 500 ms are 100 ticks of 5 ms, 25 for each of the 4 frames. With the third argument 1 the
  // counter stays at 0; with 0 it starts at the full length and runs down.
  s.SetupAnim(4, 500, 1, 0, 0, 0, 1);
  EXPECT_EQ(s.AnimLength, 100);
  EXPECT_EQ(s.AnimCounter, 0.0f);
  EXPECT_FLOAT_EQ(s.FrameLength, 25.0f);
  s.SetupAnim(4, 500, 0, 0, 0, 0, 1);
  EXPECT_EQ(s.AnimCounter, 100.0f);
  EXPECT_EQ(s.GetAnimFrame(), 0);
  // After 30 ticks the counter is at 70, so 30 / 25 gives frame 1.
  Ticks(30, [&] { s.ManageAnim(); });
  EXPECT_EQ(s.frame, 1);
}

TEST_F(SpriteTest, LoopWrapKeepsTheOvershootAndLoopCountParks) {
  int calls = 0;
  // A static pointer can be used inside the callback without a capture.
  static int* counter;
  counter = &calls;
  TSprite s;
  s.SetupAnim(4, 500, 0, 0, 0, 0, 1);
  s.AnimStoppedFunction = [](TSprite&) { return ++*counter; };
  // 0.7 less one tick is -0.3; adding the length of 100 gives 99.7, so the loop keeps its timing.
  s.AnimCounter = 0.7f;
  EXPECT_EQ(s.ManageAnim(), 1);
  EXPECT_NEAR(s.AnimCounter, 99.7f, 1e-4);
  EXPECT_EQ(calls, 1);

  s.LoopCount = 2;
  s.AnimCounter = 0.5f;
  EXPECT_EQ(s.ManageAnim(), 1);  // first end: wraps
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(s.Loop, 1);
  s.AnimCounter = 0.5f;
  EXPECT_EQ(s.ManageAnim(), 1);  // second end: parks without the callback
  EXPECT_EQ(s.Loop, 0);
  EXPECT_FLOAT_EQ(s.AnimCounter, 0.01f);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(s.ManageAnim(), 1);  // parked: every later tick calls it
  EXPECT_EQ(s.ManageAnim(), 1);
  EXPECT_EQ(calls, 4);
  EXPECT_EQ(s.frame, 3);
}

TEST_F(SpriteTest, PingPongReflectsAtBothEnds) {
  TSprite s;
  s.SetupAnim(4, 500, 0, 0, 0, 1, 1);
  // The counter passes 0 by 0.6 and is reflected to 0.6, then moved on by one frame length. That
  // skips the end frame, which has just been shown, and the counter now runs upwards.
  s.AnimCounter = 0.4f;
  EXPECT_EQ(s.ManageAnim(), 1);
  EXPECT_NEAR(s.AnimCounter, 0.6f + 25.0f, 1e-4);
  EXPECT_EQ(s.AnimReverse, 1);
  s.AnimCounter = 1.0f;
  s.AnimReverse = 0;
  s.ManageAnim();
  EXPECT_FLOAT_EQ(s.AnimCounter, 25.0f);
  s.AnimCounter = 1.0f;
  s.AnimReverse = 0;
  s.FrameLength = 0;
  s.ManageAnim();
  EXPECT_FLOAT_EQ(s.AnimCounter, 0.01f);  // exactly 0 is moved off the end

  // Counting up, 99.5 becomes 100.5; reflected at 100 it is 99.5, and less one frame it is 74.5.
  s.AnimReverse = 1;
  s.FrameLength = 25;
  s.AnimCounter = 99.5f;
  EXPECT_EQ(s.ManageAnim(), 1);
  EXPECT_NEAR(s.AnimCounter, 200 - 100.5f - 25, 1e-4);
  EXPECT_EQ(s.AnimReverse, 0);
}

TEST_F(SpriteTest, ScaleRotationAndGlow) {
  TSprite s;
  s.SetupScale(0.1f, -0.1f, 50);  // 10 ticks
  // Five ticks more than the set time: the scales must stop after 10 steps of 0.1.
  Ticks(15, [&] { s.ManageScale(); });
  EXPECT_NEAR(s.ScaleX, 2.0f, 1e-4);
  EXPECT_NEAR(s.ScaleY, 0.0f, 1e-4);

  s.SetupRotation(100, 0, 1, 0);
  Ticks(7, [&] {
    s.ManageRotation();
    EXPECT_GE(s.Rotation, 0.0f);
    EXPECT_LT(s.Rotation, 360.0f);
  });
  TSprite t;
  t.SetupRotation(100, 25, 0, 0);  // 5 ticks, no wrap
  Ticks(7, [&] { t.ManageRotation(); });
  EXPECT_FLOAT_EQ(t.Rotation, 500.0f);

  TSprite g;
  // Mode 2 lowers the glow and stops it at 0, although five steps of 0.1 exceed the 0.25 it began
  // with.
  g.SetGlow(2, 0.25f, 0.1f, 0, 1);
  Ticks(5, [&] { g.ManageGlow(); });
  EXPECT_EQ(g.Glow, 0.0f);
  g.SetGlow(1, 0.5f, 0.1f, 0, 1);
  g.ManageGlow();
  EXPECT_EQ(g.Glow, 0.5f);
  // In mode 3 the glow swings between 0.2 and 0.6 on a sine, here 45 degrees a tick.
  g.SetGlow(3, 0, 45, 0.2f, 0.6f);
  Ticks(2, [&] { g.ManageGlow(); });  // 90 degrees: the top of the pulse
  EXPECT_NEAR(g.Glow, 0.6f, 1e-5);
}

TEST_F(SpriteTest, OutOfBoundsWithCentredAndCornerHandles) {
  TSprite s;
  s.SetImage(Solid(50, 50, 0xFFFFFFFFu));
  struct Case {
    int mid;
    float x, y;
    int out;
  } cases[] = {{1, -25, 300, 0}, {1, -25.01f, 300, 1}, {1, 825, 300, 0}, {1, 825.01f, 300, 1},
               {0, -50, 0, 0},   {0, -50.01f, 0, 1},   {0, 800, 600, 0}, {0, 400, 600.5f, 1}};
  for (const Case& c : cases) {
    s.image->MidHandle(c.mid);
    s.SetPosition(c.x, c.y);
    EXPECT_EQ(s.OutOfBounds(), c.out) << c.mid << " " << c.x << " " << c.y;
  }
  s.image->MidHandle(1);
  s.SetPosition(-100, 900);
  // Unlike OutOfBounds, this pulls the centre in until the whole picture is on the screen.
  s.BoundsCheck();
  EXPECT_EQ(s.x, 25.0f);
  EXPECT_EQ(s.y, 575.0f);
}

TEST_F(SpriteTest, SineCounterRunsOnceOrWraps) {
  auto c = TSineCounter::Create(0, 90, 40, 1);
  EXPECT_EQ(c->Manage(), 1);
  EXPECT_EQ(c->Manage(), 1);
  EXPECT_EQ(c->Manage(), 1);  // 120 stops on 90
  EXPECT_EQ(c->Counter, 90.0f);
  EXPECT_NEAR(c->ratio, 1.0f, 1e-6);
  EXPECT_EQ(c->Manage(), 0);

  auto w = TSineCounter::Create(0, 360, 100, 0);
  // With the last argument 0 the counter wraps: 400 becomes 40. Running backwards, 40 - 100 = -60
  // becomes 300.
  Ticks(4, [&] { w->Manage(); });
  EXPECT_FLOAT_EQ(w->Counter, 40.0f);
  w->Speed = -100;
  Ticks(1, [&] { w->Manage(); });
  EXPECT_FLOAT_EQ(w->Counter, 300.0f);
}

TEST_F(SpriteTest, DrawnSpriteReadBack) {
  OpenTestDisplay();
  auto img = Solid(20, 10, 0xFFFFFFFFu);
  img->MidHandle(1);
  auto s = TSprite::Create(img, 100, 100);
  s->SetScaleXY(2, 0);
  s->Color = TColor::Create(255, 0, 0, 1);
  s->Draw();
  EXPECT_EQ(Pixel(100, 100), 0xFFFF0000u);
  EXPECT_EQ(Pixel(81, 91), 0xFFFF0000u);  // 40 x 20 about the centre
  EXPECT_EQ(Pixel(78, 100), 0xFF000000u);
  EXPECT_EQ(Pixel(100, 88), 0xFF000000u);

  // Rotated a quarter turn it stands 20 wide and 40 high.
  platform::Clear();
  s->Rotation = 90;
  s->Draw();
  EXPECT_EQ(Pixel(100, 82), 0xFFFF0000u);
  EXPECT_EQ(Pixel(85, 100), 0xFF000000u);

  // The shadow goes under the picture, at its offset, in black.
  platform::SetClearColour(255, 255, 255);
  platform::Clear();
  s->Rotation = 0;
  s->SetScaleXY(1, 1);
  s->Color.reset();
  s->SetShadow(1, 15, 0, 1.0f);
  s->Draw();
  // The picture covers columns 90 to 110 and its shadow 105 to 125, so column 118 can show only
  // the shadow.
  EXPECT_EQ(Pixel(100, 100), 0xFFFFFFFFu);
  EXPECT_EQ(Pixel(118, 100), 0xFF000000u);

  // Draw has to put the global scale, rotation, alpha and colour back, or whatever is drawn next
  // would inherit them.
  float sx, sy;
  platform::GetScale(sx, sy);
  EXPECT_EQ(sx, 1.0f);
  EXPECT_EQ(platform::GetRotation(), 0.0f);
  EXPECT_EQ(platform::GetAlpha(), 1.0f);
  int r, g, b;
  platform::GetColour(r, g, b);
  EXPECT_EQ(r + g + b, 255 * 3);
}

TEST_F(SpriteTest, FrameShownFollowsTheCounter) {
  OpenTestDisplay();
  auto img = platform::NewImage(4, 4, 2);
  img->LockFrame(0).Fill(0xFF0000FFu);
  img->UnlockFrame(0);
  img->LockFrame(1).Fill(0xFF00FF00u);
  img->UnlockFrame(1);
  auto s = TSprite::Create(TGameImage::CreateFromImage(img, u"two", 0), 10, 10);
  s->ImageFrame = 1;
  s->Draw();
  EXPECT_EQ(Pixel(11, 11), 0xFF00FF00u);  // counter 0: ImageFrame
  s->SetupAnim(2, 100, 0, 0, 0, 0, 1);
  s->Draw();
  EXPECT_EQ(Pixel(11, 11), 0xFF0000FFu);  // counter at the start: frame 0
  s->visible = 0;
  platform::Clear();
  s->Draw();
  EXPECT_EQ(Pixel(11, 11), 0xFF000000u);
}

}  // namespace
