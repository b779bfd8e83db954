// TGameScreen's drawing: the frame's order, the heads-up display, the brick
// road and the status pictures and texts. In the last 1500 ms of the outro
// the HUD and the two buttons slide up out of the screen and the road sinks.
// Depends on core (game, text table, images), the toolkit's sprite,
// animation, menu, particles and text drawing, the board, the player, the
// effects' particle lists and the three overlays.
#include <cmath>

#include "core/game.h"
#include "core/gameimage.h"
#include "core/gametext.h"
#include "game/effects.h"
#include "game/grid.h"
#include "game/player.h"
#include "game/screens/gamemenu.h"
#include "game/screens/gamescreen.h"
#include "game/screens/hintscroll.h"
#include "game/screens/levelcomplete.h"
#include "platform/draw.h"
#include "platform/font.h"
#include "platform/image.h"
#include "toolkit/animation.h"
#include "toolkit/font.h"
#include "toolkit/menu.h"
#include "toolkit/sprite.h"

namespace {

constexpr float DegToRad = 3.14159265358979f / 180.0f;

bool LevelCompleteActive() { return LevelCompleteScreen && LevelCompleteScreen->Active != 0; }

// How far the outro's last 1500 ms have run: 0 before them, rising to 1 at
// the end; -1 outside them.
float OutroSlide(const std::shared_ptr<TAnimation>& outro) {
  if (!outro || outro->Active == 0) return -1;
  const float last = Game->CalcAnimLength(1500);
  if (last <= 0 || outro->Counter >= last) return -1;
  return 1 - outro->Counter / last;
}

void DrawList(const std::shared_ptr<TParticleList>& list) {
  if (list) list->Draw();
}

}  // namespace

int TGameScreen::Draw() {
  platform::SetBlendMode(platform::BLEND_SOLID);
  if (Image) platform::DrawImage(*Image, 0, 0, 0);
  platform::SetBlendMode(platform::BLEND_ALPHA);
  if (Grid) Grid->Draw();
  BrickRoadDraw();
  // Brick debris goes under the HUD.
  DrawList(BrickParticles);
  HUDDraw();
  if (!LevelCompleteActive() && Menu) Menu->Draw(0, 0);
  DrawList(SparkleParticles);
  DrawList(DebrisParticles);
  DrawList(MunchkinParticles);
  DrawList(ScoreParticles);
  DiagonalTextDraw();
  // The pause menu covers the hint scroll, the level-complete scroll both.
  if (HintScroll) HintScroll->Draw();
  if (GameMenu) GameMenu->Draw();
  if (LevelCompleteScreen) LevelCompleteScreen->Draw();
  return 0;
}

float TGameScreen::GetHUDY() {
  const float r = OutroSlide(OutroAnim);
  if (r < 0) return 0;
  if (Menu) Menu->SetY(8 - 150 * r);
  return -150 * r;
}

int TGameScreen::HUDDraw() {
  if (LevelCompleteActive()) return 0;
  const float y = GetHUDY();
  if (UI) UI->Draw(0, y, 0, nullptr);
  if (Player) {
    Player->ScoreDraw(115, y + 6);
    Player->LevelDraw(480, y + 19);
    Player->TimeDraw(640, y + 19);
  }
  StatusTextDraw();
  XDraw(y);
  return 1;
}

int TGameScreen::BrickRoadDraw() {
  if (!BrickRoad) return 0;
  float y = float(ScreenHeight - BrickRoad->h);
  const float r = OutroSlide(OutroAnim);
  if (r >= 0) y += r * 100;
  BrickRoad->Draw(0, y, 0, nullptr);
  return 0;
}

int TGameScreen::StatusTextDraw() {
  const float slide = OutroSlide(OutroAnim);
  if (WellDone && slide >= 0) {
    const float r = 1 - slide;
    WellDone->ScaleY = r > 0.65f ? 1 + 5 * (1 - std::cos((r - 0.65f) * 360 * DegToRad)) : 1.0f;
    platform::SetBlendMode(platform::BLEND_ALPHA);
    WellDone->Draw();
  }

  if (Go && IntroAnim && IntroAnim->Active != 0 && !(HintScroll && HintScroll->Active != 0)) {
    const float r = IntroAnim->GetRatio();
    Go->ScaleX = Go->ScaleY = 1 + 2 * r;
    platform::SetBlendMode(platform::BLEND_ALPHA);
    Go->Alpha = 1.5f * r;
    Go->Draw();
    platform::SetAlpha(1);
  }

  if (Grid && Grid->NoMore != 0 && Grid->JiggleDirection == 0) {
    platform::SetColour(255, 255, 255);
    platform::SetAlpha(1);
    SetTextShadow(2, 2, 0.4f);
    platform::SetCurrentFont(FontLarge);
    DrawTextCentreScreenX(GameText ? GameText->FindString(u"No More Moves") : TString(), float(ScreenHeight / 2 - 80),
                          1, 0);
    platform::SetColour(255, 255, 255);
  }
  return 0;
}
