// TGameImage: loading pictures and strips, their size, handle, drawing with a
// shadow and memory estimates. Depends on core/gameimage.h, core/errors.h,
// core/drawhelpers.h, core/gamesound.h (media names), core/layerhooks.h
// (shadow values), platform drawing.
#include "core/gameimage.h"

#include "core/drawhelpers.h"
#include "core/errors.h"
#include "core/gamesound.h"
#include "core/layerhooks.h"
#include "platform/draw.h"

// Wraps a platform image together with a copy of its frame size and its handle mode. Load,
// LoadAnim and CreateFromImage all set the name and image first, then call GetSize and MidHandle,
// which work on the image just stored. Draw uses the platform image directly, but the memory
// estimates use the copied w and h, so GetSize must run again whenever image is replaced.
int TGameImage::PrecacheOnLoad = 0;

namespace {
int FrameCount(const std::shared_ptr<platform::TImage>& image) { return image ? image->Frames() : 0; }
}  // namespace

// Counts four bytes per pixel: 100 x 50 with 3 frames gives 60000. Without an image the frame
// count is 0, and so is the result.
int TGameImage::CalcRAM() { return w * 4 * h * FrameCount(image); }

// The same 100 x 50 strip of 3 frames is rounded up to 128 x 64 and gives 98304.
int TGameImage::CalcVRAM() { return NextPowerOf2(w) * 4 * NextPowerOf2(h) * FrameCount(image); }

std::shared_ptr<TGameImage> TGameImage::Create(const TString& path, int flags, int midHandle) {
  auto g = std::make_shared<TGameImage>();
  g->Load(path, flags, midHandle);
  return g;
}

std::shared_ptr<TGameImage> TGameImage::CreateAuto(const TString& path, int cellWidth, int cellHeight, int firstCell,
                                                   int cellCount, int flags, int midHandle) {
  auto g = std::make_shared<TGameImage>();
  // Fewer than two cells means a plain picture: the cell size and first cell are then ignored and
  // the whole file is loaded.
  if (cellCount < 2)
    g->Load(path, flags, midHandle);
  else
    g->LoadAnim(path, cellWidth, cellHeight, firstCell, cellCount, flags, midHandle);
  return g;
}

std::shared_ptr<TGameImage> TGameImage::CreateFromImage(const std::shared_ptr<platform::TImage>& image,
                                                        const TString& name, int midHandle) {
  // PrecacheOnLoad is not consulted on this path; a caller that wants the image precached must
  // call Precache itself.
  auto g = std::make_shared<TGameImage>();
  g->name = name;
  g->image = image;
  g->GetSize();
  g->MidHandle(midHandle);
  return g;
}

int TGameImage::Draw(float x, float y, int frame, const std::shared_ptr<TShadow>& shadow) {
  if (!image) return 0;
  float sx = 0, sy = 0, alpha = 0;
  // The shadow needs both an installed hook and a true result from it; the hook fills in the
  // offset and alpha. It is drawn first so that the picture covers it.
  if (shadow && LayerHooks.ShadowValues && LayerHooks.ShadowValues(*shadow, sx, sy, alpha)) {
    platform::SetColour(0, 0, 0);
    platform::SetAlpha(alpha);
    platform::DrawImage(*image, x + sx, y + sy, frame);
    // Without this reset the picture itself would also be drawn in black at the shadow's alpha.
    platform::SetAlpha(1.0f);
    platform::SetColour(255, 255, 255);
  }
  platform::DrawImage(*image, x, y, frame);
  return 1;
}

// Without an image the old sizes stay as they were and the result is 0.
int TGameImage::GetSize() {
  if (!image) return 0;
  w = image->Width();
  h = image->Height();
  // The halves are whole numbers although stored as float: a width of 33 gives 16, not 16.5.
  w2 = float(w / 2);
  h2 = float(h / 2);
  return 1;
}

int TGameImage::Load(const TString& path, int flags, int midHandle) {
  name = MediaNameFromPath(path);
  image = LoadImageSafe(path, flags);
  GetSize();
  MidHandle(midHandle);
  if (PrecacheOnLoad) Precache();
  return 1;
}

int TGameImage::LoadAnim(const TString& path, int cellWidth, int cellHeight, int firstCell, int cellCount, int flags,
                         int midHandle) {
  name = MediaNameFromPath(path);
  image = LoadAnimImageSafe(path, cellWidth, cellHeight, firstCell, cellCount, flags);
  GetSize();
  MidHandle(midHandle);
  if (PrecacheOnLoad) Precache();
  return 1;
}

int TGameImage::MidHandle(int on) {
  midhandled = on ? 1 : 0;
  SetImageMidHandle(image, midhandled);
  return 0;
}

int TGameImage::Precache() {
  PrecacheImage(image);
  return 0;
}
