// The settings file: TIniFile, a list of registered TIniLine keys with their
// values, read from and written to FileName + ".ini" as 8-bit KEY=value lines
// with CR LF ends; and the free routines that read or replace one value of
// such a file, or write one line to an open stream.
// Depends on platform (lists, files, strings) and core/errors.h.
#pragma once

#include <memory>

#include "platform/files.h"
#include "platform/list.h"
#include "platform/string.h"

class TIniLine {
 public:
  TString Name;  // always upper case
  TString Value;
};

class TIniFile : public TList<std::shared_ptr<TIniLine>> {
 public:
  TString FileName;  // without ".ini"

  virtual ~TIniFile() = default;
  virtual int Add(const TString& name, const TString& value);
  virtual int Save();
  virtual int Load();
  // The value of a registered key (upper-cased name), "" when absent.
  TString ValueOf(const TString& name) const;
};

// First line whose upper-cased text before "=" is the upper-cased key: the
// text after "=". "" when no line matches or the file cannot be opened.
TString ReadIniValue(const TString& file, const TString& key);
// Copies file to newFile, writing KEY=value for every line of the key.
// 1 on success; 0, writing nothing, when either file cannot be opened.
int ReplaceIniValue(const TString& file, const TString& newFile, const TString& key, const TString& value);
void WriteIniInt(platform::TStream& stream, const TString& key, int n);
void WriteIniString(platform::TStream& stream, const TString& key, const TString& value);
