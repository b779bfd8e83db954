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

namespace {

void AddImage(const TString& name, int frames) {
  ImageBank->Insert(platform::UpperCase(name), TGameImage::CreateFromImage(platform::NewImage(50, 50, frames), name, 0));
}

void AddSound(const TString& name) {
  auto s = std::make_shared<TGameSound>();
  s->name = platform::UpperCase(name);
  s->sound = std::make_shared<platform::TSound>(0, 22050, 1, std::vector<int16_t>(16, 0));
  SoundBank->Insert(s->name, s);
}

void MakeBanks() {
  ImageBank = TImageBank::Create(u"");
  SoundBank = TSoundBank::Create(u"");
  for (const char16_t* n : {u"gems", u"cursor", u"BonusHighlight", u"BonusHighlightMid", u"chainstrip", u"lock",
                            u"Brick", u"armour", u"Cell", u"CellRightSide", u"CellBottom", u"CellCorner",
                            u"CellPane", u"pointer", u"pointersmall"})
    AddImage(n, 14);
  for (int t = 1; t <= 7; ++t) {
    const TString n = platform::IntToText(t);
    for (const TString& s : {u"munchkin" + n, u"munchkin" + n + u"falling", u"munchkin" + n + u"running"})
      AddImage(s, 23);
    AddImage(u"shard" + n, 9);
    AddSound(u"munchkin" + n);
  }
  for (int t = 8; t <= 14; ++t) {
    const TString n = platform::IntToText(t);
    AddImage(u"Bonus" + n + u"Idle", 23);
    if (t != 10) AddImage(u"Bonus" + n + u"Activate", 14);
  }
  for (const char16_t* n : {u"click", u"clickrev", u"invalid", u"swap", u"failed", u"matchbrick", u"matchnobrick",
                            u"lockedclick", u"unlock", u"land", u"hint", u"lion", u"star", u"axebrick",
                            u"axenobrick", u"paintpot", u"horn", u"tornado", u"alarm", u"echopop"})
    AddSound(n);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool started = [] {
    fuzzsupport::Start();
    Game->DataPrefix = fuzzsupport::Folder();
    Game->Mouse->x = -100;
    Game->FixedRateLogic->Init();
    Delta = 1.0f;
    MakeBanks();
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
