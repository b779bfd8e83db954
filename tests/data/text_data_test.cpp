// The committed text data in the built Data folder follows its formats: the
// text table holds every key the game looks up, the shipped settings hold the
// 25 keys in order, and the story file yields fifty sections by the book's
// cutting rules. Plain file reads only.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <vector>

#include "data_files.h"
#include "support/settingskeys.h"

using namespace datatest;

namespace {

std::vector<std::string> splitLines(const std::string& s) {
  std::vector<std::string> out;
  size_t start = 0;
  for (size_t i = 0; i <= s.size(); ++i)
    if (i == s.size() || s[i] == '\n') {
      std::string line = s.substr(start, i - start);
      if (!line.empty() && line.back() == '\r') line.pop_back();
      if (i < s.size() || !line.empty()) out.push_back(line);
      start = i + 1;
    }
  return out;
}

std::string upper(std::string s) {
  for (char& c : s) c = char(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// The text table reader's rules: "[TEXT]" headers, key line, value lines.
std::map<std::string, std::vector<std::string>> readTable(const std::string& text, std::string& error) {
  std::map<std::string, std::vector<std::string>> t;
  auto lines = splitLines(text);
  size_t i = 0;
  while (i < lines.size()) {
    if (upper(lines[i]) != "[TEXT]") {
      error = "header not found at line " + std::to_string(i + 1) + ": " + lines[i];
      return t;
    }
    ++i;
    std::vector<std::string> got;
    while (i < lines.size() && (lines[i].empty() || lines[i][0] != '[')) got.push_back(lines[i++]);
    if (got.empty()) continue;
    t[upper(got[0])] = std::vector<std::string>(got.begin() + 1, got.end());
  }
  return t;
}

std::string loadText(const std::string& rel) {
  auto p = find(rel);
  EXPECT_TRUE(p.has_value()) << rel;
  return p ? readAll(*p) : std::string();
}

}  // namespace

TEST(TextTable, HoldsEveryKeyTheGameLooksUp) {
  std::string text = loadText("Data/text/gametext.txt");
  ASSERT_FALSE(text.empty());
  ASSERT_NE(text.compare(0, 3, "\xEF\xBB\xBF"), 0) << "8-bit file: no byte-order mark";
  std::string error;
  auto t = readTable(text, error);
  ASSERT_TRUE(error.empty()) << error;
  const char* keys[] = {"Welcome",
                        "Cannot Create",
                        "Cannot Delete",
                        "Confirm Delete",
                        "Profile Exists",
                        "Chapter",
                        "Save and Exit",
                        "Play Next Level",
                        "Introduction Text",
                        "Introduction",
                        "Level",
                        "Score",
                        "Matches",
                        "Time",
                        "Gauge Full",
                        "No More Moves",
                        "Credits",
                        "Producer/Designer",
                        "Programmer",
                        "3D Artist",
                        "2D Artist",
                        "Music",
                        "Sound Engineer",
                        "Munchkin Voices",
                        "Testers",
                        "End Game Text1",
                        "End Game Text2"};
  for (const char* k : keys) {
    auto it = t.find(upper(k));
    ASSERT_NE(it, t.end()) << k;
    ASSERT_FALSE(it->second.empty()) << k;
    // A blank last line would make the joined text end in a line break.
    EXPECT_FALSE(it->second.back().empty()) << k;
    for (auto& line : it->second) EXPECT_EQ(line.find('\t'), std::string::npos) << k;
  }
  // Keys are not trimmed by the reader: none may carry a trailing blank.
  for (auto& line : splitLines(text)) EXPECT_TRUE(line.empty() || line.back() != ' ') << "[" << line << "]";
  EXPECT_GE(t[upper("Introduction Text")].size(), 3u) << "the introduction has paragraphs";
}

TEST(TextTable, OneLineTextsAreSingleLines) {
  std::string error;
  auto t = readTable(loadText("Data/text/gametext.txt"), error);
  // The message boxes draw their text on one line, where a line break of the
  // table would vanish and run two sentences together.
  for (const char* k : {"Welcome", "Chapter", "Level", "Score", "Matches", "Time", "Gauge Full", "No More Moves",
                        "Save and Exit", "Play Next Level", "End Game Text1", "End Game Text2", "Cannot Create",
                        "Cannot Delete", "Confirm Delete", "Profile Exists"})
    EXPECT_EQ(t[upper(k)].size(), 1u) << k;
}

TEST(ShippedSettings, HoldTheTwentyFiveKeysInOrder) {
  std::string text = loadText("Data/Default.ini");
  ASSERT_FALSE(text.empty());
  const auto& keys = testsupport::kSettingsKeys;
  // Every line ends in CR LF.
  for (size_t i = 0; i < text.size(); ++i)
    if (text[i] == '\n') {
      ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << "byte " << i;
    }
  auto lines = splitLines(text);
  ASSERT_EQ(lines.size(), 25u);
  std::map<std::string, std::string> v;
  for (size_t i = 0; i < 25; ++i) {
    size_t eq = lines[i].find('=');
    ASSERT_NE(eq, std::string::npos) << lines[i];
    EXPECT_EQ(lines[i].substr(0, eq), keys[i]);
    v[lines[i].substr(0, eq)] = lines[i].substr(eq + 1);
  }
  EXPECT_EQ(v["VERSION NO"], "1.09");
  EXPECT_EQ(v["DRIVER"], "1");
  EXPECT_EQ(v["SOUND DRIVER"], "OpenAL Generic Software");
  EXPECT_EQ(v["PROFILE NAME"], "");
  EXPECT_EQ(v["REGION"], "0");
}

namespace {

// The story book's cutting of one section from the whole text.
std::string storySection(const std::string& s0, int chapter, int sub) {
  std::string s = s0;
  auto cutAfter = [&](const std::string& marker) {
    size_t p = s.find(marker);
    s = p == std::string::npos ? s : s.substr(p + marker.size());
  };
  cutAfter("Chapter" + std::to_string(chapter));
  cutAfter(std::to_string(sub) + ")");
  s = s.size() >= 2 ? s.substr(2) : "";
  std::string end = sub < 5 ? std::to_string(sub + 1) + ")" : "Chapter";
  size_t p = s.find(end);
  if (p != std::string::npos) s = s.substr(0, p >= 3 ? p - 3 + 1 : 0);
  return s;
}

}  // namespace

TEST(StoryFile, HasTenChaptersOfFiveSectionsInItsLayout) {
  std::string text = loadText("Data/QuorlStoryFormat.txt");
  ASSERT_FALSE(text.empty());
  for (size_t i = 0; i < text.size(); ++i)
    if (text[i] == '\n') {
      ASSERT_TRUE(i > 0 && text[i - 1] == '\r') << "CR LF line ends, byte " << i;
    }
  auto lines = splitLines(text);
  std::vector<std::string> markers;
  std::regex header("^Chapter([0-9]+)$"), section("^([1-5])\\)$");
  for (auto& l : lines) {
    if (std::regex_match(l, header) || std::regex_match(l, section)) {
      markers.push_back(l);
      continue;
    }
    // Plain text lines must not look like markers to the first-match search.
    EXPECT_EQ(l.find("Chapter"), std::string::npos) << l;
    EXPECT_FALSE(std::regex_search(l, std::regex("[0-9]\\)"))) << l;
  }
  std::vector<std::string> expected;
  for (int c = 1; c <= 10; ++c) {
    expected.push_back("Chapter" + std::to_string(c));
    for (int s = 1; s <= 5; ++s) expected.push_back(std::to_string(s) + ")");
  }
  EXPECT_EQ(markers, expected);
}

TEST(StoryFile, EverySectionCutsToItsOwnText) {
  std::string text = loadText("Data/QuorlStoryFormat.txt");
  std::vector<std::string> seen;
  for (int c = 1; c <= 10; ++c)
    for (int s = 1; s <= 5; ++s) {
      SCOPED_TRACE("chapter " + std::to_string(c) + " section " + std::to_string(s));
      std::string sec = storySection(text, c, s);
      auto lines = splitLines(sec);
      ASSERT_FALSE(lines.empty());
      EXPECT_FALSE(lines.front().empty()) << "no blank first line";
      EXPECT_GT(lines.front().size(), 20u) << "the section starts with its own words: " << lines.front();
      // The cut must not swallow the next marker or leave half of it.
      EXPECT_EQ(sec.find(")\r"), std::string::npos);
      EXPECT_EQ(sec.find("Chapter"), std::string::npos);
      for (auto& prev : seen) EXPECT_NE(prev, sec);
      seen.push_back(sec);
    }
}
