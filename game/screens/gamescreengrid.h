// TGameScreenGrid: the board of a level played on the in-game screen. It
// answers the board's questions and requests through the in-game screen
// (GameScreen) and its player: the outro, score, kills, level and freed
// munchkins, the match timer of the "hint" page, the "removebricks" page, the
// gauge sounds, and the level's end, give-up and restart.
// Depends on the board (game/grid.h), the in-game screen, the player, the
// hint scroll, core (game, profile, channels).
#pragma once

#include <memory>

#include "game/grid.h"

class TGameScreenGrid : public TGameGrid {
 public:
  static std::shared_ptr<TGameScreenGrid> Create();

  int EndAnimActive() override;
  void PlayerScoreAdd(int points) override;
  void PlayerKillsAdd(int kills) override;
  int PlayerLevel() override;
  void PlayerMunchkinFreed() override;
  void HintShowCounterReset() override;
  void ShowRemoveBricksHint() override;
  void PlayGaugeEmptySound() override;
  void PlayGaugeFullSound() override;
  int ScreenNextLevel() override;
  void ScreenQuit() override;
  void ScreenRestartLevel() override;
};
