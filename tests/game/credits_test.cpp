// The credits screen on the real data: the credit lines in their order with
// the role titles of the text table, the localisation line of other regions,
// OK and Escape back to the options screen, and the drawn heading and rule.
#include "game/screens/credits.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "core/game.h"
#include "core/game_fixture.h"
#include "game/realdata.h"
#include "core/gamefade.h"
#include "core/gametext.h"
#include "core/startup.h"
#include "game/screens/options.h"
#include "platform/draw.h"
#include "platform/image.h"
#include "toolkit/button.h"
#include "toolkit/loadingscreen.h"
#include "toolkit/menu.h"
#include "toolkit/sprite.h"

namespace {

class CreditsTest : public testsupport::TGameTest {
 protected:
  void SetUp() override {
    TGameTest::SetUp();
    testsupport::PointGameAtRealData();
    if (HasFatalFailure()) return;
    InstallToolkitHooks();
    InstallScreenHooks();
    OpenTestDisplay();
    testsupport::LoadRealFontsAndTexts();
    OptionsScreen = std::make_shared<TOptionsScreen>();
    CreditsScreen = std::make_shared<TCreditsScreen>();
  }
  void TearDown() override {
    OptionsScreen.reset();
    CreditsScreen.reset();
    GameText.reset();
    for (auto* f : {&FontLarge, &FontMedium, &Font31, &Font32, &FontSmall}) f->reset();
    TGameTest::TearDown();
  }
};

TEST_F(CreditsTest, EveryRoleHasItsLineInOrder) {
  const std::vector<TString> lines = CreditLines();
  const std::vector<TString> expected = {
      u"Producer/Designer: The Quillomar design team",
      u"Programmer: The Quillomar programming team",
      u"3D Artist: The Quillomar pictures team",
      u"2D Artist: The Quillomar pictures team",
      u"Music: The Quillomar music and sound team",
      u"Sound Engineer: The Quillomar music and sound team",
      u"Munchkin Voices: The Quillomar team",
      u"Testers:",
      u"Design",
      u"Programming",
      u"Music and sound",
  };
  EXPECT_EQ(lines, expected);
  // Another region credits its translation before the testers.
  Game->Region = 2;
  const std::vector<TString> regional = CreditLines();
  ASSERT_EQ(regional.size(), expected.size() + 1);
  EXPECT_EQ(regional[7], u"Localization: English");
  EXPECT_EQ(regional[8], u"Testers:");
}

TEST_F(CreditsTest, OkAndEscapeLeadBackToTheOptions) {
  Game->FadeMusic = 1;
  CreditsScreen->PreStart();
  EXPECT_EQ(CreditsScreen->name, u"credits");
  EXPECT_EQ(Game->FadeMusic, 0);
  ASSERT_EQ(CreditsScreen->Menu->Count(), 1);
  std::shared_ptr<TButton> ok = CreditsScreen->Menu->FindButton(u"ok");
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->OKButton, 1);
  EXPECT_EQ(ok->x, float((ScreenWidth - ok->w) / 2 + 14));
  EXPECT_EQ(ok->y, float(ScreenHeight - ok->h - 45));

  EXPECT_EQ(CreditsScreen->SetEscDestination(), 0);
  EXPECT_EQ(Game->DestinationTScreen, OptionsScreen);
  Game->DestinationTScreen.reset();
  Pointer(int(ok->x) + ok->w / 2, int(ok->y) + ok->h / 2, true);
  CreditsScreen->Logic();
  EXPECT_EQ(Game->DestinationTScreen, OptionsScreen);
  EXPECT_EQ(Game->GameFade->Active, 1);
  EXPECT_EQ(Game->GameFade->Length, 100);
  EXPECT_FALSE(Game->GameFade->Channel);
}

TEST_F(CreditsTest, DrawShowsTheHeadingTheRuleAndTheLines) {
  CreditsScreen->PreStart();
  platform::SetBlendMode(platform::BLEND_SOLID);
  platform::DrawImage(*CreditsScreen->Image, 0, 0, 0);
  // Rows where the heading and the first credit line stand.
  auto rowSum = [](int y0, int y1) {
    uint64_t sum = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = 250; x < 580; x += 2) sum += Pixel(x, y) & 0xFFFFFF;
    return sum;
  };
  const uint64_t heading = rowSum(65, 95), firstLine = rowSum(152, 172);
  CreditsScreen->Draw();
  EXPECT_NE(rowSum(65, 95), heading);
  EXPECT_NE(rowSum(152, 172), firstLine);
  EXPECT_EQ(Pixel(300, 125), 0xFFFFFFFFu);
  EXPECT_EQ(Pixel(300, 126), 0xFF000000u);
  EXPECT_EQ(Pixel(245 + 340, 126), 0xFF000000u);
}

}  // namespace
