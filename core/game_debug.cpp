// TGame's debug probes and the debug panel (off in this game).
// Depends on core/debugvar.h, core/fixedratelogic.h, core/systemhelpers.h,
// core/mousepointer.h, core/screen.h, core/layerhooks.h (panel printer) and
// platform drawing and fonts.
#include <cstdio>

#include "core/debugvar.h"
#include "core/fixedratelogic.h"
#include "core/game.h"
#include "core/layerhooks.h"
#include "core/mousepointer.h"
#include "core/screen.h"
#include "core/systemhelpers.h"
#include "core/texthelpers.h"
#include "platform/draw.h"
#include "platform/font.h"
#include "platform/system.h"

// Gathers the game's timing, driver, memory, volume, mouse and window state into text lines and
// draws them as a panel. DebugPrint builds the whole list first and then passes it to the
// DebugPanelPrint hook or, if none is set, draws it itself. DebugReset restarts the timers whose
// figures the panel shows, and SetGP stores a point that appears in graphic placement mode. The
// timer objects and FixedRateLogic must exist before either DebugReset or the full panel is used.
int TGame::DebugReset() {
  FixedRateLogic->maximum = 0;
  LogicTime->Init();
  DrawTime->Init();
  CodeTime->Init();
  FPS->Init();
  return 0;
}

int TGame::SetGP(int x, int y) {
  gpX = x;
  gpY = y;
  return 0;
}

namespace {

// Takes long long so that byte counts and memory sizes go through the same helper as plain ints.
TString Num(long long v) { return platform::IntToText(v); }

TString OnOff(int v) { return v ? u"on" : u"off"; }

TString TrueFalse(int v) { return v ? u"True" : u"False"; }

}  // namespace

int TGame::DebugPrint() {
  if (Debug != 1) return 0;
  // The number of lines pushed below, needed before they exist because the box is drawn first.
  // Adding or removing a line means changing it here too.
  const int n = DebugShowFPSOnly == 1 ? 1 : (GraphicPlacement == 1 ? 39 : 37);
  if (DebugPanel > 0) {
    platform::SetBlendMode(platform::BLEND_ALPHA);
    platform::SetColour(0, 0, 0);
    // DebugPanel is both switch and opacity: 0 draws no box, and a higher value makes it more
    // solid. At 12 pixels a line plus 10, the 37 lines need a box 454 high.
    platform::SetAlpha(DebugPanel);
    platform::FillRect(static_cast<float>(DebugDisplayX - 5), static_cast<float>(DebugDisplayY - 5), 350.0f,
                       static_cast<float>(n * 12 + 10));
    platform::SetColour(255, 255, 255);
    platform::SetAlpha(1.0f);
  }
  platform::SetCurrentFont(DebugImageFont);
  // Runs once per print, ahead of GetDisplay in both modes.
  FPS->Calc();
  TStringArray lines;
  if (DebugShowFPSOnly == 1) {
    lines.push_back(FPS->GetDisplay());
  } else {
    lines.push_back(LogicTime->GetDisplay());
    lines.push_back(DrawTime->GetDisplay());
    lines.push_back(FPS->GetDisplay());
    lines.push_back(u"Desk Hz " + Num(DesktopRefreshRate));
    lines.push_back(u"Game Hz " + Num(GameRefreshRate));
    lines.push_back(FixedRateLogic->GetDisplay());
    lines.push_back(u"Flip    " + Num(FlipSync));
    lines.push_back(u"Fast    " + Num(Fast));
    lines.push_back(u"Slow    " + Num(SlowMotion));
    lines.push_back(u"VSync   " + Num(VSync));
    // Shown inverted, so 1 means that timing is on.
    lines.push_back(u"Timing  " + Num(NoTiming == 0 ? 1 : 0));
    if (Driver == 0) {
      TString drv = u"Gfx Drv DirectX " + DirectXVersion + u" (using DX";
      // SetDXDriver sets exactly one of the two flags, so one of these lines closes the bracket.
      if (DriverDX7 == 1) drv += u"7)";
      if (DriverDX9 == 1) drv += u"9)";
      lines.push_back(drv);
    } else {
      lines.push_back(u"Gfx Drv OpenGL");
    }
    lines.push_back(u"Snd Drv " + SoundDriver);
    lines.push_back(u"Os Ver  " + OSVersion);
    lines.push_back(u"GC Mem  " + Num(static_cast<long long>(platform::HeapBytesInUse())));
    auto mem = GetMemoryStatus();
    const long long total = mem->dwTotalPhys / 1024 / 1024;
    // Subtracts in bytes and divides afterwards: 8192 MB in total with 6144 MB free gives 2048 MB
    // used and a load of 25 percent.
    const long long used = (static_cast<long long>(mem->dwTotalPhys) - mem->dwAvailPhys) / 1024 / 1024;
    // A total of 0 would otherwise be a division by zero.
    const float load = total > 0 ? static_cast<float>(used) / static_cast<float>(total) * 100.0f : 0.0f;
    char buf[64];
    std::snprintf(buf, sizeof buf, "%f", static_cast<double>(load));
    TString loadText = platform::FromBytes(buf);
    // Cuts the fraction off without rounding, so 99.900000 shows as 99. If there is no point in
    // the text, find returns npos and the whole text stays.
    loadText = loadText.substr(0, loadText.find(u'.'));
    lines.push_back(u"Win Mem " + Num(used) + u"MB Used/" + Num(total) + u"MB Total = " + loadText + u"% Load");
    lines.push_back(u"M. Vol. " + Num(MusicVolume) + u" (" + OnOff(Music) + u")");
    lines.push_back(u"S. Vol. " + Num(SoundVolume) + u" (" + OnOff(Sound) + u")");
    lines.push_back(u"Sp. Vol." + Num(SpeechVolume) + u" (" + OnOff(Speech) + u")");
    TString mx = u"Mouse X " + Num(Mouse->x);
    TString my = u"Mouse Y " + Num(Mouse->y);
    // A storedX of -1 means no point is stored; it decides for both axes. With 100 stored and the
    // mouse at 130, the difference shown is 30.
    if (storedX != -1) {
      mx += u" (Diff = " + Num(Mouse->x - storedX) + u")";
      my += u" (Diff = " + Num(Mouse->y - storedY) + u")";
    }
    lines.push_back(mx);
    lines.push_back(my);
    // There may be no current screen, in which case the name stays empty.
    lines.push_back(u"Screen  " + (CurrentTScreen ? CurrentTScreen->name : TString()));
    lines.push_back(u"Handle  " + Num(WindowHandle));
    lines.push_back(u"DesktopWidth  " + Num(DesktopWidth));
    lines.push_back(u"DesktopHeight " + Num(DesktopHeight));
    lines.push_back(u"ScreenWidth   " + Num(ScreenWidth));
    lines.push_back(u"ScreenHeight  " + Num(ScreenHeight));
    lines.push_back(u"WindowWidth   " + Num(WindowWidth));
    lines.push_back(u"WindowHeight  " + Num(WindowHeight));
    lines.push_back(u"UsingVirtualResolution = " + TrueFalse(UsingVirtualResolution));
    lines.push_back(u"Widescreen = " + TrueFalse(WideScreen));
    lines.push_back(u"Debug1  " + Num(Debug1));
    lines.push_back(u"Debug2  " + Num(Debug2));
    lines.push_back(u"Debug3  " + platform::FloatToText(Debug3));
    lines.push_back(u"Debug4  " + platform::FloatToText(Debug4));
    lines.push_back(u"Stored X " + Num(storedX));
    lines.push_back(u"Stored Y " + Num(storedY));
    if (GraphicPlacement == 1) {
      lines.push_back(u"GP X    " + Num(gpX));
      lines.push_back(u"GP Y    " + Num(gpY));
    }
  }
  // The hook takes over the drawing completely, shadow and line gap included; the lines are the
  // same in both cases.
  if (LayerHooks.DebugPanelPrint) {
    LayerHooks.DebugPanelPrint(lines, DebugDisplayX, DebugDisplayY, DebugImageFontGap, DebugShadow);
  } else {
    // Without the toolkit's cursor: the same lines, shadow one pixel down and
    // right in opaque black.
    float y = static_cast<float>(DebugDisplayY);
    const float x = static_cast<float>(DebugDisplayX);
    platform::SetBlendMode(platform::BLEND_ALPHA);
    for (const TString& line : lines) {
      if (DebugShadow == 1) {
        platform::SetColour(0, 0, 0);
        platform::DrawText(line, x + 1.0f, y + 1.0f);
        // Back to white for the text itself, which is drawn after its shadow and so lies on top.
        platform::SetColour(255, 255, 255);
      }
      platform::DrawText(line, x, y);
      y += static_cast<float>(DebugImageFontGap);
    }
  }
  // Keeps the debug font from staying current for whatever is drawn next.
  platform::SetCurrentFont(nullptr);
  return 0;
}
