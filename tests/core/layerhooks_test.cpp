// The layer table's start-up check: every entry the program needs, missing,
// ends the start-up with the fatal report naming it, before anything else
// runs; the optional entries may stay unset.
#include "core/layerhooks.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "core/errors.h"
#include "core/game.h"
#include "core/startup.h"
#include "support/headless.h"

namespace {

using testsupport::FatalText;

// Stands in for the eight entries that take no arguments and return int.
int Step() { return 0; }

// Every entry set to a function that does nothing.
TLayerHooks FullTable() {
  // An entry the check needs must also be set here. If one is left out, the full table itself gets
  // reported and the first expectation of the test below fails.
  TLayerHooks h;
  h.ShadowValues = [](const TShadow&, float&, float&, float&) { return 0; };
  // The creating entries return null, which is enough here: the tests only ask whether an entry is
  // set and never use what it makes.
  h.ParticleListCreate = []() { return std::shared_ptr<TParticleList>(); };
  h.ParticleListManage = [](TParticleList&) {};
  h.ParticleListDraw = [](TParticleList&) {};
  h.ParticleListClear = [](TParticleList&) {};
  h.SpriteCreate = [](const std::shared_ptr<TGameImage>&, float, float) { return std::shared_ptr<TSprite>(); };
  h.SpriteCentre = [](TSprite&, float, float) {};
  h.SpriteDraw = [](TSprite&) {};
  h.MenuManage = [](TMenu&, float, float, int) { return 0; };
  h.MenuDraw = [](TMenu&, float, float) {};
  h.MenuKill = [](TMenu&) {};
  h.LoadingScreenProgress = [](TLoadingScreen&) { return 0; };
  h.LoadingScreenDraw = [](TLoadingScreen&) { return 0; };
  h.BitmapFontStringWidth = [](const TBitmapFont&, const TString&) { return 0; };
  h.DebugPanelPrint = [](const std::vector<TString>&, int, int, int, int) { return 0; };
  // The assignment runs from right to left, so EndProgram receives Step first and each entry
  // copies the one after it.
  h.NameTables = h.GameArrays = h.GameCreated = h.BuildSettings = h.CreateScreens = h.ShowSplashes = h.LoadGame =
      h.EndProgram = Step;
  return h;
}

class LayerHooksTest : public testsupport::THeadlessTest {
 protected:
  void SetUp() override {
    THeadlessTest::SetUp();
    ErrorLogFolder = TempFolder();
    ErrorsInGameBox = 0;
  }
  void TearDown() override {
    // LayerHooks is program-wide and one test fills it, so it is emptied again for whichever test
    // runs next.
    LayerHooks = TLayerHooks();
    THeadlessTest::TearDown();
  }
};

TEST_F(LayerHooksTest, AMissingEntryIsFatalAndNamedUnlessOptional) {
  // The name must match the report's wording letter for letter, since the expected message is
  // built from it. An entry with needed set to false must cause no report when unset.
  struct Case {
    const char16_t* name;
    std::function<void(TLayerHooks&)> unset;
    bool needed;
  };
  // One row for each of the 23 entries that FullTable sets; only DebugPanelPrint and EndProgram
  // are optional. A new entry needs a row here as well as a function in FullTable.
  const std::vector<Case> cases = {
      {u"ShadowValues", [](TLayerHooks& h) { h.ShadowValues = nullptr; }, true},
      {u"ParticleListCreate", [](TLayerHooks& h) { h.ParticleListCreate = nullptr; }, true},
      {u"ParticleListManage", [](TLayerHooks& h) { h.ParticleListManage = nullptr; }, true},
      {u"ParticleListDraw", [](TLayerHooks& h) { h.ParticleListDraw = nullptr; }, true},
      {u"ParticleListClear", [](TLayerHooks& h) { h.ParticleListClear = nullptr; }, true},
      {u"SpriteCreate", [](TLayerHooks& h) { h.SpriteCreate = nullptr; }, true},
      {u"SpriteCentre", [](TLayerHooks& h) { h.SpriteCentre = nullptr; }, true},
      {u"SpriteDraw", [](TLayerHooks& h) { h.SpriteDraw = nullptr; }, true},
      {u"MenuManage", [](TLayerHooks& h) { h.MenuManage = nullptr; }, true},
      {u"MenuDraw", [](TLayerHooks& h) { h.MenuDraw = nullptr; }, true},
      {u"MenuKill", [](TLayerHooks& h) { h.MenuKill = nullptr; }, true},
      {u"LoadingScreenProgress", [](TLayerHooks& h) { h.LoadingScreenProgress = nullptr; }, true},
      {u"LoadingScreenDraw", [](TLayerHooks& h) { h.LoadingScreenDraw = nullptr; }, true},
      {u"BitmapFontStringWidth", [](TLayerHooks& h) { h.BitmapFontStringWidth = nullptr; }, true},
      {u"DebugPanelPrint", [](TLayerHooks& h) { h.DebugPanelPrint = nullptr; }, false},
      {u"NameTables", [](TLayerHooks& h) { h.NameTables = nullptr; }, true},
      {u"GameArrays", [](TLayerHooks& h) { h.GameArrays = nullptr; }, true},
      {u"GameCreated", [](TLayerHooks& h) { h.GameCreated = nullptr; }, true},
      {u"BuildSettings", [](TLayerHooks& h) { h.BuildSettings = nullptr; }, true},
      {u"CreateScreens", [](TLayerHooks& h) { h.CreateScreens = nullptr; }, true},
      {u"ShowSplashes", [](TLayerHooks& h) { h.ShowSplashes = nullptr; }, true},
      {u"LoadGame", [](TLayerHooks& h) { h.LoadGame = nullptr; }, true},
      {u"EndProgram", [](TLayerHooks& h) { h.EndProgram = nullptr; }, false},
  };
  // The baseline: a complete table passes. Without this, a report in the loop could not be put
  // down to the one entry removed.
  EXPECT_EQ(FatalText([] { CheckLayerHooks(FullTable()); }), u"");
  for (const Case& c : cases) {
    SCOPED_TRACE(platform::ToUtf8(c.name));
    // Each case starts from a fresh full table, so exactly one entry is missing and the name in
    // the report is unambiguous.
    TLayerHooks table = FullTable();
    c.unset(table);
    EXPECT_EQ(FatalText([&] { CheckLayerHooks(table); }),
              c.needed ? u"Layer hook not installed: " + TString(c.name) : u"");
  }
}

TEST_F(LayerHooksTest, TheStartUpChecksTheTableBeforeAnythingElse) {
  LayerHooks = FullTable();
  LayerHooks.LoadGame = nullptr;
  // Drops any application object left from set-up. Only then does the null pointer at the end show
  // that ProgramMain stopped before making one.
  Game.reset();
  EXPECT_EQ(FatalText([] { ProgramMain(); }), u"Layer hook not installed: LoadGame");
  // Not even the application object was made.
  EXPECT_FALSE(Game);
}

}  // namespace
