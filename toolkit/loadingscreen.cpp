// TLoadingScreen and the start-up's loading steps. Depends on core (game,
// screen, fade, images, errors, pointer, keys, drawing and system helpers),
// platform drawing and display, and the toolkit's loading bar, button,
// sprite and font.
#include "toolkit/loadingscreen.h"

#include "core/drawhelpers.h"
#include "core/errors.h"
#include "core/filehelpers.h"
#include "core/game.h"
#include "core/gamefade.h"
#include "core/keys.h"
#include "core/mousepointer.h"
#include "core/systemhelpers.h"
#include "platform/display.h"
#include "platform/draw.h"
#include "platform/input.h"
#include "toolkit/button.h"
#include "toolkit/font.h"
#include "toolkit/loadingbar.h"
#include "toolkit/sprite.h"

// Shows a background, a progress bar and a loading picture while work is done elsewhere, then
// hands over to the Destination screen. Loading code calls Progress once per step; the bar decides
// when all steps are done, and Finished copies its answer. From then on Draw swaps the loading
// picture for the click-here button, if there is one, and Logic waits for a click before starting
// the fade. LoadingScreenPrepare sets all this up, and LoadingScreenShow makes it the current
// screen.
TLoadingScreen::TLoadingScreen() : LoadingBar(std::make_shared<TLoadingBar>()) {}

int TLoadingScreen::SpecialLoad(const TString& background, const TString& bar, const TString& text) {
  name = u"loading";
  ImageLoad(background, 0, 1);
  if (!bar.empty()) {
    // The companion pictures are found by name: "LoadingBar.png" leads to "LoadingBarempty.png"
    // and "LoadingBarfinal.png". Both are optional, so each is loaded only if its file exists, and
    // a null pointer tells the bar to do without it.
    const size_t dot = bar.rfind(u'.');
    const TString stem = dot == TString::npos ? bar : bar.substr(0, dot);
    const TString ext = dot == TString::npos ? TString() : bar.substr(dot + 1);
    std::shared_ptr<platform::TImage> full = LoadImageSafe(Game->ImagePath + bar, -1);
    std::shared_ptr<platform::TImage> empty, final;
    const TString emptyPath = Game->ImagePath + stem + u"empty." + ext;
    const TString finalPath = Game->ImagePath + stem + u"final." + ext;
    if (FileExists(emptyPath)) empty = LoadImageSafe(emptyPath, -1);
    if (FileExists(finalPath)) final = LoadImageSafe(finalPath, -1);
    LoadingBar->Init(full, empty, final);
  }
  LoadingTextImage = LoadImageSafe(Game->ImagePath + text, -1);
  // With the handle in the middle, LoadingX and LoadingY give the centre of the picture, not its
  // corner.
  LoadingTextImage->CentreHandle();
  LoadingX = ScreenWidth / 2;
  LoadingY = ScreenHeight / 2;
  Finished = 0;
  Game->MusicNone();
  return 1;
}

int TLoadingScreen::SetSteps(int n) {
  if (!LoadingBar) return 0;
  LoadingBar->SetSteps(n);
  return 1;
}

int TLoadingScreen::SetClickHereButton(const TString& image, const TString& mouseOverImage,
                                       const TString& mouseOverSound, const TString& clickSound, int y) {
  ClickHereButton = std::make_shared<TButton>();
  ClickHereButton->Load(image, mouseOverImage, mouseOverSound, clickSound, 0, 0, 1);
  ClickHereButton->CentreX(y);
  ClickHereButton->OKButton = 1;
  return 1;
}

int TLoadingScreen::Progress() {
  if (!LoadingBar) return 0;  // killed: nothing is loading
  LoadingBar->Progress();
  const int was = Finished;
  Finished = LoadingBar->Finished;
  // True only on the step that completes loading, so input is flushed once, before Logic looks for
  // the click that leaves the screen.
  if (Finished == 1 && was == 0) {
    FlushInput();
    if (Game->Mouse) Game->Mouse->UpdateCoords();
  }
  return 1;
}

// Mode 0 adds the picture to a frame that is already being drawn, as Draw does. Mode 1 makes a
// whole frame by itself, from clearing to presenting, and includes the picture only when
// Game->Music is 1.
int TLoadingScreen::DrawLoading(int mode) {
  if (mode == 1) platform::Clear();
  if (mode == 0 || (mode == 1 && Game->Music == 1)) {
    const std::shared_ptr<platform::TImage> picture =
        LoadingTextImage2 && DrawLoadingTextImage2 == 1 ? LoadingTextImage2 : LoadingTextImage;
    if (picture) platform::DrawImage(*picture, float(LoadingX), float(LoadingY), 0);
  }
  if (mode == 1) {
    if (Game->FadeMouse == 0 && Game->Mouse) Game->Mouse->Draw();
    platform::Present(1);
  }
  return 1;
}

int TLoadingScreen::Start() {
  TScreen::Start();
  // Logic tests the escape key itself in this case, as another way to press the button.
  if (EscapeCloses == 0) Game->IgnoreEscapeKey = 1;
  return 1;
}

int TLoadingScreen::Kill() {
  TScreen::Kill();
  // With the bar gone, later calls to Progress and SetSteps return 0 and do nothing.
  LoadingBar.reset();
  LoadingTextImage2.reset();
  if (ClickHereButton) {
    ClickHereButton->Kill();
    ClickHereButton.reset();
  }
  if (CustomKillFunction) CustomKillFunction();
  return 1;
}

int TLoadingScreen::Draw() {
  TScreen::Draw();
  if (!Finished || !ClickHereButton) {
    if (LoadingBar) LoadingBar->Draw();
    // The bar can leave solid blending behind, so alpha blending is set again for the loading
    // picture.
    platform::SetBlendMode(platform::BLEND_ALPHA);
    if (!Finished) DrawLoading(0);
  } else {
    // Beside the button the bar stays visible only if it has a final picture.
    if (LoadingBar && LoadingBar->FinalImage) LoadingBar->Draw();
    ClickHereButton->Draw();
  }
  if (CustomDrawFunction) CustomDrawFunction();
  return 1;
}

int TLoadingScreen::Logic() {
  // Without a button the screen leaves on the first call.
  bool leave = true;
  if (ClickHereButton) {
    const int m = Game->Mouse->GetMh(0);
    ClickHereButton->Manage();
    leave = ClickHereButton->Clicked || m != 0 || (EscapeCloses == 0 && KeyHitOwn(platform::key::ESCAPE));
    // A click elsewhere still shows the button pressed.
    if (leave && !ClickHereButton->Clicked) ClickHereButton->SimulateClick();
  }
  if (leave) {
    // The music channel is passed to the fade only when FadeMusic is 1; otherwise the fade gets
    // none.
    Game->GameFade->Init(float(DefaultFadeTime), 1, FadeMusic == 1 ? Game->MusicChannel : nullptr, 0, 0, nullptr);
    Game->DestinationTScreen = Destination;
  }
  return 1;
}

// ---- Start-up ----

void LoadingScreenPrepare(const std::shared_ptr<TScreen>& destination, int steps) {
  TLoadingScreen& screen = *Game->LoadingScreen;
  // Must come first: it gives the bar the width that Centre and SetSteps need, and puts LoadingY
  // at mid-screen, which is replaced below.
  screen.SpecialLoad(u"loadingscreen.jpg", u"LoadingBar.png", u"Localised/loading.png");
  screen.LoadingBar->Centre(ScreenHeight - 70);
  screen.LoadingBar->Mode = 1;
  screen.LoadingY = ScreenHeight - 120;
  screen.SetSteps(steps);
  // On a screen 600 high the bar is at y 530, the loading picture is centred on 480 and the button
  // is at 534, or 526 when Region is 1.
  screen.SetClickHereButton(u"Localised/clickhere", u"Localised/clickhereMO", u"buttonMO", u"buttonClick",
                            ScreenHeight - 66 - (Game->Region == 1 ? 8 : 0));
  screen.ClickHereButton->SetShadow(1, 3, 3, 0.4f);
  screen.Draw();
  screen.Destination = destination;
}

void LoadingScreenShow() { Game->CurrentTScreen = Game->LoadingScreen; }
