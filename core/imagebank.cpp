// TImageBank, the global ImageBank and the bank file naming. Depends on
// core/imagebank.h.
#include "core/imagebank.h"

// Fills a map of images from files in one folder and answers look-ups by name. SetPath, which
// Create calls, must come before any loading because file names are built from Path. Load and
// LoadAnim each make a fresh image and hand it to Store, which picks the map key; Find then
// reports a missing name, while FindTImage stays silent.
int ReportMissingBankItems = 1;
std::shared_ptr<TImageBank> ImageBank;

TString BankFileExtension(const TString& file) {
  size_t slash = file.find_last_of(u"/\\");
  size_t dot = file.find_last_of(u'.');
  // A dot before the last separator belongs to a folder: "a.b/c" has no extension. A trailing dot,
  // as in "pic.", also yields ".", so MediaPath gives it the default extension.
  if (dot == TString::npos || (slash != TString::npos && dot < slash)) return u".";
  return u"." + file.substr(dot + 1);
}

TString BankFileBase(const TString& file) {
  size_t slash = file.find_last_of(u"/\\");
  size_t dot = file.find_last_of(u'.');
  // Must stay the same test as in BankFileExtension, since MediaPath joins the two results into
  // one path.
  if (dot == TString::npos || (slash != TString::npos && dot < slash)) return file;
  return file.substr(0, dot);
}

std::shared_ptr<TImageBank> TImageBank::Create(const TString& path) {
  auto b = std::make_shared<TImageBank>();
  b->SetPath(path);
  return b;
}

int TImageBank::CalcRAM() {
  long long sum = 0;
  ForEach([&](const TString&, const std::shared_ptr<TGameImage>& g) {
    if (g) sum += g->CalcRAM();
  });
  // Bytes are summed first and divided once, so small images are not each rounded to zero: two of
  // 600 bytes give 1.
  return int(sum / 1024);
}

int TImageBank::CalcVRAM() {
  long long sum = 0;
  ForEach([&](const TString&, const std::shared_ptr<TGameImage>& g) {
    if (g) sum += g->CalcVRAM();
  });
  return int(sum / 1024);
}

int TImageBank::Load(const TString& file, const TString& key, int flags, int midHandle) {
  auto g = std::make_shared<TGameImage>();
  g->Load(MediaPath(file), flags, midHandle);
  Store(g, key);
  return 1;
}

int TImageBank::LoadNoMid(const TString& file, const TString& key, int flags) { return Load(file, key, flags, 0); }

int TImageBank::LoadAnim(const TString& file, int cellWidth, int cellHeight, int firstCell, int cellCount, int flags,
                         int midHandle) {
  auto g = std::make_shared<TGameImage>();
  // Ext is added unconditionally, so "walk.png" would become "walk.png.png". Only a midHandle of
  // exactly 1 turns the mode on here, whereas Load accepts any non-zero value.
  g->LoadAnim(Path + file + Ext, cellWidth, cellHeight, firstCell, cellCount, flags, midHandle == 1 ? 1 : 0);
  Store(g, u"");
  return 1;
}

std::shared_ptr<TGameImage> TImageBank::Find(const TString& name) {
  return FindReported(name, u"Image '", u"' was Not found in the ImageBank");
}

std::shared_ptr<platform::TImage> TImageBank::FindTImage(const TString& name) {
  // Calls the map's own Find, because the bank's Find would report a missing name.
  auto g = TMap<std::shared_ptr<TGameImage>>::Find(platform::UpperCase(name));
  return g ? g->image : nullptr;
}

int TImageBank::Precache() {
  ForEach([](const TString&, const std::shared_ptr<TGameImage>& g) {
    if (g) g->Precache();
  });
  return 0;
}
