// TCell: creation, the shared cell pictures and the drawing of one cell's
// frame and body. Depends on core (game, image bank), platform drawing and
// game/grid.h.
#include "game/cell.h"

#include "core/game.h"
#include "core/gameimage.h"
#include "core/imagebank.h"
#include "game/gem.h"
#include "game/grid.h"
#include "platform/draw.h"

// Holds the board's cells and draws each in two separate passes, the frame by DrawBorder and the
// body by Draw. SetCoords turns a grid position into the screen position that both passes measure
// from, and Load fetches the pictures that all cells share. Inactive cells draw nothing, and the
// edge flags decide which sides and corners appear.
std::shared_ptr<TCell> Cells[GRID_MAX_WIDTH][GRID_MAX_HEIGHT];

std::shared_ptr<TGameImage> TCell::BrickImage, TCell::ArmourImage, TCell::CellImage, TCell::CellRightSideImage,
    TCell::CellBottomImage, TCell::CellCornerImage, TCell::CellPaneImage;
std::shared_ptr<platform::TPixmap> TCell::DiagonalMask;

// Gives null both outside the array and for an empty slot, so callers can ask for neighbours
// without checking the edges first.
TCell* CellAt(int x, int y) {
  if (x < 0 || y < 0 || x >= GRID_MAX_WIDTH || y >= GRID_MAX_HEIGHT) return nullptr;
  return Cells[x][y].get();
}

std::shared_ptr<TCell> TCell::Create(int x, int y) {
  auto c = std::make_shared<TCell>();
  c->SetCoords(x, y);
  return c;
}

int TCell::Load() {
  BrickImage = ImageBank->Find(u"Brick");
  ArmourImage = ImageBank->Find(u"armour");
  CellImage = ImageBank->Find(u"Cell");
  CellRightSideImage = ImageBank->Find(u"CellRightSide");
  CellBottomImage = ImageBank->Find(u"CellBottom");
  CellCornerImage = ImageBank->Find(u"CellCorner");
  CellPaneImage = ImageBank->Find(u"CellPane");
  // A missing mask reads as 0 everywhere, like the unmarked part of a cell.
  DiagonalMask = platform::ReadPixmapFile(Game->ImagePath + u"diagonalmask.png");
  return 0;
}

// sx and sy are worked out only here, so a cell moved by setting x or y directly would still draw
// at its old place.
int TCell::SetCoords(int nx, int ny) {
  x = nx;
  y = ny;
  sx = float(GridToScreenX(nx));
  sy = float(GridToScreenY(ny));
  return 0;
}

int TCell::DrawBorder() {
  if (!active) return 0;
  float a = Grid ? Grid->alpha : 1.0f;
  platform::SetColour(50, 50, 50);
  platform::SetAlpha(0.5f * a);
  if (DrawBottom) {
    // The cell below and to the left may cast its own right-hand shadow, which with cells 50 apart
    // covers sx + 4 to sx + 8. Starting at sx + 8 avoids darkening that strip twice; the width of
    // 42 still ends at sx + 50, where the corner piece begins.
    TCell* bl = CellAt(x - 1, y + 1);
    bool lastRow = Grid && y == Grid->levelheight - 1;
    if (!lastRow && x != 0 && bl && bl->DrawRight)
      platform::FillRect(sx + 8, sy + 54, 42, 4);
    else
      platform::FillRect(sx, sy + 54, 50, 4);
  }
  if (DrawRight) platform::FillRect(sx + 54, sy, 4, 50);
  if (DrawBR) platform::FillRect(sx + 50, sy + 50, 8, 8);

  // The light frame goes on after the half-transparent shadow and covers the part of the corner
  // shadow that lies under it.
  platform::SetAlpha(a);
  platform::SetColour(220, 220, 220);
  if (DrawLeft) platform::FillRect(sx - 4, sy, 4, 50);
  if (DrawBottom) platform::FillRect(sx, sy + 49, 50, 5);
  if (DrawTop) platform::FillRect(sx, sy - 4, 50, 4);
  if (DrawRight) platform::FillRect(sx + 49, sy, 5, 50);
  if (DrawTL) platform::FillRect(sx - 4, sy - 4, 4, 4);
  if (DrawTR) platform::FillRect(sx + 49, sy - 4, 5, 4);
  if (DrawBR) platform::FillRect(sx + 49, sy + 49, 5, 5);
  if (DrawBL) platform::FillRect(sx - 4, sy + 49, 4, 5);
  return 0;
}

namespace {
void DrawCellImage(const std::shared_ptr<TGameImage>& img, float x, float y) {
  if (img && img->image) platform::DrawImage(*img->image, x, y, 0);
}
}  // namespace

int TCell::Draw() {
  if (!active) return 0;
  // Armour hides gold when both are set; the plain pane appears only when neither is.
  if (armour)
    DrawCellImage(ArmourImage, sx, sy);
  else if (gold)
    DrawCellImage(BrickImage, sx, sy);
  else
    DrawCellImage(CellPaneImage, sx - 1, sy - 1);
  DrawCellImage(CellImage, sx - 1, sy - 1);
  // The side pictures are placed from the cell picture's size, overlapping it by 2 pixels: a width
  // of 52 would put the right side at sx + 49. Without the picture the size counts as 0.
  int W = CellImage ? CellImage->w : 0;
  int H = CellImage ? CellImage->h : 0;
  if (DrawRight) DrawCellImage(CellRightSideImage, sx - 1 + float(W) - 2, sy - 1);
  if (DrawBottom) DrawCellImage(CellBottomImage, sx - 1, sy - 1 + float(H) - 2);
  if (DrawCorner) DrawCellImage(CellCornerImage, sx - 1 + float(W) - 2, sy - 1 + float(H) - 2);
  return 0;
}
