// TBitmapFont: descriptor reading, measuring and glyph drawing. Depends on
// platform images, drawing and strings, core/errors.h (fatal loaders),
// core/drawhelpers.h, core/systeminfo.h (RoundToInt), core/texthelpers.h,
// core/color.h and toolkit/font.h (text-shadow globals).
#include "toolkit/bitmapfont.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "core/color.h"
#include "core/drawhelpers.h"
#include "core/errors.h"
#include "core/systeminfo.h"
#include "core/texthelpers.h"
#include "platform/draw.h"
#include "platform/files.h"
#include "toolkit/font.h"

namespace {

constexpr double kDegToRad = 3.14159265358979323846 / 180.0;

bool StartsWith(const TString& s, const TString& prefix) { return s.compare(0, prefix.size(), prefix) == 0; }

// The slice of n characters after the first occurrence of key, or "" when the
// key is absent (its value then reads as 0).
TString SliceAfter(const TString& line, const TString& key, size_t n) {
  const size_t p = line.find(key);
  if (p == TString::npos) return TString();
  // The slice may run into the next field: "x=12 y=30" with n 4 gives "12 y".
  return line.substr(p + key.size(), n);
}

// A slice of plain digits never reads beyond 9999; exponent forms ("9e99")
// are held to the same range, so that no measure of the font can run away.
constexpr double kMaxDescriptorNumber = 9999.0;

double NumberAfter(const TString& line, const TString& key, size_t n) {
  return std::clamp(platform::TextToDouble(SliceAfter(line, key, n)), -kMaxDescriptorNumber, kMaxDescriptorNumber);
}

// Measures of long texts can pass the int range: they stop at its ends.
int SaturatedInt(double v) {
  // NaN fails every comparison below and would reach the cast, which is undefined for it and for
  // values outside the int range.
  if (!(v == v)) return 0;
  if (v >= double(INT_MAX)) return INT_MAX;
  if (v <= double(INT_MIN)) return INT_MIN;
  return int(v);
}

}  // namespace

// All slots start as glyphs of zero size and advance. Slot 0 stays that way because StoreGlyph
// rejects id 0, so a character the font lacks measures nothing and is not painted.
TBitmapFont::TBitmapFont()
    : ID(size_t(INITIAL_ARRAY_SIZE), 0),
      width(size_t(INITIAL_ARRAY_SIZE), 0.0),
      height(size_t(INITIAL_ARRAY_SIZE), 0.0),
      xAdvance(size_t(INITIAL_ARRAY_SIZE), 0.0),
      xOffset(size_t(INITIAL_ARRAY_SIZE), 0.0),
      yOffset(size_t(INITIAL_ARRAY_SIZE), 0.0),
      xPos(size_t(INITIAL_ARRAY_SIZE), 0.0),
      yPos(size_t(INITIAL_ARRAY_SIZE), 0.0) {}

int BitmapFontWrapWidth(const TBitmapFont& font, const TString& text) { return SaturatedInt(font.StringWidth(text)); }

std::shared_ptr<TBitmapFont> TBitmapFont::Create(const TString& url, int flags, int, int yAdjust) {
  auto f = std::make_shared<TBitmapFont>();
  // The page keeps its handle at the top-left corner; the setting is put back
  // for whatever is loaded after it.
  const bool autoCentre = platform::AutoCentreHandles();
  platform::SetAutoCentreHandles(false);
  f->Image = LoadImageSafe(url + u".png", flags);
  platform::SetAutoCentreHandles(autoCentre);
  const TString path = url + u".fnt";
  std::unique_ptr<platform::TStream> s = ReadFileSafe(path);
  if (s->Size() > MAX_DESCRIPTOR_BYTES) ReportError(u"Error loading file " + path, 1);
  // Line by line: a file of empty lines costs no memory.
  f->ReadDescriptorLines(
      [&s](TString& line) {
        if (s->AtEnd()) return false;
        line = s->ReadLine8();
        return true;
      },
      yAdjust);
  s->Close();
  // Must follow the reading, since it needs the y offset of the letter A.
  if (BitmapFontAutoDrawOffsetY == 1) f->CalcDrawOffsetY();
  return f;
}

void TBitmapFont::ReadDescriptor(const std::vector<TString>& lines, int yAdjust) {
  size_t i = 0;
  ReadDescriptorLines(
      [&](TString& line) {
        if (i >= lines.size()) return false;
        line = lines[i++];
        return true;
      },
      yAdjust);
}

// Expects the scale line, an optional info line, the line with the page size, optional page and
// chars lines, then glyph lines up to the first kerning line, the glyph limit or the end of the
// source.
void TBitmapFont::ReadDescriptorLines(const std::function<bool(TString&)>& nextLine, int yAdjust) {
  bool ended = false;
  // Once the source has ended it is not asked again; further calls give empty lines, so the header
  // steps need no end checks of their own.
  auto next = [&]() {
    TString line;
    if (!ended && !nextLine(line)) ended = true;
    return line;
  };
  // The first line is always consumed, whether or not it holds the scale.
  TString line = next();
  if (platform::UpperCase(line.substr(0, 6)) == u"SCALEF") {
    // Only four characters are read: "scaleF=1.125" gives 1.12.
    TString value = SliceAfter(line, u"scaleF=", 4);
    if (line.find(u"scaleF=") == TString::npos) value = SliceAfter(line, u"ScaleF=", 4);
    ScaleFactor = std::clamp(platform::TextToDouble(value), 0.0, MAX_SCALE_FACTOR);
  } else {
    ScaleFactor = 1.0;
  }
  line = next();
  if (StartsWith(line, u"info")) line = next();
  TextureW = NumberAfter(line, u"scaleW=", 4);
  TextureH = NumberAfter(line, u"scaleH=", 4);
  line = next();
  if (StartsWith(line, u"page")) line = next();
  if (StartsWith(line, u"chars")) line = next();
  for (;;) {
    if (StartsWith(line, u"kerning")) break;
    // Stops before the 16-bit NumChars would overflow. NumExtraChars never exceeds it, so it is
    // covered too.
    if (NumChars >= MAX_GLYPHS) break;
    StoreGlyph(line, yAdjust);
    line = next();
    // Tested after the fetch, so the last real line has already been stored.
    if (ended) break;
  }
}

// Codes below 256 are their own slot, and a repeated one overwrites the earlier glyph. Larger
// codes take slots from 256 up in order of arrival: if 8364 comes first it gets slot 256. A
// repeated large code takes a further slot, but FindChar keeps answering the first.
void TBitmapFont::StoreGlyph(const TString& line, int yAdjust) {
  const int id = platform::TextToInt(SliceAfter(line, u"id=", 5));
  // Text is 16-bit: a larger code could never be drawn.
  if (id <= 0 || id > 0xFFFF) return;
  int slot = id;
  if (id >= FIRST_EXTRA_SLOT) {
    slot = FIRST_EXTRA_SLOT + NumExtraChars;
    // Extra slots are handed out one by one, so a single growth is enough: the 151st extra glyph
    // needs slot 406 and raises ArraySize to 506.
    if (slot >= ArraySize) ExpandArrays();
    ++NumExtraChars;
  }
  const size_t k = size_t(slot);
  ID[k] = id;
  xPos[k] = NumberAfter(line, u"x=", 4);
  yPos[k] = NumberAfter(line, u"y=", 4);
  // Three characters hold 999 at most, or -99 for the offsets.
  width[k] = NumberAfter(line, u"width=", 3);
  height[k] = NumberAfter(line, u"height=", 3);
  xOffset[k] = NumberAfter(line, u"xoffset=", 3);
  yOffset[k] = NumberAfter(line, u"yoffset=", 3) + double(yAdjust);
  xAdvance[k] = NumberAfter(line, u"xadvance=", 3);
  ++NumChars;
}

// The arrays are parallel and indexed by the same slot, so they must grow together. Stored glyphs
// keep their slots and new ones start at zero.
void TBitmapFont::ExpandArrays() {
  ArraySize += ARRAY_GROWTH;
  const size_t n = size_t(ArraySize);
  if (ID.size() < n) ID.resize(n, 0);
  for (std::vector<double>* a : {&width, &height, &xAdvance, &xOffset, &yOffset, &xPos, &yPos}) {
    if (a->size() < n) a->resize(n, 0.0);
  }
}

// A linear search, repeated for each large code every time a text is measured or drawn.
int TBitmapFont::FindChar(char16_t c) const {
  const int end = FIRST_EXTRA_SLOT + int(NumExtraChars);
  for (int slot = FIRST_EXTRA_SLOT; slot < end && slot < int(ID.size()); ++slot) {
    if (ID[size_t(slot)] == int(c)) return slot;
  }
  return 0;
}

int TBitmapFont::SlotOf(char16_t c) const { return c < FIRST_EXTRA_SLOT ? int(c) : FindChar(c); }

// The gap belongs between glyphs, so the one after the last is taken off: advances 10 and 12 with
// gap 2 and scale 0.5 give (26 - 2) * 0.5 = 12. The platform's drawing scale is not included; Draw
// multiplies it in.
double TBitmapFont::StringWidth(const TString& text) const {
  double w = 0;
  for (char16_t c : text) w += xAdvance[size_t(SlotOf(c))] + CharGap;
  if (w > 0) w -= CharGap;
  return w * ScaleFactor;
}

// Averages the glyphs that have a height, so spaces without one do not pull it down. With the
// minus-one divisor, six glyphs 10 high give 60 / 5 = 12.
double TBitmapFont::StringHeight(const TString& text) const {
  if (BitmapFontUseAccurateHeight == 1) return StringHeightAccurate(text);
  double sum = 0;
  int count = 0;
  for (char16_t c : text) {
    const double h = height[size_t(SlotOf(c))];
    if (h > 0) {
      sum += h;
      ++count;
    }
  }
  if (count == 0) return 0;
  // The average over one less than the count; with a single glyph there is
  // nothing to take one away from, so its own height stands.
  int divisor = count;
  if (BitmapFontHeightAverageMinusOne == 1 && count > 1) divisor = count - 1;
  return sum / double(divisor) * ScaleFactor;
}

// Finds the lowest edge any glyph reaches below the drawing position: height 20 with y offset 4
// gives 24 before scaling. The very low start value lets negative edges count.
double TBitmapFont::StringHeightAccurate(const TString& text) const {
  if (text.empty()) return 0;
  double best = -1e300;
  for (char16_t c : text) {
    const size_t k = size_t(SlotOf(c));
    best = std::max(best, height[k] + yOffset[k] + double(DrawOffsetY));
  }
  return best * ScaleFactor;
}

double TBitmapFont::StringHeightVertical(const TString& text) const {
  double sum = 0;
  for (char16_t c : text) {
    const size_t k = size_t(SlotOf(c));
    // A space takes three quarters of its advance as its height: 8 gives 6.
    sum += c == u' ' ? xAdvance[k] * 0.75 : height[k];
  }
  return sum * ScaleFactor;
}

// Never enlarges: a text 200 wide in 150 gives 0.75, one that fits gives 1. An empty text also
// gives 1 without a division, as long as maxWidth is not negative.
float TBitmapFont::CalcReducedScale(const TString& text, int maxWidth) const {
  const double w = StringWidth(text);
  return w > double(maxWidth) ? float(double(maxWidth) / w) : 1.0f;
}

TString TBitmapFont::TruncateString(const TString& text, int maxWidth) const {
  // StringWidth includes ScaleFactor, so maxWidth is taken in unscaled font units: at scale 0.5,
  // 100 allows a measured width of 50.
  const double limit = double(maxWidth) * ScaleFactor;
  size_t n = 0;
  while (n < text.size() && StringWidth(text.substr(0, n + 1)) <= limit) ++n;
  return text.substr(0, n);
}

// Cancels the y offset of the letter A, so that Draw puts the top of a capital A at y itself.
void TBitmapFont::CalcDrawOffsetY() { DrawOffsetY = -SaturatedInt(yOffset[size_t(u'A')]); }

int TBitmapFont::CalcVRAM() const {
  if (!Image) return 0;
  return NextPowerOf2(Image->Width()) * 4 * NextPowerOf2(Image->Height());
}

// Draw follows the curve only while both values are non-zero.
void TBitmapFont::SetCurvature(float w, float h) {
  CurvatureWidth = w;
  CurvatureHeight = h;
}

void TBitmapFont::ClearCurvature() { SetCurvature(0, 0); }

// With ChangeHandle set, Draw changes HandleX as it goes and moves the page's handle, so neither
// is back at its start afterwards.
void TBitmapFont::ResetHandle() {
  ChangeHandle = 0;
  HandleX = HandleY = 0;
  if (Image) Image->SetHandle(0, 0);
}

void TBitmapFont::Precache() { PrecacheImage(Image); }

// Gives up only this font's hold on the page. The glyph measures stay, so texts can still be
// measured, and Draw paints nothing.
void TBitmapFont::Kill() { Image.reset(); }

// Places glyphs in one of two ways: normally x or y advances from glyph to glyph; with
// ChangeHandle the position stays fixed and the page's handle moves instead, so the whole text
// shares one origin. A call with shadow set paints the shadow alone, and the text itself needs a
// second call.
int TBitmapFont::Draw(const TString& text, double x, double y, int centre, int right, int roundX, int roundY,
                      int shadow, int centreVertically, int vertical, const TColorArray& colours) {
  if (text.empty()) return 0;
  int r = 255, g = 255, b = 255;
  if (shadow) {
    platform::GetColour(r, g, b);
    platform::SetColour(0, 0, 0);
    platform::SetAlpha(TextShadowAlpha * TextAlpha);
    x += double(TextShadowX);
    y += double(TextShadowY);
  }
  float sxf, syf;
  platform::GetScale(sxf, syf);
  const double sx = double(sxf), sy = double(syf);
  // Glyph offsets and advances use both scales, the platform's and the font's.
  const double h = sx * ScaleFactor, v = sy * ScaleFactor;
  const double textWidth = StringWidth(text);
  if (vertical == 0) {
    if (ChangeHandle) {
      if (centre) HandleX += textWidth / 2;
      if (right) HandleX += textWidth * sx;
      if (centreVertically) HandleY += StringHeight(TestString) / 2 * sy;
    } else {
      // textWidth already holds the font's scale, so only the platform's is added: width 100 at
      // scale 2 moves x from 400 to 300.
      if (centre) x -= textWidth / 2 * sx;
      if (right) x -= textWidth * sx;
      // Measured on TestString, not on the text, so lines with different letters sit at the same
      // height.
      if (centreVertically) y -= StringHeight(TestString) / 2 * sy;
    }
  }
  if (ChangeHandle) {
    HandleX += HandleX - HandleX * ScaleFactor;
    HandleY += HandleY - HandleY * ScaleFactor;
  }
  const bool curved = CurvatureHeight != 0 && CurvatureWidth != 0;
  double curveShift = 0;
  if (curved) {
    // What the text leaves free of the curve's width: 300 with a text of 200 shifts it by 50 when
    // centred and by 100 when right-aligned.
    const double slack = double(CurvatureWidth) - textWidth * sx;
    if (centre) curveShift = slack / 2;
    if (right) curveShift = slack;
  }
  size_t colourIndex = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const char16_t c = text[i];
    const size_t k = size_t(SlotOf(c));
    double gx, gy;
    if (ChangeHandle) {
      gx = x;
      gy = y;
    } else {
      gx = x + xOffset[k] * h;
      gy = vertical == 0 ? y + (yOffset[k] + double(DrawOffsetY)) * v : y;
    }
    const double dw = width[k] * ScaleFactor, dh = height[k] * ScaleFactor;
    if (vertical != 0) {
      // In vertical text each glyph is aligned by its own width.
      if (centre) gx -= dw / 2 * sx;
      if (right) gx -= dw * sx;
    }
    if (curved) {
      const TString one(1, c);
      // The curve is sampled at the middle of the glyph. With an angle of 180, a glyph halfway
      // along gets sin 90 = 1 and moves by the full CurvatureHeight, while those at the ends
      // hardly move.
      const double d = (StringWidth(text.substr(0, i)) + StringWidth(one) / 2) * sx + curveShift;
      gy += std::sin(d / double(CurvatureWidth) * double(CurvatureAngle) * kDegToRad) * double(CurvatureHeight);
    }
    // Snaps only at a combined scale of exactly 1; scaled text keeps fractional positions.
    if (roundX && h == 1.0) gx = RoundToInt(float(gx));
    if (roundY && v == 1.0) gy = RoundToInt(float(gy));
    const bool drawn = width[k] > 0 && height[k] > 0;
    if (drawn && !colours.empty()) {
      // Colours go round over painted glyphs only: "A B" with two colours gives B the second if
      // the space has no size. A null entry leaves the current colour but still uses up its turn.
      const std::shared_ptr<TColor>& col = colours[colourIndex % colours.size()];
      if (col) col->Apply();
      ++colourIndex;
    }
    if (ChangeHandle && Image) {
      Image->SetHandle(float(HandleX - xOffset[k]), float(HandleY - yOffset[k] - double(DrawOffsetY)));
    }
    if (drawn && Image) {
      platform::DrawImageArea(*Image, float(gx), float(gy), float(dw), float(dh), float(xPos[k]), float(yPos[k]),
                              float(width[k]), float(height[k]), 0);
    }
    if (ChangeHandle) {
      // The handle moves the opposite way to a pen, which places the next glyph further right of
      // the fixed origin.
      HandleX -= xAdvance[k] + CharGap;
    } else if (vertical == 0) {
      // Advance 10 with gap 2 at a combined scale of 0.5 moves x by 6.
      x += h * (xAdvance[k] + CharGap);
    } else if (c == u' ') {
      y += h * (xAdvance[k] + CharGap) * 0.75;
    } else {
      y += dh * sy;
    }
  }
  if (shadow) {
    platform::SetColour(r, g, b);
    // The colour returns to the one read at the start, but alpha is set to TextAlpha whatever it
    // was before.
    platform::SetAlpha(TextAlpha);
  }
  return 0;
}

void TBitmapFont::DrawAligned(const TString& text, double x, double y, int alignment, int roundX, int roundY,
                              int shadow, const TColorArray& colours) {
  switch (alignment) {
    case 0: Draw(text, x, y, 0, 0, roundX, roundY, shadow, 0, 0, colours); break;
    case 1: Draw(text, x, y, 1, 0, roundX, roundY, shadow, 0, 0, colours); break;
    case 2: Draw(text, x, y, 0, 1, roundX, roundY, shadow, 0, 0, colours); break;
    case 3: Draw(text, x, y, 1, 0, roundX, roundY, shadow, 1, 0, colours); break;
    default: break;
  }
}

void TBitmapFont::DrawAlignedWithShadow(const TString& text, double x, double y, int alignment, int roundX,
                                        int roundY) {
  // The shadow goes first so that the text covers it.
  DrawAligned(text, x, y, alignment, roundX, roundY, 1);
  DrawAligned(text, x, y, alignment, roundX, roundY, 0);
}

void TBitmapFont::DrawStringArray(const std::vector<TString>& lines, double x, double y, int centre, int right,
                                  int roundX, int roundY, int shadow, int lineHeight, int centreBlock) {
  // The height is cut to whole pixels and leaves out the platform's drawing scale.
  if (lineHeight == 0) lineHeight = SaturatedInt(StringHeight(TestString));
  // Moves up by half the block: three lines of 20 start 30 higher.
  if (centreBlock) y -= RoundToInt(float(lineHeight) * float(lines.size()) / 2.0f);
  for (const TString& line : lines) {
    if (shadow) Draw(line, x, y, centre, right, roundX, roundY, 1, 0, 0);
    Draw(line, x, y, centre, right, roundX, roundY, 0, 0, 0);
    y += lineHeight;
  }
}
