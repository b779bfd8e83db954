// TPlayer, the statistics of the person playing: level, highest level
// reached, score, lives, matches, freed munchkins and time, for the current
// level and as totals, and the death countdown. It is copied from and to the
// current profile, which keeps the progress between runs, and it draws the
// level score, level number and level time of the heads-up display. The one
// object is the in-game screen's Player.
// Depends on core (game, profiles, timing, fade, banks, drawing and text
// helpers, input), toolkit (sprite, text drawing) and the board (game/grid.h).
#pragma once

#include <memory>

#include "platform/string.h"
#include "toolkit/sprite.h"

class TProfile;
class TGameImage;
class TScreen;

// The in-game screen holds the player and is built on it, so the player
// reaches the few parts of the screen it needs through these hooks, which the
// screen installs; an unset hook is null and is done without.
// 1 while the level's outro animation runs.
extern int (*PlayerOutroActiveHook)();
// Starts the level-start animation and plays its sound, for a life lost.
extern int (*PlayerIntroRestartHook)();
// The game-over screen, where a lost game leads.
extern std::shared_ptr<TScreen> (*PlayerGameOverScreenHook)();

class TPlayer : public TSprite {
 public:
  std::shared_ptr<TGameImage> ImageLife;
  float DeathCounter = 0;      // ticks; 0 when no countdown runs
  int DeathAnimLength = 1000;  // ticks
  TString Name;
  int Alive = 1;
  int Level = 1;
  int Unlocked = 1;
  int Score = 0;
  int LevelStartScore = 0;
  int Lives = 3;
  int Kills = 0;
  int TotalKills = 0;
  int MunchkinsFreed = 0;
  int TotalMunchkinsFreed = 0;
  int NoChecks = 0;
  int Target = 0;
  float TimeTaken = 0;        // ticks of the current level
  double TotalTimeTaken = 0;  // ticks of the whole game

  static std::shared_ptr<TPlayer> Create();
  virtual int InitStats();
  // 0 without a profile; load non-zero reads its file first.
  virtual int ReadProfile(const std::shared_ptr<TProfile>& profile, int load);
  // 0 without a profile; else copies into it and saves it.
  virtual int WriteProfile(const std::shared_ptr<TProfile>& profile);
  // The profile back at the start of a game (its highest level kept); the
  // player's own fields are left as they are. 0 without a profile.
  virtual int ProfileGameOver(const std::shared_ptr<TProfile>& profile, int save);
  virtual int NewLevelStats();
  virtual int ClearCounters();
  virtual int Load();
  // -1 when the death countdown ended in a lost life or game, else 1.
  virtual int Manage();
  virtual int Die();
  virtual int UpdateTotals();
  // 0 while the countdown runs; -1 game over, 1 a life lost.
  virtual int DeathEnd();
  virtual int ScoreDraw(float atX, float atY);
  virtual int LevelDraw(float atX, float atY);
  virtual int TimeDraw(float atX, float atY);
  virtual int KillsAdd(int n);
};
