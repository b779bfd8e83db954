// A headless fixture with a fresh application object for tests of screens,
// fades and widgets: Game with its fade, pointer and 5 ms ticks, data paths
// pointing into the temporary folder, empty key and mouse state, and helpers
// that write small pictures and sounds and press keys and buttons.
#pragma once

#include <cstdint>
#include <string>

#include "core/errors.h"
#include "core/fixedratelogic.h"
#include "core/gamesound.h"
#include "core/game.h"
#include "core/gamefade.h"
#include "core/keys.h"
#include "core/mousepointer.h"
#include "core/screen.h"
#include "core/systemhelpers.h"
#include "platform/image.h"
#include "support/headless.h"

namespace testsupport {

// Counts its plays instead of making a sound.
class CountingSound : public TGameSound {
 public:
  int PlayInChannel(std::shared_ptr<platform::TChannel>&, float) override {
    ++plays;
    return 1;
  }
  int plays = 0;
};

class TGameTest : public THeadlessTest {
 protected:
  void SetUp() override {
    THeadlessTest::SetUp();
    Game = std::make_shared<TGame>();
    if (!Game->GameFade) Game->GameFade = std::make_shared<TGameFade>();
    if (!Game->Mouse) Game->Mouse = std::make_shared<TMousePointer>();
    Game->FixedRateLogic->Init();
    Game->ImagePath = TempFolder() + u"graphics/";
    Game->MenuPath = TempFolder() + u"menus/";
    Game->SoundPath = TempFolder() + u"sound/";
    ErrorLogFolder = TempFolder();
    Delta = 1.0f;
    FlushInput();
  }
  void TearDown() override {
    FlushInput();
    Game.reset();
    THeadlessTest::TearDown();
  }

  // A w x h picture of one colour (0xAARRGGBB) at TempFolder() + relative.
  TString WritePicture(const std::string& relative, int w, int h, uint32_t argb) {
    platform::TPixmap pm(w, h, true);
    pm.Fill(argb);
    const TString path = WriteFile(relative, "");
    EXPECT_TRUE(platform::WritePixmapPng(pm, path, 1)) << relative;
    return path;
  }

  // A short 16-bit mono WAV file.
  TString WriteSound(const std::string& relative) {
    const int frames = 441, rate = 44100;
    std::string d;
    auto u32 = [&d](uint32_t v) { for (int i = 0; i < 4; ++i) d.push_back(char((v >> (8 * i)) & 255)); };
    auto u16 = [&d](uint32_t v) { for (int i = 0; i < 2; ++i) d.push_back(char((v >> (8 * i)) & 255)); };
    d += "RIFF";
    u32(36 + frames * 2);
    d += "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    d += "data";
    u32(frames * 2);
    for (int i = 0; i < frames; ++i) u16(uint32_t((i % 50) * 300));
    return WriteFile(relative, d);
  }

  // The pointer at (x, y), with a hit of button 1 when click is true.
  static void Pointer(int x, int y, bool click = false) {
    Game->Mouse->x = x;
    Game->Mouse->y = y;
    if (click) {
      Game->Mouse->h1 = 1;
      Game->Mouse->b1 = 1;
      Game->Mouse->CalcButtonTotals();
    }
  }
  static void HitKey(int code) { KeyHits[code] += 1; }
};

}  // namespace testsupport
