// The title screen: loading its picture, music and menu, the first start's
// search for a profile and name prompt, the welcome line, the player manager,
// the fireflies, and the ways out to the story book or the map, the options,
// the instructions and the exit screen.
// Depends on core (game, fade, profile, text table, banks, keys, timing,
// errors), platform drawing, fonts, files and random numbers, the toolkit's
// menu, buttons, labels, colours, particles, dialogs, text-entry dialog,
// player manager, list box and loading screen, and the game's loading
// callbacks, particle lists, the in-game screen (the player and its level),
// the story book, options, instructions and high-score screens.
#include "game/screens/title.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "core/color.h"
#include "core/errors.h"
#include "core/fixedratelogic.h"
#include "core/game.h"
#include "core/gamefade.h"
#include "core/gameimage.h"
#include "core/gametext.h"
#include "core/imagebank.h"
#include "core/keys.h"
#include "core/profile.h"
#include "core/soundbank.h"
#include "game/effects.h"
#include "game/gameloading.h"
#include "game/screens/book.h"
#include "game/screens/gamefinished.h"
#include "game/screens/gameover.h"
#include "game/screens/gamescreen.h"
#include "game/screens/highscores.h"
#include "game/screens/instructions.h"
#include "game/screens/levelselect.h"
#include "game/screens/options.h"
#include "platform/draw.h"
#include "platform/files.h"
#include "platform/font.h"
#include "platform/input.h"
#include "platform/random.h"
#include "toolkit/button.h"
#include "toolkit/dialogtextinput.h"
#include "toolkit/font.h"
#include "toolkit/listbox.h"
#include "toolkit/loadingscreen.h"
#include "toolkit/menu.h"
#include "toolkit/particle.h"
#include "toolkit/playermanager.h"
#include "toolkit/sprite.h"
#include "toolkit/textinput.h"

std::shared_ptr<TTitleScreen> TitleScreen;

namespace {

std::shared_ptr<TScreen> LevelSelectDestination() { return LevelSelectScreen; }
// The instructions, returning to the screen that opened them.
std::shared_ptr<TScreen> InstructionsScreenLeadingTo(const std::shared_ptr<TScreen>& back) {
  InstructionsScreen->Destination = back;
  return InstructionsScreen;
}
std::shared_ptr<TScreen> HighScoresDestination() { return HighScoresScreen; }
bool IsLevelSelectScreen(const std::shared_ptr<TScreen>& screen) {
  return screen && screen == std::static_pointer_cast<TScreen>(LevelSelectScreen);
}
// Screens of a game under way: leaving them for the title restarts its music.
bool IsPlayScreen(const std::shared_ptr<TScreen>& screen) {
  if (!screen) return false;
  return IsLevelSelectScreen(screen) || screen == std::static_pointer_cast<TScreen>(GameScreen) ||
         screen == std::static_pointer_cast<TScreen>(GameOverScreen) ||
         screen == std::static_pointer_cast<TScreen>(GameFinishedScreen);
}
// A game begins with the player read from the current profile; 1 when it
// stands at the very first level.
bool PlayStartsAtFirstLevel() {
  GameScreen->GameStart();
  return GameScreen->GetChapter() == 1 && GameScreen->GetSubLevel() == 1;
}

void FadeTo(const std::shared_ptr<TScreen>& screen) {
  Game->DestinationTScreen = screen;
  Game->GameFade->Init(float(DefaultFadeTime), 1, nullptr, 1, 0, nullptr);
}

bool IsProfileFile(const TString& entry, TString& baseName) {
  if (entry == u"." || entry == u"..") return false;
  const size_t dot = entry.rfind(u'.');
  if (dot == TString::npos || entry.compare(dot + 1, TString::npos, u"dat") != 0) return false;
  baseName = entry.substr(0, dot);
  return true;
}

}  // namespace

int TTitleScreen::SpecialLoad(int first, int music) {
  name = u"title";
  if (first == 0 && Game->LoadingScreen) Game->LoadingScreen->DrawLoading(1);
  if (music != 0 && !IsLevelSelectScreen(Game->LastTScreen)) Game->MusicLoad(u"title.ogg", 1);
  ImageLoad(u"title.jpg", 0, 1);

  Menu = TMenu::Create(u"buttonMO", u"buttonclick", 0, 0, 10);
  std::shared_ptr<TButton> changePlayer = Menu->AddQuick(u"changeplayer", u"");
  std::shared_ptr<TButton> play = Menu->AddNew(u"play", u"playMO", u"", 0, 0, 1);
  if (play) play->OKButton = 1;
  std::shared_ptr<TButton> options = Menu->AddQuick(u"titleoptions", u"");
  std::shared_ptr<TButton> exit = Menu->AddQuick(u"exit", u"");
  Menu->Centre();

  if (play) play->MoveTo(play->x + 8, 490);
  // The left-hand column, one button directly under the other.
  float nextY = 150;
  for (const auto& button : {changePlayer, options, exit}) {
    if (!button) continue;
    button->MoveTo(-15, nextY);
    nextY += float(button->h);
  }

  Game->FadeMusic = 1;
  if (first == 1) PromptForName();
  return 0;
}

int TTitleScreen::PromptForName() {
  std::unique_ptr<platform::TListing> listing = platform::OpenListing(Game->ProfilePath);
  if (!listing) {
    ReportError(u"Failed to read directory '" + Game->ProfilePath + u"'", 1);
    return 0;
  }
  bool found = false;
  // The first profile whose name may stand in the settings file, for a
  // settings name that cannot be used.
  TString firstUsable;
  bool haveUsable = false;
  for (TString entry = listing->NextName(); !entry.empty(); entry = listing->NextName()) {
    TString base;
    if (!IsProfileFile(entry, base)) continue;
    found = true;
    if (ProfileNameUsable(base) != 0) {
      firstUsable = base;
      haveUsable = true;
      break;
    }
  }
  listing->Close();

  if (found && ProfileNameUsable(Game->ProfileName) != 0) {
    Game->CurrentProfile = TProfile::Create(Game->ProfileName);
    Game->CurrentProfile->Load();
    return 0;
  }
  // A settings name that is empty or would be a path is not used: the first
  // listed player takes its place, as when the player manager loses the
  // current player.
  if (haveUsable) {
    Game->ProfileName = firstUsable;
    Game->CurrentProfile = TProfile::Create(firstUsable);
    Game->CurrentProfile->Load();
    Game->IniUpdate(1);
    return 0;
  }
  SetupPrompt();
  return 0;
}

int TTitleScreen::SetupPrompt() {
  EnterName = CreateEnterNameDialog(0);
  return 0;
}

int TTitleScreen::PreStart() {
  const int fromPlay = IsPlayScreen(Game->CurrentTScreen) ? 1 : 0;
  if (Game->CurrentTScreen != Game->LoadingScreen) SpecialLoad(0, fromPlay);
  return SpecialStart(fromPlay);
}

int TTitleScreen::SpecialStart(int music) {
  TScreen::Start();
  if (music != 0 && !IsLevelSelectScreen(Game->LastTScreen)) Game->MusicPlay(1, 0, 0);
  if (EnterName) {
    EnterName->Start();
  } else {
    SetupWelcome();
  }
  if (Game->LoadingScreen) Game->LoadingScreen->LoadingY = ScreenHeight / 2;
  for (int i = 0; i < 6; ++i) FireflyCreate();
  Game->FixedRateLogic->Init();
  return 0;
}

int TTitleScreen::SetupWelcome() {
  if (!Game->CurrentProfile) return 0;
  if (Welcome) Welcome->Kill();
  Welcome.reset();
  const TString text = GameText->FindString(u"Welcome") + u" " + Game->CurrentProfile->Name;
  Welcome = TLabel::CreateSpecial(text, float(ScreenWidth / 2 + 15), 15, 1, 0, 0);
  Welcome->Init(Font32, TColor::Create(255, 255, 255, 1.0f), TShadow::Create(1, 1, 0.6f), 0, nullptr, nullptr, u"");
  Welcome->CalcSize();
  return 1;
}

int TTitleScreen::Logic() {
  if (EnterName) {
    const int result = EnterName->Manage();
    if (result == 1) {
      CreateAndLoadProfile(EnterName->TextInput->Text);
      SetupWelcome();
      EnterName->Kill();
      EnterName.reset();
    }
    if (result != 0 && Menu) Menu->ManageNoSound(0, 0);
    if (EnterName && EnterName->Active != 0) return 0;
  }

  if (PlayerManager) {
    if (PlayerManager->Manage() != 0) {
      PlayerManager->Kill();
      PlayerManager.reset();
      SetupWelcome();
      if (Menu) Menu->ManageNoSound(0, 0);
    }
    if (PlayerManager && PlayerManager->Active != 0) return 0;
  }

  TScreen::Logic();
  FirefliesManage();
  if (!Menu) return 0;

  if (Menu->Clicked(u"changeplayer")) ShowPlayerManager();
  if (Menu->Clicked(u"play")) {
    if (PlayStartsAtFirstLevel()) {
      BookScreen->FinalDestination = LevelSelectDestination();
      BookScreen->ShowTornado = 1;
      FadeTo(BookScreen);
    } else {
      FadeTo(LevelSelectDestination());
    }
  }
  if (Menu->Clicked(u"titleoptions")) {
    OptionsScreen->Destination = shared_from_this();
    FadeTo(OptionsScreen);
  }
  if (Menu->Clicked(u"help") || KeyHitOwn(platform::key::F1)) FadeTo(InstructionsScreenLeadingTo(shared_from_this()));
  if (Menu->Clicked(u"highscores")) FadeTo(HighScoresDestination());
  if (Menu->Clicked(u"exit")) {
    // The music fades with the picture.
    Game->GameFade->Init(float(DefaultFadeTime), 1, Game->MusicChannel, 1, 0, nullptr);
    Game->DestinationTScreen = Game->ExitScreen;
  }
  return 0;
}

int TTitleScreen::ShowPlayerManager() {
  std::shared_ptr<platform::TImage> picture = LoadImageSafe(Game->ImagePath + u"Localised/chooseplayer.png", -1);
  PlayerManager = TPlayerManager::Create(u"Choose Player", picture, 0, 0, 0, 6, u"");
  TPlayerManager& m = *PlayerManager;
  m.ButtonGap = 5;
  m.DrawHighlight = 0;
  m.Shadow = TShadow::Create(3, 3, 0.4f);
  m.SetupCaption(FontMedium, TColor::Create(0, 255, 0, 1.0f), TShadow::Create(3, 3, 0.4f), nullptr);
  // The picture carries the heading.
  m.Caption->Text = u" ";
  m.DimWhenShowingDialogs = 1;
  m.ExtraBannedChars = BannedNameChars;
  if (m.Menu) {
    if (std::shared_ptr<TButton> ok = m.Menu->FindButton(u"OK")) {
      ok->LoadImages(u"OK2", u"OK2MO", 0, 0, 1);
      ok->Init();
    }
    m.Menu->MakeRow(m.ButtonGap);
  }
  m.BoxBorderH = 150;
  m.BoxBorderV = 50;

  TListBox& list = *m.ListBox;
  list.SetupFont(FontMedium, TColor::Create(255, 255, 255, 1.0f), TShadow::Create(2, 2, 0.4f), nullptr, nullptr);
  list.SetupBox(TColor::Create(100, 100, 100, 0.5f));
  list.Centred = 1;
  list.HighlightCol = TColor::Create(0, 0, 150, 0.25f);
  list.HighlightUnder = 0;
  list.SetClickSound(SoundBank->Find(u"buttonclick"));

  m.ErrorDialogFunc = ShowErrorDialog;
  m.DialogYesNoFunc = ShowYesNoDialog;
  m.EnterNamePromptFunc = CreateEnterNameDialog;
  m.CreateProfileFunc = CreateAndLoadProfile;
  m.MessageCannotCreate = GameText->FindString(u"Cannot Create");
  m.MessageCannotDelete = GameText->FindString(u"Cannot Delete");
  m.MessageConfirmDelete = GameText->FindString(u"Confirm Delete");
  m.Start();
  Game->FixedRateLogic->Init();
  return 0;
}

int TTitleScreen::FireflyCreate() {
  if (!SparkleParticles) return 0;
  std::shared_ptr<TParticle> p = SparkleParticles->AddNew(
      platform::Rand(0, ScreenWidth), platform::Rand(0, ScreenHeight), ImageBank->Find(u"particle2"),
      float(platform::Rnd(-0.2, 0.2)), float(platform::Rnd(-0.2, 0.2)), 0, 1000, 1, 0, 0,
      float(platform::Rnd(0.3, 1.5)), 0, 0, 0);
  if (!p) return 0;
  p->AnimCounterDir = platform::Rand(0, 1);
  p->SetFade(platform::Rand(800, 1200), platform::Rand(300, 700), platform::Rand(800, 1200));
  return 0;
}

int TTitleScreen::FirefliesManage() {
  if (platform::Rand(1, 10000) < 150) FireflyCreate();
  if (!SparkleParticles) return 0;
  SparkleParticles->ForEach([](std::shared_ptr<TParticle>& p) {
    if (!p) return;
    // The animation counter serves as the firefly's heading in degrees.
    if (p->AnimCounterDir == 1) {
      p->AnimCounter += Delta;
      if (p->AnimCounter >= 360) p->AnimCounter -= 360;
    } else {
      p->AnimCounter -= Delta;
      if (p->AnimCounter <= 0) p->AnimCounter += 360;
    }
    const double heading = double(p->AnimCounter) * std::numbers::pi / 180.0;
    p->x += float(0.1 * std::sin(heading)) * Delta;
    p->y += float(0.1 * std::cos(heading)) * Delta;
    p->Move();
  });
  return 0;
}

int TTitleScreen::Draw() {
  platform::SetBlendMode(platform::BLEND_SOLID);
  if (Image) platform::DrawImage(*Image, 0, 0, 0);
  platform::SetBlendMode(platform::BLEND_ALPHA);
  platform::SetCurrentFont(FontSmall);
  SetTextShadow(3, 3, 0.4f);
  DrawTextLeft(VersionText, float(ScreenWidth - platform::TextWidth(VersionText) - 5), 1, 0, 1);

  if (EnterName) EnterName->Draw();
  if (PlayerManager) PlayerManager->Draw();
  const bool dialogActive = (EnterName && EnterName->Active != 0) || (PlayerManager && PlayerManager->Active != 0);
  if (dialogActive) return 0;
  DrawWelcome();
  if (Menu) Menu->Draw(0, 0);
  if (SparkleParticles) SparkleParticles->Draw();
  return 0;
}

int TTitleScreen::DrawWelcome() {
  if (Welcome) Welcome->Draw(0, 0, 1);
  return 0;
}

int TTitleScreen::Kill() {
  TScreen::Kill();
  if (EnterName) EnterName->Kill();
  EnterName.reset();
  if (Welcome) Welcome->Kill();
  Welcome.reset();
  TGameScreen::ClearParticles();
  return 0;
}
