// TGem, one playing piece (colour gems 1..7, bonus gems 8..14, -1 while
// dying), a sprite with its cell, lock, glow, dying animation and munchkin;
// and TGemList, every live gem of the board ordered lowest on the screen
// first (global GemList). Also the gems' shared pictures, sounds and the
// bonus animation tables. Depends on toolkit (sprite, particles), core
// (game, banks, sounds, drawing helpers) and game/grid.h, game/effects.h.
#pragma once

#include <memory>

#include "platform/list.h"
#include "toolkit/sprite.h"

class TGameImage;
class TGameSound;

class TGem : public TSprite {
 public:
  static constexpr int w = 50, h = 50;
  static constexpr int w2 = 25, h2 = 25;

  int gx = -1, gy = -1;
  int GemType = 0;
  int OrigGemType = 0;
  int Swapping = 0;
  float glow = 0;
  int locked = 0;
  int Munchkin = 0;
  int HintWobble = 0;
  int AnimActive = 0;
  float ExplosionCounter = 0;
  float ExplosionLength = 300;
  int ExplosionShow = 1;
  float MunchkinCounter = 0;
  float MunchkinLength = 1500;

  // A resting gem (dropping 0) or one starting to fall (dropping 1) at the
  // cell's corner; the caller adds it to GemList and to the cell.
  static std::shared_ptr<TGem> Make(int x, int y, int type, int dropping);
  static int InitArrays();
  static int Load();
  static int InitIdleAnims();
  // A colour of the level.
  static int Random();
  virtual int SetDropInY();
  virtual int CalcCoords(int x, int y);
  // 1 when a lies higher on the screen than b.
  static int CompareY(const std::shared_ptr<TGem>& a, const std::shared_ptr<TGem>& b);
  virtual int Activate();
  // 1 when a locked gem was freed.
  virtual int Destroy();
  virtual int Unlock();
  virtual int Explode(int big);
  virtual int CreateMunchkin();
  virtual int MakeMunchkinParticle();
  virtual int Manage();
  virtual int SetHintWobble(int value);
  static int MidHandle(int mid);
  virtual int DrawGem();

  bool IsColour() const { return GemType >= 1 && GemType <= 7; }
  bool IsDying() const { return ExplosionCounter > 0 || GemType == -1; }

  // Pictures and sounds shared by all gems, filled by Load.
  static std::shared_ptr<TGameImage> GemsImage;
  static std::shared_ptr<TGameImage> ChainStripImage;
  static std::shared_ptr<TGameImage> LockImage;
  static std::shared_ptr<TGameImage> MunchkinImages[8];
  static std::shared_ptr<TGameImage> MunchkinFallingImages[8];
  static std::shared_ptr<TGameImage> MunchkinRunningImages[8];
  static std::shared_ptr<TGameSound> MunchkinSounds[8];
  static std::shared_ptr<TGameImage> ShardImages[8];
  static std::shared_ptr<TGameImage> BonusIdleImages[15];
  static std::shared_ptr<TGameImage> BonusActivateImages[15];
  static int BonusIdleFrames[15];
  static int BonusIdleLength[15];
  static int BonusActivateFrames[15];
  static int BonusActivateLength[15];
  static float BonusIdleTicks[15];
  static float BonusIdleCounter[15];
};

class TGemList : public TList<std::shared_ptr<TGem>> {
 public:
  // 1 when any gem was dying at the start of its turn.
  virtual int Manage();
  virtual int SortAll();
  virtual int InsertGem(const std::shared_ptr<TGem>& gem);
  virtual int ExplodeAll(int big);
  virtual int SpreadAll();
  virtual int ExplodeMunchkins();
  virtual int MoveAll();
  virtual int Draw();
};

extern std::shared_ptr<TGemList> GemList;
