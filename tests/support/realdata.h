// Helpers for tests that run on the build's real data, shared by the game's
// and the data's tests: Game pointed at the Data folder beside the program,
// its shared folder in the test's data home, the start-up fonts and text
// table loaded from it, and TRealDataScreenTest, the screens' common set-up
// on that data. Header-only: it needs core and the toolkit.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "core/game.h"
#include "core/gametext.h"
#include "core/startup.h"
#include "platform/string.h"
#include "support/headless.h"
#include "support/screenfixture.h"
#include "support/toolkitlayer.h"

namespace testsupport {

// A folder of the build's Data folder, ending in "/".
inline TString RealDataFolder(const std::string& folder) {
  return platform::FromUtf8((DataFolder() / folder).string() + "/");
}

// Data prefix and shared data folder (made, with its profiles folder).
inline void PointGameAtRealData() {
  ASSERT_TRUE(std::filesystem::is_directory(DataFolder() / "graphics")) << DataFolder() << " is not built";
  ErrorsInGameBox = 0;
  Game->DataPrefix = platform::FromUtf8(DataFolder().parent_path().string() + "/");
  Game->SetSubPathWrapper(u"Tessaly/Quillomar", 1);
  Game->CreateSharedFolder();
}

// The five start-up fonts and the text table, as the start-up and the game's
// loading read them.
inline void LoadRealFontsAndTexts() {
  FontFolder = Game->DataPrefix + u"Data/fonts/";
  LoadStartupFonts();
  GameText = TGameText::Create(u"gametext.txt");
}

// Releases the start-up fonts (the region fonts too) and the text table.
inline void ReleaseRealFontsAndTexts() {
  for (auto* f :
       {&FontLarge, &FontMedium, &Font31, &Font32, &FontSmall, &FontStory, &FontRegionLarge, &FontRegionSmall})
    f->reset();
  GameText.reset();
}

// A screen test on the real data: Game pointed at it, the toolkit's part of
// the layer table (with the pointer's trail and the loading screen), an open
// window, the fonts and the text table. A derived
// set-up returns at once when this one failed (HasFatalFailure).
class TRealDataScreenTest : public TScreenTest {
 protected:
  void SetUp() override {
    TScreenTest::SetUp();
    PointGameAtRealData();
    if (HasFatalFailure()) return;
    InstallToolkitLayerAfterGame();
    OpenTestDisplay();
    LoadRealFontsAndTexts();
  }
  void TearDown() override {
    ReleaseRealFontsAndTexts();
    TScreenTest::TearDown();
  }
};

}  // namespace testsupport
