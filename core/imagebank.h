// TImageBank: images by upper-cased name, loaded from one folder with a
// default extension; asking for a name never loaded is fatal. The global
// ImageBank is created at start-up on the graphics folder.
// Depends on platform/list.h (TMap), core/gameimage.h, core errors.
#pragma once

#include <memory>

#include "core/gameimage.h"
#include "platform/list.h"
#include "platform/string.h"

class TImageBank : public TMap<std::shared_ptr<TGameImage>> {
 public:
  TString Path;
  TString Ext = u".png";

  static std::shared_ptr<TImageBank> Create(const TString& path);
  // Kilobytes of all images.
  virtual int CalcRAM();
  virtual int CalcVRAM();
  // Appends "/" unless the path ends in "/" or "\".
  virtual int SetPath(const TString& path);
  // file with or without extension; a non-empty key replaces the name.
  virtual int Load(const TString& file, const TString& key, int flags, int midHandle);
  virtual int LoadNoMid(const TString& file, const TString& key, int flags);
  // file without extension, stored under its own name.
  virtual int LoadAnim(const TString& file, int cellWidth, int cellHeight, int firstCell, int cellCount,
                       int flags, int midHandle);
  // Fatal "Image '...' was Not found in the ImageBank" for a missing name
  // while ReportMissingBankItems is 1; else null.
  virtual std::shared_ptr<TGameImage> Find(const TString& name);
  // Null for a missing name, never reported.
  virtual std::shared_ptr<platform::TImage> FindTImage(const TString& name);
  virtual int Precache();
};

// 1: a missing name asked of either bank is a fatal error.
extern int ReportMissingBankItems;
extern std::shared_ptr<TImageBank> ImageBank;

// "a/b.png" -> ".png"; "." when the file name has no extension.
TString BankFileExtension(const TString& file);
// The file without its extension.
TString BankFileBase(const TString& file);
