// TPlayerManager, the dialog that lists the player profiles found in the
// profiles folder and lets the player choose one, create one (through a name
// entry) or delete one (after a confirmation). The owner supplies the nested
// dialogs and the profile creation through hooks. A framework part placed in
// the toolkit because it is a dialog.
// Depends on core (game, profiles, settings, keys, text and system helpers,
// error box), platform files, and the toolkit's dialogs, text-entry dialog,
// text input, list box, buttons and menus.
#pragma once

#include <memory>

#include "platform/image.h"
#include "platform/string.h"
#include "toolkit/dialog.h"

class TListBox;
class TDialogTextInput;
class TGameImage;

class TPlayerManager : public TDialog {
 public:
  // Make and start the nested dialogs; unset (null) when absent.
  using TErrorDialogFunc = std::shared_ptr<TDialogOK> (*)(const TString& message);
  using TDialogYesNoFunc = std::shared_ptr<TDialogYesNo> (*)(const TString& message);
  // Makes the name entry (the argument: whether it may be cancelled).
  using TEnterNamePromptFunc = std::shared_ptr<TDialogTextInput> (*)(int allowCancel);
  // Creates (and makes current) the profile of a new name.
  using TNameFunc = int (*)(const TString& name);

  int Limit = 10;  // most profiles; 0 or less: no limit
  int ButtonGap = 10;
  int BoxBorderH = 20, BoxBorderV = 20;
  int BoxXTweak = 0;
  int BoxY = 0;  // 0: centred between caption and menu
  int DimWhenActive = 0;
  int DimWhenShowingDialogs = 0;
  int DimWhenShowingEnterNamePrompt = 0;
  int UpperFirstChar = 1;
  TString ExtraBannedChars;
  std::shared_ptr<TGameImage> FrontFrame;
  int FrontFrameX = 0, FrontFrameY = 0;
  // A picture of the manager's own; hides the base dialog's header sprite.
  std::shared_ptr<TGameImage> Header;
  int HeaderX = 0, HeaderY = 0;
  std::shared_ptr<TListBox> ListBox;
  int LineHeightAddition = 0;
  int LimitBoxHeightToMaxItems = 0;
  TErrorDialogFunc ErrorDialogFunc = nullptr;
  std::shared_ptr<TDialogOK> DialogOK;
  TDialogYesNoFunc DialogYesNoFunc = nullptr;
  std::shared_ptr<TDialogYesNo> DialogYesNo;
  // Must be set when the player can press "Create"; unset, that is fatal.
  TEnterNamePromptFunc EnterNamePromptFunc = nullptr;
  std::shared_ptr<TDialogTextInput> EnterName;
  // Must be set when the player can press "Create"; unset, that is fatal.
  TNameFunc CreateProfileFunc = nullptr;
  int DrawDisabled = 0;
  int AutoAcceptAfterCreate = 1;
  // Told the name before its profile file is deleted.
  TNameFunc DeleteProfileUserFunction = nullptr;
  TString MessageCannotCreate = u"You cannot create any more players!";
  TString MessageCannotDelete = u"The list must contain at least one player!";
  TString MessageConfirmDelete = u"Are you sure you want to delete this player?";

  // The height comes from the background picture; buttonName "" gives each
  // button the picture of its own name.
  static std::shared_ptr<TPlayerManager> Create(const TString& caption,
                                                const std::shared_ptr<platform::TImage>& background, int w, int x,
                                                int y, int limit, const TString& buttonName);
  // 1 when the name entry was opened, 0 when the limit refused it.
  virtual int CreateProfile();
  virtual int CalcListBoxLineHeight();
  virtual int BoxSize();
  // gap is not used: the row takes ButtonGap.
  virtual int MenuCreate(int gap, const TString& buttonName);
  virtual int FillList();
  virtual int HighlightCurrentPlayer();
  // The name that moved into the deleted one's place is selected; when the
  // current player was deleted, the first name, which leaving would choose.
  virtual int DeleteProfile();
  virtual int DeleteProfileCheck();
  // 1 when the selected profile became the current one.
  virtual int OKClick();
  virtual int CancelClick();
  virtual int ClickSound();
  int Start() override;
  int CalcSize() override;
  int MenuPosition() override;
  // 1 a profile was chosen, -1 left with Cancel or Escape, else 0.
  int Manage() override;
  int Draw() override;
  int Kill() override;

 private:
  // After a nested dialog closes: the menu takes the pointer without sounds
  // and forgets the clicks that closed the nested dialog; the list starts
  // its double-click time afresh.
  void MenuAfterNested();
  // The profile of that name becomes the current one and is saved as such
  // in the settings.
  void MakeCurrent(const TString& name);
  // Grows the list's box to Limit lines within space pixels.
  void FitLimitInBox(int space);
};
