// The 25 keys of the settings file, in the order the file holds them: what
// the program writes on its first start and what the shipped defaults hold.
#pragma once

namespace testsupport {

// clang-format off
inline constexpr const char* kSettingsKeys[] = {
    "VERSION NO", "FULL SCREEN", "WIDESCREEN", "SOUND", "MUSIC", "SPEECH", "SOUND VOLUME", "MUSIC VOLUME",
    "SPEECH VOLUME", "FADE", "PARTICLES", "PORTAL SPLASH", "PORTAL SPLASH2", "INTRO", "VSYNC", "DRIVER",
    "SOUND DRIVER", "FULL SCREEN PROCESS PRIORITY", "FULL SCREEN THREAD PRIORITY", "WINDOWED PROCESS PRIORITY",
    "WINDOWED THREAD PRIORITY", "PROFILE NAME", "REGION", "SUB-REGION", "CUSTOM MOUSE POINTER"};
// clang-format on

}  // namespace testsupport
