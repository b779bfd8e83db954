// The splash pictures: loading, the fade-hold-fade sequence with its sound,
// clean-up, the folder scan and the start-up sequence. Depends on core (game,
// errors, keys, input helpers, drawing helpers, file helpers, timing),
// platform (files, images, audio, input) and the toolkit's fade and colours.
#include "toolkit/splash.h"

#include <string>

#include "core/color.h"
#include "core/drawhelpers.h"
#include "core/errors.h"
#include "core/filehelpers.h"
#include "core/fixedratelogic.h"
#include "core/game.h"
#include "core/keys.h"
#include "core/systemhelpers.h"
#include "platform/files.h"
#include "platform/input.h"
#include "toolkit/drawing.h"
#include "toolkit/fade.h"

namespace {
// Shows start-up pictures one after another, each blocking until it has faded in, held and faded
// out or was skipped. A TSplashScreen is set up by Init, which loads the media and switches to
// polled input, and is then run by DoSplash, which drives one TFade through both directions and
// calls CleanUp on each way out to restore the input mode. The free routines build the paths,
// create a splash per picture and run it. The start-up routine chains them and resets the fixed
// rate timing at the end.
TString Number(int n) { return platform::FromUtf8(std::to_string(n)); }

// A time of 0 keeps the default of the class. Callers then pass zeros to Init, which leaves the
// times set here alone.
std::shared_ptr<TSplashScreen> SplashWithTimes(int timeIn, int timeFull, int timeOut) {
  auto s = std::make_shared<TSplashScreen>();
  if (timeIn != 0) s->TimeIn = float(timeIn);
  if (timeFull != 0) s->TimeFull = float(timeFull);
  if (timeOut != 0) s->TimeOut = float(timeOut);
  return s;
}
}  // namespace

TSplashScreen::TSplashScreen() : fade(std::make_shared<TFade>()) {}

int TSplashScreen::Init(const TString& imagePath, const TString& soundPath, int sound, int fadeSound, int timeIn,
                        int timeFull, int timeOut) {
  Image = LoadImageSafe(imagePath, 0);
  PrecacheImage(Image);
  // Looped just for a sound that fades with the picture, since that one has to last as long as the
  // splash does.
  if (!soundPath.empty()) Sample = LoadSoundSafe(soundPath, fadeSound == 1 ? platform::SOUND_LOOP : 0);
  if (timeIn != 0) TimeIn = float(timeIn);
  if (timeFull != 0) TimeFull = float(timeFull);
  if (timeOut != 0) TimeOut = float(timeOut);
  Sound = sound;
  FadeSound = fadeSound;
  FlushInput();
  // Must be read before UsePolledInput changes the mode, as CleanUp decides from it whether to go
  // back to event input.
  OriginalPolledInputState = PolledInputMode;
  UsePolledInput();
  return 0;
}

int TSplashScreen::InitTimes(int timeIn, int timeFull, int timeOut) {
  // Unlike in Init, a 0 here is stored as a time of 0 and does not keep the default.
  TimeIn = float(timeIn);
  TimeFull = float(timeFull);
  TimeOut = float(timeOut);
  return 0;
}

int TSplashScreen::DoSplash() {
  // A close request ends every splash, as a key ends one; not even the sound
  // starts.
  if (platform::CloseRequestPending()) {
    CleanUp();
    return -1;
  }
  if (Game->ClsColor) {
    ClearScreenFlip(Game->ClsColor->R, Game->ClsColor->G, Game->ClsColor->B);
  } else {
    ClearScreenFlip(0, 0, 0);
  }
  if (Sound && Sample) {
    Channel = platform::NewChannel();
    Channel->Cue(Sample);
    if (FadeSound == 1) {
      // Rate and volume are set between Cue and Resume, so a sound that fades in starts silent and
      // not with a burst at full volume.
      Channel->SetRate(SampleRate);
      Channel->SetVolume(0);
    }
    Channel->Resume();
  }
  if (background) {
    fade->Background = background;
    fade->BackgroundXSpeed = BackgroundXSpeed;
    fade->BackgroundYSpeed = BackgroundYSpeed;
    fade->BackgroundZoomSpeed = BackgroundZoomSpeed;
    fade->BackgroundFadeTime = BackgroundFadeTime;
  }
  // The fade receives the channel just when the sound is to follow the picture; a sound played
  // once keeps its own volume.
  fade->Init(TimeIn, Image, FadeSound == 1 ? Channel : nullptr);
  fade->CentreImage();
  if (fade->FadeDo(0) == -1) {
    CleanUp();
    return -1;
  }
  if (fade->WaitForTime(TimeFull) == -1) {
    CleanUp();
    return -1;
  }
  fade->Reset();
  // The same fade object now runs the other way, so the length given for fading in has to be
  // replaced.
  fade->Length = TimeOut;
  if (fade->FadeDo(1) == -1) {
    CleanUp();
    return -1;
  }
  fade->Zero();
  ResetDrawing();
  CleanUp();
  return 0;
}

int TSplashScreen::CleanUp() {
  // Channel is still null when a close request ended the splash before the sound was set up.
  if (Sound && Channel) Channel->Stop();
  ResetDrawing();
  FlushInput();
  // If polled input was already on before Init, it stays on.
  if (!OriginalPolledInputState) UseEventInput();
  FlushInput();
  return 0;
}

int ShowSplashImage(const TString& imagePath, const TString& soundPath, int sound, int fadeSound, int timeIn,
                    int timeFull, int timeOut) {
  auto s = std::make_shared<TSplashScreen>();
  s->Init(imagePath, soundPath, sound, fadeSound, timeIn, timeFull, timeOut);
  return s->DoSplash();
}

int ShowMakerSplash(int sound, int withBackground) {
  auto s = std::make_shared<TSplashScreen>();
  s->Init(Game->DataPrefix + u"data/Tessaly.png", Game->DataPrefix + u"data/SplashSound.wav", sound, 1, 0, 0, 0);
  const TString backgroundPath = Game->DataPrefix + u"data/splashbg.jpg";
  // The background is optional, so its file is tested first; LoadImageSafe treats a missing
  // picture as fatal.
  if (withBackground == 1 && FileExists(backgroundPath)) {
    s->background = LoadImageSafe(backgroundPath, 0);
    PrecacheImage(s->background);
  }
  s->BackgroundXSpeed = 20;
  s->BackgroundYSpeed = 10;
  s->BackgroundZoomSpeed = 0.02f;
  s->BackgroundFadeTime = 250;
  s->SampleRate = 0.9f;
  // Replaces the default times that Init kept because of its zeros. The three add up to 4000 ms.
  s->InitTimes(1750, 750, 1500);
  return s->DoSplash();
}

int ShowSplashFolder(const TString& folder, int timeIn, int timeFull, int timeOut) {
  TString dir = Game->DataPrefix + u"data/" + folder;
  // The folder "branding" becomes "data/branding/" behind the prefix; a name that already ends in
  // a slash is left as it is.
  if (dir.empty() || (dir.back() != u'/' && dir.back() != u'\\')) dir += u"/";
  for (int n = 1;; ++n) {
    // Opened afresh for each number, because the names can come in any order and the search has to
    // start from the top again.
    std::unique_ptr<platform::TListing> listing = platform::OpenListing(dir);
    if (!listing) {
      ReportError(u"Failed to read splash folder '" + dir + u"'", 1);
      return 0;
    }
    const TString png = u"splash" + Number(n) + u".png", jpg = u"splash" + Number(n) + u".jpg";
    TString found;
    for (TString entry = listing->NextName(); !entry.empty(); entry = listing->NextName()) {
      // If both formats exist for a number, the one listed first is shown.
      if (entry == png || entry == jpg) {
        found = entry;
        break;
      }
    }
    listing->Close();
    // The first gap ends the run: with splash1, splash2 and splash4 present, two pictures are
    // shown.
    if (found.empty()) return 0;
    std::shared_ptr<TSplashScreen> s = SplashWithTimes(timeIn, timeFull, timeOut);
    s->Init(dir + found, u"", 1, 0, 0, 0, 0);
    // The result is ignored, so a skipped picture leads on to the next number.
    s->DoSplash();
  }
}

int ShowPortalSplash(int timeIn, int timeFull, int timeOut, int number, int optional) {
  // Number 0 adds nothing, giving "portallogo"; number 2 gives "portallogo2". The png is
  // preferred, with the jpg as fallback.
  const TString stem = Game->DataPrefix + u"data/portallogo" + (number != 0 ? Number(number) : TString());
  TString path = stem + u".png";
  if (!FileExists(path)) path = stem + u".jpg";
  if (!FileExists(path)) return optional == 1 ? 0 : 1;
  std::shared_ptr<TSplashScreen> s = SplashWithTimes(timeIn, timeFull, timeOut);
  s->Init(path, u"", 1, 0, 0, 0, 0);
  s->DoSplash();
  return 1;
}

int ShowStartupSplashes() {
  if (Game->PortalSplash == 1) ShowPortalSplash(0, 0, 0, 0, 0);
  ShowSplashFolder(u"branding", 750, 750, 750);
  if (Game->Fade == 1) {
    ShowSplashImage(Game->DataPrefix + u"Data/BrackwellSplash.jpg", Game->DataPrefix + u"data/brackwellsound.wav", 1, 0,
                    750, 1000, 750);
    ShowMakerSplash(Game->Sound, 0);
  }
  // The splashes took real time outside the loop.
  if (Game->FixedRateLogic) Game->FixedRateLogic->Init();
  return 0;
}
