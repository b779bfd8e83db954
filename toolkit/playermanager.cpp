// TPlayerManager: the profile list read from the profiles folder, its layout
// inside the dialog, choosing, creating and deleting profiles through the
// nested dialogs, the per-tick order of the nested dialogs and the manager's
// own controls, and drawing. Depends on core (game, profiles, settings, keys,
// text and system helpers, error box), platform files, and the toolkit's
// dialogs, text-entry dialog, text input, list box, buttons and menus.
#include "toolkit/playermanager.h"

#include <algorithm>

#include "core/errors.h"
#include "core/game.h"
#include "core/gameimage.h"
#include "core/keys.h"
#include "core/profile.h"
#include "core/systemhelpers.h"
#include "core/texthelpers.h"
#include "platform/files.h"
#include "toolkit/button.h"
#include "toolkit/dialogtextinput.h"
#include "toolkit/font.h"
#include "toolkit/listbox.h"
#include "toolkit/menu.h"
#include "toolkit/shapes.h"
#include "toolkit/textinput.h"

namespace {

constexpr int kEscape = 27, kDelete = 46;

void ShowMessageBox(const TString& message) {
  UsePolledInput();
  ShowPressAnyKeyBox(message, 400, 100);
  UseEventInput();
}

int ListCount(const TListBox& list) { return list.Strings ? list.Strings->Count() : 0; }

}  // namespace

std::shared_ptr<TPlayerManager> TPlayerManager::Create(const TString& caption,
                                                       const std::shared_ptr<platform::TImage>& background, int nw,
                                                       int nx, int ny, int limit, const TString& buttonName) {
  auto m = std::make_shared<TPlayerManager>();
  m->Init(caption, background, nw, 0, nx, ny);
  m->ListBox = TListBox::Create(0, 5, 0, 1, 500);
  m->MenuCreate(m->ButtonGap, buttonName);
  m->Limit = limit;
  m->ListBox->Limit = limit;
  m->FillList();
  m->HighlightCurrentPlayer();
  m->x = nx;
  m->y = ny;
  return m;
}

// ---- Layout ----

int TPlayerManager::MenuCreate(int /*gap*/, const TString& buttonName) {
  MakeStandardMenu();
  for (const char16_t* name : {u"OK", u"Create", u"Delete", u"Cancel"}) {
    Menu->AddQuick(buttonName.empty() ? TString(name) : buttonName, name);
  }
  Menu->MakeRow(ButtonGap);
  if (std::shared_ptr<TButton> ok = Menu->FindButton(u"OK")) ok->OKButton = 1;
  MenuPositionNoWrap();
  return 0;
}

int TPlayerManager::Start() {
  TDialog::Start();
  BoxSize();
  return 0;
}

int TPlayerManager::CalcSize() { return TDialog::CalcSize(); }

int TPlayerManager::MenuPosition() {
  PlaceMenuAt(0, 0);
  return 0;
}

int TPlayerManager::CalcListBoxLineHeight() {
  ListBox->CalcLineHeight();
  ListBox->LineHeight += LineHeightAddition;
  return 0;
}

int TPlayerManager::BoxSize() {
  const float captionH = Caption ? Caption->H : 0.0f;
  const float captionY = Caption ? Caption->Y : 0.0f;
  int available = int(float(h - 2 * Border) - captionH - float(MenuHeight() + 2 * BoxBorderV));
  if (LimitBoxHeightToMaxItems != 0) {
    CalcListBoxLineHeight();
    available = ListBox->LineHeight * Limit;
    ListBox->Limit = Limit;
  }
  ListBox->SetCoords(float(x + BoxBorderH), float(y + Border) + captionH + float(BoxBorderV), float(w - 2 * BoxBorderH),
                     float(available));
  const float menuY = Menu ? Menu->y : float(y + h);
  const int space = int(menuY - (captionY + captionH));
  if (LimitBoxHeightToMaxItems == 0) {
    CalcListBoxLineHeight();
    FitLimitInBox(space);
  }
  ListBox->Box->X += float(BoxXTweak);
  if (BoxY != 0) {
    ListBox->Box->Y = float(BoxY);
  } else {
    ListBox->Box->Y = captionY + captionH + (float(space) - ListBox->Box->H) / 2.0f;
  }
  return 0;
}

void TPlayerManager::FitLimitInBox(int space) {
  // The list draws up to Limit lines whatever its box holds; the box grows
  // to hold them, as far as the room between caption and menu allows.
  const int line = ListBox->LineHeight;
  if (Limit <= 0 || line <= 0 || ListBox->Box->H >= float(line * Limit)) return;
  const int fits = std::max(0, space / line);
  const int lines = std::min(Limit, fits);
  if (float(lines * line) <= ListBox->Box->H) return;
  ListBox->Box->H = float(lines * line);
  ListBox->DisplayLines = lines;
}

// ---- The list ----

int TPlayerManager::FillList() {
  ListBox->Strings->Clear();
  std::unique_ptr<platform::TListing> listing = platform::OpenListing(Game->ProfilePath);
  if (!listing) return 0;
  for (const TString& entry : listing->Names()) {
    if (entry == u"." || entry == u"..") continue;
    const size_t dot = entry.rfind(u'.');
    if (dot == TString::npos || entry.compare(dot + 1, TString::npos, u"dat") != 0) continue;
    const TString name = entry.substr(0, dot);
    // A name that cannot be a profile's file name must never be chosen and
    // so reach the settings file.
    if (ProfileNameUsable(name) == 0) continue;
    ListBox->Strings->AddLast(std::make_shared<TString>(name));
  }
  listing->Close();
  return 0;
}

int TPlayerManager::HighlightCurrentPlayer() {
  ListBox->ClearIndex();
  if (Game->CurrentProfile) ListBox->SetIndex(ListIndexOfString(*ListBox->Strings, Game->CurrentProfile->Name));
  return 0;
}

// ---- Choosing, creating, deleting ----

void TPlayerManager::MakeCurrent(const TString& name) {
  Game->ProfileName = name;
  if (!Game->CurrentProfile) Game->CurrentProfile = TProfile::Create(name);
  // The same object is reused; starting from the defaults means a file that
  // vanished meanwhile is made afresh, not from the previous player's values.
  Game->CurrentProfile->Init(name);
  Game->CurrentProfile->Load();
  Game->IniUpdate(1);
}

int TPlayerManager::OKClick() {
  if (ListBox->Index == -1) return 0;
  MakeCurrent(ListBox->Value);
  Close(1);
  return 1;
}

int TPlayerManager::CancelClick() {
  if (Game->CurrentProfile && ListIndexOfString(*ListBox->Strings, Game->CurrentProfile->Name) == -1 &&
      ListCount(*ListBox) > 0) {
    std::shared_ptr<TString> first = ListBox->Strings->First();
    MakeCurrent(first ? *first : TString());
  }
  Close(-1);
  return 0;
}

int TPlayerManager::CreateProfile() {
  if (Limit > 0 && ListCount(*ListBox) >= Limit) {
    if (!ErrorDialogFunc) {
      ShowMessageBox(MessageCannotCreate);
    } else {
      DialogOK = ErrorDialogFunc(MessageCannotCreate);
      if (DialogOK) DialogOK->ReenableEscapeKey = 0;
    }
    return 0;
  }
  if (!EnterNamePromptFunc) ReportError(u"The player manager has no name entry to create a player with", 1);
  EnterName = EnterNamePromptFunc(1);
  if (!EnterName) return 0;
  if (std::shared_ptr<TTextInput> field = EnterName->TextInput) {
    if (UpperFirstChar != 0) field->UppercaseFirstCharAsTyped = 1;
    field->MakeCharsFileNameSafe();
    field->BannedChars += ExtraBannedChars;
  }
  if (EnterName->Menu) EnterName->Menu->ManageNoSound(0, 0);
  EnterName->Start();
  EnterName->ReenableEscapeKey = 0;
  return 1;
}

int TPlayerManager::DeleteProfileCheck() {
  if (ListBox->Index == -1) return 0;
  if (ListCount(*ListBox) == 1) {
    if (!ErrorDialogFunc) {
      ShowMessageBox(MessageCannotDelete);
    } else {
      DialogOK = ErrorDialogFunc(MessageCannotDelete);
      if (DialogOK) DialogOK->ReenableEscapeKey = 0;
    }
    return 0;
  }
  if (!DialogYesNoFunc) {
    UsePolledInput();
    UseEventInput();
    return 0;
  }
  // The question names the player where it holds "%s".
  TString question = MessageConfirmDelete;
  if (const size_t at = question.find(u"%s"); at != TString::npos) question.replace(at, 2, ListBox->Value);
  DialogYesNo = DialogYesNoFunc(question);
  if (DialogYesNo) DialogYesNo->ReenableEscapeKey = 0;
  return 0;
}

int TPlayerManager::DeleteProfile() {
  if (ListBox->Index == -1) return 0;
  const TString name = ListBox->Value;
  if (DeleteProfileUserFunction) DeleteProfileUserFunction(name);
  platform::RemoveFile(Game->ProfilePath + name + u".dat");
  const int p = ListBox->Index;
  ListBox->ClearIndex();
  FillList();
  const int n = ListCount(*ListBox);
  if (n > 0 && Game->CurrentProfile && ListIndexOfString(*ListBox->Strings, Game->CurrentProfile->Name) == -1) {
    // The current player is gone: leaving now makes the first name current
    // (CancelClick), so that is the one shown chosen.
    ListBox->SetIndex(0);
    return 0;
  }
  // Past the end (also when files went missing meanwhile) the last line.
  ListBox->SetIndex(p >= n ? n - 1 : p);
  return 0;
}

int TPlayerManager::ClickSound() {
  if (std::shared_ptr<TButton> ok = Menu ? Menu->FindButton(u"OK") : nullptr) ok->PlayClick();
  return 0;
}

// ---- Per tick ----

void TPlayerManager::MenuAfterNested() {
  // The list's double-click clock stood still while the nested dialog was
  // shown: a click on the name chosen before it must not count as the second.
  if (ListBox) ListBox->DoubleClickCounter = 0;
  if (!Menu) return;
  Menu->ManageNoSound(0, 0);
  Menu->ClearMouseClick();
}

int TPlayerManager::Manage() {
  if (DialogOK) {
    if (DialogOK->Manage() == 0) {
      if (Menu) Menu->ManageFixedGlowOnly();
      return 0;
    }
    DialogOK->Kill();
    DialogOK.reset();
    MenuAfterNested();
  }
  if (DialogYesNo) {
    const int answer = DialogYesNo->Manage();
    if (answer == 0) {
      if (Menu) Menu->ManageFixedGlowOnly();
      return 0;
    }
    DialogYesNo->Kill();
    DialogYesNo.reset();
    MenuAfterNested();
    if (answer == 1) DeleteProfile();
  }
  if (EnterName) {
    const int answer = EnterName->Manage();
    if (answer == 0) {
      if (Menu) Menu->ManageFixedGlowOnly();
      return 0;
    }
    if (answer == 1) {
      TString name = EnterName->TextInput ? EnterName->TextInput->Text : TString();
      if (UpperFirstChar != 0) name = UpperCaseFirstChar(name);
      if (!CreateProfileFunc) ReportError(u"The player manager has no way to create the player " + name, 1);
      CreateProfileFunc(name);
      FillList();
      HighlightCurrentPlayer();
      if (AutoAcceptAfterCreate != 0) {
        // Without a listed current profile nothing can be accepted: the
        // manager then stays open rather than waiting on a closed entry.
        const int chosen = OKClick();
        if (chosen != 0) return chosen;
      }
    }
    EnterName->Kill();
    EnterName.reset();
    MenuAfterNested();
  }
  if (TDialog::Manage() == 0) return 0;
  ListBox->Manage();
  if (ListBox->GetDoubleClicked() != -1) {
    ClickSound();
    return OKClick();
  }
  if (Menu && Menu->Clicked(u"OK")) return OKClick();
  if (KeyHitOwn(kEscape)) {
    ClickSound();
    CancelClick();
    return -1;
  }
  if (Menu && Menu->Clicked(u"Cancel")) {
    CancelClick();
    return -1;
  }
  if (Menu && Menu->Clicked(u"Create") && CreateProfile() == 0) return 0;
  const bool deleteClicked = Menu && Menu->Clicked(u"Delete");
  if (deleteClicked || KeyHitOwn(kDelete)) DeleteProfileCheck();
  return 0;
}

// ---- Drawing ----

int TPlayerManager::Draw() {
  if (DrawDisabled == 0) {
    if (Active != 0 && DimWhenActive == 1) DarkenScreen(0.5f);
    MenuShow = 0;
    if (TDialog::Draw() == 0) return 0;
    ListBox->Draw();
    if (FrontFrame) FrontFrame->Draw(float(FrontFrameX), float(FrontFrameY), 0, nullptr);
    if (Header) Header->Draw(float(HeaderX), float(HeaderY), 0, nullptr);
    if (Menu) Menu->Draw(0, 0);
    if ((DimWhenShowingDialogs != 0 || DimWhenShowingEnterNamePrompt != 0) && EnterName && EnterName->Active != 0) {
      DarkenScreen(0.5f);
    }
    if (DimWhenShowingDialogs != 0 &&
        ((DialogOK && DialogOK->Active != 0) || (DialogYesNo && DialogYesNo->Active != 0))) {
      DarkenScreen(0.5f);
    }
  }
  if (EnterName) EnterName->Draw();
  if (DialogOK) DialogOK->Draw();
  if (DialogYesNo) DialogYesNo->Draw();
  return 1;
}

int TPlayerManager::Kill() {
  TDialog::Kill();
  if (ListBox) ListBox->Kill();
  ListBox.reset();
  FrontFrame.reset();
  Header.reset();
  DialogOK.reset();
  DialogYesNo.reset();
  EnterName.reset();
  return 0;
}
