// Helpers for game tests that run on the build's real data: Game pointed at
// the Data folder beside the program, its shared folder in the test's data
// home, and the start-up fonts and text table loaded from it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>

#include "core/game.h"
#include "core/gametext.h"
#include "core/startup.h"
#include "platform/string.h"
#include "support/headless.h"

namespace testsupport {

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

}  // namespace testsupport
