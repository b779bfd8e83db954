// Stand-in banks for running the board without the game's data: a small
// blank picture or a silent sound under every name the board, the cells and
// the gems ask for. Header-only, without the test framework, so that the
// benchmarks and the fuzz targets use it too.
// Depends on core (banks, images, sounds) and platform (images, sounds).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "core/gameimage.h"
#include "core/gamesound.h"
#include "core/imagebank.h"
#include "core/soundbank.h"
#include "platform/audio.h"
#include "platform/image.h"
#include "platform/string.h"

namespace standins {

inline void AddImage(const TString& name, int frames) {
  ImageBank->Insert(platform::UpperCase(name),
                    TGameImage::CreateFromImage(platform::NewImage(50, 50, frames), name, 0));
}

inline void AddSound(const TString& name) {
  auto s = std::make_shared<TGameSound>();
  s->name = platform::UpperCase(name);
  s->sound = std::make_shared<platform::TSound>(0, 22050, 1, std::vector<int16_t>(16, 0));
  SoundBank->Insert(s->name, s);
}

// New ImageBank and SoundBank holding the board's pictures and sounds.
inline void MakeBoardBanks() {
  ImageBank = TImageBank::Create(u"");
  SoundBank = TSoundBank::Create(u"");
  for (const char16_t* n :
       {u"gems", u"cursor", u"BonusHighlight", u"BonusHighlightMid", u"chainstrip", u"lock", u"Brick", u"armour",
        u"Cell", u"CellRightSide", u"CellBottom", u"CellCorner", u"CellPane", u"pointer", u"pointersmall"})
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
  for (const char16_t* n :
       {u"click",       u"clickrev", u"invalid", u"swap",    u"failed", u"matchbrick", u"matchnobrick",
        u"lockedclick", u"unlock",   u"land",    u"hint",    u"lion",   u"star",       u"axebrick",
        u"axenobrick",  u"paintpot", u"horn",    u"tornado", u"alarm",  u"echopop"})
    AddSound(n);
}

}  // namespace standins
