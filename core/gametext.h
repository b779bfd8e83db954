// TGameText, the localised text table: "[TEXT]" entries of a key line and
// value lines read from a text file in the text folder, looked up by key
// without regard to case. The game keeps one table in the global GameText.
// Depends on platform (maps, files) and core/texthelpers.h, core/errors.h.
#pragma once

#include <memory>

#include "core/texthelpers.h"
#include "platform/list.h"

class TGameText : public TMap<TStringArray> {
 public:
  virtual ~TGameText() = default;

  // An empty table that then reads the file.
  static std::shared_ptr<TGameText> Create(const TString& fileName);
  // Reads Game.TextPath + fileName; a missing file or a line where a
  // "[TEXT]" header belongs is fatal.
  virtual int Read(const TString& fileName);
  // The lines stored under the key; empty when absent.
  virtual TStringArray Find(const TString& key);
  // The lines joined with CR LF; "" when absent.
  virtual TString FindString(const TString& key);
};

extern std::shared_ptr<TGameText> GameText;
