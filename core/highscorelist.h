// THighScoreList: the table of best results (name, score, level), best first,
// kept in one file of records with no header: each name as bytes shifted by a
// fixed amount and ended by a 0 byte, then the score and the level as 32-bit
// little-endian ints. Depends on platform (lists, files), core/errors.h and
// core/filehelpers.h.
#pragma once

#include <memory>

#include "platform/list.h"
#include "platform/string.h"

class THighScore {
 public:
  virtual ~THighScore() = default;
  TString name;
  int score = 0;
  int level = 0;
};

class THighScoreList : public TList<std::shared_ptr<THighScore>> {
 public:
  // Taken off each character code on writing and added back on reading.
  static constexpr int NAME_SHIFT = 19;
  // A file beyond any of these is damaged; reading stops there.
  static constexpr int MAX_NAME_BYTES = 255;
  static constexpr int MAX_ROWS = 1000;
  static constexpr long long MAX_FILE_BYTES = 1 << 20;

  virtual ~THighScoreList() = default;

  TString filepath;        // with ".dat"
  int MaxNameLength = 10;  // for the name entry; the list does not enforce it

  // Empties the list; the file becomes path + ".dat".
  virtual int Create(const TString& path, int maxNameLength);
  virtual int Add(const TString& name, int score, int level);
  // Before the first row whose score is not above the new one.
  virtual int Insert(const TString& name, int score, int level);
  // The rows of the file in its order; a missing file gives the default
  // table, which is then saved. A damaged file keeps its whole rows and is
  // left as it is.
  virtual int Load();
  // A file that cannot be written is fatal: "Failed to save file <path>".
  virtual int Save();
  virtual int CreateDefault();
  // n rows "Empty", 0, 0, saved.
  virtual int Zero(int n);
};
