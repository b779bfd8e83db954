// TBookScreen, the story book shown before every level (global BookScreen):
// an optional full-screen chapter or introduction picture, then the level's
// part of the story typed letter by letter, thirteen lines to a page, turned
// with a click or the arrow button; after the last page it fades to the
// screen its caller named in FinalDestination (the instructions come first
// once per profile). Depends on core (screen, game, fade, text table,
// profile, images), the toolkit's menu, button and text drawing, and the
// story file reader.
#pragma once

#include <memory>

#include "core/screen.h"
#include "core/texthelpers.h"
#include "game/screens/screens.h"

class TGameImage;

class TBookScreen : public TScreen {
 public:
  int Chapter = 0;
  int SubLevel = 0;    // 1..5 within the chapter
  int Page = 0;        // page shown, from 0
  int TextPage = 0;    // 1 on a text page, 0 on the picture page
  int TotalPages = 0;  // picture page included
  TStringArray Text;   // the word-wrapped lines of the whole text
  int TotalLines = 0;
  int PageWidth = 340;  // pixels
  int ShowTornado = 0;  // 1: the introduction instead of a level's text
  float LinesPerPage = 13;
  int StartLine = 0;  // index in Text of the page's first line
  std::shared_ptr<TScreen> FinalDestination;
  int Writing = 1;                           // the page is being typed
  int CurrentLine = 0;                       // relative to StartLine
  int CurrentChar = 1;                       // 1-based letter being faded in
  float CharCounter = 0;                     // ticks since the last letter
  int LetterSpeed = 25;                      // ms per letter
  std::shared_ptr<TGameImage> ChapterImage;  // regional builds only
  TStringArray TitleText;
  int TitleWidth = 370;
  int TitleLines = 0;

  int Load() override;
  int Kill() override;
  int Logic() override;
  int Draw() override;
  int SetEscDestination() override;
  virtual int SetTitleText();
  // On the last page the arrow becomes the OK button.
  virtual int LoadOKButton();
  virtual int NextPage();

 private:
  int LinesOnPage() const { return int(LinesPerPage); }
  // Typing ends with the whole text shown.
  void CompleteText();
};

extern std::shared_ptr<TBookScreen> BookScreen;
