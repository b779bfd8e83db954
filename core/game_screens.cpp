// TGame's screen switching: the loading bar step, the fade queries and
// ScreenChange, which switches screens when a fade-out has ended.
// Depends on core/game.h, core/screen.h, core/gamefade.h, the layer table,
// core errors, drawing and system helpers.
#include "core/drawhelpers.h"
#include "core/errors.h"
#include "core/game.h"
#include "core/gamefade.h"
#include "core/layerhooks.h"
#include "core/screen.h"
#include "core/systemhelpers.h"

int TGame::MoveBar() {
  if (LoadingScreen) {
    if (LayerHooks.LoadingScreenProgress) LayerHooks.LoadingScreenProgress(*LoadingScreen);
    if (LayerHooks.LoadingScreenDraw) LayerHooks.LoadingScreenDraw(*LoadingScreen);
  }
  FlipScreen();
  return 1;
}

int TGame::Fading() { return GameFade ? GameFade->Active : 0; }

int TGame::FadeOff() {
  NoFade = 1;
  return 1;
}

int TGame::ScreenChange() {
  // GetDone also consumes the end of a fade-in, which switches nothing.
  if (!GameFade || GameFade->GetDone() == 0 || GameFade->Out != 1) return 0;
  if (CurrentTScreen && CurrentTScreen->StopKill == 0) CurrentTScreen->Kill();
  if (!DestinationTScreen) {
    const TString name = CurrentTScreen ? CurrentTScreen->name : TString();
    ReportError(u"Screen '" + name + u"' does not have a destination screen set!", 1);
    return 0;
  }
  LastTScreen = CurrentTScreen;
  if (DestinationTScreen == ExitScreen) {
    InstantExit = 1;
    CurrentTScreen = ExitScreen;
  } else {
    DestinationTScreen->PreStart();
  }
  FlushInput();
  return 1;
}
