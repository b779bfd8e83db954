// String helpers shared by the whole program: cutting text at separators,
// padding, fixed-point text, splitting text into lines, reading "[...]"
// sections from arrays of lines, array and list helpers, and word wrapping
// for labels, boxes and pages. Depends on platform (strings, lists, fonts);
// the toolkit's bitmap font is measured through the layer table.
#pragma once

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/list.h"
#include "platform/string.h"

using TStringArray = std::vector<TString>;

TString AddQuotes(const TString& s);
// Text before the first sep; s itself when sep does not occur.
TString TextBefore(const TString& s, const TString& sep);
// Text after the first sep; "" when sep does not occur.
TString TextAfter(const TString& s, const TString& sep);
TString TextBeforeComma(const TString& s);
// Returns the text before sep and leaves in s what follows the separator's
// first character; without sep returns s and leaves "".
TString ChopField(TString& s, const TString& sep);
TString IniLineName(const TString& line);
TString IniLineValue(const TString& line);
TString SignedIntString(int n);
// count characters from the 1-based position start, clamped to the text;
// "" when count < 0.
TString SubstringOrEmpty(const TString& s, int start, int count);
TString PadStringRight(const TString& s, int length, const TString& pad);
TString PadStringLeft(const TString& s, int length, const TString& pad);
TString PadZeros(const TString& s, int length);
TString FormatFixed(float x, int decimals);

// Lines at LF; a CR right before the LF is dropped; a final LF adds no line.
TStringArray SplitLines(const TString& text);
// Fatal "[name] header hot found" unless the upper-cased line is "[name]".
void CheckSectionHeader(const TString& name, const TString& line);
// Lines from index on up to the first one that begins with "["; index is
// left on that line (or one past the end).
TStringArray ReadSectionFromArray(const TStringArray& lines, int& index);
// The element at index ("" past the end); index moves on by one.
TString NextArrayString(const TStringArray& array, int& index);

TStringArray ArrayRemoveRange(const TStringArray& array, int first, int last);
// last -1 = the last element; target ends with last + 1 elements.
void CopyStringArray(const TStringArray& source, TStringArray& target, int first, int last);
template <class T>
void SortArray(std::vector<T>& array, int ascending) {
  if (ascending) {
    std::stable_sort(array.begin(), array.end());
  } else {
    std::stable_sort(array.begin(), array.end(), [](const T& a, const T& b) { return b < a; });
  }
}
// Position among the non-null entries, by identity; -1 when absent.
template <class T>
int ListIndexOf(TList<std::shared_ptr<T>>& list, const std::shared_ptr<T>& object) {
  int i = 0;
  for (auto& e : list) {
    if (!e) continue;
    if (e == object) return i;
    ++i;
  }
  return -1;
}
int ListIndexOfString(TList<std::shared_ptr<TString>>& list, const TString& s);

// Word wrap. font is a toolkit bitmap font or null (null: the drawing
// layer's current font).
class TBitmapFont;
TStringArray WordWrapLines(const TStringArray& lines, int maxWidth, const std::shared_ptr<TBitmapFont>& font,
                           float scale);
TStringArray WordWrapTwoWidths(const TStringArray& lines, int width1, int width2, int switchLine,
                               const std::shared_ptr<TBitmapFont>& font, float scale);
