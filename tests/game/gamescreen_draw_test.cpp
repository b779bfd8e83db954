// How a level's frame looks, read back from the pixels: the heads-up panel
// with its texts, labels and buttons, the gauge's three states, the brick
// road, the HUD sliding away in the outro's end, the "Go" and "Well done"
// pictures, the "No More Moves" and "Gauge Full" texts, the layers of the
// particle lists and the overlays on top. The screen is loaded on the real
// data; its pictures are then swapped for plain ones of the same size and
// handle, so that every pixel tells which picture lies on top.
#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "core/gametext.h"
#include "game/player.h"
#include "game/playfixture.h"
#include "game/screens/gamescreengrid.h"
#include "platform/font.h"
#include "toolkit/animation.h"
#include "toolkit/button.h"
#include "toolkit/font.h"
#include "toolkit/menu.h"

namespace {

// Alpha is fixed at 255, so these values can be compared for plain equality with pixels read back
// from an opaque frame.
constexpr uint32_t Argb(int r, int g, int b) { return platform::PixelArgb(255, r, g, b); }

// No picture has green in it: green in a pixel is text.
constexpr uint32_t BG = Argb(0, 0, 40);
// The colours from here to SPARK differ from each other, from BG and from the black of a cleared
// screen, so a single equality check names the topmost picture. A new one must keep green at 0, or
// TextBox would take it for text.
constexpr uint32_t UI = Argb(120, 0, 0);
constexpr uint32_t ROAD = Argb(60, 0, 120);
constexpr uint32_t XOFF = Argb(0, 0, 200);
constexpr uint32_t XLIT = Argb(200, 0, 100);
constexpr uint32_t XFULL = Argb(250, 0, 250);
constexpr uint32_t LEVEL = Argb(180, 0, 60);
constexpr uint32_t TIME = Argb(60, 0, 180);
constexpr uint32_t BUTTON = Argb(90, 0, 90);
constexpr uint32_t GO = Argb(240, 0, 0);
constexpr uint32_t WELL = Argb(140, 0, 200);
constexpr uint32_t SPARK = Argb(30, 0, 250);

// Shared log of overlay draws, in call order. It outlives a single test and DrawScreen does not
// empty it, so it must be cleared before a frame whose order is checked.
std::vector<std::string> OverlayDraws;

class TDrawnHintScroll : public THintScroll {
 public:
  int Draw() override {
    OverlayDraws.push_back("hint");
    return 0;
  }
};
class TDrawnGameMenu : public TGameMenu {
 public:
  int Draw() override {
    OverlayDraws.push_back("menu");
    return 0;
  }
};
class TDrawnLevelComplete : public TLevelCompleteScreen {
 public:
  int Draw() override {
    OverlayDraws.push_back("levelcomplete");
    return 0;
  }
};

// The handle is put at the top left corner here; PlainLike replaces it afterwards with that of the
// picture it imitates. The fill has to happen between locking and unlocking the frame.
std::shared_ptr<platform::TImage> Plain(int w, int h, uint32_t colour) {
  auto img = platform::NewImage(w, h, 1, 0);
  img->LockFrame(0).Fill(colour);
  img->UnlockFrame(0);
  img->SetHandle(0, 0);
  return img;
}

// A plain picture of the same size and handle as the given one.
std::shared_ptr<TGameImage> PlainLike(const std::shared_ptr<TGameImage>& like, uint32_t colour) {
  // The handle and the midhandled flag are copied after the picture is created, so they match the
  // model whatever creation set. The model is dereferenced unchecked and must not be null.
  auto g = TGameImage::CreateFromImage(Plain(like->w, like->h, colour), like->name, 0);
  g->image->SetHandle(like->image->HandleX(), like->image->HandleY());
  g->midhandled = like->midhandled;
  return g;
}

// The smallest rectangle holding every pixel whose green exceeds the limit.
struct TBox {
  // The bounds start inverted, so the first pixel found sets both ends through min and max, and x1
  // stays at -1 when there is none. Both ends are inclusive: x0 = 10 and x1 = 13 give a width of 4
  // and a centre of 11.5.
  int x0 = INT_MAX, y0 = INT_MAX, x1 = -1, y1 = -1, maxGreen = 0;
  bool Empty() const { return x1 < 0; }
  int Width() const { return x1 - x0 + 1; }
  float CentreX() const { return float(x0 + x1) / 2; }
  float CentreY() const { return float(y0 + y1) / 2; }
};
// The box is in screen coordinates, not relative to the area read. The default limit drops faint
// glyph edges; text drawn half transparent needs a lower one. A failed read gives an empty box.
TBox TextBox(int x, int y, int w, int h, int limit = 150) {
  TBox b;
  auto pm = platform::test::ReadBackBuffer(x, y, w, h);
  if (!pm) return b;
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      int g = platform::PixelG(pm->Pixel(i, j));
      // Taken before the limit is applied, so the peak brightness is known even when no pixel is
      // bright enough to widen the box.
      b.maxGreen = std::max(b.maxGreen, g);
      if (g <= limit) continue;
      b.x0 = std::min(b.x0, x + i);
      b.y0 = std::min(b.y0, y + j);
      b.x1 = std::max(b.x1, x + i);
      b.y1 = std::max(b.y1, y + j);
    }
  return b;
}
// The reference must not be empty: two empty boxes have equal bounds, and a text missing from both
// would pass unnoticed.
void ExpectSameBox(const TBox& got, const TBox& want) {
  ASSERT_FALSE(want.Empty());
  EXPECT_EQ(got.x0, want.x0);
  EXPECT_EQ(got.y0, want.y0);
  EXPECT_EQ(got.x1, want.x1);
  EXPECT_EQ(got.y1, want.y1);
}

// First row from the top of column x with that colour, or -1.
int FirstRow(int x, uint32_t colour) {
  auto pm = platform::test::ReadBackBuffer(x, 0, 1, 600);
  for (int y = 0; y < 600; ++y)
    if (pm->Pixel(0, y) == colour) return y;
  return -1;
}
// Together with FirstRow this gives the vertical extent of a colour in one column. Gaps between
// the two rows go unnoticed.
int LastRow(int x, uint32_t colour) {
  auto pm = platform::test::ReadBackBuffer(x, 0, 1, 600);
  for (int y = 599; y >= 0; --y)
    if (pm->Pixel(0, y) == colour) return y;
  return -1;
}

// The colour a picture drawn at that alpha over the background shows.
uint32_t OverBackground(uint32_t colour, float alpha) {
  // Ordinary alpha blending per channel, with green left at 0 since neither colour has any. GO at
  // 0.75 over BG gives red 240 * 0.75 = 180 and blue 40 * 0.25 = 10.
  auto mix = [alpha](int c, int b) { return int(std::lround(float(c) * alpha + float(b) * (1 - alpha))); };
  return Argb(mix(platform::PixelR(colour), platform::PixelR(BG)), 0,
              mix(platform::PixelB(colour), platform::PixelB(BG)));
}
// For blended or scaled pixels, where rounding may shift a channel by a step or two. Alpha is not
// compared.
void ExpectNear(uint32_t got, uint32_t want, int tolerance = 3) {
  EXPECT_NEAR(platform::PixelR(got), platform::PixelR(want), tolerance) << std::hex << got << " " << want;
  EXPECT_NEAR(platform::PixelG(got), platform::PixelG(want), tolerance) << std::hex << got << " " << want;
  EXPECT_NEAR(platform::PixelB(got), platform::PixelB(want), tolerance) << std::hex << got << " " << want;
}

// Fixture that loads the real screen once per test and then swaps its pictures for plain ones. The
// tests set counters and flags directly and draw single frames without running any logic, so
// nothing moves between setting a state and reading it.
class GameScreenDrawTest : public testsupport::TPlayTest {
 protected:
  void SetUp() override {
    TPlayTest::SetUp();
    MakePlayer(u"Drew");
    GameScreen->GameStart();
    GameScreen->Load();
    HintScroll = std::make_shared<TDrawnHintScroll>();
    GameMenu = std::make_shared<TDrawnGameMenu>();
    LevelCompleteScreen = std::make_shared<TDrawnLevelComplete>();
    OverlayDraws.clear();
    Grid = TGameScreenGrid::Create();

    TGameScreen& s = *GameScreen;
    // PlainLike reads size and handle from the loaded pictures, so Load must have run and each
    // must exist. A failure here also keeps the test body from running.
    ASSERT_TRUE(s.UI && s.BrickRoad && s.XInactiveImage && s.XActive1Image && s.XActive2Image && s.Go && s.WellDone &&
                s.Menu && s.IntroAnim && s.OutroAnim);
    s.Image = Plain(800, 600, BG);
    s.UI = PlainLike(s.UI, UI);
    s.BrickRoad = PlainLike(s.BrickRoad, ROAD);
    s.XInactiveImage = PlainLike(s.XInactiveImage, XOFF);
    s.XActive1Image = PlainLike(s.XActive1Image, XLIT);
    s.XActive2Image = PlainLike(s.XActive2Image, XFULL);
    // The originals are looked up before the bank receives the plain versions under these names,
    // since their sizes are still needed.
    s.LevelImage = PlainLike(ImageBank->Find(u"Level"), LEVEL);
    s.TimeImage = PlainLike(ImageBank->Find(u"Time"), TIME);
    ImageBank->Insert(u"LEVEL", s.LevelImage);
    ImageBank->Insert(u"TIME", s.TimeImage);
    // Small enough to be seen whole at their largest.
    s.Go->SetImage(TGameImage::CreateFromImage(Plain(100, 40, GO), u"go", 1));
    // At their largest, Go is three times its size, 300 by 120, and Well Done six times its
    // height, 200 by 120. Both fit on the 800 by 600 screen with background left around them to
    // probe.
    s.WellDone->SetImage(TGameImage::CreateFromImage(Plain(200, 20, WELL), u"welldone", 1));
    for (const char16_t* name : {u"hint", u"menu"}) {
      std::shared_ptr<TButton> b = s.Menu->FindButton(name);
      ASSERT_TRUE(b);
      b->SetImage(PlainLike(b->image, BUTTON));
    }
    // Loading and swapping may leave a colour, scale or blend mode set; the first frame should not
    // inherit it.
    platform::ResetDrawState();
  }
  void TearDown() override {
    // A global picture, released before the base fixture tears down so that it does not outlive
    // it.
    PointerSparkleImage.reset();
    TPlayTest::TearDown();
  }

  static void DrawScreen() {
    platform::Clear();
    GameScreen->Draw();
  }
  static TString Text(const TString& key) { return GameText->FindString(key); }
  // The text as the framework draws it in that font at (x, y), white on black.
  static TBox ReferenceText(const std::shared_ptr<platform::TFontFace>& font, const TString& text, float x, float y,
                            const TBox& region) {
    // This wipes the frame, so anything to be compared with the reference must be measured before
    // the call or drawn again after it. Font and draw state stay changed as well.
    platform::Clear();
    platform::ResetDrawState();
    platform::SetCurrentFont(font);
    DrawTextLeft(text, x, y, 0, 0);
    return TextBox(region.x0, region.y0, region.x1 - region.x0, region.y1 - region.y0);
  }
  // Here x1 and y1 are exclusive ends, as the callers take width as x1 - x0, unlike the inclusive
  // bounds that TextBox returns.
  static TBox Region(int x0, int y0, int x1, int y1) {
    TBox r;
    r.x0 = x0, r.y0 = y0, r.x1 = x1, r.y1 = y1;
    return r;
  }
};

TEST_F(GameScreenDrawTest, TheHUDShowsPanelTextsLabelsGaugeButtonsAndRoadInPlace) {
  TPlayer& p = *GameScreen->Player;
  p.Level = 7;
  p.Score = 1234;
  // The panel shows the points won since the level began: 1234 - 200 = 1034, padded to six digits
  // as 001034.
  p.LevelStartScore = 200;
  // 67 seconds expressed in logic ticks, which the panel shows as 1:07. With ticks of 5 ms that is
  // 13400.
  p.TimeTaken = 67000 / Game->FixedRateLogic->MS;
  DrawScreen();

  // (365, y): on the panel between the gauge and the Level label.
  const int uiH = GameScreen->UI->h;
  // The last panel row and the first row below it are both probed, which pins the panel's height
  // and its position at the top of the screen.
  EXPECT_EQ(Pixel(365, uiH - 3), UI);
  EXPECT_EQ(Pixel(365, uiH - 1), UI);
  EXPECT_EQ(Pixel(365, uiH), BG);
  EXPECT_EQ(Pixel(330, 27), XOFF);
  EXPECT_EQ(Pixel(10, 10), BUTTON);
  EXPECT_EQ(Pixel(729, 10), BUTTON);
  const int road = 600 - GameScreen->BrickRoad->h;
  EXPECT_EQ(FirstRow(400, ROAD), road);
  EXPECT_EQ(LastRow(400, ROAD), 599);
  // The labels are centred on (420, 26) and (590, 26); their edges are
  // probed below the texts.
  struct {
    float cx;
    std::shared_ptr<TGameImage> picture;
    uint32_t colour;
  } const labels[] = {{420, GameScreen->LevelImage, LEVEL}, {590, GameScreen->TimeImage, TIME}};
  for (const auto& l : labels) {
    SCOPED_TRACE(l.cx);
    const float half = float(l.picture->w) / 2;
    // Rounding inwards keeps both columns inside the picture when its width is odd: 81 pixels
    // about 420 span 379.5 to 460.5, giving left 380 and right 459. The probes stay a pixel
    // further in or out, so a half-covered edge does not matter.
    const int left = int(std::ceil(l.cx - half)), right = int(std::floor(l.cx + half)) - 1;
    const int row = 26 + l.picture->h / 2 - 3;
    EXPECT_EQ(Pixel(int(l.cx), 26), l.colour);
    EXPECT_EQ(Pixel(left + 1, row), l.colour);
    EXPECT_EQ(Pixel(left - 2, row), UI);
    EXPECT_EQ(Pixel(right - 1, row), l.colour);
    EXPECT_EQ(Pixel(right + 2, row), UI);
    EXPECT_EQ(Pixel(int(l.cx), 26 - l.picture->h / 2 + 1), l.colour);
    EXPECT_EQ(Pixel(int(l.cx), 26 + l.picture->h / 2 + 1), UI);
  }

  struct {
    std::shared_ptr<platform::TFontFace> font;
    TString text;
    float x, y;
    TBox region;
  } const texts[] = {
      {FontLarge, u"001034", 95, -18, Region(60, 0, 300, 58)},
      {FontMedium, u"2 - 2", 465, -3, Region(450, 0, 580, 58)},
      {FontMedium, u"1:07", 630, -3, Region(610, 0, 760, 58)},
  };
  // All texts are measured before the first reference is drawn, because ReferenceText clears the
  // screen. Merging the two loops would leave the second text nothing to measure.
  std::vector<TBox> drawn;
  for (const auto& t : texts)
    drawn.push_back(TextBox(t.region.x0, t.region.y0, t.region.x1 - t.region.x0, t.region.y1 - t.region.y0));
  for (size_t i = 0; i < std::size(texts); ++i) {
    SCOPED_TRACE(platform::ToUtf8(texts[i].text));
    ExpectSameBox(drawn[i], ReferenceText(texts[i].font, texts[i].text, texts[i].x, texts[i].y, texts[i].region));
  }
}

TEST_F(GameScreenDrawTest, TheGaugeIsEmptyFillsFromTheBottomOrIsFull) {
  // The lit height is 38 * gauge / 5 rounded to the nearest row: 1 gives 7.6, so 8, and 2 gives
  // 15.2, so 15. A negative gauge counts as empty, and the last case checks a gauge partly above
  // the screen.
  struct {
    int gauge;
    float y;
    int lit;  // bottom rows lit of the 38-pixel gauge; 38 with the full picture
  } const cases[] = {{0, 0, 0}, {-1, 0, 0}, {1, 0, 8}, {2, 0, 15}, {3, 0, 23}, {4, 0, 30}, {5, 0, 38}, {2, -30, 15}};
  const int h = GameScreen->XInactiveImage->h;
  // The lit rows in the table hold for this height alone.
  ASSERT_EQ(h, 38);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.gauge) + " at " + std::to_string(c.y));
    Grid->DiagonalGauge = c.gauge;
    platform::Clear();
    GameScreen->XDraw(c.y);
    const int top = int(c.y) + 27 - h / 2;  // the gauge centred on y + 27
    const uint32_t lit = c.gauge == 5 ? XFULL : XLIT;
    // Starts a row above the gauge and ends a row below it, clipped to the screen. At y = -30 the
    // gauge covers rows -22 to 15, so row 0 is unlit, rows 1 to 15 are lit and row 16 is black.
    for (int row = std::max(0, top - 1); row <= top + h; ++row) {
      uint32_t want = row < top || row >= top + h ? Argb(0, 0, 0) : row < top + h - c.lit ? XOFF : lit;
      ASSERT_EQ(Pixel(330, row), want) << "row " << row;
    }
    // The gauge is as wide as it is high: columns 311 to 348 belong to it, 310 and 349 do not. Row
    // top + 30 is still on the screen at y = -30, where it is row 8.
    for (int x : {330 - h / 2, 330 + h / 2 - 1}) EXPECT_NE(Pixel(x, top + 30), Argb(0, 0, 0)) << x;
    for (int x : {330 - h / 2 - 1, 330 + h / 2}) EXPECT_EQ(Pixel(x, top + 30), Argb(0, 0, 0)) << x;
  }
}

TEST_F(GameScreenDrawTest, TheOutrosLastSecondAndAHalfSlidesTheHUDUpAndTheRoadDown) {
  // Over the last 1500 ms the HUD rises 150 pixels and the road sinks 100, both evenly. With 1200
  // ms left a fifth has passed, hence -30 and 20; at 1510 ms nothing has moved yet.
  struct {
    int remainingMs;
    int hudY, roadSink;
  } const cases[] = {{4500, 0, 0}, {1510, 0, 0}, {1200, -30, 20}, {600, -90, 60}, {0, -150, 100}};
  const int road = 600 - GameScreen->BrickRoad->h;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.remainingMs);
    GameScreen->OutroAnim->Start();
    // The counter holds the time still to run, in ticks. It is set after Start, so that Start
    // cannot overwrite it.
    GameScreen->OutroAnim->Counter = Game->CalcAnimLength(c.remainingMs);
    DrawScreen();
    const int uiRows = GameScreen->UI->h + c.hudY;
    if (uiRows > 0) {
      EXPECT_EQ(Pixel(365, uiRows - 1), UI);
      EXPECT_EQ(Pixel(365, uiRows), BG);
    } else {
      EXPECT_EQ(Pixel(365, 0), BG);
    }
    // The gauge goes with the HUD: its last row.
    const int gaugeBottom = 27 + GameScreen->XInactiveImage->h / 2 - 1 + c.hudY;
    // At rest the gauge ends on row 45. At -30 that becomes row 15, and from -90 on it is off the
    // screen and cannot be read.
    if (gaugeBottom >= 0) {
      EXPECT_EQ(Pixel(330, gaugeBottom), XOFF);
    }
    if (gaugeBottom + 1 >= 0 && gaugeBottom + 1 < uiRows) {
      EXPECT_EQ(Pixel(330, gaugeBottom + 1), UI);
    }
    // Once the road has sunk by its full height no row of it is left, and FirstRow returns -1.
    EXPECT_EQ(FirstRow(400, ROAD), road + c.roadSink < 600 ? road + c.roadSink : -1);
    EXPECT_FLOAT_EQ(GameScreen->Menu->FindButton(u"hint")->y, float(8 + c.hudY));
    EXPECT_FLOAT_EQ(GameScreen->Menu->FindButton(u"menu")->y, float(8 + c.hudY));
  }
}

TEST_F(GameScreenDrawTest, WellDoneStretchesThenSettlesAtTheOutrosEnd) {
  const int w = GameScreen->WellDone->w, h = GameScreen->WellDone->h;
  // The stretch is vertical only. The 20-pixel picture covers rows 240 to 359 at scale 6 and 290
  // to 309 at rest, while its left edge stays at column 300. It remains on the screen when the
  // counter has reached 0.
  struct {
    int remainingMs;
    float scaleY;  // 0: not drawn
  } const cases[] = {{1600, 0}, {1350, 6}, {975, 1}, {750, 1}, {0, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.remainingMs);
    GameScreen->OutroAnim->Start();
    GameScreen->OutroAnim->Counter = Game->CalcAnimLength(c.remainingMs);
    DrawScreen();
    if (c.scaleY == 0) {
      EXPECT_EQ(FirstRow(400, WELL), -1);
      continue;
    }
    const float half = float(h) * c.scaleY / 2;
    EXPECT_NEAR(FirstRow(400, WELL), 300 - half, 1.01);
    EXPECT_NEAR(LastRow(400, WELL), 300 + half - 1, 1.01);
    EXPECT_EQ(Pixel(400 - w / 2 + 2, 300), WELL);
    EXPECT_EQ(Pixel(400 - w / 2 - 2, 300), BG);
  }
}

TEST_F(GameScreenDrawTest, GoShrinksAndFadesDuringTheIntroUnlessTheHintScrollIsOpen) {
  const int w = GameScreen->Go->w;
  // The cases follow scale = 1 + 2t and alpha = 1.5t capped at 1, with t the remaining share of a
  // second. Half a second left gives scale 2 and alpha 0.75.
  struct {
    bool intro;
    int remainingMs;
    bool hintOpen;
    float scale, alpha;  // scale 0: not drawn
  } const cases[] = {
      {true, 1000, false, 3, 1}, {true, 500, false, 2, 0.75f}, {true, 250, false, 1.5f, 0.375f},
      {true, 1000, true, 0, 0},  {false, 0, false, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.remainingMs);
    HintScroll->Active = c.hintOpen ? 1 : 0;
    // Stops the intro left running by the case before, which the last case, with no intro at all,
    // depends on.
    GameScreen->IntroAnim->Clear();
    if (c.intro) {
      GameScreen->IntroAnim->Start();
      GameScreen->IntroAnim->Counter = Game->CalcAnimLength(c.remainingMs);
    }
    DrawScreen();
    if (c.scale == 0) {
      EXPECT_EQ(Pixel(400, 300), BG);
      continue;
    }
    const uint32_t want = OverBackground(GO, c.alpha);
    const int half = int(float(w) * c.scale / 2);
    ExpectNear(Pixel(400, 300), want);
    ExpectNear(Pixel(400 + half - 2, 300), want);
    ExpectNear(Pixel(400 - half + 2, 300), want);
    EXPECT_EQ(Pixel(400 + half + 2, 300), BG);
    // The fade must not leak: drawings after Go would otherwise come out transparent too.
    EXPECT_FLOAT_EQ(platform::GetAlpha(), 1.0f);
  }
}

TEST_F(GameScreenDrawTest, NoMoreMovesShowsOnceTheShakingIsOver) {
  const TBox region = Region(0, 150, 800, 320);
  // TextWidth measures in the current font, so the font has to be set before the centred x is
  // worked out.
  platform::SetCurrentFont(FontLarge);
  const TString text = Text(u"No More Moves");
  const TBox want = ReferenceText(FontLarge, text, float(ScreenWidth - platform::TextWidth(text)) / 2, 220, region);
  // JiggleDirection may have either sign while the grid shakes; the text waits for exactly 0. The
  // reference on black and the frame over BG can be compared because neither background has green.
  struct {
    int noMore, jiggle;
    bool shown;
  } const cases[] = {{0, 0, false}, {1, 1, false}, {1, -1, false}, {1, 0, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.noMore) + "," + std::to_string(c.jiggle));
    Grid->NoMore = c.noMore;
    Grid->JiggleDirection = c.jiggle;
    DrawScreen();
    TBox got = TextBox(region.x0, region.y0, region.x1 - region.x0, region.y1 - region.y0);
    if (c.shown)
      ExpectSameBox(got, want);
    else
      EXPECT_TRUE(got.Empty());
  }
}

TEST_F(GameScreenDrawTest, GaugeFullGrowsInFadesOutAndHidesBehindTheHintScroll) {
  const TBox region = Region(0, 20, 800, 160);
  const TString text = Text(u"Gauge Full");
  platform::SetCurrentFont(FontMedium);
  const TBox plain = ReferenceText(FontMedium, text, float(ScreenWidth - platform::TextWidth(text)) / 2, 50, region);
  // The counter runs down, so d = 1 is the moment the text appears. It starts at one and a half
  // times its size, has settled by the halfway point and then fades: with an eighth left the
  // brightest green is half of 255, about 128.
  struct {
    float d;  // counter / length
    bool hintOpen, levelCompleteOpen;
    float scale;  // 0: not drawn
    int maxGreen;
  } const cases[] = {{1, false, false, 1.5f, 255},   {0.8f, false, false, 1.1f, 255}, {0.5f, false, false, 1, 255},
                     {0.125f, false, false, 1, 128}, {0, false, false, 0, 0},         {0.5f, true, false, 0, 0},
                     {0.5f, false, true, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.d);
    HintScroll->Active = c.hintOpen ? 1 : 0;
    LevelCompleteScreen->Active = c.levelCompleteOpen ? 1 : 0;
    Grid->DiagonalTextCounter = c.d * float(Grid->DiagonalTextLength);
    platform::Clear();
    GameScreen->DiagonalTextDraw();
    // Scale and text alpha must be back at 1 after the call, or whatever is drawn next would be
    // enlarged or faded.
    float sx = 0, sy = 0;
    platform::GetScale(sx, sy);
    EXPECT_FLOAT_EQ(sx, 1);
    EXPECT_FLOAT_EQ(TextAlpha, 1);
    // The lower limit is needed for the fading case, whose peak of about 128 lies under the
    // default 150 and would make the text look absent.
    TBox got = TextBox(region.x0, region.y0, region.x1 - region.x0, region.y1 - region.y0, 40);
    if (c.scale == 0) {
      EXPECT_TRUE(got.Empty());
      continue;
    }
    EXPECT_NEAR(got.maxGreen, c.maxGreen, 6);
    EXPECT_NEAR(got.Width(), float(plain.Width()) * c.scale, 3);
    EXPECT_NEAR(got.CentreX(), plain.CentreX(), 2);
    // Scaled about the middle of the line, which starts at y = 50.
    const float middle = 50 + float(FontMedium->LineHeight()) / 2;
    // The line's middle stays in place while the rest moves away from it: a glyph centre 4 pixels
    // below the middle ends up 6 below at scale 1.5.
    EXPECT_NEAR(got.CentreY(), middle + (plain.CentreY() - middle) * c.scale, 3);
  }
}

TEST_F(GameScreenDrawTest, TheLevelCompleteScrollHidesTheHUDAndTheButtons) {
  struct {
    const char* open;
    bool hud;
  } const cases[] = {{"", true}, {"menu", true}, {"hint", true}, {"levelcomplete", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.open);
    const std::string open = c.open;
    HintScroll->Active = open == "hint";
    GameMenu->Active = open == "menu";
    LevelCompleteScreen->Active = open == "levelcomplete";
    // Each pass draws a frame and adds three entries, so the log is emptied to compare this
    // frame's order alone.
    OverlayDraws.clear();
    DrawScreen();
    EXPECT_EQ(Pixel(365, 44), c.hud ? UI : BG);
    EXPECT_EQ(Pixel(330, 27), c.hud ? XOFF : BG);
    EXPECT_EQ(Pixel(10, 10), c.hud ? BUTTON : BG);
    EXPECT_EQ(Pixel(729, 10), c.hud ? BUTTON : BG);
    // The road is not part of what the scroll hides; it is drawn in each case.
    EXPECT_EQ(Pixel(400, 599), ROAD);
    // The pause menu over the hint scroll, the level-complete scroll over both.
    EXPECT_EQ(OverlayDraws, (std::vector<std::string>{"hint", "menu", "levelcomplete"}));
    // Called after the pixels and the log have been checked, since it draws the HUD again. Its
    // result tells whether the HUD was shown.
    EXPECT_EQ(GameScreen->HUDDraw(), c.hud ? 1 : 0);
  }
}

TEST_F(GameScreenDrawTest, BrickDebrisLiesUnderTheHUDEveryOtherListOverIt) {
  auto spark = TGameImage::CreateFromImage(Plain(12, 12, SPARK), u"spark", 1);
  // Three sparks per list: one on the panel, one on the hint button and one on the road, so a
  // single frame shows the list's place relative to each.
  struct {
    const char* name;
    std::shared_ptr<TParticleList> list;
    bool overHUD;
  } const cases[] = {{"brick", BrickParticles, false},
                     {"sparkle", SparkleParticles, true},
                     {"debris", DebrisParticles, true},
                     {"munchkin", MunchkinParticles, true},
                     {"score", ScoreParticles, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The lists are shared, and sparks left from the case before would cover the same probes.
    TGameScreen::ClearParticles();
    // (365, 40): on the panel between the gauge and the Level label.
    for (auto [x, y] : {std::pair{365, 40}, std::pair{12, 12}, std::pair{400, 580}})
      AddParticle(c.list, x, y, spark, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0);
    DrawScreen();
    EXPECT_EQ(Pixel(365, 40), c.overHUD ? SPARK : UI);
    EXPECT_EQ(Pixel(12, 12), c.overHUD ? SPARK : BUTTON);
    EXPECT_EQ(Pixel(400, 580), SPARK);  // over the road
  }
}

}  // namespace
