// Error reporting, the error log and the loading wrappers.
// Depends on platform (system, files, drawing, fonts, display, input) and on
// core/texthelpers.h, core/systemhelpers.h, core/keys.h, core/game.h.
#include "core/errors.h"

#include "core/filehelpers.h"
#include "core/game.h"
#include "core/keys.h"
#include "core/systemhelpers.h"
#include "core/texthelpers.h"
#include "platform/display.h"
#include "platform/draw.h"
#include "platform/font.h"
#include "platform/input.h"
#include "platform/system.h"

// Carries a failure from the call that met it to the log, then to a box on the screen, and ends
// the process when the report is fatal. The loading wrappers pass a null result to ReportError as
// fatal, so their callers get a usable object or no return. ReportError reads the globals below to
// choose whether to log and which box to show. The in-game box draws through the platform's global
// blend, alpha, colour and font state and does not put the earlier values back.
int ErrorsInGameBox = 1;
int LogErrors = 1;
TString ErrorLogFolder;

namespace {

// Draws a half-transparent black copy one pixel right and down, then the opaque text over it.
// Alpha blending and the text colour stay set afterwards, so a caller that fills shapes next must
// set both again.
void DrawShadowedText(const TString& text, float x, float y, int r, int g, int b) {
  platform::SetBlendMode(platform::BLEND_ALPHA);
  platform::SetColour(0, 0, 0);
  platform::SetAlpha(0.5f);
  platform::DrawText(text, x + 1, y + 1);
  platform::SetAlpha(1.0f);
  platform::SetColour(r, g, b);
  platform::DrawText(text, x, y);
}

float CentredX(const TString& text) { return static_cast<float>(ScreenWidth / 2 - platform::TextWidth(text) / 2); }

}  // namespace

// The box is centred on the screen: 600 x 100 on an 800 x 600 screen starts at (100, 250) and
// wraps its text at 580 pixels.
int ShowPressAnyKeyBox(const TString& text, int width, int height) {
  const int x = (ScreenWidth - width) / 2;
  const int y = (ScreenHeight - height) / 2;
  const int margin = 10;
  platform::SetBlendMode(platform::BLEND_SOLID);
  platform::SetAlpha(1.0f);
  platform::SetColour(255, 255, 255);
  // Chosen before the wrapping and the line height, because both are measured in a font and must
  // match what is drawn.
  platform::SetCurrentFont(nullptr);
  const TStringArray lines = WordWrapLines(SplitLines(text), width - 2 * margin, nullptr, 1.0f);
  // Drops keys and clicks made before the box came up, which would otherwise close it unread.
  FlushInput();
  const int lineHeight = platform::TextHeight(u"");
  const TString prompt = u"<press any key>";
  // The box is drawn over whatever the screen shows, without clearing it. A
  // close or terminate request ends it like a key and stays pending for the
  // main loop (or the fatal end that follows).
  while (!AnyKeyHit() && !AnyMouseHit() && !platform::CloseRequestPending()) {
    // Set again on each pass, since the text of the previous pass left alpha blending on. The
    // black rectangle goes first, so the grey panel leaves only a 4 pixel shadow at the right and
    // bottom.
    platform::SetBlendMode(platform::BLEND_SOLID);
    platform::SetColour(0, 0, 0);
    platform::FillRect(static_cast<float>(x + 4), static_cast<float>(y + 4), static_cast<float>(width),
                       static_cast<float>(height));
    platform::SetColour(150, 150, 150);
    platform::FillRect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                       static_cast<float>(height));
    platform::SetColour(220, 220, 200);
    const float x1 = static_cast<float>(x), y1 = static_cast<float>(y);
    // The last pixel inside the panel: 600 pixels from x = 100 end at 699, so the outline stays on
    // the panel.
    const float x2 = static_cast<float>(x + width - 1), y2 = static_cast<float>(y + height - 1);
    platform::DrawLine(x1, y1, x2, y1);
    platform::DrawLine(x2, y1, x2, y2);
    platform::DrawLine(x2, y2, x1, y2);
    platform::DrawLine(x1, y2, x1, y1);
    float ty = static_cast<float>(y + margin);
    for (const TString& line : lines) {
      DrawShadowedText(line, CentredX(line), ty, 0, 220, 220);
      ty += static_cast<float>(lineHeight);
    }
    DrawShadowedText(prompt, CentredX(prompt), static_cast<float>(y + height - lineHeight - margin), 0, 220, 0);
    platform::Present(FlipSync);
  }
  platform::SetColour(255, 255, 255);
  // The key or click that closed the box is dropped here, so the game does not act on it too.
  FlushInput();
  return 0;
}

// ErrorLogFolder is joined without a separator, so it must be empty or end in one. A log that
// cannot be opened is given up silently; reporting that through ReportError would come straight
// back here.
int WriteErrorLog(const TString& message) {
  const TString path = ErrorLogFolder + u"ErrorLog.txt";
  // Only a missing file passes through OpenWrite; an existing log goes directly to the append
  // below.
  if (platform::PathKind(path) == platform::PATH_NONE) {
    std::unique_ptr<platform::TStream> created = platform::OpenWrite(path);
    if (created) created->Close();
  }
  std::unique_ptr<platform::TStream> s = platform::OpenReadWrite(path);
  if (!s) return 0;
  s->SeekToEnd();
  s->WriteLine8(TString(57, u'-'));
  s->WriteLine8(u"Date: " + platform::DateText() + u"   Time: " + platform::TimeText());
  s->WriteLine8(message);
  s->Close();
  SyncFiles();
  return 0;
}

int ReportError(const TString& message, int fatal) {
  // Remembered because the in-game box switches to polled input; a report that is not fatal puts
  // the earlier mode back at the end.
  const int wasPolled = PolledInputMode;
  // Logged before the box waits for the player, so that a program killed
  // while it is up still leaves its report.
  if (LogErrors == 1) WriteErrorLog(message);
  // The game's own box waits for a key, so it needs a display and a player.
  if (ErrorsInGameBox == 1 && platform::DisplayOpen() && !platform::Headless()) {
    UsePolledInput();
    ShowPressAnyKeyBox(message, 600, 100);
  } else {
    platform::ShowMessageBox(GameTitle, message, false);
  }
  if (fatal) platform::EndProcess(FATAL_EXIT_CODE);
  if (wasPolled) {
    UsePolledInput();
  } else {
    UseEventInput();
  }
  return 0;
}

// The display is closed first, so the system box is not left behind the game's picture. Unlike
// ReportError it logs whatever LogErrors says, and it returns to the caller.
int ReportException(const TString& text) {
  platform::CloseDisplay();
  platform::ShowSystemPointer();
  WriteErrorLog(text);
  platform::ShowMessageBox(GameTitle, text, false);
  return 0;
}

std::shared_ptr<platform::TImage> LoadImageSafe(const TString& path, int flags) {
  std::shared_ptr<platform::TImage> img = platform::LoadImageFile(path, flags);
  if (!img) ReportError(u"Error loading bitmap " + path, 1);
  return img;
}

std::shared_ptr<platform::TImage> LoadAnimImageSafe(const TString& path, int cellWidth, int cellHeight, int firstCell,
                                                    int cellCount, int flags) {
  std::shared_ptr<platform::TImage> img =
      platform::LoadImageStrip(path, cellWidth, cellHeight, firstCell, cellCount, flags);
  if (!img) ReportError(u"Error loading anim bitmap " + path, 1);
  return img;
}

// The caller becomes the only owner of the open stream.
std::unique_ptr<platform::TStream> ReadFileSafe(const TString& path) {
  std::unique_ptr<platform::TStream> s = platform::OpenRead(path);
  if (!s) ReportError(u"Error loading file " + path, 1);
  return s;
}

std::shared_ptr<platform::TSound> LoadSoundSafe(const TString& path, int flags) {
  std::shared_ptr<platform::TSound> snd = platform::LoadSoundFile(path, flags);
  if (!snd) ReportError(u"Error loading sample " + path, 1);
  return snd;
}
