// The debug panel printed with the toolkit's text cursor: lines drawn at the
// panel's place with an opaque one-pixel text shadow.
#include "toolkit/debugpanelprinter.h"

#include <gtest/gtest.h>

#include "core/debugvar.h"
#include "core/layerhooks.h"
#include "platform/draw.h"
#include "support/screenfixture.h"
#include "toolkit/font.h"
#include "toolkit/layerhooks.h"

namespace {

// The toolkit's print function is hooked into the framework, which calls it from DebugPrint, and
// the result is judged by the pixels and the shadow settings left behind. The hook and the shadow
// are globals that outlive a test, so TearDown puts both back before the base fixture closes down.
class DebugPanelPrinterTest : public testsupport::TScreenTest {
 protected:
  void TearDown() override {
    LayerHooks.DebugPanelPrint = nullptr;
    SetTextShadow(1.0f, 1.0f, 0.5f);
    TScreenTest::TearDown();
  }
};

TEST_F(DebugPanelPrinterTest, PrintsTheLinesWithAnOpaqueShadow) {
  OpenTestDisplay();
  InstallToolkitLayer(LayerHooks);
  ASSERT_EQ(LayerHooks.DebugPanelPrint, &PrintDebugPanel);
  Game->DebugDisplayX = 5;
  Game->DebugDisplayY = 95;
  Game->DebugPanel = 0;
  Game->DebugShowFPSOnly = 1;
  Game->Debug = 1;
  platform::SetClearColour(0, 0, 0);
  platform::Clear();
  Game->DebugPrint();
  EXPECT_EQ(TextShadowX, 1.0f);
  EXPECT_EQ(TextShadowY, 1.0f);
  EXPECT_EQ(TextShadowAlpha, 1.0f);
  bool lit = false;
  for (int y = 95; y < 107 && !lit; ++y) {
    // Glyph shapes are not compared; one non-black pixel in the twelve rows from y 95 is enough.
    for (int x = 5; x < 120 && !lit; ++x) lit = (Pixel(x, y) & 0xFFFFFF) != 0;
  }
  EXPECT_TRUE(lit);
  EXPECT_EQ(Pixel(5, 150) & 0xFFFFFF, 0u);
}

}  // namespace
