// TGame's settings: the 25 keys, their conversion into fields, the markers
// and the rebuild after a crash.
#include <gtest/gtest.h>

#include <climits>

#include "applicationfixture.h"
#include "core/inifile.h"

namespace {

// Checks the way of a setting from the text file into a field of the game object and back to disk,
// and how two marker files decide whether that text file survives a restart. IniFill registers the
// keys with their current values, Load replaces those values from the file, and IniExtract
// converts the texts into fields, so the three run in that order. The settings file and both
// markers lie in the shared folder, which the fixture creates before each test. The text below is
// the whole file for untouched fields.
const char kDefaults[] =
    "VERSION NO=1.09\r\nFULL SCREEN=1\r\nWIDESCREEN=0\r\nSOUND=1\r\nMUSIC=1\r\nSPEECH=1\r\nSOUND VOLUME=100\r\n"
    "MUSIC VOLUME=100\r\nSPEECH VOLUME=100\r\nFADE=1\r\nPARTICLES=80\r\nPORTAL SPLASH=0\r\nPORTAL SPLASH2=0\r\n"
    "INTRO=0\r\nVSYNC=1\r\nDRIVER=0\r\nSOUND DRIVER=FreeAudio\r\nFULL SCREEN PROCESS PRIORITY=0\r\n"
    "FULL SCREEN THREAD PRIORITY=0\r\nWINDOWED PROCESS PRIORITY=0\r\nWINDOWED THREAD PRIORITY=0\r\n"
    "PROFILE NAME=\r\nREGION=0\r\nSUB-REGION=0\r\nCUSTOM MOUSE POINTER=1\r\n";

class SettingsTest : public TApplicationTest {
 protected:
  void SetUp() override {
    TApplicationTest::SetUp();
    MakeSharedFolder();
    // Most tests here call single steps without Init, so the file name is set by hand. It carries
    // no extension; ".ini" is added when the file is read or written.
    Game->Ini->FileName = Game->SubPath + platform::PathBaseName(platform::ProgramPath());
  }
  // Loads a settings file of the given lines into the fields.
  void LoadSettings(const std::string& text) {
    // IniFill has to precede Load: a key the file leaves out, or whose line is dropped, keeps the
    // value registered there.
    WriteBytes(IniPath(), text);
    Game->IniFill();
    Game->Ini->Load();
    Game->IniExtract();
  }
  TString Marker(const char16_t* name) const { return Game->SubPath + name; }
};

TEST_F(SettingsTest, FillAndSaveWriteAllKeysInRegistrationOrder) {
  Game->IniFill();
  EXPECT_EQ(Game->Ini->Count(), 25);
  Game->Ini->Save();
  // Comparing the raw bytes also pins the key order and the CRLF line ends.
  EXPECT_EQ(ReadBytes(IniPath()), kDefaults);
}

TEST_F(SettingsTest, ExtractConvertsEveryKey) {
  // The text mixes key case, bare LF line ends, a hexadecimal number, a number followed by letters
  // and one after a blank; all of them have to be read.
  LoadSettings(
      "version no=0.5\nFull Screen=0\nWIDESCREEN=1\nSOUND=0\nMUSIC=0\nSPEECH=0\nSOUND VOLUME=$40\n"
      "MUSIC VOLUME=12\nSPEECH VOLUME=50abc\nFADE=0\nPARTICLES= 50\nPORTAL SPLASH=1\nPORTAL SPLASH2=1\n"
      "INTRO=1\nVSYNC=0\nDRIVER=1\nSOUND DRIVER=DirectSound\nFULL SCREEN PROCESS PRIORITY=2\n"
      "FULL SCREEN THREAD PRIORITY=-1\nWINDOWED PROCESS PRIORITY=1\nWINDOWED THREAD PRIORITY=15\n"
      "PROFILE NAME=Ann Lee\nREGION=1\nSUB-REGION=3\nCUSTOM MOUSE POINTER=0\nEXTRA=1\n");
  TGame& g = *Game;
  EXPECT_EQ(g.VersionNumber, u"0.5");
  EXPECT_EQ(g.FullScreen, 0);
  EXPECT_EQ(g.WideScreen, 1);
  // With flags of 0 or 1, a sum of 0 means that all five are off; the sum of 3 further down means
  // that all three are on.
  EXPECT_EQ(g.Sound + g.Music + g.Speech + g.Fade + g.VSync, 0);
  // The "$" prefix marks hexadecimal: $40 is 4 * 16 = 64.
  EXPECT_EQ(g.SoundVolume, 64);
  EXPECT_EQ(g.MusicVolume, 12);
  // Conversion stops at the first character that isn't a digit, so "50abc" gives 50.
  EXPECT_EQ(g.SpeechVolume, 50);
  EXPECT_EQ(g.Particles, 50);
  EXPECT_EQ(g.PortalSplash + g.PortalSplash2 + g.IntroShow, 3);
  EXPECT_EQ(g.Driver, 1);
  EXPECT_EQ(g.SoundDriver, u"DirectSound");
  EXPECT_EQ(g.FullScreenProcess, 2);
  EXPECT_EQ(g.FullScreenThread, -1);
  EXPECT_EQ(g.WindowedProcess, 1);
  EXPECT_EQ(g.WindowedThread, 15);
  EXPECT_EQ(g.ProfileName, u"Ann Lee");
  EXPECT_EQ(g.Region, 1);
  EXPECT_EQ(g.SubRegion, 3);
  EXPECT_EQ(g.CustomMousePointer, 0);
  // The save at the end of the load keeps the version just read and drops the
  // unknown key; the next update writes the running version.
  const std::string saved = ReadBytes(IniPath());
  // rfind with position 0 can match only at the start, so this tests a prefix.
  EXPECT_EQ(saved.rfind("VERSION NO=0.5\r\n", 0), 0u);
  EXPECT_EQ(saved.find("EXTRA"), std::string::npos);
  Game->IniUpdate(0);
  EXPECT_EQ(ReadBytes(IniPath()).rfind("VERSION NO=1.09\r\n", 0), 0u);
}

TEST_F(SettingsTest, OutOfRangeValuesAreNormalised) {
  // The pointer to member lets one loop check different fields. Non-zero switches become 1, and
  // volumes are held between 0 and 100. Numbers too large for an int stop at its limits before any
  // clamping, so 99999999999 gives 100 particles, while Region, which has no upper clamp, keeps
  // INT_MAX. An empty or missing value counts as 0, not as the default.
  struct {
    std::string line;
    int TGame::*field;
    int value;
  } cases[] = {
      {"FULL SCREEN=2", &TGame::FullScreen, 1},
      {"FULL SCREEN=-1", &TGame::FullScreen, 1},
      {"DRIVER=5", &TGame::Driver, 1},
      {"CUSTOM MOUSE POINTER=2", &TGame::CustomMousePointer, 1},
      {"CUSTOM MOUSE POINTER=0", &TGame::CustomMousePointer, 0},
      {"VSYNC=7", &TGame::VSync, 1},
      {"MUSIC VOLUME=-5", &TGame::MusicVolume, 0},
      {"SOUND VOLUME=500", &TGame::SoundVolume, 100},
      {"PARTICLES=99999999999", &TGame::Particles, 100},
      {"REGION=99999999999", &TGame::Region, INT_MAX},
      {"WINDOWED THREAD PRIORITY=-99999999999", &TGame::WindowedThread, INT_MIN},
      {"SOUND=", &TGame::Sound, 0},
      {"SOUND", &TGame::Sound, 0},
      {"SOUND = 0", &TGame::Sound, 1},  // blanks around "=": the line is dropped
  };
  for (const auto& c : cases) {
    // A fresh object per case keeps a field set by one case from satisfying the next. It starts
    // without sub-path and file name, so both are set again before loading.
    Game = std::make_shared<TGame>();
    Game->SetSubPathWrapper(u"Tessaly/Quillomar", 1);
    Game->Ini->FileName = Game->SubPath + platform::PathBaseName(platform::ProgramPath());
    LoadSettings(c.line + "\r\n");
    EXPECT_EQ((*Game).*c.field, c.value) << c.line;
  }
}

TEST_F(SettingsTest, UpdateWithFlagCreatesTheChangedMarker) {
  // The flag controls only the marker; the settings file is written either way.
  Game->IniUpdate(0);
  EXPECT_TRUE(Exists(IniPath()));
  EXPECT_FALSE(Exists(Marker(u"inichanged.dat")));
  Game->IniUpdate(1);
  EXPECT_TRUE(Exists(Marker(u"inichanged.dat")));
  // The marker works by being there, so it holds no bytes.
  EXPECT_EQ(platform::FileSize(Marker(u"inichanged.dat")), 0);
}

TEST_F(SettingsTest, GoodExitMarkerIsEmpty) {
  // Called on the class without an object, yet the marker lands in the current game's shared
  // folder.
  TGame::MakeGoodExit();
  EXPECT_EQ(platform::FileSize(Marker(u"GoodExit.dat")), 0);
}

TEST_F(SettingsTest, CheckGoodExit) {
  const std::string old = "SOUND=0\r\nPARTICLES=33\r\nPROFILE NAME=Tess\r\n";
  const std::string shipped = "SOUND=1\r\nPROFILE NAME=\r\nPARTICLES=80\r\n";
  // The settings file is replaced only when the change marker exists and the good-exit marker
  // doesn't. The shipped defaults then take its place and only the profile name is carried over:
  // SOUND=0 and PARTICLES=33 become 1 and 80, while Tess stays. Without shipped defaults the file
  // is deleted and the name waits in the ProfileName field.
  struct {
    const char* what;
    bool good, changed, defaults;
    std::string after;    // settings file afterwards ("" = missing)
    TString profileName;  // Game.ProfileName afterwards
  } cases[] = {
      {"clean exit after a change", true, true, true, old, u""},
      {"clean exit, no change", true, false, true, old, u""},
      {"crash after a change", false, true, true, "SOUND=1\r\nPROFILE NAME=Tess\r\nPARTICLES=80\r\n", u""},
      {"crash after a change, no shipped defaults", false, true, false, "", u"Tess"},
      {"crash without a change", false, false, true, old, u""},
  };
  Game->DataPrefix = TempFolder();
  for (const auto& c : cases) {
    // All cases share one Game, so the name left by the fourth case would otherwise show up in the
    // fifth.
    Game->ProfileName.clear();
    WriteBytes(IniPath(), old);
    // Defaults written by an earlier case would hide the situation without any.
    platform::RemoveFile(TempFolder() + u"Data/Default.ini");
    if (c.defaults) WriteFile("Data/Default.ini", shipped);
    if (c.good) WriteBytes(Marker(u"GoodExit.dat"), "");
    if (c.changed) WriteBytes(Marker(u"inichanged.dat"), "");
    Game->CheckGoodExit();
    // Both markers are used up in every case. A good-exit marker left behind would make a later
    // crash look like a clean exit.
    EXPECT_FALSE(Exists(Marker(u"GoodExit.dat"))) << c.what;
    EXPECT_FALSE(Exists(Marker(u"inichanged.dat"))) << c.what;
    if (c.after.empty()) {
      EXPECT_FALSE(Exists(IniPath())) << c.what;
    } else {
      EXPECT_EQ(ReadBytes(IniPath()), c.after) << c.what;
    }
    EXPECT_EQ(Game->ProfileName, c.profileName) << c.what;
  }
}

TEST_F(SettingsTest, RebuildWithoutShippedDefaultsWritesTheBuiltInOnesWithTheName) {
  WriteBytes(IniPath(), "SOUND=0\r\nPROFILE NAME=Tess\r\n");
  WriteBytes(Marker(u"inichanged.dat"), "");
  Game->DataPrefix = TempFolder();
  // This deletes the file and holds Tess in the field. Init then finds neither a settings file nor
  // shipped defaults and writes the built-in values around that name, so SOUND returns to 1.
  Game->CheckGoodExit();
  Game->Init(0, 1);
  const std::string saved = ReadBytes(IniPath());
  EXPECT_NE(saved.find("SOUND=1\r\n"), std::string::npos);
  EXPECT_NE(saved.find("PROFILE NAME=Tess\r\n"), std::string::npos);
}

}  // namespace
