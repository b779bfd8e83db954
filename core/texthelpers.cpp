// String, line, section, array and word-wrap helpers.
// Depends on core/errors.h (section header check), core/layerhooks.h (bitmap
// font widths) and platform fonts.
#include "core/texthelpers.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "core/errors.h"
#include "core/layerhooks.h"
#include "platform/font.h"

// Cuts, pads and formats strings, reads sections of line arrays and wraps words. Text goes through
// SplitLines into an array, from which ReadSectionFromArray and NextArrayString read by moving the
// caller's index, so successive calls carry on where the last one stopped. Both public wrapping
// functions run Wrap, which builds lines greedily and asks TLineMeasure whether the next word
// fits.
TString AddQuotes(const TString& s) { return u"\"" + s + u"\""; }

TString TextBefore(const TString& s, const TString& sep) {
  const size_t p = s.find(sep);
  // A missing separator gives the whole text here but an empty one in TextAfter, so an ini line
  // without "=" is all name and no value.
  return p == TString::npos ? s : s.substr(0, p);
}

TString TextAfter(const TString& s, const TString& sep) {
  const size_t p = s.find(sep);
  // Only the first separator splits: "a=b=c" gives "b=c".
  return p == TString::npos ? TString() : s.substr(p + sep.size());
}

TString TextBeforeComma(const TString& s) { return TextBefore(s, u","); }

// Takes the first field off the front of s, so repeated calls walk a list: "a,b" returns "a" and
// leaves "b". The last field empties s, which looks the same as an empty field after a final
// separator.
TString ChopField(TString& s, const TString& sep) {
  const size_t p = s.find(sep);
  if (p == TString::npos) {
    TString all = s;
    s.clear();
    return all;
  }
  TString field = s.substr(0, p);
  s = s.substr(p + 1);
  return field;
}

TString IniLineName(const TString& line) { return TextBefore(line, u"="); }
TString IniLineValue(const TString& line) { return TextAfter(line, u"="); }

TString SignedIntString(int n) { return n > 0 ? u"+" + platform::IntToText(n) : platform::IntToText(n); }

TString SubstringOrEmpty(const TString& s, int start, int count) {
  if (count < 0) return TString();
  // Positions count from 1, and a lower start reads from the first character: start 2 and count 3
  // of "abcdef" give "bcd".
  const long long begin = start < 1 ? 0 : static_cast<long long>(start) - 1;
  if (begin >= static_cast<long long>(s.size())) return TString();
  return s.substr(static_cast<size_t>(begin), static_cast<size_t>(count));
}

TString PadStringRight(const TString& s, int length, const TString& pad) {
  // An empty pad would never lengthen the text and the loop would not end.
  if (pad.empty()) return s;
  TString out = s;
  while (static_cast<long long>(out.size()) < length) out += pad;
  // The pad is added whole, so a longer one can overshoot: "ab" padded to 5 with "xy" becomes
  // "abxyxy".
  return out;
}

TString PadStringLeft(const TString& s, int length, const TString& pad) {
  if (pad.empty()) return s;
  TString out = s;
  while (static_cast<long long>(out.size()) < length) out = pad + out;
  return out;
}

TString PadZeros(const TString& s, int length) { return PadStringLeft(s, length, u"0"); }

TString FormatFixed(float x, int decimals) {
  // Works on a scaled whole number: 1.5 with two decimals becomes 150, then "1.50". Negative
  // decimals give a scale of 0 and so the text "0".
  const double scale = decimals > 0 ? std::floor(std::pow(10.0, decimals)) : (decimals == 0 ? 1.0 : 0.0);
  double v = std::floor(static_cast<double>(x) * scale + 0.5);
  if (!std::isfinite(v)) v = 0;
  // Half the integer range keeps the cast defined, because the full maximum rounds up out of range
  // as a double.
  v = std::clamp(v, static_cast<double>(LLONG_MIN / 2), static_cast<double>(LLONG_MAX / 2));
  TString text = platform::IntToText(static_cast<long long>(v));
  while (static_cast<long long>(text.size()) <= decimals) text = u"0" + text;
  // The loop above has left at least one digit before the point: 0.05 with two decimals goes from
  // "5" to "005" to "0.05".
  if (decimals >= 1) text.insert(text.size() - static_cast<size_t>(decimals), u".");
  return text;
}

TStringArray SplitLines(const TString& text) {
  TStringArray out;
  TString rest = text;
  size_t from = 0;
  // A final line break adds no empty line, but blank lines in between are kept: "a\r\n\r\nb\n"
  // gives "a", "" and "b".
  while (from < rest.size()) {
    const size_t lf = rest.find(u'\n', from);
    if (lf == TString::npos) {
      out.push_back(rest.substr(from));
      break;
    }
    size_t end = lf;
    if (lf > from && rest[lf - 1] == u'\r') --end;
    out.push_back(rest.substr(from, end - from));
    from = lf + 1;
  }
  return out;
}

void CheckSectionHeader(const TString& name, const TString& line) {
  // Only the line is upper-cased, so name must already be in upper case to match.
  if (platform::UpperCase(line) != u"[" + name + u"]") ReportError(u"[" + name + u"] header hot found", 1);
}

TStringArray ReadSectionFromArray(const TStringArray& lines, int& index) {
  TStringArray out;
  if (index < 0) index = 0;
  while (index < static_cast<int>(lines.size())) {
    const TString& line = lines[static_cast<size_t>(index)];
    // Index stays on the next header for the caller to read. A caller must step past its own
    // section's header first, or it gets an empty array.
    if (!line.empty() && line[0] == u'[') break;
    out.push_back(line);
    ++index;
  }
  return out;
}

TString NextArrayString(const TStringArray& array, int& index) {
  TString s;
  if (index >= 0 && index < static_cast<int>(array.size())) s = array[static_cast<size_t>(index)];
  // Moves on even past the end, so missing trailing entries read as empty strings.
  ++index;
  return s;
}

TStringArray ArrayRemoveRange(const TStringArray& array, int first, int last) {
  TStringArray out;
  for (int i = 0; i < static_cast<int>(array.size()); ++i) {
    // Both ends are removed as well; first greater than last removes nothing.
    if (i < first || i > last) out.push_back(array[static_cast<size_t>(i)]);
  }
  return out;
}

void CopyStringArray(const TStringArray& source, TStringArray& target, int first, int last) {
  if (last == -1) last = static_cast<int>(source.size()) - 1;
  // Cleared before anything is read, so source and target must be different arrays.
  target.clear();
  if (last < 0) return;
  target.resize(static_cast<size_t>(last) + 1);
  // Entries keep their index instead of moving to the front: first 1 and last 2 of a, b, c, d give
  // "", b, c.
  for (int i = first < 0 ? 0 : first; i <= last && i < static_cast<int>(source.size()); ++i) {
    target[static_cast<size_t>(i)] = source[static_cast<size_t>(i)];
  }
}

int ListIndexOfString(TList<std::shared_ptr<TString>>& list, const TString& s) {
  int i = 0;
  for (auto& e : list) {
    // Null entries are not counted, so the result is the position among the non-null ones: after a
    // null and "a", "b" is 1.
    if (!e) continue;
    if (*e == s) return i;
    ++i;
  }
  return -1;
}

namespace {

int MeasureText(const TString& text, const std::shared_ptr<TBitmapFont>& font) {
  if (font && LayerHooks.BitmapFontStringWidth) return LayerHooks.BitmapFontStringWidth(*font, text);
  return platform::TextWidth(text);
}

// One pass: every pair of blanks becomes one blank.
TString HalveDoubleBlanks(const TString& s) {
  TString out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    out += s[i];
    // The second blank is skipped without being looked at again, so three blanks leave two.
    if (s[i] == u' ' && i + 1 < s.size() && s[i + 1] == u' ') ++i;
  }
  return out;
}

// Widths in the current image font are sums of advances, so a line's width
// grows by the blank's and the word's; a bitmap font is measured whole.
class TLineMeasure {
 public:
  explicit TLineMeasure(const std::shared_ptr<TBitmapFont>& font)
      : m_font(font && LayerHooks.BitmapFontStringWidth ? font : nullptr),
        m_blank(m_font ? 0 : platform::TextWidth(u" ")) {}
  // The width of a word or first word; only summed widths need it.
  long long Width(const TString& text) const { return m_font ? 0 : platform::TextWidth(text); }
  int Joined(const TString& current, long long currentWidth, const TString& word, long long wordWidth) const {
    if (m_font) return MeasureText(current + u" " + word, m_font);
    return static_cast<int>(std::clamp<long long>(currentWidth + m_blank + wordWidth, INT_MIN, INT_MAX));
  }

 private:
  // Must stay declared before m_blank, whose initialiser reads it.
  std::shared_ptr<TBitmapFont> m_font;
  long long m_blank;
};

// Walks the words by position: copying the rest of the line for every word
// would make long lines quadratic.
TStringArray Wrap(const TStringArray& lines, int width1, int width2, int switchLine,
                  const std::shared_ptr<TBitmapFont>& font, float scale) {
  TStringArray out;
  const TLineMeasure measure(font);
  for (const TString& input : lines) {
    if (input.empty()) {
      out.emplace_back();
      continue;
    }
    const TString line = HalveDoubleBlanks(input);
    const size_t firstBlank = line.find(u' ');
    TString current = line.substr(0, firstBlank);
    long long currentWidth = measure.Width(current);
    size_t pos = firstBlank == TString::npos ? line.size() : firstBlank + 1;
    while (pos < line.size()) {
      size_t end = line.find(u' ', pos);
      if (end == TString::npos) end = line.size();
      if (end == pos) break;  // an empty word ends the line's words
      const TString word = line.substr(pos, end - pos);
      pos = end == line.size() ? end : end + 1;
      const long long wordWidth = measure.Width(word);
      // Line numbers start at 1 and run over the whole output, not per input line: with switchLine
      // 3, width2 applies once two lines are finished.
      const int limit = static_cast<int>(out.size()) >= switchLine - 1 ? width2 : width1;
      const int joinedWidth = measure.Joined(current, currentWidth, word, wordWidth);
      // The scale applies to the measured text, not to the limit. A word wider than the limit is
      // not split but gets a line to itself.
      if (static_cast<float>(joinedWidth) * scale <= static_cast<float>(limit)) {
        current += u' ';
        current += word;
        currentWidth = joinedWidth;
      } else {
        out.push_back(std::move(current));
        current = word;
        currentWidth = wordWidth;
      }
    }
    // Runs for each non-empty input line, so text from two input lines is never joined.
    out.push_back(std::move(current));
  }
  return out;
}

}  // namespace

TStringArray WordWrapLines(const TStringArray& lines, int maxWidth, const std::shared_ptr<TBitmapFont>& font,
                           float scale) {
  // With equal widths the switch has no effect.
  return Wrap(lines, maxWidth, maxWidth, INT_MAX, font, scale);
}

TStringArray WordWrapTwoWidths(const TStringArray& lines, int width1, int width2, int switchLine,
                               const std::shared_ptr<TBitmapFont>& font, float scale) {
  return Wrap(lines, width1, width2, switchLine, font, scale);
}
