// TMenu: building buttons from picture names, layout, name look-ups, and
// managing and drawing the buttons in list order. Depends on core (game,
// sounds, fade, pointer, file helpers) and the toolkit's button.
#include "toolkit/menu.h"

#include "core/filehelpers.h"
#include "core/game.h"
#include "core/gamefade.h"
#include "core/gamesound.h"
#include "core/mousepointer.h"
#include "toolkit/font.h"

// Builds a vertical stack of buttons, lays it out, and turns per-button state into names the
// caller can query. Init sets the start height, gap and shared sounds. Each add call places a
// button at NextY, and IncreaseHeight then moves NextY down. The layout methods measure the
// buttons first and shift them together, so the menu's corner and size are only as fresh as the
// last measurement. On each tick Manage updates the buttons and records which is hovered or
// clicked, and Clicked and MouseOver then answer from those two names.
std::shared_ptr<TMenu> TMenu::Create(const TString& soundMouseOver, const TString& soundClick, float nx, float ny,
                                     int gap) {
  auto m = std::make_shared<TMenu>();
  m->Init(soundMouseOver, soundClick, nx, ny, gap);
  return m;
}

// Can be called again on a used menu: buttons, height and pending names are reset, but shadow
// settings stay. An empty sound name leaves the sound from an earlier call in place.
void TMenu::Init(const TString& soundMouseOver, const TString& soundClick, float nx, float ny, int gap) {
  Clear();
  x = nx;
  y = ny;
  Gap = gap;
  AddGap = 0;
  h = 0;
  NextY = int(ny);
  MouseOverName.clear();
  ClickedName.clear();
  if (!soundMouseOver.empty()) SoundMouseOver = TGameSound::Create(Game->SoundPath + soundMouseOver + u".wav", 0);
  if (!soundClick.empty()) SoundClick = TGameSound::Create(Game->SoundPath + soundClick + u".wav", 0);
}

void TMenu::Kill() {
  for (auto& b : *this) b->Kill();
  Clear();
}

void TMenu::SetButtonCaptionRoundCoords(int flag, int flagX, int flagY) {
  for (auto& b : *this) {
    if (!b->Caption) continue;
    b->Caption->RoundCoords = flag;
    b->Caption->RoundXCoord = flagX;
    b->Caption->RoundYCoord = flagY;
  }
}

// DoAddNew copies these values into each new button; existing buttons change only through
// ResetShadow, and ChangeShadow does both.
void TMenu::SetShadow(int on, float sx, float sy, float alpha) {
  Shadow = on;
  ShadowX = sx;
  ShadowY = sy;
  ShadowAlpha = alpha;
}

void TMenu::ResetShadow(int on, float sx, float sy, float alpha) {
  for (auto& b : *this) b->SetShadow(on, sx, sy, alpha);
}

void TMenu::ChangeShadow(int on, float sx, float sy, float alpha) {
  ResetShadow(on, sx, sy, alpha);
  SetShadow(on, sx, sy, alpha);
}

void TMenu::SetAlpha(float a) {
  for (auto& b : *this) b->Alpha = a;
}

std::shared_ptr<TButton> TMenu::DoAddNew(const TString& fileName, const TString& mouseOverFileName,
                                         const TString& buttonName, int frameWidth, int frameHeight, int frames) {
  auto b = std::make_shared<TButton>();
  b->UseMenuPath = 1;
  b->Load(fileName, mouseOverFileName, u"", u"", frameWidth, frameHeight, frames);
  // NextY is read but not advanced, which lets AddPair put two buttons on the same line.
  b->CentreX(NextY);
  b->SoundMouseOver = SoundMouseOver;
  b->SoundClick = SoundClick;
  b->SetShadow(Shadow, ShadowX, ShadowY, ShadowAlpha);
  // Stored in upper case because FindButton, Clicked and MouseOver compare against an upper-cased
  // key. With no name given, the button keeps the name it had after Load.
  if (!buttonName.empty()) b->name = platform::UpperCase(buttonName);
  AddLast(b);
  return b;
}

std::shared_ptr<TButton> TMenu::AddNew(const TString& fileName, const TString& mouseOverFileName,
                                       const TString& buttonName, int frameWidth, int frameHeight, int frames) {
  std::shared_ptr<TButton> b = DoAddNew(fileName, mouseOverFileName, buttonName, frameWidth, frameHeight, frames);
  IncreaseHeight(b);
  return b;
}

// h counts gaps only between buttons, while NextY includes the gap below the last one. With Gap 10
// and heights 40 and 50, h goes 40, then 100, while NextY advances by 50 and then 60. AddGap marks
// that the first button has been counted.
void TMenu::IncreaseHeight(const std::shared_ptr<TButton>& button) {
  NextY += button->h + Gap;
  h += button->h;
  if (AddGap == 1) {
    h += Gap;
  } else {
    AddGap = 1;
  }
}

std::shared_ptr<TButton> TMenu::AddQuick(const TString& fileName, const TString& buttonName) {
  return AddNew(fileName, fileName + u"MO", buttonName, 0, 0, 1);
}

std::shared_ptr<TButton> TMenu::AddQuickAuto(const TString& fileName, const TString& buttonName) {
  std::shared_ptr<TButton> b = AddQuick(fileName, buttonName);
  // The optional pictures are looked for in the button's own folder, so the button must be created
  // before the check.
  if (FileExists(b->GetPath() + fileName + u"_disabled" + u".png")) b->LoadDisabled(fileName + u"_disabled");
  if (FileExists(b->GetPath() + fileName + u"_down" + u".png")) b->LoadMouseClick(fileName + u"_down", 200);
  return b;
}

void TMenu::AddPair(const TString& fileName1, const TString& fileName2, int gap, const TString& prefix) {
  std::shared_ptr<TButton> b1 = DoAddNew(fileName1, fileName1 + u"MO", u"", 0, 0, 1);
  std::shared_ptr<TButton> b2 = DoAddNew(fileName2, fileName2 + u"MO", u"", 0, 0, 1);
  if (!prefix.empty()) {
    b1->name = platform::UpperCase(prefix + b1->name);
    b2->name = platform::UpperCase(prefix + b2->name);
  }
  // Only x: the caption and the box stay where they were.
  b2->x = b1->x + float(b1->w) + float(gap);
  // The line advances once, by the taller button, so the next row clears both.
  IncreaseHeight(b1->h > b2->h ? b1 : b2);
}

// Removes the first match and does nothing for an unknown name. NextY and h are not reduced, so
// later additions still go below the old stack.
void TMenu::RemoveButton(const TString& name) {
  std::shared_ptr<TButton> b = FindButton(name);
  if (!b) return;
  b->Kill();
  Remove(b);
}

std::shared_ptr<TButton> TMenu::FindButton(const TString& name) {
  const TString key = platform::UpperCase(name);
  for (auto& b : *this) {
    if (b->name == key) return b;
  }
  return nullptr;
}

// With ClearClickedName at 1 a click is reported once: the first matching query consumes it and a
// second returns 0. A query for another name leaves it pending.
int TMenu::Clicked(const TString& name) {
  if (platform::UpperCase(name) != ClickedName) return 0;
  if (ClearClickedName == 1) ClickedName.clear();
  return 1;
}

int TMenu::MouseOver(const TString& name) {
  if (platform::UpperCase(name) != MouseOverName) return 0;
  if (ClearMouseOverName == 1) MouseOverName.clear();
  return 1;
}

// ---- Layout ----

void TMenu::CalcLeft() {
  x = 10000;
  for (auto& b : *this) {
    if (b->x < x) x = b->x;
  }
}

void TMenu::CalcTop() {
  y = 10000;
  for (auto& b : *this) {
    if (b->y < y) y = b->y;
  }
}

void TMenu::CalcCoords() {
  CalcLeft();
  CalcTop();
}

// Spans the leftmost edge to the rightmost one, with both truncated to whole pixels. An empty menu
// gives -20000, from the two starting limits.
int TMenu::CalcWidth() {
  int lo = 10000, hi = -10000;
  for (auto& b : *this) {
    if (b->x < float(lo)) lo = int(b->x);
    if (b->x + float(b->w) > float(hi)) hi = int(b->x + float(b->w));
  }
  w = hi - lo;
  return w;
}

int TMenu::CalcHeight() {
  int lo = 10000, hi = -10000;
  for (auto& b : *this) {
    if (b->y < float(lo)) lo = int(b->y);
    if (b->y + float(b->h) > float(hi)) hi = int(b->y + float(b->h));
  }
  h = hi - lo;
  return h;
}

// The left edge is measured again first, because buttons may have moved since x was last set; the
// shift would otherwise start from a stale corner.
void TMenu::SetX(float nx) {
  CalcLeft();
  for (auto& b : *this) b->MoveBy(nx - x, 0);
  x = nx;
}

void TMenu::SetY(float ny) {
  CalcTop();
  for (auto& b : *this) b->MoveBy(0, ny - y);
  y = ny;
}

void TMenu::CentreHoriz() {
  CalcWidth();
  SetX(float((ScreenWidth - w) / 2));
}

void TMenu::CentreVert() {
  CalcHeight();
  SetY(float((ScreenHeight - h) / 2));
}

void TMenu::Centre() {
  CentreHoriz();
  CentreVert();
}

// Stacks the buttons from the origin with left edges aligned, then centres the block. Heights 40
// and 50 with gap 10 give y 0 and 50 and a measured height of 100, since the gap after the last
// button is not part of it.
void TMenu::MakeColumn(int gap) {
  float cursor = 0;
  for (auto& b : *this) {
    b->MoveBy(-b->x, cursor - b->y);
    cursor += float(b->h + gap);
  }
  Centre();
}

void TMenu::MakeRow(int gap) {
  float cursor = 0;
  for (auto& b : *this) {
    b->MoveBy(cursor - b->x, -b->y);
    cursor += float(b->w + gap);
  }
  Centre();
}

void TMenu::SetPairX(const TString& name1, const TString& name2, float nx) {
  std::shared_ptr<TButton> b1 = FindButton(name1);
  std::shared_ptr<TButton> b2 = FindButton(name2);
  if (!b1) return;
  // The second button moves by whole pixels only: taking the first from 100 to 150.5 moves the
  // second by 50.
  const int d = int(nx - b1->x);
  b1->x = nx;
  if (b2) b2->x += float(d);
}

void TMenu::StoreOriginalCoords() {
  for (auto& b : *this) b->StoreOriginalCoords();
  OX = x;
  OY = y;
}

// Works from the stored ox and oy, so repeated calls do not compound, but StoreOriginalCoords must
// run first. With x 100, ox 300 and sx 0.5 a button lands at 200.
void TMenu::ScaleMenu(float sx, float sy) {
  for (auto& b : *this) {
    b->ScaleX = sx;
    b->ScaleY = sy;
    b->x = x + (b->ox - x) * sx;
    b->y = y + (b->oy - y) * sy;
  }
}

// ---- States ----

void TMenu::ClearStates() {
  ClearGlow();
  ClearMouseClick();
  ClearMouseOver();
  ClearScale();
}

void TMenu::ClearScale() {
  for (auto& b : *this) b->ScaleOnMO = 1.0f;
}

void TMenu::ClearGlow() {
  for (auto& b : *this) b->Glow = 0;
}

void TMenu::ClearMouseClick() {
  for (auto& b : *this) {
    b->Clicked = 0;
    b->MouseClickCounter = 0;
  }
}

void TMenu::ClearMouseOver() {
  for (auto& b : *this) b->MouseOver = 0;
}

// ---- Per tick and frame ----

int TMenu::Manage(float offX, float offY) {
  // During a screen fade or with input off, only fixed glows advance. The names from the last
  // managed tick are left as they were.
  if ((Game->GameFade && Game->GameFade->Active) || AcceptInput == 0) {
    ManageFixedGlowOnly();
    return 0;
  }
  if (!Game->Mouse || Game->Mouse->Active == 0) return 0;
  MouseOverName.clear();
  ClickedName.clear();
  for (auto& b : *this) {
    b->offx = offX;
    b->offy = offY;
    if (NoSound == 1) {
      b->ManageNoSound();
    } else {
      b->Manage();
    }
    // Later buttons overwrite earlier ones, so where two overlap and both report the pointer, the
    // last in the list wins.
    if (b->MouseOver == 1) MouseOverName = b->name;
    if (b->Clicked == 1) ClickedName = b->name;
  }
  return 1;
}

// The flag is set to 0 afterwards, whatever it held before the call.
int TMenu::ManageNoSound(float offX, float offY) {
  NoSound = 1;
  const int r = Manage(offX, offY);
  NoSound = 0;
  return r;
}

void TMenu::ManageFixedGlowOnly() {
  for (auto& b : *this) {
    if (b->FixedGlowOnMO == 1) b->ManageGlow();
  }
}

void TMenu::ManageScaleOnMO() {
  for (auto& b : *this) b->ManageScaleOnMO();
}

void TMenu::Precache() {
  for (auto& b : *this) b->Precache();
}

void TMenu::Draw(float offX, float offY) {
  for (auto& b : *this) {
    b->offx = offX;
    b->offy = offY;
    b->Draw();
  }
}
