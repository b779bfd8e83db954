// TOptionsScreen: the music, sound and detail sliders, the full-screen on/off
// button, the way to the credits and OK back to the screen that opened it
// (its Destination). Slider changes apply at once; the settings file is
// written when the screen is left by OK or Escape, or for the exit screen (a
// close request), but not for the credits. Depends on core (screen,
// game, images, settings, audio) and the toolkit's menu, button and slider.
#pragma once

#include <memory>

#include "core/screen.h"
#include "game/screens/screens.h"
#include "platform/audio.h"
#include "platform/string.h"

class TGameImage;
class TSlider;
class TButton;
class TMenu;

class TOptionsScreen : public TScreen {
 public:
  std::shared_ptr<TGameImage> OptionsLabel;
  std::shared_ptr<TGameImage> MusicLabel;
  std::shared_ptr<TGameImage> SoundLabel;
  std::shared_ptr<TGameImage> DetailLabel;
  std::shared_ptr<TGameImage> FullscreenLabel;
  // The sound slider's click plays here, so that dragging never stacks clicks.
  std::shared_ptr<platform::TChannel> ChannelClick;
  std::shared_ptr<TSlider> MusicSlider;
  std::shared_ptr<TSlider> SoundSlider;
  std::shared_ptr<TSlider> DetailSlider;
  // 1 while a slider's value is applied but not yet written to the settings
  // file; kept while the credits are shown.
  int SettingsUnsaved = 0;

  int Load() override;
  int Kill() override;
  int Logic() override;
  int Draw() override;
  // Escape leads to Destination and saves the settings like OK.
  int SetEscDestination() override;
  // A menu button named name showing "on" when state is non-zero, else "off".
  virtual int LoadToggle(int state, const TString& name);
  virtual int SetDriverButtons();
  // Writes the settings file (with its changed marker) and resets the timing.
  virtual int Close();
  // The menu's click on ChannelClick, unless the last one still plays.
  virtual int ClickSound();
  virtual int ReloadToggleButton(TButton& button, int state, const TString& name);
};
