// The story book: pages counted from the level's text (picture page, blank
// lines at the page breaks), typing letter by letter with blank lines
// skipped and a full page waiting for the next, clicks that complete and
// turn pages (one click through the event queue only completes a page), the
// arrow becoming the OK button only on the last page, where the book leads
// (the instructions once per profile, the caller's destination, with or
// without the music) and Escape; drawn pictures and text.
#include "game/screens/book.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "core/gametext.h"
#include "core/profile.h"
#include "game/player.h"
#include "game/screens/gamescreen.h"
#include "game/screens/instructions.h"
#include "game/screens/title.h"
#include "platform/audio.h"
#include "platform/draw.h"
#include "platform/input.h"
#include "platform/testing.h"
#include "support/realdata.h"
#include "support/screenfixture.h"
#include "support/toolkitlayer.h"
#include "toolkit/button.h"
#include "toolkit/loadingscreen.h"
#include "toolkit/menu.h"
#include "toolkit/sprite.h"

namespace {

using testsupport::RealDataFolder;

// One flat colour per kind of picture, so a single pixel read back after Draw tells which kind is
// on the screen.
constexpr uint32_t CHAPTER3 = 0xFF2040A0u, INTRO = 0xFF10A010u, OPEN_BOOK = 0xFFC0A080u;

// Runs the real book screen on data made for each test: story, texts, profile and pictures come
// from the temporary folder, while menus and sounds are read from the real data folder. A test
// writes its text with Story, then calls Open, then drives the book with Logic and Click.
class BookTest : public testsupport::TScreenTest {
 protected:
  void SetUp() override {
    TScreenTest::SetUp();
    OpenTestDisplay();
    testsupport::InstallToolkitLayerAfterGame();
    Game->ExitScreen = std::make_shared<TExitScreen>();
    Game->DataPrefix = TempFolder();
    Game->MenuPath = RealDataFolder("menus");
    Game->SoundPath = RealDataFolder("sound");
    Game->TextPath = TempFolder() + u"text/";
    Game->ProfilePath = TempFolder() + u"profiles/";
    // Matches the ten chapters of five levels that Story writes.
    Game->MaxLevels = 50;
    // The tests compare this channel with GameFade->Channel to see whether the music fades out
    // with the screen.
    Game->MusicChannel = platform::NewChannel();
    // The ten chapter pictures share one colour: a pixel tells a chapter picture from the open
    // book or the introduction, not one chapter from another.
    for (int c = 1; c <= 10; ++c) WritePicture("graphics/book/chpt " + std::to_string(c) + ".jpg", 8, 8, CHAPTER3);
    WritePicture("graphics/book/book open.jpg", 8, 8, OPEN_BOOK);
    WritePicture("graphics/Localised/chpt 0.jpg", 8, 8, INTRO);
    WriteFile("text/gametext.txt",
              "[TEXT]\r\nIntroduction\r\nOnce\r\n[TEXT]\r\nIntroduction Text\r\nIntro one.\r\nIntro two.\r\n"
              "[TEXT]\r\nLevel\r\nLevel\r\n");
    GameText = TGameText::Create(u"gametext.txt");
    // An empty file, written so that the profiles folder exists before the profile is created.
    WriteFile("profiles/keep", "");
    Game->CurrentProfile = TProfile::Create(u"Ann");
    Final = std::make_shared<TScreen>();
    Book = std::make_shared<TBookScreen>();
    // A plain screen stands for the caller's destination; the tests recognise it by its pointer.
    Book->FinalDestination = Final;
    GameScreen = std::make_shared<TGameScreen>();
    InstructionsScreen = std::make_shared<TInstructionsScreen>();
  }
  void TearDown() override {
    Book.reset();
    GameScreen.reset();
    InstructionsScreen.reset();
    GameText.reset();
    TScreenTest::TearDown();
  }

  // The story file with these lines as the text of every level.
  void Story(const TStringArray& lines) {
    // The same section is repeated under all 50 level headings, so in these tests the level
    // decides the picture page and the numbering but never the text.
    std::string section;
    for (const TString& l : lines) section += platform::ToUtf8(l) + "\r\n";
    std::string text;
    for (int c = 1; c <= 10; ++c) {
      text += "Chapter" + std::to_string(c) + "\r\n";
      for (int s = 1; s <= 5; ++s) text += std::to_string(s) + ")\r\n" + section;
    }
    WriteFile("Data/QuorlStoryFormat.txt", text);
  }
  static TStringArray Lines(int n) {
    TStringArray lines;
    for (int i = 0; i < n; ++i) lines.push_back(u"Line " + platform::IntToText(i));
    return lines;
  }
  // Sets the level in both the profile and the player, then lets PreStart lay out the pages. The
  // story is read again on each call, so Story has to come first.
  void Open(int level, int showTornado = 0) {
    Game->CurrentProfile->CurrentLevel = level;
    GameScreen->Player->Level = level;
    Book->ShowTornado = showTornado;
    Book->PreStart();
  }
  std::shared_ptr<TButton> Button() { return Book->Menu->FindButton(u"OK"); }
  // The arrow is 95 pixels wide; another width together with no frames marks the OK button.
  bool ShowsOK() { return Button()->FramesTotal == 0 && Button()->w != 95; }
  // Ticks of the book until typing stops (at most 5000).
  int TypeToEnd() {
    int ticks = 0;
    // The cap turns a book that never stops typing into a failed expectation in the caller instead
    // of a hang.
    while (Book->Writing == 1 && ticks < 5000) {
      Book->Logic();
      ++ticks;
    }
    return ticks;
  }
  // Goes straight to the book's Logic, past the event queue, and never releases the button; each
  // call still counts as a new click.
  void Click() {
    Pointer(5, 5, true);
    Book->Logic();
  }

  std::shared_ptr<TScreen> Final;
  std::shared_ptr<TBookScreen> Book;
};

TEST_F(BookTest, PagesFollowFromTheTextAndThePicturePage) {
  struct Case {
    const char* what;
    int level;
    TStringArray text;
    // textPage is 0 while the picture page shows and 1 on the first text page, so only a chapter's
    // first level starts at 0.
    int lines, pages, textPage;
  } cases[] = {
      {"13 lines fill one page", 2, Lines(13), 13, 1, 1},
      {"line 13 blank is dropped", 2,
       [] {
         auto l = Lines(14);
         l[13] = u"";
         return l;
       }(),
       13, 1, 1},
      {"line 26 blank is dropped too", 7,
       [] {
         // Dropping the blank at index 13 moves the one at 27 up to 26, the start of the third
         // page, where it is dropped as well. That leaves 28 lines, which need three pages of 13.
         auto l = Lines(30);
         l[13] = u"";
         l[27] = u"";
         return l;
       }(),
       28, 3, 1},
      {"first level: picture and two text pages", 11, Lines(20), 20, 3, 0},
      {"a blank line 14 stays", 3,
       [] {
         // Index 14 is the second line of a page, not its first, so the blank is kept and all 16
         // lines count.
         auto l = Lines(16);
         l[14] = u"";
         return l;
       }(),
       16, 2, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Story(c.text);
    Open(c.level);
    EXPECT_EQ(Book->TotalLines, c.lines);
    EXPECT_EQ(Book->TotalPages, c.pages);
    EXPECT_EQ(Book->TextPage, c.textPage);
    // Five levels make a chapter: level 11 gives 10 / 5 + 1 = chapter 3 and 10 % 5 + 1 = sublevel
    // 1.
    EXPECT_EQ(Book->Chapter, (c.level - 1) / 5 + 1);
    EXPECT_EQ(Book->SubLevel, (c.level - 1) % 5 + 1);
  }
}

TEST_F(BookTest, LetterByLetterWithBlankLinesSkippedThenTheOKButton) {
  Story({u"ab", u"", u"", u"c"});
  Open(2);
  EXPECT_EQ(Book->name, u"book");
  EXPECT_EQ(Game->FadeMusic, 0);
  EXPECT_FALSE(ShowsOK());
  EXPECT_EQ(Button()->w, 95);
  // 25 ms is 5 ticks; the letter moves on once the counter exceeds it.
  for (int i = 0; i < 5; ++i) Book->Logic();
  EXPECT_EQ(Book->CurrentChar, 1);
  Book->Logic();
  EXPECT_EQ(Book->CurrentChar, 2);
  // Each letter takes 6 ticks, so tick 12 finishes "ab".
  for (int i = 0; i < 6; ++i) Book->Logic();
  // "ab" done; both blank lines are passed in the same tick.
  EXPECT_EQ(Book->CurrentLine, 3);
  EXPECT_EQ(Book->CurrentChar, 1);
  EXPECT_EQ(Book->Writing, 1);
  for (int i = 0; i < 6; ++i) Book->Logic();
  EXPECT_EQ(Book->Writing, 0);
  EXPECT_EQ(Book->CurrentLine, 4);
  EXPECT_TRUE(ShowsOK());
}

TEST_F(BookTest, ClicksCompleteAndTurnPagesAndTheLastPageEndsTheBook) {
  Story(Lines(20));
  Open(2);
  Book->Logic();
  auto click = std::make_shared<testsupport::CountingSound>();
  // Counts the plays, to show that the book sounds its button's click when a click completes a
  // page.
  Button()->SoundClick = click;
  Click();  // completes the typing page
  EXPECT_EQ(click->plays, 1);
  EXPECT_EQ(Book->Writing, 0);
  EXPECT_EQ(Book->CurrentLine, 13);
  EXPECT_FALSE(ShowsOK());  // not the last page
  Click();                  // turns it
  EXPECT_EQ(Book->Page, 1);
  EXPECT_EQ(Book->StartLine, 13);
  EXPECT_EQ(Book->Writing, 1);
  EXPECT_EQ(Book->CurrentLine, 0);
  Click();
  // CurrentLine counts from StartLine: 20 lines less the 13 of the first page leave 7.
  EXPECT_EQ(Book->CurrentLine, 7);
  EXPECT_TRUE(ShowsOK());
  // Completing the last page must not leave the book yet; that takes a further press.
  EXPECT_FALSE(Game->GameFade->Active);
  // Enter presses the OK button.
  HitKey(13);
  Book->Logic();
  EXPECT_EQ(Game->GameFade->Active, 1);
  EXPECT_EQ(Game->DestinationTScreen, Final);
  EXPECT_EQ(Game->GameFade->Channel, Game->MusicChannel);
}

TEST_F(BookTest, AClickOnTheArrowWhileTypingOnlyCompletesThePage) {
  using platform::TEventKind;
  using testsupport::Inject;
  Story(Lines(20));
  struct Case {
    const char* what;
    int heldTicks;  // 0: press and release in one read
  } cases[] = {{"a tap", 0}, {"a click held for 20 ticks", 20}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open(2);
    ASSERT_EQ(Game->CurrentTScreen, std::static_pointer_cast<TScreen>(Book));
    std::shared_ptr<TButton> arrow = Button();
    const int x = int(arrow->x) + arrow->w / 2, y = int(arrow->y) + arrow->h / 2;
    // The pointer is moved and one tick run before the press, so that the arrow already lies under
    // it when the button goes down.
    Inject(TEventKind::MouseMove, 0, x, y);
    Game->LogicWrapper();
    ASSERT_EQ(Book->Writing, 1);
    Inject(TEventKind::MouseDown, 1, x, y);
    if (c.heldTicks == 0) Inject(TEventKind::MouseUp, 1, x, y);
    for (int t = 0; t < c.heldTicks; ++t) Game->LogicWrapper();
    if (c.heldTicks > 0) Inject(TEventKind::MouseUp, 1, x, y);
    // Long enough for a late second reaction to the same click to show up as a turned page, yet
    // too short for typing to finish by itself: the page's 81 characters need about 486 ticks.
    for (int t = 0; t < 100; ++t) Game->LogicWrapper();
    EXPECT_EQ(Book->Page, 0);
    EXPECT_EQ(Book->Writing, 0);
    EXPECT_EQ(Book->CurrentLine, 13);
    // The next click turns it.
    Inject(TEventKind::MouseDown, 1, x, y);
    Inject(TEventKind::MouseUp, 1, x, y);
    Game->LogicWrapper();
    EXPECT_EQ(Book->Page, 1);
    EXPECT_EQ(Book->Writing, 1);
  }
}

// One Return while a page is typed completes the page and nothing more,
// when a stalled frame (the loop catches up ten ticks) reads it, and when the
// frames after it read what the system sends while the key is still held:
// the focus lost and back, which releases the key and announces it held
// again.
TEST_F(BookTest, OneReturnInAStalledFrameOnlyCompletesThePage) {
  using platform::TEventKind;
  using testsupport::Inject;
  constexpr int RETURN = platform::key::ENTER;
  Story(Lines(20));
  struct Event {
    TEventKind kind;
    int data;
  };
  struct {
    const char* what;
    std::vector<Event> press, later;
  } cases[] = {
      {"press and release in one read", {{TEventKind::KeyDown, RETURN}, {TEventKind::KeyUp, RETURN}}, {}},
      {"then the focus lost and back in the next stalled frame",
       {{TEventKind::KeyDown, RETURN}},
       {{TEventKind::AppSuspend, 0},
        {TEventKind::KeyUp, RETURN},
        {TEventKind::AppResume, 0},
        {TEventKind::KeyDown, RETURN}}},
  };
  auto frame = [](int ms) {
    platform::test::AdvanceClock(ms);
    return Game->MainLogicLoop();
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Open(2);
    ASSERT_EQ(Game->CurrentTScreen, std::static_pointer_cast<TScreen>(Book));
    Game->FixedRateLogic->Init();
    for (int i = 0; i < 3; ++i) frame(16);
    ASSERT_EQ(Book->Writing, 1);
    for (const Event& e : c.press) Inject(e.kind, e.data);
    Inject(TEventKind::KeyChar, RETURN);
    EXPECT_EQ(frame(300), 1);
    EXPECT_EQ(Game->FixedRateLogic->Current, 10);
    EXPECT_EQ(Book->Writing, 0);
    for (const Event& e : c.later) Inject(e.kind, e.data);
    frame(300);
    for (int i = 0; i < 10; ++i) frame(16);
    EXPECT_EQ(Book->Page, 0);
    EXPECT_EQ(Book->CurrentLine, 13);
    EXPECT_EQ(Game->GameFade->Active, 0);
    // Released, the next press turns the page.
    Inject(TEventKind::KeyUp, RETURN);
    frame(16);
    Inject(TEventKind::KeyDown, RETURN);
    Inject(TEventKind::KeyUp, RETURN);
    frame(16);
    EXPECT_EQ(Book->Page, 1);
    EXPECT_EQ(Book->Writing, 1);
  }
}

TEST_F(BookTest, AFullPageWaitsAndItsBlankNextLineOpensTheNextPage) {
  // 45 lines make three full pages and one of 6. Index 39 starts the fourth page, but unlike
  // blanks at 13 and 26 this one is kept, so typing has to pass over it.
  TStringArray text = Lines(45);
  text[39] = u"";
  Story(text);
  Open(2);
  for (int page = 0; page < 3; ++page) {
    SCOPED_TRACE(page);
    TypeToEnd();
    EXPECT_EQ(Book->CurrentLine, 13);
    EXPECT_FALSE(ShowsOK());
    Click();
  }
  EXPECT_EQ(Book->StartLine, 39);
  EXPECT_TRUE(Book->Text[39].empty());
  TypeToEnd();
  EXPECT_EQ(Book->CurrentLine, 6);
  EXPECT_TRUE(ShowsOK());
}

TEST_F(BookTest, TheFirstLevelBookOfAProfileSpendsTheInstructionsFlag) {
  struct Case {
    const char* what;
    // HintsShown[15] is the flag that the instructions were already offered to this profile.
    int level, showTornado, flagAlreadySpent;
    bool instructions, flagSpentAfter, musicFades;
  } cases[] = {
      {"new profile at level 1: the instructions", 1, 0, 0, true, true, true},
      {"level 1 again: straight on", 1, 0, 1, false, true, true},
      {"another level spends the flag silently", 7, 0, 0, false, true, true},
      {"the introduction leaves the flag alone", 1, 1, 0, false, false, false},
  };
  Story(Lines(3));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Game->CurrentProfile->ClearHints();
    if (c.flagAlreadySpent) Game->CurrentProfile->HintsShown[15] = 1;
    // The fade left by the previous case would otherwise end the click loop below before its first
    // click.
    Game->GameFade->Active = 0;
    Game->DestinationTScreen.reset();
    Open(c.level, c.showTornado);
    // The number of clicks differs with the picture page, so the loop runs until the book starts
    // its fade, with a limit of ten.
    for (int turns = 0; turns < 10 && !Game->GameFade->Active; ++turns) Click();
    ASSERT_EQ(Game->GameFade->Active, 1);
    // The instructions lead on into the level.
    EXPECT_EQ(Game->DestinationTScreen, c.instructions ? std::static_pointer_cast<TScreen>(InstructionsScreen) : Final);
    if (c.instructions) {
      EXPECT_EQ(InstructionsScreen->Destination, std::static_pointer_cast<TScreen>(GameScreen));
    }
    EXPECT_EQ(Game->CurrentProfile->HintsShown[15], c.flagSpentAfter ? 1 : 0);
    const bool musicFades = Game->GameFade->Channel == Game->MusicChannel;
    // On the way to the instructions the music plays on, whatever the row's musicFades says.
    EXPECT_EQ(musicFades, c.musicFades && !c.instructions);
    EXPECT_EQ(Game->GameFade->Length, 100);
  }
}

TEST_F(BookTest, EscapeLeadsToTheTitleScreenWithTheDefaultFade) {
  Story(Lines(3));
  // Must exist before Escape is handled, as the destination is compared with this pointer.
  TitleScreen = std::make_shared<TTitleScreen>();
  Open(4);
  EXPECT_EQ(Book->SetEscDestination(), 0);
  EXPECT_EQ(Game->DestinationTScreen, std::static_pointer_cast<TScreen>(TitleScreen));
  EXPECT_EQ(Game->DestinationTScreen, Book->Destination);
}

TEST_F(BookTest, AMissingStoryFileLeavesEmptyPages) {
  Open(1 + 5 * 2);  // first level of chapter 3: the picture page alone
  EXPECT_EQ(Book->TotalPages, 1);
  Click();
  // With no text page to follow, turning the picture page moves Page past the last page and starts
  // the fade.
  EXPECT_EQ(Book->Page, 1);
  EXPECT_EQ(Game->GameFade->Active, 1);

  // The first book's fade is brought to its end, so that the last check sees the one started by
  // the second book.
  Game->GameFade->Finish();
  Open(12);  // one empty open-book page, complete at once
  EXPECT_EQ(Book->TotalLines, 0);
  Book->Logic();
  EXPECT_EQ(Book->Writing, 0);
  EXPECT_EQ(Book->CurrentLine, 0);
  Game->GameFade->GetDone();
  Click();
  EXPECT_EQ(Game->GameFade->Active, 1);
}

TEST_F(BookTest, DrawsThePicturesAndTypesTheLettersIn) {
  Story({u"WWWWWWWW"});
  Open(11);  // chapter 3, level 1
  Book->Draw();
  EXPECT_EQ(Pixel(2, 2), CHAPTER3);
  Click();  // the picture page is turned
  EXPECT_EQ(Book->TextPage, 1);
  Book->Draw();
  EXPECT_EQ(Pixel(2, 2), OPEN_BOOK);
  // The rule under the heading: white, then black a pixel lower and right.
  EXPECT_EQ(Pixel(250, 125), 0xFFFFFFFFu);
  EXPECT_EQ(Pixel(250, 126), 0xFF000000u);

  // Counts the pixels of the first text line's band whose blue exceeds 128. OPEN_BOOK has a blue
  // of exactly 0x80 = 128, so the page colour is not taken for ink.
  auto inkAt = [](int x0, int x1) {
    int lit = 0;
    for (int y = 150; y < 175; ++y)
      for (int x = x0; x < x1; ++x)
        if ((Pixel(x, y) & 0xFFu) > 128) ++lit;
    return lit;
  };
  platform::SetClearColour(0, 0, 0);
  // At 6 ticks a letter this types about half of the eight letters.
  for (int i = 0; i < 6 * 4; ++i) Book->Logic();
  // Without clearing, ink from the earlier drawing would be counted again.
  platform::Clear();
  Book->Draw();
  const int typed = inkAt(245, 400);
  EXPECT_GT(typed, 0);
  Click();  // the page completes: every letter in full
  platform::Clear();
  Book->Draw();
  EXPECT_GT(inkAt(245, 400), typed);

  Open(1, 1);  // the introduction's own picture
  Book->Draw();
  EXPECT_EQ(Pixel(2, 2), INTRO);
}

TEST_F(BookTest, OpensOnTheShippedPicturesAndStory) {
  Game->ImagePath = RealDataFolder("graphics");
  // The folder that holds the build's Data folder.
  Game->DataPrefix = platform::FromUtf8(testsupport::DataFolder().parent_path().string() + "/");
  // Steps of 7 visit 1, 8, 15 and so on to 50, which covers each of the five sublevels, picture
  // pages included.
  for (int level = 1; level <= 50; level += 7) {
    SCOPED_TRACE(level);
    Open(level);
    EXPECT_GT(Book->TotalLines, 0);
    // Adding 12 before dividing rounds up: 13 lines give one text page, 14 give two.
    EXPECT_EQ(Book->TotalPages, (Book->SubLevel == 1 ? 1 : 0) + (Book->TotalLines + 12) / 13);
  }
  Open(1, 1);
  EXPECT_GT(Book->TotalLines, 0);
}

}  // namespace
