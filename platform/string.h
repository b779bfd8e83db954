// 16-bit strings and number text: the string type of the whole program, the
// conversions at the system boundary (UTF-8, 8-bit bytes) and the reading of
// numbers from text. Depends on the standard library only.
//
// Names: everything lives in namespace platform; TString is also made visible
// at global scope because every layer uses it.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Immutable by convention; length is counted in UTF-16 units.
using TString = std::u16string;

// UTF-8 <-> UTF-16. Invalid UTF-8 bytes become U+FFFD; code points above
// U+FFFF become surrogate pairs (and back).
TString FromUtf8(std::string_view utf8);
std::string ToUtf8(const TString& s);

// 8-bit text: each byte is the character of that code (0..255), and back each
// character keeps its low 8 bits.
TString FromBytes(std::string_view bytes);
std::string ToBytes(const TString& s);

// ASCII letters only; every other character is kept.
TString UpperCase(const TString& s);
TString LowerCase(const TString& s);

// Reads a whole number: leading blanks (space, tab, CR, LF) skipped, an
// optional sign, "$" before hexadecimal and "%" before binary digits; reading
// stops at the first character that belongs to no number; no digits give 0.
// Overflow wraps like 32-bit two's complement ("$FFFFFFFF" is -1).
int TextToInt(const TString& s);
// The same reading, but a value beyond the 32-bit range gives the nearest
// end of it (for settings, whose values must never wrap).
int TextToIntSaturating(const TString& s);
// Reads a floating-point number the same way (blanks, sign, digits, ".",
// exponent); no number gives 0.
double TextToDouble(const TString& s);

TString IntToText(long long v);  // decimal
TString FloatToText(float v);    // nine significant digits (%.9g)
TString DoubleToText(double v);  // %.17g

}  // namespace platform

using platform::TString;
