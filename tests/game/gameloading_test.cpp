// The game's loading with the real data of the build: every sound and picture
// reaches its bank under the right name, frames and handle, the title
// screen's assets are loaded, the loading bar ends exactly on its last step,
// the click-here button shows, and through the main loop's ticks a click
// fades out to the title screen and the exit routine ends the program
// cleanly, Escape fades to the exit screen. Also the
// build settings, ClickOrKeyHit, and the real program reaching the loading
// screen and ending cleanly on a terminate request.
#include "game/gameloading.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "core/errors.h"
#include "core/fixedratelogic.h"
#include "core/game.h"
#include "core/game_fixture.h"
#include "core/gamechannel.h"
#include "core/gamefade.h"
#include "core/gameimage.h"
#include "core/gamesound.h"
#include "core/gametext.h"
#include "core/highscorelist.h"
#include "core/imagebank.h"
#include "core/inifile.h"
#include "core/keys.h"
#include "core/mousepointer.h"
#include "core/screen.h"
#include "core/soundbank.h"
#include "core/systemhelpers.h"
#include "game/cell.h"
#include "game/effects.h"
#include "game/gem.h"
#include "game/grid.h"
#include "game/screens/title.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "support/headless.h"
#include "toolkit/button.h"
#include "toolkit/dialogtextinput.h"
#include "toolkit/loadingbar.h"
#include "toolkit/loadingscreen.h"
#include "toolkit/sprite.h"

namespace {

namespace fs = std::filesystem;

using testsupport::DataFolder;

using testsupport::Inject;

class NextScreen : public TScreen {};

// A Game set up as the start-up leaves it before LoadGame: paths on the real
// data, the shared folder in the test's temporary folder, the banks, the
// sound pool and the escape sound, the toolkit's hooks and an open display.
class GameLoadingTest : public testsupport::THeadlessTest {
 protected:
  void SetUp() override {
    THeadlessTest::SetUp();
    ASSERT_TRUE(fs::is_directory(DataFolder() / "graphics")) << DataFolder() << " is not built";
    ErrorsInGameBox = 0;
    Delta = 1.0f;
    Game = std::make_shared<TGame>();
    Game->DataPrefix = platform::FromUtf8(DataFolder().parent_path().string() + "/");
    Game->SetSubPathWrapper(u"Tessaly/Quillomar", 1);
    Game->CreateSharedFolder();
    // The start-up makes the profiles folder; the title lists it.
    platform::MakeFolder(Game->ProfilePath, true);
    Game->FixedRateLogic->Create();
    Game->FixedRateLogic->Init();
    InstallToolkitHooks();
    InstallScreenHooks();
    Game->ChannelsCreate(16);
    Game->SetEscapeSound(u"buttonclick");
    ImageBank = TImageBank::Create(Game->ImagePath);
    SoundBank = TSoundBank::Create(Game->SoundPath);
    CreateParticleLists();
    TitleScreen = std::make_shared<TTitleScreen>();
    OpenTestDisplay();
    Game->WindowHandle = platform::ActiveWindowHandle();
    // Frames presented without waiting for the vertical blank: the loading
    // presents one per step.
    FlipSync = 0;
    FlushInput();
  }
  void TearDown() override {
    FlushInput();
    TGem::GemsImage.reset();
    TGem::ChainStripImage.reset();
    TGem::LockImage.reset();
    for (auto* table : {TGem::MunchkinImages, TGem::MunchkinFallingImages, TGem::MunchkinRunningImages,
                        TGem::ShardImages})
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
    GridChannels.reset();
    AlarmChannel.reset();
    EchoPopChannel.reset();
    GameText.reset();
    TitleScreen.reset();
    FlipSync = 1;
    ImageBank.reset();
    SoundBank.reset();
    Game.reset();
    THeadlessTest::TearDown();
  }

  // Ticks of the main loop until the current screen changes (at most 1000).
  static int TicksUntilSwitch() {
    const std::shared_ptr<TScreen> from = Game->CurrentTScreen;
    int ticks = 0;
    while (Game->CurrentTScreen == from && ticks < 1000) {
      if (Game->LogicWrapper() == -1) break;
      ++ticks;
    }
    return ticks;
  }
  static bool Exists(const TString& path) { return platform::PathKind(path) != platform::PATH_NONE; }
};

TEST_F(GameLoadingTest, EverySoundAndPictureReachesItsBankAndTheBarEndsExactly) {
  LoadGame();
  TLoadingScreen& screen = *Game->LoadingScreen;
  EXPECT_EQ(screen.LoadingBar->CurrentStep, GAME_LOADING_STEPS);
  EXPECT_EQ(screen.LoadingBar->Steps, float(GAME_LOADING_STEPS));
  EXPECT_FLOAT_EQ(screen.LoadingBar->Position, float(screen.LoadingBar->w));
  EXPECT_EQ(screen.Finished, 1);
  EXPECT_EQ(Game->CurrentTScreen, Game->LoadingScreen);
  EXPECT_EQ(screen.Destination, TitleScreen);
  EXPECT_EQ(Game->SuspendedEvent, 0);  // the headless window counts as focused

  EXPECT_EQ(SoundBank->Count(), GAME_SOUND_LOADS);
  struct {
    const char16_t* name;
    float pitch;
  } sounds[] = {{u"buttonclick", 1.0f}, {u"clickrev", 0.9f},  {u"hint", 1.4f},     {u"alarm", 0.7f},
                {u"scroll", 1.8f},      {u"munchkin1", 1.3f}, {u"munchkin3", 1.2f}, {u"gaugeempty", 1.0f}};
  for (const auto& s : sounds) {
    const std::shared_ptr<TGameSound> sound = SoundBank->Find(s.name);
    ASSERT_TRUE(sound && sound->sound) << platform::ToUtf8(s.name);
    EXPECT_FLOAT_EQ(sound->pitch, s.pitch) << platform::ToUtf8(s.name);
    EXPECT_FLOAT_EQ(sound->volume, 1.0f) << platform::ToUtf8(s.name);
  }

  // The pointer's own picture is the one load that is not a bank entry.
  EXPECT_EQ(ImageBank->Count(), GAME_IMAGE_LOADS - 1);
  ASSERT_TRUE(Game->Mouse->Image);
  EXPECT_TRUE(Game->SpritePaused);
  struct {
    const char16_t* name;
    int w, h, frames, midhandled;
  } images[] = {
      {u"gems", 50, 50, 14, 0},           {u"chainstrip", 50, 50, 7, 0},       {u"bonus8idle", 50, 50, 23, 0},
      {u"bonus9activate", 50, 50, 11, 0}, {u"bonus10activate", 50, 50, 14, 0}, {u"munchkin3", 50, 50, 23, 0},
      {u"munchkin3falling", 80, 80, 23, 0}, {u"munchkin7running", 80, 80, 23, 0}, {u"shard5", 20, 20, 9, 1},
      {u"particlechainlink", 50, 50, 9, 1}, {u"pointer", -1, -1, 1, 0},        {u"lock", -1, -1, 1, 0},
      {u"paused", -1, -1, 1, 1},          {u"cell", -1, -1, 1, 0},             {u"brick", -1, -1, 1, 0},
      {u"armour", -1, -1, 1, 0},          {u"cursor", -1, -1, 1, 0},           {u"brickroad", -1, -1, 1, 0},
      {u"UI", -1, -1, 1, 0},              {u"diagonalmask", -1, -1, 1, 1},     {u"time", -1, -1, 1, 1},
      {u"xinactive", -1, -1, 1, 1},       {u"score100", -1, -1, 1, 1},         {u"click", -1, -1, 1, 1},
      {u"scrollbottom", -1, -1, 1, 1},
  };
  for (const auto& c : images) {
    SCOPED_TRACE(platform::ToUtf8(c.name));
    const std::shared_ptr<TGameImage> image = ImageBank->Find(c.name);
    ASSERT_TRUE(image && image->image);
    EXPECT_EQ(image->image->Frames(), c.frames);
    if (c.w > 0) {
      EXPECT_EQ(image->w, c.w);
      EXPECT_EQ(image->h, c.h);
    }
    EXPECT_EQ(image->midhandled, c.midhandled);
  }
  // Pictures stored under another name than their file's.
  for (const char16_t* renamed : {u"particle1", u"particle2", u"particle11", u"brickmid", u"armourmid"})
    EXPECT_TRUE(ImageBank->FindTImage(renamed)) << platform::ToUtf8(renamed);
  for (const char16_t* file : {u"particle6", u"particle7", u"particle8", u"brickparticle", u"armourparticle"})
    EXPECT_FALSE(ImageBank->FindTImage(file)) << platform::ToUtf8(file);

  // The rest of LoadGame: text table, high scores, the board's class assets.
  ASSERT_TRUE(GameText);
  EXPECT_FALSE(GameText->FindString(u"Profile Exists").empty());
  EXPECT_EQ(Game->HighScores->Count(), 10);
  EXPECT_TRUE(Exists(Game->SubPath + u"quorl.dat"));
  EXPECT_EQ(TGem::GemsImage, ImageBank->Find(u"gems"));
  EXPECT_EQ(TCell::BrickImage, ImageBank->Find(u"brick"));
  EXPECT_TRUE(GridChannels && AlarmChannel && EchoPopChannel);
  // The title screen: picture, menu, and the name prompt of a first start.
  EXPECT_EQ(TitleScreen->name, u"title");
  EXPECT_TRUE(TitleScreen->Image && TitleScreen->Menu);
  EXPECT_TRUE(TitleScreen->EnterName);
  EXPECT_FALSE(Game->CurrentProfile);
}

TEST_F(GameLoadingTest, TheClickHereButtonShowsOnceLoaded) {
  LoadGame();
  TLoadingScreen& screen = *Game->LoadingScreen;
  ASSERT_TRUE(screen.ClickHereButton);
  TButton& button = *screen.ClickHereButton;
  EXPECT_EQ(button.y, 534.0f);
  EXPECT_EQ(button.x, float((ScreenWidth - button.w) / 2));
  const int cx = int(button.x) + button.w / 2, cy = int(button.y) + button.h / 2;
  // The loading screen without its button, then with it.
  screen.TScreen::Draw();
  const uint32_t background = Pixel(cx, cy);
  screen.Draw();
  EXPECT_NE(Pixel(cx, cy), background);
}

TEST_F(GameLoadingTest, AClickOnTheButtonFadesOutToTheTitleAndTheExitRoutineEndsCleanly) {
  LoadGame();
  TButton& button = *Game->LoadingScreen->ClickHereButton;
  const int cx = int(button.x) + button.w / 2, cy = int(button.y) + button.h / 2;
  Inject(platform::TEventKind::MouseMove, 0, cx, cy);
  EXPECT_EQ(Game->LogicWrapper(), 1);
  EXPECT_EQ(button.MouseOver, 1);
  EXPECT_EQ(Game->GameFade->Active, 0);
  Inject(platform::TEventKind::MouseDown, 1, cx, cy);
  EXPECT_EQ(Game->LogicWrapper(), 1);
  EXPECT_EQ(button.Clicked, 1);
  EXPECT_EQ(Game->GameFade->Active, 1);
  EXPECT_EQ(Game->DestinationTScreen, TitleScreen);
  const std::shared_ptr<platform::TImage> loadedPicture = TitleScreen->Image;
  // 500 ms of fade at 5 ms a tick; the title then starts with what the
  // loader loaded, not loading it again.
  EXPECT_EQ(TicksUntilSwitch(), 100);
  EXPECT_EQ(Game->CurrentTScreen, TitleScreen);
  EXPECT_EQ(Game->LastTScreen, Game->LoadingScreen);
  EXPECT_EQ(TitleScreen->Image, loadedPicture);
  ASSERT_TRUE(TitleScreen->EnterName);
  EXPECT_EQ(TitleScreen->EnterName->Active, 1);
  EXPECT_EQ(Game->LogicWrapper(), 1);

  const TString marker = Game->SubPath + u"GoodExit.dat";
  ASSERT_FALSE(Exists(marker));
  try {
    EndProgram();
    ADD_FAILURE() << "EndProgram returned";
  } catch (const platform::test::TProcessEnd& end) {
    EXPECT_EQ(end.Code, 0);
  }
  EXPECT_TRUE(Exists(marker));
  EXPECT_FALSE(Game->MusicChannel || Game->EscapeChannel || Game->SpeechChannel);
  EXPECT_FALSE(Exists(Game->SubPath + u"ErrorLog.txt"));
}

TEST_F(GameLoadingTest, EscapeFadesToTheExitScreenWhateverTheDestination) {
  LoadGame();
  Game->LoadingScreen->Destination = std::make_shared<NextScreen>();
  Inject(platform::TEventKind::KeyDown, platform::key::ESCAPE);
  EXPECT_EQ(Game->LogicWrapper(), 1);
  EXPECT_EQ(Game->GameFade->Active, 1);
  EXPECT_EQ(Game->DestinationTScreen, Game->ExitScreen);
  TicksUntilSwitch();
  EXPECT_EQ(Game->CurrentTScreen, Game->ExitScreen);
  EXPECT_EQ(Game->LogicWrapper(), -1);
}

TEST_F(GameLoadingTest, AMissingPictureIsFatalWithItsPath) {
  // The real graphics folder less "chainstrip.png", as links.
  const fs::path graphics = platform::ToUtf8(TempFolder() + u"graphics");
  fs::create_directories(graphics);
  for (const fs::directory_entry& e : fs::directory_iterator(DataFolder() / "graphics"))
    if (e.path().filename() != "chainstrip.png") fs::create_symlink(e.path(), graphics / e.path().filename());
  Game->SetImagePath(TempFolder() + u"graphics");
  ImageBank = TImageBank::Create(Game->ImagePath);
  EXPECT_THROW(LoadGame(), platform::test::TProcessEnd);
  EXPECT_EQ(platform::test::LastMessageBoxText(), u"Error loading anim bitmap " + Game->ImagePath + u"chainstrip.png");
}

class BuildSettingsTest : public testsupport::TGameTest {};

TEST_F(BuildSettingsTest, TheFixedSettingsAreForcedAndWritten) {
  Game->PortalSplash = 1;
  Game->Region = 1;
  Game->SubRegion = 2;
  Game->Ini->FileName = TempFolder() + u"quillomar";
  InitBuildSettings();
  EXPECT_EQ(Game->PortalSplash, 0);
  EXPECT_EQ(Game->Region, 0);
  EXPECT_EQ(Game->SubRegion, 0);
  std::ifstream in(platform::ToUtf8(TempFolder() + u"quillomar.ini"), std::ios::binary);
  const std::string ini((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (const char* line : {"PORTAL SPLASH=0\r\n", "REGION=0\r\n", "SUB-REGION=0\r\n"})
    EXPECT_NE(ini.find(line), std::string::npos) << line << ini;
}

class ClickOrKeyHitTest : public testsupport::TGameTest {};

TEST_F(ClickOrKeyHitTest, AnyClickOrConfirmingKeyAndOnlyTheFirstIsTaken) {
  struct Case {
    const char* what;
    bool click;
    std::vector<int> keys;
    int answer;
    std::vector<int> keysLeft;  // still hit afterwards
  } cases[] = {
      {"nothing", false, {}, 0, {}},
      {"click", true, {}, 1, {}},
      {"Enter", false, {13}, 1, {}},
      {"Space", false, {32}, 1, {}},
      {"Escape", false, {27}, 1, {}},
      {"another key", false, {65}, 0, {65}},
      {"click and Enter", true, {13}, 1, {13}},
      {"Enter and Escape", false, {13, 27}, 1, {27}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FlushInput();
    if (c.click) Pointer(10, 10, true);
    for (int k : c.keys) HitKey(k);
    EXPECT_EQ(ClickOrKeyHit(), c.answer);
    EXPECT_EQ(Game->Mouse->mh, 0);
    for (int k : c.keysLeft) EXPECT_EQ(KeyHitOwn(k), 1) << k;
    EXPECT_EQ(AnyKeyHitOwn(), 0);
  }
}

// The real program laid out as installed, with its own data home: it gets
// through the loading (the high-score file is its last write before the
// loading screen shows) and a terminate request then ends it cleanly.
TEST(GameProgramTest, StartsWithTheRealDataAndEndsCleanlyOnTerminate) {
  const fs::path data = DataFolder();
  const fs::path built = data.parent_path() / "quillomar";
  ASSERT_TRUE(fs::exists(built)) << built << " is not built";
  const TString temp = testsupport::MakeTempFolder();
  ASSERT_FALSE(temp.empty());
  const fs::path root = platform::ToUtf8(temp);
  fs::create_directories(root / "app");
  fs::create_directories(root / "run");
  fs::permissions(root / "run", fs::perms::owner_all, fs::perm_options::replace);
  fs::copy_file(built, root / "app" / "quillomar");
  fs::create_directory_symlink(data, root / "app" / "Data");
  const fs::path shared = root / "share" / "Tessaly" / "Quillomar";

  const pid_t pid = fork();
  if (pid == 0) {
    setenv("XDG_DATA_HOME", (root / "share").c_str(), 1);
    setenv("XDG_RUNTIME_DIR", (root / "run").c_str(), 1);
    if (FILE* out = std::fopen((root / "output.txt").c_str(), "a")) {
      dup2(fileno(out), 1);
      dup2(fileno(out), 2);
    }
    const std::string program = (root / "app" / "quillomar").string();
    execl(program.c_str(), program.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  ASSERT_GT(pid, 0);
  auto ended = [&](int& status, int ms) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < until) {
      if (waitpid(pid, &status, WNOHANG) == pid) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
  };
  int status = 0;
  bool loaded = false;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  while (!loaded && std::chrono::steady_clock::now() < until) {
    loaded = fs::exists(shared / "quorl.dat");
    if (!loaded && ended(status, 20)) break;
  }
  EXPECT_TRUE(loaded);
  // A request that arrives while loading is dropped with the pending input,
  // so it is repeated until the program ends.
  bool done = false;
  for (int i = 0; i < 50 && !done; ++i) {
    kill(pid, SIGTERM);
    done = ended(status, 200);
  }
  if (!done) {
    kill(pid, SIGKILL);
    waitpid(pid, &status, 0);
  }
  EXPECT_TRUE(done);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_TRUE(fs::exists(shared / "GoodExit.dat"));
  EXPECT_FALSE(fs::exists(shared / "ErrorLog.txt"));
  std::ifstream log(root / "output.txt");
  const std::string output((std::istreambuf_iterator<char>(log)), std::istreambuf_iterator<char>());
  EXPECT_EQ(output, "");
  testsupport::RemoveTree(temp);
}

}  // namespace
