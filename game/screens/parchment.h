// The parchment scroll that the pause menu, the hint scroll and the
// level-complete scroll draw: a body picture (centred handle) that opens from
// its middle outward, drawing clipped to the open part, and the two rolls
// that move apart as it opens. Openness r runs from 0 (closed) to 1 (open).
// Depends on core (game screen size, images) and platform drawing.
#pragma once

#include <memory>

#include "platform/image.h"

class TGameImage;

// Height of the open part of the body: its picture's height x r.
float ScrollOpening(const platform::TImage& body, float r);
// The strip of the body from source row H/2 - v/2, full width, v + 40 rows,
// with its centred handle at (ScreenWidth div 2, ScreenHeight div 2 + H/2 - v/2).
void DrawScrollBody(const platform::TImage& body, float r);

// Drawing clipped to the band (0, Int(ScreenHeight div 2 - v/2), ScreenWidth,
// Int(v + 40)) of the logical screen while it lives; the viewport it found
// is restored afterwards, so the band never reaches past what the display
// shows (the letterboxed wide screen among them).
class TScrollClip {
 public:
  explicit TScrollClip(float v);
  ~TScrollClip();
  TScrollClip(const TScrollClip&) = delete;
  TScrollClip& operator=(const TScrollClip&) = delete;

 private:
  int m_x = 0, m_y = 0, m_w = 0, m_h = 0;
};

// The rolls at (ScreenWidth div 2, ScreenHeight div 2 - 160 + o) and
// (ScreenWidth div 2, ScreenHeight div 2 + 200 - o): o = 145 closed, 0 open.
void DrawScrollRolls(const std::shared_ptr<TGameImage>& top, const std::shared_ptr<TGameImage>& bottom, float o);
