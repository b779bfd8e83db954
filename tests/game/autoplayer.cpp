// TAutoPlayer: reads the still board, scores every move a person could make
// there and clicks the best one through injected mouse events.
#include "game/autoplayer.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "core/game.h"
#include "game/bonus.h"
#include "game/cell.h"
#include "game/gem.h"
#include "game/grid.h"
#include "game/screens/gamemenu.h"
#include "game/screens/gamescreen.h"
#include "game/screens/hintscroll.h"
#include "game/screens/levelcomplete.h"
#include "platform/input.h"
#include "support/headless.h"
#include "toolkit/animation.h"

namespace testsupport {

namespace {

// Weights of the move scores: a layer taken off outweighs everything else,
// then freeing a locked gem (its brick can only go once it is free), then
// what changes the gems on or near the layers left.
constexpr int LAYER_CELL = 1000;
constexpr int LOCKED_FREED = 400;
constexpr int NEAR_COLUMN = 40;  // cleared below a layered cell: its gem falls away
constexpr int NEAR_MAX = 15;     // a cleared cell close to a layered one
constexpr int DEPTH = 3;         // per row from the top: low lines start cascades

bool IsColour(int type) { return type >= 1 && type <= 7; }
bool IsImmediate(int type) { return type == 8 || type == 9 || type == 10 || type == 12; }
bool IsTool(int type) { return type == 11 || type == 13 || type == 14; }

std::string CellText(int x, int y) { return std::to_string(x) + "," + std::to_string(y); }

}  // namespace

// The board as the player reads it.
struct TAutoPlayer::TView {
  struct TSquare {
    bool active = false;
    int type = 0;  // 0 no gem, -1 dying, 1..7 colours, 8..14 bonus gems
    bool locked = false;
    int layers = 0;  // brick plus armour
  };
  int w = 0, h = 0;
  bool diagonal = false;
  TSquare sq[GRID_MAX_WIDTH][GRID_MAX_HEIGHT];
  std::vector<std::pair<int, int>> layered;

  TView() {
    const TGameGrid& g = *Grid;
    w = g.levelwidth;
    h = g.levelheight;
    diagonal = g.DiagonalMoves == 1;
    for (int x = 0; x < w; ++x)
      for (int y = 0; y < h; ++y) {
        TCell* c = CellAt(x, y);
        TSquare& s = sq[x][y];
        if (!c || !c->active) continue;
        s.active = true;
        s.layers = c->gold + c->armour;
        if (s.layers > 0) layered.emplace_back(x, y);
        if (c->Gem) {
          s.type = c->Gem->IsDying() ? -1 : c->Gem->GemType;
          s.locked = c->Gem->locked != 0;
        }
      }
  }

  bool In(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
  const TSquare* At(int x, int y) const { return In(x, y) && sq[x][y].active ? &sq[x][y] : nullptr; }

  // Number of three-cell windows of active cells through (x, y): how many
  // lines could ever pass there.
  int Windows(int x, int y) const {
    int n = 0;
    for (int horizontal = 0; horizontal < 2; ++horizontal)
      for (int start = -2; start <= 0; ++start) {
        bool all = true;
        for (int i = 0; i < 3 && all; ++i)
          all = horizontal ? At(x + start + i, y) != nullptr : At(x, y + start + i) != nullptr;
        n += all ? 1 : 0;
      }
    return n;
  }

  // What clearing the gem of (x, y) does for the layers left, besides the
  // layer under it.
  int Nearness(int x, int y) const {
    int best = 0;
    for (const auto& [bx, by] : layered) {
      if (bx == x && by == y) continue;
      int v = 0;
      if (bx == x && y > by)
        v = NEAR_COLUMN;
      else
        v = std::max(0, NEAR_MAX - 3 * (std::abs(bx - x) + std::abs(by - y)));
      best = std::max(best, v);
    }
    return best;
  }

  // Score of the cells that a line clears or unlocks.
  int LineValue(const std::vector<std::pair<int, int>>& cells) const {
    int v = 0;
    for (const auto& [x, y] : cells) {
      const TSquare& s = sq[x][y];
      if (s.locked)
        v += LOCKED_FREED;
      else if (s.layers > 0)
        v += LAYER_CELL;
      else
        v += Nearness(x, y);
      v += DEPTH * y + 5;
    }
    return v;
  }
};

void TAutoPlayer::Tick() {
  Game->LogicWrapper();
  ++m_run.Ticks;
}

void TAutoPlayer::Press(int x, int y) {
  m_pointerX = GridToScreenX(x) + 25;
  m_pointerY = GridToScreenY(y) + 25;
  Inject(platform::TEventKind::MouseMove, 0, m_pointerX, m_pointerY);
  Inject(platform::TEventKind::MouseDown, 1, m_pointerX, m_pointerY);
  Tick();
}

void TAutoPlayer::Release() {
  Inject(platform::TEventKind::MouseUp, 1, m_pointerX, m_pointerY);
  Tick();
}

void TAutoPlayer::Refuse(const std::string& what) {
  m_run.Refusals.push_back("tick " + std::to_string(m_run.Ticks) + ": " + what);
}

bool TAutoPlayer::Still() const {
  if (Game->CurrentTScreen != std::static_pointer_cast<TScreen>(GameScreen) || Game->Fading()) return false;
  if (!Grid || !GemList) return false;
  if (GameMenu->Active || HintScroll->Active || LevelCompleteScreen->Active) return false;
  if (!GameScreen->IntroAnim || GameScreen->IntroAnim->Active) return false;
  if (GameScreen->OutroAnim && GameScreen->OutroAnim->Active) return false;
  const TGameGrid& g = *Grid;
  if (g.BlockInput || g.SwapCounter > 0 || g.NoMoreCounter > 0 || g.NoMore || g.TargetMet) return false;
  if (BonusList && BonusList->Count() > 0) return false;
  for (const auto& gem : GemList->ToVector())
    if (gem->dy != 0 || gem->Swapping || gem->IsDying()) return false;
  return true;
}

TAutoPlayer::TAction TAutoPlayer::Choose() const {
  TView v;
  TAction best;
  auto offer = [&best](const TAction& a) {
    if (a.Score > best.Score) best = a;
  };

  // Swaps: the first gem a colour gem, the other any free gem or none; the
  // move stays only when a line of three runs through one of the two cells.
  static const int steps[4][2] = {{1, 0}, {0, 1}, {-1, 1}, {1, 1}};
  for (int y = 0; y < v.h; ++y)
    for (int x = 0; x < v.w; ++x)
      for (int k = 0; k < 4; ++k) {
        if (k >= 2 && !v.diagonal) break;
        int x2 = x + steps[k][0], y2 = y + steps[k][1];
        const TView::TSquare* a = v.At(x, y);
        const TView::TSquare* b = v.At(x2, y2);
        // A gem may also move into an empty cell (under a locked gem).
        if (!a || !b || a->locked || b->locked || a->type < 0 || b->type < 0) continue;
        if (!IsColour(a->type) && !IsColour(b->type)) continue;
        auto typeAt = [&](int px, int py) {
          if (px == x && py == y) return b->type;
          if (px == x2 && py == y2) return a->type;
          const TView::TSquare* s = v.At(px, py);
          return s ? s->type : 0;
        };
        std::vector<std::pair<int, int>> cleared;
        for (const auto& [cx, cy] : {std::pair{x, y}, std::pair{x2, y2}}) {
          int t = typeAt(cx, cy);
          if (!IsColour(t)) continue;
          for (int dir = 0; dir < 2; ++dir) {
            int ddx = dir == 0 ? 1 : 0, ddy = dir == 0 ? 0 : 1;
            int lo = 0, hi = 0;
            while (typeAt(cx - ddx * (lo + 1), cy - ddy * (lo + 1)) == t) ++lo;
            while (typeAt(cx + ddx * (hi + 1), cy + ddy * (hi + 1)) == t) ++hi;
            if (lo + hi + 1 < 3) continue;
            for (int i = -lo; i <= hi; ++i) {
              std::pair<int, int> p{cx + ddx * i, cy + ddy * i};
              if (std::find(cleared.begin(), cleared.end(), p) == cleared.end()) cleared.push_back(p);
            }
          }
        }
        if (cleared.empty()) continue;
        TAction act;
        act.Kind = TAction::Swap;
        act.x = IsColour(a->type) ? x : x2;
        act.y = IsColour(a->type) ? y : y2;
        act.tx = act.x == x && act.y == y ? x2 : x;
        act.ty = act.x == x && act.y == y ? y2 : y;
        act.Score = v.LineValue(cleared) + int(cleared.size()) * 5;
        offer(act);
      }

  // Bonus gems and tools.
  for (int x = 0; x < v.w; ++x)
    for (int y = 0; y < v.h; ++y) {
      const TView::TSquare& s = v.sq[x][y];
      if (!s.active || s.locked || s.type < 8) continue;
      // Using a bonus gem frees its own cell for lines.
      int own = s.layers > 0 ? 300 : 0;
      TAction act;
      act.x = x;
      act.y = y;
      if (IsImmediate(s.type)) {
        act.Kind = TAction::Bonus;
        int score = own + 10;
        auto destroyed = [&](int px, int py) {
          const TView::TSquare* d = v.At(px, py);
          if (!d || d->type == 0) return;
          if (d->locked)
            score += LOCKED_FREED;
          else if (d->layers > 0)
            score += 30;
        };
        switch (s.type) {
          case 8:
            for (int px = x - 1; px <= x + 1; ++px)
              for (int py = y - 1; py <= y + 1; ++py)
                if (px != x || py != y) destroyed(px, py);
            break;
          case 9:
            for (int px = 0; px < v.w; ++px)
              if (px != x) destroyed(px, y);
            break;
          case 10:
            for (int py = 0; py < v.h; ++py)
              if (py != y) destroyed(x, py);
            break;
          case 12:
            score = 20;
            for (int px = x - 1; px <= x + 1; ++px)
              for (int py = y - 1; py <= y + 1; ++py) {
                const TView::TSquare* d = v.At(px, py);
                if (d && !d->locked && d->layers > 0) score += LAYER_CELL;
              }
            break;
        }
        act.Score = score;
        offer(act);
        continue;
      }
      if (!IsTool(s.type)) continue;
      act.Kind = TAction::Tool;
      // The best target for the tool; a tool with nothing to do is still
      // worth using when it sits on a layer.
      int bestScore = -1;
      for (int px = 0; px < v.w; ++px)
        for (int py = 0; py < v.h; ++py) {
          if (px == x && py == y) continue;
          const TView::TSquare* d = v.At(px, py);
          if (!d) continue;
          int score = -1;
          switch (s.type) {
            case 13:  // the axe: a layer off, the hardest-to-reach first
              if (d->locked) break;
              score = d->layers > 0 ? 900 + 60 * (6 - v.Windows(px, py)) + 10 * d->layers : own + 1;
              break;
            case 14:  // the key: a locked gem
              score = d->locked ? 800 : own + 1;
              break;
            case 11:  // the star: a locked gem, else a gem on a layer
              if (d->type <= 0) break;
              score = d->locked ? 700 : (d->layers > 0 ? own + 30 : own + 1);
              break;
          }
          if (score > bestScore) {
            bestScore = score;
            act.tx = px;
            act.ty = py;
          }
        }
      if (bestScore < 0) continue;
      act.Score = bestScore;
      offer(act);
    }
  return best;
}

void TAutoPlayer::Perform(const TAction& a) {
  TGameGrid* board = Grid.get();
  std::shared_ptr<TGem> first = CellAt(a.x, a.y) ? CellAt(a.x, a.y)->Gem : nullptr;
  const int type = first ? first->GemType : 0;
  Press(a.x, a.y);
  // A page that opened meanwhile took the press: the move is chosen again.
  auto interrupted = [&] { return HintScroll->Active || Grid.get() != board || !Grid; };
  if (interrupted()) {
    Release();
    return;
  }
  if (a.Kind == TAction::Bonus) {
    Release();
    if (!first->IsDying() && first->GemType != -1)
      Refuse("bonus gem " + std::to_string(type) + " at " + CellText(a.x, a.y) + " did not act");
    else
      ++m_run.BonusClicks;
    return;
  }
  if (Grid->Mode != 1 || Grid->cx != a.x || Grid->cy != a.y) {
    Release();
    Refuse("gem " + std::to_string(type) + " at " + CellText(a.x, a.y) + " was not selected");
    return;
  }
  Release();
  if (interrupted()) return;
  Press(a.tx, a.ty);
  if (interrupted()) {
    Release();
    return;
  }
  if (a.Kind == TAction::Swap) {
    if (Grid->SwapCounter <= 0) {
      Release();
      Refuse("swap " + CellText(a.x, a.y) + " with " + CellText(a.tx, a.ty) + " did not start");
      return;
    }
    ++m_run.Swaps;
    Release();
    while (Grid.get() == board && (Grid->SwapCounter > 0 || Grid->FailedMove)) {
      if (Grid->FailedMove) {
        Refuse("swap " + CellText(a.x, a.y) + " with " + CellText(a.tx, a.ty) + " was turned back");
        break;
      }
      if (m_run.Ticks >= m_limit) return;
      // A page that opens meanwhile (the gauge filled up) holds the swap.
      if (HintScroll->Active) {
        if (!ClosePage()) return;
        continue;
      }
      Tick();
    }
    return;
  }
  Release();
  if (Grid->Mode != 0 || !first->IsDying()) {
    Refuse("tool " + std::to_string(type) + " at " + CellText(a.x, a.y) + " not used on " + CellText(a.tx, a.ty));
    return;
  }
  ++m_run.ToolUses;
}

bool TAutoPlayer::ClosePage() {
  // The page takes its click once it has unrolled.
  const int unrollLimit = int(Game->CalcAnimLength(2000));
  for (int i = 0; HintScroll->Unroll && HintScroll->Unroll->Active; ++i) {
    if (i > unrollLimit) {
      m_run.Failure = "the hint page \"" + platform::ToUtf8(HintScroll->file) + "\" never finished unrolling";
      return false;
    }
    Tick();
  }
  const std::string page = platform::ToUtf8(HintScroll->file);
  m_pointerX = ScreenWidth / 2;
  m_pointerY = ScreenHeight / 2;
  Inject(platform::TEventKind::MouseMove, 0, m_pointerX, m_pointerY);
  Inject(platform::TEventKind::MouseDown, 1, m_pointerX, m_pointerY);
  Tick();
  Release();
  for (int i = 0; HintScroll->Active; ++i) {
    if (i > unrollLimit) {
      m_run.Failure = "the hint page \"" + page + "\" did not close on a click";
      return false;
    }
    Tick();
  }
  m_run.Pages.push_back(page);
  return true;
}

TLevelRun TAutoPlayer::Play(int level) {
  m_run = TLevelRun();
  m_run.Level = level;
  TGameGrid* board = Grid.get();
  // Ticks in a row with a still board and nothing to do; the board must
  // find no move either and start its sequence at once.
  int idle = 0;
  const int idleLimit = int(Game->CalcAnimLength(1000));
  while (m_run.Ticks < m_limit && m_run.Failure.empty()) {
    if (LevelCompleteScreen->Active) {
      m_run.Won = true;
      return m_run;
    }
    if (Game->CurrentTScreen != std::static_pointer_cast<TScreen>(GameScreen)) {
      m_run.Failure = "the in-game screen was left before the level-complete scroll";
      return m_run;
    }
    if (Grid.get() != board) {
      ++m_run.Restarts;
      board = Grid.get();
    }
    if (HintScroll->Active) {
      if (!ClosePage()) return m_run;
      continue;
    }
    if (GameMenu->Active) {
      m_run.Failure = "the pause menu opened";
      return m_run;
    }
    if (!Still()) {
      idle = 0;
      Tick();
      continue;
    }
    if (Grid->Mode == 1) {
      // A selection left over from an interrupted move is put down first.
      Press(Grid->cx, Grid->cy);
      Release();
      continue;
    }
    TAction a = Choose();
    if (a.Kind == TAction::None) {
      if (++idle > idleLimit) {
        m_run.Failure = "the board is still, the player sees no move and the board did not give up (tick " +
                        std::to_string(m_run.Ticks) + ")";
        return m_run;
      }
      Tick();
      continue;
    }
    idle = 0;
    Perform(a);
  }
  if (!m_run.Failure.empty()) return m_run;
  m_run.Failure = "not won within " + std::to_string(m_limit) + " ticks";
  return m_run;
}

}  // namespace testsupport
