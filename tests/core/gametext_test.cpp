// The localised text table: entries, encodings, look-ups and its faults.
#include "core/gametext.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "applicationfixture.h"

namespace {

// Feeds small hand-written files to the text table and checks what look-ups return and which files
// end the program. A test writes its bytes to one file in the temporary folder, and Create reads
// it from there into a table. An entry is a header line, a key line and then value lines up to the
// next header. A file that breaks this form or can't be read leads to a fatal report, seen here as
// a thrown process end and a message box text.
class GameTextTest : public TApplicationTest {
 protected:
  void SetUp() override {
    TApplicationTest::SetUp();
    ErrorLogFolder = TempFolder();
    // Create takes a bare file name and looks for it in TextPath, so this has to be set before any
    // read.
    Game->TextPath = TempFolder();
  }
  std::shared_ptr<TGameText> Read(const std::string& bytes) {
    WriteFile("gametext.txt", bytes);
    return TGameText::Create(u"gametext.txt");
  }
  void ExpectFatal(const std::string& bytes, const TString& message) {
    WriteFile("gametext.txt", bytes);
    try {
      TGameText::Create(u"gametext.txt");
      // ADD_FAILURE records the failure and goes on, so the message below is still checked.
      ADD_FAILURE() << "no fatal report for " << bytes;
    } catch (const platform::test::TProcessEnd& e) {
      EXPECT_EQ(e.Code, 1);
    }
    EXPECT_EQ(platform::test::LastMessageBoxText(), message) << bytes;
  }
};

TEST_F(GameTextTest, EntriesAndLookUps) {
  auto t = Read(
      "[TEXT]\r\nScore\r\nYour score\r\n"
      "[text]\r\nThree\r\nl1\r\nl2\r\nl3\r\n"
      "[TEXT]\r\nTrailing\r\nvalue\r\n\r\n"
      "[TEXT]\r\nNoValue\r\n"
      "[TEXT]\r\nscore\r\nReplaced\r\n"
      "[TEXT]\r\n");
  // Header and key ignore case: "score" replaces "Score", and "[text]" opens an entry too.
  EXPECT_EQ(t->Find(u"SCORE"), (TStringArray{u"Replaced"}));  // a later entry replaces
  EXPECT_EQ(t->Find(u"three"), (TStringArray{u"l1", u"l2", u"l3"}));
  EXPECT_EQ(t->FindString(u"Three"), u"l1\r\nl2\r\nl3");
  // The value lines are "value" and an empty one; joined with CRLF they end in a line break.
  EXPECT_EQ(t->FindString(u"Trailing"), u"value\r\n");  // the blank line belongs to the value
  // A key without a value and an absent key both give an empty string, so only Contains tells them
  // apart.
  EXPECT_TRUE(t->Contains(u"NOVALUE"));
  EXPECT_EQ(t->FindString(u"NoValue"), u"");
  EXPECT_TRUE(t->Find(u"absent").empty());
  EXPECT_EQ(t->FindString(u"absent"), u"");
  // Six headers stand in the file: one entry replaces another and the last header has no key,
  // which leaves 4.
  EXPECT_EQ(t->Count(), 4);  // the header at the end adds nothing
}

TEST_F(GameTextTest, EncodingsReadAlike) {
  // Without a byte order mark, a byte stands for one character, so E9 alone is the accented e.
  const std::string plain = "[TEXT]\nKey\ncaf\xe9\n";
  EXPECT_EQ(Read(plain)->FindString(u"key"), u"caf\u00e9");
  EXPECT_EQ(Read("\xEF\xBB\xBF[TEXT]\nKey\ncaf\xC3\xA9 \xE2\x82\xAC\n")->FindString(u"key"), u"caf\u00e9 \u20ac");
  // The mark at the front tells the byte order. The loop writes each unit low byte first for one
  // file and high byte first for the other: the euro sign, 20AC, becomes AC 20 and 20 AC.
  std::string le = "\xFF\xFE", be = "\xFE\xFF";
  const std::u16string text = u"[TEXT]\r\nKey\r\ncaf\u00e9 \u20ac\r\n";
  for (char16_t c : text) {
    le += static_cast<char>(c & 0xFF);
    le += static_cast<char>(c >> 8);
    be += static_cast<char>(c >> 8);
    be += static_cast<char>(c & 0xFF);
  }
  EXPECT_EQ(Read(le)->FindString(u"key"), u"caf\u00e9 \u20ac");
  EXPECT_EQ(Read(be)->FindString(u"key"), u"caf\u00e9 \u20ac");
}

TEST_F(GameTextTest, Faults) {
  ExpectFatal("[TEXT] \nKey\nvalue\n", u"[TEXT] header hot found");  // trailing blank
  ExpectFatal("Key\nvalue\n", u"[TEXT] header hot found");           // no header first
  // A value line can't begin with a bracket: it is taken for a header and, not being one, ends the
  // read.
  ExpectFatal("[TEXT]\nKey\n[note]\n", u"[TEXT] header hot found");  // value line with "["
  platform::RemoveFile(TempFolder() + u"gametext.txt");
  try {
    TGameText::Create(u"gametext.txt");
    ADD_FAILURE();
  } catch (const platform::test::TProcessEnd&) {
  }
  EXPECT_EQ(platform::test::LastMessageBoxText(), u"Error loading file " + TempFolder() + u"gametext.txt");
}

// A table far larger than any real one (here a valid entry followed by
// zeros, kept sparse on disk) is as unreadable as a missing one.
TEST_F(GameTextTest, FilesBeyondTheTextCapAreFatal) {
  const TString path = WriteFile("gametext.txt", "[TEXT]\nKey\nvalue\n");
  // Growing the file by resizing fills it with zeros without writing them, up to one byte past the
  // cap.
  std::filesystem::resize_file(platform::ToUtf8(path), platform::MAX_TEXT_FILE_BYTES + 1);
  try {
    TGameText::Create(u"gametext.txt");
    ADD_FAILURE() << "no fatal report";
  } catch (const platform::test::TProcessEnd& e) {
    EXPECT_EQ(e.Code, 1);
  }
  EXPECT_EQ(platform::test::LastMessageBoxText(), u"Error loading file " + path);
  // The valid entry is 17 bytes long, so cutting at 16 removes the zeros and the last line feed.
  // The value is still read when the file ends without a line break.
  std::filesystem::resize_file(platform::ToUtf8(path), 16);
  EXPECT_EQ(TGameText::Create(u"gametext.txt")->FindString(u"key"), u"value");
}

// No content at all is no fault, whereas a first line that isn't a header is fatal.
TEST_F(GameTextTest, EmptyFileGivesAnEmptyTable) { EXPECT_EQ(Read("")->Count(), 0); }

}  // namespace
