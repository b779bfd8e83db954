// TGame's data paths, the shared data folder and the profiles folder.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>

#include "applicationfixture.h"
#include "core/systeminfo.h"

namespace {

// Checks how the game object turns a sub-path into its folders, how those folders appear on disk,
// and what the system helpers answer on Linux. The fixture supplies a temporary folder and a Game
// whose sub-path is already set, and the tests then change paths or create folders on that object.
// Modes are read back with stat, cut down to the permission bits; a path that stat can't read
// gives -1, which no expected mode equals. A fatal failure shows up as a thrown process end plus a
// stored message box text.
int Mode(const TString& path) {
  struct stat st {};
  if (stat(platform::ToUtf8(path).c_str(), &st) != 0) return -1;
  return static_cast<int>(st.st_mode & 07777);
}

using PathsTest = TApplicationTest;

TEST_F(PathsTest, SubPathWrapperSetsTheSharedFolderAndTheDataFolders) {
  const TString shared = TempFolder() + u"Tessaly/Quillomar/";
  EXPECT_EQ(Game->SubPath, shared);
  EXPECT_EQ(ErrorLogFolder, shared);
  EXPECT_EQ(Game->ProfilePath, shared + u"profiles/");
  EXPECT_EQ(Game->ImagePath, u"Data/graphics/");
  EXPECT_EQ(Game->SoundPath, u"Data/sound/");
  EXPECT_EQ(Game->MusicPath, u"Data/music/");
  EXPECT_EQ(Game->SpeechPath, u"Data/speech/");
  EXPECT_EQ(Game->MenuPath, u"Data/menus/");
  EXPECT_EQ(Game->TextPath, u"Data/text/");
  EXPECT_EQ(Game->LevelsPath, u"Data/levels/");
  EXPECT_EQ(Game->FontPath, u"Data/fonts/");
}

TEST_F(PathsTest, SubPathVariants) {
  // An empty sub-path adds no separator, so the result is the base folder itself.
  Game->SetSubPath(u"", 1);
  EXPECT_EQ(Game->SubPath, TempFolder());
  // A trailing backslash already counts as a separator: no slash is added and the backslashes stay
  // as they are.
  Game->SetSubPath(u"A\\B\\", 1);
  EXPECT_EQ(Game->SubPath, TempFolder() + u"A\\B\\");
  // With UseCorrectPath at 0 the base folder is not put in front, so "Local" becomes just
  // "Local/".
  Game->UseCorrectPath = 0;
  Game->SetSubPath(u"Local", 1);
  EXPECT_EQ(Game->SubPath, u"Local/");
  Game->SetDefaultPaths();
  EXPECT_EQ(Game->ProfilePath, u"Data/profiles/");
  Game->SetImagePath(u"x\\");
  EXPECT_EQ(Game->ImagePath, u"x\\");
}

TEST_F(PathsTest, SharedFolderIsCreatedPrivateWithItsParentsLeftAlone) {
  // An existing parent keeps its mode; what is created is private.
  ASSERT_EQ(mkdir(platform::ToUtf8(TempFolder() + u"Tessaly").c_str(), 0755), 0);
  // The umask can strip bits from the mode given to mkdir, so the mode is set again explicitly.
  chmod(platform::ToUtf8(TempFolder() + u"Tessaly").c_str(), 0755);
  Game->CreateSharedFolder();
  EXPECT_EQ(Mode(TempFolder() + u"Tessaly"), 0755);
  EXPECT_EQ(Mode(Game->SubPath), 0700);
  Game->CreateProfilesFolder();
  EXPECT_EQ(Mode(Game->ProfilePath), 0700);
  // A second start changes nothing.
  chmod(platform::ToUtf8(Game->SubPath).c_str(), 0750);
  // If this call set the mode of an existing folder, 0750 would turn back into 0700.
  Game->CreateSharedFolder();
  EXPECT_EQ(Mode(Game->SubPath), 0750);
}

TEST_F(PathsTest, SharedFolderIsCreatedWithAllMissingParents) {
  Game->SetSubPath(u"a/b/c/d", 1);
  Game->CreateSharedFolder();
  EXPECT_EQ(platform::PathKind(TempFolder() + u"a/b/c/d"), platform::PATH_FOLDER);
  EXPECT_EQ(Mode(TempFolder() + u"a"), 0700);
}

TEST_F(PathsTest, FolderFailuresAreFatal) {
  // A plain file in the parent's place makes the creation fail whatever rights the user has, even
  // for root.
  WriteFile("Tessaly", "a file where the folder belongs");
  try {
    Game->CreateSharedFolder();
    FAIL() << "no fatal report";
  } catch (const platform::test::TProcessEnd& e) {
    EXPECT_EQ(e.Code, 1);
  }
  EXPECT_EQ(platform::test::LastMessageBoxText(), u"Cannot create shared data folder " + Game->SubPath);
  Game->ProfilePath = TempFolder() + u"Tessaly/profiles/";
  EXPECT_THROW(Game->CreateProfilesFolder(), platform::test::TProcessEnd);
  EXPECT_EQ(platform::test::LastMessageBoxText(), u"Cannot create shared profiles folder " + Game->ProfilePath);
}

TEST(SystemInfo, Answers) {
  EXPECT_EQ(GetWindowsVersionName(), u"Linux");
  EXPECT_EQ(GetDirectXVersion(), u"");
  EXPECT_EQ(ProbeD3DVersion(), u"0");
  EXPECT_EQ(GrantFolderAccess(u"/nonexistent"), 1);
  EXPECT_EQ(GetSpecialFolder(5), u"");
  // Halves go upwards, not away from zero: 2.5 gives 3 but -2.5 gives -2. Values outside the int
  // range stop at its limit.
  EXPECT_EQ(RoundToInt(2.5f), 3);
  EXPECT_EQ(RoundToInt(-2.5f), -2);
  EXPECT_EQ(RoundToInt(1e20f), INT_MAX);
  EXPECT_FLOAT_EQ(RoundToDecimals(2.345f, 2), 2.35f);
  EXPECT_FLOAT_EQ(RoundToDecimals(-2.345f, 2), -2.35f);
  EXPECT_EQ(FormatNumber(1234567.891, 2, 3, 0), u"1,234,567.89");
  // The last argument is a field width: two digits in a width of 5 get three leading blanks. Six
  // digits can't fit a width of 3 and give "Error", not a shortened number.
  EXPECT_EQ(FormatNumber(42, 0, 0, 5), u"   42");
  EXPECT_EQ(FormatNumber(123456, 0, 0, 3), u"Error");
}

}  // namespace
