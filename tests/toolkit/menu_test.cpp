// Menus: buttons stacked as they are added, laid out in a column and a row
// with gaps and centred, pairs, look-up by name, clicks and hovers reported
// by name, the screen fade holding the menu, and the optional pictures.
#include "toolkit/menu.h"

#include <gtest/gtest.h>

#include "core/gamefade.h"
#include "support/screenfixture.h"

namespace {

// Exercises a menu on an 800 by 600 screen with three pictures of differing width and height, so a
// mixed-up size shows in the coordinates. AddQuick places a button and returns it, and the layout
// calls later move those same buttons. Manage tests the pointer against them and stores the
// clicked and hovered names, which Clicked and MouseOver then answer from.
class MenuTest : public testsupport::TScreenTest {
 protected:
  void SetUp() override {
    TScreenTest::SetUp();
    WritePicture("menus/wide.png", 200, 40, 0xFFFF0000);
    WritePicture("menus/narrow.png", 100, 60, 0xFF00FF00);
    WritePicture("menus/tall.png", 120, 80, 0xFF0000FF);
    WritePicture("menus/tall_down.png", 120, 80, 0xFF000080);
    WritePicture("menus/tall_disabled.png", 120, 80, 0xFF808080);
    WriteSound("sound/buttonMO.wav");
    WriteSound("sound/buttonclick.wav");
    // The last two numbers are the top of the first button, 50, and the gap below each button, 10.
    menu = TMenu::Create(u"buttonMO", u"buttonclick", 0, 50, 10);
  }
  std::shared_ptr<TMenu> menu;
};

TEST_F(MenuTest, ButtonsAreStackedAndCentredAsTheyAreAdded) {
  auto a = menu->AddQuick(u"wide", u"");
  auto b = menu->AddQuick(u"narrow", u"second");
  auto c = menu->AddQuick(u"tall", u"");
  // Each button is centred by its own width: (800 - 200) / 2 = 300 and (800 - 100) / 2 = 350.
  // Downwards, 50 + 40 + 10 = 100, 100 + 60 + 10 = 170 and 170 + 80 + 10 = 260 for the next one.
  // The menu's height leaves out that last gap.
  EXPECT_EQ(a->x, 300.0f);
  EXPECT_EQ(a->y, 50.0f);
  EXPECT_EQ(b->x, 350.0f);
  EXPECT_EQ(b->y, 100.0f);
  EXPECT_EQ(c->y, 170.0f);
  EXPECT_EQ(menu->NextY, 260);
  EXPECT_EQ(menu->h, 40 + 10 + 60 + 10 + 80);
  // Names are stored in capitals, and an empty name falls back to the picture's.
  EXPECT_EQ(a->name, u"WIDE");
  EXPECT_EQ(b->name, u"SECOND");
  EXPECT_EQ(a->SoundClick, menu->SoundClick);
  EXPECT_EQ(a->UseMenuPath, 1);
  EXPECT_EQ(a->ShadowX, 3.0f);
  EXPECT_EQ(a->ShadowAlpha, 0.5f);
  EXPECT_EQ(a->Shadow, 0);
}

TEST_F(MenuTest, ColumnAndRowLayouts) {
  auto a = menu->AddQuick(u"wide", u"");
  auto b = menu->AddQuick(u"narrow", u"");
  auto c = menu->AddQuick(u"tall", u"");
  menu->MakeColumn(20);
  // 40 + 20 + 60 + 20 + 80 = 220 high, 200 wide, left-aligned inside.
  EXPECT_EQ(menu->w, 200);
  EXPECT_EQ(menu->h, 220);
  EXPECT_EQ(a->x, 300.0f);
  EXPECT_EQ(b->x, 300.0f);
  // The block is centred as a whole: (600 - 220) / 2 = 190, then 190 + 40 + 20 = 250 and 250 + 60
  // + 20 = 330.
  EXPECT_EQ(a->y, 190.0f);
  EXPECT_EQ(b->y, 250.0f);
  EXPECT_EQ(c->y, 330.0f);
  menu->MakeRow(15);
  // 200 + 15 + 100 + 15 + 120 = 450 wide, top-aligned, 80 high.
  EXPECT_EQ(menu->w, 450);
  EXPECT_EQ(menu->h, 80);
  // (800 - 450) / 2 = 175, then 175 + 200 + 15 = 390 and 390 + 100 + 15 = 505. The top is (600 -
  // 80) / 2 = 260.
  EXPECT_EQ(a->x, 175.0f);
  EXPECT_EQ(b->x, 390.0f);
  EXPECT_EQ(c->x, 505.0f);
  EXPECT_EQ(a->y, 260.0f);
  EXPECT_EQ(c->y, 260.0f);
  EXPECT_EQ(menu->x, 175.0f);
  EXPECT_EQ(menu->y, 260.0f);
}

TEST_F(MenuTest, EmptyMenuMeasures) {
  // With no buttons both return -20000 and not 0, so code that computes positions from them needs
  // at least one button.
  EXPECT_EQ(menu->CalcWidth(), -20000);
  EXPECT_EQ(menu->CalcHeight(), -20000);
  EXPECT_FALSE(menu->FindButton(u"anything"));
}

TEST_F(MenuTest, PairSitsSideBySideOffCentre) {
  // The last argument is put before the picture names to form the button names. The first button
  // is centred as if alone and the second follows at 300 + 200 + 30 = 530. The pair counts as one
  // row, as high as its taller button.
  menu->AddPair(u"wide", u"narrow", 30, u"yes");
  auto a = menu->FindButton(u"yeswide");
  auto b = menu->FindButton(u"YESNARROW");
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->x, 300.0f);
  EXPECT_EQ(b->x, 530.0f);
  EXPECT_EQ(a->y, b->y);
  EXPECT_EQ(menu->h, 60);
  EXPECT_EQ(menu->NextY, 120);
  // The gap of 30 is kept: 200 + 200 + 30 = 430.
  menu->SetPairX(u"yeswide", u"yesnarrow", 200);
  EXPECT_EQ(a->x, 200.0f);
  EXPECT_EQ(b->x, 430.0f);
}

TEST_F(MenuTest, ClicksAndHoversAreReportedByName) {
  auto a = menu->AddQuick(u"wide", u"play");
  menu->AddQuick(u"narrow", u"options");
  Pointer(310, 60, true);
  EXPECT_EQ(menu->Manage(0, 0), 1);
  // Asking for another name does not use up the click, so the next question still finds it. Case
  // does not matter.
  EXPECT_EQ(menu->Clicked(u"options"), 0);
  EXPECT_EQ(menu->Clicked(u"Play"), 1);
  EXPECT_EQ(menu->Clicked(u"play"), 0);  // answered once
  EXPECT_EQ(menu->MouseOver(u"PLAY"), 1);
  EXPECT_EQ(menu->MouseOver(u"PLAY"), 1);  // kept until the next Manage
  Game->Mouse->ClearMouseHit();
  Pointer(10, 10);
  menu->Manage(0, 0);
  EXPECT_EQ(menu->MouseOver(u"PLAY"), 0);
  EXPECT_EQ(menu->Clicked(u""), 1);  // nothing was clicked
  // The offset slides the whole menu for the test.
  Pointer(310 + 40, 60 + 5, true);
  menu->Manage(40, 5);
  EXPECT_EQ(menu->Clicked(u"play"), 1);
  EXPECT_EQ(a->x, 300.0f);
}

TEST_F(MenuTest, OverlappingButtonsTheFirstTakesTheClickTheLastTheHover) {
  menu->AddQuick(u"wide", u"first");
  auto b = menu->AddQuick(u"narrow", u"second");
  // Now both buttons cover the point 320,60.
  b->MoveTo(300, 50);
  Pointer(320, 60, true);
  menu->Manage(0, 0);
  EXPECT_EQ(menu->ClickedName, u"FIRST");
  EXPECT_EQ(menu->MouseOverName, u"SECOND");
}

TEST_F(MenuTest, NothingReactsWhileTheScreenFades) {
  menu->AddQuick(u"wide", u"play");
  Pointer(310, 60, true);
  menu->Manage(0, 0);
  ASSERT_EQ(menu->ClickedName, u"PLAY");
  Game->GameFade->Init(500, 1, nullptr, 1, 0, nullptr);
  Pointer(310, 60, true);
  EXPECT_EQ(menu->Manage(0, 0), 0);
  // The name is left from before the fade, because a held menu returns before clearing it. The new
  // press also stays in mh, unused.
  EXPECT_EQ(menu->ClickedName, u"PLAY");
  EXPECT_EQ(Game->Mouse->mh, 1);
  // The fade is ended and AcceptInput restored in turn, so that each check has a single reason to
  // return 0.
  Game->GameFade->Finish();
  menu->AcceptInput = 0;
  EXPECT_EQ(menu->Manage(0, 0), 0);
  menu->AcceptInput = 1;
  Game->Mouse->Active = 0;
  EXPECT_EQ(menu->Manage(0, 0), 0);
}

TEST_F(MenuTest, OptionalPicturesAndRemoval) {
  // The _down and _disabled files exist for tall alone. A missing one leaves its field empty, and
  // a missing mouse-over picture is replaced by the normal one.
  auto tall = menu->AddQuickAuto(u"tall", u"");
  auto wide = menu->AddQuickAuto(u"wide", u"");
  EXPECT_TRUE(tall->ImageDisabled);
  EXPECT_TRUE(tall->ImageMouseClick);
  EXPECT_FLOAT_EQ(tall->MouseClickDuration, 40.0f);
  EXPECT_FALSE(wide->ImageDisabled);
  EXPECT_FALSE(wide->ImageMouseClick);
  EXPECT_EQ(wide->ImageMouseOver, wide->image);
  menu->RemoveButton(u"tall");
  EXPECT_FALSE(menu->FindButton(u"TALL"));
  EXPECT_EQ(menu->Count(), 1);
  EXPECT_EQ(menu->h, 80 + 10 + 40);  // not adjusted
}

TEST_F(MenuTest, ScaledAboutTheMenuCorner) {
  auto a = menu->AddQuick(u"wide", u"");
  auto b = menu->AddQuick(u"narrow", u"");
  menu->CalcCoords();
  EXPECT_EQ(menu->x, 300.0f);
  EXPECT_EQ(menu->y, 50.0f);
  // Scaling starts from these stored places, with the corner from CalcCoords as its origin: 300 +
  // 50 * 0.5 = 325 and 50 + 50 * 0.5 = 75. Since nothing builds up between calls, a scale of 1
  // brings back 350 exactly.
  menu->StoreOriginalCoords();
  menu->ScaleMenu(0.5f, 0.5f);
  EXPECT_EQ(a->x, 300.0f);
  EXPECT_EQ(b->x, 325.0f);
  EXPECT_EQ(b->y, 75.0f);
  EXPECT_EQ(b->ScaleX, 0.5f);
  menu->ScaleMenu(1, 1);
  EXPECT_EQ(b->x, 350.0f);
}

TEST_F(MenuTest, ClearStatesAndKill) {
  auto a = menu->AddQuick(u"wide", u"");
  a->MouseOver = 1;
  a->Clicked = 1;
  a->Glow = 0.5f;
  a->ScaleOnMO = 1.3f;
  menu->ClearStates();
  EXPECT_EQ(a->MouseOver + a->Clicked, 0);
  EXPECT_EQ(a->Glow, 0.0f);
  EXPECT_EQ(a->ScaleOnMO, 1.0f);
  menu->Kill();
  EXPECT_EQ(menu->Count(), 0);
}

}  // namespace
