// TGameGrid, the board of one level (global Grid): the level file reader, the
// board's geometry, pictures, sounds and channels, and its rules: selection
// and swapping, matching and scoring, layers, gravity, refill and cascades,
// the frame pieces, the start-of-level flash and the held-tool pointer, the
// bonus gems and tools, the hint, the no-more-moves sequence and the end of
// a won level. Also the board's global tables (colours, bonus list, entry
// rows) and the coordinate helpers. The rules live in grid.cpp (set-up,
// per-tick driver, level file), grid_rules.cpp (mouse, swap, matches,
// layers), grid_fall.cpp (first fill, gravity, refill), grid_bonus.cpp
// (bonus gems, tools), grid_hint.cpp (move search, hint, no more moves, level
// end) and grid_draw.cpp (frame, drawing, flash, pointer). Depends on core (game, banks, channels, mouse), toolkit
// (sprite, particles) and game/cell.h, game/gem.h, game/levelfile.h, game/effects.h.
#pragma once

#include <memory>

#include "game/cell.h"
#include "platform/audio.h"
#include "platform/string.h"

class TGameImage;
class TGameSound;
class TGameChannel;
class TChannelArray;
class TSineCounter;
class TGem;
class TLevelFile;

class TGameGrid {
 public:
  TGameGrid();
  virtual ~TGameGrid() = default;

  // ---- Fields, in declaration order, with their defaults ----
  int sx = 0, sy = 0;
  int w = 0, h = 0;
  int cx = -1, cy = -1;
  int dx = -1, dy = -1;
  int mx = -1, my = -1;
  int levelwidth = 0, levelheight = 0;
  float yacc = 0;
  float alpha = 1.0f;
  TString LevelName;
  float TimeLimit = 0;
  int Gold = 0;
  int Locked = 0;
  int LevelOffsetX = 0, LevelOffsetY = 0;
  int TargetMet = 0;
  int Mode = 0;
  int MouseUpFlag = 1;
  int BlockInput = 0;
  int PointerAnimated = 0;
  float PointerAnimCounter = 0;
  int PointerAnimLength = 0;
  int PointerGemType = 0;
  int PointerGemTypeStored = 0;
  float PointerAnimCounterStored = 0;
  float SwapCounter = 0;
  float SwapTime = 200;
  std::shared_ptr<TGem> SwapSource, SwapDest;
  int FailedMove = 0;
  std::shared_ptr<TSineCounter> glow, glow2;
  float JiggleOffset = 0;
  int JiggleDirection = 0;
  float JiggleMax = 4;
  int Exploded = 0;
  float HintCounter = 0;
  float HintLength = 2000;
  int HintCurrent = 1;
  int HintX = -1, HintY = -1;
  int DebugX = -1, DebugY = -1;
  int HintGemType = 0;
  std::shared_ptr<TGameImage> CursorImage, BonusHighlightImage, BonusHighlightMidImage;
  std::shared_ptr<TGameSound> ClickSound, ClickReverseSound, InvalidSound, SwapSound, FailedSound, MatchSound,
      MatchNoBrickSound, LockedSound, UnlockSound, LandSound;
  std::shared_ptr<TGameChannel> LandChannel;
  std::shared_ptr<TGameSound> HintSound;
  int MunchkinPlaying = 0;
  std::shared_ptr<TGameSound> ExplodeSound, StarSound, BrushSound, BrushInvalidSound, PaintpotSound, HornSound,
      TornadoSound, SoundNoMore, SoundExplode;
  float IntroCounter = 0;
  float IntroLimit = 50;
  int IntroColumn = 0;
  float FallCounter = 0;
  int NoMore = 0;
  float NoMoreCounter = 0;
  int MoveNeedsMatchFlag = 1;
  int DropGemsFlag = 1;
  int MakeNewGems = 1;
  int DiagonalMoves = 0;
  int DiagonalGauge = 0;
  float DiagonalGaugeMax = 5;
  float DiagonalTextCounter = 0;
  int DiagonalTextLength = 4000;
  float DiagonalReminderCounter = 0;
  float DiagonalReminderLength = 60000;
  int DynamicDebug = 0;

  // ---- Operations ----
  // The board's pool of 8 channels and the two single channels; once, while
  // the game loads.
  static int CreateChannels();
  static std::shared_ptr<TGameGrid> Create();
  virtual int Init();
  virtual int SetupIntroFlash();
  virtual int Clear();
  virtual int CreateCells();
  virtual int SetImages();
  virtual int SetSounds();
  virtual int Centre();
  virtual int CursorSet(int x, int y);
  virtual int CursorClear();
  virtual int Manage();
  virtual int IntroFlash();
  virtual int FlashColumn(int x);
  virtual int RandomFlash();
  virtual int DeleteGem(int x, int y);
  virtual int AnimatePointer();
  virtual int SetPointerFrame();
  virtual int CheckMouse();
  virtual int InitPointerAnim();
  virtual int SetBonusPointer(int type, int restore);
  virtual int RestorePointer();
  virtual int TogglePointer(int kind);
  virtual int DestroySquare(int x, int y);
  virtual int StartSwap();
  virtual int SwapManage();
  virtual int SwapGems();
  // The two swapping gems put to rest in their cells; the swap forgotten.
  int EndSwapMotion();
  virtual int SwapReverse();
  virtual int DiagonalManage();
  virtual int ClearMatches();
  virtual int DoMatches(int testOnly, int includeSwapping);
  virtual int ScoreSpriteCreate(int x, int y, int sum, int extra);
  virtual int DropGems();
  virtual int CheckTopRow();
  virtual int TopRowClear();
  virtual int TopRowYCalc();
  virtual int FindEdges();
  // Reads "data/levels/<level>.txt"; Grid must already be this board.
  virtual int Load(int level);
  virtual int HintStart();
  virtual int HintManage();
  virtual int HintEnd();
  virtual int RemoveGold(int x, int y);
  virtual int ManageNoMoreMoves();
  virtual int StartNoMoreMoves();
  // n = 0: 1 when the board has no move; n >= 1: 0 when the n-th move of
  // the search order exists, else 1. On success DebugX, DebugY hold the cell
  // to hint at.
  virtual int NoMoreMoves(int n);
  virtual int TestMove(int n, int x1, int y1, int x2, int y2, int unused, const std::shared_ptr<TGem>& source,
                       TCell* sourceCell, int& exchanged, int& found, int& count, int kind);
  virtual int DoQuickMatchHoriz(int x, int y, int kind);
  virtual int DoQuickMatchVert(int x, int y, int kind);
  virtual int LevelEndTest();
  virtual int LevelEndStart();
  virtual int PlayMunchkinSound();
  virtual int Draw();
  virtual int Kill();

  // Applies a parsed level file (what Load does after reading the file).
  virtual int LoadFrom(const TLevelFile& file);
  // Plays a sound on the board's pool: no channel, volume 1, no pan.
  virtual void PlaySound(const std::shared_ptr<TGameSound>& sound);

  // ---- What the board asks of the in-game screen and the player ----
  // Kept here until those exist; each says what it stands for.
  // The in-game screen's end-of-level animation is running.
  virtual int EndAnimActive();
  // The player's score, kills (cells cleared), level and freed munchkins.
  virtual void PlayerScoreAdd(int points);
  virtual void PlayerKillsAdd(int kills);
  virtual int PlayerLevel();
  virtual void PlayerMunchkinFreed();
  // A match happened: the screen's timer for the "hint" page restarts.
  virtual void HintShowCounterReset();
  // Few layers left: the "removebricks" page, once per profile.
  virtual void ShowRemoveBricksHint();
  // The screen's gauge sounds ("gaugeempty", "gaugefull1").
  virtual void PlayGaugeEmptySound();
  virtual void PlayGaugeFullSound();
  // The level is won: the screen starts its end; 0 when it declines.
  virtual int ScreenNextLevel();
  // The board is stuck: the screen gives the level up, and the player's
  // death starts the board's no-more-moves sequence (StartNoMoreMoves).
  virtual void ScreenQuit();
  // The no-more-moves sequence is over: the same level on a new board.
  virtual void ScreenRestartLevel();

  // ---- Bonus gems and tools ----
  // A bonus gem of type 8, 9, 10 or 12 clicked at (x, y); 1 when it acted.
  virtual int BonusGemAction(int x, int y);
  // The selected tool used on (x, y); 1 when it acted (the selection then
  // ends), 0 when it stays selected.
  virtual int ToolAction(int x, int y);

 protected:
  // The gem of an active cell, or null.
  TGem* ActiveGemAt(int x, int y) const;
  void BonusChance(int x, int y);
  bool Selected(int x, int y) const { return Mode == 1 && cx == x && cy == y; }
};

extern std::shared_ptr<TGameGrid> Grid;

extern int GemColours[14];
extern int GemColourCount;
extern int LevelBonusList[20];
extern int LevelBonusCount;
extern int EntryRow[GRID_MAX_WIDTH][5];
extern int EntryCount[GRID_MAX_WIDTH];
extern int DropInCount[GRID_MAX_WIDTH][5];
extern std::shared_ptr<TChannelArray> GridChannels;
extern std::shared_ptr<platform::TChannel> AlarmChannel;
extern std::shared_ptr<platform::TChannel> EchoPopChannel;

// Board coordinates of the current Grid.
int GridToScreenX(int x);
int GridToScreenY(int y);
int ScreenToGridX(float px);
int ScreenToGridY(float py);

int ClearLevelBonusList();
int AddLevelBonus(int type);
std::shared_ptr<void> NoObject();

// The first fill of a level: a new GemList and a gem in every active cell,
// with no ready-made line of three; then the munchkins.
int FillGrid();
// FillGrid until the board has a move, at most maxFills times (a level that
// can never hold a move keeps its last board). Returns the number of fills.
int FillGridUntilMove(int maxFills = 1000);
