// TGameScreen: loading a chapter, starting and restarting levels, the level's
// tick behind its overlays, the end of a won level, giving up and the
// keyboard shortcuts. Depends on core (game, fade, timing, banks, channels,
// keys, profile, loading picture), the toolkit's animation, counters, menu,
// buttons, sprites and particles, the board (made as TGameScreenGrid), the
// gems and bonuses, the player, and the overlays and screens it leads to.
#include "game/screens/gamescreen.h"

#include <algorithm>
#include <cmath>

#include "core/fixedratelogic.h"
#include "core/game.h"
#include "core/gamechannel.h"
#include "core/gamefade.h"
#include "core/gameimage.h"
#include "core/gamesound.h"
#include "core/imagebank.h"
#include "core/keys.h"
#include "core/profile.h"
#include "core/soundbank.h"
#include "core/systemhelpers.h"
#include "game/bonus.h"
#include "game/cell.h"
#include "game/effects.h"
#include "game/gem.h"
#include "game/grid.h"
#include "game/player.h"
#include "game/screens/gamemenu.h"
#include "game/screens/gameover.h"
#include "game/screens/gamescreengrid.h"
#include "game/screens/hintscroll.h"
#include "game/screens/levelcomplete.h"
#include "game/screens/title.h"
#include "platform/string.h"
#include "toolkit/animation.h"
#include "toolkit/button.h"
#include "toolkit/counter.h"
#include "toolkit/loadingscreen.h"
#include "toolkit/menu.h"
#include "toolkit/particle.h"
#include "toolkit/sprite.h"

std::shared_ptr<TGameScreen> GameScreen;

const int ChapterMusic[10] = {3, 2, 1, 4, 3, 5, 2, 1, 4, 3};

namespace {

// The page that opens before the intro of levels 1 to 8, once per profile
// (hint slot = level - 1).
const char16_t* const kLevelHintPages[8] = {u"lion",    u"key",       u"fireball", u"axe",
                                            u"tornado", u"doubleaxe", u"star",     u"vines"};

// The player's hooks into this screen.
int OutroActive() { return GameScreen && GameScreen->OutroAnim && GameScreen->OutroAnim->Active != 0 ? 1 : 0; }
int IntroRestart() {
  if (!GameScreen) return 0;
  if (GameScreen->IntroAnim) GameScreen->IntroAnim->Start();
  GameScreen->StartSound();
  return 0;
}
std::shared_ptr<TScreen> GameOverDestination() { return GameOverScreen; }

std::shared_ptr<TGameSound> BankSound(const TString& name) { return SoundBank ? SoundBank->Find(name) : nullptr; }
std::shared_ptr<TGameImage> BankImage(const TString& name) { return ImageBank ? ImageBank->Find(name) : nullptr; }

// The looped tune of a chapter (1 to 10).
TString ChapterMusicFile(int chapter) {
  return u"level" + platform::IntToText(ChapterMusic[std::clamp(chapter, 1, 10) - 1]) + u".ogg";
}

void PrecacheSprite(const std::shared_ptr<TSprite>& sprite) {
  if (sprite && sprite->image) sprite->image->Precache();
}

}  // namespace

TGameScreen::TGameScreen() : Player(TPlayer::Create()), GaugeFillDelay(std::make_shared<TCounterList>()) {}

int TGameScreen::Load() {
  name = u"game";
  if (Game->LoadingScreen) {
    Game->LoadingScreen->LoadingY = ScreenHeight / 2;
    Game->LoadingScreen->DrawLoading(1);
  }
  // The level picks the chapter's pictures and music; a level outside the
  // game's fifty must not index past the music table.
  Chapter = std::clamp((Player->Level - 1) / 5 + 1, 1, 10);
  ImageLoad(u"bg" + platform::IntToText(Chapter) + u".jpg", 0, 1);
  Game->MusicLoad(ChapterMusicFile(Chapter), 1);
  Game->FadeMusic = 1;

  IntroAnim = TAnimation::Create(1000, 0, 0, 0, 0);
  OutroAnim = TAnimation::Create(4500, 1, 0, 0, 0);
  Go = TSprite::CreateFromFile(u"Localised/go", 0, 0, 1, -1);
  WellDone = TSprite::CreateFromFile(u"Localised/welldone", 0, 0, 1, -1);
  PrecacheSprite(Go);
  PrecacheSprite(WellDone);

  SoundLevelStart = BankSound(u"levelstart");
  SoundLevelEnd = BankSound(u"levelend");
  SoundGaugeFull = BankSound(u"gaugefull1");
  SoundGaugeEmpty = BankSound(u"gaugeempty");

  Menu = TMenu::Create(u"buttonMO", u"buttonclick", 0, 0, 10);
  Menu->AddPair(u"Hint", u"Menu", 50, u"");
  // The screen plays its own sounds for these two.
  for (const std::shared_ptr<TButton>& b : *Menu) b->SoundClick.reset();
  if (std::shared_ptr<TButton> hint = Menu->FindButton(u"hint")) hint->MoveTo(8, hint->y);
  if (std::shared_ptr<TButton> menu = Menu->FindButton(u"menu")) menu->MoveTo(float(ScreenWidth - 73), menu->y);
  Menu->SetY(8);
  Menu->Precache();

  if (GameMenu) GameMenu->Load();
  if (LevelCompleteScreen) LevelCompleteScreen->Load();

  const char16_t* const particles[11] = {
      u"armourmid",       u"brickmid",       u"particle1",       u"particle2", u"particlering", u"particlechainlink",
      u"armourparticle2", u"bonus9activate", u"bonus10activate", u"lock",      u"particle11"};
  ParticleImages[0].reset();
  for (int i = 0; i < 11; ++i) ParticleImages[i + 1] = BankImage(particles[i]);
  const char16_t* const scores[9] = {u"score10", u"score20", u"score30", u"score40", u"score50",
                                     u"score60", u"score70", u"score80", u"score100"};
  for (int i = 0; i < 9; ++i) ScoreImages[i] = BankImage(scores[i]);

  BrickRoad = BankImage(u"BrickRoad");
  UI = BankImage(u"UI");
  TimeImage = BankImage(u"Time");
  LevelImage = BankImage(u"Level");
  XActive1Image = BankImage(u"XActive1");
  XActive2Image = BankImage(u"XActive2");
  XInactiveImage = BankImage(u"XInactive");
  if (ImageBank) ImageBank->Precache();

  PlayerOutroActiveHook = OutroActive;
  PlayerIntroRestartHook = IntroRestart;
  PlayerGameOverScreenHook = GameOverDestination;
  return 0;
}

int TGameScreen::Start() {
  TScreen::Start();
  Game->MusicPlay(1, 0, 0);
  LevelStart();
  return 0;
}

int TGameScreen::CoreStart() {
  TScreen::CoreStart();
  Game->IgnoreEscapeKey = 1;
  ResetStops();
  return 0;
}

int TGameScreen::GameStart() {
  Player->Load();
  Player->InitStats();
  Player->ReadProfile(Game->CurrentProfile, 0);
  return 0;
}

int TGameScreen::LevelStart() {
  TGem::MidHandle(0);
  ClearCounters();
  Player->NewLevelStats();
  LevelLoad();
  // A level that can never hold a move keeps its last board instead of
  // refilling for ever; its play then ends in the no-more-moves sequence.
  FillGridUntilMove(1000);
  Grid->DiagonalMoves = 0;
  Grid->DiagonalGauge = 0;
  if (GemList) GemList->SortAll();
  ClearParticles();
  IntroAnim->Start();
  Game->FixedRateLogic->Init();
  Grid->RestorePointer();

  const int level = Player->Level;
  if (level >= 1 && level <= 8 && HintScroll) HintScroll->ShowOnce(kLevelHintPages[level - 1], level - 1);
  // With a page open the level-start sound waits until it has closed.
  if (!HintScroll || HintScroll->Active == 0) StartSound();
  return 0;
}

int TGameScreen::ClearLists() { return 0; }

int TGameScreen::ClearCounters() {
  if (IntroAnim) IntroAnim->Clear();
  if (OutroAnim) {
    OutroAnim->Clear();
    // The outro holds its end (HUD, road and board gone) until the screen
    // is left; clearing it must not take that away.
    OutroAnim->LeaveActive = 1;
  }
  if (GaugeFillDelay) GaugeFillDelay->Clear();
  HintShowCounter = 0;
  return 0;
}

int TGameScreen::ClearParticles() {
  for (const std::shared_ptr<TParticleList>& list :
       {BrickParticles, SparkleParticles, DebrisParticles, MunchkinParticles, ScoreParticles})
    if (list) list->Clear();
  if (BonusList) BonusList->Clear();
  return 0;
}

int TGameScreen::StartSound() {
  if (SoundLevelStart && Game->Channels) Game->Channels->PlayGameSound(SoundLevelStart, nullptr, 1.0f, 0);
  return 0;
}

int TGameScreen::Kill() {
  TScreen::Kill();
  ClearLists();
  IntroAnim.reset();
  OutroAnim.reset();
  Go.reset();
  WellDone.reset();
  SoundLevelStart.reset();
  SoundLevelEnd.reset();
  SoundGaugeFull.reset();
  SoundGaugeEmpty.reset();
  if (GameMenu) GameMenu->Kill();
  if (LevelCompleteScreen) LevelCompleteScreen->Kill();
  if (HintScroll) HintScroll->Kill();
  KillGameObjects();
  ClearParticles();
  return 0;
}

int TGameScreen::KillGameObjects() {
  if (Grid) Grid->Kill();
  Grid.reset();
  if (GemList) GemList->Clear();
  GemList.reset();
  return 0;
}

int TGameScreen::GetChapter() { return int(std::floor(double(Player->Level - 1) / 5.0)) + 1; }

int TGameScreen::GetSubLevel() { return (Player->Level - 1) % 5 + 1; }

int TGameScreen::Logic() {
  if (!Grid || !IntroAnim || !OutroAnim) return 1;
  if (LevelCompleteScreen->Active == 0) {
    const int r = GameMenu->Logic();
    Grid->TogglePointer(r);
  }
  LevelCompleteScreen->Logic();
  if (GameMenu->Active == 0) {
    if (HintScroll->Logic() == 1 && IntroAnim->Active != 0) StartSound();
  }
  if (GameMenu->Active != 0 || HintScroll->Active != 0 || LevelCompleteScreen->Active != 0) return 1;

  if (IntroAnim->Active == 0) {
    Menu->Manage(0, 0);
    if (Menu->Clicked(u"menu")) {
      GameMenu->Show(1);
      Grid->TogglePointer(2);
      return 0;
    }
    if (Menu->Clicked(u"hint")) {
      if (Grid->HintStart() == 0) Grid->PlaySound(Grid->InvalidSound);
      return 0;
    }
    if (Player->Manage() == -1) return -1;
    // The board may restart the level from inside its tick, which replaces
    // Grid: this reference keeps the running board alive until it returns.
    const std::shared_ptr<TGameGrid> board = Grid;
    board->Manage();
    HUDEffects();
    if (BrickParticles) BrickParticles->Move();
    ManageMunchkins();
    if (SparkleParticles) SparkleParticles->Move();
    if (DebrisParticles) DebrisParticles->Manage();
    if (ScoreParticles) ScoreParticles->Move();
    if (BonusList) BonusList->Manage();
  }
  IntroCheck();
  LevelCheck();
  return 1;
}

int TGameScreen::IntroCheck() {
  if (IntroAnim->Manage() == 1 && Grid) Grid->SetupIntroFlash();
  return 0;
}

int TGameScreen::LevelCheck() {
  if (Game->Fading()) return 0;
  NextLevelManage();
  return 1;
}

int TGameScreen::NextLevel() {
  if (Player->Alive == 0 || !OutroAnim || !IntroAnim || OutroAnim->Active != 0 || IntroAnim->Active != 0) return 0;
  OutroAnim->Start();
  Player->NoChecks = 1;
  if (SoundLevelEnd && Game->Channels) Game->Channels->PlayGameSound(SoundLevelEnd, nullptr, 1.0f, 0);
  return 1;
}

int TGameScreen::NextLevelManage() {
  if (OutroAnim->Active == 0) return 0;
  if (OutroAnim->Manage() == 1) NextLevelEnd();
  const float counter = OutroAnim->Counter;
  if (counter > Game->CalcAnimLength(3500)) {
    const float u = 1.0f - (Game->CalcAnimLength(4500) - counter) / Game->CalcAnimLength(1000);
    if (Game->MusicChannel) Game->MusicChannel->SetVolume(u * float(Game->MusicVolume) / 100.0f);
  }
  if (counter < Game->CalcAnimLength(2500) && Grid) {
    Grid->yacc += 0.04f * Delta;
    for (int x = 0; x < Grid->levelwidth; ++x)
      for (int y = 0; y < Grid->levelheight; ++y)
        if (TCell* c = CellAt(x, y)) c->sy += Grid->yacc * Delta;
  }
  return 0;
}

int TGameScreen::NextLevelEnd() {
  Player->UpdateTotals();
  FlushInput();
  LevelCompleteScreen->Show();
  return 0;
}

int TGameScreen::SetEscDestination() {
  Game->DestinationTScreen = TitleScreen;
  return 0;
}

int TGameScreen::Quit() {
  Player->Lives = 0;
  if (Player->DeathCounter > 0 || Game->Fading()) return 0;
  ClearCounters();
  Player->Die();
  return 0;
}

int TGameScreen::SpecificKeys() {
  if (GameMenu && GameMenu->Active != 0) return 0;
  // The level is over once its scroll is up: a restart or a second end
  // would start the next level (past the last one, a level file that does
  // not exist) under the scroll.
  if (LevelCompleteScreen && LevelCompleteScreen->Active != 0) return 0;
  if (Game->Region > 1 || !Grid) return 0;
  // Every hit is read, so that a key refused now does not act later.
  const bool q = KeyHitOwn('Q') != 0, r = KeyHitOwn('R') != 0, j = KeyHitOwn('J') != 0;
  const bool held = ControlKeyDown() != 0 || Game->Debug != 0;
  if (q && held) Quit();
  if (Player->DeathCounter > 0 || Game->Fading()) return 0;
  if (r && held) {
    FlushKeysOwn();
    RestartLevel();
  }
  if (j && held && Player->Alive == 1 && Grid) {
    FlushKeysOwn();
    Grid->LevelEndStart();
  }
  return 1;
}

int TGameScreen::RestartLevel() {
  ClearLists();
  KillGameObjects();
  LevelStart();
  if (Menu) Menu->SetY(8);
  // The outro and the no-more-moves sequence fade the music out: the level
  // starts again with its chapter's tune.
  if (Game->MusicFileName != ChapterMusicFile(Chapter)) Game->MusicLoad(ChapterMusicFile(Chapter), 1);
  Game->MusicPlay(1, 0, 0);
  return 0;
}

int TGameScreen::LevelChange(int level) {
  Player->Level = level;
  if (Game->CurrentProfile) Game->CurrentProfile->CurrentLevel = level;
  RestartLevel();
  return 0;
}

int TGameScreen::LevelLoad() {
  Grid = TGameScreenGrid::Create();
  Grid->Load(Player->Level);
  Player->Target = Grid->Gold;
  return 0;
}

int TGameScreen::FillGrid() { return ::FillGrid(); }

int TGameScreen::TestGrid() { return 0; }

int TGameScreen::MakeTestGem(int x, int y, int type) {
  if (!Grid || !GemList) return 0;
  TCell* c = CellAt(x, y);
  if (!c) return 0;
  Grid->DeleteGem(x, y);
  std::shared_ptr<TGem> gem = TGem::Make(x, y, type, 0);
  GemList->AddLast(gem);
  c->Gem = gem;
  return 0;
}
