// Fuzz target: a player profile file, loaded as the title screen loads it,
// copied into the player's statistics and shown as the game-over totals.
#include "core/game.h"
#include "core/profile.h"
#include "game/player.h"
#include "game/screens/gameover.h"
#include "game/screens/gamescreen.h"
#include "game/screens/screens.h"
#include "support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool started = [] {
    fuzzsupport::Start();
    Game->ProfilePath = fuzzsupport::Folder();
    GameScreen = std::make_shared<TGameScreen>();
    return true;
  }();
  (void)started;
  fuzzsupport::WriteInput("fuzz.dat", data, size);
  fuzzsupport::Handled([&] {
    std::shared_ptr<TProfile> profile = TProfile::Create(u"fuzz");
    profile->Load();
    for (int i = 0; i < TProfile::MAX_HINTS; i += 7) profile->ShowHint(i, 0);
    GameScreen->Player->ReadProfile(profile, 0);
    std::shared_ptr<TGameTotals> totals = TGameTotals::Create();
    totals->Manage();
    totals->Draw();
  });
  return 0;
}
