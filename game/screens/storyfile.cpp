// The story file's reader: whole-text load and the cut by marker positions.
// Depends on core/game.h, core/texthelpers.h and platform files and strings.
#include "game/screens/storyfile.h"

#include "core/game.h"
#include "platform/files.h"

namespace {

// The text from the 0-based position start on, clamped to the text.
TString TailFrom(const TString& s, long long start) {
  if (start <= 0) return s;
  if (start >= static_cast<long long>(s.size())) return TString();
  return s.substr(size_t(start));
}

// 1-based position of the first occurrence, 0 when absent.
long long FirstPosition(const TString& s, const TString& marker) {
  const size_t p = s.find(marker);
  return p == TString::npos ? 0 : static_cast<long long>(p) + 1;
}

// The text after the marker less skip more characters. A missing marker
// counts as found at position 0, which drops a little of the beginning: the
// file's readers have always cut it this way.
TString TextAfterMarker(const TString& s, const TString& marker, int skip) {
  const long long p = FirstPosition(s, marker);
  return TailFrom(s, p - 1 + static_cast<long long>(marker.size()) + skip);
}

}  // namespace

TString StoryFilePath() { return Game->DataPrefix + u"Data/QuorlStoryFormat.txt"; }

TString CutStorySection(const TString& text, int chapter, int subLevel) {
  TString s = TextAfterMarker(text, u"Chapter" + platform::IntToText(chapter), 0);
  // The line break after the marker goes with it.
  s = TextAfterMarker(s, platform::IntToText(subLevel) + u")", 2);
  const TString end = subLevel < 5 ? platform::IntToText(subLevel + 1) + u")" : TString(u"Chapter");
  const long long p = FirstPosition(s, end);
  if (p > 0) {
    // The first p - 3 characters: the text before the marker less its CR LF.
    const long long keep = p - 3;
    s = keep > 0 ? s.substr(0, size_t(keep)) : TString();
  }
  return s;
}

TStringArray ReadStoryLines(int chapter, int subLevel) {
  TString text;
  // A file far larger than any real story reads as one that cannot be read.
  if (!platform::ReadWholeText(StoryFilePath(), text, platform::MAX_TEXT_FILE_BYTES)) return {};
  return SplitLines(CutStorySection(text, chapter, subLevel));
}
