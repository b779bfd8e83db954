// Shapes and geometry: TBox (a filled rectangle with a colour), TAccuratePoint
// (a float point), and the framework's circle, collision object, line and
// vector classes. Depends on core/color.h and platform/draw.h.
#pragma once

#include <memory>

#include "core/color.h"

// Holds the plain data and arithmetic for drawing simple shapes and for working with directions
// and distances. Boxes, circles and lines carry an optional shared colour, which is applied before
// drawing and restored afterwards. Vectors carry no position: a line can be built from a start
// point and a vector, and gives its vector back through GetVector. The fields are public and
// nothing watches them, so a derived value such as a line's length has to be recalculated on
// request.
class TBox {
 public:
  virtual ~TBox() = default;

  int Active = 1;
  std::shared_ptr<TColor> Color;
  float X = 0, Y = 0, W = 0, H = 0;

  static std::shared_ptr<TBox> Create(float x, float y, float w, float h, const std::shared_ptr<TColor>& color);
  // Nothing without a colour.
  virtual void Draw();
  virtual void Init(float x, float y, float w, float h, const std::shared_ptr<TColor>& color);
  virtual void Kill();
};

class TAccuratePoint {
 public:
  virtual ~TAccuratePoint() = default;
  float X = 0, Y = 0;
  virtual void Set(float x, float y);
};

class TCircle {
 public:
  virtual ~TCircle() = default;

  std::shared_ptr<TColor> Color;
  // x and y are the centre, not a corner. Create takes a whole-number radius, but r itself may
  // hold a fraction.
  float r = 0, x = 0, y = 0;

  static std::shared_ptr<TCircle> Create(float x, float y, int r, const std::shared_ptr<TColor>& color);
  virtual void Draw();
};

class TCollideObject {
 public:
  virtual ~TCollideObject() = default;
  int Value = 0;
};

// A direction with a length, in doubles. The Create functions, CreateCopy and CalcNormal return
// new objects, while AddVector, SubtractVector, Multiply, Scale, Normalise, Rebound, Reverse and
// Rotate change the vector itself.
class TVector {
 public:
  virtual ~TVector() = default;

  double x = 0, y = 0;

  static std::shared_ptr<TVector> Create(double x, double y);
  static std::shared_ptr<TVector> CreateFromPoints(double x1, double y1, double x2, double y2);
  static std::shared_ptr<TVector> CreateFromVectorsAdded(const TVector& a, const TVector& b);
  static std::shared_ptr<TVector> CreateFromVectorScaled(const TVector& a, double k);
  static std::shared_ptr<TVector> CreateFromVectorsSubtracted(const TVector& a, const TVector& b);
  virtual void AddVector(const TVector& v);
  virtual double CalcLength() const;
  virtual std::shared_ptr<TVector> CalcNormal() const;
  virtual double CalcSlope() const;
  virtual std::shared_ptr<TVector> CreateCopy() const;
  virtual void CopyFrom(const TVector& v);
  virtual double DotProduct(const TVector& v) const;
  virtual void Draw(float x, float y, int lastPixel) const;
  virtual void Multiply(double k);
  // A zero vector stays zero.
  virtual void Normalise();
  virtual void Rebound(const TVector& surface);
  virtual void Reverse();
  virtual void Rotate(double degrees);
  virtual void Scale(double k);
  virtual void SubtractVector(const TVector& v);
};

// These three return a new vector and leave their arguments alone, unlike the members that work in
// place.
std::shared_ptr<TVector> VectorAdd(const TVector& a, const TVector& b);
std::shared_ptr<TVector> VectorScale(const TVector& a, double k);
std::shared_ptr<TVector> VectorSubtract(const TVector& a, const TVector& b);

class TLine {
 public:
  virtual ~TLine() = default;

  double sx = 0, sy = 0, ex = 0, ey = 0;
  // Stays 0 until CalcLength is called and does not follow later changes to the ends.
  double length = 0;
  std::shared_ptr<TColor> Color;

  static std::shared_ptr<TLine> Create(double sx, double sy, double ex, double ey);
  static std::shared_ptr<TLine> CreateFromVector(double x, double y, const TVector& vector);
  virtual void CalcLength();
  // Needs ex to differ from sx for a finite result.
  virtual double CalcSlope() const;
  virtual void Draw(int lastPixel) const;
  virtual std::shared_ptr<TVector> GetVector() const;
  virtual void SetFromVector(const TVector& vector, int x, int y);
};

// 1 when the segment's nearest point lies within the circle's radius.
int CircleLineCollide(const TCircle& circle, const TLine& line);
