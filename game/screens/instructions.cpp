// TInstructionsScreen: loading the explaining picture, the OK button and the
// demonstrations' cycle; the burst at the start of every third phase (brick
// pieces and freed munchkins, in the shared lists whose particles are kept
// aside while the screen shows); leaving for Destination; and drawing the four
// demonstrations on board cells, phase by phase. Depends on core (game, fade,
// banks, text table, pointer, timing, drawing helpers), platform drawing,
// fonts and random numbers, the toolkit's animation, menu, button, particles
// and text drawing, the board's cells, gems and particle lists, the game's
// shared OK button and the story book.
#include "game/screens/instructions.h"

#include <algorithm>

#include "core/drawhelpers.h"
#include "core/fixedratelogic.h"
#include "core/game.h"
#include "core/gamefade.h"
#include "core/gameimage.h"
#include "core/gametext.h"
#include "core/imagebank.h"
#include "core/mousepointer.h"
#include "core/texthelpers.h"
#include "game/cell.h"
#include "game/effects.h"
#include "game/gameloading.h"
#include "game/gem.h"
#include "game/screens/book.h"
#include "platform/draw.h"
#include "platform/font.h"
#include "platform/image.h"
#include "platform/random.h"
#include "toolkit/animation.h"
#include "toolkit/button.h"
#include "toolkit/font.h"
#include "toolkit/menu.h"
#include "toolkit/particle.h"
#include "toolkit/sprite.h"

std::shared_ptr<TInstructionsScreen> InstructionsScreen;

namespace {

constexpr int CELL = 50;
// The munchkin of colour MUNCHKIN_COLOUR in its gem, in a demonstration's rows.
constexpr int M = -1;
constexpr int MUNCHKIN_COLOUR = 7;
constexpr int MUNCHKIN_FRAMES = 23;

// One demonstration: a block of 3 by 2 cells at (x, y), the gem frames of its
// two rows (or M), and the columns of the top gem the pointer shows and of the
// bottom gem it swaps with. The bottom row forms the line once they swap.
struct TDemo {
  int x, y;
  int top[3], bottom[3];
  int topMover, bottomMover;
  int bricks;
};

constexpr TDemo Demos[4] = {
    {158, 140, {0, 5, 1}, {5, 2, 5}, 1, 1, 0},  // a line of three
    {518, 140, {1, 2, 4}, {4, 4, 3}, 2, 2, 1},  // the same on bricks
    {158, 330, {2, M, 3}, {M, 4, 6}, 1, 1, 0},  // two munchkins freed
    {518, 330, {2, 3, 4}, {2, 5, 2}, 0, 1, 0},  // a diagonal swap
};
constexpr const TDemo& BrickDemo = Demos[1];
constexpr const TDemo& MunchkinDemo = Demos[2];

// Regional text panels: text-table key and the centre of the first line.
struct TPanel {
  const char16_t* key;
  int x, y;
};
constexpr TPanel Panels[4] = {{u"Instructions 1", 234, 245},
                              {u"Instructions 2", 586, 245},
                              {u"Instructions 3", 234, 435},
                              {u"Instructions 4", 586, 435}};

// Frame of the picture with its top-left corner at (x, y), whatever handle
// the shared picture has at the moment (the board moves some of them).
void DrawAtCorner(const std::shared_ptr<TGameImage>& picture, int frame, float x, float y) {
  if (!picture || !picture->image) return;
  const platform::TImage& img = *picture->image;
  platform::DrawImage(img, x + img.HandleX(), y + img.HandleY(), frame);
}

}  // namespace

int TInstructionsScreen::Load() {
  name = u"instructions";
  ImageLoad(u"background.jpg", 0, 1);
  HeaderLoad(u"Localised/instructions", 0, 0, 1);
  if (Header && Header->image) Header->image->MidHandle(0);

  Menu = TMenu::Create(u"buttonMO", u"buttonclick", 0, 0, 0);
  AddOKButton(*Menu);
  if (std::shared_ptr<TButton> ok = Menu->FindButton(u"ok")) ok->MoveBy(0, -10);

  Anim1 = TAnimation::Create(1000, 0, 0, 1, 0);
  Anim1->AddPhase(1000);
  Anim1->AddPhase(300);
  Anim1->AddPhase(1000);
  MunchkinLength = Game->CalcAnimLength(1500);

  GemsImage = ImageBank->Find(u"gems");
  CursorImage = ImageBank->Find(u"cursor");
  RingImage = ImageBank->Find(u"particlering");
  BrickPieceImage = ImageBank->Find(u"brickmid");
  XInactiveImage = ImageBank->Find(u"Xinactive");
  XActive2Image = ImageBank->Find(u"Xactive2");

  // After the story book the music keeps the book's setting.
  if (!BookScreen || Game->LastTScreen != BookScreen) Game->FadeMusic = 0;
  return 0;
}

namespace {

// The list's particles taken out of it, in order.
std::vector<std::shared_ptr<TParticle>> TakeParticles(const std::shared_ptr<TParticleList>& list) {
  if (!list) return {};
  std::vector<std::shared_ptr<TParticle>> taken = list->ToVector();
  list->Clear();
  return taken;
}

// The list emptied of what this screen made, then given back what it held.
void GiveParticlesBack(const std::shared_ptr<TParticleList>& list, std::vector<std::shared_ptr<TParticle>>& kept) {
  if (list) {
    list->Clear();
    for (std::shared_ptr<TParticle>& p : kept) list->AddLast(std::move(p));
  }
  kept.clear();
}

}  // namespace

int TInstructionsScreen::Start() {
  TScreen::Start();
  if (Anim1) Anim1->Start();
  // The demonstrations start from empty lists; a Start without a Kill in
  // between keeps what was taken first.
  std::vector<std::shared_ptr<TParticle>> bricks = TakeParticles(BrickParticles);
  std::vector<std::shared_ptr<TParticle>> munchkins = TakeParticles(MunchkinParticles);
  if (KeptBrickParticles.empty()) KeptBrickParticles = std::move(bricks);
  if (KeptMunchkinParticles.empty()) KeptMunchkinParticles = std::move(munchkins);
  return 0;
}

int TInstructionsScreen::Kill() {
  TScreen::Kill();
  Anim1.reset();
  GemsImage.reset();
  CursorImage.reset();
  RingImage.reset();
  BrickPieceImage.reset();
  XInactiveImage.reset();
  XActive2Image.reset();
  // The other particle lists and the falling bonuses are not this screen's:
  // a level behind the pause menu finds them as it left them.
  GiveParticlesBack(BrickParticles, KeptBrickParticles);
  GiveParticlesBack(MunchkinParticles, KeptMunchkinParticles);
  return 0;
}

int TInstructionsScreen::Logic() {
  TScreen::Logic();
  if (BrickParticles) BrickParticles->Move();
  ManageMunchkins();
  if (Anim1 && Anim1->Manage() == 1 && Anim1->CurrentPhase == 2) Burst();

  MunchkinCounter += Delta;
  if (MunchkinCounter >= MunchkinLength) MunchkinCounter -= MunchkinLength;

  if (ClickAnywhereOrOK(Menu.get())) Close();
  return 0;
}

void TInstructionsScreen::Burst() {
  for (int col = 0; col < 3; ++col) {
    const int cx = BrickDemo.x + CELL * col + CELL / 2, cy = BrickDemo.y + CELL + CELL / 2;
    for (int i = 0; i < 4; ++i) {
      const float dx = float(platform::Rnd(-1, 1));
      const int sign = dx >= 0 ? 1 : -1;
      const float dy = float(platform::Rnd(-1, -0.2));
      AddParticle(BrickParticles, cx, cy, BrickPieceImage, dx, dy, 0.04f, 1500, 0, sign, 2, 1, 0, 0);
    }
  }
  // The two munchkins of the line, which ends on the bottom row's first two cells.
  for (int col = 0; col < 2; ++col) MakeMunchkin(MunchkinDemo.x + CELL * col, MunchkinDemo.y + CELL, MUNCHKIN_COLOUR);
}

int TInstructionsScreen::ManageMunchkins() {
  if (!MunchkinParticles) return 0;
  MunchkinParticles->ForEach([](std::shared_ptr<TParticle>& p) {
    if (!p) return;
    p->Move();
    p->ManageAnim();
  });
  return 0;
}

int TInstructionsScreen::Close() {
  const bool afterBook = BookScreen && Game->LastTScreen == BookScreen;
  Game->GameFade->Init(float(DefaultFadeTime), 1, afterBook ? Game->MusicChannel : nullptr, 1, 0, nullptr);
  Game->DestinationTScreen = Destination;
  return 0;
}

int TInstructionsScreen::MakeMunchkin(int x, int y, int colour) {
  if (colour < 1 || colour > 7 || !MunchkinParticles) return 0;
  const std::shared_ptr<TGameImage>& picture = TGem::MunchkinFallingImages[colour];
  if (!picture) return 0;
  std::shared_ptr<TParticle> p =
      MunchkinParticles->AddNew(int(float(x + 25) - picture->w2), int(float(y + 25) - picture->h2), picture, 0, 0.02f,
                                0.02f, 0, 0, 0, 1, 1, 0, 0, 0);
  p->SetupAnim(MUNCHKIN_FRAMES, 500, 0, 0, 0, 0, 1);
  if (p->AnimLength > 1) p->AnimCounter = float(platform::Rand(1, p->AnimLength - 1));
  if (p->x + p->w2 < float(ScreenWidth / 2)) {
    p->Data2 = -1;
    p->ScaleX = -1;
    p->x += float(p->w);
  } else {
    p->Data2 = 1;
  }
  return 0;
}

int TInstructionsScreen::OutputText(int x, int y) {
  for (int i = 0; i < TotalLines && i < int(Text.size()); ++i)
    DrawTextCentre(Text[size_t(i)], float(x), float(y + 24 * i), 0, 1);
  return 0;
}

int TInstructionsScreen::DrawCells(int x, int y, int mode) {
  TCell cell;
  cell.active = 1;
  for (int row = 0; row < 2; ++row) {
    for (int col = 0; col < 3; ++col) {
      cell.sx = float(x + CELL * col);
      cell.sy = float(y + CELL * row);
      cell.gold = (mode == 1 || (mode == 2 && row == 0)) ? 1 : 0;
      cell.DrawBottom = row == 1 ? 1 : 0;
      cell.DrawRight = col == 2 ? 1 : 0;
      cell.DrawCorner = (row == 1 && col == 2) ? 1 : 0;
      cell.Draw();
    }
  }
  return 0;
}

int TInstructionsScreen::DrawRing(int x, int y) {
  if (!Anim1 || !RingImage || !RingImage->image) return 0;
  const int a = int(Game->CalcAnimLength(300));
  const float b = Game->CalcAnimLength(100);
  const float c = Anim1->Counter;
  const float s = a > 0 ? std::min(1.0f, 0.2f + (float(a) - c) / float(a)) : 1.0f;
  const float alpha = (c >= b || b <= 0) ? 1.0f : c / b;
  platform::SetScale(s, s);
  platform::SetAlpha(alpha);
  platform::DrawImage(*RingImage->image, float(x + 25), float(y + 25), 0);
  platform::SetRotation(0);
  platform::SetScale(1, 1);
  platform::SetAlpha(1);
  return 0;
}

void TInstructionsScreen::DrawDemos() {
  const int phase = Anim1->CurrentPhase;
  const float move = phase == 1 ? float(CELL) * Anim1->GetRatioInv() : 0.0f;
  const int munchkinFrame = CalcAnimFrame(MunchkinCounter, int(MunchkinLength), MUNCHKIN_FRAMES, 1);
  auto piece = [&](int gem, float px, float py) {
    if (gem == M)
      DrawAtCorner(TGem::MunchkinImages[MUNCHKIN_COLOUR], munchkinFrame, px, py);
    else
      DrawAtCorner(GemsImage, gem, px, py);
  };

  for (const TDemo& d : Demos) {
    DrawCells(d.x, d.y, d.bricks ? (phase >= 2 ? 2 : 1) : 0);
    auto cellX = [&d](int col) { return float(d.x + CELL * col); };
    const float topY = float(d.y), bottomY = float(d.y + CELL);
    // Columns the swapped gems travel, towards each other.
    const int across = d.bottomMover - d.topMover;

    if (phase == 2) {
      for (int col = 0; col < 3; ++col) DrawRing(d.x + CELL * col, d.y + CELL);
      piece(d.bottom[d.bottomMover], cellX(d.topMover), topY);
    } else {
      if (phase < 2) {
        for (int col = 0; col < 3; ++col)
          if (col != d.bottomMover) piece(d.bottom[col], cellX(col), bottomY);
      }
      float bx = cellX(d.bottomMover), by = bottomY;
      if (phase == 1) {
        bx -= float(across) * move;
        by -= move;
      } else if (phase == 3) {
        bx = cellX(d.topMover);
        by = topY;
      }
      piece(d.bottom[d.bottomMover], bx, by);
    }

    for (int col = 0; col < 3; ++col)
      if (col != d.topMover) piece(d.top[col], cellX(col), topY);
    if (phase < 2) piece(d.top[d.topMover], cellX(d.topMover) + float(across) * move, topY + move);

    if (phase == 0 && CursorImage) {
      // The frame is larger than a cell and centres on it.
      DrawAtCorner(CursorImage, 0, cellX(d.topMover) - float((CursorImage->w - CELL) / 2),
                   topY - float((CursorImage->h - CELL) / 2));
    }
  }
}

int TInstructionsScreen::Draw() {
  platform::SetBlendMode(platform::BLEND_SOLID);
  if (Image) platform::DrawImage(*Image, 0, 0, 0);
  platform::SetBlendMode(platform::BLEND_ALPHA);
  if (Header) Header->Draw();
  if (Menu) Menu->Draw(0, 0);

  if (Game->Region > 1 && GameText) {
    platform::SetCurrentFont(FontRegionSmall);
    platform::SetColour(0, 0, 0);
    platform::SetScale(fontScale, fontScale);
    for (const TPanel& panel : Panels) {
      Text = WordWrapLines(GameText->Find(panel.key), PageWidth, nullptr, fontScale);
      TotalLines = int(Text.size());
      OutputText(panel.x, panel.y);
    }
    platform::SetScale(1, 1);
    platform::SetColour(255, 255, 255);
  }

  if (Anim1) DrawDemos();

  if (XInactiveImage && XInactiveImage->image)
    platform::DrawImage(*XInactiveImage->image, float(ScreenWidth / 2 - 42), 380, 0);
  if (XActive2Image && XActive2Image->image)
    platform::DrawImage(*XActive2Image->image, float(ScreenWidth / 2 + 70), 380, 0);

  if (BrickParticles) BrickParticles->Draw();
  if (MunchkinParticles) MunchkinParticles->Draw();
  return 0;
}

int TInstructionsScreen::SetEscDestination() {
  Game->DestinationTScreen = Destination;
  return 0;
}
