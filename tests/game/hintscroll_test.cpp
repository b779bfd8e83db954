// The hint scroll on the real data: first driven by a screen of the test's
// own that runs its Logic each tick (which folder a page comes from, the
// unroll with OK held back, the ways to roll it up, U, the one answer of 1,
// what closing releases and resets, the pointer, the drawing), then over a
// level of the real in-game screen (a page once per profile, also after the
// profile is read again from its file, and the pause menu over the page).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/fixedratelogic.h"
#include "core/gamesound.h"
#include "core/profile.h"
#include "game/player.h"
#include "game/playfixture.h"
#include "platform/image.h"
#include "support/screenfixture.h"
#include "toolkit/animation.h"
#include "toolkit/button.h"
#include "toolkit/menu.h"

namespace {

using platform::key::ENTER;
using platform::key::ESCAPE;
using platform::key::SPACE;
using testsupport::CountingSound;

// Runs the hint scroll as the in-game screen does and keeps its answers.
class TScrollHost : public TScreen {
 public:
  std::vector<int> Answers;
  int Logic() override {
    Answers.push_back(HintScroll->Logic());
    return 1;
  }
};

class HintScrollTest : public testsupport::TPlayTest {
 protected:
  void SetUp() override {
    TPlayTest::SetUp();
    if (HasFatalFailure()) return;
    Scroll = std::make_shared<CountingSound>();
    Scroll->name = u"SCROLL";
    SoundBank->Insert(Scroll->name, Scroll);
  }

  // The page loaded and shown, run by a screen of the test's own.
  void ShowPage(const TString& page, int hint, int pointerOn = 1) {
    Host = std::make_shared<TScrollHost>();
    Game->CurrentTScreen = Host;
    if (pointerOn != 0) {
      Game->Mouse->On();
    } else {
      Game->Mouse->Off();
    }
    HintScroll->LoadSpecial(page, hint);
    OKClick = std::make_shared<CountingSound>();
    OK()->SoundClick = OKClick;
    HintScroll->Show(1);
  }
  static std::shared_ptr<TButton> OK() { return HintScroll->Menu->FindButton(u"OK"); }
  // Ticks of one unroll.
  static int Len() { return int(Game->CalcAnimLength(375)); }
  void Unrolled() {
    Ticks(Len());
    ASSERT_EQ(HintScroll->Unroll->Active, 0);
    ASSERT_EQ(OK()->Active, 1);
  }
  static void ClickOK() {
    std::shared_ptr<TButton> ok = OK();
    ClickAt(int(ok->x) + ok->w / 2, int(ok->y) + ok->h / 2);
  }
  // Ticks until the scroll has closed; the count of 1s answered on the way.
  int CloseCountingOnes() {
    const size_t from = Host->Answers.size();
    TicksUntil([] { return HintScroll->Active == 0; }, 1000);
    Ticks(5);
    int ones = 0;
    for (size_t i = from; i < Host->Answers.size(); ++i) ones += Host->Answers[i] == 1 ? 1 : 0;
    return ones;
  }

  std::shared_ptr<CountingSound> Scroll, OKClick;
  std::shared_ptr<TScrollHost> Host;
};

TEST_F(HintScrollTest, LoadSpecialTakesHintFromLocalisedAndTheOthersFromHints) {
  struct Case {
    const char16_t* page;
    int hint;
    const char16_t* file;
  } cases[] = {
      {u"hint", 10, u"Localised/hint_hint.png"},
      {u"lion", 0, u"hints/hint_lion.png"},
      {u"vines", 7, u"hints/hint_vines.png"},
      {u"gaugefull", 8, u"hints/hint_gaugefull.png"},
      {u"removebricks", 9, u"hints/hint_removebricks.png"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(platform::ToUtf8(c.page));
    HintScroll->LoadSpecial(c.page, c.hint);
    EXPECT_EQ(HintScroll->file, TString(c.page));
    EXPECT_EQ(HintScroll->Hint, c.hint);
    EXPECT_EQ(HintScroll->Active, 0);
    std::shared_ptr<platform::TImage> expected = platform::LoadImageFile(Game->ImagePath + c.file, 0);
    ASSERT_TRUE(expected && HintScroll->Image);
    const platform::TPixmap &got = HintScroll->Image->FramePixels(0), &want = expected->FramePixels(0);
    ASSERT_EQ(got.Width(), want.Width());
    ASSERT_EQ(got.Height(), want.Height());
    EXPECT_TRUE(std::equal(got.Data(), got.Data() + got.Width() * got.Height(), want.Data())) << "its own picture";
    EXPECT_FLOAT_EQ(HintScroll->Image->HandleY(), float(got.Height()) / 2);
    ASSERT_TRUE(OK());
    EXPECT_EQ(OK()->OKButton, 1);
    EXPECT_FLOAT_EQ(OK()->y, 427.0f);
    EXPECT_EQ(HintScroll->ActivateSound, Scroll);
    EXPECT_EQ(HintScroll->DeactivateSound, Scroll);
    HintScroll->Kill();
  }
}

TEST_F(HintScrollTest, UnrollsOver375MsWithOKHeldBackAndIgnoresClicksMeanwhile) {
  ShowPage(u"lion", 0);
  ASSERT_EQ(Len(), 75);
  EXPECT_EQ(HintScroll->Active, 1);
  EXPECT_EQ(Scroll->plays, 1);
  EXPECT_EQ(OK()->Active, 0);
  for (int t = 1; t < Len(); ++t) {
    if (t % 10 == 0) ClickAt(400, 300);
    if (t == 50) ClickOK();
    Tick();
    ASSERT_EQ(HintScroll->Unroll->Active, 1) << "tick " << t;
    EXPECT_EQ(OK()->Active, 0);
    EXPECT_EQ(HintScroll->Unroll->Reverse, 0) << "a click during the unroll does nothing";
  }
  Tick();
  EXPECT_EQ(HintScroll->Unroll->Active, 0);
  EXPECT_EQ(OK()->Active, 1) << "OK comes with the end of the unroll";
  EXPECT_EQ(OKClick->plays, 0);
  EXPECT_EQ(Scroll->plays, 1);
  Ticks(Ms(2000));
  EXPECT_EQ(HintScroll->Active, 1) << "it waits for the player";
}

TEST_F(HintScrollTest, AClickAnywhereEnterSpaceOrOKRollItUpAndLogicAnswers1Once) {
  struct Case {
    const char* what;
    void (*act)();
    int clickSounds;
  } cases[] = {
      {"a click far from OK", [] { ClickAt(20, 580); }, 1},
      {"a click on the page", [] { ClickAt(400, 250); }, 1},
      {"a click on OK", [] { ClickOK(); }, 1},
      {"Enter", [] { PressKey(ENTER); }, -1},
      {"Space", [] { PressKey(SPACE); }, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scroll->plays = 0;
    ShowPage(u"key", 1);
    Unrolled();
    c.act();
    Tick();
    EXPECT_EQ(Host->Answers.back(), 0);
    ASSERT_TRUE(HintScroll->Unroll);
    EXPECT_EQ(HintScroll->Unroll->Reverse, 1) << "the roll-up starts";
    EXPECT_EQ(HintScroll->Unroll->Active, 1);
    EXPECT_EQ(OK()->Active, 0);
    EXPECT_EQ(Scroll->plays, 2);
    if (c.clickSounds >= 0) {
      EXPECT_EQ(OKClick->plays, c.clickSounds);
    }
    // Clicks during the roll-up change nothing.
    ClickAt(400, 300);
    Tick();
    EXPECT_EQ(CloseCountingOnes(), 1);
    EXPECT_EQ(HintScroll->Active, 0);
    EXPECT_EQ(Scroll->plays, 2);
  }
}

TEST_F(HintScrollTest, UPlaysTheUnrollAgainAndHoldsOKBack) {
  ShowPage(u"fireball", 2);
  Unrolled();
  PressKey('U');
  Tick();
  EXPECT_EQ(HintScroll->Unroll->Active, 1);
  EXPECT_EQ(HintScroll->Unroll->Reverse, 0);
  EXPECT_NEAR(HintScroll->Unroll->GetRatioInv(), 0.0f, 1e-6) << "from closed";
  EXPECT_EQ(OK()->Active, 0);
  ClickOK();
  Tick();
  ClickAt(10, 10);
  Tick();
  EXPECT_EQ(HintScroll->Unroll->Reverse, 0) << "no click counts while it unrolls again";
  Ticks(Len() - 2);
  EXPECT_EQ(HintScroll->Unroll->Active, 0);
  EXPECT_EQ(OK()->Active, 1);
  ClickOK();
  Tick();
  EXPECT_EQ(HintScroll->Unroll->Reverse, 1);
}

TEST_F(HintScrollTest, ClosingReleasesThePageRestoresThePointerAndReplaysNoTime) {
  for (int pointer : {0, 1}) {
    SCOPED_TRACE(pointer);
    ShowPage(u"tornado", 4, pointer);
    EXPECT_EQ(Game->Mouse->Active, 1) << "the pointer shows over the page";
    Unrolled();
    ClickAt(400, 300);
    Tick();
    Ticks(Len() - 1);
    ASSERT_EQ(HintScroll->Active, 1);
    // Real time passes that no tick stands for.
    platform::test::AdvanceClock(20000);
    TicksUntil([] { return HintScroll->Active == 0; }, 10);
    ASSERT_EQ(HintScroll->Active, 0);
    EXPECT_EQ(Host->Answers.back(), 1);
    EXPECT_DOUBLE_EQ(Game->FixedRateLogic->LastTime, double(platform::Millis())) << "the timing starts again from now";
    EXPECT_EQ(Game->Mouse->Active, pointer);
    EXPECT_FALSE(HintScroll->Image);
    EXPECT_FALSE(HintScroll->Menu);
    EXPECT_FALSE(HintScroll->Unroll);
    EXPECT_FALSE(HintScroll->ScrollTop || HintScroll->ScrollBottom);
    EXPECT_FALSE(HintScroll->ActivateSound || HintScroll->DeactivateSound);
    EXPECT_EQ(HintScroll->Draw(), 0);
  }
}

TEST_F(HintScrollTest, DrawsThePageOpeningFromItsMiddleWithoutDimming) {
  ShowPage(u"star", 6);
  // A spot near the page's top, outside the rolls and the OK button.
  const int px = 230, py = 180;
  const uint32_t page = HintScroll->Image->FramePixels(0).Pixel(px - 200, py - 120);
  ASSERT_EQ(platform::PixelA(page), 255);
  auto frame = [] {
    platform::SetClearColour(200, 200, 200);
    platform::Clear();
    HintScroll->Draw();
  };
  std::shared_ptr<TButton> ok = OK();
  const int ox = int(ok->x) + ok->w / 2, oy = int(ok->y) + ok->h / 2;

  Ticks(Len() / 5);
  frame();
  EXPECT_EQ(Pixel(5, 5), 0xFFC8C8C8u) << "no dimming";
  EXPECT_EQ(Pixel(px, py), 0xFFC8C8C8u) << "the top of the page is not open yet";
  EXPECT_EQ(Pixel(ox, oy), 0xFFC8C8C8u) << "no OK yet";

  Ticks(Len());
  frame();
  EXPECT_EQ(Pixel(5, 5), 0xFFC8C8C8u);
  EXPECT_EQ(Pixel(px, py), page);
  EXPECT_NE(Pixel(ox, oy), HintScroll->Image->FramePixels(0).Pixel(ox - 200, oy - 120)) << "OK is drawn";
}

// ---- Over a level of the in-game screen ----

class HintScrollInGameTest : public HintScrollTest {
 protected:
  // A fade-out to the in-game screen, then the screen switch; the level
  // starts afresh also when the in-game screen is the current one.
  void Play() {
    GameScreen->GameStart();
    const std::shared_ptr<TGameGrid> old = Grid;
    Game->DestinationTScreen = GameScreen;
    Game->GameFade->Init(float(DefaultFadeTime), 1, nullptr, 1, 0, nullptr);
    TicksUntil([&] { return Game->CurrentTScreen == GameScreen && Grid && Grid != old; }, Ms(1000));
    ASSERT_EQ(Game->CurrentTScreen, std::static_pointer_cast<TScreen>(GameScreen));
    ASSERT_TRUE(Grid && Grid != old);
  }
};

TEST_F(HintScrollInGameTest, ALevelsPageOpensOncePerProfileAlsoWhenReadAgainFromItsFile) {
  MakePlayer(u"Cy", 1);
  Play();
  ASSERT_EQ(HintScroll->Active, 1);
  EXPECT_EQ(HintScroll->file, u"lion");
  const float intro = GameScreen->IntroAnim->Counter;
  Ticks(Len() + 10);
  EXPECT_FLOAT_EQ(GameScreen->IntroAnim->Counter, intro) << "the level stands still behind the page";
  ClickAt(100, 100);
  TicksUntil([] { return HintScroll->Active == 0; }, 1000);
  Ticks(2);
  EXPECT_LT(GameScreen->IntroAnim->Counter, intro) << "the intro runs once the page has closed";

  // The player comes back another day: the profile is read from its file.
  Game->CurrentProfile = TProfile::Create(u"Cy");
  ASSERT_EQ(Game->CurrentProfile->Load(), 1);
  Play();
  EXPECT_EQ(HintScroll->Active, 0);
  EXPECT_EQ(GameScreen->IntroAnim->Active, 1);
}

TEST_F(HintScrollInGameTest, ThePauseMenuOpensOverThePageWhichWaitsUnderIt) {
  MakePlayer(u"Dee", 2);
  Play();
  ASSERT_EQ(HintScroll->Active, 1);
  Ticks(20);
  PressKey(ESCAPE);
  Tick();
  ASSERT_EQ(GameMenu->Active, 1);
  const float unroll = HintScroll->Unroll->Counter;
  // Away from the menu's buttons: a click the page must not see either.
  ClickAt(100, 100);
  Ticks(Ms(1000));
  EXPECT_FLOAT_EQ(HintScroll->Unroll->Counter, unroll) << "the page keeps its state under the menu";
  EXPECT_EQ(HintScroll->Unroll->Reverse, 0);

  PressKey(ESCAPE);
  TicksUntil([] { return GameMenu->Active == 0; }, 1000);
  ASSERT_EQ(HintScroll->Active, 1);
  TicksUntil([] { return HintScroll->Unroll->Active == 0; }, 1000);
  PressKey(ENTER);
  TicksUntil([] { return HintScroll->Active == 0; }, 1000);
  EXPECT_EQ(HintScroll->Active, 0);
  EXPECT_EQ(GameScreen->IntroAnim->Active, 1);
}

}  // namespace
