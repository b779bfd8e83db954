// TDialogTextInput, the modal dialog with a one-line text entry: a caption, a
// box with a typing field (TTextInput), "OK" and optionally "Cancel". On
// acceptance it can upper-case the first character, run a validation hook
// whose message is shown in a nested OK dialog, and run an acceptance hook;
// a screen or another dialog may run inside it after acceptance. While it is
// open the framework's hot keys are blocked (Game->BlockKeys).
// Depends on core (game, keys, screens, input flushing, screen dimming),
// platform drawing, and the toolkit's dialogs, text input, labels, colours,
// buttons and menus.
#pragma once

#include <memory>

#include "platform/font.h"
#include "platform/image.h"
#include "platform/string.h"
#include "toolkit/dialog.h"

class TTextInput;
class TScreen;

class TDialogTextInput : public TDialog {
 public:
  // Validation: -1 refuses the text and sets message; anything else accepts.
  using TErrorCheckFunc = int (*)(const TString& text, TString& message);
  // Makes (and starts) the dialog that shows a refusal's message.
  using TErrorDialogFunc = std::shared_ptr<TDialogOK> (*)(const TString& message);
  // Called on acceptance; 0 or less keeps the dialog open.
  using TOKClickedFunc = int (*)(TDialogTextInput& dialog);

  std::shared_ptr<TLabel> Text;  // start text and style of the typed text
  int CharWidth = 0;
  int Gap = 30;
  std::shared_ptr<TColor> BoxColor;
  int DrawBox = 1;
  int BoxBorderH = 10, BoxBorderV = 5;
  int TextBorder = 10;
  std::shared_ptr<TTextInput> TextInput;
  int TextYOffset = 0;
  int AllowNull = 0;
  TErrorCheckFunc ErrorCheckFunc = nullptr;
  TErrorDialogFunc ErrorDialogFunc = nullptr;
  std::shared_ptr<TDialogOK> DialogOK;  // the refusal's message while shown
  int TextOX = 0, TextOY = 0;           // both 0: placed automatically
  TOKClickedFunc OKClickedFunc = nullptr;
  std::shared_ptr<TScreen> OKClickedScreen;
  std::shared_ptr<TDialog> OKClickedDialog;
  int DrawDisabled = 0;
  int UppercaseFirstChar = 1;
  int DimWhenShowingDialogs = 0;
  TString ButtonName;  // "": the standard pictures

  // The owner then calls MenuCreate, SetupText and Start.
  static std::shared_ptr<TDialogTextInput> Create(const TString& caption, const TString& text, int maxLength,
                                                  const std::shared_ptr<platform::TImage>& background, int w, int x,
                                                  int y, int maxPixelWidth, const TString& buttonName);
  virtual int SetupText(const std::shared_ptr<platform::TFontFace>& imageFont, const std::shared_ptr<TColor>& colour,
                        const std::shared_ptr<TShadow>& shadow, int fixedWidth,
                        const std::shared_ptr<TBitmapFont>& bitmapFont);
  virtual int MenuCreate(int twoButtons, int gap);
  // 1 unless the acceptance hook keeps the dialog open.
  virtual int ProcessOKClickedFunc();
  // 1 when the text may be accepted.
  virtual int OKClickTest();
  virtual int OKClick();
  virtual int CancelClick();
  virtual int ClickSound();
  int Start() override;
  int CalcSize() override;
  int SetLabelsXY() override;
  int MenuPosition() override;
  int Manage() override;
  int Draw() override;
  int Kill() override;
};
