// TGameImage: a picture or animation strip loaded from a file and known by its
// upper-cased file name, with its frame size and handle mode. The shadow
// argument of Draw is the toolkit's TShadow, read through the layer table.
// Depends on platform/image.h, core/drawhelpers.h and the core error wrappers.
#pragma once

#include <memory>

#include "platform/image.h"
#include "platform/string.h"

class TShadow;

class TGameImage {
 public:
  virtual ~TGameImage() = default;

  TString name;
  std::shared_ptr<platform::TImage> image;
  int w = 0, h = 0;
  float w2 = 0, h2 = 0;
  int midhandled = 0;
  int tag = 0;
  // 1: Load and LoadAnim end with Precache.
  static int PrecacheOnLoad;

  // Bytes of all frames; VRAM with each side rounded up to a power of two.
  virtual int CalcRAM();
  virtual int CalcVRAM();
  static std::shared_ptr<TGameImage> Create(const TString& path, int flags, int midHandle);
  static std::shared_ptr<TGameImage> CreateAuto(const TString& path, int cellWidth, int cellHeight, int firstCell,
                                                int cellCount, int flags, int midHandle);
  // Wraps an existing image; the name is kept as given.
  static std::shared_ptr<TGameImage> CreateFromImage(const std::shared_ptr<platform::TImage>& image,
                                                     const TString& name, int midHandle);
  virtual int Draw(float x, float y, int frame, const std::shared_ptr<TShadow>& shadow);
  virtual int GetSize();
  virtual int Load(const TString& path, int flags, int midHandle);
  virtual int LoadAnim(const TString& path, int cellWidth, int cellHeight, int firstCell, int cellCount, int flags,
                       int midHandle);
  virtual int MidHandle(int on);
  virtual int Precache();
};
