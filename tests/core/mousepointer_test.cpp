// The mouse pointer: button totals and hits, key and button repeats counted
// in ticks, and the drawn pointer (the picture only with the framework
// pointer on, the attached picture always, neither while the pointer is
// outside the window, when no new trail is made either).
#include "core/mousepointer.h"

#include "platform/draw.h"
#include "platform/input.h"
#include "support/servicefixture.h"

namespace {

using testsupport::FatalText;

class MousePointerTest : public testsupport::TServiceTest {};

TEST_F(MousePointerTest, HitsAndTotals) {
  auto& m = *Game->Mouse;
  m.b1 = 1;
  m.h1 = 1;
  m.h3 = 2;
  m.CalcButtonTotals();
  EXPECT_EQ(m.GetMb(), 1);
  EXPECT_EQ(m.GetMh(0), 3);
  EXPECT_EQ(m.GetMh(1), 3);
  EXPECT_EQ(m.GetMh(0), 0);
  EXPECT_EQ(m.b1, 1);
  m.ClearButtons();
  EXPECT_EQ(m.GetMb(), 0);
}

// Ticks at which a repeat fires while the key is held for n ticks.
template <class F>
std::vector<int> FiringTicks(int n, F fire) {
  std::vector<int> at;
  for (int t = 1; t <= n; ++t) {
    if (fire()) at.push_back(t);
  }
  return at;
}

TEST_F(MousePointerTest, KeyRepeatFiresAtOnceThenAfterTheDelays) {
  auto r = TKeyRepeat::Create(500, 100);
  KeyDownEventOwn(40);
  std::vector<int> want = {1, 101, 121, 141};
  EXPECT_EQ(FiringTicks(150, [&] { return r->GetKey(40); }), want);

  KeyUpEventOwn(40);
  EXPECT_EQ(r->GetKey(40), 0);
  EXPECT_EQ(r->InitialDelayCounter, 0.0f);
  KeyDownEventOwn(40);
  EXPECT_EQ(r->GetKey(40), 1);

  // A repeat time shorter than a tick never repeats.
  auto quick = TKeyRepeat::Create(0, 1);
  EXPECT_EQ(FiringTicks(50, [&] { return quick->GetKey(40); }), std::vector<int>{1});
}

TEST_F(MousePointerTest, ButtonRepeatFollowsAnyHeldButton) {
  auto r = TMouseRepeat::Create(50, 25);
  Game->Mouse->b2 = 1;
  Game->Mouse->CalcButtonTotals();
  std::vector<int> want = {1, 11, 16, 21};
  EXPECT_EQ(FiringTicks(22, [&] { return r->GetButton(); }), want);
  Game->Mouse->ClearButtons();
  EXPECT_EQ(r->GetButton(), 0);
}

TEST_F(MousePointerTest, PictureDrawnOnlyWithTheFrameworkPointer) {
  OpenTestDisplay();
  auto& m = *Game->Mouse;
  Game->FullScreen = 1;  // no system cursor to follow in full screen
  WritePng("pointer.png", 10, 10, 0xFFFF0000u);
  m.Load(u"pointer");
  EXPECT_EQ(m.w, 10);
  m.Image2 = platform::NewImage(10, 10);
  m.Image2->LockFrame(0).Fill(0xFF00FF00u);
  m.Image2->UnlockFrame(0);
  m.Image2xoff = 20;
  m.x = 100;
  m.y = 100;

  struct Case {
    int custom;
    uint32_t pointer;
  } cases[] = {{1, 0xFFFF0000u}, {0, 0xFF000000u}};
  for (const Case& c : cases) {
    Game->CustomMousePointer = c.custom;
    platform::Clear();
    m.Draw();
    EXPECT_EQ(Pixel(105, 105), c.pointer) << c.custom;
    EXPECT_EQ(Pixel(125, 105), 0xFF00FF00u) << c.custom;
  }
  m.Off();
  platform::Clear();
  m.Draw();
  EXPECT_EQ(Pixel(125, 105), 0xFF000000u);
}

// Later tests start with the pointer over the window again.
struct TPointerBackInside {
  ~TPointerBackInside() {
    platform::InjectEvent({platform::TEventKind::PointerEnter, 0, 0, 0});
    platform::DiscardEvents();
    MouseOutsideWindow = 0;
  }
};

int g_trailCalls = 0;
int CountTrailCall() { return ++g_trailCalls; }

TEST_F(MousePointerTest, OutsideTheWindowNeitherPicturesNorNewTrailAreDrawn) {
  OpenTestDisplay();
  TPointerBackInside restore;
  auto& m = *Game->Mouse;
  Game->FullScreen = 1;
  Game->CustomMousePointer = 1;
  WritePng("pointer.png", 10, 10, 0xFFFF0000u);
  m.Load(u"pointer");
  m.Image2 = platform::NewImage(10, 10);
  m.Image2->LockFrame(0).Fill(0xFF00FF00u);
  m.Image2->UnlockFrame(0);
  m.Image2xoff = 20;
  m.x = 100;
  m.y = 100;
  m.ParticleFunc = CountTrailCall;
  g_trailCalls = 0;

  struct Case {
    int outside;
    uint32_t pointer, attached;
    int trailCalls;
  } cases[] = {{0, 0xFFFF0000u, 0xFF00FF00u, 1}, {1, 0xFF000000u, 0xFF000000u, 1}, {0, 0xFFFF0000u, 0xFF00FF00u, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.trailCalls * 10 + c.outside);
    MouseOutsideWindow = c.outside;
    platform::Clear();
    m.Draw();
    EXPECT_EQ(Pixel(105, 105), c.pointer);
    EXPECT_EQ(Pixel(125, 105), c.attached);
    EXPECT_EQ(m.Manage(), 1);
    EXPECT_EQ(g_trailCalls, c.trailCalls);
  }
}

TEST_F(MousePointerTest, MissingPictureIsFatal) {
  EXPECT_EQ(FatalText([] { Game->Mouse->Load(u"none"); }), u"Error loading bitmap " + TempFolder() + u"none.png");
}

}  // namespace
