// TShadow, TSineCounter and TSprite: movement, frame animation, scale,
// rotation, glow and drawing. Depends on toolkit/sprite.h, toolkit/font.h,
// core (game, timing, drawing helpers), platform (drawing, images, random).
#include "toolkit/sprite.h"

#include <cmath>

#include "core/drawhelpers.h"
#include "core/fixedratelogic.h"
#include "core/game.h"
#include "platform/draw.h"
#include "platform/image.h"
#include "platform/random.h"
#include "toolkit/font.h"

namespace {
// Keeps a picture's position, frame, scale, rotation and glow, and draws it from them. The Setup
// methods store speeds and counters, the Move and Manage methods advance them by Delta on a tick,
// and drawing reads the result. Draw sets the transform, puts the shadow down before the picture,
// resets the platform state to its defaults and, with glow on, draws the picture again as light.
// Each Manage step is called separately, so a part that its owner does not tick stands still. The
// shadow and sine counter types are small helpers for the same work.
constexpr double kDegToRad = 3.14159265358979323846 / 180.0;

// Cuts off any fraction, so the animation, rotation and scale lengths are whole numbers of ticks.
int WholeTicks(int ms) { return int(Game->CalcAnimLength(ms)); }
}  // namespace

// ---- TShadow ----

std::shared_ptr<TShadow> TShadow::Create(float x, float y, float alpha) {
  auto s = std::make_shared<TShadow>();
  s->Init(x, y, alpha);
  return s;
}

void TShadow::Init(float x, float y, float alpha) {
  X = x;
  Y = y;
  Alpha = alpha;
}

void TShadow::Copy(const TShadow& other) { Init(other.X, other.Y, other.Alpha); }

void TShadow::ApplyToText() const { SetTextShadow(X, Y, Alpha); }

void TShadow::Apply() const {
  platform::SetColour(0, 0, 0);
  platform::SetAlpha(Alpha);
}

// Sets white and full alpha, not the values from before Apply, so a caller with its own colour has
// to set it again.
void TShadow::Restore() const {
  platform::SetColour(255, 255, 255);
  platform::SetAlpha(1.0f);
}

// ---- TSineCounter ----

std::shared_ptr<TSineCounter> TSineCounter::Create(float start, float end, float speed, int runOnce) {
  auto c = std::make_shared<TSineCounter>();
  c->Init(start, end, speed, runOnce);
  return c;
}

void TSineCounter::Init(float start, float end, float speed, int runOnce) {
  StartPoint = start;
  EndPoint = end;
  Speed = speed;
  RunOnce = runOnce;
  Counter = start;
  // The ratio stays 0 until the first Manage, even for a start angle whose sine is not 0;
  // SetCounter sets both at once.
  ratio = 0;
}

int TSineCounter::Manage() {
  if (!Active) return 0;
  Counter += Speed * Delta;
  if (Counter >= EndPoint) {
    if (RunOnce) {
      // Set to the exact end before going inactive, so the ratio worked out below is that of the
      // end angle.
      Counter = EndPoint;
      Active = 0;
    } else {
      // Keeps the overshoot: in a range of 0 to 360, 363 becomes 3. One range is taken off per
      // tick, so a step must be smaller than the range.
      Counter -= EndPoint - StartPoint;
    }
  } else if (Counter < StartPoint) {
    // Reached with a negative speed, which runs the counter backwards.
    if (RunOnce) {
      Counter = StartPoint;
      Active = 0;
    } else {
      Counter += EndPoint - StartPoint;
    }
  }
  ratio = float(std::sin(double(Counter) * kDegToRad));
  return 1;
}

void TSineCounter::SetCounter(float angle) {
  Counter = angle;
  ratio = float(std::sin(double(angle) * kDegToRad));
}

// ---- TSprite: creation and setters ----

TSprite::TSprite() : GlowCounter(std::make_shared<TSineCounter>()) {}

std::shared_ptr<TSprite> TSprite::Create(const std::shared_ptr<TGameImage>& image, float x, float y) {
  auto s = std::make_shared<TSprite>();
  s->SetImage(image);
  s->SetPosition(x, y);
  return s;
}

std::shared_ptr<TSprite> TSprite::CreateFromFile(const TString& file, float x, float y, int centre, int flags) {
  auto image = TGameImage::Create(Game->ImagePath + file + u".png", flags, 1);
  auto s = Create(image, x, y);
  if (centre) s->SetPosition(float(ScreenWidth / 2), float(ScreenHeight / 2));
  return s;
}

int TSprite::Init() { return 0; }

int TSprite::SetImage(const std::shared_ptr<TGameImage>& img) {
  image = img;
  GetSize();
  return 0;
}

int TSprite::GetSize() {
  // Without a picture the previous size is kept.
  if (!image) return 0;
  w = image->w;
  h = image->h;
  w2 = image->w2;
  h2 = image->h2;
  return 0;
}

int TSprite::SetName(const TString& n) {
  name = platform::UpperCase(n);
  return 0;
}

int TSprite::SetPosition(float px, float py) {
  x = px;
  y = py;
  return 0;
}

int TSprite::SetScaleXY(float sx, float sy) {
  ScaleX = sx;
  // A sy of 0 means the same scale both ways, so 2 and 0 give 2 by 2.
  ScaleY = sy == 0 ? sx : sy;
  return 0;
}

int TSprite::SetShadow(int on, float sx, float sy, float alpha) {
  Shadow = on;
  ShadowX = sx;
  ShadowY = sy;
  ShadowAlpha = alpha;
  return 0;
}

int TSprite::SetGlow(int mode, float glow, float glowSpeed, float min, float max) {
  GlowMode = mode;
  Glow = glow;
  GlowSpeed = glowSpeed;
  GlowMin = min;
  GlowMax = max;
  // Cached for ManageGlow, so GlowMin or GlowMax changed directly has no effect on the range.
  GlowRange = max - min;
  if (mode == 3) {
    if (!GlowCounter) GlowCounter = std::make_shared<TSineCounter>();
    // The counter runs through a full turn in degrees, which makes glowSpeed degrees per tick in
    // mode 3. In mode 2 it is the amount of glow lost per tick.
    GlowCounter->Init(0, 360, glowSpeed, 0);
  }
  return 0;
}

int TSprite::SetupAnim(int frames, int ms, int dir, int reverse, int random, int pingPong, int loop) {
  frame = 0;
  FramesTotal = frames;
  AnimLength = WholeTicks(ms);
  AnimCounterDir = dir;
  AnimReverse = reverse;
  PingPong = pingPong;
  // The ticks per frame, used to turn a ping-pong around. With 0 frames it is 0, which avoids the
  // division.
  FrameLength = frames != 0 ? float(AnimLength) / float(frames) : 0.0f;
  Loop = loop;
  if (random) {
    // Needs AnimLength, so it must stay below the line that sets it.
    RandomiseAnimPos();
  } else if (dir == 0) {
    // A rising start uses 0.01 because DrawnFrame takes a counter of 0 as no animation and would
    // show ImageFrame.
    AnimCounter = reverse ? 0.01f : float(AnimLength);
  } else {
    AnimCounter = reverse ? float(AnimLength) : 0.0f;
  }
  return 0;
}

int TSprite::RandomiseAnimPos() {
  AnimCounter = float(platform::Rnd(0.01, double(AnimLength)));
  return 0;
}

int TSprite::SetupRotation(float rotationSpeed, int ms, int loop, int random) {
  RotationSpeed = rotationSpeed;
  if (loop) {
    // A looping rotation ignores ms and has no end; the other kind runs until RotationCounter is
    // used up.
    RotationLoop = 1;
    if (random) Rotation = float(platform::Rnd(0, 360));
  } else {
    RotationLength = WholeTicks(ms);
    RotationCounter = float(RotationLength);
  }
  return 0;
}

int TSprite::SetupScale(float sxSpeed, float sySpeed, int ms) {
  ScaleXSpeed = sxSpeed;
  ScaleYSpeed = sySpeed;
  ScaleLength = WholeTicks(ms);
  ScaleCounter = float(ScaleLength);
  return 0;
}

int TSprite::ClearRotation() {
  Rotation = 0;
  return 0;
}

int TSprite::ClearScale() {
  ScaleX = ScaleY = 1.0f;
  return 0;
}

int TSprite::ClearTransformations() {
  ClearScale();
  ClearRotation();
  return 0;
}

int TSprite::Stop() {
  dx = dy = 0;
  return 0;
}

int TSprite::StopAnim() {
  // A counter of 0 makes DrawnFrame show ImageFrame, and a total of 1 makes ManageAnim return at
  // once.
  AnimCounter = 0;
  FramesTotal = 1;
  return 0;
}

int TSprite::StoreCentreCoords() {
  cx = x;
  cy = y;
  return 0;
}

int TSprite::StoreOriginalCoords() {
  ox = x;
  oy = y;
  return 0;
}

int TSprite::ScaleOriginalCoords() {
  x = ox * BaseScaleX;
  y = oy * BaseScaleY;
  return 0;
}

int TSprite::Centre() { return CentreX(ScreenHeight / 2); }

int TSprite::CentreX(int py) {
  if (image) image->MidHandle(1);
  SetPosition(float(ScreenWidth / 2), float(py));
  return 0;
}

float TSprite::Width() { return float(w) * ScaleX; }

float TSprite::Height() { return float(h) * ScaleY; }

int TSprite::GetAnimFrame() { return CalcAnimFrame(AnimCounter, AnimLength, FramesTotal, AnimCounterDir); }

int TSprite::Kill() {
  // The attached sprite is killed along with this one just when KillAttachedSprite is 1; the
  // reference is dropped either way.
  if (AttachedSprite && KillAttachedSprite == 1) AttachedSprite->Kill();
  AttachedSprite.reset();
  return 0;
}

// ---- Movement ----

void TSprite::MovePoint(float& px, float& py) {
  // The point moves with the old velocity; gravity changes it for the next tick.
  px += dx * Delta;
  py += dy * Delta;
  if (xgravity != 0) dx += xgravity * Delta;
  if (ygravity != 0) dy += ygravity * Delta;
}

int TSprite::Move() {
  MovePoint(x, y);
  return 0;
}

int TSprite::MoveOriginalCoords() {
  // Uses the same dx and dy as Move, so calling both in one tick applies gravity to the velocity
  // twice.
  MovePoint(ox, oy);
  return 0;
}

int TSprite::MoveAttachedSprite() {
  if (AttachedSprite) {
    // Call this before Move when gravity is set: Move travels with the old velocity and then
    // changes it, and the two sprites would drift apart.
    AttachedSprite->x += dx * Delta;
    AttachedSprite->y += dy * Delta;
  }
  return 0;
}

int TSprite::MoveLeft() {
  x -= xspeed * Delta;
  return BoundsCheck();
}

int TSprite::MoveRight() {
  x += xspeed * Delta;
  return BoundsCheck();
}

int TSprite::MoveUp() {
  y -= yspeed * Delta;
  return BoundsCheck();
}

int TSprite::MoveDown() {
  y += yspeed * Delta;
  return BoundsCheck();
}

int TSprite::MoveForward() {
  double a = double(Rotation) * kDegToRad;
  // Rotation 0 points up the screen and 90 points right, since y grows downwards. dx and dy are
  // overwritten, so speed gained from gravity is lost at the next call.
  dx = float(std::sin(a)) * speed;
  dy = -float(std::cos(a)) * speed;
  return Move();
}

int TSprite::BoundsCheck() {
  // Treats x and y as the centre of the picture: with a width of 800 and a w2 of 16, x stays
  // within 16 to 784. The half sizes do not include the scale.
  if (x < w2)
    x = w2;
  else if (x > float(ScreenWidth) - w2)
    x = float(ScreenWidth) - w2;
  if (y < h2)
    y = h2;
  else if (y > float(ScreenHeight) - h2)
    y = float(ScreenHeight) - h2;
  return 0;
}

int TSprite::OutOfBounds() {
  bool mid = image && image->midhandled;
  if (mid) {
    // Out means wholly off the screen. A centred picture has to pass the edge by half its size,
    // one placed by its corner by its full size at the left and top.
    if (x < -w2 || x > float(ScreenWidth) + w2 || y < -h2 || y > float(ScreenHeight) + h2) return 1;
  } else {
    if (x < float(-w) || x > float(ScreenWidth) || y < float(-h) || y > float(ScreenHeight)) return 1;
  }
  return 0;
}

// ---- Frame animation ----

int TSprite::ManageAnim() {
  if (FramesTotal <= 1) return 0;
  // AnimReverse flips the natural direction, which is falling for an AnimCounterDir of 0 and
  // rising otherwise.
  bool rising = AnimCounterDir ? AnimReverse == 0 : AnimReverse == 1;
  int result;
  if (rising) {
    AnimCounter += Delta;
    result = AnimBoundsCheckUpper();
  } else {
    AnimCounter -= Delta;
    result = AnimBoundsCheckLower();
  }
  frame = CalcAnimFrame(AnimCounter, AnimLength, FramesTotal, AnimCounterDir);
  return result;
}

int TSprite::AnimBoundsCheckLower() {
  if (AnimCounter > 0) return 0;
  if (PingPong == 1) {
    // Mirrors the overshoot and skips one frame length, so the frame at the turn is not shown for
    // two spells. With a FrameLength of 25, -2 becomes 27.
    AnimCounter = -AnimCounter + FrameLength;
    AnimReverse = 1;
    if (AnimCounter == 0) AnimCounter = 0.01f;
    return 1;
  }
  if (Loop == 1) {
    // A LoopCount of 3 plays three passes: two ends wrap and the third stops. A count of 0 loops
    // without end.
    if (LoopCount > 0) {
      --LoopCount;
      if (LoopCount == 0) {
        Loop = 0;
        AnimCounter = 0.01f;
        return 1;
      }
    }
    // Adding the length keeps the overshoot: with a length of 100, -2 becomes 98.
    AnimCounter += float(AnimLength);
  } else {
    AnimCounter = 0.01f;
  }
  if (AnimStoppedFunction) AnimStoppedFunction(*this);
  return 1;
}

int TSprite::AnimBoundsCheckUpper() {
  if (AnimCounter < float(AnimLength)) return 0;
  if (PingPong == 1) {
    // The same turn at the upper end: with a length of 100 and a FrameLength of 25, 103 becomes
    // 72.
    AnimCounter = 2.0f * float(AnimLength) - AnimCounter - FrameLength;
    AnimReverse = 0;
    return 1;
  }
  if (Loop == 1) {
    if (LoopCount > 0) {
      --LoopCount;
      if (LoopCount == 0) {
        Loop = 0;
        AnimCounter = float(AnimLength);
        return 1;
      }
    }
    AnimCounter -= float(AnimLength);
  } else {
    // A finished run rests on the end value, so the next tick comes here again and calls
    // AnimStoppedFunction again.
    AnimCounter = float(AnimLength);
  }
  if (AnimStoppedFunction) AnimStoppedFunction(*this);
  return 1;
}

// ---- Scale, rotation, glow ----

int TSprite::ManageScale() {
  if (ScaleCounter > 0) {
    // The last tick is applied in full even if less than Delta was left, so the final scale can go
    // slightly past speed times length.
    ScaleCounter -= Delta;
    ScaleX += ScaleXSpeed * Delta;
    ScaleY += ScaleYSpeed * Delta;
  }
  return 0;
}

int TSprite::ManageRotation() {
  if (RotationLoop == 1) {
    Rotation += RotationSpeed * Delta;
    // One turn is added or taken off per tick, which keeps the angle in range as long as a step is
    // below 360.
    if (Rotation >= 360)
      Rotation -= 360;
    else if (Rotation < 0)
      Rotation += 360;
  } else if (RotationCounter > 0) {
    RotationCounter -= Delta;
    Rotation += RotationSpeed * Delta;
  }
  return 0;
}

int TSprite::ManageGlow() {
  if (GlowMode == 2) {
    if (Glow > 0) {
      Glow -= GlowSpeed * Delta;
      if (Glow <= 0) Glow = 0;
    }
  } else if (GlowMode == 3 && GlowCounter) {
    GlowCounter->Manage();
    // The absolute sine gives two pulses per turn. With a minimum of 0.2, a range of 0.6 and a
    // ratio of -0.5, the glow is 0.5.
    Glow = GlowMin + GlowRange * std::fabs(GlowCounter->ratio);
  }
  return 0;
}

// ---- Drawing ----

std::shared_ptr<TGameImage> TSprite::DrawnPicture() const { return AlternativeImage ? AlternativeImage : image; }

int TSprite::DrawnFrame() {
  // An idle counter selects the fixed ImageFrame, so a sprite without animation can still show a
  // chosen frame.
  return AnimCounter > 0 ? CalcAnimFrame(AnimCounter, AnimLength, FramesTotal, AnimCounterDir) : ImageFrame;
}

void TSprite::BeginTransform(bool tint) {
  // This is global drawing state, so EndTransform must follow with the same tint argument, or
  // later drawing would inherit it.
  platform::SetScale(BaseScaleX * ScaleX, BaseScaleY * ScaleY);
  platform::SetRotation(Rotation);
  if (UseAlpha == 1) platform::SetAlpha(Alpha);
  if (tint && Color) Color->ApplyNoAlpha();
}

void TSprite::EndTransform(bool tint) {
  platform::SetScale(1.0f, 1.0f);
  platform::SetRotation(0);
  if (UseAlpha == 1) platform::SetAlpha(1.0f);
  if (tint && Color) platform::SetColour(255, 255, 255);
}

int TSprite::Draw() {
  DoDraw();
  // A second pass over the finished picture, in light blend, so the glow brightens what is already
  // there.
  if (GlowMode > 0) DrawLight(Glow, 1.0f, 1.0f, 1.0f, nullptr);
  return 0;
}

int TSprite::DoDraw() {
  if (!visible) return 0;
  BeginTransform(true);
  if (RoundCoords == 1)
    DrawRounded();
  else
    DrawNormal();
  EndTransform(true);
  return 0;
}

void TSprite::DrawPictureAt(float px, float py, bool rounded, int scrolled) {
  auto picture = DrawnPicture();
  if (!picture || !picture->image) return;
  int f = DrawnFrame();
  // Drawn first so that it lies beneath the picture. It works out its place from x and y again,
  // not from px and py, which is why it has to be told about scrolling.
  DrawShadow(picture, f, scrolled);
  if (UseOffset == 1) {
    px += offx;
    py += offy;
  }
  if (rounded) {
    // Rounds halves upwards: 10.5 becomes 11 and 10.4 becomes 10.
    px = std::floor(px + 0.5f);
    py = std::floor(py + 0.5f);
  }
  platform::DrawImage(*picture->image, px, py, f);
}

int TSprite::DrawNormal() {
  DrawPictureAt(x, y, false, 0);
  return 0;
}

// Only the picture is rounded, not its shadow.
int TSprite::DrawRounded() {
  DrawPictureAt(x, y, true, 0);
  return 0;
}

int TSprite::DrawShadow(const std::shared_ptr<TGameImage>& picture, int f, int scrolled) {
  if (!Shadow || !picture || !picture->image) return 0;
  int r, g, b;
  // Saved because a caller such as DrawLight may have set a colour that the picture, drawn after
  // the shadow, still needs.
  platform::GetColour(r, g, b);
  platform::SetColour(0, 0, 0);
  // The shadow fades with its sprite: a ShadowAlpha of 0.5 and an Alpha of 0.5 give 0.25.
  platform::SetAlpha(ShadowAlpha * Alpha);
  float px = x + ShadowX, py = y + ShadowY;
  if (UseOffset == 1) {
    px += offx;
    py += offy;
  }
  if (scrolled && Game) {
    px -= Game->ScrollX;
    py -= Game->ScrollY;
  }
  platform::DrawImage(*picture->image, px, py, f);
  if (Color)
    Color->ApplyNoAlpha();
  else
    platform::SetColour(r, g, b);
  platform::SetAlpha(Alpha);
  return 0;
}

int TSprite::DrawLight(float intensity, float r, float g, float b, const std::shared_ptr<TGameImage>& picture) {
  if (!visible) return 0;
  platform::SetBlendMode(platform::BLEND_LIGHT);
  float k = intensity * 255.0f;
  // An intensity of 0.5 with r at 1 gives 127, the fraction being cut off.
  platform::SetColour(int(k * r), int(k * g), int(k * b));
  // DoDraw picks this up through DrawnPicture; null leaves the sprite's own image in use. It must
  // be reset afterwards, or normal drawing would go on showing the light picture.
  AlternativeImage = picture;
  DoDraw();
  AlternativeImage.reset();
  platform::SetBlendMode(platform::BLEND_ALPHA);
  platform::SetColour(255, 255, 255);
  return 1;
}

int TSprite::DrawWithOffset() {
  auto picture = DrawnPicture();
  if (!picture || !picture->image) return 0;
  BeginTransform(false);
  // Turns a world position into a screen position: x 500 with a ScrollX of 200 is drawn at 300.
  // The final 1 makes the shadow subtract the same scroll.
  DrawPictureAt(x - Game->ScrollX, y - Game->ScrollY, false, 1);
  EndTransform(false);
  return 0;
}
