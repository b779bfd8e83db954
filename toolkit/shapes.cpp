// TBox, TAccuratePoint, TCircle, TVector, TLine and the circle-line test.
// Depends on toolkit/shapes.h, platform/draw.h.
#include "toolkit/shapes.h"

#include <algorithm>
#include <cmath>

#include "platform/draw.h"

// ---- TBox, TAccuratePoint, TCircle ----

std::shared_ptr<TBox> TBox::Create(float x, float y, float w, float h, const std::shared_ptr<TColor>& color) {
  auto b = std::make_shared<TBox>();
  b->Init(x, y, w, h, color);
  return b;
}

void TBox::Draw() {
  if (!Color) return;
  Color->Apply();
  platform::FillRect(X, Y, W, H);
  Color->Restore();
}

void TBox::Init(float x, float y, float w, float h, const std::shared_ptr<TColor>& color) {
  X = x;
  Y = y;
  W = w;
  H = h;
  Color = color;
}

// Without its colour the box no longer draws anything.
void TBox::Kill() { Color.reset(); }

void TAccuratePoint::Set(float x, float y) {
  X = x;
  Y = y;
}

std::shared_ptr<TCircle> TCircle::Create(float x, float y, int r, const std::shared_ptr<TColor>& color) {
  auto c = std::make_shared<TCircle>();
  c->x = x;
  c->y = y;
  c->r = float(r);
  c->Color = color;
  return c;
}

// Unlike a box, a circle without a colour is still drawn, in whatever colour is current.
void TCircle::Draw() {
  if (Color) Color->Apply();
  // The oval is given by its bounding box: centre (50, 50) and radius 10 give a corner at (40, 40)
  // and sides of 20.
  platform::FillOval(x - r, y - r, 2 * r, 2 * r);
  if (Color) Color->Restore();
}

// ---- TVector ----

std::shared_ptr<TVector> TVector::Create(double x, double y) {
  auto v = std::make_shared<TVector>();
  v->x = x;
  v->y = y;
  return v;
}

std::shared_ptr<TVector> TVector::CreateFromPoints(double x1, double y1, double x2, double y2) {
  return Create(x2 - x1, y2 - y1);
}

std::shared_ptr<TVector> TVector::CreateFromVectorsAdded(const TVector& a, const TVector& b) {
  // Working on a copy leaves both arguments unchanged.
  auto v = a.CreateCopy();
  v->AddVector(b);
  return v;
}

std::shared_ptr<TVector> TVector::CreateFromVectorScaled(const TVector& a, double k) {
  auto v = a.CreateCopy();
  v->Scale(k);
  return v;
}

std::shared_ptr<TVector> TVector::CreateFromVectorsSubtracted(const TVector& a, const TVector& b) {
  auto v = a.CreateCopy();
  v->SubtractVector(b);
  return v;
}

void TVector::AddVector(const TVector& v) {
  x += v.x;
  y += v.y;
}

double TVector::CalcLength() const { return std::sqrt(x * x + y * y); }

// A quarter turn that keeps the length: (3, 4) becomes (-4, 3). Callers that need a unit normal
// must normalise it themselves.
std::shared_ptr<TVector> TVector::CalcNormal() const { return Create(-y, x); }

// Needs a nonzero x to give a finite slope.
double TVector::CalcSlope() const { return y / x; }

std::shared_ptr<TVector> TVector::CreateCopy() const { return Create(x, y); }

void TVector::CopyFrom(const TVector& v) {
  x = v.x;
  y = v.y;
}

double TVector::DotProduct(const TVector& v) const { return x * v.x + y * v.y; }

void TVector::Draw(float px, float py, int lastPixel) const {
  platform::DrawLine(px, py, px + float(x), py + float(y), lastPixel != 0);
}

void TVector::Multiply(double k) {
  x *= k;
  y *= k;
}

void TVector::Normalise() {
  double l = CalcLength();
  if (l == 0) return;
  x /= l;
  y /= l;
}

// Mirrors the vector at a surface by taking away twice its part along the normal. For (3, 4) and
// the surface (1, 0) the normal is (0, 1) and d is 4, so the result is (3, -4). Which of the two
// normals is used does not matter, since its sign cancels out.
void TVector::Rebound(const TVector& surface) {
  auto n = surface.CalcNormal();
  // The formula holds only for a unit normal; this also makes the surface's length irrelevant. A
  // zero surface leaves a zero normal and so an unchanged vector.
  n->Normalise();
  double d = DotProduct(*n);
  x -= 2 * d * n->x;
  y -= 2 * d * n->y;
}

void TVector::Reverse() {
  x = -x;
  y = -y;
}

void TVector::Rotate(double degrees) {
  double a = degrees * 3.14159265358979323846 / 180.0;
  // Both results need the old x and y, so neither member is written until both are computed. 90
  // degrees turns (1, 0) into (0, 1), apart from rounding.
  double nx = x * std::cos(a) - y * std::sin(a);
  double ny = x * std::sin(a) + y * std::cos(a);
  x = nx;
  y = ny;
}

void TVector::Scale(double k) { Multiply(k); }

void TVector::SubtractVector(const TVector& v) {
  x -= v.x;
  y -= v.y;
}

std::shared_ptr<TVector> VectorAdd(const TVector& a, const TVector& b) { return TVector::CreateFromVectorsAdded(a, b); }

std::shared_ptr<TVector> VectorScale(const TVector& a, double k) { return TVector::CreateFromVectorScaled(a, k); }

std::shared_ptr<TVector> VectorSubtract(const TVector& a, const TVector& b) {
  return TVector::CreateFromVectorsSubtracted(a, b);
}

// ---- TLine ----

std::shared_ptr<TLine> TLine::Create(double sx, double sy, double ex, double ey) {
  auto l = std::make_shared<TLine>();
  l->sx = sx;
  l->sy = sy;
  l->ex = ex;
  l->ey = ey;
  return l;
}

std::shared_ptr<TLine> TLine::CreateFromVector(double x, double y, const TVector& vector) {
  return Create(x, y, x + vector.x, y + vector.y);
}

// The stored length is refreshed only here; call it again after the ends change, including after
// SetFromVector.
void TLine::CalcLength() { length = std::sqrt((ex - sx) * (ex - sx) + (ey - sy) * (ey - sy)); }

double TLine::CalcSlope() const { return (ey - sy) / (ex - sx); }

void TLine::Draw(int lastPixel) const {
  if (Color) Color->Apply();
  platform::DrawLine(float(sx), float(sy), float(ex), float(ey), lastPixel != 0);
  if (Color) Color->Restore();
}

std::shared_ptr<TVector> TLine::GetVector() const { return TVector::Create(ex - sx, ey - sy); }

// Replaces both ends but leaves length and Color as they were.
void TLine::SetFromVector(const TVector& vector, int x, int y) {
  sx = x;
  sy = y;
  ex = x + vector.x;
  ey = y + vector.y;
}

// Finds the point of the segment nearest to the centre and compares distances. For the line (0, 0)
// to (10, 0) and a circle at (13, 4) with radius 5, t is 1.3, clamped to 1. The nearest point is
// (10, 0), and 9 + 16 <= 25 gives 1.
int CircleLineCollide(const TCircle& circle, const TLine& line) {
  double vx = line.ex - line.sx, vy = line.ey - line.sy;
  double len2 = vx * vx + vy * vy;
  // A line of no length would divide by zero, so t = 0 tests its start point alone.
  double t = len2 > 0 ? ((double(circle.x) - line.sx) * vx + (double(circle.y) - line.sy) * vy) / len2 : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  double nx = line.sx + t * vx - double(circle.x), ny = line.sy + t * vy - double(circle.y);
  // Comparing squares avoids the root; a circle that just touches the line counts as a hit.
  return nx * nx + ny * ny <= double(circle.r) * double(circle.r) ? 1 : 0;
}
