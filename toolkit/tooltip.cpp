// TToolTip: hover timing, placement by the pointer, fading and drawing.
// Depends on core (game, images, sounds, channels, pointer, timing, text
// helpers), platform drawing and fonts, and the toolkit's font and colours.
#include "toolkit/tooltip.h"

#include "core/color.h"
#include "core/fixedratelogic.h"
#include "core/game.h"
#include "core/gamechannel.h"
#include "core/gameimage.h"
#include "core/gamesound.h"
#include "core/mousepointer.h"
#include "core/texthelpers.h"
#include "platform/draw.h"
#include "platform/font.h"
#include "toolkit/font.h"

void TToolTip::Collide(int over) {
  bool showing = false;
  if (over) {
    CollideCounter += Delta;
    // The test is strict and the counter is clamped back to the limit: with a limit of 50 and a
    // Delta of 1, the tip shows on tick 51 and the test passes again on the next.
    if (CollideCounter > float(CollideCounterMax)) {
      CollideCounter = float(CollideCounterMax);
      // Read before Visible is set. A tip still fading out counts as already shown, so it gets no
      // second sound and, with SetCoordsOnceOnly, keeps its old place.
      const bool appeared = Visible == 0;
      Visible = 1;
      if (appeared && ToolTipSound && Game->Channels) Game->Channels->PlayGameSound(ToolTipSound, nullptr, 1.0f, 0);
      showing = true;
      if (DrawUnderMouseCursor && (SetCoordsOnceOnly == 0 || appeared)) {
        const TMousePointer& m = *Game->Mouse;
        const int pw = image ? image->w : 0, ph = image ? image->h : 0;
        // On a 600-high screen with gap 5, a pointer 32 high and a picture 60 high, m.y 500 gives
        // 597, so the tip goes below at 537; m.y 510 gives 607, so it goes above at 445.
        if (AlwaysShowAboveMouse || m.y + m.h + GapFromMouse + ph >= ScreenHeight) {
          y = float(m.y - GapFromMouse - ph);
        } else {
          y = float(m.y + m.h + GapFromMouse);
        }
        x = float(m.x + XOffset);
        if (x + float(pw) > float(ScreenWidth)) x = float(ScreenWidth - pw);
      }
    }
  } else {
    CollideCounter = 0;
  }
  if (showing) {
    if (Fade) {
      FadeLevel += FadeInSpeed * Delta;
      if (FadeLevel > 1.0f) FadeLevel = 1.0f;
    }
  } else if (Fade) {
    // Visible stays 1 until the level reaches 0, so Draw keeps showing the tip through the
    // fade-out.
    FadeLevel -= FadeOutSpeed * Delta;
    if (FadeLevel <= 0) {
      FadeLevel = 0;
      Visible = 0;
    }
  } else {
    Visible = 0;
  }
}

void TToolTip::Kill() { ToolTipSound.reset(); }

int TToolTip::SetText(const TString& text) {
  if (Fade && FadeLevel > 0) return 0;
  Text = text;
  if (Font && !Font->BitmapFont) platform::SetCurrentFont(Font->ImageFont);
  // Lines are wrapped at scale 1 but drawn at FontScale, so the width is divided by it: 200 at 0.5
  // wraps at 400. FontScale must not be 0, and changing it later needs a new SetText.
  TextWrapped =
      WordWrapLines(SplitLines(text), int(float(TextDrawWidth) / FontScale), Font ? Font->BitmapFont : nullptr, 1.0f);
  return 1;
}

void TToolTip::SetCollideCounterMax(int ms) { CollideCounterMax = int(Game->CalcAnimLength(ms)); }

int TToolTip::Draw() {
  if (!Visible) return 0;
  if (Fade) {
    platform::SetAlpha(FadeLevel);
    if (Font && Font->Color) Font->Color->Alpha = FadeLevel;
  }
  float cx = x, cy = y + float(TextYOffset);
  if (image) {
    image->Draw(x, y, 0, nullptr);
    cx += image->w2;
    cy += image->h2;
  }
  if (Font) {
    Font->Apply();
    // The lines are centred as a block on the picture's centre, in the
    // style's font at FontScale.
    float sx, sy;
    platform::GetScale(sx, sy);
    platform::SetScale(FontScale, FontScale);
    const float lineHeight = Font->CalcHeight() * FontScale;
    // Three lines of height 20 start 30 above cy.
    float ly = cy - lineHeight * float(TextWrapped.size()) / 2.0f;
    for (const TString& line : TextWrapped) {
      DrawTextCentre(line, cx, ly, Font->Shadow ? 1 : 0, RoundedCoords);
      ly += lineHeight;
    }
    platform::SetScale(sx, sy);
    if (Font->Color) Font->Color->Restore();
  }
  if (Fade) {
    // Puts full alpha back so that later drawing does not inherit the fade.
    platform::SetAlpha(1.0f);
    TextAlpha = 1.0f;
  }
  return 1;
}
