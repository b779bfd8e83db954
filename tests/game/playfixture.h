// A fixture for tests that play the game through its real screens: Game set
// up as the start-up leaves it (the toolkit's part of the layer table, real
// data, the shared folder in the test's temporary folder, the loading screen,
// banks, the 16-channel pool, the escape sound, every screen object, an open
// display), then LoadGame for real. The
// clock is the manual test clock and every random draw comes from the seeded
// generator (seeded here), so a level started twice plays the same way.
//
// Helpers: a profile made and loaded as the title does; a level started as
// the story book starts it (the screen switch into the in-game screen);
// ticks of the main loop, whole frames (ticks and drawing), clicks at screen
// points by injected events, and small level files written over the real ones
// of the test's own data prefix.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "core/errors.h"
#include "core/fixedratelogic.h"
#include "core/game.h"
#include "core/gamefade.h"
#include "core/gametext.h"
#include "core/imagebank.h"
#include "core/inifile.h"
#include "core/keys.h"
#include "core/layerhooks.h"
#include "core/mousepointer.h"
#include "core/profile.h"
#include "core/soundbank.h"
#include "core/startup.h"
#include "core/systemhelpers.h"
#include "game/bonus.h"
#include "game/cell.h"
#include "game/effects.h"
#include "game/gameloading.h"
#include "game/gem.h"
#include "game/grid.h"
#include "game/layerhooks.h"
#include "game/screens/book.h"
#include "game/screens/credits.h"
#include "game/screens/gamefinished.h"
#include "game/screens/gamemenu.h"
#include "game/screens/gameover.h"
#include "game/screens/gamescreen.h"
#include "game/screens/highscores.h"
#include "game/screens/hintscroll.h"
#include "game/screens/instructions.h"
#include "game/screens/levelcomplete.h"
#include "game/screens/levelselect.h"
#include "game/screens/options.h"
#include "game/screens/outro.h"
#include "game/screens/screens.h"
#include "game/screens/title.h"
#include "platform/audio.h"
#include "platform/draw.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/random.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "support/headless.h"
#include "support/realdata.h"
#include "toolkit/layerhooks.h"
#include "toolkit/loadingscreen.h"
#include "toolkit/sprite.h"

namespace testsupport {

// A 3 x 3 level whose only active cell, in the middle, holds one brick.
inline const std::string kOneBrick =
    "60\r\n0\r\n3,3\r\n0,0\r\n"
    "-1,-1,-1\r\n"
    "-1,1,-1\r\n"
    "-1,-1,-1\r\n";

// Releases what LoadGame and the screens hold in class tables and globals, so
// that the next test starts from nothing.
inline void ReleaseGameAssets() {
  Grid.reset();
  GemList.reset();
  TGem::GemsImage.reset();
  TGem::ChainStripImage.reset();
  TGem::LockImage.reset();
  for (auto* table :
       {TGem::MunchkinImages, TGem::MunchkinFallingImages, TGem::MunchkinRunningImages, TGem::ShardImages})
    for (int i = 0; i < 8; ++i) table[i].reset();
  for (auto& s : TGem::MunchkinSounds) s.reset();
  for (int t = 0; t < 15; ++t) {
    TGem::BonusIdleImages[t].reset();
    TGem::BonusActivateImages[t].reset();
  }
  for (auto* image : {&TCell::BrickImage, &TCell::ArmourImage, &TCell::CellImage, &TCell::CellRightSideImage,
                      &TCell::CellBottomImage, &TCell::CellCornerImage, &TCell::CellPaneImage})
    image->reset();
  TCell::DiagonalMask.reset();
  for (auto& image : ParticleImages) image.reset();
  for (auto& image : ScoreImages) image.reset();
  PointerSparkleImage.reset();
  for (const auto& list : {BrickParticles, SparkleParticles, DebrisParticles, MunchkinParticles, ScoreParticles})
    if (list) list->Clear();
  if (BonusList) BonusList->Clear();
  GridChannels.reset();
  AlarmChannel.reset();
  EchoPopChannel.reset();
  TitleScreen.reset();
  GameScreen.reset();
  OptionsScreen.reset();
  InstructionsScreen.reset();
  HighScoresScreen.reset();
  CreditsScreen.reset();
  GameOverScreen.reset();
  LevelCompleteScreen.reset();
  GameFinishedScreen.reset();
  LevelSelectScreen.reset();
  GameMenu.reset();
  OutroScreen.reset();
  HintScroll.reset();
  BookScreen.reset();
  ReleaseRealFontsAndTexts();
  ImageBank.reset();
  SoundBank.reset();
}

class TPlayTest : public THeadlessTest {
 protected:
  static constexpr int SEED = 20261226;

  void SetUp() override {
    THeadlessTest::SetUp();
    Delta = 1.0f;
    // The toolkit's part of the layer table before Game is made, as the
    // program's entry fills it, so that the pointer has its trail.
    InstallToolkitLayer(LayerHooks);
    Game = std::make_shared<TGame>();
    CreateLoadingScreen();
    PointGameAtRealData();
    if (HasFatalFailure()) return;
    platform::MakeFolder(Game->ProfilePath, true);
    Game->Ini->FileName = Game->SubPath + u"play";
    Game->FixedRateLogic->Create();
    Game->FixedRateLogic->Init();
    Game->MaxLevels = 50;
    Game->Driver = 1;
    // The channels the application object's Init makes.
    Game->MusicChannel = platform::NewChannel();
    Game->SpeechChannel = platform::NewChannel();
    Game->EscapeChannel = platform::NewChannel();
    Game->ChannelsCreate(16);
    Game->SetEscapeSound(u"buttonclick");
    ImageBank = TImageBank::Create(Game->ImagePath);
    SoundBank = TSoundBank::Create(Game->SoundPath);
    CreateParticleLists();
    FontFolder = Game->DataPrefix + u"Data/fonts/";
    LoadStartupFonts();
    CreateGameScreens();
    OpenTestDisplay();
    Game->WindowHandle = platform::ActiveWindowHandle();
    FlipSync = 0;
    FlushInput();
    platform::SetRandomSeed(SEED);
    if (LoadsTheGame()) LoadGame();
  }
  // Tests of the loading itself set the game up as the start-up leaves it
  // before LoadGame, and call it themselves.
  virtual bool LoadsTheGame() const { return true; }
  void TearDown() override {
    FlushInput();
    ReleaseGameAssets();
    FlipSync = 1;
    Game.reset();
    THeadlessTest::TearDown();
  }

  // A new player made and loaded as the title's first-start prompt does, at
  // the given level (the progress saved with it).
  void MakePlayer(const TString& name, int level = 1) {
    CreateAndLoadProfile(name);
    ASSERT_TRUE(Game->CurrentProfile);
    Game->CurrentProfile->CurrentLevel = level;
    if (Game->CurrentProfile->LockedLevel < level + 1) Game->CurrentProfile->LockedLevel = level + 1;
    Game->CurrentProfile->Save();
  }
  // The hint pages of levels 1 to 8, the gauge, the bricks and the Hint
  // button marked as seen, so that no page opens.
  static void SeeAllHints() {
    for (int i = 0; i <= 15; ++i) Game->CurrentProfile->HintsShown[i] = 1;
    Game->CurrentProfile->Save();
  }
  // A game begun as the title begins it, then the in-game screen entered as
  // the story book enters it: a fade-out, then the screen switch (Load,
  // Start).
  void EnterLevel() {
    GameScreen->GameStart();
    FadeTo(GameScreen);
  }
  // A switch as every screen asks for one: a 500 ms fade-out, then the
  // screen switch, ticked until the screen is current.
  static void FadeTo(const std::shared_ptr<TScreen>& screen) {
    Game->DestinationTScreen = screen;
    Game->GameFade->Init(float(DefaultFadeTime), 1, nullptr, 1, 0, nullptr);
    TicksUntil([&] { return Game->CurrentTScreen == screen; }, 1000);
    ASSERT_EQ(Game->CurrentTScreen, screen);
  }
  // Ticks of a duration.
  static int Ms(int ms) { return int(Game->CalcAnimLength(ms)); }

  // One tick of the main loop; false once the program would end.
  static bool Tick() { return Game->LogicWrapper() != -1; }
  static void Ticks(int n) {
    for (int i = 0; i < n; ++i) Game->LogicWrapper();
  }
  // Ticks until the condition holds (at most limit); the ticks run.
  static int TicksUntil(const std::function<bool()>& done, int limit = 100000) {
    int n = 0;
    while (!done() && n < limit) {
      Game->LogicWrapper();
      ++n;
    }
    return n;
  }
  // A frame as the main loop draws it.
  static void DrawFrame() { Game->ScreenDraw(); }

  // The pointer moved to (x, y) and clicked with button 1, as the event
  // pump delivers it, read by the next tick. Press and release arrive in the
  // same tick: buttons, scrolls and screens take the tick's hit, but the
  // board needs the button still held in its tick (PressAt, then Release).
  static void ClickAt(int x, int y) {
    Inject(platform::TEventKind::MouseMove, 0, x, y);
    Inject(platform::TEventKind::MouseDown, 1, x, y);
    Inject(platform::TEventKind::MouseUp, 1, x, y);
  }
  static void MoveTo(int x, int y) { Inject(platform::TEventKind::MouseMove, 0, x, y); }
  static void PressAt(int x, int y) {
    Inject(platform::TEventKind::MouseMove, 0, x, y);
    Inject(platform::TEventKind::MouseDown, 1, x, y);
  }
  static void Release() { Inject(platform::TEventKind::MouseUp, 1, Game->Mouse->x, Game->Mouse->y); }
  static void PressKey(int code) {
    Inject(platform::TEventKind::KeyDown, code);
    Inject(platform::TEventKind::KeyUp, code);
  }

  // Game->DataPrefix moved to a folder of the test's own, where the level
  // files are the given ones ("data/levels/<n>.txt", CR LF lines); the
  // pictures, sounds and music stay those of the real data (their paths were
  // fixed when Game was set up).
  void UseLevelFiles(const std::vector<std::pair<int, std::string>>& levels) {
    for (const auto& [n, text] : levels) WriteFile("levels-prefix/data/levels/" + std::to_string(n) + ".txt", text);
    Game->DataPrefix = TempPath("levels-prefix/");
  }
};

}  // namespace testsupport
