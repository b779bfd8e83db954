// The story file's cut of one level's section: the text between a level's
// marker and the next one (or the next chapter, or the end of the file), the
// cut's arithmetic when markers are missing or adjoin, and reading the file
// in 8-bit and UTF-16 form or not at all.
#include "game/screens/storyfile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/game.h"
#include "platform/files.h"
#include "support/headless.h"

namespace {

// Two chapters as the reader expects them, with CR LF line ends.
const std::string kStory =
    "Chapter1\r\n1)\r\nOne one.\r\n\r\nOne one again.\r\n2)\r\nOne two.\r\n3)\r\nOne three.\r\n"
    "4)\r\nOne four.\r\n5)\r\nOne five.\r\nChapter2\r\n1)\r\nTwo one.\r\n2)\r\nTwo two.\r\n"
    "3)\r\nTwo three.\r\n4)\r\nTwo four.\r\n5)\r\nTwo five.\r\nLast line.\r\n";

TEST(StoryFileCut, TakesTheTextBetweenTheMarkers) {
  struct Case {
    const char* text;
    int chapter, sub;
    const char* expected;
  } cases[] = {
      {kStory.c_str(), 1, 1, "One one.\r\n\r\nOne one again."},
      {kStory.c_str(), 1, 5, "One five."},  // up to the next chapter's header
      {kStory.c_str(), 2, 3, "Two three."},
      {kStory.c_str(), 2, 5, "Two five.\r\nLast line.\r\n"},  // the last section runs to the end
      // No "Chapter2": the search starts near the beginning, in chapter 1.
      {"Chapter1\r\n1)\r\nA\r\n2)\r\nB\r\n3)\r\nC\r\n", 2, 2, "B"},
      // No "4)": section 3 runs to the end.
      {"Chapter1\r\n3)\r\nC\r\n5)\r\nE\r\n", 1, 3, "C\r\n5)\r\nE\r\n"},
      // The next marker right after this one: nothing, never a negative length.
      {"Chapter1\r\n1)\r\n2)\r\nB\r\n", 1, 1, ""},
      {"Chapter1\r\n1)", 1, 1, ""},
      {"", 1, 1, ""},
      // LF-only ends lose a character at each end of the section.
      {"Chapter1\n1)\nHello\n2)\nB\n", 1, 1, "ell"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " / " + std::to_string(c.chapter) + "," + std::to_string(c.sub));
    EXPECT_EQ(CutStorySection(platform::FromBytes(c.text), c.chapter, c.sub), platform::FromBytes(c.expected));
  }
}

TEST(StoryFileCut, ChapterOneIsNotTakenForChapterTen) {
  std::string text;
  for (int c = 1; c <= 10; ++c) {
    text += "Chapter" + std::to_string(c) + "\r\n";
    for (int s = 1; s <= 5; ++s)
      text += std::to_string(s) + ")\r\nText " + std::to_string(c) + "." + std::to_string(s) + "\r\n";
  }
  EXPECT_EQ(CutStorySection(platform::FromBytes(text), 1, 5), u"Text 1.5");
  EXPECT_EQ(CutStorySection(platform::FromBytes(text), 10, 1), u"Text 10.1");
  EXPECT_EQ(CutStorySection(platform::FromBytes(text), 10, 5), u"Text 10.5\r\n");
}

class StoryFileRead : public testsupport::THeadlessTest {
 protected:
  void SetUp() override {
    THeadlessTest::SetUp();
    Game = std::make_shared<TGame>();
    Game->DataPrefix = TempFolder();
  }
  void TearDown() override {
    Game.reset();
    THeadlessTest::TearDown();
  }
};

TEST_F(StoryFileRead, ReadsEightBitAndUtf16TextAndNothingWithoutAFile) {
  EXPECT_TRUE(ReadStoryLines(1, 1).empty());

  WriteFile("Data/QuorlStoryFormat.txt", kStory);
  const TStringArray expected = {u"One one.", u"", u"One one again."};
  EXPECT_EQ(ReadStoryLines(1, 1), expected);

  std::string utf16 = "\xFF\xFE";
  for (char ch : kStory) {
    utf16.push_back(ch);
    utf16.push_back('\0');
  }
  WriteFile("Data/QuorlStoryFormat.txt", utf16);
  EXPECT_EQ(ReadStoryLines(1, 1), expected);
  EXPECT_EQ(ReadStoryLines(2, 5), (TStringArray{u"Two five.", u"Last line."}));
}

TEST_F(StoryFileRead, ALongSectionIsReadWhole) {
  std::string text = "Chapter1\r\n1)\r\n";
  for (int i = 0; i < 5000; ++i) text += "Line " + std::to_string(i) + "\r\n";
  text += "2)\r\nNext\r\n";
  WriteFile("Data/QuorlStoryFormat.txt", text);
  const TStringArray lines = ReadStoryLines(1, 1);
  ASSERT_EQ(lines.size(), 5000u);
  EXPECT_EQ(lines.back(), u"Line 4999");
}

// A story far larger than any real one (the story followed by zeros, kept
// sparse on disk) reads as a file that cannot be read: empty pages.
TEST_F(StoryFileRead, FilesBeyondTheTextCapGiveNoText) {
  const TString path = WriteFile("Data/QuorlStoryFormat.txt", kStory);
  std::filesystem::resize_file(platform::ToUtf8(path), platform::MAX_TEXT_FILE_BYTES + 1);
  EXPECT_TRUE(ReadStoryLines(1, 1).empty());
  std::filesystem::resize_file(platform::ToUtf8(path), kStory.size());
  EXPECT_EQ(ReadStoryLines(1, 2), (TStringArray{u"One two."}));
}

}  // namespace
