// TScreenTest, the headless fixture shared by the tests of screens, fades
// and widgets of every layer: a fresh application object with its fade,
// pointer and 5 ms ticks, data paths pointing into the temporary folder,
// empty key and mouse state, and helpers that write small pictures and
// sounds and press keys and buttons. Header-only: it needs core.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/fixedratelogic.h"
#include "core/game.h"
#include "core/gamefade.h"
#include "core/gamesound.h"
#include "core/keys.h"
#include "core/mousepointer.h"
#include "core/screen.h"
#include "core/systemhelpers.h"
#include "platform/image.h"
#include "support/headless.h"
#include "support/wav.h"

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

class TScreenTest : public THeadlessTest {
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
    std::vector<int16_t> samples(441);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = int16_t((i % 50) * 300);
    return WriteFile(relative, WavFile(Pcm16(samples), 44100, 1, 16));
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
