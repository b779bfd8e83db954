// TGameScreen (global GameScreen): the screen on which a level is played. It
// owns the player's statistics, loads the chapter's background, music and the
// in-game pictures and sounds, starts every level (a new board with at least
// one move, the intro, the once-per-profile hint pages), runs a level's tick
// in a fixed order behind its three overlays (pause menu, hint scroll,
// level-complete scroll), plays the end of a won level and restarts a level
// that has no move left. The level's logic lives in gamescreen.cpp, its
// drawing and heads-up display in gamescreen_draw.cpp, the munchkins, the
// diagonal gauge and the hint reminder in gamescreen_effects.cpp.
// Depends on core (screen, game, fade, audio, banks, profile, pointer, keys),
// the toolkit's sprite, animation, counters, menu and particles, the board
// and the player's statistics.
#pragma once

#include <memory>

#include "core/screen.h"
#include "game/screens/screens.h"

class TAnimation;
class TCounterList;
class TGameImage;
class TGameSound;
class TPlayer;
class TSprite;

// The music of each chapter: "level" + ChapterMusic[chapter - 1] + ".ogg".
extern const int ChapterMusic[10];

class TGameScreen : public TScreen {
 public:
  // Screen position of the diagonal gauge's centre.
  static constexpr int DiagonalGaugeX = 330;
  static constexpr int DiagonalGaugeY = 27;

  TGameScreen();

  std::shared_ptr<TPlayer> Player;  // kept for the whole run
  int FirstTime = 1;
  std::shared_ptr<TGameImage> BrickRoad, UI, TimeImage, LevelImage, XActive1Image, XActive2Image, XInactiveImage;
  float DiagonalGaugeParticleCounter = 0;        // ticks to the next sparkle of a full gauge
  int DiagonalGaugeParticleCounterMax = 20;      // ticks between two sparkles
  std::shared_ptr<TCounterList> GaugeFillDelay;  // one 1000 ms counter per pending gauge step
  std::shared_ptr<TAnimation> IntroAnim;         // 1000 ms
  std::shared_ptr<TAnimation> OutroAnim;         // 4500 ms, stays active when it has run out
  std::shared_ptr<TSprite> Go, WellDone;
  std::shared_ptr<TGameSound> SoundLevelStart, SoundLevelEnd, SoundGaugeFull, SoundGaugeEmpty;
  float HintShowCounter = 0;  // ticks since the last match
  int Chapter = 0;            // chapter whose assets are loaded, 1 to 10

  int Load() override;
  int Start() override;
  // Escape is left to the overlays from here on.
  int CoreStart() override;
  int Kill() override;
  // 1, or -1 when the player's countdown ended the game.
  int Logic() override;
  int Draw() override;
  // The title screen.
  int SetEscDestination() override;
  // Ctrl+Q, Ctrl+R, Ctrl+J.
  int SpecificKeys() override;

  // A game begins: the player from the current profile.
  virtual int GameStart();
  // Starts (or restarts) the level in Player->Level.
  virtual int LevelStart();
  virtual int ClearLists();
  virtual int ClearCounters();
  // Empties the in-game particle lists and the falling bonuses.
  static int ClearParticles();
  virtual int StartSound();
  virtual int KillGameObjects();
  virtual int GetChapter();
  virtual int GetSubLevel();
  virtual int ManageMunchkins();
  virtual int IntroCheck();
  virtual int LevelCheck();
  // The board's last brick is gone: the outro starts; 0 when it declines.
  virtual int NextLevel();
  virtual int NextLevelManage();
  virtual int NextLevelEnd();
  virtual int HUDEffects();
  virtual int GaugeFull();
  virtual float GetHUDY();
  virtual int HUDDraw();
  virtual int BrickRoadDraw();
  virtual int StatusTextDraw();
  virtual int XDraw(float y);
  virtual int DiagonalTextDraw();
  // Gives the level up: the no-more-moves sequence, then a restart.
  virtual int Quit();
  virtual int RestartLevel();
  virtual int LevelChange(int level);
  // A new board for Player->Level.
  virtual int LevelLoad();
  // A new gem list and a full board.
  virtual int FillGrid();
  virtual int TestGrid();
  virtual int MakeTestGem(int x, int y, int type);
};
