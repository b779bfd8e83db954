// The toolkit hooks, unset until the toolkit installs them.
// Depends on core/toolkithooks.h.
#include "core/toolkithooks.h"

std::shared_ptr<TColor> (*ColorCreateHook)(int, int, int, float) = nullptr;
void (*ColorComponentsHook)(const TColor&, int&, int&, int&, float&) = nullptr;
std::shared_ptr<TSprite> (*SpriteCreateHook)(const std::shared_ptr<TGameImage>&, float, float) = nullptr;
void (*SpriteCentreHook)(TSprite&, float, float) = nullptr;
void (*SpriteDrawHook)(TSprite&) = nullptr;
