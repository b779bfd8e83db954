// The game's loading with the real data of the build: every sound and picture
// reaches its bank under the right name, frames and handle, the title
// screen's assets are loaded, the loading bar ends exactly on its last step,
// the click-here button shows, and through the main loop's ticks a click
// fades out to the title screen and the exit routine ends the program
// cleanly, Escape fades to the exit screen; a close request survives the
// splashes, input discards and flushes and ends the program from the first
// tick, a second one not delaying it. Also the build settings, ClickOrKeyHit,
// and the real program ending cleanly on one terminate request at any moment
// of its start-up.
#include "game/gameloading.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "core/errors.h"
#include "core/fixedratelogic.h"
#include "core/game.h"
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
#include "game/playfixture.h"
#include "game/screens/title.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "support/headless.h"
#include "support/screenfixture.h"
#include "support/screenswitch.h"
#include "toolkit/button.h"
#include "toolkit/dialogtextinput.h"
#include "toolkit/loadingbar.h"
#include "toolkit/loadingscreen.h"
#include "toolkit/splash.h"
#include "toolkit/sprite.h"

namespace {

namespace fs = std::filesystem;

using testsupport::DataFolder;

using testsupport::Inject;
using testsupport::TicksUntilSwitch;

class NextScreen : public TScreen {};

// A Game set up as the start-up leaves it before LoadGame (the play
// fixture's set-up without its loading); frames are presented without
// waiting for the vertical blank, as the loading presents one per step.
class GameLoadingTest : public testsupport::TPlayTest {
 protected:
  bool LoadsTheGame() const override { return false; }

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
  } sounds[] = {{u"buttonclick", 1.0f}, {u"clickrev", 0.9f},  {u"hint", 1.4f},      {u"alarm", 0.7f},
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
      {u"gems", 50, 50, 14, 0},
      {u"chainstrip", 50, 50, 7, 0},
      {u"bonus8idle", 50, 50, 23, 0},
      {u"bonus9activate", 50, 50, 11, 0},
      {u"bonus10activate", 50, 50, 14, 0},
      {u"munchkin3", 50, 50, 23, 0},
      {u"munchkin3falling", 80, 80, 23, 0},
      {u"munchkin7running", 80, 80, 23, 0},
      {u"shard5", 20, 20, 9, 1},
      {u"particlechainlink", 50, 50, 9, 1},
      {u"pointer", -1, -1, 1, 0},
      {u"lock", -1, -1, 1, 0},
      {u"paused", -1, -1, 1, 1},
      {u"cell", -1, -1, 1, 0},
      {u"brick", -1, -1, 1, 0},
      {u"armour", -1, -1, 1, 0},
      {u"cursor", -1, -1, 1, 0},
      {u"brickroad", -1, -1, 1, 0},
      {u"UI", -1, -1, 1, 0},
      {u"diagonalmask", -1, -1, 1, 1},
      {u"time", -1, -1, 1, 1},
      {u"xinactive", -1, -1, 1, 1},
      {u"score100", -1, -1, 1, 1},
      {u"click", -1, -1, 1, 1},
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

// The start-up from the splashes on, as the program runs it: a close request
// (the system's quit, as a terminate signal becomes) ends every splash at
// once, survives the input discards and flushes of the splashes, the loading
// and the start of the loop, and the first tick fades to the exit screen;
// the exit routine then ends cleanly.
TEST_F(GameLoadingTest, ACloseRequestDuringTheSplashesIsActedOnAtTheFirstTick) {
  ASSERT_EQ(Game->Fade, 1);  // the publisher's and the maker's splashes are due
  platform::test::PushQuit();
  platform::PumpSystemEvents();
  const int before = platform::Millis();
  ShowStartupSplashes();
  EXPECT_EQ(platform::Millis() - before, 0);  // not one frame of the 6.5 s
  EXPECT_EQ(PolledInputMode, 0);
  EXPECT_TRUE(platform::CloseRequestPending());
  LoadGame();
  FlushInput();
  Game->FixedRateLogic->Init();

  EXPECT_EQ(Game->LogicWrapper(), 1);
  EXPECT_TRUE(Game->DestinationTScreen == Game->ExitScreen);
  EXPECT_EQ(Game->GameFade->Active, 1);
  EXPECT_FALSE(platform::CloseRequestPending());
  int ticks = 1;
  while (Game->LogicWrapper() != -1 && ticks < 1000) ++ticks;
  EXPECT_EQ(ticks, 100);  // the 500 ms fade; the tick after it ends the loop
  EXPECT_TRUE(Game->CurrentTScreen == Game->ExitScreen);
  EXPECT_THROW(EndProgram(), platform::test::TProcessEnd);
  EXPECT_TRUE(Exists(Game->SubPath + u"GoodExit.dat"));
  EXPECT_FALSE(Exists(Game->SubPath + u"ErrorLog.txt"));
}

// On the title: one request whose event a return to event input discarded
// and whose input was flushed still fades to the exit screen, and a second
// one during that fade, or in the tick that ends the loop after it, neither
// restarts nor lengthens the exit.
TEST_F(GameLoadingTest, ACloseRequestOnTheTitleSurvivesDiscardsAndASecondOneDoesNotDelayTheExit) {
  LoadGame();
  Inject(platform::TEventKind::MouseDown, 1, 10, 10);
  TicksUntilSwitch();
  ASSERT_TRUE(Game->CurrentTScreen == TitleScreen);
  EXPECT_EQ(Game->LogicWrapper(), 1);

  struct {
    const char* what;
    int secondAtTick;  // 0: none
  } cases[] = {{"one request", 0}, {"a second during the fade", 50}, {"a second as the loop ends", 100}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Game->CurrentTScreen = TitleScreen;
    Game->DestinationTScreen.reset();
    Game->InstantExit = 0;
    platform::test::PushQuit();
    UsePolledInput();
    UseEventInput();
    FlushInput();
    EXPECT_EQ(platform::QueuedEventCount(), 0);
    EXPECT_EQ(Game->LogicWrapper(), 1);
    EXPECT_TRUE(Game->DestinationTScreen == Game->ExitScreen);
    int ticks = 1;
    while (ticks < 1000) {
      if (ticks == c.secondAtTick) Inject(platform::TEventKind::WindowClose, 0);
      if (Game->LogicWrapper() == -1) break;
      ++ticks;
    }
    EXPECT_EQ(ticks, 100);  // the 500 ms fade; the tick after it ends the loop
    EXPECT_TRUE(Game->CurrentTScreen == Game->ExitScreen);
    EXPECT_FALSE(platform::CloseRequestPending());
  }
  EXPECT_THROW(EndProgram(), platform::test::TProcessEnd);
  EXPECT_TRUE(Exists(Game->SubPath + u"GoodExit.dat"));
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

class BuildSettingsTest : public testsupport::TScreenTest {};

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
  std::ostringstream bytes;
  bytes << in.rdbuf();
  const std::string ini = bytes.str();
  for (const char* line : {"PORTAL SPLASH=0\r\n", "REGION=0\r\n", "SUB-REGION=0\r\n"})
    EXPECT_NE(ini.find(line), std::string::npos) << line << ini;
}

class ClickOrKeyHitTest : public testsupport::TScreenTest {};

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

// ---- The real program ----

// The Data folder `from` at `to` as links, except the file at `copied` (a
// path inside it), which is a copy of its own there: the program's opening of
// it then shows in a watch on the copy's folder.
void MirrorData(const fs::path& from, const fs::path& to, const fs::path& copied) {
  if (copied.empty()) {
    fs::create_directory_symlink(from, to);
    return;
  }
  fs::create_directories(to);
  const fs::path first = *copied.begin();
  for (const fs::directory_entry& e : fs::directory_iterator(from)) {
    const fs::path name = e.path().filename();
    if (name != first)
      fs::create_symlink(e.path(), to / name);
    else if (copied == first)
      fs::copy_file(e.path(), to / name);
    else
      MirrorData(e.path(), to / name, copied.lexically_relative(first));
  }
}

// One run of the built program, laid out as installed in a folder of its
// own, with its own data home, runtime folder (so its own single-instance
// lock) and output file, started headless. Its moment is an inotify event in
// its folder; the terminate request is sent then, and a second one when the
// exit routine writes "GoodExit.dat".
struct TProgramRun {
  const char* moment;
  fs::path watched;   // folder of the moment's event, relative to root
  const char* entry;  // name in it
  uint32_t mask;      // IN_CREATE or IN_OPEN
  fs::path copied;    // the file inside Data that must be a copy, if any

  fs::path root{}, shared{};
  int notify = -1;
  int momentWatch = -1, exitWatch = -1;
  pid_t pid = -1;
  int requests = 0;
  bool ended = false;
  int status = 0;
  std::chrono::steady_clock::time_point requestedAt{};

  void Request() {
    if (kill(pid, SIGTERM) == 0) ++requests;
    if (requests == 1) requestedAt = std::chrono::steady_clock::now();
  }
  // The names of the events waiting in the watch, with their watch.
  std::vector<std::pair<int, std::string>> Events() {
    std::vector<std::pair<int, std::string>> out;
    alignas(inotify_event) char buf[16384];
    for (ssize_t n; (n = read(notify, buf, sizeof buf)) > 0;) {
      for (char* p = buf; p < buf + n;) {
        const auto* e = reinterpret_cast<const inotify_event*>(p);
        if (e->len > 0) out.emplace_back(e->wd, std::string(e->name));
        p += sizeof(inotify_event) + e->len;
      }
    }
    return out;
  }
};

std::vector<std::string> ProgramEnvironment(const fs::path& root) {
  return testsupport::ProgramEnvironment(root / "share", root / "run");
}

// A window close or terminate request is never lost: exactly one terminate
// signal at each moment of the start-up, to a run of its own (all runs side
// by side), ends the program through the exit routine: exit code 0, the
// clean-exit marker, no error log, no output. Every run has loaded the game
// (the high-score file is written late in the loading), so the request was
// kept until the main loop. A second request while the exit routine runs
// does not end the program part-way.
TEST(GameProgramTest, OneTerminateRequestAtAnyMomentOfTheStartUpEndsItCleanly) {
  const fs::path data = DataFolder();
  const fs::path built = data.parent_path() / "quillomar";
  ASSERT_TRUE(fs::exists(built)) << built << " is not built";
  const TString temp = testsupport::MakeTempFolder();
  ASSERT_FALSE(temp.empty());
  const fs::path base = platform::ToUtf8(temp);

  TProgramRun runs[] = {
      {"at the single-instance lock, before the event layer starts", "run", "Quillomar.lock", IN_CREATE, ""},
      {"during the first start-up picture", "app/Data", "BrackwellSplash.jpg", IN_OPEN, "BrackwellSplash.jpg"},
      {"while loading (the text table)", "app/Data/text", "gametext.txt", IN_OPEN, "text/gametext.txt"},
      {"as the loading ends (the title music)", "app/Data/music", "title.ogg", IN_OPEN, "music/title.ogg"},
  };
  // Whatever stops the test early, no run outlives it.
  struct TEndRuns {
    TProgramRun* first;
    TProgramRun* last;
    ~TEndRuns() {
      for (TProgramRun* r = first; r != last; ++r) {
        if (r->pid > 0 && !r->ended && kill(r->pid, SIGKILL) == 0) waitpid(r->pid, nullptr, 0);
        if (r->notify >= 0) close(r->notify);
      }
    }
  } endRuns{std::begin(runs), std::end(runs)};
  int index = 0;
  for (TProgramRun& r : runs) {
    r.root = base / std::to_string(index++);
    r.shared = r.root / "share" / "Tessaly" / "Quillomar";
    fs::create_directories(r.root / "app");
    fs::create_directories(r.root / "share");
    fs::create_directories(r.root / "run");
    fs::permissions(r.root / "run", fs::perms::owner_all, fs::perm_options::replace);
    fs::copy_file(built, r.root / "app" / "quillomar");
    MirrorData(data, r.root / "app" / "Data", r.copied);
    r.notify = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(r.notify, 0);
    r.momentWatch = inotify_add_watch(r.notify, (r.root / r.watched).c_str(), r.mask);
    ASSERT_GE(r.momentWatch, 0) << r.watched;
  }
  for (TProgramRun& r : runs) {
    const std::string program = (r.root / "app" / "quillomar").string();
    std::vector<std::string> env = ProgramEnvironment(r.root);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    const int out = open((r.root / "output.txt").c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    ASSERT_GE(out, 0);
    r.pid = fork();
    if (r.pid == 0) {
      dup2(out, 1);
      dup2(out, 2);
      execve(program.c_str(), argv, envp.data());
      _exit(127);
    }
    close(out);
    ASSERT_GT(r.pid, 0);
  }

  using Clock = std::chrono::steady_clock;
  const auto giveUp = Clock::now() + std::chrono::seconds(60);
  const auto allowed = std::chrono::seconds(20);  // from the request to the end
  auto running = [&] { return std::any_of(std::begin(runs), std::end(runs), [](auto& r) { return !r.ended; }); };
  while (running() && Clock::now() < giveUp) {
    std::vector<pollfd> fds;
    for (TProgramRun& r : runs) fds.push_back({r.notify, POLLIN, 0});
    poll(fds.data(), fds.size(), 10);
    for (TProgramRun& r : runs) {
      if (r.ended) continue;
      for (const auto& [watch, name] : r.Events()) {
        if (watch == r.momentWatch && name == r.entry && r.requests == 0) r.Request();
        if (watch == r.exitWatch && name == "GoodExit.dat" && r.requests == 1) r.Request();
      }
      if (r.requests == 1 && r.exitWatch < 0 && fs::is_directory(r.shared)) {
        r.exitWatch = inotify_add_watch(r.notify, r.shared.c_str(), IN_CREATE);
        if (fs::exists(r.shared / "GoodExit.dat")) r.Request();
      }
      if (waitpid(r.pid, &r.status, WNOHANG) == r.pid) {
        r.ended = true;
      } else if (r.requests > 0 && Clock::now() - r.requestedAt > allowed) {
        ADD_FAILURE() << r.moment << ": still running 20 s after the request";
        kill(r.pid, SIGKILL);
        waitpid(r.pid, &r.status, 0);
        r.ended = true;
      }
    }
  }
  for (TProgramRun& r : runs) {
    SCOPED_TRACE(r.moment);
    if (!r.ended) {
      ADD_FAILURE() << "the moment never came, or the program never ended";
      kill(r.pid, SIGKILL);
      waitpid(r.pid, &r.status, 0);
      r.ended = true;
    }
    EXPECT_GE(r.requests, 1);
    EXPECT_TRUE(WIFEXITED(r.status) && WEXITSTATUS(r.status) == 0) << r.status;
    EXPECT_TRUE(fs::exists(r.shared / "quorl.dat"));
    EXPECT_TRUE(fs::exists(r.shared / "GoodExit.dat"));
    EXPECT_FALSE(fs::exists(r.shared / "ErrorLog.txt"));
    std::ifstream log(r.root / "output.txt");
    std::ostringstream bytes;
    bytes << log.rdbuf();
    const std::string output = bytes.str();
    EXPECT_EQ(output, "");
  }
  testsupport::RemoveTree(temp);
}

}  // namespace
