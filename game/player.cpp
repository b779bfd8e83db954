// TPlayer: the statistics' resets, the copy to and from the profile (the
// level kept within the game's levels), the per-tick clock and death
// countdown, and the three heads-up texts. Depends on core (game, profiles,
// timing, fade, image bank, drawing and text helpers, input), toolkit (text
// drawing) and the board (game/grid.h).
#include "game/player.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "core/drawhelpers.h"
#include "core/fixedratelogic.h"
#include "core/game.h"
#include "core/gamefade.h"
#include "core/gameimage.h"
#include "core/imagebank.h"
#include "core/profile.h"
#include "core/systemhelpers.h"
#include "core/texthelpers.h"
#include "game/grid.h"
#include "platform/draw.h"
#include "platform/font.h"
#include "toolkit/font.h"

int (*PlayerOutroActiveHook)() = nullptr;
int (*PlayerIntroRestartHook)() = nullptr;
std::shared_ptr<TScreen> (*PlayerGameOverScreenHook)() = nullptr;

namespace {

// Values from profile files may be anything: sums wrap at 32 bits as the
// file's own arithmetic does, never overflowing.
int Wrapped(int a, int b) { return static_cast<int>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b)); }

// A HUD picture of the in-game screen: the bank picture of that name.
void DrawHUDPicture(const TString& name, float x, float y) {
  if (!ImageBank) return;
  if (std::shared_ptr<TGameImage> picture = ImageBank->Find(name)) picture->Draw(x, y, 0, nullptr);
}

void DrawHUDText(const std::shared_ptr<platform::TFontFace>& font, float sx, float sy, float alpha, const TString& text,
                 float x, float y) {
  platform::SetBlendMode(platform::BLEND_ALPHA);
  platform::SetCurrentFont(font);
  SetTextShadow(sx, sy, alpha);
  DrawTextLeft(text, x, y, 1, 0);
  platform::SetColour(255, 255, 255);
  platform::SetAlpha(1.0f);
}

}  // namespace

std::shared_ptr<TPlayer> TPlayer::Create() { return std::make_shared<TPlayer>(); }

int TPlayer::InitStats() {
  Name.clear();
  Level = 1;
  Unlocked = 1;
  Score = 0;
  Lives = 3;
  TotalKills = 0;
  Target = 0;
  TotalTimeTaken = 0;
  TotalMunchkinsFreed = 0;
  Alive = 1;
  return 0;
}

int TPlayer::ReadProfile(const std::shared_ptr<TProfile>& profile, int load) {
  if (!profile) return 0;
  if (load != 0) profile->Load();
  Name = profile->Name;
  // The level picks the level file, the chapter's music and the map's
  // markers: one outside the game's levels would index past them.
  Level = std::clamp(profile->CurrentLevel, 1, std::max(1, Game->MaxLevels));
  Unlocked = Wrapped(profile->LockedLevel, -1);
  Score = profile->Score;
  Lives = profile->Lives;
  TotalKills = profile->Kills;
  TotalTimeTaken = std::isfinite(profile->TimeTaken) ? profile->TimeTaken : 0.0;
  return 1;
}

int TPlayer::WriteProfile(const std::shared_ptr<TProfile>& profile) {
  if (!profile) return 0;
  profile->Name = Name;
  profile->CurrentLevel = Level;
  profile->LockedLevel = Wrapped(Unlocked, 1);
  profile->Score = Score;
  profile->Lives = Lives;
  profile->Kills = TotalKills;
  profile->TimeTaken = TotalTimeTaken;
  profile->Save();
  return 1;
}

int TPlayer::ProfileGameOver(const std::shared_ptr<TProfile>& profile, int save) {
  if (!profile) return 0;
  profile->Score = 0;
  profile->CurrentLevel = 1;
  profile->Lives = 3;
  profile->Kills = 0;
  profile->TimeTaken = 0;
  if (save != 0) profile->Save();
  return 1;
}

int TPlayer::NewLevelStats() {
  ClearCounters();
  NoChecks = 0;
  Alive = 1;
  Kills = 0;
  MunchkinsFreed = 0;
  LevelStartScore = Score;
  TimeTaken = 0;
  return 0;
}

int TPlayer::ClearCounters() {
  DeathCounter = 0;
  return 0;
}

int TPlayer::Load() { return 0; }

int TPlayer::Manage() {
  if (DeathCounter > 0) {
    DeathCounter -= Delta;
    if (DeathEnd() != 0) return -1;
  }
  const int outro = PlayerOutroActiveHook ? PlayerOutroActiveHook() : 0;
  const int targetMet = Grid ? Grid->TargetMet : 0;
  if (outro == 0 && targetMet == 0) TimeTaken += Delta;
  return 1;
}

int TPlayer::Die() {
  Alive = 0;
  NoChecks = 1;
  DeathAnimLength = int(Game->CalcAnimLength(5000));
  DeathCounter = float(DeathAnimLength);
  // The profile is left as the last completed level saved it: the level
  // restarts after the countdown, and the pause menu, the quit keys, a close
  // request and the hint pages save the profile as it stands in memory.
  if (Grid) Grid->StartNoMoreMoves();
  return 0;
}

int TPlayer::UpdateTotals() {
  TotalTimeTaken += double(TimeTaken);
  TotalKills = Wrapped(TotalKills, Kills);
  return 0;
}

int TPlayer::DeathEnd() {
  if (DeathCounter > 0) return 0;
  Lives -= 1;
  FlushInput();
  if (Lives < 0) {
    UpdateTotals();
    if (Game->GameFade) Game->GameFade->Init(float(3 * DefaultFadeTime), 1, Game->MusicChannel, 1, 0, nullptr);
    if (PlayerGameOverScreenHook) Game->DestinationTScreen = PlayerGameOverScreenHook();
    return -1;
  }
  ClearCounters();
  NoChecks = 0;
  Alive = 1;
  if (PlayerIntroRestartHook) PlayerIntroRestartHook();
  return 1;
}

int TPlayer::ScoreDraw(float atX, float atY) {
  const int levelScore = static_cast<int>(static_cast<uint32_t>(Score) - static_cast<uint32_t>(LevelStartScore));
  DrawHUDText(FontLarge, 1.5f, 1.5f, 0.4f, PadZeros(platform::IntToText(levelScore), 6), atX - 20, atY - 24);
  return 0;
}

int TPlayer::LevelDraw(float atX, float atY) {
  // The in-game screen's chapter and sub-level, which it reckons from this
  // player's level.
  const int chapter = int(std::floor(double(Level - 1) / 5.0)) + 1;
  const int subLevel = (Level - 1) % 5 + 1;
  DrawHUDPicture(u"Level", atX - 60, atY + 7);
  DrawHUDText(FontMedium, 1.0f, 1.0f, 0.6f, platform::IntToText(chapter) + u" - " + platform::IntToText(subLevel),
              atX - 15, atY - 22);
  return 0;
}

int TPlayer::TimeDraw(float atX, float atY) {
  const float msPerTick = Game->FixedRateLogic ? Game->FixedRateLogic->MS : 5.0f;
  int minutes = 0, seconds = 0;
  MSToMinSec(TimeTaken * msPerTick, minutes, seconds);
  DrawHUDPicture(u"Time", atX - 50, atY + 7);
  DrawHUDText(FontMedium, 1.0f, 1.0f, 0.6f,
              platform::IntToText(minutes) + u":" + PadZeros(platform::IntToText(seconds), 2), atX - 10, atY - 22);
  return 0;
}

int TPlayer::KillsAdd(int n) {
  Kills = Wrapped(Kills, n);
  return 0;
}
