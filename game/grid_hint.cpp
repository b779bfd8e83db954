// TGameGrid, the search for possible moves and what hangs on it: the hint
// that wobbles the gem of the next move, the no-more-moves sequence (shake,
// fade, sweep, then the level starts again) and the end of a won level.
// Depends on core (game, sounds, channels), platform/audio.h and the game
// headers of the board.
#include <algorithm>

#include "core/fixedratelogic.h"
#include "core/game.h"
#include "core/gamesound.h"
#include "game/cell.h"
#include "game/gem.h"
#include "game/grid.h"
#include "platform/audio.h"

namespace {
// The colour a line search sees in a cell: 0 for no gem, a bonus gem, a
// dying gem or a hole.
int LineType(int x, int y) {
  TCell* c = CellAt(x, y);
  TGem* g = c && c->active ? c->Gem.get() : nullptr;
  if (!g || g->IsDying() || !g->IsColour()) return 0;
  return g->GemType;
}

// Three equal colours in a row along one scan; 0 when none.
template <class At>
int ScanLine(int from, int to, At at) {
  int run = 0, previous = 0;
  for (int i = from; i <= to; ++i) {
    int t = at(i);
    // A 0 ends the run, so three empty cells in a row do not pass as a line.
    if (t == 0) {
      run = previous = 0;
      continue;
    }
    // For 2, 2, 5, 5, 5 the run goes 1, 2, 1, 2, 3 and the answer is 5.
    run = t == previous ? run + 1 : 1;
    previous = t;
    if (run == 3) return t;
  }
  return 0;
}
}  // namespace

// ---- Move search ----

int TGameGrid::DoQuickMatchHoriz(int x, int y, int kind) {
  // Holds the colour of the line found; NoMoreMoves reads it afterwards to decide which of the two
  // gems to point at.
  HintGemType = 0;
  // Tried moves go sideways or down, so rows y and y + 1 hold both changed cells.
  for (int row = 0; row < 2; ++row) {
    int yy = y + row;
    if (yy < 0 || yy >= levelheight) continue;
    int wider = (kind != 0 && row == 1) ? 1 : 0;
    // Two cells on either side of x and x + 1 cover any line through them. A diagonal move may
    // reach x - 1 in the lower row, so that row is searched one cell further: for x 4, columns 2
    // to 7 above and 1 to 8 below.
    int from = std::max(0, x - 2 - wider), to = std::min(levelwidth - 1, x + 3 + wider);
    int t = ScanLine(from, to, [yy](int i) { return LineType(i, yy); });
    if (t) {
      HintGemType = t;
      return 1;
    }
  }
  return 0;
}

int TGameGrid::DoQuickMatchVert(int x, int y, int kind) {
  HintGemType = 0;
  // Kind 1 moves down and to the left, so its two columns are x - 1 and x; other kinds touch x and
  // x + 1 at most.
  int first = kind == 1 ? x - 1 : x;
  for (int column = 0; column < 2; ++column) {
    int xx = first + column;
    if (xx < 0 || xx >= levelwidth) continue;
    int wider = (kind != 0 && column == 1) ? 1 : 0;
    int from = std::max(0, y - 2 - wider), to = std::min(levelheight - 1, y + 3 + wider);
    int t = ScanLine(from, to, [xx](int i) { return LineType(xx, i); });
    if (t) {
      HintGemType = t;
      return 1;
    }
  }
  return 0;
}

// Tries a move by exchanging the cells' gems, without moving anything on the screen. With n 0 the
// first line found is enough; otherwise lines are counted up to the n-th, and a move that makes
// both a row and a column counts twice. On success the exchange is left standing for NoMoreMoves
// to undo.
int TGameGrid::TestMove(int n, int x1, int y1, int x2, int y2, int, const std::shared_ptr<TGem>& source,
                        TCell* sourceCell, int& exchanged, int& found, int& count, int kind) {
  TCell* target = CellAt(x2, y2);
  if (!sourceCell || !target || !target->active) return 0;
  // An empty target is allowed: moving a gem into a gap is a move as well.
  if (TGem* t = target->Gem.get(); t && (t->locked || t->IsDying())) return 0;
  sourceCell->Gem = target->Gem;
  target->Gem = source;
  exchanged = 1;
  for (int vertical = 0; vertical < 2; ++vertical) {
    int line = vertical ? DoQuickMatchVert(x1, y1, kind) : DoQuickMatchHoriz(x1, y1, kind);
    if (!line) continue;
    if (n == 0 || ++count == n) {
      found = 1;
      return 1;
    }
  }
  // Puts back the target cell. The source cell still holds the target's gem, and NoMoreMoves
  // restores it once all directions have been tried.
  target->Gem = sourceCell->Gem;
  exchanged = 0;
  return 0;
}

// Returns 1 when there is no such move and 0 when there is one, leaving in DebugX and DebugY the
// gem to point at, or -1. With n 0 any move will do; n from 1 up asks for the n-th. The board is
// changed during the search and put back before returning.
int TGameGrid::NoMoreMoves(int n) {
  int count = 0, found = 0, exchanged = 0;
  int sourceX = -1, sourceY = -1, targetX = -1, targetY = -1;
  std::shared_ptr<TGem> source;
  TCell* sourceCell = nullptr;
  bool bonusClick = false;

  for (int y = 0; y < levelheight && !found; ++y) {
    for (int x = 0; x < levelwidth && !found; ++x) {
      TCell* c = CellAt(x, y);
      if (!c || !c->active) continue;
      std::shared_ptr<TGem> g = c->Gem;
      if (g && g->locked) continue;
      // An unlocked bonus gem is a move by itself, since a click can use it. If it is not the one
      // asked for, its swaps are still tried below.
      if (g && g->GemType > 7 && (n == 0 || ++count == n)) {
        found = 1;
        bonusClick = true;
        sourceX = x;
        sourceY = y;
        source = g;
        sourceCell = c;
        break;
      }
      if (g && g->IsDying()) continue;
      struct TTry {
        int x, y, kind;
        bool allowed;
      };
      bool below = y < levelheight - 1;
      bool diagonal = DiagonalMoves == 1 && below;
      // Up and left need no try: such a swap is the same as one going down or right from the other
      // cell.
      const TTry tries[] = {{x, y + 1, 0, below},
                            {x + 1, y, 0, x < levelwidth - 1},
                            {x - 1, y + 1, 1, diagonal && x > 0},
                            {x + 1, y + 1, 2, diagonal && x < levelwidth - 1}};
      for (const TTry& t : tries) {
        if (!t.allowed) continue;
        if (TestMove(n, x, y, t.x, t.y, 0, g, c, exchanged, found, count, t.kind)) {
          sourceX = x;
          sourceY = y;
          targetX = t.x;
          targetY = t.y;
          source = g;
          sourceCell = c;
          break;
        }
      }
      if (!found) c->Gem = g;
    }
  }

  if (!found) {
    DebugX = DebugY = -1;
    // Moves exist but fewer than n, so the hints begin again at the first.
    if (n >= 1 && count >= 1) HintCurrent = 1;
    return 1;
  }
  TCell* targetCell = targetX >= 0 ? CellAt(targetX, targetY) : nullptr;
  // Undoes the exchange TestMove left standing. The target's gem sits in the source cell, so it
  // has to be copied back before that cell is overwritten.
  if (exchanged && targetCell) {
    targetCell->Gem = sourceCell->Gem;
    sourceCell->Gem = source;
  }
  // Points at the gem that completes the line. If a 3 changes places with a 5 and the line is of
  // 5s, the target is marked; if it is of 3s, the source. An empty or bonus source in a swap also
  // leaves the target.
  bool atTarget;
  if (targetCell && (!source || source->GemType > 7))
    atTarget = true;
  else if (bonusClick || (source && source->GemType == HintGemType))
    atTarget = false;
  else
    atTarget = targetCell != nullptr;
  DebugX = atTarget ? targetX : sourceX;
  DebugY = atTarget ? targetY : sourceY;
  return 0;
}

// ---- Hint ----

int TGameGrid::HintStart() {
  // The search exchanges gems in the cells, so it waits until no swap, fall or end sequence is
  // under way.
  if (HintCounter > 0 || NoMoreCounter > 0 || NoMore == 1 || EndAnimActive() || BlockInput || SwapCounter > 0) return 0;
  // The second call is for the wrap: with three moves and HintCurrent 4 the first call fails and
  // sets HintCurrent to 1, and the second finds move 1.
  if (NoMoreMoves(HintCurrent)) NoMoreMoves(HintCurrent);
  // A board without any move has nothing to show.
  if (DebugX == -1 || DebugY == -1) return 0;
  PlaySound(HintSound);
  HintCounter = HintLength;
  ++HintCurrent;
  // Kept apart from DebugX and DebugY, which the next search overwrites, so that HintEnd can find
  // the wobbling gem's cell.
  HintX = DebugX;
  HintY = DebugY;
  TCell* c = CellAt(HintX, HintY);
  if (c && c->Gem) c->Gem->SetHintWobble(1);
  return 1;
}

int TGameGrid::HintManage() {
  if (HintCounter > 0) {
    HintCounter -= Delta;
    if (HintCounter <= 0) HintEnd();
  }
  return 0;
}

// Can be called with no hint running; the position test covers the case where none has been set.
int TGameGrid::HintEnd() {
  HintCounter = 0;
  if (HintX != -1 && HintY != -1) {
    TCell* c = CellAt(HintX, HintY);
    if (c && c->Gem) c->Gem->SetHintWobble(0);
  }
  return 0;
}

// ---- No more moves ----

int TGameGrid::ManageNoMoreMoves() {
  if (EndAnimActive()) return 0;
  if (NoMoreCounter <= 0) {
    // While the sequence is idle, the board is searched only at rest; a moving gem may yet open a
    // move.
    if (BlockInput == 0 && SwapCounter <= 0) {
      NoMore = NoMoreMoves(0);
      if (NoMore == 1) ScreenQuit();
    }
    return 0;
  }
  // The counter runs from full down to 0. Shaking and fading last until it reaches sweep; the rest
  // belongs to the gems flying apart.
  float full = Game->CalcAnimLength(4000), sweep = Game->CalcAnimLength(3000), second = Game->CalcAnimLength(1000);
  if (NoMoreCounter > sweep) {
    // Falls from 1 to 0 during the first part and drives both music and cells: halfway through, at
    // 0.5, the music plays at half its set volume.
    float u = second > 0 ? 1 - (full - NoMoreCounter) / second : 0;
    if (Game->MusicChannel) Game->MusicChannel->SetVolume(u * float(Game->MusicVolume) / 100.0f);
    alpha = u;
    NoMoreCounter -= Delta;
    if (JiggleDirection == 1) {
      JiggleOffset += Delta;
      if (JiggleOffset >= JiggleMax) JiggleDirection = -1;
    } else if (JiggleDirection == -1) {
      JiggleOffset -= Delta;
      if (JiggleOffset <= -JiggleMax) JiggleDirection = 1;
    }
  } else {
    NoMoreCounter -= Delta;
  }
  // Tested after the countdown, so the call that crosses the border already starts the sweep.
  // Exploded keeps the sound and the spreading to one time.
  if (NoMoreCounter <= sweep) {
    if (!Exploded) {
      if (SoundExplode) SoundExplode->PlayInChannel(EchoPopChannel, 0);
      Exploded = 1;
      JiggleOffset = 0;
      JiggleDirection = 0;
      if (GemList) GemList->SpreadAll();
    }
    if (GemList) GemList->MoveAll();
  }
  if (NoMoreCounter <= 0) {
    NoMoreCounter = 0;
    TGem::MidHandle(0);
    // Cleared before the restart, because CheckTopRow makes no new gems while NoMore is 1.
    NoMore = 0;
    ScreenRestartLevel();
    Game->MusicPlay(1, 0, 0);
  }
  return 0;
}

// Sets the state that ManageNoMoreMoves then plays out from call to call; a counter above 0 is
// what makes it run.
int TGameGrid::StartNoMoreMoves() {
  RestorePointer();
  NoMore = 1;
  HintEnd();
  NoMoreCounter = Game->CalcAnimLength(4000);
  BlockInput = 1;
  JiggleDirection = 1;
  if (SoundNoMore) SoundNoMore->PlayInChannel(AlarmChannel, 0);
  return 0;
}

// ---- End of a won level ----

int TGameGrid::LevelEndTest() {
  if (Gold == 0) LevelEndStart();
  return 0;
}

// If ScreenNextLevel refuses, nothing is changed. EndSwapMotion comes before CursorClear because
// it places the gems by the cursor's cell.
int TGameGrid::LevelEndStart() {
  if (!ScreenNextLevel()) return 0;
  SwapCounter = 0;
  EndSwapMotion();
  RestorePointer();
  CursorClear();
  HintEnd();
  BlockInput = 1;
  if (GemList) {
    GemList->ExplodeMunchkins();
    GemList->ExplodeAll(1);
  }
  return 1;
}
