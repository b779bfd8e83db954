// How the board shows itself: frame pieces from the board's shape, the draw
// order read back from the pixels of a drawn board, the column flash and the
// pointer while a tool gem is held.
#include "board_fixture.h"
#include "platform/draw.h"

using namespace boardtest;

namespace {

class GridDrawTest : public TBoardTest {};

struct TFlags {
  int l, t, r, b, corner, tl, tr, br, bl;
};

TFlags FlagsOf(int x, int y) {
  TCell& c = *Cells[x][y];
  return {c.DrawLeft, c.DrawTop, c.DrawRight, c.DrawBottom, c.DrawCorner, c.DrawTL, c.DrawTR, c.DrawBR, c.DrawBL};
}

void ExpectFlags(int x, int y, TFlags want) {
  TFlags got = FlagsOf(x, y);
  EXPECT_EQ(got.l, want.l) << x << "," << y << " left";
  EXPECT_EQ(got.t, want.t) << x << "," << y << " top";
  EXPECT_EQ(got.r, want.r) << x << "," << y << " right";
  EXPECT_EQ(got.b, want.b) << x << "," << y << " bottom";
  EXPECT_EQ(got.corner, want.corner) << x << "," << y << " corner";
  EXPECT_EQ(got.tl, want.tl) << x << "," << y << " TL";
  EXPECT_EQ(got.tr, want.tr) << x << "," << y << " TR";
  EXPECT_EQ(got.br, want.br) << x << "," << y << " BR";
  EXPECT_EQ(got.bl, want.bl) << x << "," << y << " BL";
}

TEST_F(GridDrawTest, LonelyCellGetsTheWholeFrame) {
  LoadBoard("60\n0\n3,3\n0,0\n0,0,0\n0,-1,0\n0,0,0\n");
  ExpectFlags(1, 1, {1, 1, 1, 1, 1, 1, 1, 1, 1});
}

TEST_F(GridDrawTest, CellsTouchingAtACornerShareNoCornerPiece) {
  // (0, 0) and (1, 1) meet only at a corner.
  LoadBoard("60\n0\n2,2\n0,0\n-1,0\n0,-1\n");
  ExpectFlags(0, 0, {1, 1, 1, 1, 1, 1, 1, 0, 1});
  ExpectFlags(1, 1, {1, 1, 1, 1, 1, 0, 1, 1, 1});
}

TEST_F(GridDrawTest, InnerCornerOfAnLShape) {
  // X X
  // X .
  LoadBoard("60\n0\n2,2\n0,0\n-1,-1\n-1,0\n");
  ExpectFlags(0, 0, {1, 1, 0, 0, 0, 1, 0, 0, 0});
  ExpectFlags(1, 0, {0, 1, 1, 1, 1, 0, 1, 1, 0});
  ExpectFlags(0, 1, {1, 0, 1, 1, 1, 0, 0, 1, 1});
}

TEST_F(GridDrawTest, DrawOrderSeenInThePixels) {
  // Row 0: open cell, brick, armour; row 1: brick, hole, brick.
  auto g = LoadBoard("60\n0\n3,2\n0,0\n-1,1,3\n1,0,1\n");
  PlaceGems({"123", "4.5"});
  OpenTestDisplay();
  platform::ResetDrawState();
  g->CursorSet(2, 1);
  g->Draw();

  auto at = [&](int cx, int cy, int ox, int oy) { return Pixel(GridToScreenX(cx) + ox, GridToScreenY(cy) + oy); };
  // Gems over the layers in the middle of each cell.
  EXPECT_EQ(at(0, 0, 25, 25), GemColour(1));
  EXPECT_EQ(at(1, 0, 25, 25), GemColour(2));
  EXPECT_EQ(at(2, 0, 25, 25), GemColour(3));
  // The layer shows round the gem: pane, brick, armour.
  EXPECT_EQ(at(0, 0, 5, 5), PANE);
  EXPECT_EQ(at(1, 0, 5, 5), BRICK);
  EXPECT_EQ(at(2, 0, 5, 5), ARMOUR);
  // The hole draws nothing.
  EXPECT_EQ(at(1, 1, 25, 25), platform::PixelArgb(255, 0, 0, 0));
  // The frame round the board and round the hole.
  uint32_t frame = platform::PixelArgb(255, 220, 220, 220);
  EXPECT_EQ(at(0, 0, -2, 25), frame);
  EXPECT_EQ(at(1, 0, 25, -2), frame);
  EXPECT_EQ(at(1, 0, 25, 51), frame);  // above the hole
  // Its shadow at half strength of (50, 50, 50) on black, right of the board.
  uint32_t shadow = at(2, 0, 56, 25);
  EXPECT_NEAR(platform::PixelR(shadow), 25, 2);
  EXPECT_EQ(platform::PixelR(shadow), platform::PixelB(shadow));
  // The cursor ring over the frame of the selected cell.
  uint32_t ring = at(2, 1, -4, 25);
  EXPECT_EQ(platform::PixelR(ring), 255);
  EXPECT_EQ(platform::PixelG(ring), 255);
  EXPECT_LT(platform::PixelB(ring), 100);
  // Without a selection the frame shows there.
  platform::Clear();
  g->CursorClear();
  g->Draw();
  EXPECT_EQ(at(2, 1, -4, 25), frame);
}

TEST_F(GridDrawTest, FadedBoardDrawsItsCellsDimmer) {
  auto g = LoadBoard("60\n0\n1,1\n0,0\n1\n");
  PlaceGems({"."});
  OpenTestDisplay();
  platform::ResetDrawState();
  g->alpha = 0.5f;
  g->Draw();
  uint32_t p = Pixel(GridToScreenX(0) + 25, GridToScreenY(0) + 25);
  EXPECT_NEAR(platform::PixelR(p), 100, 3);
}

TEST_F(GridDrawTest, ColumnFlashRunsAcrossTheBoardOnce) {
  auto g = LoadBoard(OpenLevel(3, 1));
  PlaceGems({"123"});
  g->SetupIntroFlash();
  EXPECT_FLOAT_EQ(Cells[0][0]->Gem->glow, 1.0f);
  EXPECT_FLOAT_EQ(Cells[1][0]->Gem->glow, 0.0f);
  for (int i = 0; i < int(g->IntroLimit); ++i) g->IntroFlash();
  EXPECT_EQ(g->IntroColumn, 1);
  EXPECT_FLOAT_EQ(Cells[1][0]->Gem->glow, 1.0f);
  // While it runs the random flash never restarts it.
  Delta = 100000.0f;
  g->RandomFlash();
  Delta = 1.0f;
  EXPECT_EQ(g->IntroColumn, 1);
  for (int i = 0; i < 2 * int(g->IntroLimit); ++i) g->IntroFlash();
  EXPECT_EQ(g->IntroColumn, 3);
  Delta = 100000.0f;
  g->RandomFlash();
  Delta = 1.0f;
  EXPECT_EQ(g->IntroColumn, 0);
}

TEST_F(GridDrawTest, HeldToolsOnThePointer) {
  auto g = LoadBoard(OpenLevel(2, 1));
  PlaceGems({"B1"});
  TMousePointer& mouse = *Game->Mouse;

  // The star loops its animation while it is held.
  g->SetBonusPointer(11, 0);
  EXPECT_EQ(mouse.Image, ImageBank->FindTImage(u"pointersmall"));
  float length = g->PointerAnimCounter;
  EXPECT_FLOAT_EQ(length, 200.0f);
  for (int i = 0; i < 250; ++i) g->AnimatePointer();
  EXPECT_EQ(g->PointerGemType, 11);
  EXPECT_GT(g->PointerAnimCounter, 0);
  EXPECT_EQ(mouse.Image2, TGem::BonusActivateImages[11]->image);

  // Opening the pause menu shows the plain pointer; closing it brings the
  // star back where its animation was.
  float stored = g->PointerAnimCounter;
  g->TogglePointer(2);
  EXPECT_EQ(g->PointerGemType, 0);
  EXPECT_EQ(mouse.Image2, nullptr);
  EXPECT_EQ(mouse.Image, ImageBank->FindTImage(u"pointer"));
  g->TogglePointer(3);
  EXPECT_EQ(g->PointerGemType, 11);
  EXPECT_FLOAT_EQ(g->PointerAnimCounter, stored);

  // The axe shows its picture while held and plays its animation once
  // after use, then the plain pointer returns.
  g->SetBonusPointer(13, 0);
  EXPECT_EQ(mouse.Image2, TGem::GemsImage->image);
  EXPECT_EQ(mouse.Image2Frame, 12);
  g->InitPointerAnim();
  EXPECT_FLOAT_EQ(g->PointerAnimCounter, 40.0f);
  g->AnimatePointer();
  EXPECT_EQ(mouse.Image2, TGem::BonusActivateImages[13]->image);
  EXPECT_EQ(mouse.Image2Frame, 0);
  for (int i = 0; i < 40; ++i) g->AnimatePointer();
  EXPECT_EQ(g->PointerGemType, 0);
  EXPECT_EQ(mouse.Image2, nullptr);
}

}  // namespace
