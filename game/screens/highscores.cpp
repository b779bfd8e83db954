// THighScoresScreen: the sliding rows of the high-score table, their colours
// turning from white to green as each row comes to rest, and the clear
// question. Depends on core (game, fade, high scores), the toolkit's slide
// lines, menu, text drawing and dialogs, the game's shared OK button and
// dialogs, and the title screen.
#include "game/screens/highscores.h"

#include "core/game.h"
#include "core/gamefade.h"
#include "core/highscorelist.h"
#include "game/gameloading.h"
#include "game/screens/title.h"
#include "platform/draw.h"
#include "platform/font.h"
#include "toolkit/dialog.h"
#include "toolkit/font.h"
#include "toolkit/menu.h"
#include "toolkit/slideline.h"

// Load builds the menu and one slide line per table row, Logic advances the lines and handles the
// buttons, and Draw takes position and text from each line and its attached row. While the clear
// question is active, it holds up the rest of Logic. Clearing resets the table and rebuilds the
// lines.
std::shared_ptr<THighScoresScreen> HighScoresScreen;

int THighScoresScreen::Load() {
  name = u"highscores";
  Menu = TMenu::Create(u"buttonMO", u"buttonclick", 0, 0, 0);
  AddOKButton(*Menu);
  std::shared_ptr<TButton> clear = Menu->AddQuick(u"clear", u"");
  Game->FadeMusic = 0;
  SetSlideLines();
  // Needs the height that SetSlideLines has just summed up: ten rows of 20 put the button at 200 +
  // 200 + 50 = 450.
  if (clear) clear->y = float(StartY + height + 50);
  return 0;
}

int THighScoresScreen::SetSlideLines() {
  float y = float(StartY);
  // Width of a whole row, 720 - 80 = 640, so a row starting at x = -640 lies just beyond the left
  // edge.
  w = col3 - col1;
  height = 0;
  platform::SetCurrentFont(FontLarge);
  SlideLines = std::make_shared<TSlideLineList>();
  if (Game->HighScores) {
    int i = 0;
    for (const std::shared_ptr<THighScore>& row : *Game->HighScores) {
      const float fromX = i % 2 == 0 ? float(-w) : float(ScreenWidth);
      std::shared_ptr<TSlideLine> line = SlideLines->Add(u"", float(-w), y, float(-w), y, i * 30);
      line->AddPhaseSpecial(fromX, y, float(col1), y, 500);
      // Start and end are the same point: the row rests while Draw uses this phase's ratio to fade
      // its colour.
      line->AddPhaseSpecial(float(col1), y, float(col1), y, 500);
      line->AttachObject(row);
      y += 20;
      height += 20;
      ++i;
    }
  }
  SlideLines->Start();
  return 0;
}

int THighScoresScreen::ClearHighScores() {
  if (Game->HighScores) Game->HighScores->Zero(10);
  // The lines hold the rows they were built with, so they are rebuilt after the table changes.
  SlideLines.reset();
  SetSlideLines();
  return 0;
}

int THighScoresScreen::Kill() {
  TScreen::Kill();
  if (DialogYesNo) DialogYesNo->Kill();
  DialogYesNo.reset();
  SlideLines.reset();
  return 0;
}

int THighScoresScreen::Logic() {
  if (DialogYesNo) {
    const int result = DialogYesNo->Manage();
    // Any nonzero answer closes the question, but only 1 clears the table. With the dialog gone,
    // the same tick goes on to the menu below.
    if (result != 0) {
      DialogYesNo->Kill();
      DialogYesNo.reset();
      if (Menu) Menu->ManageNoSound(0, 0);
      if (result == 1) ClearHighScores();
    }
    // Returning here also skips SlideLines->Manage, so rows still sliding stand still behind the
    // question.
    if (DialogYesNo && DialogYesNo->Active != 0) return 0;
  }
  TScreen::Logic();
  if (Menu && Menu->Clicked(u"ok")) {
    Game->DestinationTScreen = TitleScreen;
    Game->GameFade->Init(float(DefaultFadeTime), 1, nullptr, 1, 0, nullptr);
  } else if (Menu && Menu->Clicked(u"clear")) {
    DialogYesNo = ShowYesNoDialog(u"Clear High Scores - are you sure");
  }
  if (SlideLines) SlideLines->Manage();
  return 0;
}

int THighScoresScreen::Draw() {
  platform::Clear();
  platform::SetCurrentFont(FontLarge);
  platform::SetColour(255, 255, 255);
  DrawTextCentreScreenX(u"High Scores", 10, 0, 1);
  if (Menu) Menu->Draw(0, 0);
  platform::SetColour(150, 150, 255);
  DrawTextLeft(u"Name", float(col1), float(StartY - 30), 0, 1);
  platform::SetColour(150, 150, 255);
  DrawTextRight(u"Score", float(col2), float(StartY - 30), 0, 1);
  platform::SetColour(150, 150, 255);
  DrawTextRight(u"Lev", float(col3), float(StartY - 30), 0, 1);
  platform::SetBlendMode(platform::BLEND_ALPHA);
  if (SlideLines) {
    for (const std::shared_ptr<TSlideLine>& line : *SlideLines) {
      auto row = std::static_pointer_cast<THighScore>(line->AttachedObject);
      if (!row) continue;
      const float x = line->GetX();
      const float y = float(int(line->GetY()));
      int c = 100;
      // The ratio falls from 1 to 0, taking red and blue from 255 (white) through 177 at one half
      // to 100 (green).
      if (line->Active != 0 && line->CurrentPhase == 2) c = int(100 + 155 * line->GetRatio());
      platform::SetColour(c, 255, c);
      DrawTextLeft(row->name, x, y, 0, 1);
      platform::SetColour(c, 255, c);
      // Offsets from the moving name edge keep the columns together; at rest, x = 80 gives 80 +
      // 520 = 600, the heading's right edge.
      DrawTextRight(platform::IntToText(row->score), x + float(col2 - col1), y, 0, 1);
      platform::SetColour(c, 255, c);
      DrawTextRight(platform::IntToText(row->level), x + float(col3 - col1), y, 0, 1);
    }
  }
  platform::SetColour(255, 255, 255);
  if (DialogYesNo) DialogYesNo->Draw();
  return 0;
}

int THighScoresScreen::SetEscDestination() {
  Game->DestinationTScreen = TitleScreen;
  return 0;
}
