// The global drawing state (colour, alpha, blend mode, scale, rotation,
// origin, draw handle, viewport, logical resolution, clear colour) and the
// drawing primitives. Positions are logical units; the layer maps them onto
// the back buffer itself: device = (p + origin) * (graphics size / logical
// resolution), per axis. Images are drawn by image.h, text by font.h, both
// with this state. Depends on display.h.
//
// Names: namespace platform.
#pragma once

namespace platform {

enum : int { BLEND_SOLID = 2, BLEND_ALPHA = 3, BLEND_LIGHT = 4 };

// Colour 0..255 per channel: tints images and glyphs, fills primitives.
void SetColour(int r, int g, int b);
void GetColour(int& r, int& g, int& b);
// 0..1, multiplies the source alpha (ignored in solid mode).
void SetAlpha(float a);
float GetAlpha();
// 2 solid (source replaces destination), 3 alpha (the default),
// 4 light (additive: dst + src * a). Other codes act as 3.
void SetBlendMode(int mode);
int GetBlendMode();
// About the image handle (images) or the draw point (text, shapes); negative
// values mirror.
void SetScale(float sx, float sy);
void GetScale(float& sx, float& sy);
// Degrees, clockwise on screen, about the same point as the scale.
void SetRotation(float degrees);
float GetRotation();
// Added to every drawing position (logical units).
void SetOrigin(float x, float y);
void GetOrigin(float& x, float& y);
// Handle of text and shapes (images have their own); default (0, 0).
void SetDrawHandle(float x, float y);
void GetDrawHandle(float& x, float& y);
// Clips all drawing; logical coordinates, not moved by the origin.
void SetViewport(int x, int y, int w, int h);
void GetViewport(int& x, int& y, int& w, int& h);
// w x h logical units fill the graphics size, each axis on its own.
void SetLogicalResolution(float w, float h);
float LogicalWidth();
float LogicalHeight();
void SetClearColour(int r, int g, int b);
void GetClearColour(int& r, int& g, int& b);
// Resets colour white, alpha 1, blend alpha, scale 1, rotation 0, origin and
// draw handle 0, viewport = whole logical screen, clear colour black.
void ResetDrawState();

// Whole back buffer to the clear colour; ignores the viewport.
void Clear();
// Filled rectangle, scaled and rotated about (x, y) like text.
void FillRect(float x, float y, float w, float h);
// One pixel wide; lastPixel false leaves out the end point.
void DrawLine(float x1, float y1, float x2, float y2, bool lastPixel = true);
// Ellipse inside the box.
void FillOval(float x, float y, float w, float h);
void DrawPoint(float x, float y);

// Collision layers: kept for the framework's classes that use them; writing
// does nothing and tests never report a hit.
class TImage;
void ClearCollisionLayers(int mask);
void WriteCollisionImage(const TImage& img, float x, float y, int frame, int layerMask, void* id);
bool TestCollisionRect(float x, float y, float w, float h, int layerMask);
bool TestCollisionImage(const TImage& img, float x, float y, int frame, int layerMask);

}  // namespace platform
