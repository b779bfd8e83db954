// TGameGrid, how the board fills: the first fill of a level, gravity and
// landing, the refill through the entry row of every vertical run of cells,
// and the cascade test on every landing. Depends on core (game, channels,
// sounds), core/drawhelpers.h (RectsOverlap), platform/random.h and the game
// headers of the board.
#include <algorithm>
#include <cmath>

#include "core/drawhelpers.h"
#include "core/fixedratelogic.h"
#include "core/gamechannel.h"
#include "core/gamesound.h"
#include "game/cell.h"
#include "game/gem.h"
#include "game/grid.h"
#include "platform/random.h"

namespace {
// Speeds are pixels per unit of Delta. A gem starting at 0.04 and gaining 0.04 per unit reaches
// the limit of 2 after 49 units.
constexpr float FALL_START_SPEED = 0.04f;
constexpr float FALL_ACCELERATION = 0.04f;
constexpr float FALL_MAX_SPEED = 2.0f;
// Wait between one round of gems starting to fall and the next, in units of Delta.
constexpr float FALL_DELAY = 6.0f;

int TypeAt(int x, int y) {
  TCell* c = CellAt(x, y);
  return c && c->Gem ? c->Gem->GemType : 0;
}
}  // namespace

// Replaces the whole gem list and fills row by row from the top, so the cells to the left and
// above are already known when a colour is drawn.
int FillGrid() {
  GemList = std::make_shared<TGemList>();
  if (!Grid) return 0;
  TGameGrid& g = *Grid;
  int colourGems = 0;
  for (int y = 0; y < g.levelheight; ++y) {
    int run = 0, previous = 0;
    for (int x = 0; x < g.levelwidth; ++x) {
      TCell* c = CellAt(x, y);
      if (!c) continue;
      if (!c->active) {
        // A hole breaks the row, so equal colours on its two sides do not count together.
        run = 0;
        previous = 0;
        c->Gem.reset();
        continue;
      }
      int type;
      if (c->bonus > 0) {
        type = c->bonus;
        run = 0;
      } else {
        // Redraws until the colour makes no line of three. With 4, 4 to the left, a third 4 is
        // refused; so is a colour that already fills the two cells above. The column test comes
        // first, so a refused draw leaves run untouched.
        for (;;) {
          type = TGem::Random();
          if (y >= 2 && type == TypeAt(x, y - 1) && type == TypeAt(x, y - 2)) continue;
          if (type == previous) {
            if (run == 2) continue;
            ++run;
          } else {
            run = 1;
          }
          break;
        }
      }
      previous = type;
      std::shared_ptr<TGem> gem = TGem::Make(x, y, type, 0);
      if (c->gemlocked) gem->locked = 1;
      GemList->AddLast(gem);
      c->Gem = gem;
      if (type <= 7) ++colourGems;
    }
  }
  // Rounded down: 50 colour gems give 7.5, hence 7 munchkins.
  int munchkins = int(0.15f * float(colourGems));
  for (int i = 0; i < munchkins; ++i) {
    // Draws positions until a plain colour gem turns up. Since at most 15 in 100 colour gems are
    // wanted, there are enough to find.
    for (;;) {
      int x = platform::Rand(0, g.levelwidth - 1);
      int y = platform::Rand(0, g.levelheight - 1);
      TCell* c = CellAt(x, y);
      if (!c || !c->Gem || c->Gem->GemType > 7 || c->Gem->Munchkin) continue;
      c->Gem->CreateMunchkin();
      break;
    }
  }
  return 0;
}

// Fills at least once. A result equal to maxFills does not tell whether the last board has a move.
int FillGridUntilMove(int maxFills) {
  int fills = 0;
  do {
    FillGrid();
    ++fills;
  } while (fills < maxFills && Grid && Grid->NoMoreMoves(0));
  return fills;
}

// A new gem goes into the list but not into a cell; DropGems gives it one when it lands.
int TGameGrid::CheckTopRow() {
  if (MakeNewGems == 0 || NoMore == 1 || !GemList) return 0;
  for (int x = 0; x < levelwidth; ++x) {
    for (int e = 0; e < EntryCount[x]; ++e) {
      TCell* c = CellAt(x, EntryRow[x][e]);
      // The count stays up while a gem is on its way in. Without this test every call would add
      // another above the same empty entry.
      if (!c || c->Gem || DropInCount[x][e] != 0) continue;
      std::shared_ptr<TGem> gem = TGem::Make(x, EntryRow[x][e], TGem::Random(), 1);
      gem->SetDropInY();
      if (float(platform::Rand(1, 10000)) < 1000.0f * Delta) gem->CreateMunchkin();
      GemList->InsertGem(gem);
      ++DropInCount[x][e];
    }
  }
  return 0;
}

// Order of work: refill the entries, release resting gems, move what falls, settle what lands, and
// search for matches once at the end.
int TGameGrid::DropGems() {
  if (DropGemsFlag == 0 || NoMoreCounter > 0 || EndAnimActive()) return 0;
  CheckTopRow();
  if (!GemList) return 0;

  bool falling = false;
  if (FallCounter <= 0) {
    // Rows run downwards, so the gem above a released one has already been tested while its
    // support was still there. It starts in a later round, which spreads a falling stack out.
    for (int y = 0; y <= levelheight - 2; ++y) {
      for (int x = 0; x < levelwidth; ++x) {
        TCell* c = CellAt(x, y);
        TCell* below = CellAt(x, y + 1);
        if (!c || !c->Gem || !below || !below->active || below->Gem) continue;
        TGem& g = *c->Gem;
        if (g.locked || g.dy != 0 || g.GemType == -1 || g.Swapping) continue;
        if (Selected(x, y)) {
          CursorClear();
          RestorePointer();
        }
        g.dy = FALL_START_SPEED;
        // The cell lets go, but the list still owns the gem. From here until it lands it belongs
        // to no cell.
        c->Gem.reset();
        FallCounter = FALL_DELAY;
        falling = true;
      }
    }
  }
  if (FallCounter > 0) FallCounter -= Delta;

  bool moved = false, landed = false;
  std::vector<TGem*> passed;  // gems before this one in the list: lower on the screen
  passed.reserve(size_t(GemList->Count()));
  for (auto* link = GemList->FirstLink(); link; link = GemList->NextLink(link)) {
    const std::shared_ptr<TGem>& gp = link->Value();
    TGem& g = *gp;
    passed.push_back(&g);
    if (g.dy <= 0 || g.Swapping) continue;
    moved = true;
    falling = true;
    float startY = g.y;
    int oldGy = g.gy;
    g.y += g.dy * Delta;
    g.dy = std::min(g.dy + FALL_ACCELERATION * Delta, FALL_MAX_SPEED);
    // Keeps falling gems of one column apart. A gem at y 100 touches one at 149, since 100 + 50 is
    // beyond 149; it goes back to its earlier height and starts again at the lowest speed.
    for (size_t i = 0; i + 1 < passed.size(); ++i) {
      TGem* o = passed[i];
      if (o->dy <= 0 || o->x != g.x) continue;
      if (RectsOverlap(int(g.x), int(g.y), 50, 50, int(o->x), int(o->y), 50, 50)) {
        g.dy = FALL_START_SPEED;
        g.y = std::trunc(startY);
        break;
      }
    }
    g.gx = ScreenToGridX(g.x);
    g.gy = ScreenToGridY(g.y);
    // Above the first entry row a gem is not on the board yet and can neither free an entry nor
    // land.
    if (g.gx < 0 || g.gx >= levelwidth || EntryCount[g.gx] == 0 || g.gy < EntryRow[g.gx][0]) continue;
    // Crossing an entry row frees that entry for the next gem: with entry row 3, a step from row 2
    // to row 3 takes one off its count.
    if (g.gy > oldGy) {
      for (int e = EntryCount[g.gx] - 1; e >= 0; --e) {
        int row = EntryRow[g.gx][e];
        if (oldGy < row && row <= g.gy) {
          --DropInCount[g.gx][e];
          break;
        }
      }
    }
    TCell* here = CellAt(g.gx, g.gy);
    TCell* below = CellAt(g.gx, g.gy + 1);
    bool blocked = g.gy >= levelheight - 1 || !below || !below->active || (below->Gem && below->Gem->GemType != -1);
    if (!blocked) continue;
    if (!here || !here->active || (here->Gem && here->Gem->GemType != -1)) {
      // Over a hole, or over a live gem that a swap has just put there: the
      // gem waits instead of settling where no gem may rest. (A dying gem's
      // cell is taken over, as falling gems pass dying ones.)
      g.y = std::trunc(startY);
      g.dy = FALL_START_SPEED;
      g.gy = ScreenToGridY(g.y);
      continue;
    }
    // Sets the gem exactly on its row, since the last step usually ends a little past or short of
    // it.
    g.y = float(GridToScreenY(g.gy));
    g.dy = 0;
    here->Gem = gp;
    landed = true;
  }
  // The overlap test above relies on lower gems coming first in the list, so the order is renewed
  // after movement.
  if (moved) GemList->SortAll();
  if (landed) {
    if (LandChannel && GridChannels && LandSound) {
      if (!LandChannel->Channel || !LandChannel->Channel->Playing())
        GridChannels->PlayGameSound(LandSound, LandChannel, 1.0f, 0);
    }
    // Runs after the loop, because a match can insert bonus gems into the list being walked. It
    // also lets all gems landed in this call count together.
    PlayerKillsAdd(DoMatches(0, 0));
  }
  if (BlockInput == 0 && falling) BlockInput = 1;
  return 0;
}
