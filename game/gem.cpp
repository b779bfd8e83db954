// TGem and TGemList: making, sorting, dying, unlocking, munchkins, the
// per-tick list management and the drawing of every gem. Depends on core
// (game, banks, drawing helpers), toolkit (sprite, particles), platform
// (random, drawing) and game/grid.h, game/cell.h, game/effects.h.
#include "game/gem.h"

#include <cmath>

#include "core/drawhelpers.h"
#include "core/fixedratelogic.h"
#include "core/game.h"
#include "core/gameimage.h"
#include "core/gamesound.h"
#include "core/imagebank.h"
#include "core/soundbank.h"
#include "game/cell.h"
#include "game/effects.h"
#include "game/grid.h"
#include "platform/draw.h"
#include "platform/random.h"
#include "platform/string.h"

// Keeps the gems of the board: makes them, runs their death and draws them, with one list that
// manages them each tick. GemType is the live type and becomes -1 when a gem starts to die, while
// OrigGemType keeps the old type for drawing and shards. ExplosionCounter then runs down in
// TGemList::Manage, which finally takes the gem out of its cell and out of the list. Pictures and
// animation tables are static and shared, so InitArrays, Load and InitIdleAnims must run before
// gems are drawn. Score, gauge and lock counts are passed on to Grid.
std::shared_ptr<TGemList> GemList;

std::shared_ptr<TGameImage> TGem::GemsImage;
std::shared_ptr<TGameImage> TGem::ChainStripImage;
std::shared_ptr<TGameImage> TGem::LockImage;
// Indexed by colour 1 to 7, so entry 0 stays empty.
std::shared_ptr<TGameImage> TGem::MunchkinImages[8];
std::shared_ptr<TGameImage> TGem::MunchkinFallingImages[8];
std::shared_ptr<TGameImage> TGem::MunchkinRunningImages[8];
std::shared_ptr<TGameSound> TGem::MunchkinSounds[8];
std::shared_ptr<TGameImage> TGem::ShardImages[8];
// Indexed directly by gem type; only entries 8 to 14 are filled.
std::shared_ptr<TGameImage> TGem::BonusIdleImages[15];
std::shared_ptr<TGameImage> TGem::BonusActivateImages[15];
int TGem::BonusIdleFrames[15];
int TGem::BonusIdleLength[15];
int TGem::BonusActivateFrames[15];
int TGem::BonusActivateLength[15];
// Ticks worked out from BonusIdleLength, which is in milliseconds. There is one counter per type,
// so bonus gems of the same type animate in step.
float TGem::BonusIdleTicks[15];
float TGem::BonusIdleCounter[15];

namespace {
constexpr float PI = 3.14159265358979f;

bool BonusType(int t) { return t >= 8 && t <= 14; }

void DrawFrame(const std::shared_ptr<TGameImage>& img, float x, float y, int frame) {
  if (img && img->image) platform::DrawImage(*img->image, x, y, frame);
}

void DrawFrameLight(const std::shared_ptr<TGameImage>& img, float x, float y, float intensity, int frame) {
  if (img && img->image) DrawImageLight(img->image, x, y, intensity, 1, 1, 1, frame);
}

float GridRatio(const std::shared_ptr<TSineCounter>& c) { return c ? c->ratio : 0.0f; }
}  // namespace

// ---- Making and tables ----

std::shared_ptr<TGem> TGem::Make(int x, int y, int type, int dropping) {
  auto g = std::make_shared<TGem>();
  // Both start equal; only GemType is overwritten when the gem dies.
  g->GemType = g->OrigGemType = type;
  g->SetImage(GemsImage);
  g->ImageFrame = type - 1;
  // A small starting speed marks the gem as falling; TGemList::Manage gives the pointer glow only
  // to gems whose dy is 0.
  if (dropping == 1) g->dy = 0.04f;
  g->CalcCoords(x, y);
  g->ExplosionLength = Game->CalcAnimLength(300);
  g->MunchkinLength = Game->CalcAnimLength(1500);
  return g;
}

int TGem::InitArrays() {
  struct Row {
    int type, idleFrames, idleMs, activateFrames, activateMs;
  } rows[] = {
      {8, 23, 2000, 4, 300},  {9, 11, 1000, 11, 500}, {10, 14, 1000, 14, 1000}, {11, 23, 1500, 14, 1000},
      {12, 23, 2000, 6, 300}, {13, 21, 1000, 4, 200}, {14, 23, 2000, 4, 200},
  };
  for (const Row& r : rows) {
    BonusIdleFrames[r.type] = r.idleFrames;
    BonusIdleLength[r.type] = r.idleMs;
    BonusActivateFrames[r.type] = r.activateFrames;
    BonusActivateLength[r.type] = r.activateMs;
  }
  return 0;
}

int TGem::Load() {
  GemsImage = ImageBank->Find(u"gems");
  ChainStripImage = ImageBank->Find(u"chainstrip");
  LockImage = ImageBank->Find(u"lock");
  for (int t = 1; t <= 7; ++t) {
    TString n = platform::IntToText(t);
    MunchkinImages[t] = ImageBank->Find(u"munchkin" + n);
    MunchkinFallingImages[t] = ImageBank->Find(u"munchkin" + n + u"falling");
    MunchkinRunningImages[t] = ImageBank->Find(u"munchkin" + n + u"running");
    MunchkinSounds[t] = SoundBank->Find(u"munchkin" + n);
    ShardImages[t] = ImageBank->Find(u"shard" + n);
  }
  for (int t = 8; t <= 14; ++t) {
    TString n = platform::IntToText(t);
    BonusIdleImages[t] = ImageBank->Find(u"Bonus" + n + u"Idle");
    // Type 10 has no entry, so its activation run draws nothing: DrawFrame skips a null picture.
    if (t != 10) BonusActivateImages[t] = ImageBank->Find(u"Bonus" + n + u"Activate");
  }
  return 0;
}

int TGem::InitIdleAnims() {
  for (int t = 8; t <= 14; ++t) {
    BonusIdleTicks[t] = Game->CalcAnimLength(BonusIdleLength[t]);
    // Starts one tick before the end, so the first full tick wraps the counter to the first frame:
    // of 200 ticks, 199 + 1 goes to 0.
    BonusIdleCounter[t] = BonusIdleTicks[t] - 1;
  }
  return 0;
}

int TGem::Random() { return GemColours[platform::Rand(0, GemColourCount - 1)]; }

int TGem::SetDropInY() {
  // Lifts the gem by one cell of 50 pixels and brings gy in line. Above the top row gy can be
  // negative, so it must not be used as a table index unchecked.
  y -= 50;
  gy = ScreenToGridY(y);
  return 0;
}

int TGem::CalcCoords(int nx, int ny) {
  gx = nx;
  gy = ny;
  x = float(GridToScreenX(nx));
  y = float(GridToScreenY(ny));
  return 0;
}

// Larger y sorts first, so the list runs from the bottom of the board to the top. Equal heights
// give 0, and InsertGem relies on this same order.
int TGem::CompareY(const std::shared_ptr<TGem>& a, const std::shared_ptr<TGem>& b) { return a->y < b->y ? 1 : 0; }

int TGem::SetHintWobble(int value) {
  HintWobble = value;
  // DrawGem applies the sideways offset only with UseOffset set, so the two flags are switched
  // together.
  UseOffset = value;
  return 0;
}

// Changes the shared pictures and therefore every gem at once. The bonus pictures are not touched,
// and SpreadAll allows for that when it shifts positions.
int TGem::MidHandle(int mid) {
  auto set = [mid](const std::shared_ptr<TGameImage>& img) {
    if (img) img->MidHandle(mid);
  };
  set(GemsImage);
  set(ChainStripImage);
  set(LockImage);
  for (int t = 1; t <= 7; ++t) set(MunchkinImages[t]);
  return 0;
}

// ---- Dying ----

int TGem::Activate() {
  // First of two runs of the counter. With AnimActive set, Manage does not remove the gem at the
  // end but calls Explode, which starts the second run.
  ExplosionCounter = ExplosionLength;
  GemType = -1;
  AnimActive = 1;
  return 0;
}

int TGem::Explode(int big) {
  // A gem that is already dying ignores a second explosion, so one caught by two effects bursts
  // once.
  if (ExplosionCounter != 0) return 0;
  ExplosionCounter = ExplosionLength;
  // The centre of a 50-pixel cell: x = 100 gives 125.
  int px = int(x + 25), py = int(y + 25);
  if (big == 1) {
    GemSparkles(px, py, 20);
    GemDust(px, py, 4);
  } else {
    GemSparkles(px, py, 4);
    GemDust(px, py, 2);
  }
  // Shards are made only for the colours 1 to 7, and only with the detail setting at 50 or more.
  if (big == 1 && OrigGemType >= 1 && OrigGemType <= 7 && Game->Particles >= 50)
    GemShards(px, py, ShardImages[OrigGemType]);
  MakeMunchkinParticle();
  GemType = -1;
  return 0;
}

int TGem::Destroy() {
  // A locked gem skips Explode: it gets dust and the lock pieces but no shards. The return value 1
  // tells the caller that a lock was involved.
  if (locked) {
    ExplosionCounter = ExplosionLength;
    GemDust(int(x + 25), int(y + 25), 4);
    if (Munchkin && Grid) Grid->ScoreSpriteCreate(gx, gy, 0, 1);
    MakeMunchkinParticle();
    Unlock();
    GemType = -1;
    return 1;
  }
  if (Munchkin && Grid) Grid->ScoreSpriteCreate(gx, gy, 0, 1);
  Explode(1);
  return 0;
}

int TGem::Unlock() {
  int px = int(x + 25), py = int(y + 25);
  LockSparkles(px, py, 20);
  ChainLinkBurst(px, py, 20);
  // The lock flies up and to the left. It starts at the gem's corner, not its centre, because the
  // lock picture was loaded without a centred handle.
  float ldx = float(platform::Rnd(-1, -0.5));
  AddParticle(DebrisParticles, int(x), int(y), ParticleImages[10], ldx, -1, 0.04f, 0, 0, 0, 1, 1, 0, 0);
  locked = 0;
  // The grid counts its locked gems, so Unlock may be called only once for each gem that really is
  // locked.
  if (Grid) Grid->Locked -= 1;
  return 0;
}

// ---- Munchkins ----

int TGem::CreateMunchkin() {
  if (GemType > 7) return 0;
  Munchkin = 1;
  // A random phase keeps the munchkins on the board from moving in step.
  MunchkinCounter = float(platform::Rand(0, int(MunchkinLength - 1)));
  return 0;
}

int TGem::MakeMunchkinParticle() {
  if (!Munchkin) return 0;
  // After Activate the live type is already -1, so the original colour is used instead.
  int type = (GemType >= 1 && GemType <= 7) ? GemType : OrigGemType;
  if (type < 1 || type > 7) return 0;
  const std::shared_ptr<TGameImage>& img = MunchkinFallingImages[type];
  float hw = img ? img->w2 : 0, hh = img ? img->h2 : 0;
  auto p =
      AddParticle(MunchkinParticles, int(x + 25 - hw), int(y + 25 - hh), img, 0, 0.02f, 0.02f, 0, 0, 0, 1, 1, 0, 0);
  if (p) {
    p->SetupAnim(23, 500, 0, 0, 0, 0, 1);
    if (p->AnimLength > 1) p->AnimCounter = float(platform::Rand(1, p->AnimLength - 1));
    p->Data1 = type;
    // Data2 holds the direction, 1 in the right half of the screen and -1 in the left.
    if (p->x + hw >= float(ScreenWidth / 2)) {
      p->Data2 = 1;
    } else {
      p->Data2 = -1;
      p->ScaleX = -1;
      // Scaling by -1 mirrors the picture around its left edge, so it is moved right by its width
      // to cover the same place.
      p->x += float(p->w);
    }
  }
  if (Grid) {
    // Only the first munchkin of a group sets the type; the later ones leave it until it is reset
    // to 0.
    if (Grid->MunchkinPlaying == 0) Grid->MunchkinPlaying = type;
    Grid->PlayerMunchkinFreed();
    if (!Grid->EndAnimActive()) GaugeParticles(int(x + 25), int(y + 25), 20);
  }
  return 0;
}

int TGem::Manage() {
  MunchkinCounter += Delta;
  // With a length of 0 the loop would never end, hence the test. The loop itself copes with a
  // Delta longer than a whole cycle.
  if (MunchkinLength > 0)
    while (MunchkinCounter >= MunchkinLength) MunchkinCounter -= MunchkinLength;
  return 0;
}

// ---- Drawing ----

int TGem::DrawGem() {
  TGameGrid* g = Grid.get();
  if (!g) return 0;
  if (GemType > 7) {
    // Runs against the grid's pulse: a ratio of 0 gives intensity 1, a ratio of 1 gives 0.3.
    float intensity = 0.3f + (1 - GridRatio(g->glow2)) * 0.7f;
    DrawFrame(g->BonusHighlightMidImage, x + 3, y + 3, 0);
    DrawFrameLight(g->BonusHighlightMidImage, x + 3, y + 3, intensity, 0);
    if (!(g->Mode == 1 && g->cx == gx && g->cy == gy)) {
      DrawFrame(g->BonusHighlightImage, x, y, 0);
      DrawFrameLight(g->BonusHighlightImage, x, y, intensity, 0);
    }
  }
  // The counter advances 10 degrees per unit, so the wobble reaches 3 pixels at 9 and repeats
  // every 36.
  if (HintWobble) offx = std::sin(g->HintCounter * 10 * PI / 180) * 3;

  if (ExplosionCounter > 0 || GemType == -1) {
    if (AnimActive) {
      if (OrigGemType != 12 && BonusType(OrigGemType)) {
        int f = BonusActivateFrames[OrigGemType];
        // ExplosionCounter runs down, so the frame is turned round to play forwards: with 4
        // frames, a computed 3 is shown as 0.
        int shown = f - 1 - CalcAnimFrame(ExplosionCounter, int(ExplosionLength), f, 1);
        DrawFrame(BonusActivateImages[OrigGemType], x, y, shown);
        if (glow > 0) DrawFrameLight(BonusActivateImages[OrigGemType], x, y, glow, shown);
      }
    } else if (ExplosionShow && ExplosionLength > 0) {
      // The ring grows from 0.2 to full size and stays there: with a length of 100 it is 0.7 at
      // counter 50 and reaches 1 at counter 20. Over the last 100 ms it fades out.
      float s = std::min(1.0f, 0.2f + (ExplosionLength - ExplosionCounter) / ExplosionLength);
      float tenth = Game->CalcAnimLength(100);
      float a = (tenth > 0 && ExplosionCounter < tenth) ? ExplosionCounter / tenth : 1.0f;
      platform::SetScale(s, s);
      platform::SetAlpha(a);
      DrawFrame(ParticleImages[5], x + 25, y + 25, 0);
      // Scale and alpha are drawing state that outlasts this call, so they are reset before the
      // next gem is drawn.
      platform::SetScale(1, 1);
      platform::SetAlpha(1);
    }
    // A dying gem ends here, so its body, chain and lock are no longer drawn.
    return 0;
  }

  float jiggle = 0;
  if (g->NoMoreCounter > 0) {
    // The shake at the end of moves takes precedence over the hint wobble. The offset is kept
    // twice: TSprite::Draw works from the sprite's own offx, while the pictures drawn directly add
    // jiggle.
    jiggle = g->JiggleOffset;
    offx = g->JiggleOffset;
    UseOffset = 1;
  } else if (UseOffset) {
    jiggle = offx;
  }
  bool turning = g->NoMoreCounter > 0;
  if (Munchkin && GemType >= 1 && GemType <= 7) {
    const std::shared_ptr<TGameImage>& img = MunchkinImages[GemType];
    int shown = CalcAnimFrame(MunchkinCounter, int(MunchkinLength), 23, 1);
    if (turning) platform::SetRotation(Rotation);
    DrawFrame(img, x + jiggle, y, shown);
    if (glow > 0) DrawFrameLight(img, x + jiggle, y, glow, shown);
    platform::SetRotation(0);
  } else if (BonusType(GemType)) {
    const std::shared_ptr<TGameImage>& img = BonusIdleImages[GemType];
    int shown = CalcAnimFrame(BonusIdleCounter[GemType], int(BonusIdleTicks[GemType]), BonusIdleFrames[GemType], 1);
    DrawFrame(img, x + jiggle, y, shown);
    if (glow > 0) DrawFrameLight(img, x + jiggle, y, glow, shown);
  } else if (image && image->image) {
    TSprite::Draw();
    if (glow > 0) DrawLight(glow, 1, 1, 1, nullptr);
  }
  if (locked) {
    if (turning) platform::SetRotation(Rotation);
    // The chain strip has seven frames, one per colour, so this fits only gems of type 1 to 7.
    DrawFrame(ChainStripImage, x + jiggle, y, GemType - 1);
    DrawFrame(LockImage, x + jiggle, y, 0);
    platform::SetRotation(0);
  }
  return 0;
}

// ---- The list ----

int TGemList::Manage() {
  // Becomes 1 if a gem was dying at the start of this tick, even one that is removed during it.
  int anyDying = 0;
  for (int t = 8; t <= 14; ++t) {
    TGem::BonusIdleCounter[t] += Delta;
    if (TGem::BonusIdleCounter[t] >= TGem::BonusIdleTicks[t]) TGem::BonusIdleCounter[t] -= TGem::BonusIdleTicks[t];
  }
  TGameGrid* g = Grid.get();
  ForEach([&](std::shared_ptr<TGem>& gem) {
    if (gem->Munchkin) gem->Manage();
    if (gem->ExplosionCounter > 0) {
      anyDying = 1;
      gem->ExplosionCounter -= Delta;
      if (gem->ExplosionCounter > 0) {
        gem->Rotation += gem->RotationSpeed * Delta;
        if (gem->OrigGemType > 7) gem->glow -= 0.02f * Delta;
      } else {
        // Must be 0 before Explode is called, as Explode does nothing while the counter is
        // running.
        gem->ExplosionCounter = 0;
        if (gem->AnimActive) {
          gem->AnimActive = 0;
          gem->Explode(1);
        } else {
          TCell* c = gem->gy >= 0 ? CellAt(gem->gx, gem->gy) : nullptr;
          // The cell is cleared only if it still holds this gem; another one may have taken the
          // place meanwhile.
          if (c && c->Gem == gem) c->Gem.reset();
          // Removes the current element from inside ForEach, so ForEach has to allow that.
          Remove(gem);
        }
      }
      return;
    }
    if (gem->GemType <= 0) return;
    bool pointed = g && gem->gx == g->mx && gem->gy == g->my && !gem->Swapping && gem->dy == 0 &&
                   g->NoMoreCounter <= 0 && !g->EndAnimActive();
    if (pointed) {
      float r = GridRatio(g->glow);
      // Colours pulse between 0.3 and 1, bonus gems more faintly between 0.1 and 0.4, as they
      // already have their highlight.
      gem->glow = gem->GemType <= 7 ? 0.3f + 0.7f * r : 0.1f + 0.3f * r;
    } else if (gem->glow > 0) {
      gem->glow -= 0.02f * Delta;
    }
  });
  return anyDying;
}

int TGemList::SortAll() {
  Sort([](const std::shared_ptr<TGem>& a, const std::shared_ptr<TGem>& b) { return TGem::CompareY(a, b); });
  return 0;
}

int TGemList::InsertGem(const std::shared_ptr<TGem>& gem) {
  for (TLink* l = FirstLink(); l; l = NextLink(l)) {
    // Relies on the order SortAll makes. A gem goes before the first one higher on the screen and
    // after those at equal height: 150 put into 300, 200, 100 lands between 200 and 100.
    if (l->Value()->y < gem->y) {
      InsertBefore(l, gem);
      return 0;
    }
  }
  AddLast(gem);
  return 0;
}

namespace {
void BoardCentre(float& cx, float& cy) {
  TGameGrid* g = Grid.get();
  // The middle of the cells' top-left corners, which is what gem coordinates are: 8 columns give
  // (400 - 50) / 2 = 175 from the left edge.
  cx = g ? float(g->sx) + (50.0f * float(g->levelwidth) - 50) / 2 : 0;
  cy = g ? float(g->sy) + (50.0f * float(g->levelheight) - 50) / 2 : 0;
}
}  // namespace

int TGemList::ExplodeAll(int big) {
  float bx, by;
  BoardCentre(bx, by);
  ForEach([&](std::shared_ptr<TGem>& gem) {
    // Hides the ring that DrawGem would otherwise show for each gem.
    gem->ExplosionShow = 0;
    if (big == 1) {
      gem->Explode(0);
    } else {
      gem->ExplosionCounter = gem->ExplosionLength;
      gem->GemType = -1;
      // The speed grows with the distance from the centre: a gem 100 pixels to the right gets 1 to
      // 2 pixels per tick, so the board flies apart evenly.
      gem->dx = float(platform::Rnd(0.01, 0.02)) * (gem->x - bx);
      gem->dy = float(platform::Rnd(0.01, 0.02)) * (gem->y - by);
    }
  });
  return 0;
}

int TGemList::SpreadAll() {
  float bx, by;
  BoardCentre(bx, by);
  ForEach([&](std::shared_ptr<TGem>& gem) {
    float ox = gem->x - bx, oy = gem->y - by;
    // A gem exactly in the middle would get speed 0 and stay on the screen, so it is taken out.
    if (ox == 0 && oy == 0) {
      Remove(gem);
      return;
    }
    gem->dx = float(platform::Rnd(0.01, 0.016)) * ox;
    gem->dy = float(platform::Rnd(0.01, 0.016)) * oy;
    gem->SetupRotation(float(platform::Rnd(0.5, 1.0)), 3000, 0, 0);
    if (gem->GemType >= 1 && gem->GemType <= 7) {
      // MidHandle(1) below centres the colour pictures, so these gems move by half a cell to look
      // unmoved. Bonus pictures keep their corner handle and are not shifted.
      gem->x += 25;
      gem->y += 25;
    }
  });
  TGem::MidHandle(1);
  return 0;
}

int TGemList::ExplodeMunchkins() {
  // Cleared first so that the first munchkin freed in the loop sets the type, and the sound is
  // then played once after the loop.
  if (Grid) Grid->MunchkinPlaying = 0;
  ForEach([&](std::shared_ptr<TGem>& gem) {
    if (gem->Munchkin) gem->Explode(0);
  });
  if (Grid) Grid->PlayMunchkinSound();
  return 0;
}

int TGemList::MoveAll() {
  ForEach([&](std::shared_ptr<TGem>& gem) {
    gem->Move();
    gem->ManageRotation();
  });
  return 0;
}

int TGemList::Draw() {
  TGameGrid* g = Grid.get();
  std::shared_ptr<TGem> source = g ? g->SwapSource : nullptr, dest = g ? g->SwapDest : nullptr;
  ForEach([&](std::shared_ptr<TGem>& gem) {
    if (!gem->Swapping) gem->DrawGem();
  });
  // Gems being swapped were left out above and are drawn last, the source on top of the
  // destination.
  if (dest) dest->DrawGem();
  if (source) source->DrawGem();
  return 0;
}
