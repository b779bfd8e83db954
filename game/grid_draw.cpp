// TGameGrid, how the board shows itself: the frame pieces worked out from the
// board's shape, the drawing of cells, gems and cursor, the column flash at
// the start of a level, and the mouse pointer while a tool gem is held.
// Depends on core (game, mouse pointer, image bank, drawing helpers),
// platform drawing and random numbers, and the game headers of the board.
#include "core/drawhelpers.h"
#include "core/fixedratelogic.h"
#include "core/game.h"
#include "core/gameimage.h"
#include "core/imagebank.h"
#include "core/mousepointer.h"
#include "game/cell.h"
#include "game/gem.h"
#include "game/grid.h"
#include "platform/draw.h"
#include "platform/random.h"
#include "toolkit/sprite.h"

namespace {
// A position without a cell counts as a hole, just like an inactive one, so callers need no null
// test of their own.
bool ActiveAt(int x, int y) {
  TCell* c = CellAt(x, y);
  return c && c->active;
}
}  // namespace

// ---- Frame pieces ----

int TGameGrid::FindEdges() {
  // Works in three passes whose order matters: holes raise the facing sides of their active
  // neighbours, then the rim of the board adds its sides, and the corner pieces come last because
  // they need all four sides settled. The side flags are raised here but not lowered, so cells
  // must arrive with them at 0.
  int last = levelwidth - 1, bottom = levelheight - 1;
  for (int x = 0; x < levelwidth; ++x) {
    for (int y = 0; y < levelheight; ++y) {
      TCell* c = CellAt(x, y);
      if (!c || c->active) continue;
      // A hole at (3, 2), for example, gives the active cell (2, 2) its right side and the active
      // cell (4, 2) its left side.
      if (x > 0 && ActiveAt(x - 1, y)) CellAt(x - 1, y)->DrawRight = 1;
      if (y > 0 && ActiveAt(x, y - 1)) CellAt(x, y - 1)->DrawBottom = 1;
      if (x < last && ActiveAt(x + 1, y)) CellAt(x + 1, y)->DrawLeft = 1;
      if (y < bottom && ActiveAt(x, y + 1)) CellAt(x, y + 1)->DrawTop = 1;
    }
  }
  for (int x = 0; x < levelwidth; ++x) {
    for (int y = 0; y < levelheight; ++y) {
      TCell* c = CellAt(x, y);
      if (!c || !c->active) continue;
      if (x == 0) c->DrawLeft = 1;
      if (x == last) c->DrawRight = 1;
      if (y == 0) c->DrawTop = 1;
      if (y == bottom) c->DrawBottom = 1;
      c->DrawCorner = c->DrawRight && c->DrawBottom;
    }
  }
  for (int x = 0; x < levelwidth; ++x) {
    for (int y = 0; y < levelheight; ++y) {
      TCell* c = CellAt(x, y);
      if (!c || !c->active) continue;
      // A corner piece needs both sides and no active cell across the diagonal. If (2, 2) has
      // holes above and to the left but (1, 1) is active, no top-left piece is set. The rim tests
      // come first, so no position off the board is looked up.
      c->DrawTL = c->DrawTop && c->DrawLeft && (x == 0 || y == 0 || !ActiveAt(x - 1, y - 1));
      c->DrawTR = c->DrawTop && c->DrawRight && (y == 0 || x == last || !ActiveAt(x + 1, y - 1));
      c->DrawBR = c->DrawBottom && c->DrawRight && (x == last || y == bottom || !ActiveAt(x + 1, y + 1));
      c->DrawBL = c->DrawBottom && c->DrawLeft && (x == 0 || y == bottom || !ActiveAt(x - 1, y + 1));
    }
  }
  return 0;
}

// ---- Drawing ----

int TGameGrid::Draw() {
  // All borders go down before the first cell, so a border cannot cover a neighbouring cell's
  // picture.
  platform::SetColour(220, 220, 220);
  for (int x = 0; x < levelwidth; ++x)
    for (int y = 0; y < levelheight; ++y)
      if (TCell* c = CellAt(x, y); c && c->active) c->DrawBorder();
  platform::SetColour(255, 255, 255);
  // ManageNoMoreMoves lowers alpha to fade the cells; it goes back to 1 before the gems are drawn.
  platform::SetAlpha(alpha);
  for (int x = 0; x < levelwidth; ++x)
    for (int y = 0; y < levelheight; ++y)
      if (TCell* c = CellAt(x, y)) c->Draw();
  platform::SetAlpha(1);
  if (GemList) GemList->Draw();
  if (Mode == 1 && CursorImage && CursorImage->image) {
    float px = float(GridToScreenX(cx)), py = float(GridToScreenY(cy));
    platform::DrawImage(*CursorImage->image, px, py, 0);
    // The light strength moves against the glow: 0.2 at ratio 1, 0.4 at ratio 0.5, 0.6 at ratio 0.
    DrawImageLight(CursorImage->image, px, py, 0.2f + (1 - glow->ratio) * 0.4f, 1, 1, 1, 0);
  }
  platform::SetAlpha(1);
  return 0;
}

// ---- Start-of-level flash ----

int TGameGrid::SetupIntroFlash() {
  // Column 0 lights at once; IntroFlash lights the others, one each time IntroLimit has run out.
  IntroLimit = Game->CalcAnimLength(50);
  IntroCounter = 0;
  IntroColumn = 0;
  FlashColumn(0);
  return 0;
}

// Moves on by at most one column per call. IntroColumn comes to rest at levelwidth, which
// RandomFlash takes as the sign that the sweep is over.
int TGameGrid::IntroFlash() {
  if (IntroColumn >= levelwidth) return 0;
  IntroCounter += Delta;
  if (IntroCounter >= IntroLimit) {
    ++IntroColumn;
    IntroCounter = 0;
    if (IntroColumn < levelwidth) FlashColumn(IntroColumn);
  }
  return 0;
}

// Goes by the gem's own gx rather than by cells, so gems still falling through the column light up
// too.
int TGameGrid::FlashColumn(int x) {
  if (!GemList) return 0;
  GemList->ForEach([x](std::shared_ptr<TGem>& g) {
    if (g->gx == x) g->glow = 1.0f;
  });
  return 0;
}

// The chance grows with Delta to keep the rate steady over time. At Delta 1 the draws 1 to 9 out
// of 100000 start a new sweep.
int TGameGrid::RandomFlash() {
  if (IntroColumn != levelwidth) return 0;
  if (float(platform::Rand(1, 100000)) < 10.0f * Delta) SetupIntroFlash();
  return 0;
}

// ---- Pointer with a held tool ----

namespace {
TMousePointer* Pointer() { return Game ? Game->Mouse.get() : nullptr; }

// An unknown name leaves the old picture in place. The size is worked out after the change because
// it belongs to the new picture.
void SetPointerImage(const TString& name) {
  TMousePointer* m = Pointer();
  if (!m || !ImageBank) return;
  if (auto img = ImageBank->FindTImage(name)) {
    m->Image = img;
    m->CalcSize();
  }
}
}  // namespace

int TGameGrid::SetBonusPointer(int type, int restore) {
  SetPointerImage(u"pointersmall");
  if (TMousePointer* m = Pointer()) {
    m->Image2 = TGem::GemsImage ? TGem::GemsImage->image : nullptr;
    // Frames count from 0 and gem types from 1, so type 11 shows frame 10.
    m->Image2Frame = type - 1;
  }
  PointerAnimated = 0;
  PointerAnimCounter = 0;
  PointerGemType = type;
  if (type == 11) {
    PointerAnimated = 1;
    InitPointerAnim();
  }
  if (restore == 1) {
    // Must follow InitPointerAnim, which sets a full counter; the stored one replaces it so that
    // the animation resumes where TogglePointer broke off.
    PointerAnimCounter = PointerAnimCounterStored;
    if (PointerAnimCounter > 0) SetPointerFrame();
  }
  return 0;
}

// The activation tables are indexed by the gem type itself, hence the limits 8 to 14.
int TGameGrid::InitPointerAnim() {
  if (PointerGemType < 8 || PointerGemType > 14) return 0;
  PointerAnimCounter = Game->CalcAnimLength(TGem::BonusActivateLength[PointerGemType]);
  PointerAnimLength = int(PointerAnimCounter);
  return 0;
}

// A looping pointer adds its length to the overshoot, so no time is lost: length 40 and counter
// -0.5 give 39.5. Without looping, the end of the count brings back the plain pointer.
int TGameGrid::AnimatePointer() {
  if (PointerAnimCounter <= 0) return 0;
  PointerAnimCounter -= Delta;
  if (PointerAnimCounter > 0) {
    SetPointerFrame();
  } else if (PointerAnimated) {
    PointerAnimCounter += float(PointerAnimLength);
  } else {
    PointerAnimCounter = 0;
    RestorePointer();
  }
  return 0;
}

int TGameGrid::SetPointerFrame() {
  TMousePointer* m = Pointer();
  if (!m || PointerGemType < 8 || PointerGemType > 14) return 0;
  const std::shared_ptr<TGameImage>& img = TGem::BonusActivateImages[PointerGemType];
  int frames = TGem::BonusActivateFrames[PointerGemType];
  m->Image2 = img ? img->image : nullptr;
  // The counter runs down, so the frame number is turned round: with 10 frames, a result of 9
  // becomes frame 0.
  m->Image2Frame = frames - 1 - CalcAnimFrame(PointerAnimCounter, PointerAnimLength, frames, 1);
  return 0;
}

int TGameGrid::RestorePointer() {
  SetPointerImage(u"pointer");
  if (TMousePointer* m = Pointer()) {
    m->Image2.reset();
    m->Image2Frame = 0;
  }
  PointerAnimated = 0;
  PointerAnimCounter = 0;
  PointerGemType = 0;
  return 0;
}

// Kind 2 puts the held tool aside and kind 3 brings it back. Storing comes before RestorePointer,
// which zeroes both values.
int TGameGrid::TogglePointer(int kind) {
  if (kind == 2) {
    PointerGemTypeStored = PointerGemType;
    PointerAnimCounterStored = PointerAnimCounter;
    RestorePointer();
  } else if (kind == 3 && PointerGemTypeStored > 0) {
    SetBonusPointer(PointerGemTypeStored, 1);
  }
  return 0;
}
