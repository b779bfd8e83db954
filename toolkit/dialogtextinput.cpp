// TDialogTextInput: the entry dialog's layout, acceptance test, nested error
// dialog, hosted screen or dialog, and drawing. Depends on core (game, keys,
// screens, input flushing, screen dimming), platform drawing and key codes,
// and the toolkit's dialogs, text input, labels, colours, buttons and menus.
#include "toolkit/dialogtextinput.h"

#include "core/color.h"
#include "core/game.h"
#include "core/keys.h"
#include "core/screen.h"
#include "core/systemhelpers.h"
#include "platform/draw.h"
#include "platform/input.h"
#include "toolkit/button.h"
#include "toolkit/font.h"
#include "toolkit/menu.h"
#include "toolkit/sprite.h"
#include "toolkit/textinput.h"

namespace {

// Runs a modal text entry one tick at a time. Manage gives the tick to a hosted screen first, then
// a hosted dialog, then a refusal message, and reaches the typing field and the menu only when
// none of these holds it. Enter in the field and a click on OK take the same path: OKClickTest,
// ProcessOKClickedFunc, then OKClick, which closes with 1, while cancelling closes with -1.
// SetupText looks up the buttons and clears Game->BlockKeys, so it belongs after MenuCreate and
// before Start, which sets that flag.
constexpr int kEscape = 27;

// Characters up to 32, the control codes and the space, count as blank, and so does an empty
// string. A no-break space (160) counts as text.
bool IsBlank(const TString& s) {
  for (char16_t c : s) {
    if (c > 32) return false;
  }
  return true;
}

}  // namespace

std::shared_ptr<TDialogTextInput> TDialogTextInput::Create(const TString& caption, const TString& text, int maxLength,
                                                           const std::shared_ptr<platform::TImage>& background, int nw,
                                                           int nx, int ny, int maxPixelWidth,
                                                           const TString& buttonName) {
  auto d = std::make_shared<TDialogTextInput>();
  // The height goes in as 0 because CalcSize works it out when there is no background. Text and
  // TextInput do not exist yet at this point, which is why the layout methods test them for null.
  d->Init(caption, background, nw, 0, nx, ny);
  d->Text = TLabel::CreateSpecial(text, 0, 0, 0, 0, 0);
  d->BoxColor = TColor::Create(0, 0, 0, 1.0f);
  d->TextInput = std::make_shared<TTextInput>();
  d->TextInput->MaxLength = maxLength;
  d->TextInput->MaxPixelWidth = maxPixelWidth;
  d->ButtonName = buttonName;
  return d;
}

int TDialogTextInput::MenuCreate(int twoButtons, int gap) {
  MakeStandardMenu();
  if (!ButtonName.empty()) {
    Menu->AddQuick(ButtonName, u"OK");
    if (twoButtons != 0) {
      Menu->AddQuick(ButtonName, u"Cancel");
      Menu->MakeRow(gap);
    }
  } else if (twoButtons != 0) {
    Menu->AddPair(u"OK", u"Cancel", gap, u"");
  } else {
    Menu->AddQuick(u"OK", u"OK");
  }
  // Manage finds the buttons by the names "OK" and "Cancel", so these must stay the same even when
  // ButtonName supplies the picture.
  if (std::shared_ptr<TButton> ok = Menu->FindButton(u"OK")) ok->OKButton = 1;
  MenuPositionNoWrap();
  return 0;
}

int TDialogTextInput::SetupText(const std::shared_ptr<platform::TFontFace>& imageFont,
                                const std::shared_ptr<TColor>& colour, const std::shared_ptr<TShadow>& shadow,
                                int fixedWidth, const std::shared_ptr<TBitmapFont>& bitmapFont) {
  Text->Init(imageFont, colour, shadow, fixedWidth, bitmapFont, nullptr, u"");
  Text->CalcSize();
  TextInput->Init(Text->ImageFont, Text->Text, int(Text->X), int(Text->Y), bitmapFont);
  Game->BlockKeys = 0;
  // The field gets its own copies of colour and shadow, so changing them there leaves the label's
  // alone. A null one stays null.
  TextInput->TextCol =
      Text->Color ? TColor::Create(Text->Color->R, Text->Color->G, Text->Color->B, Text->Color->Alpha) : nullptr;
  TextInput->TextShadow =
      Text->Shadow ? TShadow::Create(Text->Shadow->X, Text->Shadow->Y, Text->Shadow->Alpha) : nullptr;
  TextInput->DrawDots = fixedWidth;
  TextInput->AllowNull = AllowNull;
  // Without a Cancel button Escape must not abort the entry. This is decided here once, so a
  // Cancel added later would not turn it back on.
  if (!Menu || !Menu->FindButton(u"Cancel")) TextInput->AllowEscToAbort = 0;
  // A space belongs to the typed text and must not press OK.
  if (std::shared_ptr<TButton> ok = Menu ? Menu->FindButton(u"OK") : nullptr) ok->OKButtonUseSpace = 0;
  MenuPosition();
  return 0;
}

int TDialogTextInput::Start() {
  TDialog::Start();
  Game->BlockKeys = 1;
  return 0;
}

// ---- Layout ----

int TDialogTextInput::CalcSize() {
  TDialog::CalcSize();
  if (!Background) {
    const float textHeight = Text ? Text->CalcHeight() : 0.0f;
    // Gap counts twice, once between caption and text and once between text and menu. With a menu
    // of 40, a caption of 60, a text of 24 and the default Gap 30 and Border 20, the height is 40
    // + 60 + 24 + 60 + 40 = 224.
    h = int(float(MenuHeight()) + Caption->CalcHeight() + textHeight + float(2 * Gap + 2 * Border));
  }
  return 0;
}

int TDialogTextInput::SetLabelsXY() {
  // The base must place the caption first, since the text's position is derived from it.
  TDialog::SetLabelsXY();
  if (!Text) return 0;
  // One non-zero value switches both to absolute positions: TextOX 0 with TextOY 100 puts the text
  // at x 0.
  if (TextOX == 0 && TextOY == 0) {
    Text->X = float(x + BoxBorderH + TextBorder);
    Text->Y = Caption->Y + Caption->H + float(Gap);
  } else {
    Text->X = float(TextOX);
    Text->Y = float(TextOY);
  }
  if (TextInput) {
    TextInput->X = int(Text->X);
    // TextYOffset shifts only the typing field; the box is drawn around the label and stays put.
    TextInput->Y = int(Text->Y + float(TextYOffset));
  }
  return 0;
}

int TDialogTextInput::MenuPosition() {
  PlaceMenu();
  return 0;
}

// ---- Acceptance ----

int TDialogTextInput::OKClickTest() {
  TextInput->ForceDraw = 1;
  // Done before the hook runs, so the hook judges the text as it will be accepted. The change
  // stays even if the text is then refused.
  if (UppercaseFirstChar != 0) TextInput->Text = UpperCaseFirstChar(TextInput->Text);
  if (ErrorCheckFunc) {
    TString message;
    if (ErrorCheckFunc(TextInput->Text, message) == -1) {
      // Without a way to show the message the entry is refused as it stands.
      if (ErrorDialogFunc) DialogOK = ErrorDialogFunc(message);
      // This dialog is still open after the message closes, so the message must not hand Escape
      // back to the framework.
      if (DialogOK) DialogOK->ReenableEscapeKey = 0;
      Game->BlockKeys = 1;
      // With a message on show the field is reset later, when Manage has closed the message.
      if (!DialogOK) TextInput->Reset();
      return 0;
    }
  }
  // This test follows the hook, so the hook also gets to see blank texts.
  if (AllowNull == 0 && IsBlank(TextInput->Text)) {
    Game->BlockKeys = 1;
    return 0;
  }
  return 1;
}

int TDialogTextInput::ProcessOKClickedFunc() {
  if (!OKClickedFunc) return 1;
  const int r = OKClickedFunc(*this);
  if (r > 0) return r;
  // Active is set again so that Manage keeps running even if the hook cleared it. A hook returning
  // 0 may have filled OKClickedScreen or OKClickedDialog, which Manage then runs from the next
  // tick.
  Active = 1;
  return 0;
}

int TDialogTextInput::OKClick() {
  // Drops the key or click that accepted the text, so that whatever comes next does not react to
  // it.
  FlushInput();
  return Close(1);
}

int TDialogTextInput::CancelClick() {
  TextInput->ForceDraw = 1;
  FlushInput();
  return Close(-1);
}

int TDialogTextInput::ClickSound() {
  if (std::shared_ptr<TButton> ok = Menu ? Menu->FindButton(u"OK") : nullptr) ok->PlayClick();
  return 0;
}

// ---- Per tick ----

int TDialogTextInput::Manage() {
  if (Active == 0) return 0;
  if (OKClickedScreen) {
    if (OKClickedScreen->Logic() == 1) {
      OKClickedScreen->Kill();
      OKClickedScreen.reset();
      if (Menu) Menu->ClearStates();
      // The result goes straight to the owner without Close, so no out-transition starts here.
      return 1;
    }
    return 0;
  }
  if (OKClickedDialog) {
    // Any result but 0 accepts the entry, including -1 from a hosted dialog that was cancelled.
    if (OKClickedDialog->Manage() != 0) {
      OKClickedDialog->Kill();
      OKClickedDialog.reset();
      if (Menu) Menu->ClearStates();
      return OKClick();
    }
    return 0;
  }
  if (DialogOK) {
    if (DialogOK->Manage() == 0) return 0;
    DialogOK->Kill();
    DialogOK.reset();
    if (Menu) {
      // Button states from before the message are dropped, so an old press on OK is not taken for
      // a new one. The tick then goes on to the field below.
      Menu->ClearStates();
      Menu->ManageNoSound(OffsetX, OffsetY);
    }
    TextInput->Reset();
  }
  ManageTransitions();
  // Read after ManageTransitions, so the result is returned in the very tick the out-transition
  // ends.
  if (CloseResult != 0) return CloseResult;
  if (Disabled != 0 || Transitioning == 2) {
    if (Menu) Menu->ManageFixedGlowOnly();
    return 0;
  }
  // Sliding out was handled above, so this stops input only while the dialog comes in.
  if (Transitioning > 0) return 0;
  std::shared_ptr<TButton> ok = Menu ? Menu->FindButton(u"OK") : nullptr;
  std::shared_ptr<TButton> cancel = Menu ? Menu->FindButton(u"Cancel") : nullptr;
  const int typed = TextInput->Manage();
  if (typed == 1) {
    if (ok) ok->SimulateClick();
    // The order matters: the acceptance hook runs only for a text that passed the test.
    if (OKClickTest() != 0 && ProcessOKClickedFunc() != 0) return OKClick();
    return 0;
  }
  if (typed == -1) {
    if (cancel) cancel->SimulateClick();
    return CancelClick();
  }
  if (!Menu) return 0;
  // Alt+Enter is the full-screen chord, which stays off while typing; it
  // does not press OK either.
  if (KeyDownOwn(platform::key::LEFT_ALT) || KeyDownOwn(platform::key::RIGHT_ALT)) KeyHitOwn(platform::key::ENTER);
  Menu->Manage(0, 0);
  if (Menu->Clicked(u"OK") && OKClickTest() != 0) {
    // A click on a button does not end typing by itself, so the field is told to finish.
    TextInput->Finish();
    if (ProcessOKClickedFunc() != 0) return OKClick();
    return 0;
  }
  if (cancel) {
    const bool clicked = Menu->Clicked(u"Cancel") != 0;
    // The key is read last, so an inactive Cancel button leaves the Escape press unread.
    const bool escape = !clicked && cancel->Active != 0 && KeyHitOwn(kEscape) != 0;
    if (clicked || escape) {
      TextInput->Finish();
      if (escape) ClickSound();
      return CancelClick();
    }
  }
  return 0;
}

// ---- Drawing ----

int TDialogTextInput::Draw() {
  // DrawDisabled hides the entry and its message, but a hosted screen or dialog is still drawn.
  if (DrawDisabled == 0) {
    if (TDialog::Draw() == 0) return 0;
    if (DrawBox != 0 && BoxColor && Text) {
      BoxColor->Apply();
      // The box surrounds the label and follows the slide offset. With a text height of 24 and
      // BoxBorderV 5 it is 34 high and starts 5 above the text.
      platform::FillRect(float(x + BoxBorderH) + OffsetX, Text->Y - float(BoxBorderV) + OffsetY,
                         float(w - 2 * BoxBorderH), Text->H + float(2 * BoxBorderV));
      BoxColor->Restore();
    }
    TextInput->OffsetX = OffsetX;
    TextInput->OffsetY = OffsetY;
    TextInput->Draw();
    if (DialogOK) {
      if (DimWhenShowingDialogs != 0) DarkenScreen(0.5f);
      DialogOK->Draw();
    }
  }
  if (OKClickedScreen) OKClickedScreen->Draw();
  if (OKClickedDialog) OKClickedDialog->Draw();
  return 1;
}

int TDialogTextInput::Kill() {
  TDialog::Kill();
  if (Text) Text->Kill();
  BoxColor.reset();
  return 0;
}
