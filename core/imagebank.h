// TImageBank: images by upper-cased name, loaded from one folder with a
// default extension; asking for a name never loaded is fatal. The global
// ImageBank is created at start-up on the graphics folder. TMediaBank holds
// what it shares with the sound bank: the folder, the naming and the lookup.
// Depends on platform/list.h (TMap), core/gameimage.h, core/errors.h.
#pragma once

#include <memory>

#include "core/errors.h"
#include "core/gameimage.h"
#include "platform/list.h"
#include "platform/string.h"

// 1: a missing name asked of either bank is a fatal error.
extern int ReportMissingBankItems;

// "a/b.png" -> ".png"; "." when the file name has no extension.
TString BankFileExtension(const TString& file);
// The file without its extension.
TString BankFileBase(const TString& file);

template <class T>
class TMediaBank : public TMap<std::shared_ptr<T>> {
 public:
  TString Path;
  TString Ext;

  explicit TMediaBank(const TString& ext) : Ext(ext) {}

  // Appends "/" unless the path ends in "/" or "\".
  virtual int SetPath(const TString& path) {
    bool separated = !path.empty() && (path.back() == u'/' || path.back() == u'\\');
    Path = separated ? path : path + u"/";
    return 0;
  }

 protected:
  // The folder, the file without its extension, and its own extension or
  // the bank's default one.
  TString MediaPath(const TString& file) const {
    TString ext = BankFileExtension(file);
    if (ext == u".") ext = Ext;
    return Path + BankFileBase(file) + ext;
  }
  // Stored under its own name, or under a non-empty key instead.
  void Store(const std::shared_ptr<T>& item, const TString& key) {
    if (!key.empty()) item->name = platform::UpperCase(key);
    this->Insert(item->name, item);
  }
  // The item of that name; a missing one is reported as the fatal
  // before + NAME + after while ReportMissingBankItems is 1.
  std::shared_ptr<T> FindReported(const TString& name, const TString& before, const TString& after) const {
    TString key = platform::UpperCase(name);
    std::shared_ptr<T> item = TMap<std::shared_ptr<T>>::Find(key);
    if (!item && ReportMissingBankItems == 1) ReportError(before + key + after, 1);
    return item;
  }
};

class TImageBank : public TMediaBank<TGameImage> {
 public:
  TImageBank() : TMediaBank(u".png") {}

  static std::shared_ptr<TImageBank> Create(const TString& path);
  // Kilobytes of all images.
  virtual int CalcRAM();
  virtual int CalcVRAM();
  // file with or without extension; a non-empty key replaces the name.
  virtual int Load(const TString& file, const TString& key, int flags, int midHandle);
  virtual int LoadNoMid(const TString& file, const TString& key, int flags);
  // file without extension, stored under its own name.
  virtual int LoadAnim(const TString& file, int cellWidth, int cellHeight, int firstCell, int cellCount, int flags,
                       int midHandle);
  // Fatal "Image '...' was Not found in the ImageBank" for a missing name
  // while ReportMissingBankItems is 1; else null.
  virtual std::shared_ptr<TGameImage> Find(const TString& name);
  // Null for a missing name, never reported.
  virtual std::shared_ptr<platform::TImage> FindTImage(const TString& name);
  virtual int Precache();
};

extern std::shared_ptr<TImageBank> ImageBank;
