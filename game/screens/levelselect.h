// TLevelSelectScreen, the level-selection map (global LevelSelectScreen): the
// world picture larger than the screen with a marker for each of the ten
// chapters, lit for the chapters reached; the current chapter's marker turns
// and shows its five level stars and the level within the chapter. The map
// zooms in to the current chapter on arrival, scrolls at the screen's edges
// under drifting clouds, and zooms out when a level is chosen before fading
// to the story book, which leads on to the in-game screen.
// Depends on core (screen, game, fade, images, sounds, text table, profile,
// keys, pointer), the toolkit's sprite, sine counter, animation, menu, text
// drawing and points, the player's statistics and the story book.
#pragma once

#include <array>
#include <memory>

#include "core/screen.h"
#include "game/screens/screens.h"

class TAccuratePoint;
class TAnimation;
class TGameImage;
class TGameSound;
class TSineCounter;
class TSprite;

class TLevelSelectScreen : public TScreen {
 public:
  static constexpr int MAX_CHAPTERS = 10;
  static constexpr int LEVELS_PER_CHAPTER = 5;
  static constexpr int MAX_CLOUD_IMAGES = 6;
  static constexpr int MAX_CLOUDS = 5;
  static constexpr int GAP = 20;

  TLevelSelectScreen();

  float ScrollX = 0;  // screen x of the map's left edge (0 or negative)
  float ScrollY = 0;  // screen y of the map's top edge (0 or negative)
  std::shared_ptr<TGameImage> Cursor;
  std::shared_ptr<TGameImage> CursorMO;
  std::shared_ptr<TGameImage> CurrentLevel;
  std::shared_ptr<TGameImage> Locked;    // locked chapter, unlit level star
  std::shared_ptr<TGameImage> Unlocked;  // chapter reached, lit level star
  std::shared_ptr<TGameSound> ZoomInSound;
  std::shared_ptr<TGameSound> Invalid;
  std::shared_ptr<TGameSound> ZoomOut;
  std::shared_ptr<TSineCounter> Glow;   // pulse of the marker under the pointer
  std::shared_ptr<TSineCounter> Glow2;  // slower pulse of the others
  std::shared_ptr<TAnimation> Zoom;
  int ZoomIn = 1;        // 0 once a level was chosen
  float Angle = 0;       // degrees, the current chapter's marker
  int MOIndex = -1;      // marker under the pointer in this tick
  int LastMOIndex = -1;  // marker whose chapter name is shown
  int ClickedIndex = -1;
  float Scale = 0;  // the map is drawn at 1 - Scale
  int LastX = 0;    // the view when a level was chosen
  int LastY = 0;
  int Chapter = 1;
  int SubLevel = 1;
  int ChapterUnlocked = 1;
  // Marker of each chapter in pixels of the map picture.
  std::array<std::shared_ptr<TAccuratePoint>, MAX_CHAPTERS> Coords;
  std::array<std::shared_ptr<TGameImage>, MAX_CLOUD_IMAGES> CloudImages;
  std::array<std::shared_ptr<TSprite>, MAX_CLOUDS> Clouds;
  // Offsets of the level stars from the current chapter's marker.
  int StarCoords[LEVELS_PER_CHAPTER][2] = {};

  int Load() override;
  int Start() override;
  int Kill() override;
  int Logic() override;
  int Draw() override;
  // Escape leads to the title screen.
  int SetEscDestination() override;
  virtual int FillCoords();
  virtual int CreateCoords();
  virtual int KillCoords();
  // A cloud somewhere on the screen, drifting right and up.
  virtual std::shared_ptr<TSprite> CreateCloud();
  // The zoom amount now, or at the zoom's end when noRatio is non-zero.
  virtual float CalcScale(int noRatio);
  // Saves level as the player's choice and starts the zoom-out.
  virtual int LevelSelected(int level);
  // The view during a zoom.
  virtual int CalcScrollCoords();

 private:
  int ZoomActive() const;
  // The cloud moved off the screen to the lower left.
  static void MoveCloudOff(TSprite& cloud);
};

extern std::shared_ptr<TLevelSelectScreen> LevelSelectScreen;
