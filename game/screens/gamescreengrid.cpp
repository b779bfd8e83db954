// TGameScreenGrid: the board's hooks answered by the in-game screen and its
// player. Depends on core (game, channels), the in-game screen, the
// player and the hint scroll.
#include "game/screens/gamescreengrid.h"

#include <cstdint>

#include "core/game.h"
#include "core/gamechannel.h"
#include "game/player.h"
#include "game/screens/gamescreen.h"
#include "game/screens/hintscroll.h"
#include "toolkit/animation.h"

namespace {

TPlayer* ScreenPlayer() { return GameScreen && GameScreen->Player ? GameScreen->Player.get() : nullptr; }

// Scores and counts read from profile files may be anything: they wrap at 32
// bits instead of overflowing.
int Add(int a, int b) { return static_cast<int>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }

void PlayOnGameChannels(const std::shared_ptr<TGameSound>& sound) {
  if (sound && Game->Channels) Game->Channels->PlayGameSound(sound, nullptr, 1.0f, 0);
}

}  // namespace

std::shared_ptr<TGameScreenGrid> TGameScreenGrid::Create() {
  auto g = std::make_shared<TGameScreenGrid>();
  g->Init();
  return g;
}

int TGameScreenGrid::EndAnimActive() {
  return GameScreen && GameScreen->OutroAnim && GameScreen->OutroAnim->Active != 0 ? 1 : 0;
}

void TGameScreenGrid::PlayerScoreAdd(int points) {
  if (TPlayer* p = ScreenPlayer()) p->Score = Add(p->Score, points);
}

void TGameScreenGrid::PlayerKillsAdd(int kills) {
  if (TPlayer* p = ScreenPlayer()) p->KillsAdd(kills);
}

int TGameScreenGrid::PlayerLevel() {
  TPlayer* p = ScreenPlayer();
  return p ? p->Level : 1;
}

void TGameScreenGrid::PlayerMunchkinFreed() {
  if (TPlayer* p = ScreenPlayer()) p->MunchkinsFreed = Add(p->MunchkinsFreed, 1);
}

void TGameScreenGrid::HintShowCounterReset() {
  if (GameScreen) GameScreen->HintShowCounter = 0;
}

void TGameScreenGrid::ShowRemoveBricksHint() {
  if (HintScroll) HintScroll->ShowOnce(u"removebricks", 9);
}

void TGameScreenGrid::PlayGaugeEmptySound() {
  if (GameScreen) PlayOnGameChannels(GameScreen->SoundGaugeEmpty);
}

void TGameScreenGrid::PlayGaugeFullSound() {
  if (GameScreen) PlayOnGameChannels(GameScreen->SoundGaugeFull);
}

int TGameScreenGrid::ScreenNextLevel() { return GameScreen ? GameScreen->NextLevel() : 0; }

void TGameScreenGrid::ScreenQuit() {
  if (GameScreen) GameScreen->Quit();
}

void TGameScreenGrid::ScreenRestartLevel() {
  if (GameScreen) GameScreen->RestartLevel();
}
