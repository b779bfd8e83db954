// TGame's settings methods: the 25 registered keys of the settings file, the
// crash-safe markers "inichanged.dat" and "GoodExit.dat", and the rebuild of
// the settings from the shipped defaults after a crash.
// Depends on core/inifile.h, core/filehelpers.h, core/drawhelpers.h (percent
// clamping) and platform (files, number text).
#include "core/drawhelpers.h"
#include "core/filehelpers.h"
#include "core/game.h"
#include "core/inifile.h"

namespace {

enum class TKeyKind { Text, Flag, Percent, Number };

struct TKeySpec {
  const char16_t* Key;
  TKeyKind Kind;
  int TGame::*Int;       // integer keys
  TString TGame::*Text;  // text keys
};

// Registration order is the order of the lines in the file.
const TKeySpec kKeys[] = {
    {u"Version No", TKeyKind::Text, nullptr, &TGame::VersionNumber},
    {u"Full Screen", TKeyKind::Flag, &TGame::FullScreen, nullptr},
    {u"WideScreen", TKeyKind::Flag, &TGame::WideScreen, nullptr},
    {u"Sound", TKeyKind::Flag, &TGame::Sound, nullptr},
    {u"Music", TKeyKind::Flag, &TGame::Music, nullptr},
    {u"Speech", TKeyKind::Flag, &TGame::Speech, nullptr},
    {u"Sound Volume", TKeyKind::Percent, &TGame::SoundVolume, nullptr},
    {u"Music Volume", TKeyKind::Percent, &TGame::MusicVolume, nullptr},
    {u"Speech Volume", TKeyKind::Percent, &TGame::SpeechVolume, nullptr},
    {u"Fade", TKeyKind::Flag, &TGame::Fade, nullptr},
    {u"Particles", TKeyKind::Percent, &TGame::Particles, nullptr},
    {u"Portal Splash", TKeyKind::Flag, &TGame::PortalSplash, nullptr},
    {u"Portal Splash2", TKeyKind::Flag, &TGame::PortalSplash2, nullptr},
    {u"Intro", TKeyKind::Flag, &TGame::IntroShow, nullptr},
    {u"VSync", TKeyKind::Flag, &TGame::VSync, nullptr},
    {u"Driver", TKeyKind::Flag, &TGame::Driver, nullptr},
    {u"Sound Driver", TKeyKind::Text, nullptr, &TGame::SoundDriver},
    {u"Full Screen Process Priority", TKeyKind::Number, &TGame::FullScreenProcess, nullptr},
    {u"Full Screen Thread Priority", TKeyKind::Number, &TGame::FullScreenThread, nullptr},
    {u"Windowed Process Priority", TKeyKind::Number, &TGame::WindowedProcess, nullptr},
    {u"Windowed Thread Priority", TKeyKind::Number, &TGame::WindowedThread, nullptr},
    {u"Profile Name", TKeyKind::Text, nullptr, &TGame::ProfileName},
    {u"Region", TKeyKind::Number, &TGame::Region, nullptr},
    {u"Sub-Region", TKeyKind::Number, &TGame::SubRegion, nullptr},
    {u"Custom Mouse Pointer", TKeyKind::Flag, &TGame::CustomMousePointer, nullptr},
};

TString MarkerPath(const TGame& g, const TString& name, const TString& dataFolder) {
  return g.UseCorrectPath == 1 ? g.SubPath + name : dataFolder + name;
}

void CreateMarker(const TString& path) {
  std::unique_ptr<platform::TStream> s = platform::OpenWrite(path);
  if (s) s->Close();
  SyncFiles();
}

}  // namespace

TString TGame::SettingsFileName() const {
  const TString program = GetReleaseAppFile();
  return UseCorrectPath == 1 ? SubPath + platform::PathBaseName(program) : platform::PathWithoutExtension(program);
}

int TGame::IniFill() {
  Ini->Clear();
  for (const TKeySpec& k : kKeys) {
    if (k.Text == &TGame::VersionNumber) {
      Ini->Add(k.Key, VersionText);
    } else if (k.Text) {
      Ini->Add(k.Key, this->*k.Text);
    } else {
      Ini->Add(k.Key, platform::IntToText(this->*k.Int));
    }
  }
  return 0;
}

int TGame::IniExtract() {
  for (auto& line : *Ini) {
    for (const TKeySpec& k : kKeys) {
      if (line->Name != platform::UpperCase(k.Key)) continue;
      if (k.Text) {
        this->*k.Text = line->Value;
        continue;
      }
      const int v = platform::TextToIntSaturating(line->Value);
      // Flags are read as 0 or 1 and percentages within 0..100: other values
      // would take no branch of the code that uses them.
      switch (k.Kind) {
        case TKeyKind::Flag: this->*k.Int = v != 0 ? 1 : 0; break;
        case TKeyKind::Percent:
          this->*k.Int = v;
          ClampPercent(this->*k.Int);
          break;
        default: this->*k.Int = v; break;
      }
    }
  }
  return 0;
}

int TGame::IniUpdate(int flag) {
  IniFill();
  Ini->Save();
  if (flag != 0) CreateMarker(MarkerPath(*this, u"inichanged.dat", u"data/"));
  return 0;
}

int TGame::MakeGoodExit() {
  if (Game) CreateMarker(MarkerPath(*Game, u"GoodExit.dat", u"data/"));
  return 0;
}

int TGame::CheckGoodExit() {
  const TString good = MarkerPath(*this, u"GoodExit.dat", u"data/");
  const TString changed = MarkerPath(*this, u"inichanged.dat", u"Data/");
  if (FileExists(good)) {
    platform::RemoveFile(good);
  } else if (FileExists(changed)) {
    const TString settings = SettingsFileName() + u".ini";
    const TString name = ReadIniValue(settings, u"profile name");
    platform::RemoveFile(settings);
    // Without the shipped defaults the name must not be lost as well: Init
    // then writes the built-in defaults with it.
    if (ReplaceIniValue(DataPrefix + u"data/default.ini", settings, u"profile name", name) == 0) {
      ProfileName = name;
    }
  }
  platform::RemoveFile(changed);
  return 0;
}
