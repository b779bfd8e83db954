// The program's two layer functions: together they fill every entry of the
// table, the optional ones too; either alone leaves the start-up check
// failing on the other's first entry. The game's loading-screen step makes
// the screen core holds.
#include "game/layerhooks.h"

#include <gtest/gtest.h>

#include "core/errors.h"
#include "core/game.h"
#include "support/screenfixture.h"
#include "toolkit/layerhooks.h"
#include "toolkit/loadingscreen.h"

namespace {

using testsupport::FatalText;

class GameLayersTest : public testsupport::TScreenTest {
 protected:
  void SetUp() override {
    TScreenTest::SetUp();
    ErrorsInGameBox = 0;
  }
};

TEST_F(GameLayersTest, BothLayersFillTheWholeTable) {
  TLayerHooks table;
  InstallToolkitLayer(table);
  EXPECT_EQ(FatalText([&] { CheckLayerHooks(table); }), u"Layer hook not installed: NameTables");
  InstallGameLayer(table);
  EXPECT_EQ(FatalText([&] { CheckLayerHooks(table); }), u"");
  EXPECT_TRUE(table.DebugPanelPrint && table.EndProgram);

  TLayerHooks gameOnly;
  InstallGameLayer(gameOnly);
  EXPECT_EQ(FatalText([&] { CheckLayerHooks(gameOnly); }), u"Layer hook not installed: ShadowValues");
}

TEST_F(GameLayersTest, TheStepAfterGameIsMadeMakesTheLoadingScreen) {
  TLayerHooks table;
  InstallGameLayer(table);
  Game->LoadingScreen.reset();
  table.GameCreated();
  EXPECT_TRUE(Game->LoadingScreen);
}

}  // namespace
