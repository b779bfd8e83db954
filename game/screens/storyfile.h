// The story file: one section of text for each of the fifty levels, under
// "Chapter<n>" headers with "<k>)" markers, read as one text and cut by
// marker positions the way the story book expects it (CR LF line ends).
// Depends on core/game.h (data prefix), core/texthelpers.h and platform files.
#pragma once

#include "core/texthelpers.h"
#include "platform/string.h"

// Game.DataPrefix + "Data/QuorlStoryFormat.txt".
TString StoryFilePath();

// The section of the level subLevel (1..5) of the chapter, cut from the whole
// text: after the first "Chapter<chapter>", after the first "<subLevel>)" and
// its line break, up to the line break before "<subLevel + 1>)" (or before
// "Chapter" after section 5), else to the end. A missing marker is not an
// error: the cut takes whatever the positions give, always within the text.
TString CutStorySection(const TString& text, int chapter, int subLevel);

// The section's lines (a CR before each LF dropped); empty when the file
// cannot be read.
TStringArray ReadStoryLines(int chapter, int subLevel);
