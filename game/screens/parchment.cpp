// The parchment scroll's body strip, its clip band and its rolls.
// Depends on core (game screen size, images) and platform drawing.
#include "game/screens/parchment.h"

#include <algorithm>

#include "core/game.h"
#include "core/gameimage.h"
#include "platform/draw.h"

float ScrollOpening(const platform::TImage& body, float r) { return float(body.Height()) * r; }

void DrawScrollBody(const platform::TImage& body, float r) {
  const float bodyH = float(body.Height()), v = ScrollOpening(body, r);
  const float top = bodyH / 2 - v / 2;
  platform::DrawImageArea(body, float(ScreenWidth / 2), float(ScreenHeight / 2) + bodyH / 2 - v / 2,
                          float(body.Width()), v + 40, 0, top, float(body.Width()), v + 40, 0);
}

TScrollClip::TScrollClip(float v) {
  platform::GetViewport(m_x, m_y, m_w, m_h);
  float ox = 0, oy = 0;
  platform::GetOrigin(ox, oy);
  // The band in game coordinates, moved by the origin and kept inside the
  // viewport in force.
  const int bx = int(ox), by = int(float(ScreenHeight / 2) - v / 2 + oy);
  const int l = std::max(m_x, bx), t = std::max(m_y, by);
  const int r = std::min(m_x + m_w, bx + ScreenWidth), b = std::min(m_y + m_h, by + int(v + 40));
  platform::SetViewport(l, t, std::max(0, r - l), std::max(0, b - t));
}

TScrollClip::~TScrollClip() { platform::SetViewport(m_x, m_y, m_w, m_h); }

void DrawScrollRolls(const std::shared_ptr<TGameImage>& top, const std::shared_ptr<TGameImage>& bottom, float o) {
  const float x = float(ScreenWidth / 2);
  if (top) top->Draw(x, float(ScreenHeight / 2 - 160) + o, 0, nullptr);
  if (bottom) bottom->Draw(x, float(ScreenHeight / 2 + 200) - o, 0, nullptr);
}
