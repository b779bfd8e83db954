// The level-selection map on the real data: the chapter, position and reached
// chapters read from the profile (a level beyond the map kept on it), the
// zoom in that holds back every input and ends with the buttons and the
// pointer on the current chapter, marker clicks (refused, current level, a
// chapter's first level once everything is open), Space, Enter and "start",
// the choice saved at once, the zoom-out that starts where the view was and
// ends in the fade to the story book with the screen beside the map cleared,
// "back" and Escape to the title, edge scrolling kept inside the map and
// stopped while the pointer is outside the window, overlapping markers, the
// title music kept from the title and book, and the level stars drawn.
#include "game/screens/levelselect.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/fixedratelogic.h"
#include "core/game.h"
#include "core/gamechannel.h"
#include "core/gameimage.h"
#include "core/gametext.h"
#include "core/imagebank.h"
#include "core/keys.h"
#include "core/profile.h"
#include "core/soundbank.h"
#include "core/startup.h"
#include "game/player.h"
#include "game/screens/book.h"
#include "game/screens/gamescreen.h"
#include "game/screens/title.h"
#include "platform/draw.h"
#include "platform/image.h"
#include "support/realdata.h"
#include "support/screenfixture.h"
#include "support/toolkitlayer.h"
#include "toolkit/animation.h"
#include "toolkit/button.h"
#include "toolkit/loadingscreen.h"
#include "toolkit/menu.h"
#include "toolkit/shapes.h"
#include "toolkit/sprite.h"

namespace {

namespace fs = std::filesystem;

using testsupport::DataFolder;
using testsupport::RealDataFolder;

// The map on the real pictures, menus, fonts and text, the two bank stars,
// counted bank sounds, a profile in the test's folder, the story book and the
// in-game screen (whose player the map reads) as the start-up makes them; the
// map entered from a screen of the test's own.
class LevelSelectTest : public testsupport::TScreenTest {
 protected:
  void SetUp() override {
    TScreenTest::SetUp();
    ASSERT_TRUE(fs::is_directory(DataFolder() / "graphics")) << DataFolder() << " is not built";
    OpenTestDisplay();
    testsupport::InstallToolkitLayerAfterGame();
    Game->ExitScreen = std::make_shared<TExitScreen>();
    Game->DataPrefix = platform::FromUtf8(DataFolder().parent_path().string() + "/");
    Game->ImagePath = RealDataFolder("graphics");
    Game->MenuPath = RealDataFolder("menus");
    Game->SoundPath = RealDataFolder("sound");
    Game->TextPath = RealDataFolder("text");
    Game->ProfilePath = TempFolder() + u"profiles/";
    Game->MaxLevels = 50;
    Game->Music = 0;
    Game->ChannelsCreate(16);
    FontFolder = Game->DataPrefix + u"Data/fonts/";
    LoadStartupFonts();
    GameText = TGameText::Create(u"gametext.txt");
    ImageBank = TImageBank::Create(Game->ImagePath);
    ImageBank->Load(u"starinactive", u"", -1, 1);
    ImageBank->Load(u"staractive", u"", -1, 1);
    SoundBank = TSoundBank::Create(Game->SoundPath);
    SoundBank->Insert(u"TORNADOMAP", Tornado);
    SoundBank->Insert(u"INVALID", Invalid);
    WriteFile("profiles/keep", "");
    Game->CurrentProfile = TProfile::Create(u"Ann");
    BookScreen = std::make_shared<TBookScreen>();
    GameScreen = std::make_shared<TGameScreen>();
    Opener = std::make_shared<TScreen>();
    Game->LastTScreen = Opener;
    Map = std::make_shared<TLevelSelectScreen>();
    LevelSelectScreen = Map;
  }
  void TearDown() override {
    if (Map->Menu) Map->Kill();
    LevelSelectScreen.reset();
    Map.reset();
    BookScreen.reset();
    GameScreen.reset();
    ImageBank.reset();
    SoundBank.reset();
    testsupport::ReleaseRealFontsAndTexts();
    TScreenTest::TearDown();
  }

  // The profile at this level with this many levels unlocked, read into the
  // player as a game's start reads it.
  void Progress(int level, int unlocked) {
    Game->CurrentProfile->CurrentLevel = level;
    Game->CurrentProfile->LockedLevel = unlocked + 1;
    GameScreen->Player->ReadProfile(Game->CurrentProfile, 0);
  }
  void Enter() {
    Map->Load();
    Map->Start();
  }
  // Ticks until the zoom has ended (at most 1000).
  void EndZoom() {
    for (int i = 0; i < 1000 && Map->Zoom->Active; ++i) Map->Logic();
  }
  // The pointer over the marker of chapter (1..10), clicked when asked.
  void PointAtChapter(int chapter, bool click) {
    const TAccuratePoint& c = *Map->Coords[size_t(chapter - 1)];
    Pointer(int(c.X + Map->ScrollX), int(c.Y + Map->ScrollY), click);
  }
  // The level saved in the profile's file.
  int SavedLevel() {
    std::shared_ptr<TProfile> again = TProfile::Create(u"Ann");
    again->Load();
    return again->CurrentLevel;
  }
  std::shared_ptr<TButton> Button(const TString& name) { return Map->Menu->FindButton(name); }

  std::shared_ptr<testsupport::CountingSound> Tornado = std::make_shared<testsupport::CountingSound>();
  std::shared_ptr<testsupport::CountingSound> Invalid = std::make_shared<testsupport::CountingSound>();
  std::shared_ptr<TScreen> Opener;
  std::shared_ptr<TLevelSelectScreen> Map;
};

TEST_F(LevelSelectTest, ReadsChapterPositionAndReachedChaptersFromTheProfile) {
  struct Case {
    int level, unlocked, maxLevels;
    int chapter, subLevel, chapterUnlocked;
  } cases[] = {
      {1, 1, 50, 1, 1, 1},
      {3, 5, 50, 1, 3, 1},
      {6, 6, 50, 2, 1, 2},
      {23, 50, 50, 5, 3, 10},
      {50, 50, 50, 10, 5, 10},
      {1, 0, 50, 1, 1, 0},
      // A framework allowing more levels than the map has markers.
      {57, 60, 60, 10, 5, 12},
      {1, INT_MAX - 1, 50, 1, 1, 429496730},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << ", unlocked " << c.unlocked);
    Game->MaxLevels = c.maxLevels;
    Progress(c.level, c.unlocked);
    Enter();
    EXPECT_EQ(Map->Chapter, c.chapter);
    EXPECT_EQ(Map->SubLevel, c.subLevel);
    EXPECT_EQ(Map->ChapterUnlocked, c.chapterUnlocked);
    EXPECT_EQ(Map->LastMOIndex, c.chapter - 1);
    EndZoom();
    Map->Draw();
    Map->Kill();
  }
}

TEST_F(LevelSelectTest, ZoomInHoldsBackInputAndEndsOnTheCurrentChapter) {
  Progress(43, 45);  // chapter 9, near the map's left edge
  Game->CurrentProfile->Save();
  Enter();
  EXPECT_EQ(Tornado->plays, 1);
  EXPECT_EQ(Game->Mouse->Active, 0);
  EXPECT_EQ(Button(u"back")->Active, 0);
  EXPECT_EQ(Button(u"start")->Active, 0);
  const float m = float(ScreenHeight) / float(Map->Image->Height() - 250);
  EXPECT_NEAR(1 - Map->Scale, m, 0.02f);

  // Clicks and keys during the zoom choose nothing.
  PointAtChapter(9, true);
  HitKey(32);
  HitKey(13);
  Map->Logic();
  EXPECT_EQ(Map->ZoomIn, 1);
  EXPECT_EQ(SavedLevel(), 43);
  // The main loop's ticks would not keep them.
  FlushInput();

  EndZoom();
  EXPECT_EQ(Map->Scale, 0);
  EXPECT_EQ(Button(u"back")->Active, 1);
  EXPECT_EQ(Button(u"start")->Active, 1);
  EXPECT_EQ(Game->Mouse->Active, 1);
  // The view is centred on the marker as far as the map allows.
  const TAccuratePoint& c = *Map->Coords[8];
  EXPECT_FLOAT_EQ(Map->ScrollX, 0);
  EXPECT_FLOAT_EQ(Map->ScrollY, float(ScreenHeight / 2) - c.Y);
  EXPECT_EQ(Game->Mouse->x, int(c.X + Map->ScrollX + 20));
  EXPECT_EQ(Game->Mouse->y, int(c.Y + Map->ScrollY));
  for (const auto& cloud : Map->Clouds) EXPECT_TRUE(cloud);
}

TEST_F(LevelSelectTest, MarkerClicksChooseOrRefuse) {
  struct Case {
    int level, unlocked, clicked;
    int chosen;  // 0: refused
    int clickedIndex;
  } cases[] = {
      {1, 1, 2, 0, -1},                       // a new profile: only chapter 1
      {1, 1, 1, 1, 0},    {8, 12, 4, 0, -1},  // locked
      {8, 12, 3, 0, 2},                       // reached, but not everything open
      {8, 12, 2, 8, 1},                       // the current level, not the chapter's first
      {23, 50, 7, 31, 6},                     // everything open: the chapter's first level
      {23, 50, 5, 23, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.clicked + 100 * c.level);
    Progress(c.level, c.unlocked);
    Game->CurrentProfile->Save();
    Invalid->plays = 0;
    Enter();
    EndZoom();
    PointAtChapter(c.clicked, true);
    Map->Logic();
    EXPECT_EQ(Map->MOIndex, c.clicked - 1);
    if (c.chosen == 0) {
      EXPECT_EQ(Invalid->plays, 1);
      EXPECT_EQ(Map->ZoomIn, 1);
      EXPECT_EQ(SavedLevel(), c.level);
    } else {
      EXPECT_EQ(Invalid->plays, 0);
      EXPECT_EQ(Map->ZoomIn, 0);
      EXPECT_EQ(SavedLevel(), c.chosen);
      EXPECT_EQ(Map->Chapter, (c.chosen - 1) / 5 + 1);
      EXPECT_EQ(Button(u"start")->Active, 0);
    }
    EXPECT_EQ(Map->ClickedIndex, c.clickedIndex);
    Map->Kill();
  }
}

TEST_F(LevelSelectTest, SpaceEnterAndStartChooseTheCurrentLevel) {
  for (int way = 0; way < 3; ++way) {
    SCOPED_TRACE(way);
    Progress(13, 50);
    Enter();
    EndZoom();
    Pointer(400, 300);
    if (way == 0) HitKey(32);
    if (way == 1) HitKey(13);
    if (way == 2) {
      std::shared_ptr<TButton> start = Button(u"start");
      Pointer(int(start->x) + start->w / 2, int(start->y) + start->h / 2, true);
    }
    Map->Logic();
    EXPECT_EQ(Map->ZoomIn, 0);
    EXPECT_EQ(SavedLevel(), 13);
    EXPECT_EQ(Map->ClickedIndex, 2);
    Map->Kill();
  }
}

TEST_F(LevelSelectTest, ZoomOutStartsFromTheViewAndFadesToTheBook) {
  Progress(23, 50);
  Enter();
  EndZoom();
  Pointer(400, 300);
  const int tornadoes = Tornado->plays;
  HitKey(32);
  Map->Logic();
  EXPECT_EQ(Tornado->plays, tornadoes + 1);
  EXPECT_EQ(Map->LastX, int(Map->ScrollX));
  Map->Draw();
  EXPECT_NEAR(Map->ScrollX, float(Map->LastX), 1.0f);
  EXPECT_NEAR(Map->ScrollY, float(Map->LastY), 1.0f);
  EXPECT_FALSE(Game->GameFade->Active);

  // Keys during the zoom-out change nothing.
  HitKey(32);
  for (int i = 0; i < 1000 && !Game->GameFade->Active; ++i) Map->Logic();
  EXPECT_TRUE(Game->GameFade->Active);
  EXPECT_EQ(Game->DestinationTScreen, std::shared_ptr<TScreen>(BookScreen));
  EXPECT_EQ(BookScreen->FinalDestination, std::static_pointer_cast<TScreen>(GameScreen));
  EXPECT_EQ(BookScreen->ShowTornado, 0);
  EXPECT_EQ(Tornado->plays, tornadoes + 1);
  // Zoomed out to 2m - 1 and kept there while the fade runs.
  const float m = float(ScreenHeight) / float(Map->Image->Height() - 250);
  Map->Logic();
  EXPECT_NEAR(1 - Map->Scale, 2 * m - 1, 0.001f);
  Map->Draw();
}

TEST_F(LevelSelectTest, BackAndEscapeLeadToTheTitle) {
  TitleScreen = std::make_shared<TTitleScreen>();
  const std::shared_ptr<TScreen> title = TitleScreen;
  Enter();
  Game->DestinationTScreen = nullptr;
  EXPECT_EQ(Map->SetEscDestination(), 0);
  EXPECT_EQ(Game->DestinationTScreen, title);
  EXPECT_EQ(Game->FadeMusic, 0);

  EndZoom();
  Game->DestinationTScreen = nullptr;
  std::shared_ptr<TButton> back = Button(u"back");
  Pointer(int(back->x) + back->w / 2, int(back->y) + back->h / 2, true);
  Map->Logic();
  EXPECT_TRUE(Game->GameFade->Active);
  EXPECT_EQ(Game->DestinationTScreen, title);
  EXPECT_EQ(Map->ZoomIn, 1);
}

TEST_F(LevelSelectTest, EdgeScrollingStaysInsideTheMap) {
  Progress(1, 1);
  Enter();
  EndZoom();
  const float minX = float(ScreenWidth - Map->Image->Width()), minY = float(ScreenHeight - Map->Image->Height());
  Pointer(ScreenWidth - 1, ScreenHeight - 1);
  for (int i = 0; i < 2000; ++i) Map->Logic();
  EXPECT_FLOAT_EQ(Map->ScrollX, minX);
  EXPECT_FLOAT_EQ(Map->ScrollY, minY);
  Pointer(0, 0);
  Map->Logic();
  EXPECT_NEAR(Map->ScrollX, minX + 2, 0.01f);  // the top speed at the very edge
  for (int i = 0; i < 2000; ++i) Map->Logic();
  EXPECT_FLOAT_EQ(Map->ScrollX, 0);
  EXPECT_FLOAT_EQ(Map->ScrollY, 0);
  // Between the margins nothing moves.
  Pointer(400, 300);
  Map->Logic();
  EXPECT_FLOAT_EQ(Map->ScrollX, 0);
}

TEST_F(LevelSelectTest, NoEdgeScrollingWhileThePointerIsOutsideTheWindow) {
  Progress(1, 1);  // chapter 1, on the map's right: the view can scroll left
  Enter();
  EndZoom();
  const float x = Map->ScrollX, y = Map->ScrollY;
  ASSERT_LT(x, 0);
  // Left at the window's top-left corner, the position stays there.
  Pointer(0, 0);
  MouseOutsideWindow = 1;
  for (int i = 0; i < 100; ++i) Map->Logic();
  MouseOutsideWindow = 0;
  EXPECT_FLOAT_EQ(Map->ScrollX, x);
  EXPECT_FLOAT_EQ(Map->ScrollY, y);
  Map->Logic();
  EXPECT_NEAR(Map->ScrollX, x + 2, 0.01f);
}

TEST_F(LevelSelectTest, ZoomedOutTheScreenBesideTheMapIsCleared) {
  Progress(23, 50);
  Enter();
  EndZoom();
  HitKey(32);
  for (int i = 0; i < 1000 && !Game->GameFade->Active; ++i) Map->Logic();
  ASSERT_TRUE(Game->GameFade->Active);
  for (auto& cloud : Map->Clouds) cloud.reset();
  Map->Draw();  // places the view of the zoom
  // At the final scale the map lies against the right and bottom edges.
  const float k = 1 - Map->Scale;
  ASSERT_GT(Map->ScrollX, 100);
  ASSERT_GT(Map->ScrollY, 20);
  EXPECT_NEAR(Map->ScrollX + float(Map->Image->Width()) * k, float(ScreenWidth), 1);
  // What an earlier frame left in the back buffer.
  platform::SetColour(255, 255, 255);
  platform::FillRect(0, 0, float(ScreenWidth), float(ScreenHeight));
  Map->Draw();
  EXPECT_EQ(Pixel(int(Map->ScrollX) / 2, 300), 0xFF000000u);
  EXPECT_EQ(Pixel(ScreenWidth - 10, int(Map->ScrollY) / 2), 0xFF000000u);
  EXPECT_NE(Pixel(int(Map->ScrollX) + 200, 300), 0xFF000000u);
  EXPECT_NE(Pixel(int(Map->ScrollX) + 200, 300), 0xFFFFFFFFu);
}

TEST_F(LevelSelectTest, OverlappingMarkersSelectTheLowerChapter) {
  Progress(1, 1);
  Enter();
  EndZoom();
  // Inside the boxes of chapters 7 (373, 160) and 8 (354, 228).
  Pointer(int(360 + Map->ScrollX), int(180 + Map->ScrollY));
  Map->Logic();
  EXPECT_EQ(Map->MOIndex, 6);
  EXPECT_EQ(Map->LastMOIndex, 6);
  // Away from every marker the name stays on the last one.
  Pointer(int(1000 + Map->ScrollX), int(1000 + Map->ScrollY));
  Map->Logic();
  EXPECT_EQ(Map->MOIndex, -1);
  EXPECT_EQ(Map->LastMOIndex, 6);
}

TEST_F(LevelSelectTest, TitleMusicPlaysOnFromTheTitleAndBook) {
  Game->MusicFileName = u"level3.ogg";
  Game->LastTScreen = BookScreen;
  Enter();
  EXPECT_EQ(Game->MusicFileName, u"level3.ogg");
  Map->Kill();
  Game->LastTScreen = Opener;
  Enter();
  EXPECT_EQ(Game->MusicFileName, u"title.ogg");
}

TEST_F(LevelSelectTest, StarsShowTheLevelsDoneInTheChapter) {
  struct Case {
    int level;
    bool firstLit;
  } cases[] = {{11, false}, {13, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    Progress(c.level, c.level);
    Enter();
    EndZoom();
    for (auto& cloud : Map->Clouds) cloud.reset();
    Pointer(400, 300);
    // Unturned, the marker between stars 1 and 5 looks the same on both sides.
    Map->Angle = 0;
    Map->Draw();
    const TAccuratePoint& p = *Map->Coords[2];
    auto star = [&](int s) {
      return Pixel(int(p.X + Map->ScrollX) + Map->StarCoords[s - 1][0],
                   int(p.Y + Map->ScrollY) + Map->StarCoords[s - 1][1]);
    };
    EXPECT_EQ(star(1) != star(5), c.firstLit);
    Map->Kill();
  }
}

}  // namespace
