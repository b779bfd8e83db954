// The options screen on the real data: the layout it loads from the
// settings, sliders that apply at once without saving, the sound slider's
// click not stacked while it plays, the full-screen button's picture
// following the display (also when Alt+Enter switched it), and the way out
// by OK or Escape back to the opener (also after the credits) with the
// settings saved only then.
#include "game/screens/options.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "core/fixedratelogic.h"
#include "core/game.h"
#include "core/gameimage.h"
#include "core/gamesound.h"
#include "core/gametext.h"
#include "core/inifile.h"
#include "core/startup.h"
#include "game/screens/credits.h"
#include "platform/audio.h"
#include "platform/display.h"
#include "platform/draw.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "support/realdata.h"
#include "support/screenswitch.h"
#include "toolkit/button.h"
#include "toolkit/loadingscreen.h"
#include "toolkit/menu.h"
#include "toolkit/slider.h"
#include "toolkit/sprite.h"

namespace {

using testsupport::Inject;
using testsupport::TicksUntilSwitch;

// Counts its plays and really plays, so that its channel is busy for the
// sound's length.
class CountedSound : public TGameSound {
 public:
  // Counts before handing over to the base class, so a play is counted whatever the base returns.
  // The channel is passed by reference, and the caller goes on to ask that same channel whether it
  // is playing.
  int PlayInChannel(std::shared_ptr<platform::TChannel>& channel, float pan) override {
    ++plays;
    return TGameSound::PlayInChannel(channel, pan);
  }
  int plays = 0;
};

// Game on the real data with its shared folder in the test's folder, the
// toolkit's part of the layer table, an open window, the fonts and the text table; the options
// and credits screens made as the start-up makes them, the options opened
// from a stand-in for the in-game screen.
class OptionsTest : public testsupport::TRealDataScreenTest {
 protected:
  void SetUp() override {
    TRealDataScreenTest::SetUp();
    // A failed ASSERT in the base SetUp leaves only that function, so without this check the lines
    // below would run on a half-built game.
    if (HasFatalFailure()) return;
    // The name carries no extension, while the file that appears after a save is options.ini, as
    // Settings() spells it.
    Game->Ini->FileName = Game->SubPath + u"options";
    Game->Driver = 1;
    Game->WindowHandle = platform::ActiveWindowHandle();
    FlipSync = 0;
    Opener = std::make_shared<TScreen>();
    Opener->name = u"game";
    OptionsScreen = std::make_shared<TOptionsScreen>();
    CreditsScreen = std::make_shared<TCreditsScreen>();
    // OK and Escape lead back to this screen. It is set once here, so it has to survive a visit to
    // the credits.
    OptionsScreen->Destination = Opener;
    FlushInput();
  }
  // The flip setting and the desktop size live outside the fixture, so they are put back here;
  // otherwise the 1280 by 1024 desktop of the display tests would carry over into later ones. The
  // screens are released before the base class takes down the game they use.
  void TearDown() override {
    FlushInput();
    OptionsScreen.reset();
    CreditsScreen.reset();
    FlipSync = 1;
    platform::test::OverrideDesktop(0, 0, 0);
    TRealDataScreenTest::TearDown();
  }

  TString Settings() const { return Game->SubPath + u"options.ini"; }
  // A save leaves this marker beside the settings file, so tests that expect no save look for
  // either of the two.
  TString Marker() const { return Game->SubPath + u"inichanged.dat"; }
  static bool Exists(const TString& path) { return platform::PathKind(path) != platform::PATH_NONE; }
  // Opened as binary so that the CR LF line ends reach the caller unchanged. A missing file gives
  // an empty string, which makes a search in it fail instead of stopping the test.
  static std::string Read(const TString& path) {
    std::ifstream in(platform::ToUtf8(path), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

  // Looks in the menu the screen holds now, so it can be used only between PreStart and Kill,
  // which releases the menu.
  std::shared_ptr<TButton> Button(const TString& name) const { return OptionsScreen->Menu->FindButton(name); }

  // A button held down at (x, y) without a new hit: a slider drag.
  static void Drag(int x, int y) {
    Game->Mouse->x = x;
    Game->Mouse->y = y;
    Game->Mouse->b1 = 1;
    // Must follow the change to b1, so that the totals take in the held button.
    Game->Mouse->CalcButtonTotals();
  }
  // A click on the centre of the button through the options screen's tick.
  void ClickOnOptions(const TString& name) {
    std::shared_ptr<TButton> b = Button(name);
    // The ASSERT returns from this helper alone; the calling test records the failure and carries
    // on.
    ASSERT_TRUE(b) << platform::ToUtf8(name);
    Pointer(int(b->x) + b->w / 2, int(b->y) + b->h / 2, true);
    // Ticks the screen directly, without the event queue or the fade that LogicWrapper brings in.
    OptionsScreen->Logic();
  }

  // A click through the event queue on the named button of the current
  // screen, and the tick that takes it.
  static void ClickThroughEvents(const TString& name) {
    // Takes the menu of whichever screen is current, so the same helper serves the options and the
    // credits.
    std::shared_ptr<TButton> b = Game->CurrentTScreen->Menu->FindButton(name);
    ASSERT_TRUE(b) << platform::ToUtf8(name);
    const int cx = int(b->x) + b->w / 2, cy = int(b->y) + b->h / 2;
    Inject(platform::TEventKind::MouseMove, 0, cx, cy);
    // The move gets a tick of its own, so the pointer already rests on the button when the press
    // arrives.
    Game->LogicWrapper();
    Inject(platform::TEventKind::MouseDown, 1, cx, cy);
    Game->LogicWrapper();
    // The click has only started the fade here; the screen changes later, and TicksUntilSwitch
    // counts the ticks until then.
    EXPECT_EQ(Game->GameFade->Active, 1) << platform::ToUtf8(name);
  }
  static void EscapeThroughEvents() {
    Inject(platform::TEventKind::KeyDown, platform::key::ESCAPE);
    Game->LogicWrapper();
    EXPECT_EQ(Game->GameFade->Active, 1);
  }

  std::shared_ptr<TScreen> Opener;
};

TEST_F(OptionsTest, LoadLaysOutTheMenuAndSlidersFromTheSettings) {
  struct {
    int fullScreen;
    const char16_t* picture;
  } cases[] = {{1, u"ON"}, {0, u"OFF"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fullScreen);
    Game->FullScreen = c.fullScreen;
    Game->MusicVolume = 35;
    Game->SoundVolume = 60;
    Game->Particles = 0;
    // Set to 1 so that the 0 expected below can only come from PreStart.
    Game->FadeMusic = 1;
    OptionsScreen->PreStart();
    TOptionsScreen& s = *OptionsScreen;
    EXPECT_EQ(Game->CurrentTScreen, OptionsScreen);
    EXPECT_EQ(s.name, u"options");
    EXPECT_EQ(Game->FadeMusic, 0);
    ASSERT_TRUE(s.Image && s.OptionsLabel && s.FullscreenLabel && s.ChannelClick);
    EXPECT_EQ(s.MusicLabel->midhandled, 1);

    ASSERT_EQ(s.Menu->Count(), 3);
    std::shared_ptr<TButton> toggle = Button(u"fullscreen"), ok = Button(u"ok"), credits = Button(u"credits");
    ASSERT_TRUE(toggle && ok && credits);
    EXPECT_EQ(toggle->image->name, c.picture);
    // The division is in whole pixels: a difference of 601 between screen and button width gives
    // 300, and the button stands at 395.
    EXPECT_EQ(toggle->x, float((ScreenWidth - toggle->w) / 2 + 95));
    EXPECT_EQ(toggle->y, 403.0f);
    EXPECT_EQ(ok->OKButton, 1);
    EXPECT_EQ(ok->x, float((ScreenWidth - ok->w) / 2 + 14));
    EXPECT_EQ(ok->y, float(ScreenHeight - ok->h - 15 - 30));
    EXPECT_EQ(credits->x, float((ScreenWidth - credits->w) / 2 + 14));
    EXPECT_EQ(credits->y, 454.0f);
    for (const auto& b : {toggle, ok, credits}) EXPECT_EQ(b->SoundClick, s.Menu->SoundClick);

    const struct {
      std::shared_ptr<TSlider> slider;
      float y;
      int value;
    } sliders[] = {{s.MusicSlider, 150, 35}, {s.SoundSlider, 246, 60}, {s.DetailSlider, 342, 0}};
    for (const auto& sl : sliders) {
      ASSERT_TRUE(sl.slider);
      EXPECT_EQ(sl.slider->x, 274.0f);
      EXPECT_EQ(sl.slider->y, sl.y);
      EXPECT_EQ(sl.slider->Value, sl.value);
      EXPECT_EQ(sl.slider->Border, 20);
    }
    // Both passes use the same screen object, so the second PreStart has to build everything anew
    // after this.
    s.Kill();
    EXPECT_FALSE(s.MusicSlider || s.FullscreenLabel || s.ChannelClick || s.Menu);
  }
  EXPECT_FALSE(Exists(Settings()));
}

TEST_F(OptionsTest, SlidersApplyAtOnceAndSaveNothing) {
  Game->MusicChannel = platform::NewChannel();
  Game->MusicVolume = 50;
  OptionsScreen->PreStart();
  TOptionsScreen& s = *OptionsScreen;
  // Five pixels in from an end lies within the slider's border of 20, where the exact end values 0
  // and 100 are expected.
  const int left = int(s.MusicSlider->x) + 5, right = int(s.MusicSlider->x) + s.MusicSlider->w - 5;
  struct {
    std::shared_ptr<TSlider> slider;
    int x;
    // Points at the game's own field, so the check reads the value as it stands after the tick.
    int* setting;
    int expected;
  } cases[] = {
      {s.MusicSlider, left, &Game->MusicVolume, 0},   {s.MusicSlider, right, &Game->MusicVolume, 100},
      {s.SoundSlider, left, &Game->SoundVolume, 0},   {s.DetailSlider, left, &Game->Particles, 0},
      {s.DetailSlider, right, &Game->Particles, 100},
  };
  for (const auto& c : cases) {
    // The button is not released between cases, so a slider must also take a pointer that arrives
    // with the button already down.
    Drag(c.x, int(c.slider->y) + c.slider->h / 2);
    s.Logic();
    EXPECT_EQ(*c.setting, c.expected) << platform::ToUtf8(c.slider->name) << " at " << c.x;
  }
  // The music follows its slider in the same tick.
  Drag(int(s.MusicSlider->x) + s.MusicSlider->w / 2, int(s.MusicSlider->y) + 2);
  s.Logic();
  EXPECT_EQ(Game->MusicVolume, s.MusicSlider->Value);
  // The setting runs from 0 to 100 and the channel's volume from 0 to 1: 50 becomes 0.5.
  EXPECT_NEAR(Game->MusicChannel->Volume(), float(s.MusicSlider->Value) / 100.0f, 1e-6);
  // Released, the slider changes nothing more.
  Game->Mouse->ClearButtons();
  Game->Mouse->x = left;
  s.Logic();
  EXPECT_EQ(Game->MusicVolume, s.MusicSlider->Value);
  EXPECT_FALSE(Exists(Settings()));
  EXPECT_FALSE(Exists(Marker()));
}

TEST_F(OptionsTest, DraggingTheSoundSliderClicksOnceAtATime) {
  ASSERT_TRUE(platform::SelectAudioDriver(u"OpenAL Generic Software"));
  // Sound moves on here only when the test renders it, so the click's length does not depend on
  // the machine's speed.
  ASSERT_TRUE(platform::test::LoopbackAudio());
  OptionsScreen->PreStart();
  TOptionsScreen& s = *OptionsScreen;
  auto click = std::make_shared<CountedSound>();
  click->Load(Game->SoundPath + u"buttonclick.wav", 0);
  // The counted sound replaces the shared click on both the OK button and the menu, so a click
  // taken from either is counted.
  Button(u"ok")->SoundClick = click;
  s.Menu->SoundClick = click;

  const int y = int(s.SoundSlider->y) + 2;
  Drag(int(s.SoundSlider->x) + 30, y);
  s.Logic();
  EXPECT_EQ(click->plays, 1);
  ASSERT_TRUE(s.ChannelClick->Playing());
  // The click sounds at the volume just set.
  EXPECT_NEAR(s.ChannelClick->Volume(), float(Game->SoundVolume) / 100.0f, 1e-6);
  // Nine more drag ticks, at offsets 33 to 57. No audio is rendered meanwhile, so the first click
  // is still playing and must hold back a second.
  for (int x = int(s.SoundSlider->x) + 33; x < int(s.SoundSlider->x) + 60; x += 3) {
    Drag(x, y);
    s.Logic();
  }
  EXPECT_EQ(click->plays, 1);
  EXPECT_EQ(Game->SoundVolume, s.SoundSlider->Value);

  // Two samples, left and right, for each of the 256 frames rendered at a time.
  std::vector<int16_t> buf(2 * 256);
  // The limit of 2000 rounds makes a channel that never falls silent fail the assertion below
  // instead of hanging the test.
  for (int i = 0; i < 2000 && s.ChannelClick->Playing(); ++i) platform::test::RenderAudio(buf.data(), 256);
  ASSERT_FALSE(s.ChannelClick->Playing());
  Drag(int(s.SoundSlider->x) + 80, y);
  s.Logic();
  EXPECT_EQ(click->plays, 2);
}

TEST_F(OptionsTest, TheFullScreenButtonFollowsTheDisplay) {
  // A fixed desktop, set before the display is created, keeps the switch independent of the
  // monitor the test runs on.
  platform::test::OverrideDesktop(1280, 1024, 60);
  Game->FullScreen = 0;
  Game->GraphicsCreate(0);
  OptionsScreen->PreStart();
  EXPECT_EQ(Button(u"fullscreen")->image->name, u"OFF");
  // Kept from before the first click, since the change of picture must not move the button.
  const float x = Button(u"fullscreen")->x, y = Button(u"fullscreen")->y;

  struct {
    int fullScreen;
    const char16_t* picture;
    const char* line;
  } steps[] = {{1, u"ON", "FULL SCREEN=1\r\n"}, {0, u"OFF", "FULL SCREEN=0\r\n"}};
  for (const auto& step : steps) {
    ClickOnOptions(u"fullscreen");
    EXPECT_EQ(Game->FullScreen, step.fullScreen);
    EXPECT_EQ(platform::DisplayFullScreen(), step.fullScreen == 1);
    // Looked up again after the click, so the checks see the button the menu holds now.
    std::shared_ptr<TButton> b = Button(u"fullscreen");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->image->name, step.picture);
    EXPECT_EQ(b->ImageMouseOver->name, TString(step.picture) + u"MO");
    EXPECT_EQ(b->x, x);
    EXPECT_EQ(b->y, y);
    EXPECT_EQ(b->SoundMouseOver, OptionsScreen->Menu->SoundMouseOver);
    EXPECT_EQ(b->SoundClick, OptionsScreen->Menu->SoundClick);
    // The toggle saves at once.
    EXPECT_NE(Read(Settings()).find(step.line), std::string::npos);
  }
}

TEST_F(OptionsTest, TheFullScreenButtonFollowsAltEnterToo) {
  platform::test::OverrideDesktop(1280, 1024, 60);
  Game->FullScreen = 0;
  Game->GraphicsCreate(0);
  OptionsScreen->PreStart();
  // LogicWrapper ticks the current screen, so the options must be current for the keys to reach
  // them.
  ASSERT_EQ(Game->CurrentTScreen, std::static_pointer_cast<TScreen>(OptionsScreen));
  for (const char16_t* picture : {u"ON", u"OFF"}) {
    SCOPED_TRACE(platform::ToUtf8(picture));
    // Alt goes in first, so it is already down when Enter arrives.
    Inject(platform::TEventKind::KeyDown, platform::key::LEFT_ALT);
    Inject(platform::TEventKind::KeyDown, platform::key::ENTER);
    Game->LogicWrapper();
    Inject(platform::TEventKind::KeyUp, platform::key::ENTER);
    Inject(platform::TEventKind::KeyUp, platform::key::LEFT_ALT);
    // The releases get their own tick, so the second pass starts with a fresh press of both keys.
    Game->LogicWrapper();
    // The std::u16string makes this a comparison of text; two plain literals would compare
    // addresses.
    EXPECT_EQ(platform::DisplayFullScreen(), picture == std::u16string(u"ON"));
    std::shared_ptr<TButton> b = Button(u"fullscreen");
    ASSERT_TRUE(b);
    EXPECT_EQ(b->image->name, picture);
    EXPECT_EQ(b->SoundClick, OptionsScreen->Menu->SoundClick);
  }
}

TEST_F(OptionsTest, OkAndEscapeReturnToTheOpenerAlsoAfterTheCredits) {
  struct {
    bool escape;
  } cases[] = {{false}, {true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.escape ? "Escape" : "OK");
    // The Escape key starts its fade before the fade's step of the same tick.
    const int fadeTicksLeft = c.escape ? 99 : 100;
    // The first pass ends with a save, so both files are removed before the second looks for them.
    platform::RemoveFile(Marker());
    platform::RemoveFile(Settings());
    // Starts at 70 and is dragged to 0, so the 0 found later in the slider and in the file must
    // come from the drag.
    Game->MusicVolume = 70;
    OptionsScreen->PreStart();
    Drag(int(OptionsScreen->MusicSlider->x) + 5, int(OptionsScreen->MusicSlider->y) + 2);
    OptionsScreen->Logic();
    ASSERT_EQ(Game->MusicVolume, 0);
    // Releases the drag, so the click on the credits button counts as a new press.
    Game->Mouse->ClearButtons();

    ClickThroughEvents(u"credits");
    EXPECT_EQ(TicksUntilSwitch(), 100);
    ASSERT_EQ(Game->CurrentTScreen, CreditsScreen);
    EXPECT_FALSE(OptionsScreen->MusicSlider);  // killed when left
    EXPECT_EQ(OptionsScreen->Destination, Opener);
    EXPECT_FALSE(Exists(Marker()));  // the credits do not save

    if (c.escape)
      EscapeThroughEvents();
    else
      ClickThroughEvents(u"ok");
    EXPECT_EQ(TicksUntilSwitch(), fadeTicksLeft);
    ASSERT_EQ(Game->CurrentTScreen, OptionsScreen);
    ASSERT_TRUE(OptionsScreen->MusicSlider);
    EXPECT_EQ(OptionsScreen->MusicSlider->Value, 0);  // loaded again from the settings

    if (c.escape)
      EscapeThroughEvents();
    else
      ClickThroughEvents(u"ok");
    EXPECT_EQ(TicksUntilSwitch(), fadeTicksLeft);
    EXPECT_EQ(Game->CurrentTScreen, Opener);
    EXPECT_EQ(Game->LastTScreen, OptionsScreen);
    EXPECT_TRUE(Exists(Marker()));
    EXPECT_NE(Read(Settings()).find("MUSIC VOLUME=0\r\n"), std::string::npos);
  }
}

// A close request fades to the exit screen, which leaves the options as OK
// does: what the player just set is in the settings file. After the
// credits, the change is still saved by the way out of the options.
TEST_F(OptionsTest, ACloseRequestKeepsWhatThePlayerSet) {
  Game->ExitScreen = std::make_shared<TExitScreen>();
  struct {
    const char* what;
    bool detail;  // else the music slider
    bool viaCredits;
    const char* line;
  } cases[] = {
      {"music dragged, then closed", false, false, "MUSIC VOLUME=0\r\n"},
      {"details changed, then closed", true, false, "PARTICLES=0\r\n"},
      {"details changed, the credits, back and closed", true, true, "PARTICLES=0\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    platform::RemoveFile(Marker());
    platform::RemoveFile(Settings());
    Game->MusicVolume = 70;
    Game->Particles = 80;
    Game->InstantExit = 0;
    OptionsScreen->PreStart();
    std::shared_ptr<TSlider> slider = c.detail ? OptionsScreen->DetailSlider : OptionsScreen->MusicSlider;
    Drag(int(slider->x) + 5, int(slider->y) + 2);
    OptionsScreen->Logic();
    Game->Mouse->ClearButtons();
    ASSERT_EQ(c.detail ? Game->Particles : Game->MusicVolume, 0);
    if (c.viaCredits) {
      ClickThroughEvents(u"credits");
      TicksUntilSwitch();
      ASSERT_EQ(Game->CurrentTScreen, CreditsScreen);
      EXPECT_FALSE(Exists(Marker()));
      ClickThroughEvents(u"ok");
      TicksUntilSwitch();
      ASSERT_EQ(Game->CurrentTScreen, OptionsScreen);
    }
    EXPECT_FALSE(Exists(Marker()));

    Inject(platform::TEventKind::WindowClose, 0);
    TicksUntilSwitch();
    EXPECT_EQ(Game->CurrentTScreen, Game->ExitScreen);
    EXPECT_EQ(Game->InstantExit, 1);
    EXPECT_TRUE(Exists(Marker()));
    EXPECT_NE(Read(Settings()).find(c.line), std::string::npos);
    Game->GameFade->Active = 0;
    Game->GameFade->GetDone();
  }
}

TEST_F(OptionsTest, EscapeNamesTheOpenerAndSaves) {
  OptionsScreen->PreStart();
  // Emptied first, so a destination left over from earlier cannot satisfy the check.
  Game->DestinationTScreen.reset();
  EXPECT_EQ(OptionsScreen->SetEscDestination(), 0);
  EXPECT_EQ(Game->DestinationTScreen, Opener);
  EXPECT_TRUE(Exists(Settings()));
  EXPECT_TRUE(Exists(Marker()));
}

TEST_F(OptionsTest, DrawShowsTheLabelsOverTheBook) {
  OptionsScreen->PreStart();
  TOptionsScreen& s = *OptionsScreen;
  struct {
    int x, y;
  } points[] = {{414, 80}, {414, 130}, {349, 418}};
  // The bare book picture is drawn first and sampled as the reference, before the screen draws
  // itself over it.
  platform::SetBlendMode(platform::BLEND_SOLID);
  platform::DrawImage(*s.Image, 0, 0, 0);
  std::vector<uint32_t> book;
  for (const auto& p : points) book.push_back(Pixel(p.x, p.y));
  s.Draw();
  int changed = 0;
  for (size_t i = 0; i < std::size(points); ++i) changed += Pixel(points[i].x, points[i].y) != book[i] ? 1 : 0;
  // Two of the three points are enough, so one that falls on a gap in a label's lettering does not
  // fail the test.
  EXPECT_GE(changed, 2);
}

}  // namespace
