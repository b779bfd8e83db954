// Benchmark of the board's rules alone: a full 15 x 10 board of bricks is
// played by random legal swaps, each run tick by tick until the board is
// still again (the swap, the matches, every cascade, the refill and the
// board's own no-more-moves test), and the time per move and per move
// search is printed. Nothing is drawn or heard. Depends on the game
// library (board, gems, cells), core (game object, banks, channels) and
// platform (images, sounds, random numbers, clock).
//
// Usage: board_bench [moves] [seed]   (defaults 10000 and 1)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/fixedratelogic.h"
#include "core/game.h"
#include "core/gameimage.h"
#include "core/gamesound.h"
#include "core/imagebank.h"
#include "core/mousepointer.h"
#include "core/soundbank.h"
#include "game/cell.h"
#include "game/effects.h"
#include "game/gem.h"
#include "game/grid.h"
#include "game/levelfile.h"
#include "platform/audio.h"
#include "platform/image.h"
#include "platform/random.h"
#include "platform/string.h"
#include "tests/support/standinbanks.h"

namespace {

// Every row of 15 bricks, armour on every third cell.
TLevelFile FullLevel() {
  std::vector<TString> lines = {u"REM,Bench", u"600", u"0", u"15,10", u"0,0"};
  for (int y = 0; y < 10; ++y) {
    TString row;
    for (int x = 0; x < 15; ++x) row += TString(x ? u"," : u"") + ((x + y) % 3 == 0 ? u"3" : u"1");
    lines.push_back(row);
  }
  return TLevelFile::Parse(lines);
}

// The screen as the bench plays it: a stuck board gets a new fill, and play
// goes on past the last layer.
class TBenchGrid : public TGameGrid {
 public:
  int GiveUps = 0;
  int ScreenNextLevel() override { return 0; }
  void ScreenQuit() override {
    ++GiveUps;
    FillGridUntilMove();
  }
};

struct TMove {
  int x1, y1, x2, y2;
};

bool Movable(int x, int y) {
  TCell* c = CellAt(x, y);
  return c && c->active && c->Gem && c->Gem->GemType >= 1 && c->Gem->GemType <= 7 && !c->Gem->locked;
}

// The swaps with a right or lower neighbour that make a line through one of
// the two cells, tested the way the board tests a finished swap.
std::vector<TMove> LegalMoves() {
  std::vector<TMove> out;
  for (int y = 0; y < Grid->levelheight; ++y) {
    for (int x = 0; x < Grid->levelwidth; ++x) {
      for (TMove m : {TMove{x, y, x + 1, y}, TMove{x, y, x, y + 1}}) {
        if (!Movable(m.x1, m.y1) || !Movable(m.x2, m.y2)) continue;
        TCell* a = CellAt(m.x1, m.y1);
        TCell* b = CellAt(m.x2, m.y2);
        std::swap(a->Gem, b->Gem);
        bool valid = Grid->DoMatches(1, 1) > 0 && (a->match || b->match);
        Grid->ClearMatches();
        std::swap(a->Gem, b->Gem);
        if (valid) out.push_back(m);
      }
    }
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  int moves = argc > 1 ? std::atoi(argv[1]) : 10000;
  int seed = argc > 2 ? std::atoi(argv[2]) : 1;

  Game = std::make_shared<TGame>();
  Game->Mouse = std::make_shared<TMousePointer>();
  Game->Mouse->x = -100;  // off the board: the bench makes the moves itself
  Game->FixedRateLogic->Init();
  Delta = 1.0f;
  platform::SetRandomSeed(seed);
  standins::MakeBoardBanks();
  TGameGrid::CreateChannels();
  CreateParticleLists();
  TGem::InitArrays();
  TGem::Load();

  auto bench = std::make_shared<TBenchGrid>();
  Grid = bench;
  bench->Init();
  Grid->LoadFrom(FullLevel());
  FillGridUntilMove();

  using Clock = std::chrono::steady_clock;
  Clock::duration total{}, search{};
  long long ticks = 0;
  int reshuffles = 0, stuck = 0;
  int startGold = Grid->Gold;
  for (int i = 0; i < moves; ++i) {
    auto t0 = Clock::now();
    int noMove = Grid->NoMoreMoves(0);
    auto t1 = Clock::now();
    search += t1 - t0;
    std::vector<TMove> legal;
    if (!noMove) legal = LegalMoves();
    if (legal.empty()) {
      FillGridUntilMove();
      ++reshuffles;
      --i;
      continue;
    }
    TMove m = legal[size_t(platform::Rand(0, int(legal.size()) - 1))];
    auto t2 = Clock::now();
    Grid->CursorSet(m.x1, m.y1);
    Grid->mx = m.x2;
    Grid->my = m.y2;
    Grid->StartSwap();
    int n = 0;
    do {
      Grid->Manage();
      ++n;
    } while ((Grid->BlockInput != 0 || Grid->SwapCounter > 0) && n < 100000);
    if (n >= 100000) ++stuck;
    total += Clock::now() - t2;
    ticks += n;
  }

  double ms = std::chrono::duration<double, std::milli>(total).count();
  double searchMs = std::chrono::duration<double, std::milli>(search).count();
  std::printf("board_bench: %d moves on a 15 x 10 board (seed %d)\n", moves, seed);
  std::printf("  per move, swap to still board: %.2f us  (%.1f ticks of 5 ms on average)\n", 1000.0 * ms / moves,
              double(ticks) / moves);
  std::printf("  per move, the no-more-moves search: %.2f us\n", 1000.0 * searchMs / moves);
  std::printf(
      "  total %.1f ms; %d refills without a move (%d stuck after a cascade); layers %d -> %d; %d moves that "
      "never settled\n",
      ms, reshuffles, bench->GiveUps, startGold, Grid->Gold, stuck);
  return stuck == 0 ? 0 : 1;
}
