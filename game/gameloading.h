// The game's own parts of the start-up and the shutdown: the fixed build
// settings, LoadGame with its lists of every sound and picture (loaded behind
// the loading screen, one bar step each), the exit routine, and the "any click
// or confirming key" query of screens that wait for the player, and the OK
// button that several screens share.
// Depends on core (game, settings, banks, text table, high scores, pointer,
// keys), the toolkit's loading screen and the board's gem, cell and grid.
#pragma once

class TMenu;

// Steps of the loading bar, one per step of LoadGame that really runs: the
// text table, the 34 sounds, the pointer and the 88 bank pictures, and the
// high-score table. The title screen's assets add one more when it exists.
constexpr int GAME_SOUND_LOADS = 34;
constexpr int GAME_IMAGE_LOADS = 89;
constexpr int GAME_LOADING_STEPS = 1 + GAME_SOUND_LOADS + GAME_IMAGE_LOADS + 1;

// PortalSplash, Region and SubRegion 0, written to the settings file.
int InitBuildSettings();
// The loading screen, every resource of the game, the board's channels; ends
// with the loading screen current (its click-here button showing).
int LoadGame();
int LoadGameSounds();
int LoadGameImages();
// 1 when mouse buttons were hit (the hits are cleared), else when Enter,
// Space or Escape was hit (the first found is consumed); else 0.
int ClickOrKeyHit();
// The menu's OK button ("OK" with "OKMO"), answered by Enter and Space,
// centred with its bottom 15 pixels above the screen's bottom.
int AddOKButton(TMenu& menu);
// The clean-exit marker, the system pointer shown, KillGame, exit code 0.
// Does not return.
int EndProgram();
int KillGame();
