// 16-bit strings: UTF-8 and 8-bit conversions, ASCII case, number text.
#include "platform/string.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace platform {

// Converts text between UTF-16, UTF-8 and plain bytes, and reads or writes numbers in it. The
// conversions work on whole strings and replace what they cannot decode instead of failing. Whole
// numbers go through one digit loop with two overflow rules; real numbers are first cut down to
// the part that is a plain decimal, and a "$" or "%" prefix sends them back to the whole-number
// reader. Number output is ASCII, so widening its bytes is enough.
TString FromUtf8(std::string_view in) {
  TString out;
  out.reserve(in.size());
  size_t i = 0;
  const size_t n = in.size();
  while (i < n) {
    unsigned char c = static_cast<unsigned char>(in[i]);
    char32_t cp;
    int extra;
    if (c < 0x80) {
      cp = c;
      extra = 0;
    } else if ((c & 0xE0) == 0xC0) {
      cp = c & 0x1F;
      extra = 1;
    } else if ((c & 0xF0) == 0xE0) {
      cp = c & 0x0F;
      extra = 2;
    } else if ((c & 0xF8) == 0xF0) {
      cp = c & 0x07;
      extra = 3;
    } else {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    bool ok = true;
    for (int k = 1; k <= extra; ++k) {
      if (i + k >= n) {
        ok = false;
        break;
      }
      unsigned char cc = static_cast<unsigned char>(in[i + k]);
      if ((cc & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      cp = (cp << 6) | (cc & 0x3F);
    }
    // Smallest code point allowed for each count of following bytes. It refuses overlong forms: C0
    // 80 decodes to 0, below 0x80.
    static const char32_t kMin[4] = {0, 0x80, 0x800, 0x10000};
    if (!ok || cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
      out.push_back(0xFFFD);
      // Skips the lead byte alone, so the bytes after it are examined again: E2 82 41 gives U+FFFD
      // twice and then "A".
      ++i;
      continue;
    }
    i += extra + 1;
    if (cp >= 0x10000) {
      // U+1F600 leaves 0xF600: the upper ten bits, 0x3D, give D83D and the lower ten, 0x200, give
      // DE00.
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
  }
  return out;
}

std::string ToUtf8(const TString& s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size(); ++i) {
    char32_t cp = s[i];
    if (cp >= 0xD800 && cp <= 0xDBFF && i + 1 < s.size() && s[i + 1] >= 0xDC00 && s[i + 1] <= 0xDFFF) {
      cp = 0x10000 + ((cp - 0xD800) << 10) + (s[i + 1] - 0xDC00);
      ++i;
    } else if (cp >= 0xD800 && cp <= 0xDFFF) {
      // A surrogate without its partner has no UTF-8 form; replacing it keeps the output valid.
      cp = 0xFFFD;
    }
    if (cp < 0x80) {
      out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
  }
  return out;
}

TString FromBytes(std::string_view bytes) {
  TString out(bytes.size(), u'\0');
  // Going through unsigned char stops sign extension: byte E9 becomes U+00E9, not U+FFE9.
  for (size_t i = 0; i < bytes.size(); ++i) out[i] = static_cast<unsigned char>(bytes[i]);
  return out;
}

std::string ToBytes(const TString& s) {
  std::string out(s.size(), '\0');
  for (size_t i = 0; i < s.size(); ++i) out[i] = static_cast<char>(s[i] & 0xFF);
  return out;
}

TString UpperCase(const TString& s) {
  TString out = s;
  for (auto& c : out)
    if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - 32);
  return out;
}

TString LowerCase(const TString& s) {
  TString out = s;
  for (auto& c : out)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
  return out;
}

namespace {
bool IsBlank(char16_t c) { return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n'; }

int DigitValue(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'z') return c - u'a' + 10;
  if (c >= u'A' && c <= u'Z') return c - u'A' + 10;
  // Larger than either base in use, so it ends the digit loop in ReadInt, as do letters beyond the
  // base.
  return 99;
}

// One reader for both overflow rules: 32-bit wrap-around or saturation.
int ReadInt(const TString& s, bool saturate) {
  size_t i = 0;
  while (i < s.size() && IsBlank(s[i])) ++i;
  bool neg = false;
  // Steps over either sign but records just the minus. The sign comes before the base mark, as in
  // "-$10", which is -16.
  if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) neg = s[i++] == u'-';
  int base = 10;
  if (i < s.size() && s[i] == u'$') {
    base = 16;
    ++i;
  } else if (i < s.size() && s[i] == u'%') {
    base = 2;
    ++i;
  }
  // The negative side reaches one further, so -2147483648 can be read exactly.
  const uint64_t limit = neg ? 2147483648ull : 2147483647ull;
  uint64_t v = 0;
  for (; i < s.size(); ++i) {
    int d = DigitValue(s[i]);
    if (d >= base) break;
    v = v * uint64_t(base) + uint64_t(d);
    // Applied after each digit, which keeps v below 2^32 and the next multiplication far from the
    // 64-bit limit. "4294967297" gives 1 when wrapping and 2147483647 when saturating.
    v = saturate ? std::min(v, limit) : (v & 0xFFFFFFFFull);
  }
  if (saturate) return static_cast<int>(neg ? -static_cast<int64_t>(v) : static_cast<int64_t>(v));
  uint32_t u = static_cast<uint32_t>(v);
  // Negating as unsigned is defined for every value, 0x80000000 included.
  if (neg) u = 0u - u;
  return static_cast<int>(u);
}
}  // namespace

int TextToInt(const TString& s) { return ReadInt(s, false); }

int TextToIntSaturating(const TString& s) { return ReadInt(s, true); }

double TextToDouble(const TString& s) {
  size_t i = 0;
  while (i < s.size() && IsBlank(s[i])) ++i;
  std::string ascii;
  // Stops at the first character outside ASCII, so the narrowing loses nothing.
  for (; i < s.size() && s[i] < 128; ++i) ascii.push_back(static_cast<char>(s[i]));
  if (!ascii.empty() &&
      (ascii[0] == '$' || ascii[0] == '%' ||
       ((ascii[0] == '-' || ascii[0] == '+') && ascii.size() > 1 && (ascii[1] == '$' || ascii[1] == '%')))) {
    return TextToInt(s);
  }
  // Plain decimals only (no "inf", "nan" or hex floats).
  size_t j = 0;
  if (j < ascii.size() && (ascii[j] == '-' || ascii[j] == '+')) ++j;
  // Counts digits on both sides of the point: ".5" and "5." are numbers, "." alone is not.
  size_t digits = 0;
  while (j < ascii.size() && ascii[j] >= '0' && ascii[j] <= '9') ++j, ++digits;
  if (j < ascii.size() && ascii[j] == '.') {
    ++j;
    while (j < ascii.size() && ascii[j] >= '0' && ascii[j] <= '9') ++j, ++digits;
  }
  if (digits == 0) return 0.0;
  if (j < ascii.size() && (ascii[j] == 'e' || ascii[j] == 'E')) {
    // A second index looks ahead, and j follows it only if the exponent has a digit; "2e+"
    // therefore reads as 2.
    size_t k = j + 1;
    if (k < ascii.size() && (ascii[k] == '-' || ascii[k] == '+')) ++k;
    if (k < ascii.size() && ascii[k] >= '0' && ascii[k] <= '9') {
      while (k < ascii.size() && ascii[k] >= '0' && ascii[k] <= '9') ++k;
      j = k;
    }
  }
  double v = 0.0;
  // Reading ascii[0] needs a non-empty string, which the digit count above has ensured.
  const char* b = ascii.data() + (ascii[0] == '+' ? 1 : 0);  // from_chars takes no '+'
  std::from_chars(b, ascii.data() + j, v);                   // locale-independent
  return v;
}

TString IntToText(long long v) { return FromBytes(std::to_string(v)); }

TString FloatToText(float v) {
  char buf[48];
  // Nine significant digits are enough to read the same float back.
  std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
  return FromBytes(buf);
}

TString DoubleToText(double v) {
  char buf[48];
  // Seventeen significant digits do the same for a double.
  std::snprintf(buf, sizeof buf, "%.17g", v);
  return FromBytes(buf);
}

}  // namespace platform
