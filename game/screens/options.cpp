// TOptionsScreen: loading the labels, menu and sliders from the current
// settings, applying slider and button changes each tick, drawing, and the
// way out to the credits or back to the opener. Depends on core (game,
// screen, fade, images, sounds, timing), the toolkit's menu, button and
// slider, and the credits screen.
#include "game/screens/options.h"

#include "core/fixedratelogic.h"
#include "core/game.h"
#include "core/gamefade.h"
#include "core/gameimage.h"
#include "core/gamesound.h"
#include "game/gameloading.h"
#include "game/screens/credits.h"
#include "platform/draw.h"
#include "platform/image.h"
#include "toolkit/button.h"
#include "toolkit/menu.h"
#include "toolkit/slider.h"

std::shared_ptr<TOptionsScreen> OptionsScreen;

namespace {
// Centre line of the open book's right page, which the labels and sliders
// share.
int PageCentreX() { return ScreenWidth / 2 + 14; }

std::shared_ptr<TGameImage> LoadLabel(const TString& file) { return TGameImage::Create(Game->ImagePath + file, -1, 1); }

std::shared_ptr<TSlider> MakeSlider(const TString& name, float y, int value) {
  std::shared_ptr<TSlider> s = TSlider::CreateSpecial(u"slider", u"Dot", float(PageCentreX() - 140), y, 20, name, 5);
  s->SetValue(value);
  return s;
}

void FadeTo(const std::shared_ptr<TScreen>& screen) {
  Game->DestinationTScreen = screen;
  Game->GameFade->Init(float(DefaultFadeTime), 1, nullptr, 1, 0, nullptr);
}

// Whether the button shows "on": its picture is named after the state.
bool ShowsOn(const TButton& button) { return button.image && button.image->name == u"ON"; }
}  // namespace

int TOptionsScreen::Load() {
  name = u"options";
  ImageLoad(u"book/book open.jpg", 0, 1);
  OptionsLabel = LoadLabel(u"Localised/OptionsTop.png");
  MusicLabel = LoadLabel(u"Localised/Music.png");
  SoundLabel = LoadLabel(u"Localised/Sound.png");
  DetailLabel = LoadLabel(u"Localised/Details.png");
  FullscreenLabel = LoadLabel(u"Localised/FullScreen.png");

  Menu = TMenu::Create(u"buttonMO", u"buttonclick", 0, 0, 10);
  LoadToggle(Game->FullScreen, u"fullscreen");
  AddOKButton(*Menu);
  if (std::shared_ptr<TButton> ok = Menu->FindButton(u"OK")) ok->MoveBy(14, -30);
  std::shared_ptr<TButton> credits = Menu->AddQuick(u"credits", u"");
  credits->MoveTo(credits->x + 14, 454);

  MusicSlider = MakeSlider(u"Music", 150, Game->MusicVolume);
  SoundSlider = MakeSlider(u"Sound", 246, Game->SoundVolume);
  DetailSlider = MakeSlider(u"Detail", 342, Game->Particles);

  ChannelClick = platform::NewChannel();
  Game->FadeMusic = 0;
  return 0;
}

int TOptionsScreen::LoadToggle(int state, const TString& buttonName) {
  std::shared_ptr<TButton> b = Menu->AddQuick(state != 0 ? u"on" : u"off", buttonName);
  b->MoveTo(b->x + 95, 403);
  return 0;
}

int TOptionsScreen::Kill() {
  // Left by a close request, the settings are kept as OK keeps them; the
  // credits lead back here, where OK or Escape still writes them.
  if (SettingsUnsaved == 1 && Game->DestinationTScreen != CreditsScreen) Close();
  TScreen::Kill();
  // The heading stays: it is the same picture on every visit.
  MusicLabel.reset();
  SoundLabel.reset();
  DetailLabel.reset();
  FullscreenLabel.reset();
  MusicSlider.reset();
  SoundSlider.reset();
  DetailSlider.reset();
  if (ChannelClick) ChannelClick->Stop();
  ChannelClick.reset();
  return 0;
}

int TOptionsScreen::Logic() {
  TScreen::Logic();
  if (MusicSlider && MusicSlider->Manage()) {
    Game->MusicSetVolume(MusicSlider->Value, 0);
    SettingsUnsaved = 1;
  }
  if (SoundSlider && SoundSlider->Manage()) {
    Game->SoundSetVolume(SoundSlider->Value, 0);
    SettingsUnsaved = 1;
    ClickSound();
  }
  if (DetailSlider && DetailSlider->Manage()) {
    Game->ParticlesSet(DetailSlider->Value, 0);
    SettingsUnsaved = 1;
  }
  if (!Menu) return 0;

  if (Menu->Clicked(u"fullscreen")) Game->ToggleFullScreen();
  // Alt+Enter switches full screen behind the screen's back too.
  std::shared_ptr<TButton> fullScreen = Menu->FindButton(u"fullscreen");
  if (fullScreen && ShowsOn(*fullScreen) != (Game->FullScreen != 0))
    ReloadToggleButton(*fullScreen, Game->FullScreen, u"fullscreen");
  if (Menu->Clicked(u"vsync")) {
    Game->ToggleVSync();
    if (std::shared_ptr<TButton> b = Menu->FindButton(u"vsync")) ReloadToggleButton(*b, Game->VSync, u"vsync");
  }
  if (Menu->Clicked(u"DirectX")) {
    Game->SetDriver(0);
    SetDriverButtons();
  }
  if (Menu->Clicked(u"OpenGL")) {
    Game->SetDriver(1);
    SetDriverButtons();
  }
  // Destination is left as it is, so OK after the credits still goes back
  // to the opener.
  if (Menu->Clicked(u"credits")) FadeTo(CreditsScreen);
  if (Menu->Clicked(u"ok")) {
    FadeTo(Destination);
    Close();
  }
  return 0;
}

int TOptionsScreen::Draw() {
  platform::SetBlendMode(platform::BLEND_SOLID);
  if (Image) platform::DrawImage(*Image, 0, 0, 0);
  platform::SetBlendMode(platform::BLEND_ALPHA);
  if (Menu) Menu->Draw(0, 0);
  for (const auto& s : {MusicSlider, SoundSlider, DetailSlider}) {
    if (s) s->Draw();
  }
  const float cx = float(PageCentreX());
  const struct {
    const std::shared_ptr<TGameImage>& label;
    float x, y;
  } labels[] = {{OptionsLabel, cx, 80},
                {MusicLabel, cx, 130},
                {SoundLabel, cx, 226},
                {DetailLabel, cx, 322},
                {FullscreenLabel, cx - 65, 418}};
  for (const auto& l : labels) {
    if (l.label) l.label->Draw(l.x, l.y, 0, nullptr);
  }
  return 0;
}

int TOptionsScreen::SetEscDestination() {
  Game->DestinationTScreen = Destination;
  Close();
  return 0;
}

int TOptionsScreen::Close() {
  SettingsUnsaved = 0;
  Game->IniUpdate(1);
  Game->FixedRateLogic->Init();
  return 0;
}

int TOptionsScreen::ClickSound() {
  if (!Menu || !ChannelClick || ChannelClick->Playing()) return 0;
  std::shared_ptr<TButton> ok = Menu->FindButton(u"OK");
  std::shared_ptr<TGameSound> click = ok ? ok->SoundClick : Menu->SoundClick;
  if (click) click->PlayInChannel(ChannelClick, 0);
  return 0;
}

int TOptionsScreen::SetDriverButtons() {
  if (!Menu) return 0;
  std::shared_ptr<TButton> directX = Menu->FindButton(u"DirectX");
  std::shared_ptr<TButton> openGL = Menu->FindButton(u"OpenGL");
  const int onDirectX = Game->Driver == 0 ? 1 : 0;
  if (directX) directX->Disabled = 1 - onDirectX;
  if (openGL) openGL->Disabled = onDirectX;
  return 0;
}

int TOptionsScreen::ReloadToggleButton(TButton& button, int state, const TString& buttonName) {
  if (state != 0) {
    button.Load(u"on", u"onMO", u"", u"", 0, 0, 1);
  } else {
    button.Load(u"off", u"offMO", u"", u"", 0, 0, 1);
  }
  button.SetName(buttonName);
  if (Menu) {
    button.SoundMouseOver = Menu->SoundMouseOver;
    button.SoundClick = Menu->SoundClick;
  }
  return 0;
}
