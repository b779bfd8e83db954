// The story book: page set-up from the level's chapter and position, the
// typing of each page, page turns and the way out, and drawing.
// Depends on core (game, fade, images, text table, profile, timing, pointer),
// platform drawing and fonts, the toolkit's menu, button and text drawing,
// the story file reader, the in-game screen (the chapter and sub-level of
// the player's level) and the instructions screen.
#include "game/screens/book.h"

#include <algorithm>
#include <cmath>

#include "core/fixedratelogic.h"
#include "core/game.h"
#include "core/gamefade.h"
#include "core/gameimage.h"
#include "core/gametext.h"
#include "core/mousepointer.h"
#include "core/profile.h"
#include "game/gameloading.h"
#include "game/screens/gamescreen.h"
#include "game/screens/instructions.h"
#include "game/screens/storyfile.h"
#include "game/screens/title.h"
#include "platform/draw.h"
#include "platform/font.h"
#include "toolkit/button.h"
#include "toolkit/font.h"
#include "toolkit/menu.h"

// Runs a book as a small state machine shared between ticks and drawing. Load picks the picture,
// wraps the story into lines and counts the pages; Logic then moves a typing position of line and
// letter through the current page, and Draw paints whatever that position has reached. A click
// goes to NextPage, which first finishes the typing, then turns the page, and past the last one
// starts the fade to the next screen. Load reads the chapter and sub-level from the in-game
// screen, so GameScreen must exist and its player's level must be set beforehand.
std::shared_ptr<TBookScreen> BookScreen;

namespace {

// The hint flag that the first level book of a profile spends on the
// instructions.
constexpr int INSTRUCTIONS_HINT = 15;

std::shared_ptr<TScreen> TitleScreenDestination() { return TitleScreen; }
std::shared_ptr<TScreen> GameScreenDestination() { return GameScreen; }
// The instructions, leading on to next.
std::shared_ptr<TScreen> InstructionsScreenLeadingTo(const std::shared_ptr<TScreen>& next) {
  // Overwrites the shared instructions screen's own destination, so it leads on to the given
  // screen this time.
  InstructionsScreen->Destination = next;
  return InstructionsScreen;
}
int PlayerChapter() { return GameScreen->GetChapter(); }
int PlayerSubLevel() { return GameScreen->GetSubLevel(); }

}  // namespace

int TBookScreen::Load() {
  name = u"book";
  Chapter = PlayerChapter();
  SubLevel = PlayerSubLevel();
  // The counts set here are the picture page, if there is one, plus a single text page; the true
  // number is worked out once the text has been wrapped.
  if (ShowTornado == 1) {
    ImageLoad(u"Localised/chpt 0.jpg", 0, 1);
    TotalPages = 2;
  } else if (SubLevel == 1) {
    ImageLoad(u"book/chpt " + platform::IntToText(Chapter) + u".jpg", 0, 1);
    TotalPages = 2;
  } else {
    ImageLoad(u"book/book open.jpg", 0, 1);
    TotalPages = 1;
  }

  Menu = TMenu::Create(u"buttonMO", u"buttonclick", 0, 0, 0);
  AddOKButton(*Menu);
  std::shared_ptr<TButton> button = Menu->FindButton(u"OK");
  if (button) button->MoveBy(11, -30);
  Game->FadeMusic = 0;

  Text.clear();
  if (ShowTornado == 1) {
    Text = GameText->Find(u"Introduction Text");
  } else {
    Text = ReadStoryLines(Chapter, SubLevel);
  }

  Page = 0;
  StartLine = 0;
  // The first sub-level opens on the picture page, where Logic holds the typing back until
  // NextPage sets this to 1.
  TextPage = SubLevel == 1 ? 0 : 1;
  Writing = 1;
  CurrentLine = 0;
  CurrentChar = 1;
  CharCounter = 0;

  // Draw types the story in this same font, so it is made current before the lines are wrapped to
  // the page width.
  platform::SetCurrentFont(FontSmall);
  Text = WordWrapLines(Text, PageWidth, nullptr, 1);
  TotalLines = int(Text.size());
  // No page begins with a blank line at the first two page breaks.
  const int perPage = LinesOnPage();
  // With 13 lines to a page the breaks fall at indexes 13 and 26. A blank line at 13 is erased and
  // the text moves up, so index 26 is tested against the shortened text; the order of the two
  // breaks matters.
  for (int breakLine : {perPage, 2 * perPage}) {
    if (TotalLines > breakLine && Text[size_t(breakLine)].empty()) {
      Text.erase(Text.begin() + breakLine);
      TotalLines = int(Text.size());
    }
  }
  // The one text page already counted is replaced by as many as the lines need: 30 lines with a
  // picture page give 2 + 3 - 1 = 4. Must follow the erasing above, which can change the line
  // count.
  TotalPages = int(float(TotalPages) + std::ceil(float(TotalLines) / LinesPerPage) - 1);

  if (button) {
    button->LoadImages(u"arrowright", u"arrowrightMO", 95, 40, 19);
    button->Init();
    button->SetupAnim(19, 1000, 0, 0, 0, 0, 1);
  }
  // Used by SetEscDestination only; the normal way out goes through FinalDestination or the
  // instructions.
  Destination = TitleScreenDestination();

  if (Game->Region > 1) {
    if (SubLevel == 1) {
      ChapterImage = TGameImage::Create(Game->ImagePath + u"localised/chapter.png", -1, 1);
      SetTitleText();
    }
  }
  return 0;
}

// Draw uses this pointer to decide whether a picture page has a chapter image, so the book's share
// of it is dropped here.
int TBookScreen::Kill() {
  ChapterImage.reset();
  return 0;
}

void TBookScreen::CompleteText() {
  Writing = 0;
  // Counts from StartLine, not from the start of the text: 30 lines with the page starting at 26
  // leave 4 to show.
  CurrentLine = std::max(0, TotalLines - StartLine);
  LoadOKButton();
}

int TBookScreen::Logic() {
  TScreen::Logic();
  if (TextPage == 1 && Writing == 1) {
    const int perPage = LinesOnPage();
    auto lineAt = [this](int relative) -> const TString& { return Text[size_t(StartLine + relative)]; };
    // Guards the indexing below, and ends the typing at once when the text is empty.
    if (StartLine + CurrentLine >= TotalLines) {
      CompleteText();
    } else {
      CharCounter += Delta;
      // At most one letter is gained per tick, and the time beyond the limit is discarded rather
      // than carried over.
      if (CharCounter > Game->CalcAnimLength(LetterSpeed)) {
        CharCounter = 0;
        CurrentChar += 1;
        if (CurrentChar > int(lineAt(CurrentLine).size())) {
          CurrentChar = 1;
          CurrentLine += 1;
          // Tested before the page-full case below, so a last page of exactly 13 lines still ends
          // in CompleteText and gets its OK button. The early return also skips this tick's click
          // test.
          if (StartLine + CurrentLine >= TotalLines) {
            CompleteText();
            return 0;
          }
          // Blank lines take no time; a blank line at the page's end waits
          // for the next page, where it comes first.
          while (CurrentLine < perPage && lineAt(CurrentLine).empty()) {
            CurrentLine += 1;
            if (StartLine + CurrentLine >= TotalLines) {
              CompleteText();
              return 0;
            }
          }
          // A full page with more text to come stops here and waits for a click; StartLine moves
          // on only in NextPage.
          if (CurrentLine >= perPage) {
            Writing = 0;
            CurrentLine = perPage;
          }
        }
      }
    }
  }

  if (ClickAnywhereOrOK(Menu.get())) NextPage();
  return 0;
}

int TBookScreen::NextPage() {
  const int perPage = LinesOnPage();
  // A click during typing shows the rest of this page without turning it; the next click turns it.
  // The smaller of a full page and the remaining lines keeps a short last page within the text.
  if (Writing == 1 && TextPage == 1) {
    Writing = 0;
    CurrentLine = std::max(0, std::min(perPage, TotalLines - StartLine));
    LoadOKButton();
    return 0;
  }

  Page += 1;
  if (Page > TotalPages - 1) {
    // The flag is asked only for a level's book, and spent by the first one.
    const bool instructions = ShowTornado == 0 && Game->CurrentProfile &&
                              Game->CurrentProfile->ShowHint(INSTRUCTIONS_HINT, 1) == 1 && Chapter == 1 &&
                              SubLevel == 1;
    // ShowHint stands before the chapter and sub-level tests in the condition, so the hint is
    // asked for at the end of other levels' books too; reordering the tests would change when it
    // is spent.
    if (instructions) {
      Game->DestinationTScreen = InstructionsScreenLeadingTo(GameScreenDestination());
      Game->GameFade->Init(float(DefaultFadeTime), 1, nullptr, 1, 0, nullptr);
    } else if (ShowTornado == 1) {
      Game->DestinationTScreen = FinalDestination;
      Game->GameFade->Init(float(DefaultFadeTime), 1, nullptr, 1, 0, nullptr);
    } else {
      // The music fades out with the picture.
      Game->DestinationTScreen = FinalDestination;
      Game->GameFade->Init(float(DefaultFadeTime), 1, Game->MusicChannel, 1, 0, nullptr);
    }
  } else if (TextPage == 1) {
    StartLine = int(float(StartLine) + LinesPerPage);
    CurrentLine = 0;
    CurrentChar = 1;
    CharCounter = 0;
    Writing = 1;
  }

  // Must come after the branch above: on leaving the picture page TextPage is still 0 there, so
  // StartLine stays 0. Setting it earlier would skip the first 13 lines.
  if (SubLevel == 1 && Page == 1) {
    ImageLoad(u"book/book open.jpg", 0, 1);
    TextPage = 1;
  }
  Game->FixedRateLogic->Init();
  return 0;
}

int TBookScreen::LoadOKButton() {
  if (Page != TotalPages - 1 || !Menu) return 0;
  std::shared_ptr<TButton> button = Menu->FindButton(u"OK");
  if (!button) return 0;
  button->LoadImages(u"OK", u"OKMO", 0, 0, 1);
  button->Init();
  // The shift is relative, so a second call on the same button would move it again. Both callers
  // clear Writing first and are reached only while it is 1, which keeps it to one shift.
  button->x += 15;
  button->FramesTotal = 0;
  button->frame = 0;
  return 0;
}

int TBookScreen::Draw() {
  platform::SetBlendMode(platform::BLEND_SOLID);
  if (Image) platform::DrawImage(*Image, 0, 0, 0);
  platform::SetBlendMode(platform::BLEND_ALPHA);

  if (TextPage == 1) {
    const TString heading = ShowTornado == 1 ? GameText->FindString(u"Introduction")
                                             : GameText->FindString(u"Level") + u" " + platform::IntToText(Chapter) +
                                                   u" - " + platform::IntToText(SubLevel);
    platform::SetCurrentFont(Font32);
    platform::SetColour(255, 255, 255);
    SetTextShadow(1, 1, 0.4f);
    DrawTextCentre(heading, float(ScreenWidth / 2 + 10), 65, 1, 1);

    platform::SetCurrentFont(FontSmall);
    platform::SetColour(255, 255, 255);
    platform::FillRect(245, 125, float(PageWidth), 1);
    platform::SetColour(0, 0, 0);
    platform::FillRect(246, 126, float(PageWidth), 1);

    const float x = 245;
    float y = 152;
    // Draws the finished lines and leaves y at the row of the line being typed: after three lines
    // it is 152 + 3 * 26 = 230.
    for (int i = 0; i < CurrentLine && StartLine + i < TotalLines; ++i, y += 26) {
      platform::SetColour(255, 255, 255);
      DrawTextLeft(Text[size_t(StartLine + i)], x, y, 1, 0);
    }
    if (Writing == 1 && StartLine + CurrentLine < TotalLines) {
      const TString& line = Text[size_t(StartLine + CurrentLine)];
      // CurrentChar counts from 1 and names the letter still fading in, so at 4 three letters are
      // drawn solid and the fourth follows at partial alpha. The clamp covers blank lines.
      const size_t before = std::min(line.size(), size_t(std::max(0, CurrentChar - 1)));
      const TString typed = line.substr(0, before);
      platform::SetColour(255, 255, 255);
      DrawTextLeft(typed, x, y, 1, 0);
      if (before < line.size()) {
        // Logic zeroes the counter once it passes the letter time, so this ratio does not exceed
        // 1.
        TextAlpha = CharCounter / Game->CalcAnimLength(LetterSpeed);
        platform::SetColour(255, 255, 255);
        DrawTextLeft(line.substr(before, 1), x + float(platform::TextWidth(typed)), y, 1, 0);
      }
      // Restored so that text drawn afterwards does not keep the fading letter's alpha.
      TextAlpha = 1;
      platform::SetAlpha(1);
    }
  } else if (ChapterImage || ShowTornado == 1) {
    const float cx = float(ScreenWidth / 2 + 23);
    if (ChapterImage) ChapterImage->Draw(cx, 90, 0, nullptr);
    platform::SetCurrentFont(FontStory);
    float y = 446;
    for (const TString& line : TitleText) {
      platform::SetColour(0, 0, 0);
      DrawTextCentre(line, cx, y, 0, 0);
      y += 28;
    }
    platform::SetColour(255, 255, 255);
  }

  if (Menu) Menu->Draw(0, 0);
  return 0;
}

int TBookScreen::SetEscDestination() {
  Game->DestinationTScreen = Destination;
  return 0;
}

int TBookScreen::SetTitleText() {
  TitleText = GameText->Find(ShowTornado == 1 ? TString(u"Chapter 0") : u"Chapter " + platform::IntToText(Chapter));
  // The wrap uses the font in which Draw shows the title; it stays current when this returns.
  platform::SetCurrentFont(FontStory);
  TitleText = WordWrapLines(TitleText, TitleWidth, nullptr, 1);
  TitleLines = int(TitleText.size());
  return 0;
}
