// TGame, the application object: one instance in the global Game owns the
// settings, paths, display, timing, audio, input state, screens, profile and
// high scores of the running program. Its methods are spread over game.cpp
// (construction, Init, Kill, small helpers) and siblings named after their
// group: game_settings.cpp, game_paths.cpp, game_display.cpp, game_loop.cpp,
// game_debug.cpp, game_audio.cpp, game_input.cpp, game_screens.cpp.
// Depends on platform (strings, sounds, channels, fonts); the classes of the
// other core modules and of the toolkit are only forward-declared here.
#pragma once

#include <memory>

#include "platform/audio.h"
#include "platform/font.h"
#include "platform/string.h"

class TIniFile;
class TFixedRateLogic;
class TDebugVar;
class TFPSCounter;
class TScreen;
class TGameFade;
class TMousePointer;
class THighScoreList;
class TProfile;
class TGameSound;
class TGameImage;
class TChannelArray;
class TColor;
// Toolkit classes: held, never included (see core/layerhooks.h).
class TSprite;
class TLoadingScreen;

// A hook returning int; an unset hook is null and is never called.
using TGameHook = int (*)();

class TGame {
 public:
  TGame();
  virtual ~TGame();
  TGame(const TGame&) = delete;
  TGame& operator=(const TGame&) = delete;

  // ---- Fields, in declaration order, with the defaults of New ----
  std::shared_ptr<TIniFile> Ini;
  TString VersionNumber;
  int FullScreen = 1;
  int WideScreen = 0;
  int ForceWindowedMode = 0;
  int Hertz = 60;
  int Depth = 0;
  int DesktopRefreshRate = 0;
  int GameRefreshRate = 0;
  int Fast = 0;
  int LastFlipSync = 0;
  int SlowMotion = 0;
  float SlowMotionSpeed = 0.25f;
  float CurrentSpeed = 1.0f;
  int WindowHandle = 0;
  int WindowX = 0, WindowY = 0;
  int ClientX = 0, ClientY = 0;
  float ScrollX = 0, ScrollY = 0;
  std::shared_ptr<TScreen> CurrentTScreen;
  std::shared_ptr<TScreen> DestinationTScreen;
  std::shared_ptr<TScreen> LastTScreen;
  int LagFix = 0;
  int VSync = 1;
  int FadeOnExit = 1;
  int NoTiming = 0;
  int NoTimingTicks = 1;
  int Driver = 0;
  int DriverDX7 = 0, DriverDX9 = 0;
  int AlwaysForceDX7 = 0;
  TString DirectXVersion;
  int FadeMouse = 0;
  int DesktopWidth = 0, DesktopHeight = 0, WindowWidth = 0, WindowHeight = 0;
  float VirtualRatioX = 1.0f, VirtualRatioY = 1.0f;
  int UsingVirtualResolution = 0;
  float vxOff = 0, vyOff = 0;
  std::shared_ptr<TColor> ClsColor;
  int CustomMousePointer = 1;
  int FullScreenProcess = 0, FullScreenThread = 0, WindowedProcess = 0, WindowedThread = 0;
  int DataInAppBundle = 0;
  int UseCorrectPath = 1;
  TString SubPath = u"Tessaly/My Game/";
  TString DataPrefix, ImagePath, SoundPath, MusicPath, SpeechPath, MenuPath, ProfilePath, TextPath, LevelsPath,
      FontPath;
  int Sound = 1, Music = 1, Speech = 1;
  int SoundVolume = 100, MusicVolume = 100;
  int CustomMusicVolume = 0;
  int SpeechVolume = 100;
  std::shared_ptr<platform::TSound> MusicSample;
  std::shared_ptr<platform::TChannel> MusicChannel;
  TString MusicFileName = u"none", MusicName = u"none";
  int MusicLooped = 1, MusicRestart = 1;
  int MusicStopped = 0;
  float MusicFadeIn = 50.0f;
  float MusicFadeInCounter = 0, MusicFadeInDelay = 0;
  float MusicFadeOut = 1000.0f;
  float MusicFadeOutCounter = 0;
  float PauseFadeLength = 100.0f;
  float PauseFadeCounter = 0;
  int PauseFadeDirection = 0;
  std::shared_ptr<platform::TChannel> SpecialChannel;
  int FadeMusic = 1;
  std::shared_ptr<TGameSound> EscapeSound;
  std::shared_ptr<platform::TChannel> EscapeChannel;
  TString SoundDriver = u"FreeAudio";
  std::shared_ptr<TChannelArray> Channels;
  std::shared_ptr<platform::TChannel> SpeechChannel;
  int SpeechStopped = 0;
  std::shared_ptr<TSprite> SpritePaused;
  int FirstTime = 1;
  int InstantExit = 0;
  int Fade = 1;
  int NoFade = 0;
  int NoDraw = 0;
  int Particles = 80;
  int PortalSplash = 0, PortalSplash2 = 0, IntroShow = 0;
  int Paused = 0;
  int DimWhenPaused = 1;
  int PauseOnLossOfFocus = 0, PauseOnLossOfFullScreenFocus = 0;
  int PausedMusicState = 1;   // starts as Music
  int PausedSpeechState = 1;  // starts as Speech
  int Suspended = 0;
  int BlockKeys = 0;
  int MaxLevels = 10;
  int TerminatedEvent = 0;
  TGameHook TerminatedUserFunction = nullptr;
  int SuspendedEvent = 0;
  int IgnoreEscapeKey = 0, IgnoreFrameworkKeys = 0, IgnorePauseKey = 0, IgnoreDebugKey = 0;
  TString OSVersion = u"Mac OSX";
  TGameHook PausedUserFunction = nullptr, UserSuspendFunction = nullptr, UserResumeFunction = nullptr;
  std::shared_ptr<TFixedRateLogic> FixedRateLogic;
  int Debug = 0;
  std::shared_ptr<platform::TFontFace> DebugImageFont;
  int DebugImageFontGap = 12;
  int DebugShadow = 1;
  int DebugShowFPSOnly = 0;
  float DebugPanel = 0.4f;
  int Debug1 = 0, Debug2 = 0;
  float Debug3 = 0, Debug4 = 0;
  int DebugDisplayX = 0, DebugDisplayY = 0;
  std::shared_ptr<TDebugVar> LogicTime, DrawTime, CodeTime;
  std::shared_ptr<TFPSCounter> FPS;
  int GraphicPlacement = 0, gpX = 0, gpY = 0;
  int storedX = -1, storedY = -1;
  std::shared_ptr<TLoadingScreen> LoadingScreen;
  std::shared_ptr<TScreen> ExitScreen;
  std::shared_ptr<TGameFade> GameFade;
  std::shared_ptr<TMousePointer> Mouse;
  std::shared_ptr<THighScoreList> HighScores;
  std::shared_ptr<TProfile> CurrentProfile;
  TString ProfileName;
  int Region = 0, SubRegion = 0;

  // ---- Settings (game_settings.cpp; Init in game.cpp) ----
  virtual int Init(int soundDriver, int flag);
  virtual int IniFill();
  virtual int IniExtract();
  virtual int IniUpdate(int flag);
  static int MakeGoodExit();
  virtual int CheckGoodExit();
  // The settings file's path without ".ini": the program's name in the
  // shared folder, or beside the program when UseCorrectPath is 0.
  TString SettingsFileName() const;

  // ---- Display (game_display.cpp) ----
  virtual int GraphicsCreate(int forceDX7);
  virtual int DoSetVirtualResolution();
  virtual int SetDXDriver(int forceDX7);
  virtual int DoMoveMouse(int x, int y);
  virtual int GetActiveWindowSafe();
  virtual int SetPriority();
  virtual int ToggleCustomMousePointer();
  virtual int ToggleFullScreen();
  virtual int ToggleWideScreen();
  virtual int ToggleVSync();
  virtual int SetDriver(int driver);
  virtual int SetFlipSync();

  // ---- Debug probes and panel (game_debug.cpp) ----
  virtual int DebugReset();
  virtual int DebugPrint();
  virtual int SetGP(int x, int y);

  // ---- Window (game_loop.cpp) ----
  virtual int CheckWindow();
  virtual int SetWindowCoords();
  virtual int SetClientCoords();
  virtual int GameTerminated();
  virtual int SpritePausedCreate(const std::shared_ptr<TGameImage>& image);
  virtual int ShowPaused();

  // ---- Paths (game_paths.cpp) ----
  virtual int SetDefaultPaths();
  virtual int SetSubPath(const TString& path, int flag);
  virtual int SetSubPathWrapper(const TString& path, int flag);
  virtual int ApplySubPath();
  virtual int SetImagePath(const TString& path);
  virtual int SetSoundPath(const TString& path);
  virtual int SetMusicPath(const TString& path);
  virtual int SetSpeechPath(const TString& path);
  virtual int SetMenuPath(const TString& path);
  virtual int SetProfilePath(const TString& path);
  virtual int SetTextPath(const TString& path);
  virtual int SetLevelsPath(const TString& path);
  virtual int SetFontPath(const TString& path);
  // The two folder steps of Init: the shared data folder and the profiles folder.
  virtual int CreateSharedFolder();
  virtual int CreateProfilesFolder();

  // ---- Keys, mouse and hot keys (game_input.cpp) ----
  virtual int ReadKeys();
  virtual int TogglePause();
  virtual int FastOn();
  virtual int FastOff();
  virtual int SlowMotionOn();
  virtual int SlowMotionOff();
  virtual int Pause();
  virtual int UnPause();

  // ---- Music, sound and speech (game_audio.cpp) ----
  virtual int MusicLoad(const TString& fileName, int looped);
  virtual int MusicSet(const std::shared_ptr<platform::TSound>& sound, const TString& fileName, int looped);
  virtual int MusicStop();
  virtual int MusicPlay(int fadeIn, int customVolume, int silent);
  virtual int MusicNone();
  virtual int GetMusicVolume();
  virtual float MusicFadeInCalc();
  virtual float MusicFadeOutCalc();
  virtual int MusicFadeInApply();
  virtual int MusicFadeOutApply();
  virtual int MusicFadeInManage();
  virtual int MusicFadeOutManage();
  virtual int MusicFadeOutSet(int ms);
  virtual int MusicSetVolume(int volume, int save);
  virtual int MusicChangeVolume(int delta);
  virtual int ToggleMusic();
  virtual int MusicOff();
  virtual int MusicOn();
  virtual float PauseFadeCalc();
  virtual int PauseFadeApply();
  virtual int PauseFadeManage();
  virtual int ChannelsCreate(int count);
  virtual int ChannelsKill();
  virtual int ChangeSoundDriver(const TString& name, int flag);
  virtual int SoundPlay(const std::shared_ptr<platform::TSound>& sound);
  virtual int SoundPlaySameChannel(std::shared_ptr<platform::TChannel>& channel,
                                   const std::shared_ptr<platform::TSound>& sound);
  virtual int SoundPlayReturnChannel(std::shared_ptr<platform::TChannel>& channel,
                                     const std::shared_ptr<platform::TSound>& sound, float rate);
  virtual int GameSoundPlay(std::shared_ptr<platform::TChannel>& channel, const std::shared_ptr<TGameSound>& sound,
                            float pan);
  virtual int SoundSetVolume(int volume, int save);
  virtual int SoundChangeVolume(int delta);
  virtual int ToggleSound();
  virtual int SoundOff();
  virtual int SoundOn();
  virtual int SpeechStop();
  virtual int SpeechPlay(const std::shared_ptr<TGameSound>& sound, int interrupt);
  virtual int SpeechSetVolume(int volume, int save);
  virtual int SpeechChangeVolume(int delta);
  virtual int SpeechOff();
  virtual int SpeechOn();
  virtual int StopChannels();
  virtual int SetEscapeSound(const TString& name);
  virtual int EscapeSoundPlay();

  // ---- Main loop (game_loop.cpp) ----
  virtual int MainLogicLoop();
  virtual int LogicWrapper();
  virtual int DoPeekEvent();
  virtual int ScreenDraw();
  virtual int PostDraw();

  // ---- Screens and fades (game_screens.cpp) ----
  virtual int MoveBar();
  virtual int Fading();
  virtual int FadeOff();
  virtual int ScreenChange();

  // ---- Application object (game.cpp) ----
  virtual int ParticlesSet(int value, int save);
  virtual int ParticlesChange(int delta);
  virtual float CalcAnimLength(int ms);
  virtual float CalcAnimLengthFromFloat(float ms);
  virtual int CalcMilliSecsFromFrames(int ticks, int useSpeed);
  virtual int Kill();
  virtual int TakeScreenshot();
  virtual int RestoreMouseCoords();
  virtual int DeleteAllProfiles();
  virtual int ProfileFolderInUse();
};

// ---- Globals of the application object and the start-up ----
extern std::shared_ptr<TGame> Game;
extern TString VersionText;      // "1.09"
extern TString GameTitle;        // "Quillomar", the window title
extern TString BannedNameChars;  // characters a player name may not contain
extern int ScreenWidth;          // logical screen, 800 x 600
extern int ScreenHeight;
// Vertical-sync argument of every present: 1 waits for the vertical blank.
extern int FlipSync;
extern TString FontFolder;
extern std::shared_ptr<platform::TFontFace> FontLarge, FontMedium, Font31, Font32, FontSmall, FontStory,
    FontRegionLarge, FontRegionSmall;
