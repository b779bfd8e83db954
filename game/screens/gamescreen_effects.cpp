// TGameScreen's munchkins, diagonal gauge and hint reminder: the freed
// munchkins fall to the ground line and run off, the gauge steps queued by
// the freed munchkins arrive, a full gauge grants the diagonal swap and
// sparkles, and 20 s without a match offer the "hint" page once per profile.
// Depends on core (game, channels, timing, text table), the
// toolkit's animation, counters, particles and text drawing, the board, the
// gems' running pictures, the effects and the hint scroll.
#include <algorithm>
#include <cmath>

#include "core/fixedratelogic.h"
#include "core/game.h"
#include "core/gamechannel.h"
#include "core/gameimage.h"
#include "core/gametext.h"
#include "game/effects.h"
#include "game/gem.h"
#include "game/grid.h"
#include "game/screens/gamescreen.h"
#include "game/screens/hintscroll.h"
#include "game/screens/levelcomplete.h"
#include "platform/draw.h"
#include "platform/font.h"
#include "platform/random.h"
#include "toolkit/animation.h"
#include "toolkit/counter.h"
#include "toolkit/font.h"

namespace {

// The ground line the freed munchkins land on and run along.
constexpr float MunchkinGroundY = 500;

bool HintScrollActive() { return HintScroll && HintScroll->Active != 0; }
bool LevelCompleteActive() { return LevelCompleteScreen && LevelCompleteScreen->Active != 0; }

// The once-per-profile hint page in that profile slot.
void ShowHintPage(const TString& page, int slot) {
  if (HintScroll) HintScroll->ShowOnce(page, slot);
}

// A won or a stuck level offers no help: a page would stop its end.
bool LevelEnding(const TGameScreen& screen) {
  const bool outro = screen.OutroAnim && screen.OutroAnim->Active != 0;
  return outro || (Grid && Grid->NoMoreCounter > 0);
}

void DrawImageRows(const std::shared_ptr<TGameImage>& picture, float x, float y, int firstRow, int rows) {
  if (!picture || !picture->image || rows <= 0) return;
  const platform::TImage& img = *picture->image;
  platform::DrawImageArea(img, x, y, float(img.Width()), float(rows), 0, float(firstRow), float(img.Width()),
                          float(rows), 0);
}

}  // namespace

int TGameScreen::ManageMunchkins() {
  if (!MunchkinParticles) return 0;
  MunchkinParticles->ForEach([](std::shared_ptr<TParticle>& p) {
    if (!p || p->Move() == 0) return;
    if (p->y >= MunchkinGroundY && p->Data3 == 0) {
      p->Data3 = 1;
      p->dx = float(p->Data2);
      p->dy = 0;
      p->ygravity = 0;
      p->y = MunchkinGroundY;
      if (p->Data1 >= 1 && p->Data1 <= 7 && TGem::MunchkinRunningImages[p->Data1])
        p->SetImage(TGem::MunchkinRunningImages[p->Data1]);
    }
    p->ManageAnim();
  });
  return 0;
}

int TGameScreen::HUDEffects() {
  HintShowCounter += Delta;
  const bool outro = OutroAnim && OutroAnim->Active != 0;
  if (!LevelEnding(*this) && HintShowCounter >= Game->CalcAnimLength(20000)) ShowHintPage(u"hint", 10);

  if (!Grid) return 0;
  if (float(Grid->DiagonalGauge) == Grid->DiagonalGaugeMax && !outro) {
    DiagonalGaugeParticleCounter -= Delta;
    if (DiagonalGaugeParticleCounter <= 0) {
      DiagonalGaugeParticleCounter += float(DiagonalGaugeParticleCounterMax);
      float sx = float(DiagonalGaugeX) + float(platform::Rnd(-23, 23));
      float sy = float(DiagonalGaugeY) + float(platform::Rnd(-23, 23));
      GaugeSparkle(int(sx), int(sy));
    }
  }

  if (!GaugeFillDelay) return 0;
  GaugeFillDelay->ForEach([this](std::shared_ptr<TCounter>& c) {
    if (!c || c->Manage() != 1) return;
    GaugeFillDelay->Remove(c);
    if (!Grid || float(Grid->DiagonalGauge) >= Grid->DiagonalGaugeMax) return;
    Grid->DiagonalGauge += 1;
    if (float(Grid->DiagonalGauge) == Grid->DiagonalGaugeMax) GaugeFull();
  });
  return 0;
}

int TGameScreen::GaugeFull() {
  if (Grid) Grid->DiagonalMoves = 1;
  DiagonalGaugeParticleCounter = float(DiagonalGaugeParticleCounterMax);
  if (Game->Channels && SoundGaugeFull) Game->Channels->PlayGameSound(SoundGaugeFull, nullptr, 1.0f, 0);
  if (Grid) {
    Grid->DiagonalTextCounter = float(Grid->DiagonalTextLength);
    Grid->DiagonalReminderCounter = Grid->DiagonalReminderLength;
  }
  // Held back as the reminder page is; a later full gauge offers it again.
  if (!LevelEnding(*this)) ShowHintPage(u"gaugefull", 8);
  return 0;
}

int TGameScreen::XDraw(float y) {
  if (!Grid) return 0;
  const float cx = float(DiagonalGaugeX), cy = y + float(DiagonalGaugeY);
  if (Grid->DiagonalGauge <= 0) {
    if (XInactiveImage) XInactiveImage->Draw(cx, cy, 0, nullptr);
    return 0;
  }
  if (float(Grid->DiagonalGauge) == Grid->DiagonalGaugeMax) {
    if (XActive2Image) XActive2Image->Draw(cx, cy, 0, nullptr);
    return 0;
  }
  if (!XInactiveImage || !XInactiveImage->image) return 0;
  // Both parts keep the whole picture's handle, so they join into one.
  const int h = XInactiveImage->image->Height();
  const int lit =
      std::clamp(int(std::floor(float(Grid->DiagonalGauge) / Grid->DiagonalGaugeMax * float(h) + 0.5f)), 0, h);
  DrawImageRows(XInactiveImage, cx, cy, 0, h - lit);
  DrawImageRows(XActive1Image, cx, cy + float(h - lit), h - lit, lit);
  return 0;
}

int TGameScreen::DiagonalTextDraw() {
  // The level-complete scroll hides the level's texts with its HUD: the
  // board no longer counts the text down under it.
  if (!Grid || Grid->DiagonalTextCounter <= 0 || HintScrollActive() || LevelCompleteActive() ||
      Grid->DiagonalTextLength <= 0)
    return 0;
  const float d = Grid->DiagonalTextCounter / float(Grid->DiagonalTextLength);
  platform::SetCurrentFont(FontMedium);
  platform::SetColour(255, 255, 255);
  TextAlpha = std::min(1.0f, 4 * d);
  if (d > 0.75f) {
    const float s = 1 + 2 * (d - 0.75f);
    platform::SetScale(s, s);
  }
  SetTextShadow(2, 2, 0.4f);
  DrawTextCentreScreenX(GameText ? GameText->FindString(u"Gauge Full") : TString(), 50, 1, 0);
  TextAlpha = 1;
  platform::SetAlpha(1);
  platform::SetScale(1, 1);
  return 0;
}
