// Path helpers, section reading from streams and the safe file replace.
#include "core/filehelpers.h"

#include <gtest/gtest.h>

#include "applicationfixture.h"

namespace {

TEST(AddTrailingSlash, Cases) {
  EXPECT_EQ(AddTrailingSlash(u""), u"/");
  EXPECT_EQ(AddTrailingSlash(u"a"), u"a/");
  EXPECT_EQ(AddTrailingSlash(u"a/"), u"a/");
  EXPECT_EQ(AddTrailingSlash(u"a\\"), u"a\\");
  EXPECT_EQ(CorrectSlashes(u"a\\b\\c"), u"a/b/c");
}

using FileHelpersTest = TApplicationTest;

TEST_F(FileHelpersTest, ReplacingKeepsTheOldFileWhenTheWriteCannotHappen) {
  const TString path = WriteFile("keep.txt", "old");
  EXPECT_TRUE(WriteFileReplacing(path, [](platform::TStream& s) { s.WriteText8(u"new"); }));
  EXPECT_EQ(ReadBytes(path), "new");
  EXPECT_FALSE(Exists(path + u".tmp"));
  // A folder in the way of the temporary file: nothing is touched.
  ASSERT_TRUE(platform::MakeFolder(path + u".tmp", false));
  EXPECT_FALSE(WriteFileReplacing(path, [](platform::TStream& s) { s.WriteText8(u"lost"); }));
  EXPECT_EQ(ReadBytes(path), "new");
  EXPECT_FALSE(WriteFileReplacing(TempFolder() + u"no/such/file", [](platform::TStream&) {}));
}

TEST_F(FileHelpersTest, SectionFromStream) {
  struct {
    std::string file;
    TStringArray lines;
    TString last;
  } cases[] = {
      {"a\r\n\r\nb\r\n[NEXT]\r\nc\r\n", {u"a", u"", u"b"}, u"[NEXT]"},
      {"a\r\nb", {u"a", u"b"}, u"b"},  // the stream ended: the stop line belongs to the section
      {"", {}, u""},
  };
  for (const auto& c : cases) {
    const TString path = WriteFile("s.txt", c.file);
    auto s = platform::OpenRead(path);
    TString last;
    EXPECT_EQ(ReadSectionFromStream(*s, last), c.lines) << c.file;
    EXPECT_EQ(last, c.last) << c.file;
  }
  auto s = platform::OpenRead(WriteFile("p.txt", "one\r\ntwo\r\n"));
  TString second;
  EXPECT_EQ(ReadLinePair(*s, second), u"one");
  EXPECT_EQ(second, u"two");
}

}  // namespace
