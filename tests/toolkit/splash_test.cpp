// The splash pictures: the numbered pictures of a branding folder and where
// the scan stops, the fatal missing folder and pictures, the sound of a
// splash (played once, looped and faded, or not at all), skipping by input,
// the input mode put back afterwards, the portal logo and the start-up
// sequence with the fade setting off and on.
#include "toolkit/splash.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blockingfade_fixture.h"
#include "platform/testing.h"

namespace {

using testsupport::FatalText;
using testsupport::TRecordingFade;

class SplashTest : public testsupport::TBlockingFadeTest {
 protected:
  void SetUp() override {
    TBlockingFadeTest::SetUp();
    Game->DataPrefix = TempFolder();
    ErrorsInGameBox = 0;
  }
  // A picture under the data folder; broken ones are not pictures at all.
  void Picture(const std::string& relative, bool broken = false) {
    if (broken) {
      WriteFile("data/" + relative, "not a picture");
    } else {
      WritePicture("data/" + relative, 20, 10, 0xFF00FF00);
    }
  }
};

TEST_F(SplashTest, BrandingFolderShowsNumberedPicturesUpToTheFirstGap) {
  struct Case {
    std::vector<std::pair<std::string, bool>> files;  // name, broken
    std::string fatal;                                // part of the message, "" for none
    int shown;
  };
  const std::vector<Case> cases = {
      // 1 and 2 are shown; 4 would be fatal if the scan went on past 3.
      {{{"splash1.png", false}, {"splash2.jpg", false}, {"splash4.png", true}}, "", 2},
      // Number 2 is looked for as ".jpg" as well.
      {{{"splash1.png", false}, {"splash2.jpg", true}}, "Error loading bitmap", 0},
      // Names are exact: no capitals, no leading zeros, no other extension.
      {{{"Splash1.png", true}, {"splash01.png", true}, {"splash1.gif", true}, {"splash1.PNG", true}}, "", 0},
      {{}, "", 0},
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::string folder = "brand" + std::to_string(n++);
    SCOPED_TRACE(folder);
    ASSERT_TRUE(platform::MakeFolder(TempPath("data/" + folder), true));
    for (const auto& [name, broken] : c.files) Picture(folder + "/" + name, broken);
    const int start = Now();
    const std::string fatal =
        platform::ToUtf8(FatalText([&] { EXPECT_EQ(ShowSplashFolder(platform::FromUtf8(folder), 10, 10, 10), 0); }));
    if (c.fatal.empty()) {
      EXPECT_EQ(fatal, "");
      // Each picture fades in, holds and fades out for a little over 10 ms each.
      EXPECT_GE(Now() - start, c.shown * 30);
      EXPECT_LT(Now() - start, c.shown * 30 + 20);
    } else {
      EXPECT_NE(fatal.find(c.fatal), std::string::npos) << fatal;
      EXPECT_NE(fatal.find("splash2.jpg"), std::string::npos) << fatal;
    }
    UseEventInput();
  }
}

TEST_F(SplashTest, MissingBrandingFolderIsFatal) {
  const std::string fatal = platform::ToUtf8(FatalText([] { ShowSplashFolder(u"branding", 10, 10, 10); }));
  EXPECT_EQ(fatal, "Failed to read splash folder '" + platform::ToUtf8(TempFolder()) + "data/branding/'");
  // A folder given with its separator gets no second one.
  EXPECT_EQ(platform::ToUtf8(FatalText([] { ShowSplashFolder(u"branding/", 10, 10, 10); })), fatal);
}

TEST_F(SplashTest, SoundPlaysOnceLoopsWithTheFadeOrStaysOff) {
  Picture("pic.png");
  const TString pic = TempPath("data/pic.png"), wav = WriteSound("data/s.wav");
  struct Case {
    int sound, fadeSound;
    bool played;
    float rate, volume;
  };
  for (const Case& c : {Case{1, 0, true, 1.0f, 1.0f}, Case{1, 1, true, 0.8f, 0.0f}, Case{0, 1, false, 0, 0}}) {
    SCOPED_TRACE(c.sound * 10 + c.fadeSound);
    TSplashScreen s;
    s.Init(pic, wav, c.sound, c.fadeSound, 10, 10, 10);
    s.SampleRate = 0.8f;
    ASSERT_TRUE(s.Sample);
    EXPECT_EQ(s.Sample->Looped(), c.fadeSound == 1);
    EXPECT_EQ(s.DoSplash(), 0);
    ASSERT_EQ(bool(s.Channel), c.played);
    if (!c.played) continue;
    // Played once at full volume, or faded with the picture down to 0; either
    // way stopped at the end.
    EXPECT_FLOAT_EQ(s.Channel->Rate(), c.rate);
    EXPECT_FLOAT_EQ(s.Channel->Volume(), c.volume);
    EXPECT_FALSE(s.Channel->Sound());
  }
}

TEST_F(SplashTest, InputSkipsASplashAndStopsItsSound) {
  Picture("pic.png");
  const TString pic = TempPath("data/pic.png"), wav = WriteSound("data/s.wav");
  struct Case {
    int frame;
    bool key;
  };
  // A click in the fade-in, a key in the hold (frame 30 of a 25 ms fade-in).
  for (const Case& c : {Case{3, false}, Case{30, true}}) {
    TSplashScreen s;
    auto fade = std::make_shared<TRecordingFade>();
    fade->BeforeFrame = [&](int n) {
      if (n == c.frame) {
        if (c.key)
          InjectKey(32);
        else
          InjectClick();
        EXPECT_TRUE(s.Channel && s.Channel->Sound());
      }
    };
    s.fade = fade;
    s.Init(pic, wav, 1, 1, 25, 1000, 1000);
    const int start = Now();
    EXPECT_EQ(s.DoSplash(), -1);
    EXPECT_LT(Now() - start, 40);
    EXPECT_EQ(fade->Frames.back().Out, c.key ? -1 : 0);
    EXPECT_FALSE(s.Channel->Sound());
    EXPECT_EQ(platform::GetBlendMode(), platform::BLEND_SOLID);
    EXPECT_EQ(PolledInputMode, 0);
  }
}

TEST_F(SplashTest, PolledInputIsOnDuringASplashAndPutBackAfterIt) {
  Picture("pic.png");
  const TString pic = TempPath("data/pic.png");
  for (int before : {0, 1}) {
    if (before) UsePolledInput();
    TSplashScreen s;
    auto fade = std::make_shared<TRecordingFade>();
    fade->BeforeFrame = [](int) { EXPECT_EQ(PolledInputMode, 1); };
    s.fade = fade;
    s.Init(pic, u"", 1, 0, 5, 5, 5);
    EXPECT_EQ(s.OriginalPolledInputState, before);
    EXPECT_EQ(s.DoSplash(), 0);
    EXPECT_FALSE(s.Channel);
    EXPECT_EQ(PolledInputMode, before);
    EXPECT_EQ(platform::PolledInput(), before == 1);
    UseEventInput();
  }
}

TEST_F(SplashTest, MissingPictureOrSoundIsFatal) {
  Picture("pic.png");
  TSplashScreen a, b;
  EXPECT_EQ(FatalText([&] { a.Init(TempPath("data/none.png"), u"", 1, 0, 0, 0, 0); }),
            u"Error loading bitmap " + TempPath("data/none.png"));
  // Also when the sound is switched off.
  EXPECT_EQ(FatalText([&] { b.Init(TempPath("data/pic.png"), TempPath("data/none.wav"), 0, 1, 0, 0, 0); }),
            u"Error loading sample " + TempPath("data/none.wav"));
}

TEST_F(SplashTest, TimesOfZeroKeepTheDefaults) {
  Picture("pic.png");
  TSplashScreen s;
  s.Init(TempPath("data/pic.png"), u"", 1, 0, 0, 300, 0);
  EXPECT_EQ(s.TimeIn, 2000);
  EXPECT_EQ(s.TimeFull, 300);
  EXPECT_EQ(s.TimeOut, 2000);
  s.CleanUp();
}

TEST_F(SplashTest, PortalLogoPngThenJpgElseNothing) {
  struct Case {
    std::string file;
    int number, optional, result;
    int minMs;
  };
  const std::vector<Case> cases = {
      {"", 0, 1, 0, 0},
      {"", 0, 0, 1, 0},
      {"portallogo.jpg", 0, 1, 1, 15},
      {"portallogo3.png", 3, 1, 1, 15},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    if (!c.file.empty()) Picture(c.file);
    const int start = Now();
    EXPECT_EQ(ShowPortalSplash(5, 5, 5, c.number, c.optional), c.result);
    EXPECT_GE(Now() - start, c.minMs);
    if (c.minMs == 0) {
      EXPECT_EQ(Now(), start);
    }
  }
}

TEST_F(SplashTest, StartupSequenceShowsPublisherAndMakerOnlyWithTheFadeSetting) {
  ASSERT_TRUE(platform::MakeFolder(TempPath("data/branding"), true));
  Picture("branding/splash1.png");
  Game->Sound = 0;
  Game->Fade = 0;
  // Without the fade setting the publisher's and maker's files are never read.
  int start = Now();
  EXPECT_EQ(FatalText([] { ShowStartupSplashes(); }), u"");
  EXPECT_GE(Now() - start, 3 * 750);
  EXPECT_LT(Now() - start, 3 * 750 + 20);
  EXPECT_EQ(PolledInputMode, 0);

  Game->Fade = 1;
  EXPECT_NE(FatalText([] { ShowStartupSplashes(); }).find(u"Data/BrackwellSplash.jpg"), TString::npos);
  UseEventInput();

  Picture("BrackwellSplash.jpg");
  WriteSound("data/brackwellsound.wav");
  Picture("Tessaly.png");
  WriteSound("data/SplashSound.wav");
  start = Now();
  EXPECT_EQ(FatalText([] { ShowStartupSplashes(); }), u"");
  // Branding, then the publisher (750, 1000, 750) and the maker (1750, 750, 1500).
  EXPECT_GE(Now() - start, 2250 + 2500 + 4000);
  EXPECT_LT(Now() - start, 2250 + 2500 + 4000 + 40);
  EXPECT_EQ(PolledInputMode, 0);
  EXPECT_FALSE(platform::PolledInput());
}

TEST_F(SplashTest, PortalLogoOnlyWithThePortalSetting) {
  ASSERT_TRUE(platform::MakeFolder(TempPath("data/branding"), true));
  Game->Fade = 0;
  Picture("portallogo.png", true);
  Game->PortalSplash = 0;
  EXPECT_EQ(FatalText([] { ShowStartupSplashes(); }), u"");
  Game->PortalSplash = 1;
  EXPECT_NE(FatalText([] { ShowStartupSplashes(); }).find(u"portallogo.png"), TString::npos);
}

}  // namespace
