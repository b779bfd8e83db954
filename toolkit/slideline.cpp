// TSlideLine and TSlideLineList: segments per phase, the moving point and
// drawing. Depends on the toolkit's animation and colours, core (game,
// timing) and platform text drawing.
#include "toolkit/slideline.h"

#include "core/color.h"
#include "platform/draw.h"
#include "platform/font.h"

// Moves texts along straight segments, using the phases of the base animation as the clock.
// Segment end points are stored per phase, and DX and DY cache the extent of the current one, so
// they are worked out anew when a phase ends. GetX and GetY derive the point from the phase ratio
// at the moment of drawing, and fall back to the last end point when the line is not active. The
// list passes start, tick and draw on to its lines.
TSlideLine::TSlideLine() : Color(TColor::Create(0, 0, 0, 1.0f)) {}

int TSlideLine::InitLine(const TString& t, float startX, float startY, float endX, float endY, int ms) {
  Init(ms, 0, 0, 0, 0);
  text = t;
  StartX[0] = startX;
  StartY[0] = startY;
  EndX[0] = endX;
  EndY[0] = endY;
  // Comes last because it caches DX and DY from the points stored above.
  return CalcDistance();
}

int TSlideLine::AddPhaseSpecial(float startX, float startY, float endX, float endY, int ms) {
  // The points would overrun the arrays, and the animation takes no more phases.
  if (TotalPhases < 0 || TotalPhases >= MAX_PHASES) return 0;
  // TotalPhases is read as the index before AddPhase runs, so the points land in the first free
  // slot.
  StartX[TotalPhases] = startX;
  StartY[TotalPhases] = startY;
  EndX[TotalPhases] = endX;
  EndY[TotalPhases] = endY;
  return AddPhase(ms);
}

int TSlideLine::CalcDistance() {
  if (CurrentPhase < 0 || CurrentPhase >= MAX_PHASES) return 0;
  DX = EndX[CurrentPhase] - StartX[CurrentPhase];
  DY = EndY[CurrentPhase] - StartY[CurrentPhase];
  return 0;
}

int TSlideLine::Manage() {
  const int ended = TAnimation::Manage();
  // Without this the new segment would start at its own start point but travel with the old
  // segment's extent.
  if (ended == 1) CalcDistance();
  return ended;
}

float TSlideLine::GetX() {
  if (Active && CurrentPhase >= 0 && CurrentPhase < MAX_PHASES) {
    // GetRatio is used as the share still to run: at 0.25, with a start of 100 and a DX of 200,
    // the point is at 250.
    return StartX[CurrentPhase] + (1.0f - GetRatio()) * DX;
  }
  return TotalPhases >= 1 && TotalPhases <= MAX_PHASES ? EndX[TotalPhases - 1] : 0.0f;
}

float TSlideLine::GetY() {
  if (Active && CurrentPhase >= 0 && CurrentPhase < MAX_PHASES) {
    return StartY[CurrentPhase] + (1.0f - GetRatio()) * DY;
  }
  return TotalPhases >= 1 && TotalPhases <= MAX_PHASES ? EndY[TotalPhases - 1] : 0.0f;
}

int TSlideLine::Draw() {
  if (Color) Color->Apply();
  platform::DrawText(text, GetX(), GetY());
  platform::SetColour(255, 255, 255);
  platform::SetAlpha(1.0f);
  return 0;
}

int TSlideLine::AttachObject(const std::shared_ptr<void>& o) {
  AttachedObject = o;
  return 0;
}

TSlideLineList::TSlideLineList() : Color(TColor::Create(0, 0, 0, 1.0f)) {}

std::shared_ptr<TSlideLine> TSlideLineList::Add(const TString& text, float startX, float startY, float endX, float endY,
                                                int ms) {
  auto line = std::make_shared<TSlideLine>();
  line->InitLine(text, startX, startY, endX, endY, ms);
  // Replaces the line's own colour with the list's object, so a change inside that object shows in
  // all lines that hold it. Assigning another object to the list reaches just the lines added
  // later.
  line->Color = Color;
  AddLast(line);
  return line;
}

int TSlideLineList::Start() {
  for (auto& line : *this) line->Start();
  return 0;
}

int TSlideLineList::Manage() {
  for (auto& line : *this) line->Manage();
  return 0;
}

int TSlideLineList::Draw() {
  for (auto& line : *this) line->Draw();
  platform::SetColour(255, 255, 255);
  return 0;
}
