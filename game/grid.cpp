// TGameGrid: the board's globals, creation, pictures, sounds and channels,
// the level file, the entry rows, the per-tick driver and the hooks to the
// in-game screen and the player. Depends on core (game, errors, banks,
// channels, mouse), toolkit/sprite.h, platform (random, strings) and the game
// headers of the board.
#include "game/grid.h"

#include <algorithm>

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
#include "game/gem.h"
#include "game/levelfile.h"
#include "platform/random.h"
#include "toolkit/sprite.h"

// Sets up the board and drives it tick by tick around shared globals. CreateChannels has to run
// before Create, because Init takes the landing channel out of that pool. Load parses a level and
// LoadFrom turns it into cells, layer totals and entry rows. Manage then advances input, swap,
// dying gems and falling in a fixed order, with BlockInput carrying the state from one tick to the
// next.
std::shared_ptr<TGameGrid> Grid;

int GemColours[14];
int GemColourCount = 5;
int LevelBonusList[20];
int LevelBonusCount = 0;
int EntryRow[GRID_MAX_WIDTH][5];
int EntryCount[GRID_MAX_WIDTH];
int DropInCount[GRID_MAX_WIDTH][5];
std::shared_ptr<TChannelArray> GridChannels;
std::shared_ptr<platform::TChannel> AlarmChannel;
std::shared_ptr<platform::TChannel> EchoPopChannel;

// Gives the left edge of column x: with sx at 100, column 3 starts at 250. Without a Grid the
// origin counts as 0.
int GridToScreenX(int x) { return (Grid ? Grid->sx : 0) + 50 * x; }
int GridToScreenY(int y) { return (Grid ? Grid->sy : 0) + 50 * y; }

int ScreenToGridX(float px) {
  // Truncates toward zero: the 49 pixels left of the board also give column 0.
  return int(px - float(Grid ? Grid->sx : 0)) / 50;
}

int ScreenToGridY(float py) {
  float top = float(Grid ? Grid->sy : 0);
  // Tested before the division, which truncates toward zero and would report row 0 for points just
  // above the board. With top at 100, 99 gives -1, 149 gives 0 and 150 gives 1.
  if (py < top) return -1;
  return int(py - top) / 50;
}

int ClearLevelBonusList() {
  for (int i = 0; i < 14; ++i) LevelBonusList[i] = 0;
  LevelBonusCount = 0;
  return 0;
}

// Ignores a type already listed and anything past 20 entries. The result is 0 in each case, so a
// caller cannot tell whether the type was added.
int AddLevelBonus(int type) {
  for (int i = 0; i < LevelBonusCount; ++i)
    if (LevelBonusList[i] == type) return 0;
  if (LevelBonusCount >= 20) return 0;
  LevelBonusList[LevelBonusCount++] = type;
  return 0;
}

std::shared_ptr<void> NoObject() { return nullptr; }

// ---- Creation ----

TGameGrid::TGameGrid() : glow(std::make_shared<TSineCounter>()), glow2(std::make_shared<TSineCounter>()) {}

int TGameGrid::CreateChannels() {
  GridChannels = TChannelArray::Create(8);
  AlarmChannel = platform::NewChannel();
  EchoPopChannel = platform::NewChannel();
  return 0;
}

std::shared_ptr<TGameGrid> TGameGrid::Create() {
  auto g = std::make_shared<TGameGrid>();
  g->Init();
  return g;
}

int TGameGrid::Init() {
  SetImages();
  SetSounds();
  TGem::InitIdleAnims();
  glow->Init(0, 180, 1.0f, 0);
  glow2->Init(0, 180, 0.75f, 0);
  // These lengths replace the defaults in the header and come from Game, which must therefore
  // exist before a board is created.
  SwapTime = Game->CalcAnimLength(200);
  HintLength = Game->CalcAnimLength(2000);
  TopRowClear();
  DiagonalTextLength = int(Game->CalcAnimLength(2000));
  DiagonalReminderLength = Game->CalcAnimLength(60000);
  return 0;
}

int TGameGrid::SetImages() {
  CursorImage = ImageBank->Find(u"cursor");
  BonusHighlightImage = ImageBank->Find(u"BonusHighlight");
  BonusHighlightMidImage = ImageBank->Find(u"BonusHighlightMid");
  if (CursorImage && CursorImage->image) {
    // Centres a cursor larger than the cell on it.
    CursorImage->image->SetHandle(float((CursorImage->w - 50) / 2), float((CursorImage->h - 50) / 2));
  }
  return 0;
}

int TGameGrid::SetSounds() {
  ClickSound = SoundBank->Find(u"click");
  ClickReverseSound = SoundBank->Find(u"clickrev");
  InvalidSound = SoundBank->Find(u"invalid");
  SwapSound = SoundBank->Find(u"swap");
  FailedSound = SoundBank->Find(u"failed");
  MatchSound = SoundBank->Find(u"matchbrick");
  MatchNoBrickSound = SoundBank->Find(u"matchnobrick");
  LockedSound = SoundBank->Find(u"lockedclick");
  UnlockSound = SoundBank->Find(u"unlock");
  LandSound = SoundBank->Find(u"land");
  HintSound = SoundBank->Find(u"hint");
  ExplodeSound = SoundBank->Find(u"lion");
  StarSound = SoundBank->Find(u"star");
  BrushSound = SoundBank->Find(u"axebrick");
  BrushInvalidSound = SoundBank->Find(u"axenobrick");
  PaintpotSound = SoundBank->Find(u"paintpot");
  HornSound = SoundBank->Find(u"horn");
  TornadoSound = SoundBank->Find(u"tornado");
  SoundNoMore = SoundBank->Find(u"alarm");
  SoundExplode = SoundBank->Find(u"echopop");
  // Without the pool LandChannel stays null and no error is raised, so its users have to allow for
  // that.
  if (GridChannels) {
    LandChannel = GridChannels->First();
    if (LandChannel) LandChannel->Reserved = 1;
    GridChannels->MaxVol = 8;
  }
  return 0;
}

int TGameGrid::Clear() {
  for (auto& column : Cells)
    for (auto& c : column) c.reset();
  return 0;
}

int TGameGrid::CreateCells() {
  for (int x = 0; x < levelwidth; ++x)
    for (int y = 0; y < levelheight; ++y) Cells[x][y] = TCell::Create(x, y);
  return 0;
}

int TGameGrid::Centre() {
  // Halves the space the cells leave over: 10 columns on a screen 800 wide give (800 - 500) / 2 =
  // 150. Needs levelwidth and levelheight of the current level.
  sx = (ScreenWidth - 50 * levelwidth) / 2;
  sy = (ScreenHeight - 50 * levelheight) / 2;
  return 0;
}

int TGameGrid::CursorSet(int x, int y) {
  // Position and Mode change together because Selected tests both.
  cx = x;
  cy = y;
  Mode = 1;
  return 0;
}

int TGameGrid::CursorClear() {
  cx = cy = -1;
  Mode = 0;
  return 0;
}

int TGameGrid::Kill() {
  // Drops only this board's reference; the pool in GridChannels outlives the board.
  LandChannel.reset();
  return 0;
}

void TGameGrid::PlaySound(const std::shared_ptr<TGameSound>& sound) {
  if (GridChannels && sound) GridChannels->PlayGameSound(sound, nullptr, 1.0f, 0);
}

int TGameGrid::PlayMunchkinSound() {
  // MunchkinPlaying holds a single number, so an action that hits many cells plays at most one of
  // these sounds. 0 means there is nothing to play.
  if (MunchkinPlaying > 0 && MunchkinPlaying <= 7) PlaySound(TGem::MunchkinSounds[MunchkinPlaying]);
  return 0;
}

TGem* TGameGrid::ActiveGemAt(int x, int y) const {
  // The bounds test lets callers pass neighbours off the board or the cleared cursor at -1, -1 and
  // simply get null. The pointer returned does not own the gem, so it must not be kept beyond the
  // gem's life.
  if (x < 0 || y < 0 || x >= levelwidth || y >= levelheight) return nullptr;
  TCell* c = CellAt(x, y);
  return c && c->active ? c->Gem.get() : nullptr;
}

// ---- Level file ----

int TGameGrid::Load(int level) {
  TString path = Game->DataPrefix + u"data/levels/" + platform::IntToText(level) + u".txt";
  std::vector<TString> lines;
  {
    // The inner block releases the stream before parsing starts. If there is no stream, lines
    // stays empty and goes to the parser like that.
    std::unique_ptr<platform::TStream> s = ReadFileSafe(path);
    if (s && !TLevelFile::ReadLines(*s, lines)) ReportError(u"Error loading file " + path, 1);
  }
  TLevelFile file = TLevelFile::Parse(lines);
  // A board without cells could never hold a move.
  if (!file.SizeValid) ReportError(u"Error loading file " + path, 1);
  return LoadFrom(file);
}

int TGameGrid::LoadFrom(const TLevelFile& file) {
  // CreateCells fills only the new width and height, so cells of a larger earlier board have to go
  // first.
  Clear();
  ClearLevelBonusList();
  LevelName = file.LevelName;
  TimeLimit = Game->CalcAnimLengthFromFloat(float(file.TimeSeconds) * 1000.0f);

  // Draws distinct colours by rolling again while the value is among the first i entries: after 3
  // and 5, another 5 is rejected and a 1 is kept. GemColourCount must not exceed 7, or the loop
  // would never find a free value.
  for (int i = 0; i < GemColourCount; ++i) {
    int v;
    bool repeat;
    do {
      v = platform::Rand(1, 7);
      repeat = std::find(GemColours, GemColours + i, v) != GemColours + i;
    } while (repeat);
    GemColours[i] = v;
  }
  // Copies the types as listed, without the test for repeats that AddLevelBonus makes; entries
  // past 20 are dropped.
  for (int type : file.Bonus) {
    if (LevelBonusCount < 20) LevelBonusList[LevelBonusCount++] = type;
  }

  levelwidth = file.Width;
  levelheight = file.Height;
  // Centre and CreateCells both read the size just stored, so it has to be set before them.
  Centre();
  CreateCells();
  LevelOffsetX = file.OffsetX;
  LevelOffsetY = file.OffsetY;

  Gold = 0;
  Locked = 0;
  for (int y = 0; y < levelheight; ++y) {
    for (int x = 0; x < levelwidth; ++x) {
      TCellCode d = TLevelFile::DecodeCell(file.Codes[x][y]);
      TCell& c = *Cells[x][y];
      c.active = d.active;
      c.gold = d.gold;
      c.armour = d.armour;
      c.gemlocked = d.gemlocked;
      c.bonus = d.bonus;
      // Gold totals the layers of all cells, so one cell can add more than 1, while Locked sums
      // the lock flags.
      Gold += d.Layers();
      Locked += d.gemlocked;
    }
  }
  // Has to follow the loop above, since it reads the active flags set there.
  TopRowYCalc();
  FindEdges();
  return 0;
}

int TGameGrid::TopRowClear() {
  for (int x = 0; x < GRID_MAX_WIDTH; ++x)
    for (int e = 0; e < 5; ++e) EntryRow[x][e] = DropInCount[x][e] = 0;
  return 0;
}

int TGameGrid::TopRowYCalc() {
  // Columns beyond this board must not keep the entries of a wider one.
  for (int x = 0; x < GRID_MAX_WIDTH; ++x) EntryCount[x] = 0;
  for (int x = 0; x < levelwidth; ++x) {
    int n = 0;
    for (int y = 0; y < levelheight; ++y) {
      TCell* c = CellAt(x, y);
      if (!c || !c->active) continue;
      TCell* above = CellAt(x, y - 1);
      // An entry is an active cell with no active cell above it. A column active in rows 0, 1, 3
      // and 4 gets entries 0 and 3. Entries past the fifth are left out because EntryRow has five
      // slots per column.
      if ((y == 0 || !above || !above->active) && n < 5) EntryRow[x][n++] = y;
    }
    // Marks a column without active cells; its EntryCount is 0 as well.
    if (n == 0) EntryRow[x][0] = -1;
    EntryCount[x] = n;
  }
  return 0;
}

// ---- Per-tick driver ----

int TGameGrid::Manage() {
  CheckMouse();
  // Updated after CheckMouse, which therefore still sees the button state of the previous tick and
  // can tell a new press from a held button.
  MouseUpFlag = (Game && Game->Mouse && Game->Mouse->mb != 0) ? 0 : 1;
  AnimatePointer();
  IntroFlash();
  RandomFlash();
  glow->Manage();
  glow2->Manage();
  HintManage();
  SwapManage();
  DiagonalManage();
  // Remembered before the dying gems overwrite BlockInput, so that the end of a blocked phase can
  // be recognised below.
  int blockedBefore = BlockInput;
  int dying = GemList ? GemList->Manage() : 0;
  if (!EndAnimActive()) BlockInput = dying;
  DropGems();
  // Comes after the assignment from dying, which would otherwise clear the block while a swap is
  // still moving.
  if (SwapCounter > 0) BlockInput = 1;
  // Runs the test only on the tick where BlockInput falls from 1 to 0, not on every idle tick. If
  // the last gem has finished dying but a swap is still running, BlockInput is 1 and the test
  // waits.
  if (!EndAnimActive() && blockedBefore == 1 && BlockInput == 0) LevelEndTest();
  ManageNoMoreMoves();
  return 0;
}

// ---- The in-game screen and the player ----

int TGameGrid::EndAnimActive() { return 0; }
// These defaults let the board run without a screen or player; being virtual, they can be
// overridden to connect one.
void TGameGrid::PlayerScoreAdd(int) {}
void TGameGrid::PlayerKillsAdd(int) {}
int TGameGrid::PlayerLevel() { return 1; }
void TGameGrid::PlayerMunchkinFreed() {}
void TGameGrid::HintShowCounterReset() {}
void TGameGrid::ShowRemoveBricksHint() {}
void TGameGrid::PlayGaugeEmptySound() {}
void TGameGrid::PlayGaugeFullSound() {}
// Without an in-game screen nothing ends or restarts the level.
int TGameGrid::ScreenNextLevel() { return 0; }
void TGameGrid::ScreenQuit() {}
void TGameGrid::ScreenRestartLevel() {}
