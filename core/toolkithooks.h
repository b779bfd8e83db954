// Hooks through which core reaches toolkit classes that it holds but may not
// include (colours, sprites). The toolkit installs them; an unset hook is
// null, and core then does without (no colour object, no pause picture).
// Depends on nothing but the standard library.
#pragma once

#include <memory>

class TColor;
class TSprite;
class TGameImage;

// A new colour (0..255 channels, alpha 0..1).
extern std::shared_ptr<TColor> (*ColorCreateHook)(int r, int g, int b, float a);
// The channels of a colour.
extern void (*ColorComponentsHook)(const TColor& c, int& r, int& g, int& b, float& a);
// A new sprite of the image at (x, y).
extern std::shared_ptr<TSprite> (*SpriteCreateHook)(const std::shared_ptr<TGameImage>& image, float x, float y);
// Gives the sprite a centred handle and places it at (x, y).
extern void (*SpriteCentreHook)(TSprite& sprite, float x, float y);
extern void (*SpriteDrawHook)(TSprite& sprite);
