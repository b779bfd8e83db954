// The list box: which line a click hits (and that every click is taken), the
// double click and its window, arrow keys with auto-repeat, scrolling the
// selection into view, the line height and box rounding, and drawing the
// highlight, inverse, locked and plain lines.
#include "toolkit/listbox.h"

#include <gtest/gtest.h>

#include <string>

#include "core/color.h"
#include "platform/draw.h"
#include "platform/testing.h"
#include "support/screenfixture.h"
#include "toolkit/font.h"
#include "toolkit/shapes.h"

namespace {

class TCountingListBox : public TListBox {
 public:
  int Clicks = 0;
  int PlayClick() override {
    ++Clicks;
    return TListBox::PlayClick();
  }
};

class ListBoxTest : public testsupport::TScreenTest {
 protected:
  void SetUp() override {
    TScreenTest::SetUp();
    list.Init(10, 5, 0, 1, 500);
    // The built-in font is 13 pixels high: lines of 23.
    list.SetCoords(100, 100, 200, 230);
    list.CalcLineHeight();
    for (int i = 0; i < 10; ++i) list.Strings->AddLast(std::make_shared<TString>(u"line" + Num(i)));
  }
  void TearDown() override {
    for (int c : {38, 40}) KeysDown[c] = 0;
    TScreenTest::TearDown();
  }
  static TString Num(int i) { return platform::FromUtf8(std::to_string(i)); }
  void ClickAt(int x, int y) {
    Pointer(x, y, true);
    list.Manage();
    Game->Mouse->b1 = 0;
    Game->Mouse->CalcButtonTotals();
  }
  void Ticks(int n) {
    for (int i = 0; i < n; ++i) list.Manage();
  }
  TCountingListBox list;
};

TEST_F(ListBoxTest, ClickSelectsTheLineUnderThePointerAndIsAlwaysTaken) {
  EXPECT_EQ(list.LineHeight, 23);
  EXPECT_EQ(list.DisplayLines, 10);
  EXPECT_FLOAT_EQ(list.DoubleClickTime, 100.0f);
  struct Case {
    float scale;
    int x, y, index;
  };
  const Case cases[] = {
      {1, 100, 101, 0},  {1, 299, 101, 0},  {1, 300, 101, -1},
      {1, 99, 101, -1},  {1, 150, 100, -1},  // on the box's top edge
      {1, 150, 123, -1},                     // exactly on the boundary of lines 0 and 1
      {1, 150, 124, 1},  {1, 150, 329, 9},  {1, 150, 331, -1},
      {2, 499, 147, 1},  {2, 500, 147, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + " x" + std::to_string(c.scale));
    list.Scale = c.scale;
    list.SetIndex(-1);
    ClickAt(c.x, c.y);
    EXPECT_EQ(list.Index, c.index);
    EXPECT_EQ(list.Value, c.index >= 0 ? u"line" + Num(c.index) : TString());
    EXPECT_EQ(Game->Mouse->mh, 0);
    Ticks(200);
  }
}

TEST_F(ListBoxTest, SecondClickOnTheSameLineSoonIsADoubleClick) {
  ClickAt(150, 150);  // line 2
  EXPECT_EQ(list.Clicks, 1);
  Ticks(50);
  ClickAt(150, 150);
  EXPECT_EQ(list.Clicks, 1);  // no click sound for the double click
  EXPECT_EQ(list.GetDoubleClicked(), 2);
  EXPECT_EQ(list.GetDoubleClicked(), -1);
  // A third click starts a new window, so a fourth makes another double click.
  ClickAt(150, 150);
  EXPECT_EQ(list.Clicks, 2);
  EXPECT_EQ(list.DoubleClicked, -1);
  ClickAt(150, 150);
  EXPECT_EQ(list.GetDoubleClicked(), 2);

  // Too late, or on another line: single clicks.
  ClickAt(150, 150);
  Ticks(100);
  ClickAt(150, 150);
  ClickAt(150, 175);
  EXPECT_EQ(list.DoubleClicked, -1);
  EXPECT_EQ(list.Index, 3);
  EXPECT_EQ(list.Clicks, 5);
}

TEST_F(ListBoxTest, ArrowKeysMoveTheSelectionAndRepeatWhileHeld) {
  KeysDown[38] = 1;
  Ticks(1);
  EXPECT_EQ(list.Index, -1);  // Up with no selection does nothing
  KeysDown[38] = 0;
  KeysDown[40] = 1;
  Ticks(1);
  EXPECT_EQ(list.Index, 0);  // Down with none selects the first line
  EXPECT_EQ(list.Clicks, 1);
  // Repeats after 400 ms (80 ticks), then every 100 ms.
  Ticks(79);
  EXPECT_EQ(list.Index, 0);
  Ticks(1);
  EXPECT_EQ(list.Index, 1);
  Ticks(20);
  EXPECT_EQ(list.Index, 2);
  Ticks(200);
  EXPECT_EQ(list.Index, 9);  // stops at the last line
  KeysDown[40] = 0;
  list.SetIndex(0);
  const int clicks = list.Clicks;
  KeysDown[38] = 1;
  Ticks(1);
  EXPECT_EQ(list.Index, 0);
  EXPECT_EQ(list.Clicks, clicks);
  KeysDown[38] = 0;

  list.ArrowKeysMoveHighlight = 0;
  KeysDown[40] = 1;
  Ticks(2);
  EXPECT_EQ(list.Index, 0);
}

TEST_F(ListBoxTest, SelectionIsScrolledIntoViewWithALimit) {
  list.Limit = 3;
  list.SetIndex(7);
  EXPECT_EQ(list.TopIndex, 5);
  EXPECT_EQ(list.GetTempLimit(), 8);
  EXPECT_EQ(list.GetIndexY(), 100 + 2 * 23);
  // The first visible row is now line 5.
  ClickAt(150, 101);
  EXPECT_EQ(list.Index, 5);
  list.SetIndex(2);
  EXPECT_EQ(list.TopIndex, 2);
  list.SetIndex(-1);
  EXPECT_EQ(list.Value, u"");
  EXPECT_EQ(list.GetIndexY(), 0);

  struct Case {
    int asked, top;
  };
  for (const Case& c : {Case{-3, 0}, Case{4, 4}, Case{6, 6}, Case{7, 7}, Case{8, 7}, Case{20, 7}}) {
    list.SetTopIndex(c.asked);
    EXPECT_EQ(list.TopIndex, c.top) << c.asked;
  }
  // Fewer lines than the limit: all visible from the first.
  list.Strings->Clear();
  list.Strings->AddLast(std::make_shared<TString>(u"a"));
  list.Strings->AddLast(nullptr);
  list.SetTopIndex(1);
  EXPECT_EQ(list.TopIndex, 0);
  EXPECT_EQ(list.GetTempLimit(), 2);
  list.SetIndex(1);
  EXPECT_EQ(list.Value, u"");
}

TEST_F(ListBoxTest, BoxHeightIsCutToWholeLinesWhenAsked) {
  list.SetCoords(0, 0, 100, 100);
  list.CalcLineHeight();
  EXPECT_FLOAT_EQ(list.Box->H, 92.0f);
  EXPECT_EQ(list.DisplayLines, 4);
  list.RoundHeight = 0;
  list.Gap = 0;
  list.SetCoords(0, 0, 100, 100);
  list.CalcLineHeight();
  EXPECT_EQ(list.LineHeight, 13);
  EXPECT_FLOAT_EQ(list.Box->H, 100.0f);
  EXPECT_EQ(list.DisplayLines, 7);
}

// Pixels of one line's text area that are mostly the given colour.
int CountPixels(int y, uint32_t rgb) {
  int n = 0;
  for (int yy = y; yy < y + 13; ++yy) {
    for (int x = 110; x < 160; ++x) {
      if ((platform::test::BackBufferPixel(x, yy) & 0xFFFFFFu) == rgb) ++n;
    }
  }
  return n;
}

TEST_F(ListBoxTest, DrawsHighlightAndLinesInTheirColours) {
  OpenTestDisplay(400, 400);
  list.SetupFont(nullptr, TColor::Create(255, 255, 255, 1.0f), nullptr, nullptr, TColor::Create(255, 255, 0, 1.0f));
  list.LockedColor = TColor::Create(255, 0, 0, 1.0f);
  list.LockedArray = {0, 0, 1};
  list.HighlightTopBorder = 3;
  list.SetIndex(1);
  list.Draw();
  EXPECT_EQ(Pixel(290, 110) & 0xFFFFFFu, 0x000000u);  // the box
  EXPECT_EQ(Pixel(290, 125) & 0xFFFFFFu, 0x000000u);  // above the inset highlight
  EXPECT_EQ(Pixel(290, 127) & 0xFFFFFFu, 0x000096u);
  EXPECT_EQ(Pixel(290, 145) & 0xFFFFFFu, 0x000096u);
  EXPECT_GT(CountPixels(105, 0xFFFFFF), 20);  // plain
  EXPECT_GT(CountPixels(128, 0xFFFF00), 20);  // selected: inverse colour
  EXPECT_GT(CountPixels(151, 0xFF0000), 20);  // locked
  EXPECT_EQ(CountPixels(151, 0xFFFFFF), 0);
  EXPECT_GT(CountPixels(174, 0xFFFFFF), 20);  // plain again after the locked line
  int r, g, b;
  platform::GetColour(r, g, b);
  EXPECT_EQ(r + g + b, 3 * 255);
  EXPECT_FLOAT_EQ(platform::GetAlpha(), 1.0f);
  float sx, sy;
  platform::GetScale(sx, sy);
  EXPECT_FLOAT_EQ(sx, 1.0f);

  // Drawn over the text, the highlight hides it.
  list.HighlightUnder = 0;
  list.Draw();
  EXPECT_EQ(CountPixels(128, 0xFFFF00), 0);
}

TEST_F(ListBoxTest, KillDropsItsParts) {
  ASSERT_TRUE(list.ClickChannel);
  list.Kill();
  EXPECT_FALSE(list.ClickChannel);
  EXPECT_FALSE(list.Strings);
  EXPECT_FALSE(list.Font);
  EXPECT_FALSE(list.Box);
  EXPECT_FALSE(list.HighlightCol);
}

}  // namespace
