// Player manager: the profile list read from the folder (only exact ".dat",
// names that cannot be files left out) with the current player highlighted;
// the list's place between caption and menu, holding as many lines as it may
// show; choosing a player (the same profile object reloaded, the settings
// written); Cancel and Escape, including the switch away from a deleted
// current player; deleting with its refusal, confirmation and new selection
// (after deleting the current player, the one leaving would choose);
// creating through the name entry with the limit, the name rules and the
// acceptance; the nested dialogs taking the input while shown; and the
// fallback message box.
#include "toolkit/playermanager.h"

#include <gtest/gtest.h>
#include <algorithm>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "core/color.h"
#include "core/inifile.h"
#include "core/profile.h"
#include "platform/display.h"
#include "platform/draw.h"
#include "platform/files.h"
#include "platform/font.h"
#include "platform/testing.h"
#include "support/screenfixture.h"
#include "toolkit/button.h"
#include "toolkit/dialogtextinput.h"
#include "toolkit/font.h"
#include "toolkit/listbox.h"
#include "toolkit/menu.h"
#include "toolkit/shapes.h"
#include "toolkit/textinput.h"

namespace {

// SetUp asserts that this font loads, so every test here fails on a machine without it at this
// path. Caption and list lines are measured with it at size 20.
const char16_t* const kFontPath = u"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Stand-ins for the game's dialog and profile hooks, recording their calls.
std::shared_ptr<platform::TFontFace> gFont;
// The hooks are free functions and can't reach the fixture, so what they record lives at file
// level. SetUp empties the vectors, otherwise one test would see the calls of the test before it.
std::vector<TString> errors, questions, created, toldDeleted;
std::vector<int> prompts;
bool fileThereWhenTold = false;

// The dialog is returned already started. The manager keeps it in DialogOK and passes its own
// ticks on to it until it closes.
std::shared_ptr<TDialogOK> ShowError(const TString& message) {
  errors.push_back(message);
  auto d = TDialogOK::Create(message, nullptr, 0, 0, 0, u"");
  d->Start();
  return d;
}
std::shared_ptr<TDialogYesNo> AskYesNo(const TString& message) {
  questions.push_back(message);
  auto d = TDialogYesNo::Create(message, nullptr, 0, 0, 0, 1, 50, u"");
  d->Start();
  return d;
}
// Unlike the two hooks above, this one returns the dialog without calling Start. The recorded
// allowCancel lets a test check that the manager asked for an entry that can be cancelled.
std::shared_ptr<TDialogTextInput> EnterNamePrompt(int allowCancel) {
  prompts.push_back(allowCancel);
  auto d = TDialogTextInput::Create(u"", u"", 100, nullptr, 400, 0, 0, 230, u"");
  d->MenuCreate(allowCancel, 20);
  d->SetupText(gFont, TColor::Create(255, 255, 255, 1.0f), nullptr, 0, nullptr);
  return d;
}
// Does what the manager expects of a create hook: the new name becomes the current profile in
// Game. Load also makes the file when there is none, which is how the new player gets into the
// folder and the list.
int CreateAndLoad(const TString& name) {
  created.push_back(name);
  Game->ProfileName = name;
  Game->CurrentProfile = TProfile::Create(name);
  Game->CurrentProfile->Load();
  Game->IniUpdate(1);
  return 0;
}
// Records the name but leaves Game and the folder untouched, for the case where a creation yields
// no player.
int CreateNothing(const TString& name) {
  created.push_back(name);
  return 0;
}
// The file has to be looked up during the call: by the time the tick returns it is gone, and a
// test could no longer tell whether the hook ran before or after the removal.
int TellDelete(const TString& name) {
  toldDeleted.push_back(name);
  fileThereWhenTold = platform::PathKind(Game->ProfilePath + name + u".dat") == platform::PATH_FILE;
  return 0;
}

class PlayerManagerTest : public testsupport::TScreenTest {
 protected:
  void SetUp() override {
    TScreenTest::SetUp();
    // The size matters to the layout tests: 80 wide gives the button spacing of 80 + 10, and 40
    // high enters the menu's vertical position.
    for (const char* b : {"OK", "Create", "Delete", "Cancel", "Yes", "No"}) {
      WritePicture(std::string("menus/") + b + ".png", 80, 40, 0xFF808080);
    }
    // On the 800 by 600 screen a centred 500 by 400 panel starts at (800 - 500) / 2 = 150 and (600
    // - 400) / 2 = 100. The colour is what the drawing tests look for outside the list box.
    WritePicture("graphics/panel.png", 500, 400, 0xFF203040);
    WriteSound("sound/buttonMO.wav");
    WriteSound("sound/buttonclick.wav");
    gFont = platform::LoadFontFile(kFontPath, 20);
    ASSERT_TRUE(gFont) << "DejaVuSans missing";
    panel = platform::LoadImageFile(TempFolder() + u"graphics/panel.png", 0);
    ASSERT_TRUE(panel);
    Game->SubPath = TempFolder();
    // Given without an extension; the settings end up in "quillomar.ini", which Settings() reads
    // back.
    Game->Ini->FileName = TempFolder() + u"quillomar";
    Game->ProfilePath = TempFolder() + u"profiles/";
    ASSERT_TRUE(platform::MakeFolder(Game->ProfilePath, true));
    // A fatal error then throws TProcessEnd instead of ending the test program, which the test
    // without a name entry hook depends on.
    platform::test::ThrowOnEndProcess(true);
    errors.clear();
    questions.clear();
    created.clear();
    toldDeleted.clear();
    prompts.clear();
  }
  // The face is held by a global, so it is let go here, before the base fixture tears down, rather
  // than lingering until the next SetUp replaces it.
  void TearDown() override {
    gFont.reset();
    TScreenTest::TearDown();
  }

  // A profile file whose level tells the players apart.
  void MakeProfile(const TString& name, int level) {
    // Writes the file without touching Game, so the current player stays as it was.
    auto p = TProfile::Create(name);
    p->CurrentLevel = level;
    p->Save();
  }
  // Puts a new profile object into Game, so a test comparing object identity must take its pointer
  // after this call. For a name without a file, Load creates one.
  void MakeCurrent(const TString& name) {
    Game->CurrentProfile = TProfile::Create(name);
    Game->CurrentProfile->Load();
    Game->ProfileName = name;
  }
  // Opens a manager with its hooks in place before Start. Afterwards the list is filled, the
  // current player is highlighted and Escape is held through IgnoreEscapeKey, so profiles and the
  // current player must be set up first. DeleteProfileUserFunction is left for the tests that need
  // it.
  std::shared_ptr<TPlayerManager> Open(int limit = 6) {
    auto m = TPlayerManager::Create(u"Choose Player", panel, 0, 0, 0, limit, u"");
    m->SetupCaption(gFont, TColor::Create(0, 255, 0, 1.0f), nullptr, nullptr);
    m->ListBox->SetupFont(gFont, TColor::Create(255, 255, 255, 1.0f), nullptr, nullptr, nullptr);
    m->ErrorDialogFunc = ShowError;
    m->DialogYesNoFunc = AskYesNo;
    m->EnterNamePromptFunc = EnterNamePrompt;
    m->CreateProfileFunc = CreateAndLoad;
    m->Start();
    return m;
  }
  static std::vector<TString> Names(const TPlayerManager& m) {
    std::vector<TString> out;
    for (auto& s : *m.ListBox->Strings) out.push_back(*s);
    return out;
  }
  // One tick of the manager with the input of that tick cleared after it.
  static int Tick(TPlayerManager& m) {
    // The flush limits a key or click to a single tick. Without it a later Manage could act on the
    // same input again, for example closing a message and then the manager behind it.
    const int r = m.Manage();
    FlushInput();
    return r;
  }
  static int ClickRow(TPlayerManager& m, int row) {
    const TBox& box = *m.ListBox->Box;
    Pointer(int(box.X) + 5, int(box.Y + float(row * m.ListBox->LineHeight + m.ListBox->LineHeight / 2)), true);
    return Tick(m);
  }
  // Clicks a button of the manager or of the nested dialog d.
  static int ClickButton(TPlayerManager& m, const TString& name, TDialog* d = nullptr) {
    // The nested dialog only supplies the position. The click still goes through the manager's
    // Manage, which has to hand it on.
    auto b = (d ? d : &m)->Menu->FindButton(name);
    EXPECT_TRUE(b) << platform::ToUtf8(name);
    // A missing button is reported as a failure and returns 0 instead of dereferencing null, so
    // the rest of the test still runs.
    if (!b) return 0;
    Pointer(int(b->x) + b->w / 2, int(b->y) + b->h / 2, true);
    return Tick(m);
  }
  static int Key(TPlayerManager& m, int code) {
    HitKey(code);
    return Tick(m);
  }
  TString ProfileFile(const TString& name) const { return Game->ProfilePath + name + u".dat"; }
  bool Exists(const TString& path) const { return platform::PathKind(path) != platform::PATH_NONE; }
  // Reads the file from disk on every call, so a test sees what was really written and not what
  // Game->Ini holds in memory.
  TString Settings() const {
    TString text;
    platform::ReadWholeText(TempFolder() + u"quillomar.ini", text);
    return text;
  }

  std::shared_ptr<platform::TImage> panel;
};

TEST_F(PlayerManagerTest, ListsExactDatFilesWithUsableNamesAndHighlightsTheCurrentPlayer) {
  // The files are empty because the list is built from names alone. Left out are the wrong case, a
  // longer or missing extension, an empty or blank name and one with a line break. "two.dots.dat"
  // loses just its last extension.
  for (const char* f : {"Bob.dat", "anna.dat", "notes.DAT", "player.dat.bak", "x.txt", "noext", ".dat", "a\nb.dat",
                        "   .dat", "two.dots.dat"}) {
    WriteFile(std::string("profiles/") + f, "");
  }
  MakeCurrent(u"Bob");
  auto m = Open();
  // The order ignores case: by plain character codes "Bob" would come before "anna", since B is 66
  // and a is 97.
  EXPECT_EQ(Names(*m), (std::vector<TString>{u"anna", u"Bob", u"two.dots"}));
  EXPECT_EQ(m->ListBox->Index, 1);
  EXPECT_EQ(m->ListBox->Value, u"Bob");
  EXPECT_EQ(m->Limit, 6);
  EXPECT_EQ(m->ListBox->Limit, 6);

  MakeCurrent(u"Nobody");  // its file is made now, but the list is older
  m->HighlightCurrentPlayer();
  EXPECT_EQ(m->ListBox->Index, -1);
  m->FillList();
  m->HighlightCurrentPlayer();
  EXPECT_EQ(m->ListBox->Value, u"Nobody");

  // With no current profile the earlier highlight must be cleared, not left on the last player.
  Game->CurrentProfile.reset();
  m->HighlightCurrentPlayer();
  EXPECT_EQ(m->ListBox->Index, -1);
}

TEST_F(PlayerManagerTest, ListSitsBetweenCaptionAndMenuAndButtonsFormARow) {
  MakeProfile(u"Ann", 1);
  auto m = Open();
  EXPECT_EQ(m->w, 500);
  EXPECT_EQ(m->h, 400);
  EXPECT_EQ(m->x, 150);
  EXPECT_EQ(m->y, 100);
  const char16_t* order[] = {u"OK", u"Create", u"Delete", u"Cancel"};
  for (int i = 0; i < 4; ++i) {
    auto b = m->Menu->FindButton(order[i]);
    ASSERT_TRUE(b);
    // Offsets from the OK button are 0, 90, 180 and 270: a button width of 80 plus a gap of 10 for
    // each step.
    EXPECT_EQ(b->x, m->Menu->FindButton(u"OK")->x + float(i * (80 + 10))) << i;
    EXPECT_EQ(b->y, float(100 + 400 - 40 - 20)) << i;
  }
  EXPECT_EQ(m->Menu->FindButton(u"OK")->OKButton, 1);

  // This reference is read again after BoxSize further down, so the test relies on the list box
  // changing its TBox in place instead of replacing it.
  const TBox& box = *m->ListBox->Box;
  const float captionBottom = m->Caption->Y + m->Caption->H;
  const int line = m->ListBox->LineHeight;
  EXPECT_EQ(line, gFont->LineHeight() + 10);
  // Height left for the list once the margins, the caption and the buttons are taken off. The
  // integer division below then cuts it to whole lines: with a caption of 24 this is 256, and
  // lines of 34 give 256 / 34 = 7, so 238.
  const int available = int(400.0f - 40.0f - m->Caption->H - 40.0f - 40.0f);
  EXPECT_EQ(box.X, 170.0f);
  EXPECT_EQ(box.W, 460.0f);
  EXPECT_EQ(box.H, float(available / line * line));
  // The box is centred between the caption's bottom and the menu's top. The space is cut to an int
  // before the box height is subtracted, and the expected value has to round at the same point to
  // match exactly.
  EXPECT_EQ(box.Y, captionBottom + (float(int(m->Menu->y - captionBottom)) - box.H) / 2.0f);

  // The new values take effect in BoxSize. A set BoxY replaces the centring, the tweak shifts the
  // box from 170 to 163, and the item limit shrinks it to 3 of the taller lines.
  m->BoxY = 150;
  m->BoxXTweak = -7;
  m->LimitBoxHeightToMaxItems = 1;
  m->LineHeightAddition = 4;
  m->Limit = 3;
  m->BoxSize();
  EXPECT_EQ(m->ListBox->LineHeight, line + 4);
  EXPECT_EQ(box.H, float(3 * (line + 4)));
  EXPECT_EQ(box.X, 163.0f);
  EXPECT_EQ(box.Y, 150.0f);
}

TEST_F(PlayerManagerTest, ChoosingReloadsTheSameProfileObjectAndWritesTheSettings) {
  MakeProfile(u"Ann", 7);
  MakeProfile(u"Bob", 12);
  MakeCurrent(u"Ann");
  // Neither change is saved. They mark the object in memory, so anything the reload fails to reset
  // would show up in Bob's profile.
  Game->CurrentProfile->HintsSet(1);
  Game->CurrentProfile->Score = 999;
  // The object itself must survive the choice, since other holders of the profile would otherwise
  // keep the previous player.
  TProfile* before = Game->CurrentProfile.get();
  auto m = Open();
  EXPECT_EQ(Game->IgnoreEscapeKey, 1);

  EXPECT_EQ(ClickRow(*m, 1), 0);
  EXPECT_EQ(m->ListBox->Value, u"Bob");
  EXPECT_EQ(ClickButton(*m, u"OK"), 1);
  EXPECT_EQ(m->Active, 0);
  EXPECT_EQ(Game->IgnoreEscapeKey, 0);
  EXPECT_EQ(Game->CurrentProfile.get(), before);
  EXPECT_EQ(Game->CurrentProfile->Name, u"Bob");
  EXPECT_EQ(Game->CurrentProfile->CurrentLevel, 12);
  EXPECT_EQ(Game->CurrentProfile->Score, 0);  // nothing of Ann's is left
  EXPECT_EQ(Game->CurrentProfile->HintsShown[50], 0);
  EXPECT_EQ(Game->ProfileName, u"Bob");
  EXPECT_NE(Settings().find(u"PROFILE NAME=Bob"), TString::npos);
  // This marker appears with a settings write. The cancel test uses its absence to show that
  // nothing was written.
  EXPECT_TRUE(Exists(TempFolder() + u"inichanged.dat"));

  // A double click chooses too; OK without a selection does nothing.
  MakeCurrent(u"Bob");
  auto d = Open();
  // No ticks pass between the two clicks, so the second one falls inside the double click window
  // and accepts without the OK button.
  EXPECT_EQ(ClickRow(*d, 0), 0);
  EXPECT_EQ(ClickRow(*d, 0), 1);
  EXPECT_EQ(Game->ProfileName, u"Ann");

  auto none = Open();
  none->ListBox->ClearIndex();
  EXPECT_EQ(ClickButton(*none, u"OK"), 0);
  EXPECT_EQ(none->Active, 1);
}

TEST_F(PlayerManagerTest, ChoosingAPlayerWhoseFileVanishedMakesAFreshProfile) {
  MakeProfile(u"Ann", 7);
  MakeProfile(u"Bob", 12);
  MakeCurrent(u"Ann");
  auto m = Open();
  ClickRow(*m, 1);
  // Removed after the list was read, so the manager still offers a name that no longer has a file.
  ASSERT_TRUE(platform::RemoveFile(ProfileFile(u"Bob")));
  EXPECT_EQ(ClickButton(*m, u"OK"), 1);
  // Level 1 is the fresh value. A 7 would mean that Ann's data stayed in the reused object, a 12
  // that Bob's old file was still read.
  EXPECT_EQ(Game->CurrentProfile->CurrentLevel, 1);
  // A separate object reads the file, so Ann's level would be caught on disk as well as in the
  // object in use.
  auto reread = TProfile::Create(u"Bob");
  EXPECT_EQ(reread->Load(), 1);
  EXPECT_EQ(reread->CurrentLevel, 1);  // not Ann's level 7
}

TEST_F(PlayerManagerTest, CancelAndEscapeLeaveAndMoveOffADeletedCurrentPlayer) {
  MakeProfile(u"Ann", 3);
  MakeProfile(u"Bob", 4);
  MakeCurrent(u"Bob");
  auto m = Open();
  EXPECT_EQ(Key(*m, 27), -1);
  EXPECT_EQ(m->Active, 0);
  EXPECT_EQ(Game->ProfileName, u"Bob");
  // The current player's file still exists, so leaving has no reason to switch or to write the
  // settings.
  EXPECT_FALSE(Exists(TempFolder() + u"inichanged.dat"));  // nothing changed

  // Bob deletes himself, then leaves: Ann, the first name, takes over.
  auto d = Open();
  ASSERT_EQ(d->ListBox->Value, u"Bob");
  ClickButton(*d, u"Delete");
  // 89 is the Y key, which answers Yes. The tick returns 0 because the manager stays open after a
  // delete.
  HitKey(89);
  EXPECT_EQ(Tick(*d), 0);
  EXPECT_FALSE(Exists(ProfileFile(u"Bob")));
  EXPECT_EQ(ClickButton(*d, u"Cancel"), -1);
  EXPECT_EQ(Game->ProfileName, u"Ann");
  EXPECT_EQ(Game->CurrentProfile->Name, u"Ann");
  EXPECT_EQ(Game->CurrentProfile->CurrentLevel, 3);
  EXPECT_NE(Settings().find(u"PROFILE NAME=Ann"), TString::npos);

  // With every file gone behind its back the current player stays.
  auto e = Open();
  platform::RemoveFile(ProfileFile(u"Ann"));
  // The refill leaves an empty list, so leaving finds no name to switch to. It must still close
  // with -1 and keep the profile in memory.
  e->FillList();
  EXPECT_EQ(Key(*e, 27), -1);
  EXPECT_EQ(Game->CurrentProfile->Name, u"Ann");
}

TEST_F(PlayerManagerTest, DeletingAsksFirstAndSelectsTheNameThatMovedUp) {
  for (const char16_t* n : {u"Ann", u"Bob", u"Cy", u"Dee"}) MakeProfile(n, 1);
  MakeCurrent(u"Ann");
  auto m = Open();
  m->DeleteProfileUserFunction = TellDelete;

  ClickRow(*m, 1);
  EXPECT_EQ(ClickButton(*m, u"Delete"), 0);
  ASSERT_TRUE(m->DialogYesNo);
  EXPECT_EQ(questions, (std::vector<TString>{u"Are you sure you want to delete this player?"}));
  // The manager holds Escape itself. If the nested question released it on closing, Escape would
  // be free while the manager is still open, which the check after the No answer would catch.
  EXPECT_EQ(m->DialogYesNo->ReenableEscapeKey, 0);
  // While the question is shown the manager's own buttons take nothing.
  EXPECT_EQ(ClickButton(*m, u"OK"), 0);
  EXPECT_EQ(Game->ProfileName, u"Ann");
  HitKey(78);  // No
  EXPECT_EQ(Tick(*m), 0);
  EXPECT_FALSE(m->DialogYesNo);
  EXPECT_TRUE(Exists(ProfileFile(u"Bob")));
  EXPECT_EQ(Game->IgnoreEscapeKey, 1);  // the manager still holds Escape

  struct Case {
    int row;
    const char16_t* gone;
    // Deleting row 1 of Ann, Bob, Cy, Dee moves Cy into row 1, and he is selected. Deleting row 2
    // of Ann, Cy, Dee leaves no row 2, so the selection falls back to the new last line, Cy again.
    const char16_t* selected;
  } cases[] = {{1, u"Bob", u"Cy"}, {2, u"Dee", u"Cy"}};
  for (const Case& c : cases) {
    // Long after the first click on that name: not a double click.
    EXPECT_EQ(ClickRow(*m, c.row), 0);
    EXPECT_EQ(Key(*m, 46), 0);  // the Delete key
    HitKey(89);
    EXPECT_EQ(Tick(*m), 0);
    EXPECT_FALSE(Exists(ProfileFile(c.gone)));
    EXPECT_EQ(toldDeleted.back(), c.gone);
    EXPECT_TRUE(fileThereWhenTold);
    EXPECT_EQ(m->ListBox->Value, c.selected);
  }
  EXPECT_EQ(Names(*m), (std::vector<TString>{u"Ann", u"Cy"}));

  // Nothing selected: nothing asked.
  m->ListBox->ClearIndex();
  Key(*m, 46);
  EXPECT_FALSE(m->DialogYesNo);
  // Without a question to ask nothing is deleted.
  m->DialogYesNoFunc = nullptr;
  ClickRow(*m, 0);
  Key(*m, 46);
  EXPECT_TRUE(Exists(ProfileFile(u"Ann")));
}

TEST_F(PlayerManagerTest, DeletingTheCurrentPlayerShowsTheOneThatLeavingChooses) {
  OpenTestDisplay();
  struct Case {
    const char* way;
    int result;
  } cases[] = {{"Cancel", -1}, {"Escape", -1}, {"OK", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.way);
    // Made anew for each way of leaving, because the round before deleted Cy.
    for (const char16_t* n : {u"Ann", u"Bob", u"Cy", u"Dee"}) MakeProfile(n, 1);
    MakeCurrent(u"Cy");
    auto m = Open();
    ASSERT_EQ(m->ListBox->Index, 2);
    ClickButton(*m, u"Delete");
    HitKey(89);  // Yes
    EXPECT_EQ(Tick(*m), 0);
    ASSERT_FALSE(Exists(ProfileFile(u"Cy")));
    // Not Dee, who moved into Cy's place: leaving makes the first name current.
    EXPECT_EQ(m->ListBox->Index, 0);
    EXPECT_EQ(m->ListBox->Value, u"Ann");
    platform::Clear();
    m->Draw();
    const TBox& box = *m->ListBox->Box;
    const int line = m->ListBox->LineHeight;
    // Two pixels from the left edge the text doesn't interfere. The first row shows the
    // highlight's blue, and row 2, where Dee now stands, shows the plain black box, so the picture
    // agrees with Index.
    EXPECT_EQ(Pixel(int(box.X) + 2, int(box.Y) + line / 2), platform::PixelArgb(255, 0, 0, 150));
    EXPECT_EQ(Pixel(int(box.X) + 2, int(box.Y) + 2 * line + line / 2), platform::PixelArgb(255, 0, 0, 0));

    int r = 0;
    if (c.way == std::string("Escape")) {
      r = Key(*m, 27);
    } else {
      r = ClickButton(*m, platform::FromUtf8(c.way));
    }
    // The results differ, 1 for accepting and -1 for leaving, but the player chosen must be the
    // same in each case.
    EXPECT_EQ(r, c.result);
    EXPECT_EQ(Game->CurrentProfile->Name, u"Ann");
    EXPECT_EQ(Game->ProfileName, u"Ann");
  }
}

TEST_F(PlayerManagerTest, TheListBoxHoldsAsManyLinesAsItsLimitWhereTheyFit) {
  OpenTestDisplay();
  for (const char16_t* n : {u"Ann", u"Bob", u"Cy", u"Dee", u"Eve", u"Fay"}) MakeProfile(n, 1);
  MakeCurrent(u"Ann");
  auto m = Open();
  const TBox& box = *m->ListBox->Box;
  const int line = m->ListBox->LineHeight;
  const float captionBottom = m->Caption->Y + m->Caption->H;
  const int space = int(m->Menu->y - captionBottom);
  // The lines of the area that the margins leave, with the default margin.
  const int plain = int(400.0f - 40.0f - m->Caption->H - 40.0f - 40.0f) / line;
  // The last case needs a box that already holds more than its limit of 3, otherwise it would
  // prove nothing about keeping the size.
  ASSERT_GT(plain, 3);
  struct Case {
    int borderV, limit;
    int lines;
  } cases[] = {
      {80, 6, 6},              // the margins leave room for 4 lines only
      {80, 20, space / line},  // as many as the room between caption and menu holds
      {20, 3, plain},          // a box that already holds the limit keeps its size
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.limit * 100 + c.borderV);
    m->BoxBorderV = c.borderV;
    m->Limit = c.limit;
    // The manager and its list box each hold a limit. Start leaves them equal, so both are changed
    // together here.
    m->ListBox->Limit = c.limit;
    m->BoxSize();
    EXPECT_EQ(box.H, float(c.lines * line));
    EXPECT_EQ(m->ListBox->DisplayLines, c.lines);
    EXPECT_EQ(box.Y, captionBottom + (float(space) - box.H) / 2.0f);
  }

  // The sixth name is drawn inside the box, on its colour.
  m->BoxBorderV = 80;
  m->Limit = m->ListBox->Limit = 6;
  m->BoxSize();
  // A green box without a highlight gives every row the same background, so a pixel beside the
  // sixth name tells whether that row lies inside the box. Two pixels below the box the panel must
  // show again.
  m->ListBox->SetupBox(TColor::Create(0, 200, 0, 1.0f));
  m->ListBox->HighlightCol.reset();
  platform::SetClearColour(0, 0, 0);
  platform::Clear();
  m->Draw();
  EXPECT_EQ(Pixel(int(box.X) + 2, int(box.Y) + 5 * line + line / 2), platform::PixelArgb(255, 0, 200, 0));
  EXPECT_EQ(Pixel(int(box.X) + 2, int(box.Y + box.H) + 2), platform::PixelArgb(255, 0x20, 0x30, 0x40));
}

TEST_F(PlayerManagerTest, TheLastPlayerCannotBeDeleted) {
  MakeProfile(u"Ann", 1);
  MakeCurrent(u"Ann");
  auto m = Open();
  EXPECT_EQ(ClickButton(*m, u"Delete"), 0);
  ASSERT_TRUE(m->DialogOK);
  EXPECT_EQ(errors, (std::vector<TString>{u"The list must contain at least one player!"}));
  EXPECT_EQ(m->DialogOK->ReenableEscapeKey, 0);
  // The refusal comes before the question, so the player is never asked about a delete that can't
  // happen.
  EXPECT_TRUE(questions.empty());
  // Escape closes the message only, not the manager behind it.
  EXPECT_EQ(Key(*m, 27), 0);
  EXPECT_FALSE(m->DialogOK);
  EXPECT_EQ(m->Active, 1);
  EXPECT_EQ(Game->IgnoreEscapeKey, 1);
  EXPECT_TRUE(Exists(ProfileFile(u"Ann")));
  // With the message gone, the next Escape reaches the manager and closes it.
  EXPECT_EQ(Key(*m, 27), -1);
}

// The question before a delete names the chosen player where the message
// holds "%s" (the first one only); another message is asked as it is.
TEST_F(PlayerManagerTest, TheDeleteQuestionNamesTheChosenPlayer) {
  struct Case {
    const char16_t* message;
    int row;
    const char16_t* asked;
  } const cases[] = {
      {u"Delete %s?", 0, u"Delete Ann?"},
      {u"Delete %s?", 1, u"Delete Bob?"},
      {u"%s, %s?", 1, u"Bob, %s?"},
      {u"Are you sure you want to delete this player?", 1, u"Are you sure you want to delete this player?"},
  };
  MakeProfile(u"Ann", 1);
  MakeProfile(u"Bob", 1);
  MakeCurrent(u"Ann");
  for (const Case& c : cases) {
    SCOPED_TRACE(platform::ToUtf8(c.message));
    auto m = Open();
    m->MessageConfirmDelete = c.message;
    const auto names = Names(*m);
    const TString chosen = c.row == 0 ? u"Ann" : u"Bob";
    // The row is looked up in the list as shown, so the test doesn't depend on its order.
    const int row = int(std::find(names.begin(), names.end(), chosen) - names.begin());
    ClickRow(*m, row);
    // The hook appends, so without this the questions of earlier cases would still be in the
    // vector.
    questions.clear();
    ClickButton(*m, u"Delete");
    ASSERT_TRUE(m->DialogYesNo);
    EXPECT_EQ(questions, (std::vector<TString>{c.asked}));
    m->Kill();
  }
  // The managers were killed rather than left by a button or key, so the hold on Escape is cleared
  // by hand.
  Game->IgnoreEscapeKey = 0;
}

TEST_F(PlayerManagerTest, CreatingOpensAFileSafeNameEntryAndAcceptsTheNewPlayer) {
  MakeProfile(u"Ann", 1);
  MakeCurrent(u"Ann");
  auto m = Open();
  // Has to be set before Create is clicked, because the characters are appended to the built-in
  // ones when the name entry is set up.
  m->ExtraBannedChars = u"#@";
  EXPECT_EQ(ClickButton(*m, u"Create"), 0);
  EXPECT_EQ(prompts, (std::vector<int>{1}));
  ASSERT_TRUE(m->EnterName);
  // Points into the name entry, so it is last read before Enter is sent and the entry closes.
  const TTextInput& field = *m->EnterName->TextInput;
  EXPECT_EQ(field.BannedChars, u"\"|*\\/:;~?<>,+=%#@");
  EXPECT_EQ(field.MaxCharCode, 255);
  EXPECT_EQ(field.UppercaseFirstCharAsTyped, 1);
  EXPECT_EQ(m->EnterName->Active, 1);
  EXPECT_EQ(m->EnterName->ReenableEscapeKey, 0);

  for (char16_t c : TString(u"z/e#d\u0141")) {  // banned and over-255 characters never arrive
    QueueCharOwn(c);
    EXPECT_EQ(Tick(*m), 0);
  }
  EXPECT_EQ(field.Text, u"Zed");
  // Enter is delivered as a character and as a key in the same tick. That one tick must close the
  // entry, call the create hook and accept the new player, hence the result 1.
  QueueCharOwn(13);
  HitKey(13);
  EXPECT_EQ(m->Manage(), 1);
  EXPECT_EQ(created, (std::vector<TString>{u"Zed"}));
  EXPECT_EQ(Game->CurrentProfile->Name, u"Zed");
  EXPECT_EQ(Game->ProfileName, u"Zed");
  EXPECT_TRUE(Exists(ProfileFile(u"Zed")));
  EXPECT_EQ(m->Active, 0);
  EXPECT_EQ(Game->IgnoreEscapeKey, 0);
  EXPECT_EQ(Game->BlockKeys, 0);
}

TEST_F(PlayerManagerTest, WithoutAutoAcceptOrWhenCancelledTheManagerStaysOpen) {
  MakeProfile(u"Ann", 1);
  MakeCurrent(u"Ann");
  auto m = Open();
  m->AutoAcceptAfterCreate = 0;
  m->UpperFirstChar = 0;
  ClickButton(*m, u"Create");
  EXPECT_EQ(m->EnterName->TextInput->UppercaseFirstCharAsTyped, 0);
  // The closing \r accepts the entry. Without automatic acceptance even that tick returns 0, and
  // the manager refills its list and selects the new name.
  for (char16_t c : TString(u"bo\r")) {
    QueueCharOwn(c);
    EXPECT_EQ(Tick(*m), 0);
  }
  EXPECT_FALSE(m->EnterName);
  EXPECT_EQ(m->Active, 1);
  EXPECT_EQ(Names(*m), (std::vector<TString>{u"Ann", u"Bo"}));  // the entry upper-cases on acceptance
  EXPECT_EQ(m->ListBox->Value, u"Bo");

  ClickButton(*m, u"Create");
  ASSERT_TRUE(m->EnterName);
  // Both menus have a Cancel button. The one in the entry closes the entry alone, and the create
  // hook isn't called, so the count stays at 1.
  EXPECT_EQ(ClickButton(*m, u"Cancel", m->EnterName.get()), 0);
  EXPECT_FALSE(m->EnterName);
  EXPECT_EQ(m->Active, 1);
  EXPECT_EQ(created.size(), 1u);

  // A create hook that makes no profile leaves nothing to accept: the
  // manager goes on instead of waiting on the closed entry.
  m->AutoAcceptAfterCreate = 1;
  m->CreateProfileFunc = CreateNothing;
  m->ListBox->ClearIndex();
  // Ghost exists in memory only and has no line in the list, so together with the cleared
  // selection nothing is left that could be accepted.
  Game->CurrentProfile = TProfile::Create(u"Ghost");
  ClickButton(*m, u"Create");
  for (char16_t c : TString(u"x\r")) {
    QueueCharOwn(c);
    EXPECT_EQ(Tick(*m), 0);
  }
  EXPECT_FALSE(m->EnterName);
  EXPECT_EQ(Key(*m, 27), -1);
}

TEST_F(PlayerManagerTest, TheLimitRefusesANewPlayer) {
  for (int i = 0; i < 3; ++i) MakeProfile(u"P" + platform::IntToText(i), 1);
  MakeCurrent(u"P0");
  auto m = Open(3);
  EXPECT_EQ(ClickButton(*m, u"Create"), 0);
  // The limit is checked before the name entry hook is called: 3 players with a limit of 3 is
  // already full.
  EXPECT_TRUE(prompts.empty());
  EXPECT_FALSE(m->EnterName);
  EXPECT_EQ(errors, (std::vector<TString>{u"You cannot create any more players!"}));
  ClickButton(*m, u"OK", m->DialogOK.get());
  EXPECT_FALSE(m->DialogOK);

  // A limit of 0 means no limit, so the same three players don't stop the entry from opening.
  auto unlimited = Open(0);
  ClickButton(*unlimited, u"Create");
  EXPECT_TRUE(unlimited->EnterName);
}

TEST_F(PlayerManagerTest, CreateWithoutANameEntryHookIsFatal) {
  MakeProfile(u"Ann", 1);
  MakeCurrent(u"Ann");
  auto m = Open();
  m->EnterNamePromptFunc = nullptr;
  EXPECT_THROW(ClickButton(*m, u"Create"), platform::test::TProcessEnd);
}

TEST_F(PlayerManagerTest, WithoutAMessageHookTheFrameworkBoxWaitsForAKey) {
  OpenTestDisplay();
  MakeProfile(u"Ann", 1);
  MakeCurrent(u"Ann");
  auto m = Open();
  m->ErrorDialogFunc = nullptr;
  m->ListBox->SetIndex(0);
  std::atomic<bool> closed{false};
  // DeleteProfileCheck blocks inside the message box, so the key has to come from a second thread.
  // It is pressed again every 20 ms because a single press might arrive before the box is waiting
  // for input.
  std::thread player([&] {
    while (!closed) {
      platform::test::PushKey(4, 'a', true);
      platform::test::PushKey(4, 'a', false);
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  });
  m->DeleteProfileCheck();
  // The flag ends the loop, and the join has to come before the thread object goes out of scope,
  // since destroying a joinable std::thread terminates the program.
  closed = true;
  player.join();
  EXPECT_EQ(PolledInputMode, 0);
  EXPECT_FALSE(m->DialogOK);
  EXPECT_TRUE(Exists(ProfileFile(u"Ann")));
}

TEST_F(PlayerManagerTest, DrawsTheListOverThePanelAndDimsBehindNestedDialogs) {
  OpenTestDisplay();
  MakeProfile(u"Ann", 1);
  MakeProfile(u"Bob", 1);
  MakeCurrent(u"Ann");
  auto m = Open();
  m->ListBox->SetupBox(TColor::Create(0, 200, 0, 1.0f));
  m->ListBox->HighlightCol.reset();
  const TBox& box = *m->ListBox->Box;
  // The box's lower right corner, well away from the two names in the top rows, so the pixel shows
  // the plain box colour.
  const int bx = int(box.X + box.W) - 3, by = int(box.Y + box.H) - 3;
  platform::SetClearColour(0, 0, 0);
  platform::Clear();
  EXPECT_EQ(m->Draw(), 1);
  EXPECT_EQ(Pixel(bx, by), platform::PixelArgb(255, 0, 200, 0));
  EXPECT_EQ(Pixel(155, 105), platform::PixelArgb(255, 0x20, 0x30, 0x40));

  m->DimWhenShowingDialogs = 1;
  ClickRow(*m, 0);
  ClickButton(*m, u"Delete");
  ASSERT_TRUE(m->DialogYesNo);
  platform::Clear();
  m->Draw();
  // The shift picks out the green channel: 200 under a half-transparent black is 100, with 1
  // allowed for rounding.
  EXPECT_NEAR(int((Pixel(bx, by) >> 8) & 255), 100, 1);  // half dark

  // Turns off the manager's own picture but not the nested dialog's: the list area stays at the
  // cleared black while the Yes button still shows its grey.
  m->DrawDisabled = 1;
  platform::Clear();
  EXPECT_EQ(m->Draw(), 1);
  EXPECT_EQ(Pixel(bx, by), platform::PixelArgb(255, 0, 0, 0));
  const auto yes = m->DialogYesNo->Menu->FindButton(u"Yes");
  EXPECT_EQ(Pixel(int(yes->x) + 5, int(yes->y) + 5), platform::PixelArgb(255, 0x80, 0x80, 0x80));
}

}  // namespace
