// Modal dialogs: the box sized by the caption, by a fixed width (wrapping the
// caption) or by a background picture, centred, with caption and menu placed
// inside; the framework's Escape flag taken and given back; the OK dialog's
// ways of closing; the yes/no dialog's keys, clicks and hooks; slide and fade
// transitions with the result held back until the out-transition ends; and
// the drawing order of box, veil, header, menu and extra pictures.
#include "toolkit/dialog.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/color.h"
#include "core/gameimage.h"
#include "platform/draw.h"
#include "platform/font.h"
#include "platform/random.h"
#include "support/screenfixture.h"
#include "toolkit/button.h"
#include "toolkit/font.h"
#include "toolkit/menu.h"
#include "toolkit/sprite.h"

namespace {

// Dialogs are built with Create, opened with Start and then driven by one Manage call per tick,
// with keys and clicks fed in through the fixture beforehand. Manage gives 0 while the dialog
// stays open and the result, 1 or -1, on the tick that closes it. Expected positions are worked
// out from the pictures written in SetUp and a screen of 800 by 600. Transition times are given in
// milliseconds, 5 to a tick. The tests that read pixels use a second fixture that also opens a
// display.
const char16_t* const kFontPath = u"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr uint32_t kOK = 0xFFFF0000, kYes = 0xFF00FF00, kNo = 0xFF0000FF, kRed = 0xFFFF0000;

// The hooks capture nothing, so their counts sit at file scope and are zeroed before use. Both
// return their count, 1 on a first call, yet Manage still gives -1 for No: a hook's return value
// does not become the dialog's result.
int yesCalls = 0, noCalls = 0;
int CountYes() { return ++yesCalls; }
int CountNo() { return ++noCalls; }

class DialogTest : public testsupport::TScreenTest {
 protected:
  void SetUp() override {
    TScreenTest::SetUp();
    // With an empty picture name a button takes the file named after its caption, so these must
    // exist before a dialog is created. The sizes enter the expected layouts, and the flat colours
    // let a single pixel identify a button.
    WritePicture("menus/OK.png", 100, 40, kOK);
    WritePicture("menus/Yes.png", 80, 30, kYes);
    WritePicture("menus/No.png", 80, 30, kNo);
    WritePicture("menus/big.png", 120, 50, 0xFF808000);
    WriteSound("sound/buttonMO.wav");
    WriteSound("sound/buttonclick.wav");
    font = platform::LoadFontFile(kFontPath, 20);
    ASSERT_TRUE(font) << "DejaVuSans missing";
    yesCalls = noCalls = 0;
  }
  // Has to run before Start, which measures the caption in this font to size the box.
  void Style(TDialog& d) { d.SetupCaption(font, TColor::Create(255, 255, 255, 1.0f), nullptr, nullptr); }
  // The pointer clicks the button's middle.
  static void ClickOn(const std::shared_ptr<TButton>& b) { Pointer(int(b->x) + b->w / 2, int(b->y) + b->h / 2, true); }
  std::shared_ptr<platform::TFontFace> font;
};

TEST_F(DialogTest, OKDialogTakesTheCaptionWidthAndCentresEverything) {
  auto d = TDialogOK::Create(u"Welcome back", nullptr, 0, 0, 0, u"");
  Style(*d);
  d->Start();
  const int captionW = font->TextWidth(u"Welcome back");
  const int lh = font->LineHeight();
  EXPECT_EQ(d->w, captionW + 40);
  // Margins of 20 above and below, one caption line, a gap of 50 and the 40 high button.
  EXPECT_EQ(d->h, 40 + lh + 50 + 40);
  EXPECT_EQ(d->x, (800 - d->w) / 2);
  EXPECT_EQ(d->y, (600 - d->h) / 2);
  EXPECT_EQ(d->Caption->X, float(d->x + d->w / 2));
  EXPECT_EQ(d->Caption->Y, float(d->y + 20));
  auto ok = d->Menu->FindButton(u"OK");
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->OKButton, 1);
  EXPECT_EQ(ok->Shadow, 1);
  EXPECT_EQ(ok->ShadowAlpha, 0.4f);
  EXPECT_EQ(ok->x, float(d->x + (d->w - 100) / 2));
  EXPECT_EQ(ok->y, float(d->y + d->h - 40 - 20));

  // Offsets are added to the computed caption place, 20 - 3 = 17 below the top, while MenuOX and
  // MenuOY replace the computed menu place. Changed after Start, they take effect through another
  // MenuPosition call.
  d->CaptionOffsetX = 5;
  d->CaptionOffsetY = -3;
  d->MenuOX = 30;
  d->MenuOY = 70;
  d->MenuPosition();
  EXPECT_EQ(d->Caption->X, float(d->x + d->w / 2 + 5));
  EXPECT_EQ(d->Caption->Y, float(d->y + 17));
  EXPECT_EQ(ok->x, 30.0f);
  EXPECT_EQ(ok->y, 70.0f);
}

TEST_F(DialogTest, FixedWidthWrapsTheCaption) {
  const TString text = u"A rather long message that cannot fit on a single line of this box";
  auto d = TDialogOK::Create(text, nullptr, 300, 0, 0, u"");
  EXPECT_EQ(d->FixedWidth, 1);
  Style(*d);
  d->Start();
  EXPECT_EQ(d->w, 300);
  // The fixed width less a margin of 20 on both sides: 300 - 40 = 260.
  EXPECT_EQ(d->Caption->WordWrap, 260);
  ASSERT_GT(d->Caption->TotalLines, 1);
  for (const TString& line : d->Caption->TextArray) EXPECT_LE(font->TextWidth(line), 260);
  const float captionH = d->Caption->H;
  EXPECT_EQ(captionH, float(d->Caption->TotalLines * font->LineHeight()));
  EXPECT_EQ(d->h, int(40 + captionH + 50 + 40));
  EXPECT_EQ(d->y, (600 - d->h) / 2);  // centred on the final height
  // A caption that wrapped is centred on the box's middle instead of starting at the top margin.
  EXPECT_EQ(d->Caption->Y, float(d->y + d->h / 2) - captionH / 2);

  // Without a fixed width the wrap width set by hand is kept.
  auto narrow = TDialogOK::Create(text, nullptr, 0, 0, 0, u"");
  narrow->SetWordWrap(150);
  Style(*narrow);
  narrow->Start();
  EXPECT_EQ(narrow->Caption->WordWrap, 150);

  // A short caption in a wide box stays on one line at the top margin.
  auto roomy = TDialogOK::Create(u"Short", nullptr, 500, 0, 0, u"");
  Style(*roomy);
  roomy->Start();
  EXPECT_EQ(roomy->Caption->WordWrap, 0);
  EXPECT_EQ(roomy->Caption->Y, float(roomy->y + 20));
}

TEST_F(DialogTest, BackgroundPictureGivesTheSize) {
  WritePicture("graphics/panel.png", 320, 240, 0xFF203040);
  // Auto-centring would give the picture a handle at its middle. The dialog has to end up with the
  // handle at 0, 0 so that its x and y are the picture's top left corner. The setting is
  // platform-wide, so it is switched off again after Start.
  platform::SetAutoCentreHandles(true);
  auto panel = platform::LoadImageFile(TempFolder() + u"graphics/panel.png", 0);
  ASSERT_TRUE(panel);
  auto d = TDialogOK::Create(u"Hello", panel, 0, 0, 0, u"");
  Style(*d);
  d->Start();
  platform::SetAutoCentreHandles(false);
  EXPECT_EQ(d->w, 320);
  EXPECT_EQ(d->h, 240);
  // (800 - 320) / 2 = 240 and (600 - 240) / 2 = 180. Caption and menu do not add to a size given
  // by a picture.
  EXPECT_EQ(d->x, 240);
  EXPECT_EQ(d->y, 180);
  EXPECT_EQ(panel->HandleX(), 0.0f);
  EXPECT_EQ(panel->HandleY(), 0.0f);
  EXPECT_EQ(d->Menu->FindButton(u"OK")->y, float(180 + 240 - 40 - 20));
}

TEST_F(DialogTest, EscapeFlagIsTakenAndGivenBack) {
  // Both starting values are tried because Close must restore what Start found, not simply clear
  // the flag.
  for (int before : {0, 1}) {
    Game->IgnoreEscapeKey = before;
    auto d = TDialogOK::Create(u"Hi", nullptr, 0, 0, 0, u"");
    d->Start();
    EXPECT_EQ(Game->IgnoreEscapeKey, 1);
    EXPECT_EQ(d->Active, 1);
    EXPECT_EQ(d->Close(1), 1);
    EXPECT_EQ(d->Active, 0);
    EXPECT_EQ(Game->IgnoreEscapeKey, before);
  }
  Game->IgnoreEscapeKey = 0;
  auto nested = TDialogOK::Create(u"Hi", nullptr, 0, 0, 0, u"");
  // A dialog opened on top of another must leave the flag set when it closes, since the one below
  // still needs Escape for itself.
  nested->ReenableEscapeKey = 0;
  nested->Start();
  nested->Close(1);
  EXPECT_EQ(Game->IgnoreEscapeKey, 1);
}

TEST_F(DialogTest, OKDialogCloses) {
  enum How { ESCAPE, ENTER, CLICK_BUTTON, CLICK_ELSEWHERE_WHEN_ALLOWED };
  for (How how : {ESCAPE, ENTER, CLICK_BUTTON, CLICK_ELSEWHERE_WHEN_ALLOWED}) {
    auto d = TDialogOK::Create(u"Done", nullptr, 0, 0, 0, u"");
    d->Start();
    // Parks the pointer off the button, so that the first Manage shows the dialog staying open
    // without input.
    Pointer(0, 0);
    EXPECT_EQ(d->Manage(), 0) << how;
    auto ok = d->Menu->FindButton(u"OK");
    switch (how) {
      case ESCAPE: HitKey(27); break;
      case ENTER: HitKey(13); break;
      case CLICK_BUTTON: ClickOn(ok); break;
      case CLICK_ELSEWHERE_WHEN_ALLOWED:
        d->ClickAnywhereCloses = 1;
        Pointer(5, 5, true);
        break;
    }
    EXPECT_EQ(d->Manage(), 1) << how;
    // Whatever the way of closing, the OK button is marked as clicked, so callers can look at the
    // button alone.
    EXPECT_EQ(ok->Clicked, 1) << how;
    EXPECT_EQ(d->Active, 0) << how;
    // Input left over would reach whatever runs next in the same tick, and one Escape could then
    // close two things.
    EXPECT_EQ(KeyHits[27] + KeyHits[13] + Game->Mouse->mh, 0) << how;  // input flushed
    EXPECT_EQ(d->Manage(), 0) << how;
    EXPECT_EQ(d->Draw(), 0) << how;
  }
  auto d = TDialogOK::Create(u"Done", nullptr, 0, 0, 0, u"");
  d->Start();
  Pointer(5, 5, true);
  EXPECT_EQ(d->Manage(), 0);  // a click beside the button does nothing by default
  // Start is what makes a dialog active; before it, even a waiting Escape is ignored.
  auto inactive = TDialogOK::Create(u"Not started", nullptr, 0, 0, 0, u"");
  HitKey(27);
  EXPECT_EQ(inactive->Manage(), 0);
}

TEST_F(DialogTest, OwnButtonPicture) {
  auto d = TDialogOK::Create(u"Done", nullptr, 0, 0, 0, u"big");
  d->Start();
  auto ok = d->Menu->FindButton(u"OK");
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->w, 120);
  // The taller picture raises the button's share from 40 to 50; the gap of 50 and the two margins
  // stay the same.
  EXPECT_EQ(d->h, 50 + int(d->Caption->H) + 50 + 40);
}

TEST_F(DialogTest, YesNoKeysClicksAndHooks) {
  struct Case {
    const char* what;
    int key;  // 0: click instead
    const char16_t* button;
    int result;
  };
  // Escape and N count as No, Enter and Y as Yes. Each way is run with and without hooks, because
  // the result and the button's Clicked mark must not depend on a hook being set.
  const Case cases[] = {
      {"Escape", 27, nullptr, -1}, {"N", 78, nullptr, -1},     {"Y", 89, nullptr, 1},
      {"Enter", 13, nullptr, 1},   {"click No", 0, u"No", -1}, {"click Yes", 0, u"Yes", 1},
  };
  for (const Case& c : cases) {
    for (bool hooks : {true, false}) {
      auto d = TDialogYesNo::Create(u"Delete this player?", nullptr, 0, 0, 0, 1, 50, u"");
      if (hooks) {
        d->YesFunc = CountYes;
        d->NoFunc = CountNo;
      }
      d->Start();
      Pointer(0, 0);
      // Zeroed in each round, so the counts below belong to this one closing.
      yesCalls = noCalls = 0;
      if (c.key) {
        HitKey(c.key);
      } else {
        ClickOn(d->Menu->FindButton(c.button));
      }
      EXPECT_EQ(d->Manage(), c.result) << c.what;
      EXPECT_EQ(d->Active, 0) << c.what;
      EXPECT_EQ(yesCalls, hooks && c.result == 1 ? 1 : 0) << c.what;
      EXPECT_EQ(noCalls, hooks && c.result == -1 ? 1 : 0) << c.what;
      auto pressed = d->Menu->FindButton(c.result == 1 ? u"Yes" : u"No");
      EXPECT_EQ(pressed->Clicked, 1) << c.what;
    }
  }
}

TEST_F(DialogTest, YesNoLayouts) {
  auto pair = TDialogYesNo::Create(u"Sure?", nullptr, 400, 0, 0, 1, 50, u"");
  pair->Start();
  auto yes = pair->Menu->FindButton(u"Yes");
  auto no = pair->Menu->FindButton(u"No");
  EXPECT_EQ(no->x - yes->x, 80.0f + 50.0f);
  // The row is 80 + 50 + 80 = 210 wide, which leaves (400 - 210) / 2 = 95 on its left.
  EXPECT_EQ(yes->x, float(pair->x + (400 - 210) / 2));
  EXPECT_EQ(yes->y, no->y);
  EXPECT_EQ(yes->OKButton, 1);
  EXPECT_EQ(no->OKButton, 0);

  auto own = TDialogYesNo::Create(u"Sure?", nullptr, 400, 0, 0, 1, 30, u"big");
  own->Start();
  yes = own->Menu->FindButton(u"Yes");
  no = own->Menu->FindButton(u"No");
  EXPECT_EQ(yes->w, 120);
  EXPECT_EQ(no->x - yes->x, 120.0f + 30.0f);
  // One picture name serves both buttons, so the row is 120 + 30 + 120 = 270 wide and starts 65
  // in.
  EXPECT_EQ(yes->x, float(own->x + (400 - 270) / 2));

  // No menu is made when the sixth argument is 0, and the keys must work without any button to
  // click.
  auto bare = TDialogYesNo::Create(u"Sure?", nullptr, 0, 0, 0, 0, 50, u"");
  EXPECT_FALSE(bare->Menu);
  bare->Start();
  HitKey(89);
  EXPECT_EQ(bare->Manage(), 1);
}

TEST_F(DialogTest, SlideInThenOutHoldsTheResultUntilTheEnd) {
  auto d = TDialogOK::Create(u"Sliding", nullptr, 200, 0, 0, u"");
  d->SlideExtra = 10;
  d->SetTransitions(100, 100, 0.5f, 1, 4, 0);  // 20 ticks each way, from the left
  d->Start();
  EXPECT_EQ(d->Transitioning, 1);
  // The box starts fully beyond the left edge plus the extra: x is (800 - 200) / 2 = 300, so the
  // offset is -300 - 200 - 10 = -510.
  EXPECT_EQ(d->OffsetX, float(-d->x - d->w - 10));
  EXPECT_EQ(d->Caption->RoundCoords, 0);
  auto ok = d->Menu->FindButton(u"OK");
  for (int i = 0; i < 10; ++i) EXPECT_EQ(d->Manage(), 0);
  // After 10 of 20 ticks half the way is left, -255.
  EXPECT_FLOAT_EQ(d->OffsetX, 0.5f * float(-d->x - d->w - 10));
  // Only x moves in a slide from the left, so only x goes unrounded, and it is rounded again on
  // arrival.
  EXPECT_EQ(d->Caption->RoundYCoord, 1);
  EXPECT_EQ(d->Caption->RoundXCoord, 0);
  // Keys and clicks wait while it slides in.
  HitKey(27);
  // The offset is added so that the click falls on the button where it is at this moment;
  // otherwise the test would pass just by missing it.
  Pointer(int(ok->x + d->OffsetX) + 5, int(ok->y) + 5, true);
  EXPECT_EQ(d->Manage(), 0);
  EXPECT_EQ(ok->Clicked, 0);
  // Ten calls, the one with the waiting input and these nine make the 20 ticks.
  for (int i = 0; i < 9; ++i) d->Manage();
  EXPECT_EQ(d->Transitioning, 0);
  EXPECT_EQ(d->OffsetX, 0.0f);
  EXPECT_EQ(KeyHits[27], 0);  // flushed when it arrived
  EXPECT_EQ(d->Caption->RoundXCoord, 1);

  // The call that sees the key only starts the way out and does not count as one of its 20 ticks.
  // Until the last of them the dialog stays active and keeps the Escape flag, so nothing behind it
  // reacts early.
  HitKey(27);
  EXPECT_EQ(d->Manage(), 0);  // closing starts the out-transition
  EXPECT_EQ(d->Transitioning, 2);
  EXPECT_EQ(d->Active, 1);
  EXPECT_EQ(Game->IgnoreEscapeKey, 1);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(d->Manage(), 0);
  EXPECT_FLOAT_EQ(d->OffsetX, 0.5f * float(-d->x - d->w - 10));
  for (int i = 0; i < 9; ++i) EXPECT_EQ(d->Manage(), 0);
  EXPECT_EQ(d->Manage(), 1);  // the 20th tick ends it
  EXPECT_EQ(d->Active, 0);
  EXPECT_EQ(d->CloseResult, 1);
  EXPECT_EQ(Game->IgnoreEscapeKey, 0);
  EXPECT_EQ(d->Manage(), 0);
}

TEST_F(DialogTest, SlideOffsetsPerEdge) {
  struct Case {
    int slide, sine;
    float expectX, expectY;  // at the middle of the in-transition, for x 300, y 250, 200 x 100
  };
  // The sine variant is 45 of 90 degrees along at half time, leaving 1 - 0.707 = 0.293 of the
  // distance: 350 * 0.293 is about 102.5 instead of 175.
  const float s = 1.0f - std::sin(45.0f * 3.14159265f / 180.0f);
  const Case cases[] = {
      {1, 0, 0, 0.5f * (-250 - 100)}, {2, 0, 0.5f * (800 - 300), 0}, {3, 0, 0, 0.5f * (600 - 250)},
      {4, 0, 0.5f * (-300 - 200), 0}, {3, 1, 0, s * (600 - 250)},
  };
  for (const Case& c : cases) {
    auto d = TDialogOK::Create(u"x", nullptr, 200, 0, 0, u"");
    d->SetTransitions(100, 0, 0, 0, c.slide, c.sine);
    d->Start();
    // Centring is switched off and the place set by hand, which gives all four edges different
    // distances: -350 up, 500 right, 350 down and -500 left.
    d->Centre = 0;
    d->x = 300;
    d->y = 250;
    d->w = 200;
    d->h = 100;
    // Stepping the transition directly leaves keys and menu out of it.
    for (int i = 0; i < 10; ++i) d->ManageTransitions();
    EXPECT_NEAR(d->OffsetX, c.expectX, 0.01f) << c.slide;
    EXPECT_NEAR(d->OffsetY, c.expectY, 0.01f) << c.slide;
  }
}

TEST_F(DialogTest, RandomSlideIsChosenOnceAndKept) {
  for (int seed = 1; seed <= 12; ++seed) {
    platform::SetRandomSeed(seed);
    auto d = TDialogOK::Create(u"x", nullptr, 0, 0, 0, u"");
    d->SetTransitions(100, 100, 0, 0, 5, 0);
    // The value 5 asks for a random edge and is replaced by 1 to 4 at once. Start and Close must
    // not draw again, or the box could leave by another edge than it came in by.
    const int chosen = d->Slide;
    EXPECT_GE(chosen, 1);
    EXPECT_LE(chosen, 4);
    d->Start();
    EXPECT_EQ(d->Slide, chosen);
    d->Close(1);
    EXPECT_EQ(d->Slide, chosen);

    auto late = TDialogOK::Create(u"x", nullptr, 0, 0, 0, u"");
    // Set directly, the 5 bypasses SetTransitions, so Start has to resolve it.
    late->Slide = 5;
    late->Start();
    EXPECT_GE(late->Slide, 1);
    EXPECT_LE(late->Slide, 4);
  }
}

class DialogDrawTest : public DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    OpenTestDisplay();
  }
  // Fills the screen with a known grey, against which untouched or dimmed pixels can be told.
  static void Clear(int v) {
    platform::SetClearColour(v, v, v);
    platform::Clear();
  }
};

TEST_F(DialogDrawTest, BoxHighlightVeilAndWhatLiesOverTheMenu) {
  auto d = TDialogOK::Create(u"", nullptr, 300, 0, 0, u"");
  d->Start();
  auto ok = d->Menu->FindButton(u"OK");
  const int bx = int(ok->x) + 10, by = int(ok->y) + 10;

  Clear(255);
  EXPECT_EQ(d->Draw(), 1);
  EXPECT_EQ(Pixel(d->x + 5, d->y + 10), 0xFF969696u);  // the box, 150 grey
  EXPECT_GT(Pixel(d->x + 5, d->y) & 0xFF, 0x96u);      // the light top edge
  EXPECT_EQ(Pixel(5, 5), 0xFFFFFFFFu);                 // nothing behind is touched
  EXPECT_EQ(Pixel(bx, by), kOK);

  // The veil is black at the given strength: 255 * (1 - 0.5) is about 128.
  d->DimBackground = 0.5f;
  Clear(255);
  d->Draw();
  EXPECT_NEAR(int(Pixel(5, 5) & 0xFF), 128, 1);

  // The header lies under the menu, an extra picture over it.
  d->DimBackground = 0;
  WritePicture("graphics/head.png", 40, 40, 0xFF00FFFF);
  WritePicture("graphics/dot.png", 20, 20, kRed);
  // The header is placed at the very pixel read below, which must still show the button's colour.
  d->HeaderLoad(u"head", bx, by);
  d->Picture = TGameImage::Create(TempFolder() + u"graphics/dot.png", 0, 0);
  d->PictureX = int(ok->x) + 50;
  d->PictureY = int(ok->y) + 5;
  Clear(0);
  d->Draw();
  EXPECT_EQ(Pixel(bx, by), kOK);
  EXPECT_EQ(Pixel(int(ok->x) + 55, int(ok->y) + 10), kRed);
  EXPECT_EQ(platform::GetAlpha(), 1.0f);
}

TEST_F(DialogDrawTest, FadingDialogAlphaFollowsTheTransition) {
  auto d = TDialogOK::Create(u"x", nullptr, 200, 0, 0, u"");
  d->SetTransitions(100, 100, 0.8f, 1, 0, 0);
  d->Start();
  for (int i = 0; i < 5; ++i) d->Manage();
  Clear(255);
  d->Draw();
  // Five of 20 ticks give 0.25. The veil fades along with the box, 0.25 * 0.8 = 0.2, so white
  // behind it drops to 204.
  EXPECT_FLOAT_EQ(d->Alpha, 0.25f);
  EXPECT_FLOAT_EQ(d->Caption->Alpha, 0.25f);
  EXPECT_NEAR(int(Pixel(5, 5) & 0xFF), int(255 * (1 - 0.25f * 0.8f)), 1);
  EXPECT_EQ(d->OffsetX, 0.0f);  // fading alone does not slide
  for (int i = 0; i < 15; ++i) d->Manage();
  EXPECT_FLOAT_EQ(d->Caption->Alpha, 1.0f);
}

}  // namespace
