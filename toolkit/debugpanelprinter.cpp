// The debug panel's printer. Depends on toolkit/textinput.h (TTextCursor) and
// toolkit/font.h (SetTextShadow).
#include "toolkit/debugpanelprinter.h"

#include <memory>

#include "toolkit/font.h"
#include "toolkit/textinput.h"

int PrintDebugPanel(const std::vector<TString>& lines, int x, int y, int gap, int shadow) {
  // A development aid: a new cursor every frame is cheap enough.
  auto cursor = std::make_shared<TTextCursor>();
  cursor->Init(x, y, gap);
  if (shadow == 1) {
    cursor->Shadow = 1;
    SetTextShadow(1.0f, 1.0f, 1.0f);
  }
  for (const TString& line : lines) cursor->OutputNL(line);
  return 0;
}
