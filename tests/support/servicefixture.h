// Test fixture for the framework services, shared by the core's and the
// toolkit's tests: the headless platform plus a fresh application object
// whose folders are the test's temporary folder, 5 ms ticks, Delta 1, empty
// key tables and event input. Helpers write small PNG and WAV files and run
// ticks. Header-only: it needs core.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/fixedratelogic.h"
#include "core/game.h"
#include "core/imagebank.h"
#include "core/inifile.h"
#include "core/keys.h"
#include "core/soundbank.h"
#include "platform/audio.h"
#include "platform/image.h"
#include "platform/testing.h"
#include "support/headless.h"
#include "support/wav.h"

namespace testsupport {

class TServiceTest : public THeadlessTest {
 protected:
  void SetUp() override {
    THeadlessTest::SetUp();
    Game = std::make_shared<TGame>();
    UseGame(Game);
  }

  // Makes g the application object with the test's folders and timing.
  void UseGame(const std::shared_ptr<TGame>& g) {
    Game = g;
    Game->SubPath = TempFolder();
    Game->ImagePath = TempFolder();
    Game->SoundPath = TempFolder();
    Game->MusicPath = TempFolder();
    Game->Ini->FileName = TempFolder() + u"settings";
    Game->FixedRateLogic->Init();
    ErrorLogFolder = TempFolder();
    Delta = 1.0f;
    PolledInputMode = 0;
    FlushKeysOwn();
  }

  void TearDown() override {
    ImageBank.reset();
    SoundBank.reset();
    if (Game) Game->Kill();
    Game.reset();
    PolledInputMode = 0;
    FlushKeysOwn();
    Delta = 1.0f;
    THeadlessTest::TearDown();
  }

  // A w x h PNG of one colour at TempFolder() + name.
  TString WritePng(const std::string& name, int w, int h, uint32_t argb = 0xFFFF0000u) {
    platform::TPixmap pm(w, h);
    pm.Fill(argb);
    TString path = TempPath(name);
    EXPECT_TRUE(platform::WritePixmapPng(pm, path, 1));
    return path;
  }

  // A mono 16-bit WAV of the given length of a square wave.
  TString WriteWav(const std::string& name, int frames, int rate = 44100) {
    return WriteFile(name, WavFile(Pcm16(SquareWave(frames)), rate, 1, 16));
  }

  // A sound made in memory: frames of a square wave at 44100 Hz.
  static std::shared_ptr<platform::TSound> MakeSound(int frames, int flags = 0) {
    return std::make_shared<platform::TSound>(flags, 44100, 1, SquareWave(frames));
  }
  // A square wave of 20-sample half periods.
  static std::vector<int16_t> SquareWave(int frames) {
    std::vector<int16_t> samples(static_cast<size_t>(frames));
    for (int i = 0; i < frames; ++i) samples[size_t(i)] = int16_t((i / 20) % 2 ? 12000 : -12000);
    return samples;
  }

  // Runs f n times with Delta d.
  template <class F>
  static void Ticks(int n, F f, float d = 1.0f) {
    Delta = d;
    for (int i = 0; i < n; ++i) f();
  }
};

}  // namespace testsupport
