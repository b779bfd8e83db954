// The instructions screen on the real data: the four demonstrations read back
// from the screen at telling moments of their repeating cycle (the gems at
// their cells with the pointer, the two gems sliding past each other, the
// rings on the line, the result), the burst at the start of every third
// phase (brick pieces and freed munchkins that fall away), the ways out to
// Destination with the fade that takes the music after the story book, and
// the shared particle lists borrowed and given back.
#include "game/screens/instructions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "core/drawhelpers.h"
#include "game/playfixture.h"
#include "support/screenfixture.h"
#include "toolkit/animation.h"
#include "toolkit/button.h"
#include "toolkit/menu.h"
#include "toolkit/particle.h"

namespace {

// Ticks of 5 ms.
constexpr int TicksOf(int ms) { return ms / 5; }
// Where each phase of the cycle starts, and the cycle.
constexpr int PHASE_START[4] = {0, TicksOf(1000), TicksOf(2000), TicksOf(2300)};
constexpr int CYCLE = TicksOf(3300);

// The munchkin of colour 7 in its gem.
constexpr int M = -1;

// What a demonstration shows: its block's corner, the gem frames of its rows,
// the top gem to click and the bottom gem it swaps with (columns).
struct TDemoView {
  const char* name;
  int x, y;
  int top[3], bottom[3];
  int clicked, partner;
  bool bricks;
};
const TDemoView Demos[] = {
    {"line of three", 158, 140, {0, 5, 1}, {5, 2, 5}, 1, 1, false},
    {"bricks", 518, 140, {1, 2, 4}, {4, 4, 3}, 2, 2, true},
    {"munchkins", 158, 330, {2, M, 3}, {M, 4, 6}, 1, 1, false},
    {"diagonal", 518, 330, {2, 3, 4}, {2, 5, 2}, 0, 1, false},
};

class InstructionsTest : public testsupport::TPlayTest {
 protected:
  void SetUp() override {
    TPlayTest::SetUp();
    if (HasFatalFailure()) return;
    Probe = std::make_shared<TScreen>();
    Probe->name = u"probe";
    // A channel for the music, as the start-up makes it.
    if (!Game->MusicChannel) Game->MusicChannel = platform::NewChannel();
    Game->MusicChannel->SetVolume(1);
  }

  // The screen started as the screen switch starts it, leaving `from`.
  void Arrive(const std::shared_ptr<TScreen>& from) {
    InstructionsScreen->Destination = Probe;
    Game->LastTScreen = from;
    Game->DestinationTScreen = InstructionsScreen;
    InstructionsScreen->PreStart();
    ASSERT_EQ(Game->CurrentTScreen, std::static_pointer_cast<TScreen>(InstructionsScreen));
    ASSERT_EQ(Game->GameFade->Active, 0);
  }
  // Ticks until `tick` ticks have run since the arrival.
  void RunTo(int tick) {
    Ticks(tick - done);
    done = tick;
  }

  static uint32_t PiecePixel(int piece, int lx, int ly) {
    if (piece == M) {
      const int frame =
          CalcAnimFrame(InstructionsScreen->MunchkinCounter, int(InstructionsScreen->MunchkinLength), 23, 1);
      return TGem::MunchkinImages[7]->image->FramePixels(frame).Pixel(lx, ly);
    }
    return TGem::GemsImage->image->FramePixels(piece).Pixel(lx, ly);
  }
  static uint32_t PicturePixel(const TString& bankName, int x, int y) {
    return ImageBank->Find(bankName)->image->FramePixels(0).Pixel(x, y);
  }
  // A particle may be drawn over (x, y).
  static bool Covered(int x, int y) {
    bool covered = false;
    for (const auto& list : {BrickParticles, MunchkinParticles}) {
      list->ForEach([&](std::shared_ptr<TParticle>& p) {
        const platform::TImage& img = *p->image->image;
        float left = p->x - img.HandleX(), right = p->x + float(img.Width()) - img.HandleX();
        if (p->ScaleX < 0) {
          left = p->x - (float(img.Width()) - img.HandleX());
          right = p->x + img.HandleX();
        }
        const float top = p->y - img.HandleY(), bottom = p->y + float(img.Height()) - img.HandleY();
        const float pad = 2 + (p->Rotation != 0 ? float(std::max(img.Width(), img.Height())) / 2 : 0);
        if (float(x) >= left - pad && float(x) <= right + pad && float(y) >= top - pad && float(y) <= bottom + pad)
          covered = true;
      });
    }
    return covered;
  }
  // The piece's pixel (lx, ly) drawn with its corner at (sx, sy).
  static void ExpectPiece(const std::string& what, int piece, int sx, int sy, int lx, int ly) {
    if (Covered(sx + lx, sy + ly)) return;
    EXPECT_EQ(Pixel(sx + lx, sy + ly), PiecePixel(piece, lx, ly)) << what;
  }
  // No gem or munchkin drawn at the cell with its corner at (sx, sy).
  static void ExpectNoPiece(const std::string& what, int sx, int sy) {
    if (Covered(sx + 25, sy + 40)) return;
    const uint32_t seen = Pixel(sx + 25, sy + 40);
    for (int piece = M; piece < 7; ++piece)
      EXPECT_NE(seen, PiecePixel(piece, 25, 40)) << what << " shows piece " << piece;
  }

  // What the screen shows in the given phase, so many ticks into it.
  void ExpectDemos(int phase, int ticksIn) {
    const std::shared_ptr<TGameImage> cursor = ImageBank->Find(u"cursor");
    const platform::TPixmap& brick = TCell::BrickImage->image->FramePixels(0);
    const uint32_t cursorEdge = cursor->image->FramePixels(0).Pixel(2, cursor->h / 2);
    // The slide: 50 pixels over the phase.
    const int slide = phase == 1 ? ticksIn * 50 / PHASE_START[1] : 0;
    ASSERT_TRUE(phase != 1 || ticksIn * 50 % PHASE_START[1] == 0) << "whole pixels only";

    for (const TDemoView& d : Demos) {
      const std::string name = d.name;
      auto cellX = [&d](int col) { return d.x + 50 * col; };
      const int topY = d.y, bottomY = d.y + 50;
      const int across = d.partner - d.clicked;

      // The pointer's frame, centred on the gem to click, only before the swap.
      const int edgeX = cellX(d.clicked) - (cursor->w - 50) / 2 + 2;
      const int edgeY = topY - (cursor->h - 50) / 2 + cursor->h / 2;
      if (phase == 0)
        EXPECT_EQ(Pixel(edgeX, edgeY), cursorEdge) << name << ": pointer";
      else
        EXPECT_NE(Pixel(edgeX, edgeY), cursorEdge) << name << ": pointer";

      // The top row keeps its other two gems throughout.
      for (int col = 0; col < 3; ++col)
        if (col != d.clicked) ExpectPiece(name + " top", d.top[col], cellX(col), topY, 25, 32);

      if (phase < 2) {
        for (int col = 0; col < 3; ++col)
          if (col != d.partner) ExpectPiece(name + " bottom", d.bottom[col], cellX(col), bottomY, 25, 32);
        // The two gems slide towards each other's cells; before, the
        // pointer's frame tints the clicked one.
        if (phase == 1) {
          ExpectPiece(name + " clicked gem", d.top[d.clicked], cellX(d.clicked) + across * slide, topY + slide, 25, 14);
        } else {
          const uint32_t tint =
              cursor->image->FramePixels(0).Pixel(25 + (cursor->w - 50) / 2, 32 + (cursor->h - 50) / 2);
          const uint32_t gem = PiecePixel(d.top[d.clicked], 25, 32), seen = Pixel(cellX(d.clicked) + 25, topY + 32);
          const float a = float(platform::PixelA(tint)) / 255;
          for (int shift : {16, 8, 0}) {
            const float expected = float((tint >> shift) & 255) * a + float((gem >> shift) & 255) * (1 - a);
            EXPECT_NEAR(float((seen >> shift) & 255), expected, 3.0f) << name << ": clicked gem under the pointer";
          }
        }
        ExpectPiece(name + " partner gem", d.bottom[d.partner], cellX(d.partner) - across * slide, bottomY - slide, 25,
                    40);
      } else {
        // The partner has taken the clicked gem's place; the line is gone.
        ExpectPiece(name + " result", d.bottom[d.partner], cellX(d.clicked), topY, 25, 32);
        for (int col = 0; col < 3; ++col) ExpectNoPiece(name + " bottom", cellX(col), bottomY);
      }

      // Bricks lie under the bricks demonstration's six cells until the line
      // bursts, then under its top row only.
      for (int col = 0; col < 3; ++col) {
        if (!(phase == 0 && col == d.clicked)) {
          const uint32_t seen = Pixel(cellX(col) + 5, topY + 5);
          if (d.bricks)
            EXPECT_EQ(seen, brick.Pixel(5, 5)) << name << " top brick " << col;
          else
            EXPECT_NE(seen, brick.Pixel(5, 5)) << name << " top brick " << col;
        }
        if (!Covered(cellX(col) + 45, bottomY + 45)) {
          const uint32_t seen = Pixel(cellX(col) + 45, bottomY + 45);
          if (d.bricks && phase < 2)
            EXPECT_EQ(seen, brick.Pixel(45, 45)) << name << " bottom brick " << col;
          else
            EXPECT_NE(seen, brick.Pixel(45, 45)) << name << " bottom brick " << col;
        }
      }

      // Rings on the line while it bursts: bright where a ring of nearly full
      // size passes, 22 pixels above each cell's centre.
      if (phase >= 2 && ticksIn >= 40) {
        for (int col = 0; col < 3; ++col) {
          const int rx = cellX(col) + 25, ry = bottomY + 3;
          if (Covered(rx, ry)) continue;
          const uint32_t p = Pixel(rx, ry);
          const bool bright = platform::PixelR(p) > 200 && platform::PixelG(p) > 200 && platform::PixelB(p) > 170;
          EXPECT_EQ(bright, phase == 2 && ticksIn == 40) << name << " ring " << col;
        }
      }
    }

    // The diagonal gauge's two pictures beside the diagonal demonstration.
    // The gauge pictures' middle pixels, at the points they are centred on.
    const int mid = ImageBank->Find(u"Xinactive")->w / 2;
    EXPECT_EQ(Pixel(358, 380), PicturePixel(u"Xinactive", mid, mid));
    EXPECT_EQ(Pixel(470, 380), PicturePixel(u"Xactive2", mid, mid));
  }

  std::shared_ptr<TScreen> Probe;
  int done = 0;
};

TEST_F(InstructionsTest, TheDemonstrationsRunInStepOnTheRepeatingCycle) {
  Arrive(TitleScreen);
  struct Moment {
    int cycle, phase, ticksIn;
  } moments[] = {
      {0, 0, 10}, {0, 0, 199}, {0, 1, 0},   {0, 1, 40}, {0, 2, 0},  {0, 2, 40}, {0, 2, 59},
      {0, 3, 0},  {0, 3, 100}, {0, 3, 199}, {1, 0, 0},  {1, 1, 40}, {1, 2, 40}, {1, 3, 100},
  };
  for (const Moment& m : moments) {
    const int tick = m.cycle * CYCLE + PHASE_START[m.phase] + m.ticksIn;
    SCOPED_TRACE("cycle " + std::to_string(m.cycle) + ", phase " + std::to_string(m.phase) + ", " +
                 std::to_string(m.ticksIn) + " ticks in (tick " + std::to_string(tick) + ")");
    RunTo(tick);
    DrawFrame();
    ExpectDemos(m.phase, m.ticksIn);
    // The munchkins in their gems go round in 1500 ms.
    EXPECT_FLOAT_EQ(InstructionsScreen->MunchkinCounter, float(tick % TicksOf(1500)));
  }
  EXPECT_EQ(Game->CurrentTScreen, std::static_pointer_cast<TScreen>(InstructionsScreen));
  EXPECT_EQ(Game->GameFade->Active, 0);
}

TEST_F(InstructionsTest, ThePicturesStayOnTheirCellsWhateverHandlesTheBoardLeftThem) {
  // A won level turns the gems about their centres, and every board centres
  // the pointer's frame on its cell.
  TGem::MidHandle(1);
  const std::shared_ptr<TGameImage> cursor = ImageBank->Find(u"cursor");
  cursor->image->SetHandle(float((cursor->w - 50) / 2), float((cursor->h - 50) / 2));
  Arrive(TitleScreen);
  for (int tick : {10, PHASE_START[1] + 40}) {
    SCOPED_TRACE(tick);
    RunTo(tick);
    DrawFrame();
    ExpectDemos(tick < PHASE_START[1] ? 0 : 1, tick < PHASE_START[1] ? tick : 40);
  }
}

TEST_F(InstructionsTest, EveryBurstBreaksTwelveBrickPiecesAndFreesTwoMunchkinsThatFallAway) {
  // Pieces a level left flying are not the screen's.
  const auto picture = ImageBank->Find(u"brickmid");
  for (const auto& list : {BrickParticles, MunchkinParticles})
    list->AddNew(300, 300, picture, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0);
  Arrive(GameScreen);
  for (int cycle = 0; cycle < 2; ++cycle) {
    SCOPED_TRACE(cycle);
    const int burst = cycle * CYCLE + PHASE_START[2];
    RunTo(burst - 1);
    EXPECT_EQ(BrickParticles->Count(), 0);
    EXPECT_EQ(MunchkinParticles->Count(), 0);
    RunTo(burst);
    ASSERT_EQ(BrickParticles->Count(), 12);
    ASSERT_EQ(MunchkinParticles->Count(), 2);

    // Four pieces from the centre of each bottom cell of the bricks
    // demonstration, flying up and turning the way they fly.
    std::multiset<int> columns;
    BrickParticles->ForEach([&](std::shared_ptr<TParticle>& p) {
      EXPECT_EQ(p->image, ImageBank->Find(u"brickmid"));
      EXPECT_EQ(p->y, 215.0f);
      columns.insert(int(p->x));
      EXPECT_LT(p->dy, -0.2f + 1e-6f);
      EXPECT_GE(p->dy, -1.0f);
      EXPECT_EQ(p->DoRotate, p->dx >= 0 ? 1 : -1);
      EXPECT_GT(p->ygravity, 0.0f);
    });
    EXPECT_EQ(columns, (std::multiset<int>{543, 543, 543, 543, 593, 593, 593, 593, 643, 643, 643, 643}));

    // The munchkins of the line's first two cells, both left of the middle
    // of the screen and so mirrored, their pictures ending where they began.
    const auto falling = TGem::MunchkinFallingImages[7];
    std::set<int> rights;
    MunchkinParticles->ForEach([&](std::shared_ptr<TParticle>& p) {
      EXPECT_EQ(p->image, falling);
      EXPECT_EQ(p->ScaleX, -1.0f);
      EXPECT_EQ(p->Data2, -1);
      EXPECT_EQ(p->FramesTotal, 23);
      EXPECT_EQ(p->y, float(380 + 25 - falling->h / 2));
      rights.insert(int(p->x));
    });
    EXPECT_EQ(rights, (std::set<int>{158 + 25 - falling->w / 2 + falling->w, 208 + 25 - falling->w / 2 + falling->w}));

    // They fall out of the screen long before the next burst.
    float lastY = 0;
    MunchkinParticles->ForEach([&](std::shared_ptr<TParticle>& p) { lastY = p->y; });
    int ticks = 0;
    while (!MunchkinParticles->IsEmpty() && ticks < CYCLE) {
      Tick();
      ++ticks;
      float y = 0;
      MunchkinParticles->ForEach([&](std::shared_ptr<TParticle>& p) { y = p->y; });
      if (!MunchkinParticles->IsEmpty()) {
        EXPECT_GT(y, lastY);
        lastY = y;
      }
    }
    done += ticks;
    EXPECT_TRUE(MunchkinParticles->IsEmpty());
    EXPECT_GT(lastY, float(ScreenHeight - falling->h));
    EXPECT_LT(done, (cycle + 1) * CYCLE);
  }
}

TEST_F(InstructionsTest, EveryWayOutFadesToTheDestinationAndAfterTheBookTakesTheMusic) {
  struct Case {
    const char* what;
    const char* from;  // "title", "game" or "book"
    int key;           // 0: a click
    bool onOK;         // the click lands on the OK button
    int okClicks;      // the OK button's click sound
  } cases[] = {
      {"a click anywhere", "title", 0, false, 1},
      {"a click on OK", "title", 0, true, 1},
      {"Enter", "game", 13, false, 1},
      {"Space", "title", 32, false, 1},
      {"a click after the story book", "book", 0, false, 1},
      {"Enter after the story book", "book", 13, false, 1},
      {"Escape", "title", 27, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string from = c.from;
    const bool afterBook = from == "book";
    const std::shared_ptr<TScreen> opener = afterBook        ? std::static_pointer_cast<TScreen>(BookScreen)
                                            : from == "game" ? std::static_pointer_cast<TScreen>(GameScreen)
                                                             : std::static_pointer_cast<TScreen>(TitleScreen);
    // The book leaves the music setting as it wants it; this value shows
    // whether the instructions keep it.
    Game->FadeMusic = 1;
    Arrive(opener);
    EXPECT_EQ(Game->FadeMusic, afterBook ? 1 : 0);
    std::shared_ptr<TButton> ok = InstructionsScreen->Menu->FindButton(u"ok");
    ASSERT_TRUE(ok);
    auto click = std::make_shared<testsupport::CountingSound>();
    ok->SoundClick = click;
    Ticks(30);
    EXPECT_EQ(Game->GameFade->Active, 0);

    if (c.key != 0)
      PressKey(c.key);
    else if (c.onOK)
      ClickAt(int(ok->x) + ok->w / 2, int(ok->y) + ok->h / 2);
    else
      ClickAt(700, 80);
    Tick();
    EXPECT_EQ(Game->GameFade->Active, 1);
    EXPECT_EQ(Game->GameFade->Out, 1);
    EXPECT_EQ(Game->GameFade->Length, TicksOf(500));
    EXPECT_EQ(Game->DestinationTScreen, Probe);
    EXPECT_EQ(click->plays, c.okClicks);
    const bool takesMusic = afterBook && c.key != 27;
    EXPECT_EQ(Game->GameFade->Channel, takesMusic ? Game->MusicChannel : nullptr);

    const int ticks = TicksUntil([&] { return Game->CurrentTScreen == Probe; }, 1000);
    EXPECT_NEAR(ticks, TicksOf(500), 2);
    EXPECT_EQ(Game->CurrentTScreen, Probe);
    EXPECT_EQ(Game->LastTScreen, std::static_pointer_cast<TScreen>(InstructionsScreen));
    EXPECT_FALSE(InstructionsScreen->Menu);
    EXPECT_FALSE(InstructionsScreen->Anim1);
  }
}

TEST_F(InstructionsTest, AfterTheBookTheMusicFadesWithTheScreen) {
  Game->MusicVolume = 80;
  Game->FadeMusic = 0;
  Arrive(BookScreen);
  ClickAt(400, 300);
  Tick();
  ASSERT_EQ(Game->GameFade->Channel, Game->MusicChannel);
  Ticks(TicksOf(250));
  EXPECT_NEAR(Game->MusicChannel->Volume(), 0.5f * float(Game->GetMusicVolume()) / 100, 0.02f);
  TicksUntil([&] { return Game->CurrentTScreen == Probe; }, 1000);
  EXPECT_NEAR(Game->MusicChannel->Volume(), 0.0f, 0.02f);
}

// A level left open behind the pause menu keeps its particles and falling
// bonuses: the demonstrations start from empty brick and munchkin lists, and
// leaving takes their pieces away and gives the lists back what they held.
TEST_F(InstructionsTest, TheDemonstrationsBorrowTheSharedListsAndGiveThemBack) {
  const auto picture = ImageBank->Find(u"particle1");
  std::vector<std::vector<std::shared_ptr<TParticle>>> held;
  const std::shared_ptr<TParticleList> lists[] = {BrickParticles, SparkleParticles, DebrisParticles, MunchkinParticles,
                                                  ScoreParticles};
  for (const auto& list : lists) {
    list->AddNew(10, 10, picture, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0);
    list->AddNew(20, 10, picture, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0);
    held.push_back(list->ToVector());
  }
  if (!BonusList) BonusList = std::make_shared<TBonusList>();
  const std::shared_ptr<TBonus> bonus = BonusList->AddNew(DebrisParticles->First());

  Arrive(GameScreen);
  EXPECT_TRUE(BrickParticles->IsEmpty());
  EXPECT_TRUE(MunchkinParticles->IsEmpty());
  RunTo(PHASE_START[2]);
  ASSERT_EQ(BrickParticles->Count(), 12);
  ASSERT_EQ(MunchkinParticles->Count(), 2);
  ClickAt(400, 300);
  TicksUntil([&] { return Game->CurrentTScreen == Probe; }, 1000);
  ASSERT_EQ(Game->CurrentTScreen, Probe);

  for (size_t i = 0; i < std::size(lists); ++i) EXPECT_TRUE(lists[i]->ToVector() == held[i]) << "list " << i;
  ASSERT_EQ(BonusList->Count(), 1);
  EXPECT_EQ(BonusList->First(), bonus);
}

}  // namespace
