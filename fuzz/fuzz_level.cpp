// Fuzz target: a level file read by the board as a level start reads it,
// then the board filled with gems and searched for a move. Pictures and
// sounds are small stand-ins under every name the board asks for.
#include "core/fixedratelogic.h"
#include "core/game.h"
#include "core/gameimage.h"
#include "core/gamesound.h"
#include "core/imagebank.h"
#include "core/mousepointer.h"
#include "core/soundbank.h"
#include "game/effects.h"
#include "game/gem.h"
#include "game/grid.h"
#include "platform/audio.h"
#include "platform/image.h"
#include "platform/random.h"
#include "support.h"
#include "tests/support/standinbanks.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool started = [] {
    fuzzsupport::Start();
    Game->DataPrefix = fuzzsupport::Folder();
    Game->Mouse->x = -100;
    Game->FixedRateLogic->Init();
    Delta = 1.0f;
    standins::MakeBoardBanks();
    TGameGrid::CreateChannels();
    CreateParticleLists();
    TGem::InitArrays();
    TGem::Load();
    return true;
  }();
  (void)started;
  fuzzsupport::WriteInput("data/levels/1.txt", data, size);
  platform::SetRandomSeed(1);
  fuzzsupport::Handled([&] {
    Grid = std::make_shared<TGameGrid>();
    Grid->Init();
    Grid->Load(1);
    FillGridUntilMove(3);
  });
  return 0;
}
