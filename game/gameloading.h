// The game's own parts of the start-up and the shutdown: the fixed build
// settings, LoadGame with its lists of every sound and picture (loaded behind
// the loading screen, one bar step each), the exit routine, and the "any click
// or confirming key" query of screens that wait for the player, the OK
// button that several screens share, and the profile dialogs (message,
// question, name prompt, name check) with the creation of a new profile that
// the title screen and the player manager use.
// Depends on core (game, settings, banks, text table, high scores, pointer,
// keys, profiles), the toolkit's loading screen and dialogs, the title screen
// and the board's gem, cell and grid.
#pragma once

#include <memory>

#include "platform/string.h"

class TMenu;
class TDialogOK;
class TDialogYesNo;
class TDialogTextInput;

// Steps of the loading bar, one per step of LoadGame that really runs: the
// text table, the 34 sounds, the pointer and the 88 bank pictures, the
// high-score table and the title screen's assets.
constexpr int GAME_SOUND_LOADS = 34;
constexpr int GAME_IMAGE_LOADS = 89;
constexpr int GAME_LOADING_STEPS = 1 + GAME_SOUND_LOADS + GAME_IMAGE_LOADS + 1 + 1;
static_assert(GAME_LOADING_STEPS == 126);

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
// 1 when mouse button 1 was hit anywhere (the menu's OK button then plays
// its click sound, as if it had been pressed; the hits are cleared) or the
// OK button was clicked (also by Enter or Space); else 0. For screens and
// scrolls that any click moves on.
int ClickAnywhereOrOK(TMenu* menu);
// The menu's OK button ("OK" with "OKMO"), answered by Enter and Space,
// centred with its bottom 15 pixels above the screen's bottom.
int AddOKButton(TMenu& menu);
// The clean-exit marker, the system pointer shown, KillGame, exit code 0.
// Does not return.
int EndProgram();
int KillGame();

// A started message dialog in the small red font (the time it was open is
// not replayed as ticks).
std::shared_ptr<TDialogOK> ShowErrorDialog(const TString& text);
// A started Yes/No question in the small white font.
std::shared_ptr<TDialogYesNo> ShowYesNoDialog(const TString& text);
// The prompt for a player's name, not yet started: a file-name-safe field of
// at most 100 characters and 230 pixels whose name may not exist yet; with
// allowCancel 0 it has no Cancel button and Escape does not leave it.
std::shared_ptr<TDialogTextInput> CreateEnterNameDialog(int allowCancel);
// -1 with the "Profile Exists" text when name has a profile file already;
// else 1 with an empty message.
int CheckProfileExists(const TString& name, TString& message);
// The profile of name becomes the current one (its file made when missing)
// and the settings file records it.
int CreateAndLoadProfile(const TString& name);
