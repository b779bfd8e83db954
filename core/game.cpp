// TGame construction, Init and Kill, the start-up globals, and the small
// operations of the application object: millisecond-to-tick conversion,
// particle detail, pointer restore, screenshot and profile-folder scans.
// Depends on the core modules whose objects TGame owns and on platform.
#include "core/game.h"

#include <algorithm>

#include "core/debugvar.h"
#include "core/drawhelpers.h"
#include "core/errors.h"
#include "core/filehelpers.h"
#include "core/fixedratelogic.h"
#include "core/gamefade.h"
#include "core/highscorelist.h"
#include "core/inifile.h"
#include "core/keys.h"
#include "core/mousepointer.h"
#include "core/screen.h"
#include "core/screenshot.h"
#include "core/systeminfo.h"
#include "platform/audio.h"
#include "platform/files.h"
#include "platform/random.h"
#include "platform/system.h"

// The constructor makes the helper objects, Init loads the settings, picks the sound driver and
// makes three channels, and Kill stops and releases those channels. Other modules reach the object
// through Game, which may be null, as the test in TFixedRateLogic::Calc allows for. The
// conversions between milliseconds and ticks use FixedRateLogic->MS, which Init here does not set:
// TFixedRateLogic::Init or CalcMS must have run first.
std::shared_ptr<TGame> Game;
TString VersionText = u"1.09";
TString GameTitle = u"Quillomar";
TString BannedNameChars = {u'\x5b', u'\x5d',   u'\x5e', u'\x7b', u'\x7d', u'\x23', u'\x40', u'\x5f',
                           u'\xa3', u'\x20ac', u'\xa5', u'\xa2', u'\x9f', u'\x9f', u'\x9f', u'\xaa',
                           u'\xba', u'\xac',   u'\xac', u'\xbd', u'\xbc', u'\xab', u'\xbb'};
int ScreenWidth = 800;
int ScreenHeight = 600;
int FlipSync = 1;
TString FontFolder;
std::shared_ptr<platform::TFontFace> FontLarge, FontMedium, Font31, Font32, FontSmall, FontStory, FontRegionLarge,
    FontRegionSmall;

TGame::TGame()
    : Ini(std::make_shared<TIniFile>()),
      VersionNumber(VersionText),
      FixedRateLogic(std::make_shared<TFixedRateLogic>()),
      LogicTime(std::make_shared<TDebugVar>()),
      DrawTime(std::make_shared<TDebugVar>()),
      CodeTime(std::make_shared<TDebugVar>()),
      FPS(std::make_shared<TFPSCounter>()),
      ExitScreen(std::make_shared<TExitScreen>()),
      GameFade(std::make_shared<TGameFade>()),
      Mouse(std::make_shared<TMousePointer>()),
      HighScores(std::make_shared<THighScoreList>()) {
  PausedMusicState = Music;
  PausedSpeechState = Speech;
}

TGame::~TGame() = default;

int TGame::Init(int soundDriver, int) {
  platform::SetRandomSeed(platform::Millis());
  FixedRateLogic->Label = u"Ticks   ";
  LogicTime->Label = u"Logic   ";
  DrawTime->Label = u"Draw    ";
  CodeTime->Label = u"Code    ";
  FPS->Label = u"FPS     ";
  // Comes before the settings are copied or loaded, because with UseCorrectPath set they live in
  // the shared folder.
  if (UseCorrectPath == 1) CreateSharedFolder();
  Ini->FileName = SettingsFileName();
  IniFill();
  const TString defaults = DataPrefix + u"data/Default.ini";
  // FileName carries no extension, so it is added here. The defaults are copied only when no
  // settings file exists, which keeps a player's own settings; without a defaults file the step is
  // skipped.
  if (!FileExists(Ini->FileName + u".ini") && FileExists(defaults)) {
    platform::CopyFileContents(defaults, Ini->FileName + u".ini");
    SyncFiles();
  }
  Ini->Load();
  IniExtract();
  CreateProfilesFolder();
  SetFlipSync();
  // 1 to 3 name a fixed driver; any other number uses the SoundDriver field, with "None" replaced
  // first.
  switch (soundDriver) {
    case 1: ChangeSoundDriver(u"FreeAudio", 0); break;
    case 2: ChangeSoundDriver(u"DirectSound", 0); break;
    case 3: ChangeSoundDriver(u"OpenAL Generic Software", 0); break;
    default:
      if (SoundDriver == u"None") SoundDriver = u"FreeAudio";
      ChangeSoundDriver(SoundDriver, 0);
      break;
  }
  OSVersion = GetWindowsVersionName();
  // On every system not named exactly "Windows XP" this overrides the choice above, including one
  // made by the soundDriver argument.
  if (OSVersion != u"Windows XP") {
    SoundDriver = u"OpenAL Generic Software";
    ChangeSoundDriver(SoundDriver, 0);
  }
  FixedRateLogic->Create();
  MusicChannel = platform::NewChannel();
  SpeechChannel = platform::NewChannel();
  EscapeChannel = platform::NewChannel();
  return 0;
}

int TGame::Kill() {
  // The loop holds the addresses of the members, so reset clears the members themselves and not
  // copies. The null test covers channels that were never made.
  for (auto* channel : {&MusicChannel, &SpeechChannel, &EscapeChannel}) {
    if (*channel) (*channel)->Stop();
    channel->reset();
  }
  ChannelsKill();
  return 0;
}

// At 5 ms a tick, 1000 ms is 200 ticks at speed 1 and 100 ticks at speed 2.
float TGame::CalcAnimLength(int ms) { return static_cast<float>(ms) / FixedRateLogic->MS / CurrentSpeed; }

float TGame::CalcAnimLengthFromFloat(float ms) { return ms / FixedRateLogic->MS / CurrentSpeed; }

// The reverse conversion, cut to whole milliseconds: 200 ticks of 5 ms at speed 1 give 1000. With
// useSpeed 0 the current speed is left out.
int TGame::CalcMilliSecsFromFrames(int ticks, int useSpeed) {
  return static_cast<int>(static_cast<float>(ticks) * FixedRateLogic->MS * (useSpeed != 0 ? CurrentSpeed : 1.0f));
}

int TGame::ParticlesSet(int value, int save) {
  Particles = value;
  ClampPercent(Particles);
  if (save == 1) {
    IniUpdate(1);
    // Restarts the frame timing, so that the time spent on the settings is not turned into logic
    // ticks.
    FixedRateLogic->Init();
  }
  return 0;
}

int TGame::ParticlesChange(int delta) {
  // Added in 64 bits, so a huge delta cannot overflow before the clamp; 80 + 30 gives 100.
  Particles = static_cast<int>(std::clamp(static_cast<long long>(Particles) + delta, 0LL, 100LL));
  IniUpdate(1);
  FixedRateLogic->Init();
  return 0;
}

int TGame::RestoreMouseCoords() {
  // In full screen the pointer is held to 0..799 by 0..599 on the default screen; in a window the
  // stored position is used as it is.
  if (FullScreen == 1) {
    Mouse->x = std::clamp(Mouse->x, 0, ScreenWidth - 1);
    Mouse->y = std::clamp(Mouse->y, 0, ScreenHeight - 1);
  }
  DoMoveMouse(Mouse->x, Mouse->y);
  return 0;
}

int TGame::TakeScreenshot() {
  SaveScreenshot(UseCorrectPath == 1 ? SubPath : TString());
  FlushKeysOwn();
  // Saving the picture takes time, which the next Calc would otherwise count as part of a frame.
  FixedRateLogic->Init();
  return 0;
}

namespace {

bool HasDatExtension(const TString& name) { return platform::PathExtension(name) == u"dat"; }

}  // namespace

int TGame::DeleteAllProfiles() {
  // An unreadable folder is left alone: no file is touched.
  std::unique_ptr<platform::TListing> listing = platform::OpenListing(ProfilePath);
  if (!listing) return 0;
  for (const TString& name : listing->Names()) {
    if (name == u"." || name == u"..") continue;
    // The name is joined directly to ProfilePath, which must therefore end in a separator. Files
    // with other extensions stay.
    if (HasDatExtension(name)) platform::RemoveFile(ProfilePath + name);
  }
  return 0;
}

int TGame::ProfileFolderInUse() {
  std::unique_ptr<platform::TListing> listing = platform::OpenListing(ProfilePath);
  // The report is fatal and does not return, so the loop below always has a listing.
  if (!listing) ReportError(u"Failed to read directory '" + ProfilePath + u"'", 1);
  for (const TString& name : listing->Names()) {
    // A bare ".dat" has no profile name in front of the extension and does not count; the first
    // real one settles the answer.
    if (name.empty() || name == u"." || name == u".." || name == u".dat") continue;
    if (HasDatExtension(name)) return 1;
  }
  return 0;
}
