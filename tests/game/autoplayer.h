// TAutoPlayer: plays the current level of the in-game screen to its end the
// way a person would, through main-loop ticks and injected mouse presses on
// cells: it waits until the board is still, reads the cells (gem types,
// locks, brick and armour layers), picks the move that does most for the
// layers left (lines through layered cells first, then locked gems, then
// lines low on the board or near the remaining layers; bonus gems and tools
// on or near the layers) and clicks it. Hint pages are closed by a click once
// they have unrolled. It never changes the board itself.
// Depends on the whole game as the play fixture loads it (Game, Grid, Cells,
// GemList, BonusList, the in-game screen and its overlays) and on the
// fixture's event injection.
#pragma once

#include <string>
#include <vector>

namespace testsupport {

// What one level's play did.
struct TLevelRun {
  int Level = 0;
  bool Won = false;
  int Ticks = 0;
  int Swaps = 0;
  int BonusClicks = 0;             // immediate bonus gems clicked
  int ToolUses = 0;                // tools picked up and used on a cell
  int Restarts = 0;                // boards replaced after no move was left
  std::vector<std::string> Pages;  // hint pages closed by a click, in order
  // Moves the board did not take although the cells promised them: a swap
  // with a line through a swapped cell that was turned back, a click on a
  // still, unlocked gem that selected nothing, a tool that stayed in hand.
  std::vector<std::string> Refusals;
  std::string Failure;  // why the play stopped without the level-complete scroll

  int Moves() const { return Swaps + BonusClicks + ToolUses; }
};

class TAutoPlayer {
 public:
  // tickLimit: main-loop ticks after which the level counts as not won.
  explicit TAutoPlayer(int tickLimit) : m_limit(tickLimit) {}

  // Plays until the level-complete scroll opens (Won), the tick limit is
  // reached or something unexpected stops the play (Failure).
  TLevelRun Play(int level);

  // One main-loop tick, counted.
  void Tick();

 private:
  struct TAction {
    enum EKind { None, Swap, Bonus, Tool } Kind = None;
    int x = -1, y = -1;    // the gem clicked first
    int tx = -1, ty = -1;  // the swap's other cell or the tool's target
    int Score = 0;
  };
  struct TView;

  bool Still() const;
  TAction Choose() const;
  void Perform(const TAction& a);
  bool ClosePage();
  void Press(int x, int y);
  void Release();
  void Refuse(const std::string& what);

  int m_limit;
  int m_pointerX = 0, m_pointerY = 0;
  TLevelRun m_run;
};

}  // namespace testsupport
