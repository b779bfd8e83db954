// TGameGrid, the player's move: selection under the pointer, the swap and its
// turning back, the match search, scoring, the bonus chance and the removal
// of layers. Depends on core (game, mouse, sounds, channels), platform
// (random, pixmaps), toolkit/particle.h and the game headers of the board.
#include <cstdlib>
#include <vector>

#include "core/fixedratelogic.h"
#include "core/game.h"
#include "core/gamesound.h"
#include "core/mousepointer.h"
#include "game/cell.h"
#include "game/effects.h"
#include "game/gem.h"
#include "game/grid.h"
#include "platform/random.h"

namespace {
// These gems are picked up and need a second click on a target; the types in the next function act
// on the first click. Together the two cover 8 to 14.
bool IsTool(int type) { return type == 11 || type == 13 || type == 14; }
bool IsImmediateBonus(int type) { return type == 8 || type == 9 || type == 10 || type == 12; }

// Varies the pitch between 0.9 and 1.1, so that matches in quick succession do not sound alike.
void PlayPitched(TGameGrid& g, const std::shared_ptr<TGameSound>& s) {
  if (!s) return;
  s->pitch = 1.0f + float(platform::Rnd(-0.1, 0.1));
  g.PlaySound(s);
}
}  // namespace

// ---- Selection ----

int TGameGrid::CheckMouse() {
  if (SwapCounter > 0 || EndAnimActive() || NoMoreCounter > 0) return 0;
  if (!Game || !Game->Mouse) return 0;
  const TMousePointer& mouse = *Game->Mouse;
  int px = mouse.x - sx;
  int py = mouse.y - sy;
  // Tested before the division, which rounds towards zero: -20 / 50 would give 0 and pass for the
  // first column.
  if (px < 0 || py < 0) {
    mx = my = -1;
    return 0;
  }
  mx = px / 50;
  my = py / 50;
  if (mx >= levelwidth || my >= levelheight) return 0;
  TCell* target = CellAt(mx, my);
  if (!target || !target->active) return 0;
  if (mouse.mb == 0) return 0;

  // Tells a new press from one still held. Selecting uses the flag up, so a held button can go on
  // to drag the gem to a neighbour.
  bool fresh = MouseUpFlag != 0;
  if (Mode == 0) {
    if (!fresh) return 0;
    MouseUpFlag = 0;
    TGem* g = target->Gem.get();
    if (!g || g->GemType == -1) {
      PlaySound(InvalidSound);
    } else if (g->locked) {
      PlaySound(LockedSound);
    } else if (IsImmediateBonus(g->GemType)) {
      BonusGemAction(mx, my);
    } else {
      CursorSet(mx, my);
      PlaySound(ClickSound);
      if (IsTool(g->GemType)) SetBonusPointer(g->GemType, 0);
    }
    return 0;
  }

  TCell* selected = CellAt(cx, cy);
  TGem* s = selected ? selected->Gem.get() : nullptr;
  if (!s || s->GemType == -1) {
    // The selected gem was taken away (a blast, a tornado): nothing to move.
    CursorClear();
    RestorePointer();
    return 0;
  }
  // Right after a selection the button is still down over the same cell; only a fresh press there
  // takes the selection back.
  if (mx == cx && my == cy) {
    if (fresh) {
      PlaySound(ClickReverseSound);
      CursorClear();
      RestorePointer();
      Mode = 0;
    }
    return 0;
  }
  if (IsTool(s->GemType)) {
    if (!fresh) return 0;
    HintEnd();
    // A result of 0 keeps the tool selected for another try.
    if (ToolAction(mx, my)) CursorClear();
    return 0;
  }
  TGem* t = target->Gem.get();
  if (t && t->locked) {
    PlaySound(LockedSound);
    CursorClear();
    Mode = 0;
    return 0;
  }
  // While dragging, a swap waits until the pointer is over a nonzero mask pixel. The mask is read
  // relative to the cell: 130 pixels into the board is column 2, pixel 30. A fresh click skips
  // this test.
  if (DiagonalMoves == 1 && !fresh) {
    int ix = mouse.x - sx - 50 * mx;
    int iy = mouse.y - sy - 50 * my;
    uint32_t pixel = TCell::DiagonalMask ? TCell::DiagonalMask->Pixel(ix, iy) : 0;
    if (pixel == 0) return 0;
  }
  int ddx = std::abs(mx - cx), ddy = std::abs(my - cy);
  // From (2, 3), the cell (3, 3) differs by 1 in all and is a neighbour; (3, 4) differs by 1 both
  // ways and counts only with diagonal moves on.
  bool neighbour = ddx + ddy == 1 || (DiagonalMoves == 1 && ddx == 1 && ddy == 1);
  if (!neighbour) {
    PlaySound(ClickReverseSound);
    CursorClear();
    Mode = 0;
    return 0;
  }
  // A dying gem is about to leave its cell, so the selection is kept and the swap can follow
  // later.
  if (t && t->GemType == -1) return 0;
  StartSwap();
  return 0;
}

// ---- Swap ----

int TGameGrid::StartSwap() {
  // The target is held in dx and dy until the swap ends; SwapGems and EndSwapMotion work from
  // them.
  dx = mx;
  dy = my;
  HintEnd();
  // One cell is 50 pixels wide, so a SwapTime of 10 would give 5 pixels per unit of Delta. The two
  // gems get opposite directions.
  float v = 50.0f / SwapTime;
  TCell* from = CellAt(cx, cy);
  TCell* to = CellAt(dx, dy);
  if (to && to->Gem) {
    SwapDest = to->Gem;
    SwapDest->dx = float(cx - dx) * v;
    SwapDest->dy = float(cy - dy) * v;
    // While this is set, DropGems leaves the gem alone and DoMatches(0, 0) does not see it. The
    // cells keep their old gems until SwapGems.
    SwapDest->Swapping = 1;
  } else {
    SwapDest.reset();
  }
  SwapSource = from ? from->Gem : nullptr;
  if (SwapSource) {
    SwapSource->dx = float(dx - cx) * v;
    SwapSource->dy = float(dy - cy) * v;
    SwapSource->Swapping = 1;
  }
  PlaySound(SwapSound);
  SwapCounter = SwapTime;
  return 0;
}

// The last step is not moved, because SwapGems places both gems exactly or sends them back.
int TGameGrid::SwapManage() {
  if (SwapCounter <= 0) return 0;
  SwapCounter -= Delta;
  if (SwapCounter > 0) {
    if (SwapDest) SwapDest->Move();
    if (SwapSource) SwapSource->Move();
  } else {
    SwapCounter = 0;
    SwapGems();
  }
  return 0;
}

// Sets both gems back on the cells they started from. The cells themselves need no change, as they
// still hold these gems.
int TGameGrid::EndSwapMotion() {
  if (SwapSource) {
    SwapSource->CalcCoords(cx, cy);
    SwapSource->Stop();
    SwapSource->Swapping = 0;
  }
  if (SwapDest) {
    SwapDest->CalcCoords(dx, dy);
    SwapDest->Stop();
    SwapDest->Swapping = 0;
  }
  SwapSource.reset();
  SwapDest.reset();
  return 0;
}

// Ends a swap in one of three ways: settles a move that has been turned back, turns back one that
// makes no line, or carries it out and searches for matches.
int TGameGrid::SwapGems() {
  // Once the shaking has given way to the sweep, the gems are flying apart and no longer belong in
  // cells.
  if (NoMoreCounter > 0 && NoMore == 1 && JiggleDirection == 0) return 0;
  TCell* from = CellAt(cx, cy);
  TCell* to = CellAt(dx, dy);

  if (FailedMove == 1) {
    FailedMove = 0;
    EndSwapMotion();
    CursorClear();
    // Gems that landed during the swap were matched without the two swapping ones, so the search
    // is repeated with them.
    PlayerKillsAdd(DoMatches(0, 0));
    return 0;
  }
  if (!from || !to) return 0;

  if (MoveNeedsMatchFlag == 1) {
    // The target was empty when the swap began, but a gem has landed there since. Going on would
    // push that gem out of its cell.
    if (!SwapDest && to->Gem) {
      SwapReverse();
      return 0;
    }
    std::shared_ptr<TGem> oldFrom = from->Gem, oldTo = to->Gem;
    from->Gem = SwapDest;
    to->Gem = SwapSource;
    // A trial with both gems in their new cells; swapping gems are included because their flags
    // are still set. One of the two cells must be part of a line, so a line elsewhere on the board
    // does not make the move valid.
    int found = DoMatches(1, 1);
    bool valid = found > 0 && (from->match || to->match);
    from->Gem = oldFrom;
    to->Gem = oldTo;
    if (!valid) {
      // The trial leaves its marks in the cells, and the next real search would act on them.
      ClearMatches();
      SwapReverse();
      return 0;
    }
  }

  from->Gem = SwapDest;
  to->Gem = SwapSource;
  // A diagonal move uses up the gauge, and with it the right to further ones.
  if (cx != dx && cy != dy) {
    DiagonalGauge = 0;
    DiagonalMoves = 0;
    PlayGaugeEmptySound();
  }
  if (SwapSource) {
    SwapSource->CalcCoords(dx, dy);
    // During the no-more-moves sequence the gems keep their speed.
    if (NoMoreCounter <= 0) SwapSource->Stop();
    SwapSource->Swapping = 0;
  }
  if (SwapDest) {
    SwapDest->CalcCoords(cx, cy);
    if (NoMoreCounter <= 0) SwapDest->Stop();
    SwapDest->Swapping = 0;
  }
  SwapSource.reset();
  SwapDest.reset();
  // Follows the placing above, which still needs cx and cy.
  CursorClear();
  if (GemList) GemList->SortAll();
  if (NoMoreCounter <= 0) PlayerKillsAdd(DoMatches(0, 0));
  return 0;
}

// The same time at the opposite speed brings the gems back to their start. FailedMove tells
// SwapGems to settle them next time instead of testing again.
int TGameGrid::SwapReverse() {
  if (NoMoreCounter <= 0) PlaySound(FailedSound);
  for (TGem* g : {SwapSource.get(), SwapDest.get()}) {
    if (!g) continue;
    g->dx = -g->dx;
    g->dy = -g->dy;
  }
  SwapCounter = SwapTime;
  FailedMove = 1;
  return 0;
}

int TGameGrid::DiagonalManage() {
  if (DiagonalTextCounter > 0) {
    DiagonalTextCounter -= Delta;
    if (DiagonalTextCounter < 0) DiagonalTextCounter = 0;
  }
  if (DiagonalMoves == 1 && DiagonalReminderCounter > 0) {
    // The reminder sets itself again each time it runs out, so text and sound repeat while
    // diagonal moves stay unused.
    DiagonalReminderCounter -= Delta;
    if (DiagonalReminderCounter <= 0) {
      DiagonalReminderCounter = DiagonalReminderLength;
      DiagonalTextCounter = float(DiagonalTextLength);
      PlayGaugeFullSound();
    }
  }
  return 0;
}

// ---- Matches ----

int TGameGrid::ClearMatches() {
  for (int x = 0; x < levelwidth; ++x)
    for (int y = 0; y < levelheight; ++y)
      if (TCell* c = CellAt(x, y)) c->match = 0;
  return 0;
}

// Marks all rows and columns first and acts on the marks afterwards, so a gem can belong to both.
// With testOnly 1 the marks stay for the caller to read or clear. Returns the number of marked
// cells.
int TGameGrid::DoMatches(int testOnly, int includeSwapping) {
  // Only called inside the board, where every position holds a cell.
  auto lineGem = [&](int x, int y) -> TGem* {
    TCell* c = Cells[x][y].get();
    TGem* g = c && c->active ? c->Gem.get() : nullptr;
    if (!g || !g->IsColour()) return nullptr;
    if (!includeSwapping && g->Swapping) return nullptr;
    return g;
  };
  int sum = 0;
  // One pass along rows (step 1, 0) or columns (step 0, 1).
  auto scan = [&](int lines, int length, bool rows) {
    for (int a = 0; a < lines; ++a) {
      int b = 0;
      while (b <= length - 3) {
        auto at = [&](int i) { return rows ? lineGem(i, a) : lineGem(a, i); };
        TGem* first = at(b);
        if (!first) {
          ++b;
          continue;
        }
        int n = 1;
        while (b + n < length) {
          TGem* g = at(b + n);
          if (!g || g->GemType != first->GemType) break;
          ++n;
        }
        if (n < 3) {
          ++b;
          continue;
        }
        for (int i = b; i < b + n; ++i) {
          TCell* c = rows ? CellAt(i, a) : CellAt(a, i);
          c->match = 1;
        }
        // A gem in both a row and a column counts twice here: two crossing lines of three give sum
        // 6 but 5 marked cells. The sum covers the whole board and sets the score of each gem.
        sum += n;
        if (b + n >= length) break;
        b += n;
      }
    }
  };
  scan(levelheight, levelwidth, true);
  scan(levelwidth, levelheight, false);

  MunchkinPlaying = 0;
  int marked = 0;
  bool layerRemoved = false, unlocked = false;
  for (int x = 0; x < levelwidth; ++x) {
    for (int y = 0; y < levelheight; ++y) {
      TCell* c = CellAt(x, y);
      if (!c || !c->match) continue;
      ++marked;
      if (testOnly == 1) continue;
      // This copy keeps the gem alive while its cell may be handed to a bonus gem below.
      std::shared_ptr<TGem> g = c->Gem;
      c->match = 0;
      if (!g) continue;
      // A line frees a locked gem but does not remove it, and the layer under it stays.
      if (g->locked) {
        g->Unlock();
        ScoreSpriteCreate(x, y, sum, 0);
        unlocked = true;
        continue;
      }
      if (Selected(x, y)) {
        CursorClear();
        RestorePointer();
      }
      ScoreSpriteCreate(x, y, sum, g->Munchkin ? 1 : 0);
      // Explode comes before BonusChance, which may put a new gem in the cell.
      g->Explode(1);
      BonusChance(x, y);
      if (RemoveGold(x, y)) layerRemoved = true;
    }
  }
  if (testOnly == 1) return marked;

  if (marked > 0) {
    HintShowCounterReset();
    if (layerRemoved) {
      PlayPitched(*this, MatchSound);
      if (Gold <= 3) ShowRemoveBricksHint();
    } else {
      PlayPitched(*this, MatchNoBrickSound);
    }
  }
  if (unlocked) PlaySound(UnlockSound);
  PlayMunchkinSound();
  return marked;
}

void TGameGrid::BonusChance(int x, int y) {
  // The odds double near the end of a level, unless locks stand in the way. At Delta 1, draws 1 to
  // 59 of 1000 pass, otherwise 1 to 29.
  int k = (Gold <= 3 && Locked < Gold) ? 60 : 30;
  if (!(float(platform::Rand(1, 1000)) < float(k) * Delta)) return;
  // Each entry has equal odds, so a type added twice gains weight: two 13s added to four other
  // entries come up 2 times in 6.
  std::vector<int> candidates(LevelBonusList, LevelBonusList + LevelBonusCount);
  if (Gold <= 3 && (Locked == 1 || Locked == 2)) candidates.insert(candidates.end(), {14, 14});
  if (Gold <= 3 && Locked < Gold && PlayerLevel() > 3) candidates.insert(candidates.end(), {13, 13});
  // The key is redrawn while nothing is locked; drawing among the others
  // gives the same odds and cannot go on for ever when only keys are offered.
  if (LevelBonusCount > 1 && Locked <= 0) std::erase(candidates, 14);
  if (candidates.empty()) return;
  int type = candidates[size_t(platform::Rand(0, int(candidates.size()) - 1))];
  std::shared_ptr<TGem> gem = TGem::Make(x, y, type, 0);
  // The old gem stays in the list while the new one takes over its cell.
  if (GemList) GemList->InsertGem(gem);
  Cells[x][y]->Gem = gem;
}

int TGameGrid::ScoreSpriteCreate(int x, int y, int sum, int extra) {
  // Sum 3 gives index 0 and 10 points, 6 gives index 3 and 40, and from 10 up it stays at index 7
  // and 80. A munchkin adds 100 and has its own picture, 8.
  int index = sum <= 3 ? 0 : sum >= 10 ? 7 : sum - 3;
  int points = sum == 0 ? 0 : 10 * (index + 1);
  if (extra == 1) points += 100;
  PlayerScoreAdd(points);
  AddParticle(ScoreParticles, GridToScreenX(x) + 25, GridToScreenY(y) + 10, ScoreImages[extra == 1 ? 8 : index], 0,
              -0.1f, 0, 800, 1, 0, 0, 1, 0, 0);
  return 0;
}

// Takes one layer per call, armour before gold, and Gold drops by one for each. A cell with both
// therefore needs two calls.
int TGameGrid::RemoveGold(int x, int y) {
  TCell* c = CellAt(x, y);
  int result = 0;
  if (c) {
    int cxp = GridToScreenX(x) + 25, cyp = GridToScreenY(y) + 25;
    auto piece = [&](int image, float rotationSpeed) {
      float pdx = float(platform::Rnd(-1, 1));
      float pdy = float(platform::Rnd(-1, -0.2));
      AddParticle(BrickParticles, cxp, cyp, ParticleImages[image], pdx, pdy, 0.04f, 1500, 0, pdx >= 0 ? 1 : -1,
                  rotationSpeed, 1, 0, 0);
    };
    if (c->armour) {
      --Gold;
      c->armour = 0;
      piece(1, float(platform::Rnd(1, 2)));
      for (int i = 0; i < 2; ++i) piece(7, float(platform::Rnd(1.5, 3)));
      result = 1;
    } else if (c->gold) {
      --Gold;
      c->gold = 0;
      for (int i = 0; i < 4; ++i) piece(2, 2);
      result = 1;
    }
  }
  // Checked even when nothing was removed, so the target is also noticed when Gold is already 0.
  if (Gold <= 0) TargetMet = 1;
  return result;
}

int TGameGrid::DestroySquare(int x, int y) {
  TCell* c = CellAt(x, y);
  if (!c || !c->Gem) return 0;
  // Holds the gem for the length of the call, even if Destroy empties the cell.
  std::shared_ptr<TGem> g = c->Gem;
  return g->Destroy();
}

int TGameGrid::DeleteGem(int x, int y) {
  TCell* c = CellAt(x, y);
  if (!c) return 0;
  // The list owns the gem as well, so it must go from there too, and before the reset, while the
  // cell still knows which gem it is.
  if (c->Gem && GemList) GemList->Remove(c->Gem);
  c->Gem.reset();
  return 0;
}
