// The scroll bar: value and slider position conversion, the arrows (placing,
// stepping, repeating while held, disabling at the ends), dragging the slider
// with its glow, moving the whole bar, and a list box that owns one.
#include "toolkit/scrollbar.h"

#include <gtest/gtest.h>

#include "core/gameimage.h"
#include "core/gamesound.h"
#include "support/screenfixture.h"
#include "toolkit/button.h"
#include "toolkit/listbox.h"
#include "toolkit/menu.h"

namespace {

class ScrollBarTest : public testsupport::TScreenTest {
 protected:
  void SetUp() override {
    TScreenTest::SetUp();
    WritePicture("graphics/knob.png", 20, 40, 0xFFFFFFFF);
    for (const char* n : {"up", "up_disabled", "down", "down_disabled"}) {
      WritePicture(std::string("menus/") + n + ".png", 20, 20, 0xFF808080);
    }
    WriteSound("sound/buttonMO.wav");
    WriteSound("sound/buttonclick.wav");
    // Vertical, 200 pixels long: the 40-pixel slider travels 160.
    bar = TScrollBar::Create(TGameImage::Create(Game->ImagePath + u"knob.png", -1, 0), 200, 10, 300, 100, 1);
  }
  void Hold(int x, int y, bool hit) {
    Game->Mouse->x = x;
    Game->Mouse->y = y;
    Game->Mouse->b1 = 1;
    Game->Mouse->h1 = hit ? 1 : 0;
    Game->Mouse->CalcButtonTotals();
  }
  void Release() {
    Game->Mouse->b1 = Game->Mouse->h1 = 0;
    Game->Mouse->CalcButtonTotals();
  }
  std::shared_ptr<TScrollBar> bar;
};

TEST_F(ScrollBarTest, PositionAndValueConvert) {
  struct Case {
    double v;
    int position;
  };
  for (const Case& c : {Case{0, 0}, Case{2.5, 40}, Case{5, 80}, Case{10, 160}}) {
    bar->SliderSetPosition(c.v);
    EXPECT_EQ(bar->SliderPosition, c.position) << c.v;
    bar->ValueCalc();
    EXPECT_DOUBLE_EQ(bar->ValuePrecise, c.v);
  }
  bar->SliderPosition = 41;  // 16 pixels a step: 2.5625
  bar->ValueCalc();
  EXPECT_EQ(bar->Value, 3);
  // An empty range, or a track no longer than the slider, has only 0.
  for (auto b : {TScrollBar::Create(bar->Slider, 200, -3, 0, 0, 1), TScrollBar::Create(bar->Slider, 40, 10, 0, 0, 1)}) {
    b->SliderSetPosition(5);
    b->SliderPosition = 7;
    b->ValueCalc();
    EXPECT_EQ(b->ValuePrecise, 0.0);
    EXPECT_EQ(b->Value, 0);
  }
}

TEST_F(ScrollBarTest, ArrowsStepRepeatAndDisableAtTheEnds) {
  bar->SetArrows(u"up", u"down", 100);
  auto up = bar->UpButton(), down = bar->DownButton();
  ASSERT_TRUE(up && down);
  EXPECT_EQ(up->x, 300.0f);
  EXPECT_EQ(up->y, 80.0f);
  EXPECT_EQ(down->y, 300.0f);
  EXPECT_EQ(up->Disabled, 1);
  EXPECT_EQ(down->Disabled, 0);

  Hold(305, 305, true);
  bar->Manage();
  EXPECT_EQ(bar->Value, 1);
  EXPECT_EQ(bar->SliderPosition, 16);
  EXPECT_EQ(up->Disabled, 0);
  // Held, the arrow repeats after 400 ms and then every 100 ms, up to the end.
  Hold(305, 305, false);
  for (int t = 0; t < 79; ++t) bar->Manage();
  EXPECT_EQ(bar->Value, 1);
  for (int t = 0; t < 21; ++t) bar->Manage();
  EXPECT_EQ(bar->Value, 3);
  for (int t = 0; t < 400; ++t) bar->Manage();
  EXPECT_EQ(bar->Value, 10);
  EXPECT_EQ(bar->SliderPosition, 160);
  EXPECT_EQ(down->Disabled, 1);
  Release();
  bar->Manage();
  Hold(305, 85, true);
  bar->Manage();
  EXPECT_EQ(bar->Value, 9);

  // Moving the bar moves its arrows with it.
  bar->SetCoords(310, 120);
  EXPECT_EQ(up->x, 310.0f);
  EXPECT_EQ(up->y, 100.0f);
  EXPECT_EQ(down->y, 320.0f);
}

TEST_F(ScrollBarTest, SliderIsDraggedWithinTheTrackAndGlowsWhileHeld) {
  Hold(310, 105, true);  // 5 pixels into the slider
  bar->Manage();
  EXPECT_EQ(bar->SliderSelected, 1);
  EXPECT_EQ(bar->SliderOffset, 5);
  EXPECT_FLOAT_EQ(bar->SliderGlow, 0.5f);
  struct Case {
    int y, position, value;
  };
  for (const Case& c : {Case{185, 80, 5}, Case{400, 160, 10}, Case{0, 0, 0}, Case{126, 21, 1}}) {
    Hold(500, c.y, false);  // the pointer may leave the bar sideways
    bar->Manage();
    EXPECT_EQ(bar->SliderPosition, c.position) << c.y;
    EXPECT_EQ(bar->Value, c.value) << c.y;
  }
  Release();
  bar->Manage();
  EXPECT_EQ(bar->SliderSelected, 0);
  EXPECT_FLOAT_EQ(bar->SliderGlow, 0.48f);
  // Pressing beside the slider selects nothing.
  Hold(310, 250, true);
  bar->Manage();
  EXPECT_EQ(bar->SliderSelected, 0);
}

TEST_F(ScrollBarTest, ListBoxFollowsItsScrollBar) {
  auto list = TListBox::Create(10, 5, 0, 1, 500);
  for (int i = 0; i < 20; ++i) list->Strings->AddLast(std::make_shared<TString>(u"x"));
  list->Limit = 5;
  list->ScrollBar = bar;
  bar->SetArrows(u"up", u"down", 100);
  auto sound = TGameSound::Create(Game->SoundPath + u"buttonclick.wav", 0);
  list->SetClickSound(sound);
  EXPECT_EQ(bar->UpButton()->SoundClick2, sound);
  EXPECT_EQ(bar->DownButton()->SoundClick2, sound);
  list->SetIndex(8);
  EXPECT_EQ(list->TopIndex, 4);
  EXPECT_EQ(bar->SliderPosition, 64);
  EXPECT_EQ(bar->Value, 4);
  Hold(310, 100 + 64 + 1, true);
  list->Manage();
  Hold(310, 100 + 80 + 1, false);
  list->Manage();
  EXPECT_EQ(list->TopIndex, 5);
}

}  // namespace
