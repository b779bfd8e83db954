// The start-up sequence, from the layer table's check to the endless main
// loop, and the framework's exit routine.
// Depends on core/game.h, core/layerhooks.h, core/errors.h, core/systemhelpers.h,
// core/systeminfo.h, core/fixedratelogic.h, core/gamechannel.h,
// core/imagebank.h, core/soundbank.h and platform (system, input, fonts).
#include "core/startup.h"

#include "core/errors.h"
#include "core/fixedratelogic.h"
#include "core/gamechannel.h"
#include "core/imagebank.h"
#include "core/layerhooks.h"
#include "core/soundbank.h"
#include "core/systemhelpers.h"
#include "core/systeminfo.h"
#include "platform/files.h"
#include "platform/font.h"
#include "platform/input.h"
#include "platform/random.h"
#include "platform/system.h"

namespace {

std::shared_ptr<platform::TFontFace> LoadFont(const TString& file, int height) {
  const TString path = FontFolder + file;
  std::shared_ptr<platform::TFontFace> font = platform::LoadFontFile(path, height, 4);
  if (!font) ReportError(u"Error loading file " + path, 1);
  return font;
}

}  // namespace

int LoadStartupFonts() {
  const bool region1 = Game->Region == 1;
  FontLarge = LoadFont(u"caccamel.dat", region1 ? 50 : 60);
  FontMedium = LoadFont(u"caccamel.dat", region1 ? 30 : 40);
  Font31 = LoadFont(u"caccamel.dat", 31);
  Font32 = LoadFont(u"caccamel.dat", 32);
  FontSmall = LoadFont(u"caccamel.dat", 20);
  if (Game->Region > 1) {
    FontStory = LoadFont(u"storybook.dat", 24);
    FontRegionLarge = LoadFont(u"michaelmas.dat", 40);
    FontRegionSmall = LoadFont(u"michaelmas.dat", 24);
  }
  return 0;
}

int OpenStartupDisplay() {
  Game->GraphicsCreate(0);
  ErrorsInGameBox = 1;
  platform::SetRandomSeed(platform::Millis());
  // "Custom Mouse Pointer=0" asks for the system pointer, so it stays.
  if (Game->CustomMousePointer == 1) platform::HideSystemPointer();
  return 0;
}

void FrameworkEndProgram() {
  TGame::MakeGoodExit();
  platform::ShowSystemPointer();
  if (Game) Game->Kill();
  platform::EndProcess(0);
}

int ProgramMain() {
  // Before anything is touched: a table the layers left incomplete ends the
  // program here, naming the entry, instead of losing a step or a drawing.
  CheckLayerHooks(LayerHooks);
  const TLayerHooks& steps = LayerHooks;
  // From here a terminate signal is a close request that waits for the main
  // loop, and one during the exit cannot cut it short.
  platform::CatchTerminateSignals();
  steps.NameTables();
  BindCompositor();
  steps.GameArrays();
  // Before the video system starts or any file is touched, so that a second
  // copy ends without a trace.
  EnsureSingleInstance(u"Quillomar");
  platform::Start();
  VersionText = u"1.09";
  platform::SetWindowTitle(GameTitle);
  BannedNameChars += u"\u00d8\u00f8";
  ScreenWidth = 800;
  ScreenHeight = 600;
  ErrorsInGameBox = 0;

  Game = std::make_shared<TGame>();
  Game->DataInAppBundle = 1;
  steps.GameCreated();
  Game->SetSubPathWrapper(u"Tessaly/Quillomar", 1);
  // The session's lock above does not see a copy of another session, or one
  // started without a runtime folder: the data folder itself is held too,
  // before the first of its files is touched.
  if (Game->UseCorrectPath == 1) Game->CreateSharedFolder();
  EnsureSingleInstanceIn(Game->UseCorrectPath == 1 ? Game->SubPath : platform::ProgramFolder(), u"Quillomar");
  Game->CheckGoodExit();
  Game->Init(0, 1);
  steps.BuildSettings();
  Game->ChannelsCreate(16);
  if (Game->Channels) Game->Channels->MaxVol = 16.0f;
  Game->DebugDisplayX = 5;
  Game->DebugDisplayY = 95;
  Game->SetEscapeSound(u"buttonclick");
  Game->MaxLevels = 50;
  Game->IgnoreFrameworkKeys = 1;
  Game->IgnoreDebugKey = 1;
  ImageBank = TImageBank::Create(Game->ImagePath);
  SoundBank = TSoundBank::Create(Game->SoundPath);
  FontFolder = Game->DataPrefix + u"Data/fonts/";
  LoadStartupFonts();
  steps.CreateScreens();
  OpenStartupDisplay();
  steps.ShowSplashes();
  steps.LoadGame();
  FlushInput();
  Game->DebugReset();
  Game->FixedRateLogic->Init();
  Game->NoTimingTicks = 3;

  while (true) {
    if (Game->MainLogicLoop() == -1) {
      if (steps.EndProgram) {
        steps.EndProgram();
        return 0;
      }
      FrameworkEndProgram();
    }
    Game->ScreenDraw();
  }
}
