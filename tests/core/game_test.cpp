// The application object: Init end to end, particle detail, profile-folder
// scans and Kill.
#include <gtest/gtest.h>

#include "applicationfixture.h"
#include "core/debugvar.h"
#include "core/inifile.h"
#include "core/mousepointer.h"
#include "core/screen.h"

namespace {

using GameObjectTest = TApplicationTest;

// Runs Init as a whole on the fixture's new object and follows its results from the folders and
// fields to the saved file; the later tests mostly call single steps on a prepared object.
TEST_F(GameObjectTest, InitCreatesTheFoldersAndTheSettingsFile) {
  Game->Init(0, 1);
  EXPECT_EQ(platform::PathKind(Game->ProfilePath), platform::PATH_FOLDER);
  EXPECT_EQ(Game->Ini->FileName + u".ini", IniPath());
  EXPECT_EQ(Game->OSVersion, u"Linux");
  // The driver depends on the machine's audio, so only the start of its name is fixed, with "None"
  // accepted where there is no device.
  EXPECT_EQ(Game->SoundDriver.substr(0, 6) == u"OpenAL" || Game->SoundDriver == u"None", true);
  EXPECT_EQ(Game->FixedRateLogic->Label, u"Ticks   ");
  EXPECT_EQ(Game->FPS->Label, u"FPS     ");
  EXPECT_EQ(Game->FixedRateLogic->History.size(), 50u);
  EXPECT_TRUE(Game->MusicChannel && Game->SpeechChannel && Game->EscapeChannel);
  const std::string saved = ReadBytes(IniPath());
  // The saved name is the driver Init settled on, not the initial value of the field.
  EXPECT_NE(saved.find("SOUND DRIVER=" + platform::ToBytes(Game->SoundDriver) + "\r\n"), std::string::npos);
  EXPECT_EQ(saved.rfind("VERSION NO=1.09\r\nFULL SCREEN=1\r\n", 0), 0u);
  Game->Kill();
  // The expression is false only if Kill has released all three channels.
  EXPECT_FALSE(Game->MusicChannel || Game->SpeechChannel || Game->EscapeChannel);
}

TEST_F(GameObjectTest, InitCopiesTheShippedDefaultsOnTheFirstStart) {
  Game->DataPrefix = TempFolder();
  // Written under data/ in lower case, while the settings tests use Data/. Both are found, so the
  // look-up doesn't depend on case, even where the file system does.
  WriteFile("data/Default.ini", "PARTICLES=33\r\nPROFILE NAME=Ann\r\n");
  Game->Init(0, 1);
  EXPECT_EQ(Game->Particles, 33);
  EXPECT_EQ(Game->ProfileName, u"Ann");
  // Later starts keep the player's own file.
  WriteBytes(IniPath(), "PARTICLES=44\r\n");
  // A new object stands for a second start, with the settings file still on disk. The sub-path has
  // to be set before Init, which creates folders from it.
  Game = std::make_shared<TGame>();
  Game->SetSubPathWrapper(u"Tessaly/Quillomar", 1);
  Game->DataPrefix = TempFolder();
  Game->Init(0, 1);
  EXPECT_EQ(Game->Particles, 44);
  // The player's file has no name line, and the shipped "Ann" isn't merged in: the defaults are
  // copied only when there is no settings file.
  EXPECT_EQ(Game->ProfileName, u"");
}

TEST_F(GameObjectTest, ParticleDetail) {
  MakeSharedFolder();
  Game->Ini->FileName = Game->SubPath + u"p";
  const TString marker = Game->SubPath + u"inichanged.dat";
  // The value is clamped before it is stored, and a second argument of 0 leaves no change marker.
  Game->ParticlesSet(150, 0);
  EXPECT_EQ(Game->Particles, 100);
  EXPECT_FALSE(Exists(marker));
  Game->Particles = 80;
  // 80 + 30 = 110 is cut to 100, then saved and marked as changed. The step of -200 below gives
  // -100, which is raised to 0.
  Game->ParticlesChange(30);
  EXPECT_EQ(Game->Particles, 100);
  EXPECT_TRUE(Exists(marker));
  EXPECT_NE(ReadBytes(Game->SubPath + u"p.ini").find("PARTICLES=100\r\n"), std::string::npos);
  Game->ParticlesChange(-200);
  EXPECT_EQ(Game->Particles, 0);
  EXPECT_NE(ReadBytes(Game->SubPath + u"p.ini").find("PARTICLES=0\r\n"), std::string::npos);
  Game->ParticlesSet(-4, 1);
  EXPECT_EQ(Game->Particles, 0);
}

TEST_F(GameObjectTest, ProfileFolderScans) {
  Game->ProfilePath = TempFolder() + u"profiles/";
  // The folder doesn't exist yet. The scan treats that as fatal, whereas deleting gives 0 and
  // carries on.
  EXPECT_THROW(Game->ProfileFolderInUse(), platform::test::TProcessEnd);
  EXPECT_EQ(platform::test::LastMessageBoxText(), u"Failed to read directory '" + Game->ProfilePath + u"'");
  EXPECT_EQ(Game->DeleteAllProfiles(), 0);  // an unreadable folder is left alone
  // None of these three counts as a profile: the first has no name before its extension, the
  // second has its extension in capitals and the third has another one.
  WriteFile("profiles/.dat", "");
  WriteFile("profiles/notes.DAT", "");
  WriteFile("profiles/readme.txt", "");
  EXPECT_EQ(Game->ProfileFolderInUse(), 0);
  WriteFile("profiles/Ann.dat", "x");
  EXPECT_EQ(Game->ProfileFolderInUse(), 1);
  Game->DeleteAllProfiles();
  EXPECT_FALSE(Exists(Game->ProfilePath + u"Ann.dat"));
  // Deleting goes by the extension alone, so it also removes the nameless file that the scan above
  // ignored.
  EXPECT_FALSE(Exists(Game->ProfilePath + u".dat"));
  EXPECT_TRUE(Exists(Game->ProfilePath + u"notes.DAT"));
  EXPECT_TRUE(Exists(Game->ProfilePath + u"readme.txt"));
}

TEST_F(GameObjectTest, RestoreMouseCoordsClampsOnlyInFullScreen) {
  Game->Mouse->x = -20;
  Game->Mouse->y = 900;
  Game->FullScreen = 0;
  Game->RestoreMouseCoords();
  EXPECT_EQ(Game->Mouse->x, -20);
  Game->FullScreen = 1;
  Game->RestoreMouseCoords();
  // -20 is raised to 0 and 900 is cut to 599, the last row of a screen 600 high.
  EXPECT_EQ(Game->Mouse->x, 0);
  EXPECT_EQ(Game->Mouse->y, 599);
}

}  // namespace
