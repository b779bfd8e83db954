// The game's build settings, LoadGame and its sound and picture lists, the
// exit routine, ClickOrKeyHit, the shared OK button and the profile dialogs. Depends on core (game,
// settings file, image and sound banks, text table, high-score list, pointer,
// keys, drawing helpers, profiles, timing, errors), platform (drawing, files,
// images, input, system), the toolkit's loading screen, dialogs, text-entry
// dialog, text input, colours and shadows, the title screen and
// game/gem.h, game/cell.h, game/grid.h, game/effects.h (the pointer's trail).
#include "game/gameloading.h"

#include <initializer_list>
#include <iterator>
#include <memory>

#include "core/color.h"
#include "core/drawhelpers.h"
#include "core/errors.h"
#include "core/fixedratelogic.h"
#include "core/game.h"
#include "core/gameimage.h"
#include "core/gametext.h"
#include "core/highscorelist.h"
#include "core/imagebank.h"
#include "core/inifile.h"
#include "core/keys.h"
#include "core/mousepointer.h"
#include "core/profile.h"
#include "core/soundbank.h"
#include "game/cell.h"
#include "game/effects.h"
#include "game/gem.h"
#include "game/grid.h"
#include "game/screens/title.h"
#include "platform/draw.h"
#include "platform/files.h"
#include "platform/image.h"
#include "platform/input.h"
#include "platform/string.h"
#include "platform/system.h"
#include "toolkit/button.h"
#include "toolkit/dialog.h"
#include "toolkit/dialogtextinput.h"
#include "toolkit/font.h"
#include "toolkit/loadingscreen.h"
#include "toolkit/menu.h"
#include "toolkit/sprite.h"
#include "toolkit/textinput.h"

namespace {

// One row of the sound list. The name is both the file that SoundBank->Load is asked for and the
// text a missing file is reported by, so the rows hold bare names.
struct TSoundLoad {
  const char16_t* file;
  float pitch;
};

// In loading order: a missing file is reported in this order.
constexpr TSoundLoad GameSounds[] = {
    {u"buttonclick", 1.0f}, {u"click", 1.0f},      {u"clickrev", 0.9f},   {u"invalid", 1.0f},
    {u"swap", 1.0f},        {u"failed", 1.0f},     {u"matchbrick", 1.0f}, {u"matchnobrick", 1.0f},
    {u"lockedclick", 1.0f}, {u"unlock", 1.0f},     {u"land", 1.0f},       {u"hint", 1.4f},
    {u"levelstart", 1.0f},  {u"levelend", 1.0f},   {u"alarm", 0.7f},      {u"echopop", 1.0f},
    {u"tornadomap", 1.0f},  {u"scroll", 1.8f},     {u"lion", 1.0f},       {u"star", 1.0f},
    {u"axebrick", 1.0f},    {u"axenobrick", 1.0f}, {u"paintpot", 1.0f},   {u"horn", 1.0f},
    {u"tornado", 1.0f},     {u"munchkin1", 1.3f},  {u"munchkin2", 1.3f},  {u"munchkin3", 1.2f},
    {u"munchkin4", 1.3f},   {u"munchkin5", 1.3f},  {u"munchkin6", 1.3f},  {u"munchkin7", 1.3f},
    {u"gaugefull1", 1.0f},  {u"gaugeempty", 1.0f},
};
// Each row costs one step of the loading bar, so the header's count has to follow the table:
// adding a sound without raising GAME_SOUND_LOADS stops the build here.
static_assert(std::size(GameSounds) == GAME_SOUND_LOADS);

// The name a bank gives a file: the key, else the file without folder and
// extension.
TString BankName(const TString& file, const TString& key) {
  // A key wins untouched. Otherwise "Localised/paused" gives "paused", and a name without a slash
  // goes to BankFileBase whole.
  if (!key.empty()) return key;
  const size_t slash = file.find_last_of(u"/\\");
  const TString name = slash == TString::npos ? file : file.substr(slash + 1);
  return BankFileBase(name);
}

// One picture with a centred handle, then one bar step.
std::shared_ptr<TGameImage> Plain(const TString& file, const TString& key = TString()) {
  // The lookup below has to rebuild the name the bank stored the picture under, so file and key
  // must be the same in both calls.
  ImageBank->Load(file, key, -1, 1);
  Game->MoveBar();
  return ImageBank->Find(BankName(file, key));
}

// Like Plain, but the handle is not centred and no key can be given; it also costs one bar step.
std::shared_ptr<TGameImage> NoMid(const TString& file) {
  ImageBank->LoadNoMid(file, TString(), -1);
  Game->MoveBar();
  return ImageBank->Find(BankName(file, TString()));
}

// Loads a strip of w by h frames, starting at frame 0. The lookup uses the name as passed, without
// BankName, so callers here give names with no folder or extension.
std::shared_ptr<TGameImage> Strip(const TString& file, int w, int h, int frames, int centred) {
  ImageBank->LoadAnim(file, w, h, 0, frames, -1, centred);
  Game->MoveBar();
  return ImageBank->Find(file);
}

// Each picture with its handle then moved to the top-left corner.
void PlainTopLeft(std::initializer_list<const char16_t*> files) {
  // The result is used without a null test, so each picture must be in the bank under the name
  // BankName derives for it.
  for (const char16_t* file : files) Plain(file)->MidHandle(0);
}

void PlainEach(std::initializer_list<const char16_t*> files) {
  for (const char16_t* file : files) Plain(file);
}

}  // namespace

// The three fields are zeroed before IniFill and Save, so anything IniFill takes from Game is
// taken after the change.
int InitBuildSettings() {
  Game->PortalSplash = 0;
  Game->Region = 0;
  Game->SubRegion = 0;
  Game->IniFill();
  Game->Ini->Save();
  return 0;
}

// Walks the table once with one bar step per row, 34 in all.
int LoadGameSounds() {
  for (const TSoundLoad& s : GameSounds) {
    SoundBank->Load(s.file, s.pitch, 1.0f, TString(), 0);
    Game->MoveBar();
  }
  return 0;
}

// Makes 89 bar steps of its own: one by hand for the pointer, the rest one per picture through the
// helpers. Adding or dropping a picture changes that count, and with it the share of
// GAME_LOADING_STEPS used here.
int LoadGameImages() {
  // Set before the first load so that black is the mask colour in force for every picture below.
  platform::SetMaskColour(0, 0, 0);
  Game->Mouse->Load(u"pointer");
  Game->MoveBar();

  NoMid(u"pointer");
  NoMid(u"pointersmall");
  Game->SpritePausedCreate(Plain(u"Localised/paused"));
  // Loaded with centred handles, then moved back to the top-left corner, as PlainTopLeft does for
  // single pictures.
  Strip(u"gems", 50, 50, 14, 1)->MidHandle(0);
  Strip(u"chainstrip", 50, 50, 7, 0);
  NoMid(u"lock");
  PlainTopLeft({u"cell", u"cellrightside", u"cellbottom", u"cellcorner", u"cellpane", u"brick"});
  Plain(u"brickparticle", u"brickmid");
  PlainTopLeft({u"armour"});
  Plain(u"armourparticle", u"armourmid");
  Plain(u"armourparticle2", u"armourparticle2");
  PlainTopLeft({u"cursor", u"bonushighlight", u"bonushighlightmid"});
  Plain(u"diagonalmask");
  // Gem types 8 to 14 have two strips each, such as "bonus8idle" and "bonus8activate". The frame
  // counts come from TGem's tables, and LoadGame runs TGem::InitArrays before it calls this
  // function.
  for (int t = 8; t <= 14; ++t) {
    const TString bonus = u"bonus" + platform::IntToText(t);
    Strip(bonus + u"idle", 50, 50, TGem::BonusIdleFrames[t], 0);
    Strip(bonus + u"activate", 50, 50, TGem::BonusActivateFrames[t], 0);
  }
  for (int c = 1; c <= 7; ++c) {
    const TString n = platform::IntToText(c);
    Strip(u"munchkin" + n, 50, 50, 23, 0);
    Strip(u"munchkin" + n + u"falling", 80, 80, 23, 0);
    Strip(u"munchkin" + n + u"running", 80, 80, 23, 0);
    // The shards go the other way from the gems: loaded uncentred, then given a centred handle.
    Strip(u"shard" + n, 20, 20, 9, 0)->MidHandle(1);
  }
  PlainTopLeft({u"brickroad", u"UI.png"});
  PlainEach({u"Localised/time.png", u"Localised/level.png", u"xactive1.png", u"xactive2.png", u"xinactive.png"});
  Plain(u"particlering", u"particlering");
  // The key, not the file name, is what other code looks up: the file "particle6" is found as
  // "particle1", which LoadGame uses for the pointer's trail.
  Plain(u"particle6", u"particle1");
  Plain(u"particle7", u"particle2");
  Plain(u"particle8", u"particle11");
  PlainEach(
      {u"score10", u"score20", u"score30", u"score40", u"score50", u"score60", u"score70", u"score80", u"score100"});
  Strip(u"particlechainlink", 50, 50, 9, 1);
  PlainEach({u"starinactive", u"staractive", u"Localised/click", u"scrolltop", u"scrollbottom"});
  return 0;
}

// Runs the whole load in a fixed order: black screen, loading bar, text, sounds, pictures, scores
// and title screen, then the classes that draw on the filled banks.
int LoadGame() {
  platform::SetAutoCentreHandles(true);
  // The clear colour is only borrowed: it is read, replaced by black for one Clear, and put back
  // before the flip shows the result.
  int r = 0, g = 0, b = 0;
  platform::GetClearColour(r, g, b);
  platform::SetClearColour(0, 0, 0);
  platform::Clear();
  platform::SetClearColour(r, g, b);
  FlipScreen();

  // Has to precede the first MoveBar. The steps made directly here and in the two list loaders add
  // up to 126: 34 sounds, 89 pictures and 3 others.
  LoadingScreenPrepare(TitleScreen, GAME_LOADING_STEPS);
  TGem::InitArrays();
  GameText = TGameText::Create(u"gametext.txt");
  Game->MoveBar();
  LoadGameSounds();
  LoadGameImages();

  Game->HighScores->Create(Game->SubPath + u"quorl", 10);
  Game->HighScores->Load();
  Game->MoveBar();
  TitleScreen->SpecialLoad(1, 1);
  Game->MoveBar();

  // TCell::Load takes its pictures from the image bank, so it cannot move above LoadGameImages.
  TGem::Load();
  TCell::Load();
  TGameGrid::CreateChannels();

  LoadingScreenShow();
  Game->MusicPlay(1, 0, 0);
  Game->Mouse->ParticleFunc = PointerSparkleFunc;
  PointerSparkleImage = ImageBank->Find(u"particle1");
  // If another window came to the front during the load, the game is flagged as suspended at once.
  if (platform::ForegroundWindowHandle() != Game->WindowHandle) Game->SuspendedEvent = 1;
  return 0;
}

// The tests stop at the first hit, so after a mouse click the keys are not asked.
int ClickOrKeyHit() {
  if (Game->Mouse->GetMh(1) != 0) return 1;
  if (KeyHitOwn(platform::key::ENTER) || KeyHitOwn(platform::key::SPACE) || KeyHitOwn(platform::key::ESCAPE)) return 1;
  return 0;
}

// A click anywhere returns 1 before menu->Clicked is asked, so the OK button's click is played by
// hand. With a null menu only the mouse counts.
int ClickAnywhereOrOK(TMenu* menu) {
  if (Game->Mouse->GetMh(1) != 0) {
    if (menu) {
      if (std::shared_ptr<TButton> ok = menu->FindButton(u"OK")) ok->PlayClick();
    }
    return 1;
  }
  return menu && menu->Clicked(u"OK") ? 1 : 0;
}

int AddOKButton(TMenu& menu) {
  menu.AddNew(u"OK", u"OKMO", u"", 0, 0, 1);
  // Found again by name to be placed 15 pixels above the bottom edge: a button 40 high on a screen
  // 600 high gets 545.
  if (std::shared_ptr<TButton> ok = menu.FindButton(u"OK")) {
    ok->OKButton = 1;
    ok->CentreX(ScreenHeight - ok->h - 15);
  }
  return 0;
}

int KillGame() {
  Game->Kill();
  return 0;
}

// The good exit is marked before anything is torn down. There is no return statement because
// EndProcess is relied on not to come back.
int EndProgram() {
  TGame::MakeGoodExit();
  platform::ShowSystemPointer();
  KillGame();
  platform::EndProcess(0);
}

namespace {

// The message boxes have no picture: their box takes the dark wood of the
// heads-up panel's insets, on which both the red and the white captions read.
std::shared_ptr<TColor> MessageBoxColour() { return TColor::Create(44, 26, 22, 1.0f); }

}  // namespace

// Also serves as the name prompt's ErrorDialogFunc, so its signature must fit that hook. Timing is
// initialised last, after the dialog has been built and started.
std::shared_ptr<TDialogOK> ShowErrorDialog(const TString& text) {
  std::shared_ptr<TDialogOK> d = TDialogOK::Create(text, nullptr, 0, 0, 0, u"");
  d->Shadow = TShadow::Create(3, 3, 0.4f);
  d->DialogColor = MessageBoxColour();
  d->SetupCaption(FontSmall, TColor::Create(255, 0, 0, 1.0f), TShadow::Create(1, 1, 0.6f), nullptr);
  d->Start();
  Game->FixedRateLogic->Init();
  return d;
}

// Built like the error box, but with a white caption. The caller gets a dialog that is already
// started.
std::shared_ptr<TDialogYesNo> ShowYesNoDialog(const TString& text) {
  std::shared_ptr<TDialogYesNo> d = TDialogYesNo::Create(text, nullptr, 0, 0, 0, 1, 50, u"");
  d->Shadow = TShadow::Create(3, 3, 0.4f);
  d->DialogColor = MessageBoxColour();
  d->SetupCaption(FontSmall, TColor::Create(255, 255, 255, 1.0f), TShadow::Create(1, 1, 0.6f), nullptr);
  d->Start();
  Game->FixedRateLogic->Init();
  return d;
}

// Unlike the two message boxes, this dialog is returned without Start having been called. A
// missing picture ends in LoadImageSafe's fatal error.
std::shared_ptr<TDialogTextInput> CreateEnterNameDialog(int allowCancel) {
  Game->FixedRateLogic->Init();
  std::shared_ptr<platform::TImage> picture = LoadImageSafe(Game->ImagePath + u"Localised/whatisyourname.png", -1);
  std::shared_ptr<TDialogTextInput> d = TDialogTextInput::Create(u"", u"", 100, picture, 0, 0, 0, 230, u"");
  // The name becomes the profile's file name.
  d->TextInput->MakeCharsFileNameSafe();
  // Appended rather than assigned, so characters banned by the call above stay banned.
  d->TextInput->BannedChars += BannedNameChars;
  d->TextInput->AllowExtendedChars = 1;
  // Without a Cancel button the prompt is left only with a name: Escape in
  // the field would otherwise close it with no profile made.
  if (allowCancel == 0) d->TextInput->AllowEscToAbort = 0;
  d->DrawHighlight = 0;
  d->Gap = 38;
  d->MenuCreate(allowCancel, 20);
  d->Shadow = TShadow::Create(3, 3, 0.4f);
  d->SetupCaption(FontSmall, TColor::Create(0, 255, 0, 1.0f), TShadow::Create(1, 1, 0.6f), nullptr);
  // MenuCreate must have run for the button to exist; the new images are loaded before Init.
  if (std::shared_ptr<TButton> ok = d->Menu ? d->Menu->FindButton(u"OK") : nullptr) {
    ok->LoadImages(u"OK2", u"OK2MO", 0, 0, 1);
    ok->Init();
  }
  d->SetupText(Font32, TColor::Create(255, 255, 255, 1.0f), TShadow::Create(1, 1, 0.6f), 0, nullptr);
  // Text is read only after SetupText. The casts drop fractions, so an X of 100.5 gives 146.
  d->TextOX = int(d->Text->X + 46);
  d->TextOY = int(d->Text->Y + 125);
  d->BoxColor = TColor::Create(0, 0, 0, 0.3f);
  d->TextInput->CursorCol = TColor::Create(255, 255, 255, 1.0f);
  d->BoxBorderH = 50;
  // The check supplies a verdict and a message; the second hook builds the box for showing an
  // error.
  d->ErrorCheckFunc = CheckProfileExists;
  d->ErrorDialogFunc = ShowErrorDialog;
  d->Caption->Y = 200;
  d->MenuPosition();
  // Read after MenuPosition so that the computed x is kept, while y is fixed at 418. Without a
  // menu x falls back to 0.
  d->MenuOX = int(d->Menu ? d->Menu->x : 0);
  d->MenuOY = 418;
  Game->FixedRateLogic->Init();
  return d;
}

// Tests by opening the file for reading, so a file that exists but cannot be opened counts as a
// free name. Returns -1 with a message when the name is taken, or 1 with the message emptied.
int CheckProfileExists(const TString& name, TString& message) {
  if (std::unique_ptr<platform::TStream> in = platform::OpenRead(Game->ProfilePath + name + u".dat")) {
    in->Close();
    message = GameText->FindString(u"Profile Exists");
    return -1;
  }
  message.clear();
  return 1;
}

// IniUpdate comes last, when Game already holds the new name and the loaded profile.
int CreateAndLoadProfile(const TString& name) {
  Game->ProfileName = name;
  Game->CurrentProfile = TProfile::Create(name);
  Game->CurrentProfile->Load();
  Game->IniUpdate(1);
  return 0;
}
