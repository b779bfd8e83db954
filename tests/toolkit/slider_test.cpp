// The slider: the value set by dragging (dead zones at both ends, the grab
// zone beyond the bar, only while a button is held), clamping, the dot's
// place on the bar and drawing.
#include "toolkit/slider.h"

#include <gtest/gtest.h>

#include "core/gameimage.h"
#include "platform/draw.h"
#include "support/screenfixture.h"

namespace {

class SliderTest : public testsupport::TScreenTest {
 protected:
  void SetUp() override {
    TScreenTest::SetUp();
    WritePicture("graphics/bar.png", 200, 10, 0xFF0000FF);
    WritePicture("graphics/dot.png", 20, 20, 0xFFFF0000);
    slider = TSlider::CreateSpecial(u"bar", u"dot", 100, 50, 20, u"Music", 5);
  }
  std::shared_ptr<TSlider> slider;
};

TEST_F(SliderTest, CreatedActiveAtTheMiddle) {
  EXPECT_EQ(slider->name, u"MUSIC");
  EXPECT_EQ(slider->active, 1);
  EXPECT_EQ(slider->w, 200);
  EXPECT_EQ(slider->h, 10);
  EXPECT_EQ(slider->Value, 50);
  // The dot's centre sits on the value's point: 100 + 20 + 80, less 10.
  EXPECT_EQ(slider->DotX, 190);
  EXPECT_EQ(slider->DotY, 50);
}

TEST_F(SliderTest, ValueIsClampedAndTheDotFollowsIt) {
  struct Case {
    int asked, value, dotX;
  };
  for (const Case& c : {Case{150, 100, 270}, Case{-5, 0, 110}, Case{25, 25, 150}}) {
    slider->SetValue(c.asked);
    EXPECT_EQ(slider->Value, c.value) << c.asked;
    EXPECT_EQ(slider->DotX, c.dotX) << c.asked;
  }
}

TEST_F(SliderTest, DraggingSetsTheValueInsideTheGrabZone) {
  struct Case {
    int x, y;
    bool held;
    int result, over, value;
  };
  const Case cases[] = {
      {120, 55, true, 1, 1, 0},    // dead zone at the left end
      {91, 55, true, 1, 1, 0},     // grab zone reaches 10 pixels beyond the bar
      {280, 55, true, 1, 1, 100},  // dead zone at the right end
      {309, 46, true, 1, 1, 100}, {200, 55, true, 1, 1, 50}, {161, 64, true, 1, 1, 26},  // 41 / 160 rounds to 26
      {89, 55, true, 0, 0, 33},                                                          // left of the grab zone
      {310, 55, true, 0, 0, 33},  {200, 44, true, 0, 0, 33},                             // above it
      {200, 65, true, 0, 0, 33},                                                         // below it
      {200, 55, false, 0, 1, 33},                                                        // no button held
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    slider->SetValue(33);
    Pointer(c.x, c.y);
    Game->Mouse->b1 = c.held ? 1 : 0;
    Game->Mouse->CalcButtonTotals();
    EXPECT_EQ(slider->Manage(), c.result);
    EXPECT_EQ(slider->MouseOver, c.over);
    EXPECT_EQ(slider->Value, c.value);
  }
  slider->active = 0;
  Pointer(200, 55);
  EXPECT_EQ(slider->Manage(), 0);
}

TEST_F(SliderTest, DrawsTheBarAndTheDotWhenActive) {
  OpenTestDisplay(400, 200);
  slider->SetValue(0);
  slider->Draw();
  EXPECT_EQ(Pixel(290, 52), 0xFF0000FFu);
  EXPECT_EQ(Pixel(115, 60), 0xFFFF0000u);
  platform::SetClearColour(0, 0, 0);
  platform::Clear();
  slider->active = 0;
  EXPECT_EQ(slider->Draw(), 0);
  EXPECT_EQ(Pixel(290, 52), 0xFF000000u);
}

}  // namespace
