// THighScoreList: adding and inserting rows, the default table, and the
// high-score file, written through a temporary file and read with limits so
// that a damaged file cannot make the load run away. Depends on
// core/highscorelist.h, core/errors.h, core/filehelpers.h, platform files.
#include "core/highscorelist.h"

#include "core/errors.h"
#include "core/filehelpers.h"
#include "platform/files.h"

// Keeps the table in list order and never sorts it: Insert finds the place for a new result, while
// Add appends and relies on its caller for the order. Create must come before Load or Save, since
// both use the filepath it sets. Load falls back to CreateDefault when the file cannot be opened,
// and that saves at once, so the next Load finds a file. Save writes the rows as they stand and
// Load appends them in the same order.
int THighScoreList::Create(const TString& path, int maxNameLength) {
  Clear();
  filepath = path + u".dat";
  MaxNameLength = maxNameLength;
  return 0;
}

int THighScoreList::Add(const TString& name, int score, int level) {
  auto row = std::make_shared<THighScore>();
  row->name = name;
  row->score = score;
  row->level = level;
  AddLast(row);
  return 0;
}

// On a tie the new row goes ahead: 700 inserted into 900, 700, 500 lands before the old 700. The
// link is null when the list is empty or all rows score higher.
int THighScoreList::Insert(const TString& name, int score, int level) {
  auto row = std::make_shared<THighScore>();
  row->name = name;
  row->score = score;
  row->level = level;
  TLink* at = FirstLink();
  while (at && at->Value()->score > score) at = NextLink(at);
  InsertBefore(at, row);
  return 0;
}

int THighScoreList::Load() {
  Clear();
  std::unique_ptr<platform::TStream> s = platform::OpenRead(filepath);
  if (!s) {
    CreateDefault();
    return 0;
  }
  while (!s->AtEnd() && Count() < MAX_ROWS && s->Position() < MAX_FILE_BYTES) {
    TString name;
    bool ended = false;
    // A name of 255 characters still gets its closing 0 byte read; a 256th character ends this
    // loop with ended false, which stops the whole load.
    while (!s->AtEnd() && static_cast<int>(name.size()) <= MAX_NAME_BYTES) {
      const int b = s->ReadU8();
      if (b == 0) {
        ended = true;
        break;
      }
      // Undoes the shift made by Save: "A" (65) is stored as 46 and becomes 65 again here.
      name.push_back(static_cast<char16_t>(b + NAME_SHIFT));
    }
    if (!ended) break;
    const int score = s->ReadI32LE();
    const int level = s->ReadI32LE();
    // Tested before Add, so a record cut off in its numbers never becomes a row.
    if (s->Failed()) break;  // the record ends inside its numbers
    Add(name, score, level);
  }
  s->Close();
  return 1;
}

int THighScoreList::Save() {
  const bool written = WriteFileReplacing(filepath, [this](platform::TStream& s) {
    for (const std::shared_ptr<THighScore>& row : ToVector()) {
      for (char16_t c : row->name) s.WriteU8((static_cast<int>(c) - NAME_SHIFT) & 255);
      s.WriteU8(0);
      s.WriteI32LE(row->score);
      s.WriteI32LE(row->level);
    }
  });
  if (!written) ReportError(u"Failed to save file " + filepath, 1);
  SyncFiles();
  return 1;
}

// Does not clear the list, so it expects an empty one, as Load leaves it.
int THighScoreList::CreateDefault() {
  static const char16_t* const names[10] = {u"Arabella", u"Barnaby", u"Cressida", u"Dorian",  u"Ellery",
                                            u"Fenella",  u"Gideon",  u"Hermia",   u"Isidore", u"Juniper"};
  // Runs from 10000 points at level 10 down to 1000 at level 1; the scores already fall, so
  // appending keeps the order.
  for (int i = 0; i < 10; ++i) Add(names[i], 10000 - 1000 * i, 10 - i);
  Save();
  return 0;
}

int THighScoreList::Zero(int n) {
  Clear();
  for (int i = 0; i < n; ++i) Add(u"Empty", 0, 0);
  Save();
  return 0;
}
