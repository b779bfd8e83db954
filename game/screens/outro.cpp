// TOutroScreen: the outro picture, the "click" sign drawn once plainly and
// once lit by its pulse, and the fade to the exit screen on a click or key.
// Depends on core (game, fade, banks, drawing helpers), platform audio and
// drawing, the toolkit's sine counter and loading screen, and the game's
// click-or-key query.
#include "game/screens/outro.h"

#include "core/drawhelpers.h"
#include "core/game.h"
#include "core/gamefade.h"
#include "core/gameimage.h"
#include "core/gamesound.h"
#include "core/imagebank.h"
#include "core/soundbank.h"
#include "game/gameloading.h"
#include "platform/audio.h"
#include "platform/draw.h"
#include "toolkit/loadingscreen.h"
#include "toolkit/sprite.h"

std::shared_ptr<TOutroScreen> OutroScreen;

TOutroScreen::TOutroScreen() : glow(std::make_shared<TSineCounter>()) {}

int TOutroScreen::Load() {
  name = u"outro";
  if (Game->LoadingScreen) Game->LoadingScreen->DrawLoading(1);
  ImageLoad(u"outropic.jpg", 0, 1);
  ClickImage = ImageBank->Find(u"click");
  glow->Speed = 1.5f;
  return 0;
}

int TOutroScreen::Start() { return TScreen::Start(); }

int TOutroScreen::Logic() {
  TScreen::Logic();
  glow->Manage();
  if (ClickOrKeyHit() != 0) {
    if (SoundBank) {
      if (std::shared_ptr<TGameSound> click = SoundBank->Find(u"buttonclick")) platform::PlayOnNewChannel(click->sound);
    }
    Game->GameFade->Init(float(DefaultFadeTime), 1, Game->MusicChannel, 1, 0, nullptr);
    Game->DestinationTScreen = Game->ExitScreen;
  }
  return 0;
}

int TOutroScreen::Draw() {
  TScreen::Draw();
  platform::SetBlendMode(platform::BLEND_ALPHA);
  if (ClickImage && ClickImage->image) {
    const float x = float(ScreenWidth / 2);
    const float y = float(ScreenHeight - ClickImage->h / 2 - 5);
    platform::DrawImage(*ClickImage->image, x, y, 0);
    DrawImageLight(ClickImage->image, x, y, (1.0f - glow->ratio) * 0.25f, 1, 1, 1, 0);
  }
  return 0;
}

int TOutroScreen::SetEscDestination() {
  Game->DestinationTScreen = Game->ExitScreen;
  return 0;
}
