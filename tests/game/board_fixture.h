// Shared set-up of the board tests: a headless platform, an application
// object with its mouse pointer and timing, image and sound banks holding
// small coloured pictures and silent sounds under every name the board asks
// for, the board's channels, a seeded random generator, level files written
// into the test's temporary folder, and a board whose calls to the in-game
// screen and the player are recorded.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/fixedratelogic.h"
#include "core/game.h"
#include "core/gamechannel.h"
#include "core/gameimage.h"
#include "core/gamesound.h"
#include "core/imagebank.h"
#include "core/mousepointer.h"
#include "core/soundbank.h"
#include "game/cell.h"
#include "game/effects.h"
#include "game/gem.h"
#include "game/grid.h"
#include "platform/audio.h"
#include "platform/image.h"
#include "platform/random.h"
#include "platform/string.h"
#include "support/headless.h"

namespace boardtest {

// Colour of the square in the middle of each "gems" frame (type = frame + 1).
inline uint32_t GemColour(int type) {
  return platform::PixelArgb(255, 10 + 17 * type, 240 - 15 * type, 30 * (type % 8));
}
constexpr uint32_t BRICK = platform::PixelArgb(255, 200, 0, 0);
constexpr uint32_t ARMOUR = platform::PixelArgb(255, 0, 0, 200);
constexpr uint32_t PANE = platform::PixelArgb(255, 0, 120, 0);
constexpr uint32_t CURSOR = platform::PixelArgb(255, 255, 255, 0);

// Records what the board asks of the in-game screen and the player.
class TTestGrid : public TGameGrid {
 public:
  int Score = 0;
  int Kills = 0;
  int Level = 1;
  int MunchkinsFreed = 0;
  int ToolActions = 0;
  int BonusActions = 0;
  int AlwaysStuck = 0;
  int NoMoreMovesCalls = 0;
  int LevelEnds = 0;
  std::vector<TString> Sounds;

  void PlayerScoreAdd(int points) override { Score += points; }
  void PlayerKillsAdd(int kills) override { Kills += kills; }
  int PlayerLevel() override { return Level; }
  void PlayerMunchkinFreed() override { ++MunchkinsFreed; }
  // 1: the bonus gems, the tools and the level end act as the board's own.
  int RealActions = 0;
  int RealLevelEnd = 0;
  // What the screen answers when the level is won, and how often it was asked.
  int NextLevelAnswer = 1;
  int NextLevels = 0;
  // The screen's give-up and restart; with RealQuit the give-up starts the
  // board's sequence, as the player's death does in the game.
  int RealQuit = 0;
  int Quits = 0;
  int Restarts = 0;

  int ToolAction(int x, int y) override {
    ++ToolActions;
    return RealActions ? TGameGrid::ToolAction(x, y) : 1;
  }
  int BonusGemAction(int x, int y) override {
    ++BonusActions;
    return RealActions ? TGameGrid::BonusGemAction(x, y) : 0;
  }
  // 1: every search finds a move (boards too small to ever hold one).
  int NeverStuck = 0;
  int NoMoreMoves(int n) override {
    ++NoMoreMovesCalls;
    if (AlwaysStuck) return 1;
    return NeverStuck ? 0 : TGameGrid::NoMoreMoves(n);
  }
  int LevelEndStart() override {
    ++LevelEnds;
    return RealLevelEnd ? TGameGrid::LevelEndStart() : 0;
  }
  int ScreenNextLevel() override {
    ++NextLevels;
    return NextLevelAnswer;
  }
  void ScreenQuit() override {
    ++Quits;
    if (RealQuit) StartNoMoreMoves();
  }
  void ScreenRestartLevel() override { ++Restarts; }
  void PlaySound(const std::shared_ptr<TGameSound>& sound) override {
    if (sound) Sounds.push_back(sound->name);
    TGameGrid::PlaySound(sound);
  }
  bool Played(const TString& name) const {
    for (const TString& s : Sounds)
      if (s == platform::UpperCase(name)) return true;
    return false;
  }
};

class TBoardTest : public testsupport::THeadlessTest {
 protected:
  void SetUp() override {
    THeadlessTest::SetUp();
    ErrorLogFolder = TempFolder();
    Game = std::make_shared<TGame>();
    Game->Mouse = std::make_shared<TMousePointer>();
    Game->FixedRateLogic->Init();
    Game->DataPrefix = TempFolder();
    Game->ImagePath = TempFolder();
    Delta = 1.0f;
    platform::SetRandomSeed(1234);
    MakeBanks();
    TGameGrid::CreateChannels();
    CreateParticleLists();
    TGem::InitArrays();
    TGem::Load();
    TCell::Load();
    for (int i = 1; i <= 11; ++i) ParticleImages[i] = Image(u"particle" + platform::IntToText(i), 20, 20, 1);
    for (int i = 0; i <= 8; ++i) ScoreImages[i] = Image(u"score" + platform::IntToText(i), 30, 20, 1);
  }

  void TearDown() override {
    Grid.reset();
    GemList.reset();
    for (auto& column : Cells)
      for (auto& c : column) c.reset();
    for (auto* list : {&BrickParticles, &SparkleParticles, &DebrisParticles, &MunchkinParticles, &ScoreParticles})
      if (*list) (*list)->Clear();
    GridChannels.reset();
    AlarmChannel.reset();
    EchoPopChannel.reset();
    ImageBank.reset();
    SoundBank.reset();
    Game.reset();
    THeadlessTest::TearDown();
  }

  // A picture of w x h per frame, filled with one colour (transparent by default).
  static std::shared_ptr<TGameImage> Image(const TString& name, int w, int h, int frames, uint32_t fill = 0) {
    auto img = platform::NewImage(w, h, frames);
    for (int f = 0; f < frames; ++f) {
      img->LockFrame(f).Fill(fill);
      img->UnlockFrame(f);
    }
    return TGameImage::CreateFromImage(img, name, 0);
  }

  static void AddImage(const TString& name, int w, int h, int frames, uint32_t fill = 0) {
    ImageBank->Insert(platform::UpperCase(name), Image(name, w, h, frames, fill));
  }

  static void AddSound(const TString& name) {
    auto s = std::make_shared<TGameSound>();
    s->name = platform::UpperCase(name);
    s->sound = std::make_shared<platform::TSound>(0, 22050, 1, std::vector<int16_t>(64, 0));
    SoundBank->Insert(s->name, s);
  }

  void MakeBanks() {
    ImageBank = TImageBank::Create(TempFolder());
    SoundBank = TSoundBank::Create(TempFolder());
    // "gems": one frame per type, a 20 x 20 square of the type's colour in
    // the middle of a transparent cell.
    auto gems = platform::NewImage(50, 50, 14);
    for (int f = 0; f < 14; ++f) {
      platform::TPixmap& pm = gems->LockFrame(f);
      pm.Fill(0);
      for (int y = 15; y < 35; ++y)
        for (int x = 15; x < 35; ++x) pm.SetPixel(x, y, GemColour(f + 1));
      gems->UnlockFrame(f);
    }
    ImageBank->Insert(u"GEMS", TGameImage::CreateFromImage(gems, u"gems", 0));
    // The cursor: a 3-pixel ring round a 60 x 60 square.
    auto cursor = platform::NewImage(60, 60, 1);
    platform::TPixmap& pm = cursor->LockFrame(0);
    pm.Fill(0);
    for (int y = 0; y < 60; ++y)
      for (int x = 0; x < 60; ++x)
        if (x < 3 || y < 3 || x >= 57 || y >= 57) pm.SetPixel(x, y, CURSOR);
    cursor->UnlockFrame(0);
    ImageBank->Insert(u"CURSOR", TGameImage::CreateFromImage(cursor, u"cursor", 0));

    AddImage(u"Brick", 50, 50, 1, BRICK);
    AddImage(u"armour", 50, 50, 1, ARMOUR);
    AddImage(u"CellPane", 52, 52, 1, PANE);
    for (const char16_t* n : {u"Cell", u"CellRightSide", u"CellBottom", u"CellCorner", u"BonusHighlight",
                              u"BonusHighlightMid", u"chainstrip", u"lock", u"pointer", u"pointersmall"})
      AddImage(n, 52, 52, 14);
    for (int t = 1; t <= 7; ++t) {
      TString n = platform::IntToText(t);
      AddImage(u"munchkin" + n, 50, 50, 23);
      AddImage(u"munchkin" + n + u"falling", 40, 40, 23);
      AddImage(u"munchkin" + n + u"running", 40, 40, 23);
      AddImage(u"shard" + n, 20, 20, 9);
      AddSound(u"munchkin" + n);
    }
    for (int t = 8; t <= 14; ++t) {
      TString n = platform::IntToText(t);
      AddImage(u"Bonus" + n + u"Idle", 50, 50, 23);
      if (t != 10) AddImage(u"Bonus" + n + u"Activate", 50, 50, 14);
    }
    for (const char16_t* n :
         {u"click",       u"clickrev", u"invalid", u"swap",    u"failed", u"matchbrick", u"matchnobrick",
          u"lockedclick", u"unlock",   u"land",    u"hint",    u"lion",   u"star",       u"axebrick",
          u"axenobrick",  u"paintpot", u"horn",    u"tornado", u"alarm",  u"echopop"})
      AddSound(n);
  }

  // Writes data/levels/<level>.txt into the temporary folder.
  TString WriteLevel(int level, const std::string& text) {
    return WriteFile("data/levels/" + std::to_string(level) + ".txt", text);
  }

  // A new board for the level file text, made current and loaded.
  std::shared_ptr<TTestGrid> LoadBoard(const std::string& text, int level = 1) {
    WriteLevel(level, text);
    auto g = std::make_shared<TTestGrid>();
    Grid = g;
    g->Init();
    g->Load(level);
    return g;
  }

  // A level file of w x h active cells without bricks ("-1").
  static std::string OpenLevel(int w, int h) {
    std::string s = "60\n0\n" + std::to_string(w) + "," + std::to_string(h) + "\n0,0\n";
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) s += (x ? ",-1" : "-1");
      s += "\n";
    }
    return s;
  }

  // Puts resting gems into the cells, one character per cell: '.' none,
  // '1'..'9' that type, 'A'..'E' types 10..14, 'a'..'g' a locked colour
  // gem 1..7. A new GemList holds them; Grid->Locked counts the locked ones.
  static void PlaceGems(const std::vector<std::string>& rows) {
    GemList = std::make_shared<TGemList>();
    int locked = 0;
    for (int y = 0; y < int(rows.size()); ++y) {
      for (int x = 0; x < int(rows[y].size()); ++x) {
        char ch = rows[y][x];
        TCell* c = CellAt(x, y);
        if (!c) continue;
        c->Gem.reset();
        int type = 0, lock = 0;
        if (ch >= '1' && ch <= '9')
          type = ch - '0';
        else if (ch >= 'A' && ch <= 'E')
          type = 10 + (ch - 'A');
        else if (ch >= 'a' && ch <= 'g')
          type = 1 + (ch - 'a'), lock = 1;
        if (!type) continue;
        auto gem = TGem::Make(x, y, type, 0);
        gem->locked = lock;
        locked += lock;
        GemList->AddLast(gem);
        c->Gem = gem;
      }
    }
    GemList->SortAll();
    if (Grid) Grid->Locked = locked;
  }

  // The board as characters, in the notation of PlaceGems ('x' a dying gem).
  static std::vector<std::string> Snapshot() {
    std::vector<std::string> out;
    for (int y = 0; y < Grid->levelheight; ++y) {
      std::string row;
      for (int x = 0; x < Grid->levelwidth; ++x) {
        TCell* c = CellAt(x, y);
        TGem* g = c ? c->Gem.get() : nullptr;
        if (!c || !c->active)
          row += '#';
        else if (!g)
          row += '.';
        else if (g->GemType == -1)
          row += 'x';
        else if (g->locked)
          row += char('a' + g->GemType - 1);
        else if (g->GemType >= 10)
          row += char('A' + g->GemType - 10);
        else
          row += char('0' + g->GemType);
      }
      out.push_back(row);
    }
    return out;
  }

  static void Tick(int n = 1) {
    for (int i = 0; i < n; ++i) Grid->Manage();
  }

  // Ticks until nothing falls, dies or swaps (the board is still).
  static int RunUntilStill(int maxTicks = 5000) {
    for (int i = 0; i < maxTicks; ++i) {
      Grid->Manage();
      if (Grid->BlockInput == 0 && Grid->SwapCounter <= 0) return i + 1;
    }
    return -1;
  }

  // The pointer at the middle of a cell (or at an offset inside it), with
  // the left button held or not.
  static void PointAt(int x, int y, bool down, int ox = 25, int oy = 25) {
    Game->Mouse->x = GridToScreenX(x) + ox;
    Game->Mouse->y = GridToScreenY(y) + oy;
    Game->Mouse->b1 = down ? 1 : 0;
    Game->Mouse->mb = Game->Mouse->b1;
  }

  // A click: one tick with the button down, one with it up.
  static void Click(int x, int y) {
    PointAt(x, y, true);
    Tick();
    PointAt(x, y, false);
    Tick();
  }
};

}  // namespace boardtest
