// The settings file: line parsing on load, the rewrite in registration
// order, and the line-by-line read and replace routines.
#include "core/inifile.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "applicationfixture.h"

namespace {

class IniFileTest : public TApplicationTest {
 protected:
  void SetUp() override {
    TApplicationTest::SetUp();
    ini.FileName = TempFolder() + u"settings";
    ini.Add(u"Sound", u"1");
    ini.Add(u"Sound Volume", u"100");
    ini.Add(u"Profile Name", u"");
  }
  TString Path() const { return ini.FileName + u".ini"; }
  TIniFile ini;
};

TEST_F(IniFileTest, SaveWritesUpperCaseKeysInOrderWithCrLf) {
  ini.Save();
  EXPECT_EQ(ReadBytes(Path()), "SOUND=1\r\nSOUND VOLUME=100\r\nPROFILE NAME=\r\n");
  EXPECT_TRUE(NoTemporaryBeside(Path()));
}

TEST_F(IniFileTest, LoadParsesLinesAndRewritesTheFile) {
  struct {
    std::string file;
    TString sound, volume, name;
  } cases[] = {
      {"sound=0\r\nSound Volume=55\r\n", u"0", u"55", u""},             // keys in any case
      {"SOUND = 0\nSOUND VOLUME =5\n", u"1", u"100", u""},              // blanks around "=" match nothing
      {"SOUND=\n", u"", u"100", u""},                                   // empty value
      {"SOUND\n", u"", u"100", u""},                                    // no "=": value ""
      {"SOUND=0\nSOUND=1\nSOUND=7\n", u"7", u"100", u""},               // the last line wins
      {"SOUND VOLUME= 50\r\n", u"1", u" 50", u""},                      // values are not trimmed
      {"PROFILE NAME=a=b\n", u"1", u"100", u"a=b"},                     // text after the first "="
      {"SO\rUND=\r3\r\n", u"3", u"100", u""},                           // CR bytes dropped anywhere
      {std::string("SOUND=4\0SOUND VOLUME=9\n", 23), u"4", u"9", u""},  // NUL ends a line
      {"UNKNOWN=1\nSOUND=2", u"2", u"100", u""},                        // last line without LF counts
  };
  for (const auto& c : cases) {
    ini.Clear();
    ini.Add(u"Sound", u"1");
    ini.Add(u"Sound Volume", u"100");
    ini.Add(u"Profile Name", u"");
    WriteBytes(Path(), c.file);
    ini.Load();
    EXPECT_EQ(ini.ValueOf(u"Sound"), c.sound) << c.file;
    EXPECT_EQ(ini.ValueOf(u"SOUND VOLUME"), c.volume) << c.file;
    EXPECT_EQ(ini.ValueOf(u"profile name"), c.name) << c.file;
    // The file now holds exactly the registered keys, in order.
    EXPECT_EQ(ReadBytes(Path()), "SOUND=" + platform::ToBytes(c.sound) +
                                     "\r\nSOUND VOLUME=" + platform::ToBytes(c.volume) +
                                     "\r\nPROFILE NAME=" + platform::ToBytes(c.name) + "\r\n")
        << c.file;
  }
}

TEST_F(IniFileTest, MissingFileIsCreatedWithTheCurrentValues) {
  ini.Load();
  EXPECT_EQ(ReadBytes(Path()), "SOUND=1\r\nSOUND VOLUME=100\r\nPROFILE NAME=\r\n");
}

TEST_F(IniFileTest, HighBytesRoundTripAsLatin1AndWideCharactersKeepTheirLowByte) {
  WriteBytes(Path(), "PROFILE NAME=J\xF6rg\r\n");
  ini.Load();
  EXPECT_EQ(ini.ValueOf(u"Profile Name"), u"J\u00f6rg");
  ini.FindIf([](std::shared_ptr<TIniLine>& l) {
    if (l->Name == u"PROFILE NAME") l->Value = u"\u0141ukasz";
    return false;
  });
  ini.Save();
  EXPECT_NE(ReadBytes(Path()).find("PROFILE NAME=Aukasz\r\n"), std::string::npos);
}

TEST_F(IniFileTest, UnwritableFileIsFatal) {
  ini.FileName = TempFolder() + u"missing-folder/settings";
  try {
    ini.Save();
    FAIL() << "no fatal report";
  } catch (const platform::test::TProcessEnd& e) {
    EXPECT_EQ(e.Code, 1);
  }
  EXPECT_EQ(platform::test::LastMessageBoxText(), u"Failed to save file " + ini.FileName + u".ini");
}

TEST_F(IniFileTest, ReadIniValueFindsTheFirstMatchingKey) {
  WriteBytes(Path(), "A=1\r\nprofile name=Ann\r\nPROFILE NAME=Bob\r\n");
  EXPECT_EQ(ReadIniValue(Path(), u"Profile Name"), u"Ann");
  EXPECT_EQ(ReadIniValue(Path(), u"nothing"), u"");
  EXPECT_EQ(ReadIniValue(TempFolder() + u"none.ini", u"A"), u"");
}

TEST_F(IniFileTest, ReplaceIniValueCopiesLinesAndReplacesTheKey) {
  const TString from = TempFolder() + u"default.ini";
  const TString to = TempFolder() + u"new.ini";
  WriteBytes(from, "FULL SCREEN=1\r\nprofile name=\r\nsound=1\n");
  EXPECT_EQ(ReplaceIniValue(from, to, u"Profile Name", u"Zoe"), 1);
  EXPECT_EQ(ReadBytes(to), "FULL SCREEN=1\r\nPROFILE NAME=Zoe\r\nsound=1\r\n");
  // Nothing is written when the source is missing or the target cannot be made.
  EXPECT_EQ(ReplaceIniValue(TempFolder() + u"none.ini", to + u"2", u"A", u"B"), 0);
  EXPECT_FALSE(Exists(to + u"2"));
  EXPECT_EQ(ReplaceIniValue(from, TempFolder() + u"no/such/folder.ini", u"A", u"B"), 0);
}

// Every zero byte ends a line: megabytes of them are megabytes of empty
// lines, and the key after them still counts.
TEST_F(IniFileTest, ZeroBytesAreLineEndsAtAnyLength) {
  WriteBytes(Path(), "SOUND=0\r\n" + std::string(4 << 20, '\0') + "SOUND VOLUME=7\r\n");
  ini.Load();
  EXPECT_EQ(ini.ValueOf(u"Sound"), u"0");
  EXPECT_EQ(ini.ValueOf(u"Sound Volume"), u"7");
}

// A settings file far larger than any real one (kept sparse on disk) is
// one that cannot be read: the values stay and the file is written anew.
TEST_F(IniFileTest, FilesBeyondTheTextCapCannotBeRead) {
  WriteBytes(Path(), "SOUND=0\r\nPROFILE NAME=Ann\r\n");
  std::filesystem::resize_file(platform::ToUtf8(Path()), platform::MAX_TEXT_FILE_BYTES + 1);
  EXPECT_EQ(ReadIniValue(Path(), u"Profile Name"), u"");
  EXPECT_EQ(ReplaceIniValue(Path(), TempFolder() + u"new.ini", u"Sound", u"1"), 0);
  EXPECT_FALSE(Exists(TempFolder() + u"new.ini"));
  ini.Load();
  EXPECT_EQ(ini.ValueOf(u"Sound"), u"1");
  EXPECT_EQ(ReadBytes(Path()), "SOUND=1\r\nSOUND VOLUME=100\r\nPROFILE NAME=\r\n");
}

TEST_F(IniFileTest, WriteIniLines) {
  {
    auto s = platform::OpenWrite(Path());
    WriteIniInt(*s, u"Sound Volume", -5);
    WriteIniString(*s, u"Profile Name", u"Kim");
  }
  EXPECT_EQ(ReadBytes(Path()), "SOUND VOLUME=-5\r\nPROFILE NAME=Kim\r\n");
}

}  // namespace
