// The shipped texts and pictures of the profile dialogs as the game lays them
// out: every message box is wide enough for its buttons, and the name
// prompt's panel holds its entry box and buttons inside its border. Runs the
// game's own dialog builders on the built Data folder.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/color.h"
#include "core/game.h"
#include "core/gametext.h"
#include "core/keys.h"
#include "core/startup.h"
#include "game/gameloading.h"
#include "support/realdata.h"
#include "toolkit/button.h"
#include "toolkit/dialog.h"
#include "toolkit/dialogtextinput.h"
#include "toolkit/font.h"
#include "toolkit/loadingscreen.h"
#include "toolkit/menu.h"
#include "toolkit/sprite.h"

namespace {

class DialogLayoutTest : public testsupport::TRealDataScreenTest {
 protected:
  // The button lies inside the box, at least margin pixels from each edge.
  static void ExpectInside(const TButton& b, int x, int y, int w, int h, int margin) {
    SCOPED_TRACE(platform::ToUtf8(b.name));
    EXPECT_GE(b.x, float(x + margin));
    EXPECT_LE(b.x + float(b.w), float(x + w - margin));
    EXPECT_GE(b.y, float(y + margin));
    EXPECT_LE(b.y + float(b.h), float(y + h - margin));
  }
};

// Message boxes have no picture: their width is the caption's, so the texts
// must be wide enough for the buttons under them.
TEST_F(DialogLayoutTest, EveryMessageBoxHoldsItsButtons) {
  struct Case {
    const char16_t* key;
    bool question;
  } cases[] = {
      {u"Cannot Create", false},
      {u"Cannot Delete", false},
      {u"Profile Exists", false},
      {u"Confirm Delete", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(platform::ToUtf8(c.key));
    TString text = GameText->FindString(c.key);
    ASSERT_FALSE(text.empty());
    // The delete question names the player: a long name widens it.
    if (const size_t at = text.find(u"%s"); at != TString::npos) text.replace(at, 2, u"Bartholomew Quince");
    std::shared_ptr<TDialog> d;
    if (c.question)
      d = ShowYesNoDialog(text);
    else
      d = ShowErrorDialog(text);
    ASSERT_TRUE(d && d->Menu);
    EXPECT_GE(d->x, 0);
    EXPECT_LE(d->x + d->w, ScreenWidth);
    for (const char16_t* name : {u"OK", u"Yes", u"No"})
      if (std::shared_ptr<TButton> b = d->Menu->FindButton(name)) ExpectInside(*b, d->x, d->y, d->w, d->h, 10);
    EXPECT_TRUE(d->Menu->FindButton(c.question ? u"Yes" : u"OK"));
    d->Kill();
  }
  Game->IgnoreEscapeKey = 0;
}

// The message boxes' captions read on their box: red on the error box and
// white on the question, each at least 4 : 1 against the box's colour (the
// framework's plain grey gives red 1.4 : 1 and white 3 : 1).
TEST_F(DialogLayoutTest, MessageBoxCaptionsReadOnTheirBox) {
  auto luminance = [](const TColor& c) {
    auto lin = [](int v) {
      const double s = v / 255.0;
      return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(c.R) + 0.7152 * lin(c.G) + 0.0722 * lin(c.B);
  };
  struct Case {
    const char* what;
    std::shared_ptr<TDialog> dialog;
  } const cases[] = {
      {"error", ShowErrorDialog(u"A message")},
      {"question", ShowYesNoDialog(u"A question?")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(c.dialog && c.dialog->DialogColor && c.dialog->Caption && c.dialog->Caption->Color);
    EXPECT_EQ(c.dialog->Background, nullptr) << "a message box draws its box";
    const double a = luminance(*c.dialog->Caption->Color), b = luminance(*c.dialog->DialogColor);
    EXPECT_GE((std::max(a, b) + 0.05) / (std::min(a, b) + 0.05), 4.0);
    c.dialog->Kill();
  }
  Game->IgnoreEscapeKey = 0;
}

// The prompt draws its entry box and buttons over its picture; the panel's
// border runs 16 pixels inside its edge.
TEST_F(DialogLayoutTest, NamePromptPanelHoldsItsEntryBoxAndButtons) {
  for (int allowCancel : {0, 1}) {
    SCOPED_TRACE(allowCancel);
    std::shared_ptr<TDialogTextInput> d = CreateEnterNameDialog(allowCancel);
    ASSERT_TRUE(d && d->Menu && d->Text);
    d->Start();
    const int border = 16;
    const int boxX = d->x + d->BoxBorderH, boxY = int(d->Text->Y) - d->BoxBorderV;
    const int boxW = d->w - 2 * d->BoxBorderH, boxH = int(d->Text->H) + 2 * d->BoxBorderV;
    EXPECT_GE(boxX, d->x + border);
    EXPECT_LE(boxX + boxW, d->x + d->w - border);
    // Room above the box for the panel's heading.
    EXPECT_GE(boxY, d->y + 100);
    EXPECT_LE(boxY + boxH, d->y + d->h - border);
    for (const char16_t* name : {u"OK", u"Cancel"})
      if (std::shared_ptr<TButton> b = d->Menu->FindButton(name)) {
        ExpectInside(*b, d->x, d->y, d->w, d->h, border);
        EXPECT_GE(b->y, float(boxY + boxH + 20)) << "the buttons stand clear below the box";
      }
    d->Kill();
    Game->BlockKeys = 0;
    Game->IgnoreEscapeKey = 0;
  }
}

}  // namespace
