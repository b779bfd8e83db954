// The title screen on the real data: the menu's layout, the first start's
// name prompt (the only way on is an accepted new name), which profile an
// existing folder loads, the player manager and its dialogs, the ways out of
// the menu, the fireflies, and the profile dialogs and checks the player
// manager shares.
#include "game/screens/title.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "core/fixedratelogic.h"
#include "core/game.h"
#include "core/gameimage.h"
#include "core/gametext.h"
#include "core/imagebank.h"
#include "core/inifile.h"
#include "core/profile.h"
#include "core/soundbank.h"
#include "core/startup.h"
#include "game/effects.h"
#include "game/gameloading.h"
#include "game/player.h"
#include "game/screens/book.h"
#include "game/screens/credits.h"
#include "game/screens/gamescreen.h"
#include "game/screens/instructions.h"
#include "game/screens/levelselect.h"
#include "game/screens/options.h"
#include "platform/audio.h"
#include "platform/draw.h"
#include "platform/files.h"
#include "platform/input.h"
#include "platform/system.h"
#include "platform/testing.h"
#include "support/realdata.h"
#include "toolkit/button.h"
#include "toolkit/dialog.h"
#include "toolkit/dialogtextinput.h"
#include "toolkit/font.h"
#include "toolkit/listbox.h"
#include "toolkit/loadingscreen.h"
#include "toolkit/menu.h"
#include "toolkit/particle.h"
#include "toolkit/playermanager.h"
#include "toolkit/sprite.h"
#include "toolkit/textinput.h"

namespace {

namespace fs = std::filesystem;

using testsupport::DataFolder;

// Game on the real data with its shared folder (and so its profiles) in the
// test's folder, the fonts, the text table, the two bank entries the title
// uses, and the screens it leads to, made as the start-up makes them.
class TitleTest : public testsupport::TRealDataScreenTest {
 protected:
  void SetUp() override {
    TRealDataScreenTest::SetUp();
    // A fatal assertion in the base SetUp ends only that function, so this check keeps the lines
    // below from working with a Game that was not set up.
    if (HasFatalFailure()) return;
    // The start-up makes the profiles folder; the title lists it.
    platform::MakeFolder(Game->ProfilePath, true);
    // The name is given without an extension; Settings() reads the same file back as title.ini.
    Game->Ini->FileName = Game->SubPath + u"title";
    Game->Driver = 1;
    Game->WindowHandle = platform::ActiveWindowHandle();
    // A global that outlives the fixture, which is why TearDown sets it back to 1 for the tests
    // that follow.
    FlipSync = 0;
    ImageBank = TImageBank::Create(Game->ImagePath);
    ImageBank->Load(u"particle7", u"particle2", -1, 1);
    SoundBank = TSoundBank::Create(Game->SoundPath);
    SoundBank->Load(u"buttonclick", 1, 1, u"", 0);
    CreateParticleLists();
    // The particle list is shared by the whole program. It has to start empty, because tests
    // compare its count with exactly 6.
    SparkleParticles->Clear();
    // The screens are globals too, and the tests compare destinations with them by pointer.
    // LevelSelectScreen is not among them; the test of the play button makes its own.
    TitleScreen = std::make_shared<TTitleScreen>();
    OptionsScreen = std::make_shared<TOptionsScreen>();
    CreditsScreen = std::make_shared<TCreditsScreen>();
    BookScreen = std::make_shared<TBookScreen>();
    GameScreen = std::make_shared<TGameScreen>();
    InstructionsScreen = std::make_shared<TInstructionsScreen>();
    FlushInput();
  }
  void TearDown() override {
    FlushInput();
    SparkleParticles->Clear();
    TitleScreen.reset();
    OptionsScreen.reset();
    CreditsScreen.reset();
    BookScreen.reset();
    GameScreen.reset();
    InstructionsScreen.reset();
    ImageBank.reset();
    SoundBank.reset();
    FlipSync = 1;
    TRealDataScreenTest::TearDown();
  }

  // Adds files of FILE_SIZE zero bytes to the profiles folder and leaves what is already there, so
  // an empty list changes nothing. The names carry their extension, which lets a case put down
  // files that are no profiles.
  void WriteProfiles(std::initializer_list<const char*> files) {
    for (const char* f : files) {
      std::ofstream out(platform::ToUtf8(Game->ProfilePath) + f, std::ios::binary);
      out << std::string(TProfile::FILE_SIZE, '\0');
    }
  }
  // A folder at the path counts as not existing, since the kind must be a file.
  static bool Exists(const TString& path) { return platform::PathKind(path) == platform::PATH_FILE; }
  TString ProfileFile(const TString& name) const { return Game->ProfilePath + name + u".dat"; }
  // Read in binary so that the \r\n line ends the tests search for stay as written. A missing file
  // gives an empty string, in which no setting is found.
  std::string Settings() const {
    std::ifstream in(platform::ToUtf8(Game->SubPath + u"title.ini"), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

  // The loader's load, then the switch from the loading screen.
  void LoadAndStart() {
    TitleScreen->SpecialLoad(1, 1);
    // PreStart is called directly here, so the current screen is first set to the one the title
    // follows in a real start.
    Game->CurrentTScreen = Game->LoadingScreen;
    TitleScreen->PreStart();
  }
  // A player who already exists and stands at the given level.
  void StartWithPlayer(const TString& name, int level) {
    // Keeps the folder from being without a profile, which would raise the name prompt. The player
    // asked for needs no file of his own, as the settings' name is loaded even when only others
    // are found.
    WriteProfiles({"Someone.dat"});
    Game->ProfileName = name;
    LoadAndStart();
    ASSERT_TRUE(Game->CurrentProfile);
    // Set after the load, because the written files hold only zeros and so carry no level of their
    // own.
    Game->CurrentProfile->CurrentLevel = level;
  }
  std::shared_ptr<TButton> Button(const TString& name) const { return TitleScreen->Menu->FindButton(name); }
  // Presses at the middle of the button and runs one tick, so the result can be checked straight
  // after. The button is looked up in the menu itself and not on the screen, so this can also aim
  // at a hidden menu's button to show that nothing happens.
  void Click(const TString& name) {
    std::shared_ptr<TButton> b = Button(name);
    ASSERT_TRUE(b) << platform::ToUtf8(name);
    Pointer(int(b->x) + b->w / 2, int(b->y) + b->h / 2, true);
    TitleScreen->Logic();
  }
  // Types the text into the name prompt, one tick a character; Enter ("\r")
  // arrives as a hit and a typed character, as from the platform.
  void Type(const TString& s) {
    for (char16_t c : s) {
      // Escape, code 27, arrives in both forms just as Enter does; other characters are only
      // typed.
      if (c == u'\r' || c == 27) HitKey(c);
      QueueCharOwn(c);
      TitleScreen->Logic();
    }
  }
};

TEST_F(TitleTest, MenuLayoutAndTheLoadersLoad) {
  WriteProfiles({"Amy.dat"});
  Game->ProfileName = u"Amy";
  // Only the load runs, without PreStart, so the checks below show what the load alone has
  // prepared. Amy's file keeps it from ending in the name prompt.
  TitleScreen->SpecialLoad(1, 1);
  EXPECT_EQ(TitleScreen->name, u"title");
  EXPECT_EQ(Game->MusicFileName, u"title.ogg");
  EXPECT_EQ(Game->FadeMusic, 1);
  ASSERT_TRUE(TitleScreen->Image && TitleScreen->Menu);
  std::shared_ptr<TButton> change = Button(u"changeplayer"), options = Button(u"titleoptions"), exit = Button(u"exit"),
                           play = Button(u"play");
  ASSERT_TRUE(change && options && exit && play);
  // This mark makes Enter click "play", which the test of the play button relies on.
  EXPECT_EQ(play->OKButton, 1);
  EXPECT_EQ(play->y, 490.0f);
  // The left column stands without gaps, one button under the other.
  EXPECT_EQ(change->x, -15.0f);
  EXPECT_EQ(options->x, -15.0f);
  EXPECT_EQ(exit->x, -15.0f);
  EXPECT_EQ(change->y, 150.0f);
  // Only the top of the column is a fixed number; the rest follows from the buttons' heights. With
  // a height of 40, for example, the options button would start at 190.
  EXPECT_EQ(options->y, 150.0f + float(change->h));
  EXPECT_EQ(exit->y, options->y + float(options->h));
}

// The table shows that the ending must be exactly .dat: Amy.DAT and old.dat.bak are no profiles.
// It also shows that a name needs something usable before the ending.
TEST_F(TitleTest, WhichProfileTheFirstLoadFinds) {
  struct Case {
    const char* what;
    std::vector<const char*> files;
    // Goes straight into Game->ProfileName, in place of a name read from the settings file.
    const char16_t* settingsName;
    bool prompt;
    const char16_t* loaded;  // the current profile's name when no prompt
    // True where the load had to pick another name than the one it was given and wrote its choice
    // to the settings.
    bool settingsRewritten;
  } cases[] = {
      {"no profile file among others", {"notes.txt", "Amy.DAT", "old.dat.bak"}, u"Amy", true, u"", false},
      {"the settings' name, also when another was found", {"Amy.dat"}, u"Bob", false, u"Bob", false},
      {"an empty settings name takes the first player", {"Amy.dat", "Zed.dat"}, u"", false, u"Amy", true},
      {"a settings name that is a path takes the first player", {"Amy.dat"}, u"../x", false, u"Amy", true},
      {"only unusable profile names: the prompt", {".dat", " .dat"}, u"", true, u"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case needs an empty folder: an Amy.dat left from the case before would keep the last
    // one from reaching the prompt.
    testsupport::RemoveTree(Game->ProfilePath);
    fs::create_directories(platform::ToUtf8(Game->ProfilePath));
    // With the old settings gone, a PROFILE NAME line found below can come only from this case's
    // load.
    fs::remove(platform::ToUtf8(Game->SubPath + u"title.ini"));
    for (const char* f : c.files) WriteProfiles({f});
    Game->CurrentProfile.reset();
    Game->ProfileName = c.settingsName;
    // A new title, so that a prompt opened by an earlier case is not taken for this one's.
    TitleScreen = std::make_shared<TTitleScreen>();
    TitleScreen->SpecialLoad(1, 1);
    EXPECT_EQ(bool(TitleScreen->EnterName), c.prompt);
    if (c.prompt) {
      EXPECT_FALSE(Game->CurrentProfile);
      continue;
    }
    ASSERT_TRUE(Game->CurrentProfile);
    EXPECT_EQ(Game->CurrentProfile->Name, c.loaded);
    EXPECT_EQ(Game->ProfileName, c.loaded);
    // This holds for Bob as well, who had no file before: loading the settings' name creates it,
    // while no PROFILE NAME line is written.
    EXPECT_TRUE(Exists(ProfileFile(c.loaded)));
    EXPECT_EQ(Settings().find("PROFILE NAME=" + platform::ToUtf8(c.loaded) + "\r\n") != std::string::npos,
              c.settingsRewritten);
  }
  // Joined to the profiles path, the name ../x leads one folder up, so it has to be turned down
  // before a file is made there.
  EXPECT_FALSE(Exists(Game->SubPath + u"x.dat"));
}

TEST_F(TitleTest, AnUnreadableProfileFolderIsFatal) {
  // This folder is never made. The fatal end arrives as an exception under test, which leaves the
  // message box's text to be read afterwards.
  Game->ProfilePath = TempFolder() + u"missing/";
  EXPECT_THROW(TitleScreen->SpecialLoad(1, 1), platform::test::TProcessEnd);
  EXPECT_EQ(platform::test::LastMessageBoxText(), u"Failed to read directory '" + Game->ProfilePath + u"'");
}

TEST_F(TitleTest, TheFirstStartWaitsForANewNameThenWelcomesThePlayer) {
  WriteProfiles({});
  LoadAndStart();
  EXPECT_EQ(Game->CurrentTScreen, TitleScreen);
  ASSERT_TRUE(TitleScreen->EnterName);
  EXPECT_EQ(TitleScreen->EnterName->Active, 1);
  // Without a Cancel button there is no way to close the prompt but a name it accepts.
  EXPECT_FALSE(TitleScreen->EnterName->Menu->FindButton(u"Cancel"));
  EXPECT_FALSE(TitleScreen->Welcome);
  EXPECT_EQ(SparkleParticles->Count(), 6);

  // The hidden menu takes no click, and Escape does not leave the prompt.
  Click(u"play");
  TitleScreen->Draw();
  Type(u"\x1b");
  // An accepted click on "play" would have started the fade, so an idle fade shows that the click
  // was lost.
  EXPECT_EQ(Game->GameFade->Active, 0);
  EXPECT_EQ(TitleScreen->EnterName->Active, 1);

  // A name that has a profile already is refused with its message.
  WriteProfiles({"Bob.dat"});
  // Bob's file was written after the title had loaded, so the check must look at the folder when
  // Enter comes and not at an earlier list. The lower case shows that letter case makes no
  // difference.
  Type(u"bob\r");
  ASSERT_TRUE(TitleScreen->EnterName);
  ASSERT_TRUE(TitleScreen->EnterName->DialogOK);
  EXPECT_EQ(TitleScreen->EnterName->DialogOK->Caption->Text, GameText->FindString(u"Profile Exists"));
  EXPECT_FALSE(Game->CurrentProfile);
  // Enter closes the message; the prompt takes typing again.
  HitKey(platform::key::ENTER);
  TitleScreen->Logic();
  EXPECT_FALSE(TitleScreen->EnterName->DialogOK);
  // Text and position are reset together, so that the next name starts from nothing and is not
  // added to "bob".
  TitleScreen->EnterName->TextInput->Text.clear();
  TitleScreen->EnterName->TextInput->CurrentChar = 1;

  Type(u"ann\r");
  EXPECT_FALSE(TitleScreen->EnterName);
  ASSERT_TRUE(Game->CurrentProfile);
  // Typed as "ann": the prompt makes the first letter a capital, and that form names the profile,
  // its file and the setting.
  EXPECT_EQ(Game->CurrentProfile->Name, u"Ann");
  EXPECT_EQ(Game->ProfileName, u"Ann");
  EXPECT_EQ(platform::FileSize(ProfileFile(u"Ann")), TProfile::FILE_SIZE);
  EXPECT_NE(Settings().find("PROFILE NAME=Ann\r\n"), std::string::npos);
  EXPECT_TRUE(Exists(Game->SubPath + u"inichanged.dat"));
  ASSERT_TRUE(TitleScreen->Welcome);
  EXPECT_EQ(TitleScreen->Welcome->Text, GameText->FindString(u"Welcome") + u" Ann");
  EXPECT_EQ(TitleScreen->Welcome->X, 415.0f);
  TitleScreen->Draw();
}

TEST_F(TitleTest, PlayLeadsToTheIntroductionOnlyFromTheFirstLevel) {
  struct Case {
    // Level 0 stands for a profile that has not reached a level yet, and it is treated like level
    // 1.
    int level;
    bool book;
  } cases[] = {{1, true}, {0, true}, {2, false}, {6, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    // The case before left its fade running and may have marked the book; both are put back, or
    // the checks of a later case would see old values.
    Game->GameFade = std::make_shared<TGameFade>();
    BookScreen->ShowTornado = 0;
    BookScreen->FinalDestination.reset();
    TitleScreen = std::make_shared<TTitleScreen>();
    LevelSelectScreen = std::make_shared<TLevelSelectScreen>();
    // Taken before "play" is clicked, so the checks compare with this very screen.
    const std::shared_ptr<TScreen> map = LevelSelectScreen;
    StartWithPlayer(u"Amy", c.level);
    // Enter clicks the menu's OK button, "play".
    HitKey(platform::key::ENTER);
    TitleScreen->Logic();
    EXPECT_EQ(Game->GameFade->Active, 1);
    EXPECT_EQ(Game->GameFade->Length, int(Game->CalcAnimLength(DefaultFadeTime)));
    // The game began: the player holds the profile's level.
    EXPECT_EQ(GameScreen->Player->Level, std::max(1, c.level));
    if (c.book) {
      EXPECT_EQ(Game->DestinationTScreen, BookScreen);
      EXPECT_EQ(BookScreen->ShowTornado, 1);
      // The book is only a stop on the way: the fade leads to it, and it is told to go on to the
      // map.
      EXPECT_EQ(BookScreen->FinalDestination, map);
    } else {
      EXPECT_EQ(Game->DestinationTScreen, map);
      EXPECT_EQ(BookScreen->ShowTornado, 0);
    }
  }
}

TEST_F(TitleTest, OptionsHelpAndExit) {
  // There must be a real channel here. With none, the comparison below would hold null against
  // null and report fading music for options and help too.
  Game->MusicChannel = platform::NewChannel();
  struct Case {
    const char* what;
    const char16_t* button;  // null: F1
    bool musicFades;
  } cases[] = {{"options", u"titleoptions", false}, {"F1", nullptr, false}, {"exit", u"exit", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Game->GameFade = std::make_shared<TGameFade>();
    Game->DestinationTScreen.reset();
    OptionsScreen->Destination.reset();
    TitleScreen = std::make_shared<TTitleScreen>();
    StartWithPlayer(u"Amy", 3);
    if (c.button) {
      Click(c.button);
    } else {
      HitKey(platform::key::F1);
      TitleScreen->Logic();
    }
    EXPECT_EQ(Game->GameFade->Active, 1);
    // Leaving the game takes the music down with the fade; options and help hand the fade no music
    // channel, so the tune goes on.
    EXPECT_EQ(Game->GameFade->Channel == Game->MusicChannel, c.musicFades);
    // The null test comes first because a string view must not be built from a null pointer. The
    // view compares the characters, where two plain pointers would compare addresses.
    if (c.button && c.button == std::u16string_view(u"titleoptions")) {
      EXPECT_EQ(Game->DestinationTScreen, OptionsScreen);
      // Options is told to come back to the title.
      EXPECT_EQ(OptionsScreen->Destination, TitleScreen);
    } else if (!c.button) {
      EXPECT_EQ(Game->DestinationTScreen, std::static_pointer_cast<TScreen>(InstructionsScreen));
      EXPECT_EQ(InstructionsScreen->Destination, TitleScreen);
    } else {
      EXPECT_EQ(Game->DestinationTScreen, Game->ExitScreen);
    }
  }
  // Escape is the framework's: to the exit screen.
  TitleScreen->SetEscDestination();
  EXPECT_EQ(Game->DestinationTScreen, Game->ExitScreen);
}

TEST_F(TitleTest, ThePlayerManagerTakesOverAndTheWelcomeFollowsTheChoice) {
  WriteProfiles({"Amy.dat", "Bob.dat"});
  Game->ProfileName = u"Amy";
  LoadAndStart();
  ASSERT_TRUE(TitleScreen->Welcome);
  EXPECT_EQ(TitleScreen->Welcome->Text, GameText->FindString(u"Welcome") + u" Amy");
  Click(u"changeplayer");
  ASSERT_TRUE(TitleScreen->PlayerManager);
  // The reference is good only while the title keeps its manager. Accepting a player below
  // destroys it, so m is not used after that.
  TPlayerManager& m = *TitleScreen->PlayerManager;
  EXPECT_EQ(m.Active, 1);
  EXPECT_EQ(m.Limit, 6);
  EXPECT_EQ(m.ListBox->Value, u"Amy");
  TitleScreen->Draw();

  // The hidden menu takes no click while the manager is open.
  Click(u"exit");
  EXPECT_EQ(Game->GameFade->Active, 0);
  ASSERT_TRUE(TitleScreen->PlayerManager);

  // The nested dialogs are the game's: a question before deleting, which
  // names the player.
  m.DeleteProfileCheck();
  ASSERT_TRUE(m.DialogYesNo);
  EXPECT_EQ(m.DialogYesNo->Caption->Text, u"Are you sure you want to delete Amy?");
  std::shared_ptr<TButton> no = m.DialogYesNo->Menu->FindButton(u"No");
  ASSERT_TRUE(no);
  // This button belongs to the nested dialog's menu, which Click() does not search, so the pointer
  // is aimed by hand.
  Pointer(int(no->x) + no->w / 2, int(no->y) + no->h / 2, true);
  TitleScreen->Logic();
  EXPECT_FALSE(m.DialogYesNo);

  // The list counts from zero: Amy is 0 and Bob is 1.
  m.ListBox->SetIndex(1);
  HitKey(platform::key::ENTER);
  TitleScreen->Logic();
  EXPECT_FALSE(TitleScreen->PlayerManager);
  ASSERT_TRUE(Game->CurrentProfile);
  EXPECT_EQ(Game->CurrentProfile->Name, u"Bob");
  ASSERT_TRUE(TitleScreen->Welcome);
  EXPECT_EQ(TitleScreen->Welcome->Text, GameText->FindString(u"Welcome") + u" Bob");
}

TEST_F(TitleTest, ThePlayerManagerRefusesASeventhPlayerWithTheGamesMessage) {
  // Six files fill the manager's limit of 6 exactly, so the next player is one too many.
  WriteProfiles({"A.dat", "B.dat", "C.dat", "D.dat", "E.dat", "F.dat"});
  Game->ProfileName = u"A";
  LoadAndStart();
  Click(u"changeplayer");
  ASSERT_TRUE(TitleScreen->PlayerManager);
  TPlayerManager& m = *TitleScreen->PlayerManager;
  EXPECT_EQ(m.CreateProfile(), 0);
  ASSERT_TRUE(m.DialogOK);
  // The refusal comes before a name is asked for, so no prompt may have opened.
  EXPECT_FALSE(m.EnterName);
  EXPECT_EQ(m.DialogOK->Caption->Text, GameText->FindString(u"Cannot Create"));
}

TEST_F(TitleTest, FirefliesDriftAndLeaveWithTheScreen) {
  StartWithPlayer(u"Amy", 1);
  ASSERT_EQ(SparkleParticles->Count(), 6);
  std::shared_ptr<TParticle> first = SparkleParticles->First();
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->AnimCounterDir == 0 || first->AnimCounterDir == 1);
  EXPECT_GE(first->x, 0.0f);
  EXPECT_LE(first->x, float(ScreenWidth));
  const float heading = first->AnimCounter;
  // Called directly and not through Logic(), so that exactly one turn lies between the two
  // readings.
  TitleScreen->FirefliesManage();
  // The heading turns by one tick's Delta, wrapping within 0..360.
  float turned = first->AnimCounter - heading;
  // Undoes the wrap. With a Delta of 1, a turn from 359.5 to 0.5 reads as -359, and adding 360
  // gives the true 1. The sign is dropped afterwards because a firefly may turn either way.
  if (turned > 180) turned -= 360;
  if (turned < -180) turned += 360;
  EXPECT_FLOAT_EQ(std::abs(turned), Delta);
  // Kill must take the fireflies out of the shared list, or they would fly on over the next
  // screen.
  TitleScreen->Kill();
  EXPECT_EQ(SparkleParticles->Count(), 0);
  EXPECT_FALSE(TitleScreen->Image || TitleScreen->Menu || TitleScreen->Welcome);
}

TEST_F(TitleTest, TheNameCheckAndTheNamePrompts) {
  WriteProfiles({"Bob.dat"});
  struct Case {
    const char16_t* name;
    // 1 means the name is free, -1 that it is taken. Bobby beside Bob shows that whole names are
    // compared and not their beginnings.
    int answer;
  } checks[] = {{u"Bob", -1}, {u"BOB", -1}, {u"Bobby", 1}, {u"Ann", 1}};
  for (const Case& c : checks) {
    SCOPED_TRACE(platform::ToUtf8(c.name));
    // Starts with a text, so that a free name is seen to clear the message and not merely leave it
    // alone.
    TString message = u"old";
    EXPECT_EQ(CheckProfileExists(c.name, message), c.answer);
    EXPECT_EQ(message, c.answer == -1 ? GameText->FindString(u"Profile Exists") : TString());
  }

  for (int allowCancel : {0, 1}) {
    SCOPED_TRACE(allowCancel);
    std::shared_ptr<TDialogTextInput> d = CreateEnterNameDialog(allowCancel);
    ASSERT_TRUE(d && d->TextInput && d->Menu);
    EXPECT_EQ(bool(d->Menu->FindButton(u"Cancel")), allowCancel == 1);
    EXPECT_EQ(d->TextInput->MaxLength, 100);
    EXPECT_EQ(d->TextInput->MaxPixelWidth, 230);
    EXPECT_EQ(d->TextInput->MaxCharCode, 255);
    // An accepted name becomes a file name with .dat added, so slashes and colons must not get
    // into it.
    for (char16_t banned : {u'/', u'\\', u':', u'_', u'@'})
      EXPECT_NE(d->TextInput->BannedChars.find(banned), TString::npos) << int(banned);
    // The prompt runs the same check that the table above tries out on its own.
    EXPECT_EQ(d->ErrorCheckFunc, &CheckProfileExists);
    EXPECT_EQ(d->MenuOY, 418);
    d->Kill();
  }
}

}  // namespace
