// TGameGrid, the bonus gems: the four that act when clicked (the blast of
// the eight neighbours, the row, the tornado, the paint pot) and the three
// tools used on a second cell (the star, the axe, the key). Depends on core
// (image bank, sounds), toolkit/particle.h and the game headers of the
// board, game/bonus.h for the tornado's falling bonus.
#include <algorithm>

#include "core/gameimage.h"
#include "core/gamesound.h"
#include "core/imagebank.h"
#include "game/bonus.h"
#include "game/cell.h"
#include "game/effects.h"
#include "game/gem.h"
#include "game/grid.h"

namespace {
// An animated particle in the debris list; null when none could be made.
std::shared_ptr<TParticle> DebrisParticle(int x, int y, const std::shared_ptr<TGameImage>& image, float dx, float dy,
                                          float gravity, int frames, int ms, int lifeMs) {
  // The result may be null, so the animation is set up only on a real particle, and callers that
  // go on to use it test it too.
  auto p = AddParticle(DebrisParticles, x, y, image, dx, dy, gravity, 0, 0, 0, 0, 1, 0, lifeMs);
  if (p) p->SetupAnim(frames, ms, 0, 0, 0, 0, 1);
  return p;
}
}  // namespace

int TGameGrid::BonusGemAction(int x, int y) {
  // Types not handled below return 0, but the hint has already been ended by then.
  TGem* gem = ActiveGemAt(x, y);
  if (!gem) return 0;
  HintEnd();
  // Clips the three by three block to the board: at corner 0, 0 it covers columns 0 to 1 and rows
  // 0 to 1, leaving three neighbours.
  int x0 = std::max(0, x - 1), x1 = std::min(levelwidth - 1, x + 1);
  int y0 = std::max(0, y - 1), y1 = std::min(levelheight - 1, y + 1);
  int freed = 0;
  switch (gem->GemType) {
    case 8:
      // Reset first so that PlayMunchkinSound cannot repeat a number left by an earlier action.
      MunchkinPlaying = 0;
      for (int ix = x0; ix <= x1; ++ix)
        for (int iy = y0; iy <= y1; ++iy)
          if (ix != x || iy != y) freed |= DestroySquare(ix, iy);
      // The loop skips the centre because the clicked gem ends through its own Activate.
      gem->Activate();
      PlayMunchkinSound();
      PlaySound(ExplodeSound);
      if (freed) PlaySound(UnlockSound);
      break;
    case 9: {
      MunchkinPlaying = 0;
      // Covers the clicked cell as well, so this case needs no Activate, and gem is not used after
      // it.
      for (int ix = 0; ix < levelwidth; ++ix) freed |= DestroySquare(ix, y);
      PlayMunchkinSound();
      PlaySound(HornSound);
      if (freed) PlaySound(UnlockSound);
      int frames = TGem::BonusActivateFrames[9], ms = TGem::BonusActivateLength[9];
      // Two pictures leave the clicked cell in opposite directions; the one going left is mirrored
      // and starts from the cell's right edge.
      if (auto p = DebrisParticle(GridToScreenX(x) + 50, GridToScreenY(y), ParticleImages[8], -3, 0, 0, frames, ms, 0))
        p->ScaleX = -1;
      DebrisParticle(GridToScreenX(x), GridToScreenY(y), ParticleImages[8], 3, 0, 0, frames, ms, 0);
      break;
    }
    case 10: {
      PlaySound(TornadoSound);
      DestroySquare(x, y);
      // Starts at the top of the screen in the clicked column, not at the clicked cell, and speeds
      // up as it falls.
      auto p = DebrisParticle(GridToScreenX(x), 0, ParticleImages[9], 0, 1, 0.02f, TGem::BonusActivateFrames[10],
                              TGem::BonusActivateLength[10], 0);
      if (p) {
        if (!BonusList) BonusList = std::make_shared<TBonusList>();
        BonusList->AddNew(p);
      }
      break;
    }
    case 12: {
      bool removed = false;
      for (int ix = x0; ix <= x1; ++ix) {
        for (int iy = y0; iy <= y1; ++iy) {
          TCell* c = CellAt(ix, iy);
          // A locked gem shields the layers of its cell from the paint.
          if (c && c->Gem && c->Gem->locked) continue;
          if (RemoveGold(ix, iy)) removed = true;
        }
      }
      gem->Activate();
      DebrisParticle(GridToScreenX(x), GridToScreenY(y), ImageBank ? ImageBank->Find(u"Bonus12activate") : nullptr, 0,
                     0, 0, 6, 300, 300);
      PlaySound(PaintpotSound);
      if (removed && MatchSound) {
        // Pitch is stored in the shared sound object, so it is set back before playing.
        MatchSound->pitch = 1;
        PlaySound(MatchSound);
      }
      break;
    }
    default: return 0;
  }
  return 1;
}

int TGameGrid::ToolAction(int x, int y) {
  // Null when nothing is selected, because the cleared cursor lies off the board.
  TGem* tool = ActiveGemAt(cx, cy);
  TCell* target = CellAt(x, y);
  if (!tool || !target || !target->active) return 0;
  HintEnd();
  // May be null, since an active cell can be empty; each case tests it.
  TGem* aim = target->Gem.get();
  switch (tool->GemType) {
    case 11:
      if (aim && !aim->IsDying()) {
        MunchkinPlaying = 0;
        PlaySound(StarSound);
        PlaySound(DestroySquare(x, y) ? UnlockSound : MatchNoBrickSound);
        PlayMunchkinSound();
      } else {
        PlaySound(InvalidSound);
      }
      // Outside the branch, so the star is used up even when its target was empty or dying.
      DestroySquare(cx, cy);
      StarBurst(GridToScreenX(x) + 25, GridToScreenY(y) + 25, 60);
      RestorePointer();
      return 1;
    case 13:
      // Returns before the tool's own cell is destroyed, so the axe stays selected. On an unlocked
      // cell it is spent even if no layer was there to remove.
      if (aim && aim->locked) {
        PlaySound(LockedSound);
        return 0;
      }
      PlaySound(RemoveGold(x, y) ? BrushSound : BrushInvalidSound);
      DestroySquare(cx, cy);
      InitPointerAnim();
      return 1;
    case 14:
      if (aim && aim->locked) {
        aim->Unlock();
        PlaySound(UnlockSound);
      } else {
        PlaySound(InvalidSound);
      }
      // The key is spent whether or not it opened a lock.
      DestroySquare(cx, cy);
      InitPointerAnim();
      return 1;
    default: return 0;
  }
}
