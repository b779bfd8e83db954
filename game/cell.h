// TCell, one square of the board: its gem, its layers (brick, armour), the
// marks of the match search, the bonus gem the level file places there and
// the frame pieces it draws; plus the global table Cells [x, y] and the cell
// pictures shared by all cells. Depends on core (images), platform (pixmaps)
// and game/grid.h for the board's coordinates.
#pragma once

#include <memory>

#include "platform/image.h"

class TGem;
class TGameImage;
class TParticle;

class TCell {
 public:
  virtual ~TCell() = default;

  std::shared_ptr<TGem> Gem;
  int x = 0, y = 0;
  float sx = 0, sy = 0;
  int active = 0;
  int gold = 0;
  int armour = 0;
  int match = 0;
  int bonus = 0;
  int DrawLeft = 0, DrawTop = 0, DrawRight = 0, DrawBottom = 0;
  int DrawCorner = 0;
  int DrawTL = 0, DrawTR = 0, DrawBR = 0, DrawBL = 0;
  int gemlocked = 0;
  std::shared_ptr<TParticle> particle;

  static std::shared_ptr<TCell> Create(int x, int y);
  // Takes the cell pictures from the image bank and the diagonal-move mask
  // from the image folder; run once while the game loads.
  static int Load();
  virtual int SetCoords(int x, int y);
  virtual int DrawBorder();
  virtual int Draw();

  static std::shared_ptr<TGameImage> BrickImage, ArmourImage, CellImage, CellRightSideImage, CellBottomImage,
      CellCornerImage, CellPaneImage;
  // Pixels of value 0 are the parts of a cell where a drag does not count
  // while diagonal moves are allowed.
  static std::shared_ptr<platform::TPixmap> DiagonalMask;
};

constexpr int GRID_MAX_WIDTH = 15;
constexpr int GRID_MAX_HEIGHT = 10;

// [x][y]; only x < levelwidth, y < levelheight hold a cell.
extern std::shared_ptr<TCell> Cells[GRID_MAX_WIDTH][GRID_MAX_HEIGHT];

// The cell at (x, y), or null outside the table or where there is none.
TCell* CellAt(int x, int y);
