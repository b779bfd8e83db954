// The credits screen on the real data: the credit lines in their order with
// the role titles of the text table, the localisation line of other regions,
// OK and Escape back to the options screen, the drawn heading and rule, and
// every line kept within the page's text column.
#include "game/screens/credits.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "core/game.h"
#include "core/gamefade.h"
#include "core/gametext.h"
#include "core/startup.h"
#include "game/screens/options.h"
#include "platform/draw.h"
#include "platform/font.h"
#include "platform/image.h"
#include "platform/testing.h"
#include "support/realdata.h"
#include "toolkit/button.h"
#include "toolkit/font.h"
#include "toolkit/loadingscreen.h"
#include "toolkit/menu.h"
#include "toolkit/sprite.h"

namespace {

class CreditsTest : public testsupport::TRealDataScreenTest {
 protected:
  void SetUp() override {
    TRealDataScreenTest::SetUp();
    if (HasFatalFailure()) return;
    OptionsScreen = std::make_shared<TOptionsScreen>();
    CreditsScreen = std::make_shared<TCreditsScreen>();
  }
  void TearDown() override {
    OptionsScreen.reset();
    CreditsScreen.reset();
    TRealDataScreenTest::TearDown();
  }
};

TEST_F(CreditsTest, EveryRoleHasItsLineInOrder) {
  const std::vector<TString> lines = CreditLines();
  const std::vector<TString> expected = {
      u"Producer/Designer: Quillomar Design",
      u"Programmer: Quillomar Code",
      u"3D Artist: Quillomar Pictures",
      u"2D Artist: Quillomar Pictures",
      u"Music: Quillomar Sound",
      u"Sound Engineer: Quillomar Sound",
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

// The page's text column is the rule's: x 245 to 585, centred on 414.
TEST_F(CreditsTest, EveryLineStaysWithinThePageColumn) {
  struct Case {
    const char* what;
    const char16_t* soundEngineer;  // the role title, null: the shipped one
  } cases[] = {
      {"the shipped texts", nullptr},
      {"a role title too long for the page", u"Engineer of Sounds, Noises, Clicks, Chimes and Rumbles"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameText = TGameText::Create(u"gametext.txt");
    if (c.soundEngineer) GameText->Insert(u"SOUND ENGINEER", {c.soundEngineer});
    CreditsScreen->PreStart();
    platform::SetBlendMode(platform::BLEND_SOLID);
    platform::DrawImage(*CreditsScreen->Image, 0, 0, 0);
    std::shared_ptr<platform::TPixmap> page = platform::test::ReadBackBuffer(0, 0, 800, 600);
    CreditsScreen->Draw();
    std::shared_ptr<platform::TPixmap> drawn = platform::test::ReadBackBuffer(0, 0, 800, 600);
    ASSERT_TRUE(page && drawn);

    // The columns each credit line's row band changed in (the rows below the
    // rule, above the OK button).
    const std::vector<TString> lines = CreditLines();
    for (size_t i = 0; i + 4 < lines.size(); ++i) {
      SCOPED_TRACE(platform::ToUtf8(lines[i]));
      const int top = 152 + int(i) * 35;
      int left = 800, right = -1;
      for (int y = top; y < top + 30; ++y)
        for (int x = 0; x < 800; ++x)
          if (page->Pixel(x, y) != drawn->Pixel(x, y)) {
            left = std::min(left, x);
            right = std::max(right, x);
          }
      ASSERT_LE(left, right) << "the line is drawn";
      EXPECT_GE(left, 245 - 2);
      EXPECT_LE(right, 585 + 2);
      // A line that fits is drawn at its full size.
      platform::SetCurrentFont(FontSmall);
      const int width = platform::TextWidth(lines[i]);
      if (width <= 340) {
        EXPECT_GE(right - left + 1, width - 6);
      }
      if (!c.soundEngineer) {
        EXPECT_LE(width, 340) << "the shipped credits need no shrinking";
      }
    }
    CreditsScreen->Kill();
  }
}

}  // namespace
