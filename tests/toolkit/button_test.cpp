// Buttons: the states as the pointer enters, presses and leaves, sounds
// played once per entry, the pictures drawn for each state, one click
// reaching one button, the pressed picture refusing clicks, OK keys,
// disabled buttons, hit rectangles and the hover scale.
#include "toolkit/button.h"

#include <gtest/gtest.h>

#include "core/gamesound.h"
#include "platform/draw.h"
#include "support/screenfixture.h"
#include "toolkit/font.h"
#include "toolkit/shapes.h"

namespace {

using testsupport::CountingSound;

// Opaque and all different, so a single pixel tells which picture was drawn.
constexpr uint32_t kNormal = 0xFFFF0000, kOver = 0xFF00FF00, kDown = 0xFF0000FF, kDisabled = 0xFF808080;

class ButtonTest : public testsupport::TScreenTest {
 protected:
  // The pictures are written under "graphics/", the folder the base fixture sets as ImagePath, and
  // must exist before Make loads them.
  void SetUp() override {
    TScreenTest::SetUp();
    WritePicture("graphics/btn.png", 100, 40, kNormal);
    WritePicture("graphics/btnMO.png", 100, 40, kOver);
    WritePicture("graphics/btn_down.png", 100, 40, kDown);
    WritePicture("graphics/btn_disabled.png", 100, 40, kDisabled);
    WritePicture("graphics/plain.png", 60, 30, kNormal);
  }
  // Each call puts fresh counters into over and click, so they belong to the button made last. A
  // test with two buttons must keep the first one's counters itself.
  std::shared_ptr<TButton> Make(const TString& mouseOver = u"btnMO", float x = 200, float y = 100) {
    auto b = std::make_shared<TButton>();
    b->Load(u"btn", mouseOver, u"", u"", 0, 0, 1);
    b->MoveTo(x, y);
    over = std::make_shared<CountingSound>();
    click = std::make_shared<CountingSound>();
    b->SoundMouseOver = over;
    b->SoundClick = click;
    return b;
  }
  // Clears to black first, so nothing from an earlier state can show through, and reads the middle
  // of the 100 x 40 picture. The test display must be open.
  static uint32_t Drawn(TButton& b) {
    platform::SetClearColour(0, 0, 0);
    platform::Clear();
    b.Draw();
    return Pixel(int(b.x) + 50, int(b.y) + 20);
  }
  std::shared_ptr<CountingSound> over, click;
};

TEST_F(ButtonTest, LoadsItsPicturesWithTheHandleAtTheCorner) {
  // With this setting on, a picture's handle would be put at its middle, (50, 20). The button must
  // still place its pictures by their top-left corner.
  platform::SetAutoCentreHandles(true);
  auto b = Make();
  EXPECT_EQ(b->name, u"BTN");
  EXPECT_EQ(b->w, 100);
  EXPECT_EQ(b->h, 40);
  EXPECT_EQ(b->image->image->HandleX(), 0.0f);
  EXPECT_EQ(b->ImageMouseOver->image->HandleY(), 0.0f);
  EXPECT_NE(b->ImageMouseOver, b->image);
  auto plain = Make(u"missingMO");
  // With no such file the button shares its normal picture, the same object and not a copy.
  EXPECT_EQ(plain->ImageMouseOver, plain->image);
}

TEST_F(ButtonTest, StatesAndSoundsAsThePointerEntersPressesAndLeaves) {
  auto b = Make();
  struct Tick {
    int x, y;
    bool click;
    int mouseOver, clicked, overSounds, clickSounds;
  };
  // The two sound columns are running totals over the rows, not the plays of one tick, so the rows
  // depend on their order.
  const Tick ticks[] = {
      {10, 10, false, 0, 0, 0, 0},    // outside
      {200, 100, false, 1, 0, 1, 0},  // enters at the top-left corner
      {250, 120, false, 1, 0, 1, 0},  // stays: no second sound
      {250, 120, true, 1, 1, 1, 1},   // click
      {250, 120, false, 1, 0, 1, 1},  // next tick: the click is over
      {300, 120, false, 0, 0, 1, 1},  // x + w is outside
      {299, 139, false, 1, 0, 2, 1},  // enters again
      {299, 140, true, 0, 0, 2, 1},   // a click below does not reach it
  };
  int i = 0;
  for (const Tick& t : ticks) {
    SCOPED_TRACE(i++);
    Pointer(t.x, t.y, t.click);
    b->Manage();
    // Drops a hit the button left alone, so that no row sees the click of the one before.
    Game->Mouse->ClearMouseHit();
    EXPECT_EQ(b->MouseOver, t.mouseOver);
    EXPECT_EQ(b->Clicked, t.clicked);
    EXPECT_EQ(over->plays, t.overSounds);
    EXPECT_EQ(click->plays, t.clickSounds);
  }
}

TEST_F(ButtonTest, SilentManageTakesTheStateWithoutSounds) {
  auto b = Make();
  Pointer(210, 110, true);
  b->ManageNoSound();
  EXPECT_EQ(b->MouseOver, 1);
  EXPECT_EQ(b->Clicked, 1);
  EXPECT_EQ(over->plays + click->plays, 0);
  // The silence holds for that one call; a later Manage plays sounds again.
  EXPECT_EQ(b->NoSound, 0);
}

TEST_F(ButtonTest, EachStateDrawsItsPicture) {
  OpenTestDisplay();
  auto b = Make();
  EXPECT_EQ(Drawn(*b), kNormal);
  Pointer(210, 110);
  b->Manage();
  EXPECT_EQ(Drawn(*b), kOver);
  b->LoadMouseClick(u"btn_down", 200);
  // 200 ms at 5 ms a tick.
  EXPECT_FLOAT_EQ(b->MouseClickDuration, 40.0f);
  Pointer(210, 110, true);
  b->Manage();
  EXPECT_EQ(Drawn(*b), kDown);
  // Ends the pressed picture's 40 ticks early, so that the disabled picture is tested by itself.
  b->ClearClick();
  b->LoadDisabled(u"btn_disabled");
  b->Disabled = 1;
  Pointer(10, 10);
  b->Manage();
  EXPECT_EQ(Drawn(*b), kDisabled);
  // Missing mouse-over file: hovering shows the normal picture.
  auto plain = Make(u"missingMO");
  Pointer(210, 110);
  plain->Manage();
  EXPECT_EQ(plain->MouseOver, 1);
  EXPECT_EQ(Drawn(*plain), kNormal);
  // Inactive buttons are not drawn unless they must be.
  plain->Active = 0;
  EXPECT_EQ(plain->Draw(), 0);
  plain->AlwaysDraw = 1;
  EXPECT_EQ(plain->Draw(), 1);
}

TEST_F(ButtonTest, ThePressedPictureRefusesClicksUnlessClickWhenDown) {
  for (int clickWhenDown : {0, 1}) {
    SCOPED_TRACE(clickWhenDown);
    auto b = Make();
    b->LoadMouseClick(u"btn_down", 200);  // 40 ticks
    b->ClickWhenDown = clickWhenDown;
    Pointer(210, 110, true);
    b->Manage();
    ASSERT_EQ(b->Clicked, 1);
    for (int t = 0; t < 10; ++t) b->Manage();
    // The tick of the click counts too: 40 - 1 - 10 = 29. The pressed picture is therefore still
    // up when the second click comes.
    EXPECT_FLOAT_EQ(b->MouseClickCounter, 29.0f);
    Pointer(210, 110, true);
    b->Manage();
    EXPECT_EQ(b->Clicked, clickWhenDown);
    EXPECT_EQ(Game->Mouse->mh, 0);  // the hit is taken either way
    // 50 ticks outlast the full 40, so the counter runs out even where the second click was
    // accepted.
    for (int t = 0; t < 50; ++t) b->Manage();
    EXPECT_EQ(b->MouseClickCounter, 0.0f);
  }
}

TEST_F(ButtonTest, StayDownKeepsThePressedPictureUntilCleared) {
  auto b = Make();
  b->LoadMouseClick(u"btn_down", 200);
  b->StayDown = 1;
  Pointer(210, 110, true);
  b->Manage();
  // Well beyond the 40 ticks after which the picture would otherwise come up again.
  for (int t = 0; t < 100; ++t) b->Manage();
  EXPECT_FLOAT_EQ(b->MouseClickCounter, 40.0f);
  b->ClearClick();
  EXPECT_EQ(b->MouseClickCounter, 0.0f);
  // The hover state goes as well, although the pointer has not moved off the button.
  EXPECT_EQ(b->MouseOver, 0);
}

TEST_F(ButtonTest, TheFirstButtonUnderThePointerTakesTheClick) {
  auto first = Make(u"btnMO", 200, 100);
  // Kept here because the next Make replaces click.
  auto firstClick = click;
  auto second = Make(u"btnMO", 250, 110);
  // Inside both buttons: the first spans x 200 to 300 and y 100 to 140, the second x 250 to 350
  // and y 110 to 150. The order of the Manage calls decides who gets the hit.
  Pointer(260, 120, true);
  first->Manage();
  second->Manage();
  EXPECT_EQ(first->Clicked, 1);
  EXPECT_EQ(second->Clicked, 0);
  EXPECT_EQ(second->MouseOver, 1);
  EXPECT_EQ(firstClick->plays, 1);
  EXPECT_EQ(click->plays, 0);
}

TEST_F(ButtonTest, OKButtonsAnswerEnterAndSpaceWhereverThePointerIs) {
  struct Case {
    bool enter, space;
    int useSpace;
    int clicked, spaceLeft;
  };
  const Case cases[] = {
      {true, false, 1, 1, 0},
      {false, true, 1, 1, 0},
      // Space is taken even when it may not click.
      {false, true, 0, 0, 0},
      // Enter wins and Space waits.
      {true, true, 1, 1, 1},
  };
  for (const Case& c : cases) {
    // Gives each case its own number: 11, 3, 2 and 13.
    SCOPED_TRACE(c.enter * 10 + c.space * 2 + c.useSpace);
    // The last case leaves a Space hit behind, which must not reach the next button.
    FlushInput();
    auto b = Make();
    b->OKButton = 1;
    b->OKButtonUseSpace = c.useSpace;
    Pointer(10, 10);
    if (c.enter) HitKey(13);
    if (c.space) HitKey(32);
    b->Manage();
    EXPECT_EQ(b->Clicked, c.clicked);
    // A click by key also sets the hover state, though the pointer is far outside.
    EXPECT_EQ(b->MouseOver, c.clicked);
    EXPECT_EQ(KeyHits[13], 0);
    EXPECT_EQ(KeyHits[32], c.spaceLeft);
  }
  // Not an OK button: the keys stay for others.
  FlushInput();
  auto b = Make();
  HitKey(13);
  b->Manage();
  EXPECT_EQ(b->Clicked, 0);
  EXPECT_EQ(KeyHits[13], 1);
}

TEST_F(ButtonTest, DisabledButtonsReactOnlyWithClickDisabled) {
  for (int clickDisabled : {1, 0}) {
    SCOPED_TRACE(clickDisabled);
    FlushInput();
    auto b = Make();
    b->LoadDisabled(u"btn_disabled");
    b->Disabled = 1;
    b->ClickDisabled = clickDisabled;
    // Lets Enter click as well, so the check after HitKey covers the keyboard in both rounds.
    b->OKButton = 1;
    Pointer(210, 110, true);
    b->Manage();
    EXPECT_EQ(b->MouseOver, clickDisabled);
    EXPECT_EQ(b->Clicked, clickDisabled);
    EXPECT_EQ(over->plays, clickDisabled);
    HitKey(13);
    b->Manage();
    // Clicked lasts one tick, so a 1 here comes from Enter and not from the mouse click before it.
    EXPECT_EQ(b->Clicked, clickDisabled);
  }
}

TEST_F(ButtonTest, HitRectangleFollowsTheOffsetButABoxDoesNot) {
  auto b = Make();
  // The offset moves the rectangle to x 300 to 400, so 310 hits and 210, inside the unshifted
  // button, misses.
  b->offx = 100;
  Pointer(310, 110);
  b->Manage();
  EXPECT_EQ(b->MouseOver, 1);
  Pointer(210, 110);
  b->Manage();
  EXPECT_EQ(b->MouseOver, 0);
  EXPECT_EQ(b->x, 200.0f);  // the offset is only lent for the test
  // The box is given by its corners and ignores the offset, which is still 100. So 210 now hits,
  // while 225 misses although the button itself is wider.
  b->SetBoundingBox(200, 100, 220, 120, 1);
  b->Manage();
  EXPECT_EQ(b->MouseOver, 1);
  Pointer(225, 110);
  b->Manage();
  EXPECT_EQ(b->MouseOver, 0);
}

TEST_F(ButtonTest, AutomaticBoxIsCentredOnThePicture) {
  auto b = Make();
  b->SetBoundingBoxAuto(0.5f, 0.5f);
  // Half of 100 x 40 is 50 x 20, which leaves margins of 25 and 10 on each side: 200 + 25 and 100
  // + 10.
  EXPECT_EQ(b->BoundingBox->X, 225.0f);
  EXPECT_EQ(b->BoundingBox->Y, 110.0f);
  EXPECT_EQ(b->BoundingBox->W, 50.0f);
  EXPECT_EQ(b->BoundingBox->H, 20.0f);
  b->MoveBy(10, 5);
  EXPECT_EQ(b->BoundingBox->X, 235.0f);
  EXPECT_EQ(b->BoundingBox->Y, 115.0f);
}

TEST_F(ButtonTest, VetoHookHidesThePointer) {
  // Static, so that the lambda can read it without a capture and the test can change the answer
  // later.
  static int veto = 1;
  auto b = Make();
  b->MouseOverUserFunction = [] { return veto; };
  Pointer(210, 110, true);
  b->Manage();
  EXPECT_EQ(b->MouseOver, 0);
  EXPECT_EQ(b->Clicked, 0);
  EXPECT_EQ(Game->Mouse->mh, 1);  // the click is left for others
  veto = 0;
  // Needs no new click: the hit left by the vetoed tick is still waiting and is taken now.
  b->Manage();
  EXPECT_EQ(b->Clicked, 1);
}

TEST_F(ButtonTest, HoverScaleGrowsAndShrinksButTheHitRectangleStays) {
  auto b = Make();
  for (int t = 0; t < 5; ++t) {
    Pointer(210, 110);
    b->Manage();
  }
  EXPECT_EQ(b->ScaleOnMO, 1.0f);  // off by default
  b->SetupScaleOnMO(1.2f, 0.05f, 0.1f);
  // Growing from 1.0 to 1.2 by 0.05 takes 4 ticks; the other 6 show that the scale stops at its
  // limit.
  for (int t = 0; t < 10; ++t) b->Manage();
  EXPECT_FLOAT_EQ(b->ScaleOnMO, 1.2f);
  Pointer(195, 95);  // inside the grown picture, outside the button
  b->Manage();
  EXPECT_EQ(b->MouseOver, 0);
  EXPECT_FLOAT_EQ(b->ScaleOnMO, 1.1f);
  // The first of these two ticks shrinks 1.1 by 0.1 to 1.0, and the second must not go below it.
  b->Manage();
  b->Manage();
  EXPECT_FLOAT_EQ(b->ScaleOnMO, 1.0f);
}

TEST_F(ButtonTest, GrownPictureStaysCentredOnTheButton) {
  OpenTestDisplay();
  auto b = Make();
  b->ScaleOnMO = 1.2f;
  Drawn(*b);
  // At 1.2 the picture measures 120 x 48, so it reaches from (190, 96) to (310, 144).
  EXPECT_EQ(Pixel(191, 97), kNormal);  // 10 and 4 pixels beyond the corner
  EXPECT_EQ(Pixel(308, 138), kNormal);
  EXPECT_EQ(Pixel(185, 90) & 0xFFFFFF, 0u);
  // The enlargement is lent for the drawing only; a scale left behind would also stretch whatever
  // is drawn next.
  EXPECT_EQ(b->ScaleX, 1.0f);
  float sx, sy;
  platform::GetScale(sx, sy);
  EXPECT_EQ(sx, 1.0f);
}

TEST_F(ButtonTest, CaptionMovesWithTheButtonAndIsDrawnCentred) {
  OpenTestDisplay();
  auto face = platform::LoadFontFile(u"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 20);
  ASSERT_TRUE(face);
  auto b = Make();
  // The full block character fills its cell, so the pixel at the caption's centre is sure to have
  // the caption's colour.
  b->SetupCaption(u"\u2588", face, TColor::Create(0, 0, 255, 1.0f), nullptr, nullptr, nullptr);
  EXPECT_EQ(b->Caption->X, 250.0f);
  EXPECT_EQ(b->Caption->Y, 120.0f);
  b->CentreX(300);
  // Centred on a screen 800 wide: (800 - 100) / 2 = 350. The caption keeps to the button's middle,
  // 50 further right and 20 further down.
  EXPECT_EQ(b->x, 350.0f);
  EXPECT_EQ(b->Caption->X, 400.0f);
  EXPECT_EQ(b->Caption->Y, 320.0f);
  Drawn(*b);
  EXPECT_EQ(Pixel(400, 320), 0xFF0000FFu);  // the caption's colour over the picture
  EXPECT_EQ(Pixel(360, 310), kNormal);
}

TEST_F(ButtonTest, WithoutAPoolButtonsPlayOnTheirOwnChannels) {
  auto b = Make();
  // Both channels exist as soon as the button is made, before it has played anything.
  EXPECT_TRUE(b->ChannelMouseOver);
  EXPECT_TRUE(b->ChannelClick);
  b->Kill();
  EXPECT_FALSE(b->ChannelMouseOver);
  EXPECT_TRUE(b->image);  // pictures stay referenced
}

}  // namespace
