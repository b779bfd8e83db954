// Text-entry dialog: layout of caption, entry line and menu; the hot keys
// blocked while it is open; Enter, Space and the OK button (not Alt+Enter,
// the full-screen chord); Escape with and
// without "Cancel"; blank entries; the first letter upper-cased; the
// validation hook's message in a nested dialog and the return to typing; the
// acceptance hook keeping the dialog open or handing over to a hosted dialog;
// and the drawn entry box.
#include "toolkit/dialogtextinput.h"

#include <gtest/gtest.h>

#include "core/color.h"
#include "core/gamechannel.h"
#include "core/gamesound.h"
#include "platform/draw.h"
#include "platform/font.h"
#include "support/screenfixture.h"
#include "toolkit/button.h"
#include "toolkit/font.h"
#include "toolkit/menu.h"
#include "toolkit/sprite.h"
#include "toolkit/textinput.h"

namespace {

// Text reaches the dialog as queued characters and keys as hits, and a single Manage call per tick
// handles both the entry field and the menu. Manage gives 0 while the dialog is open, 1 when the
// entry is accepted and -1 when it is cancelled. An accepted entry passes the blank check, the
// upper-casing, the validation hook and the acceptance hook, and a nested dialog can hold the
// outcome back. The global key flags set by Start must be back at 0 once the dialog has closed.
const char16_t* const kFontPath = u"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

using testsupport::CountingSound;

int checks = 0;
TString lastChecked;
// A validation hook gives 1 to accept and -1 to refuse, and on refusal fills in the message.
// Keeping the text shows in which form the dialog hands it over.
int RefuseTaken(const TString& text, TString& message) {
  ++checks;
  lastChecked = text;
  if (text != u"Taken") return 1;
  message = u"That name is taken";
  return -1;
}
// The dialog is returned already started; the entry dialog then manages and draws it.
std::shared_ptr<TDialogOK> ShowMessage(const TString& message) {
  auto d = TDialogOK::Create(message, nullptr, 0, 0, 0, u"");
  d->Start();
  return d;
}
int acceptAnswer = 0, acceptCalls = 0;
// The answer is set by the test: 0 keeps the entry dialog open, any other value used here lets it
// close.
int Accept(TDialogTextInput&) {
  ++acceptCalls;
  return acceptAnswer;
}
// Returning 0 alone would leave the user typing; with OKClickedDialog filled, the entry dialog
// stays active and runs that dialog until it closes.
int HandOver(TDialogTextInput& d) {
  d.OKClickedDialog = ShowMessage(u"Welcome");
  return 0;
}

class DialogTextInputTest : public testsupport::TScreenTest {
 protected:
  void SetUp() override {
    TScreenTest::SetUp();
    WritePicture("menus/OK.png", 100, 40, 0xFFFF0000);
    WritePicture("menus/Cancel.png", 80, 30, 0xFF0000FF);
    WriteSound("sound/buttonMO.wav");
    WriteSound("sound/buttonclick.wav");
    Game->Channels = TChannelArray::Create(4);
    font = platform::LoadFontFile(kFontPath, 20);
    ASSERT_TRUE(font) << "DejaVuSans missing";
    checks = acceptCalls = acceptAnswer = 0;
    lastChecked.clear();
  }
  std::shared_ptr<TDialogTextInput> Make(int cancel, const TString& start = u"") {
    auto d = TDialogTextInput::Create(u"What is your name?", start, 100, nullptr, 400, 0, 0, 230, u"");
    // The menu must exist before the sounds can be put on its buttons, and fonts must be set
    // before Start lays everything out.
    d->MenuCreate(cancel, 20);
    d->SetupCaption(font, TColor::Create(255, 255, 255, 1.0f), nullptr, nullptr);
    d->SetupText(font, TColor::Create(255, 255, 255, 1.0f), TShadow::Create(1, 1, 0.6f), 0, nullptr);
    // New sounds are made for each dialog, so in tests with several of them okSound and
    // cancelSound belong to the latest one and count from 0.
    okSound = std::make_shared<CountingSound>();
    cancelSound = std::make_shared<CountingSound>();
    d->Menu->FindButton(u"OK")->SoundClick = okSound;
    // FindButton gives null for Cancel when the menu was made without it.
    if (auto c = d->Menu->FindButton(u"Cancel")) c->SoundClick = cancelSound;
    d->Start();
    return d;
  }
  // Types the text, one tick a character, and returns the last result.
  static int Type(TDialogTextInput& d, const TString& s) {
    int r = 0;
    for (char16_t c : s) {
      QueueCharOwn(c);
      r = d.Manage();
      // Stops at the first result, so no further characters go to a dialog that has closed.
      if (r != 0) break;
    }
    return r;
  }
  // A key as the platform delivers it: a hit and, for Enter, Escape and
  // Backspace, a typed character.
  static void Press(int code) {
    HitKey(code);
    QueueCharOwn(code);
  }
  std::shared_ptr<platform::TFontFace> font;
  std::shared_ptr<CountingSound> okSound, cancelSound;
};

TEST_F(DialogTextInputTest, LayoutOfCaptionEntryLineAndMenu) {
  auto d = Make(1);
  const int lh = font->LineHeight();
  EXPECT_EQ(d->w, 400);
  // In order: the button's 40, a caption line, an entry line, the gaps of 30 above and below the
  // entry, and the two margins of 20.
  EXPECT_EQ(d->h, 40 + lh + lh + 2 * 30 + 2 * 20);
  EXPECT_EQ(d->y, (600 - d->h) / 2);
  EXPECT_EQ(d->Caption->Y, float(d->y + 20));
  EXPECT_EQ(d->Text->X, float(d->x + 20));
  EXPECT_EQ(d->Text->Y, d->Caption->Y + float(lh + 30));
  EXPECT_EQ(d->TextInput->X, d->x + 20);
  EXPECT_EQ(d->TextInput->Y, int(d->Text->Y));
  auto ok = d->Menu->FindButton(u"OK");
  auto cancel = d->Menu->FindButton(u"Cancel");
  ASSERT_TRUE(cancel);
  EXPECT_EQ(cancel->x - ok->x, 100.0f + 20.0f);
  EXPECT_EQ(ok->y, float(d->y + d->h - 40 - 20));
  EXPECT_EQ(ok->OKButton, 1);
  // Space must type a blank here, not click OK as the default button.
  EXPECT_EQ(ok->OKButtonUseSpace, 0);
  EXPECT_EQ(d->TextInput->MaxLength, 100);
  EXPECT_EQ(d->TextInput->MaxPixelWidth, 230);
  EXPECT_EQ(d->TextInput->AllowEscToAbort, 1);
  EXPECT_EQ(d->TextInput->AllowNull, 0);
  // The field has a shadow object of its own with the same values, so altering one does not alter
  // the other.
  EXPECT_NE(d->TextInput->TextShadow, d->Text->Shadow);
  EXPECT_EQ(d->TextInput->TextShadow->Alpha, 0.6f);

  d->TextOX = 50;
  d->TextOY = 60;
  // TextOX and TextOY replace the computed place, and TextYOffset is added on top: 60 + 4 = 64.
  d->TextYOffset = 4;
  d->SetLabelsXY();
  EXPECT_EQ(d->TextInput->X, 50);
  EXPECT_EQ(d->TextInput->Y, 64);
}

TEST_F(DialogTextInputTest, HotKeysAreBlockedWhileOpen) {
  auto d = TDialogTextInput::Create(u"Name?", u"", 10, nullptr, 0, 0, 0, 0, u"");
  d->MenuCreate(0, 20);
  d->SetupText(font, nullptr, nullptr, 0, nullptr);
  // Creating the dialog does not block anything yet; Start does.
  EXPECT_EQ(Game->BlockKeys, 0);
  d->Start();
  EXPECT_EQ(Game->BlockKeys, 1);
  EXPECT_EQ(Game->IgnoreEscapeKey, 1);
  EXPECT_EQ(Type(*d, u"Zoe\r"), 1);
  EXPECT_EQ(Game->BlockKeys, 0);
  EXPECT_EQ(Game->IgnoreEscapeKey, 0);
}

TEST_F(DialogTextInputTest, EnterAcceptsWithTheFirstLetterUpperCasedAndSpacesTyped) {
  auto d = Make(1);
  // The hit comes without a typed blank, to show that it alone does not accept the entry.
  HitKey(32);
  EXPECT_EQ(Type(*d, u"  mary jo"), 0);
  EXPECT_EQ(d->Manage(), 0);  // the Space hit clicks nothing
  Press(13);
  EXPECT_EQ(d->Manage(), 1);
  EXPECT_EQ(d->TextInput->Text, u"  mary jo");  // leading blanks are kept, so nothing to upper-case
  EXPECT_EQ(d->Menu->FindButton(u"OK")->Clicked, 1);

  auto e = Make(1);
  // Upper-casing is not limited to ASCII; the field has to be told to take such a letter first.
  e->TextInput->AllowExtendedChars = 1;
  EXPECT_EQ(Type(*e, u"\u00e9lise\r"), 1);
  EXPECT_EQ(e->TextInput->Text, u"\u00c9lise");
  EXPECT_EQ(e->Active, 0);
  EXPECT_EQ(e->TextInput->ForceDraw, 1);

  auto kept = Make(1);
  kept->UppercaseFirstChar = 0;
  EXPECT_EQ(Type(*kept, u"bo\r"), 1);
  EXPECT_EQ(kept->TextInput->Text, u"bo");
}

TEST_F(DialogTextInputTest, OKButtonAccepts) {
  auto d = Make(0);
  Type(*d, u"ann");
  auto ok = d->Menu->FindButton(u"OK");
  Pointer(int(ok->x) + 5, int(ok->y) + 5, true);
  EXPECT_EQ(d->Manage(), 1);
  EXPECT_EQ(d->TextInput->Text, u"Ann");
  // No Enter reached the field, so the dialog itself has to finish it.
  EXPECT_EQ(d->TextInput->Done, 1);
  EXPECT_EQ(Game->BlockKeys, 0);
}

TEST_F(DialogTextInputTest, AltEnterIsTheFullScreenChordNotAnAcceptance) {
  for (int alt : {164, 165}) {
    SCOPED_TRACE(alt);
    auto d = Make(0);
    Type(*d, u"ann");
    // With Alt held the platform types no Enter: only the key's hit comes.
    KeyDownEventOwn(alt);
    // The hit alone would normally click OK, so the dialog must check for Alt. The entry stays in
    // lower case because upper-casing belongs to acceptance.
    KeyDownEventOwn(13);
    EXPECT_EQ(d->Manage(), 0);
    EXPECT_EQ(d->Active, 1);
    EXPECT_EQ(d->TextInput->Active, 1);
    EXPECT_EQ(d->TextInput->Text, u"ann");
    EXPECT_EQ(okSound->plays, 0);
    EXPECT_EQ(Game->BlockKeys, 1);
    // Both keys are released first, so the Enter that follows counts as a plain one.
    KeyUpEventOwn(13);
    KeyUpEventOwn(alt);
    Press(13);
    EXPECT_EQ(d->Manage(), 1);
    EXPECT_EQ(d->TextInput->Text, u"Ann");
  }
}

TEST_F(DialogTextInputTest, BlankEntriesAreRefusedSilentlyUnlessAllowed) {
  auto d = Make(0);
  // Three blanks are not an empty string but are refused like one. The text is kept, which is why
  // the x typed later ends up behind them.
  Type(*d, u"   ");
  auto ok = d->Menu->FindButton(u"OK");
  Pointer(int(ok->x) + 5, int(ok->y) + 5, true);
  EXPECT_EQ(d->Manage(), 0);
  EXPECT_EQ(d->Active, 1);
  EXPECT_EQ(d->TextInput->Active, 1);
  EXPECT_FALSE(d->DialogOK);
  EXPECT_EQ(Game->BlockKeys, 1);
  Press(13);
  EXPECT_EQ(d->Manage(), 0);
  EXPECT_EQ(Type(*d, u"x\r"), 1);
  EXPECT_EQ(d->TextInput->Text, u"   x");

  auto open = TDialogTextInput::Create(u"Name?", u"", 10, nullptr, 0, 0, 0, 0, u"");
  // Set on the dialog before Start; Enter on an empty field then accepts.
  open->AllowNull = 1;
  open->MenuCreate(0, 20);
  open->SetupText(font, nullptr, nullptr, 0, nullptr);
  open->Start();
  EXPECT_EQ(Type(*open, u"\r"), 1);
}

TEST_F(DialogTextInputTest, EscapeCancelsOnlyWithACancelButton) {
  auto d = Make(1);
  Type(*d, u"Ed");
  Press(27);
  EXPECT_EQ(d->Manage(), -1);
  EXPECT_EQ(d->Menu->FindButton(u"Cancel")->Clicked, 1);
  // Escape arrives both as a hit and as a character, yet the button must sound once.
  EXPECT_EQ(cancelSound->plays, 1);
  EXPECT_EQ(d->TextInput->Text, u"Ed");
  EXPECT_EQ(Game->BlockKeys, 0);
  EXPECT_EQ(Game->IgnoreEscapeKey, 0);

  // Escape behind another character in the same tick: the field takes the
  // character, the dialog the Escape hit, with the OK button's click.
  auto e = Make(1);
  QueueCharOwn('a');
  Press(27);
  EXPECT_EQ(e->Manage(), -1);
  EXPECT_EQ(e->TextInput->Text, u"a");
  EXPECT_EQ(okSound->plays, 1);
  EXPECT_EQ(e->TextInput->Done, 1);

  auto f = Make(1);
  auto cancel = f->Menu->FindButton(u"Cancel");
  Pointer(int(cancel->x) + 5, int(cancel->y) + 5, true);
  EXPECT_EQ(f->Manage(), -1);
  EXPECT_EQ(okSound->plays, 0);

  auto g = Make(0);
  EXPECT_EQ(g->TextInput->AllowEscToAbort, 0);
  Type(*g, u"Al");
  Press(27);
  EXPECT_EQ(g->Manage(), 0);
  // A second tick makes sure that nothing of the Escape was left over to act late.
  EXPECT_EQ(g->Manage(), 0);
  EXPECT_EQ(g->Active, 1);
  EXPECT_EQ(g->TextInput->Active, 1);
  EXPECT_EQ(Type(*g, u"\r"), 1);
}

TEST_F(DialogTextInputTest, RefusedEntryShowsTheMessageThenReturnsToTyping) {
  auto d = Make(1);
  d->ErrorCheckFunc = RefuseTaken;
  d->ErrorDialogFunc = ShowMessage;
  EXPECT_EQ(Type(*d, u"taken\r"), 0);
  // The hook sees the text after upper-casing, so it judges exactly what would be accepted.
  EXPECT_EQ(lastChecked, u"Taken");
  ASSERT_TRUE(d->DialogOK);
  EXPECT_EQ(d->DialogOK->Caption->Text, u"That name is taken");
  // Otherwise closing the message would give Escape back to the framework while the entry dialog
  // is still open.
  EXPECT_EQ(d->DialogOK->ReenableEscapeKey, 0);
  EXPECT_EQ(Game->BlockKeys, 1);
  EXPECT_EQ(d->Active, 1);

  // Only the message takes input while it is shown.
  QueueCharOwn('x');
  EXPECT_EQ(d->Manage(), 0);
  EXPECT_EQ(d->TextInput->Text, u"Taken");
  // This Escape closes the message and must not go on to cancel the entry dialog, although that
  // has a Cancel button.
  HitKey(27);
  EXPECT_EQ(d->Manage(), 0);
  EXPECT_FALSE(d->DialogOK);
  EXPECT_EQ(d->Active, 1);
  EXPECT_EQ(d->TextInput->Active, 1);
  EXPECT_EQ(Game->IgnoreEscapeKey, 1);  // still the entry dialog's
  // Five backspaces clear Taken. Had the x typed during the message been kept for later, a T would
  // remain and the result would be TTaro.
  EXPECT_EQ(Type(*d, u"\b\b\b\b\bTaro\r"), 1);
  EXPECT_EQ(d->TextInput->Text, u"Taro");
  EXPECT_EQ(checks, 2);
}

TEST_F(DialogTextInputTest, RefusalWithoutAMessageDialogKeepsTyping) {
  auto d = Make(0);
  d->ErrorCheckFunc = RefuseTaken;
  // With no function to show the message, the refusal is silent and the text stays as typed, so
  // adding an s makes it Takens, which passes.
  EXPECT_EQ(Type(*d, u"Taken\r"), 0);
  EXPECT_FALSE(d->DialogOK);
  EXPECT_EQ(d->TextInput->Active, 1);
  EXPECT_EQ(Game->BlockKeys, 1);
  EXPECT_EQ(Type(*d, u"s\r"), 1);
  EXPECT_EQ(d->TextInput->Text, u"Takens");
}

TEST_F(DialogTextInputTest, AcceptanceHookKeepsTheDialogOpenOrHandsOver) {
  auto d = Make(0);
  d->OKClickedFunc = Accept;
  acceptAnswer = 0;
  EXPECT_EQ(Type(*d, u"Lu\r"), 0);
  EXPECT_EQ(acceptCalls, 1);
  EXPECT_EQ(d->Active, 1);
  auto ok = d->Menu->FindButton(u"OK");
  acceptAnswer = 2;
  Pointer(int(ok->x) + 5, int(ok->y) + 5, true);
  // Manage reports 1 and not the hook's 2: the answer decides about closing and is not passed on.
  EXPECT_EQ(d->Manage(), 1);
  EXPECT_EQ(acceptCalls, 2);

  auto h = Make(0);
  h->OKClickedFunc = HandOver;
  EXPECT_EQ(Type(*h, u"Max\r"), 0);
  ASSERT_TRUE(h->OKClickedDialog);
  // Takes the pointer off the button clicked above, so the hosted dialog gets no stray input in
  // its first tick.
  Pointer(0, 0);
  EXPECT_EQ(h->Manage(), 0);
  HitKey(13);
  // When the hosted dialog closes, the entry dialog closes in the same tick and reports the
  // acceptance put off until then.
  EXPECT_EQ(h->Manage(), 1);
  EXPECT_FALSE(h->OKClickedDialog);
  EXPECT_EQ(h->Active, 0);
}

TEST_F(DialogTextInputTest, DrawsTheEntryBoxTextAndMessage) {
  OpenTestDisplay();
  auto d = Make(1, u"Kim");
  d->BoxColor->Set(0, 0, 80, 1.0f);
  d->DimWhenShowingDialogs = 1;
  platform::SetClearColour(255, 255, 255);
  platform::Clear();
  EXPECT_EQ(d->Draw(), 1);
  // The box starts 5 pixels above the text, and its sides lie between 8 and 12 pixels inside the
  // dialog's edges.
  const int boxY = int(d->Text->Y) - 5;
  EXPECT_EQ(Pixel(d->x + 12, boxY + 1), 0xFF000050u);
  EXPECT_EQ(Pixel(d->x + 8, boxY + 1), 0xFF969696u);  // outside the box's margin
  EXPECT_EQ(Pixel(d->x + d->w - 12, boxY + 1), 0xFF000050u);
  bool white = false;
  for (int x = d->x + 20; x < d->x + 20 + font->TextWidth(u"Kim"); ++x) {
    for (int y = int(d->Text->Y); y < int(d->Text->Y) + font->LineHeight(); ++y) {
      // Glyph edges are blended with the box, so one fully white pixel is taken as proof of the
      // text.
      if (Pixel(x, y) == 0xFFFFFFFFu) white = true;
    }
  }
  EXPECT_TRUE(white);

  // Refuses whatever is entered, just to bring up the message dialog.
  d->ErrorCheckFunc = [](const TString&, TString& m) {
    m = u"No";
    return -1;
  };
  d->ErrorDialogFunc = ShowMessage;
  Press(13);
  d->Manage();
  ASSERT_TRUE(d->DialogOK);
  platform::SetClearColour(255, 255, 255);
  platform::Clear();
  d->Draw();
  // White under a half-strength black veil gives about 128. The message's own box keeps its full
  // 0x96 grey because it is drawn after the veil.
  EXPECT_NEAR(int(Pixel(2, 2) & 0xFF), 128, 1);                            // dimmed behind the message
  EXPECT_EQ(Pixel(d->DialogOK->x + 5, d->DialogOK->y + 10), 0xFF969696u);  // the message's box over the veil
}

}  // namespace
