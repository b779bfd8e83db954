// The bonus gems on the board: the blast of the eight neighbours, the row,
// the paint pot, and the three tools (star, axe, key) with their sounds,
// what they use up and what they leave.
#include "board_fixture.h"

using namespace boardtest;

namespace {

class GridBonusTest : public TBoardTest {
 protected:
  // Open cells, or the given level file, holding the gems; the bonus gems
  // and tools act as the board's own.
  std::shared_ptr<TTestGrid> Board(const std::vector<std::string>& rows, const std::string& level = "") {
    auto g = LoadBoard(level.empty() ? OpenLevel(int(rows[0].size()), int(rows.size())) : level);
    PlaceGems(rows);
    g->RealActions = 1;
    return g;
  }
  // Position of the first time the sound played, or -1.
  static int SoundIndex(const TTestGrid& g, const TString& name) {
    for (size_t i = 0; i < g.Sounds.size(); ++i)
      if (g.Sounds[i] == platform::UpperCase(name)) return int(i);
    return -1;
  }
  static std::string Level(int w, int h, const char* code) {
    std::string s = "60\n0\n" + std::to_string(w) + "," + std::to_string(h) + "\n0,0\n";
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) s += std::string(x ? "," : "") + code;
      s += "\n";
    }
    return s;
  }
};

TEST_F(GridBonusTest, BlastDestroysTheNeighboursInsideTheBoardOnly) {
  auto g = Board({"823", "d51", "231"});  // d: a locked 4
  Click(0, 0);
  EXPECT_EQ(Snapshot(), (std::vector<std::string>{"xx3", "xx1", "231"}));
  EXPECT_EQ(Cells[0][0]->Gem->AnimActive, 1);  // the blast gem plays its activation first
  EXPECT_EQ(g->Locked, 0);
  EXPECT_LT(SoundIndex(*g, u"lion"), SoundIndex(*g, u"unlock"));
  EXPECT_GE(SoundIndex(*g, u"lion"), 0);
  EXPECT_EQ(g->Score, 0);  // destroyed gems score nothing
}

TEST_F(GridBonusTest, DestroyedMunchkinsScoreTheirHundred) {
  auto g = Board({"823", "451", "231"});
  Cells[1][1]->Gem->CreateMunchkin();
  Click(0, 0);
  EXPECT_EQ(g->Score, 100);
  EXPECT_EQ(g->MunchkinsFreed, 1);
  EXPECT_TRUE(g->Played(u"munchkin5"));
}

TEST_F(GridBonusTest, RowBonusClearsItsRowAndFreesLockedGems) {
  auto g = Board({"2a93", "3142"});
  Click(2, 0);
  EXPECT_EQ(Snapshot(), (std::vector<std::string>{"xxxx", "3142"}));
  EXPECT_EQ(g->Locked, 0);
  ASSERT_GE(SoundIndex(*g, u"horn"), 0);
  EXPECT_LT(SoundIndex(*g, u"horn"), SoundIndex(*g, u"unlock"));
  // The two horns fly out of the gem's cell, the left one mirrored (the
  // rest of the debris is the lock's).
  int horns = 0, mirrored = 0;
  DebrisParticles->ForEach([&](std::shared_ptr<TParticle>& p) {
    if (p->image != ParticleImages[8]) return;
    ++horns;
    EXPECT_EQ(p->y, float(GridToScreenY(0)));
    if (p->ScaleX < 0) {
      ++mirrored;
      EXPECT_EQ(p->dx, -3);
      EXPECT_EQ(p->x, float(GridToScreenX(2) + 50));
    } else {
      EXPECT_EQ(p->dx, 3);
    }
  });
  EXPECT_EQ(horns, 2);
  EXPECT_EQ(mirrored, 1);
}

TEST_F(GridBonusTest, PaintPotTakesALayerFromTheSquareExceptUnderLockedGems) {
  auto g = Board({"1234", "4C51", "d123"}, Level(4, 3, "1"));  // C: the paint pot (12)
  ASSERT_EQ(g->Gold, 12);
  if (g->MatchSound) g->MatchSound->pitch = 1.07f;
  Click(1, 1);
  EXPECT_EQ(g->Gold, 12 - 8);
  EXPECT_EQ(Cells[0][2]->gold, 1);  // under the locked gem
  EXPECT_EQ(Cells[3][1]->gold, 1);  // outside the square
  for (int x = 0; x <= 2; ++x)
    for (int y = 0; y <= 2; ++y)
      if (x != 0 || y != 2) {
        EXPECT_EQ(Cells[x][y]->gold, 0) << x << "," << y;
      }
  // Only the pot itself goes; the gems round it stay.
  EXPECT_EQ(Snapshot(), (std::vector<std::string>{"1234", "4x51", "d123"}));
  EXPECT_LT(SoundIndex(*g, u"paintpot"), SoundIndex(*g, u"matchbrick"));
  EXPECT_EQ(g->MatchSound->pitch, 1.0f);
}

TEST_F(GridBonusTest, PaintPotWithoutLayersPlaysNoBrickSound) {
  auto g = Board({"123", "4C5", "312"});
  Click(1, 1);
  EXPECT_TRUE(g->Played(u"paintpot"));
  EXPECT_FALSE(g->Played(u"matchbrick"));
}

TEST_F(GridBonusTest, LockedBonusGemOnlySaysLocked) {
  auto g = Board({"823", "451"});
  Cells[0][0]->Gem->locked = 1;
  Click(0, 0);
  EXPECT_EQ(Snapshot()[1], "451");
  EXPECT_EQ(Cells[0][0]->Gem->GemType, 8);
  EXPECT_TRUE(g->Played(u"lockedclick"));
  EXPECT_FALSE(g->Played(u"lion"));
}

// The tool at (1, 0) picked up, then used on the target.
struct TToolCase {
  const char* name;
  std::vector<std::string> rows;
  int tx, ty;
  const char* sound;
  bool usedUp;
  std::string after;  // row 0 afterwards (the tool's cell 'x' when used up)
  int goldLeft;       // of the 2 layers at (0, 0) and (2, 0); -1 not checked
};

TEST_F(GridBonusTest, ToolsActOnTheirTarget) {
  // B: star (11), D: axe (13), E: key (14); bricks at (0, 0) and (2, 0).
  const std::string level = "60\n0\n3,2\n0,0\n1,-1,1\n-1,-1,-1\n";
  TToolCase cases[] = {
      {"star on a gem", {"1B2", "345"}, 2, 0, "matchnobrick", true, "1xx", 2},
      {"star on a locked gem", {"1Bb", "345"}, 2, 0, "unlock", true, "1xx", 2},
      {"star on an empty cell", {"1B.", "345"}, 2, 0, "invalid", true, "1x.", 2},
      {"axe on a brick", {"1D2", "345"}, 2, 0, "axebrick", true, "1x2", 1},
      {"axe without layers", {"1D2", "345"}, 1, 1, "axenobrick", true, "1x2", 2},
      {"axe on a locked gem", {"1Db", "345"}, 2, 0, "lockedclick", false, "1Db", 2},
      {"key on a locked gem", {"1Eb", "345"}, 2, 0, "unlock", true, "1x2", 2},
      {"key on a free gem", {"1E2", "345"}, 2, 0, "invalid", true, "1x2", 2},
  };
  for (const TToolCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto g = Board(c.rows, level);
    int tool = Cells[1][0]->Gem->GemType;
    Click(1, 0);
    ASSERT_EQ(g->Mode, 1);
    ASSERT_EQ(g->PointerGemType, tool);
    g->Sounds.clear();
    Click(c.tx, c.ty);
    EXPECT_TRUE(g->Played(TString(c.sound, c.sound + std::char_traits<char>::length(c.sound))));
    EXPECT_EQ(Snapshot()[0], c.after);
    EXPECT_EQ(g->Mode, c.usedUp ? 0 : 1);
    EXPECT_EQ(g->Gold, c.goldLeft);
    if (tool == 14 && c.rows[0][2] == 'b') {
      EXPECT_EQ(g->Locked, 0);
    }
  }
}

TEST_F(GridBonusTest, UsedAxePlaysItsAnimationOnceThenThePlainPointer) {
  auto g = Board({"1D2", "345"});
  Click(1, 0);
  Click(2, 0);
  EXPECT_EQ(g->PointerGemType, 13);
  EXPECT_GT(g->PointerAnimCounter, 0);
  EXPECT_EQ(g->PointerAnimated, 0);
  Tick(int(Game->CalcAnimLength(TGem::BonusActivateLength[13])) + 2);
  EXPECT_EQ(g->PointerGemType, 0);
  EXPECT_EQ(g->PointerAnimCounter, 0);
}

TEST_F(GridBonusTest, UsedStarBurstsAndRestoresThePointer) {
  auto g = Board({"1B2", "345"});
  Click(1, 0);
  EXPECT_EQ(g->PointerGemType, 11);
  Click(0, 1);
  EXPECT_EQ(g->PointerGemType, 0);
  EXPECT_TRUE(g->Played(u"star"));
}

}  // namespace
