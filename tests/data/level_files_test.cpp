// The fifty shipped level files follow the level-file rules and the authoring
// rules: sizes, cell codes, bricks, bonus lists that cannot loop, every cell
// reachable by a line, and the first eight levels showing what their
// first-time hint page explains. A small reader of the format, plain reads.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "data_files.h"

using namespace datatest;

namespace {

// The platform's text-to-integer reading: blanks, sign, "$" hex, "%" binary.
int toInt(const std::string& s) {
  size_t i = 0;
  while (i < s.size() && s[i] == ' ') ++i;
  int sign = 1;
  // One sign at most is taken, and it must stand before the base mark: "-$1F" gives -31.
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) sign = s[i++] == '-' ? -1 : 1;
  int base = 10;
  if (i < s.size() && s[i] == '$') {
    base = 16;
    ++i;
  } else if (i < s.size() && s[i] == '%') {
    base = 2;
    ++i;
  }
  int v = 0;
  for (; i < s.size(); ++i) {
    // Letters count as 10 to 15 in base 16 and as no digit otherwise.
    int d = std::isdigit(static_cast<unsigned char>(s[i]))                    ? s[i] - '0'
            : (base == 16 && std::isxdigit(static_cast<unsigned char>(s[i]))) ? std::tolower(s[i]) - 'a' + 10
                                                                              : -1;
    // The first character that is no digit of the base ends the number, so "12abc" gives 12,
    // "%102" gives 2 and an empty field gives 0.
    if (d < 0 || d >= base) break;
    v = v * base + d;
  }
  return sign * v;
}

// First field and the rest after the first comma.
std::pair<std::string, std::string> cut(const std::string& line) {
  size_t c = line.find(',');
  // Callers loop until the rest is empty, so a trailing comma adds no field: "1,1," has two. An
  // empty field in the middle does count, and toInt reads it as 0.
  if (c == std::string::npos) return {line, ""};
  return {line.substr(0, c), line.substr(c + 1)};
}

// The cells are sized from the declared width and height, while rows and widest record what the
// file really holds, so a test can compare the two. A non-empty error means that no file was read.
struct Level {
  std::string name;
  std::vector<int> bonus;
  int w = 0, h = 0;
  std::vector<std::vector<int>> cells;  // [y][x], 0 = hole
  int rows = 0, widest = 0;
  std::string error;
};

// Lines are taken strictly in order: an optional REM line with the name, the time, the bonus list,
// the size, the offsets, then the rows. Without REM the first line taken is already the time, so
// nothing more is skipped before the bonus list.
Level readLevel(const std::string& text) {
  Level L;
  std::vector<std::string> lines;
  size_t start = 0;
  // The loop runs one step past the last character so that a final line without a newline is
  // collected too.
  for (size_t i = 0; i <= text.size(); ++i)
    if (i == text.size() || text[i] == '\n') {
      std::string l = text.substr(start, i - start);
      if (!l.empty() && l.back() == '\r') l.pop_back();
      // The empty piece after a closing newline is dropped, but blank lines inside the text are
      // kept and later count as rows.
      if (i < text.size() || !l.empty()) lines.push_back(l);
      start = i + 1;
    }
  size_t k = 0;
  // Past the end this returns an empty string, so a file that is too short yields zero sizes and
  // an empty list.
  auto next = [&]() -> std::string { return k < lines.size() ? lines[k++] : std::string(); };
  std::string first = next();
  auto [f0, rest0] = cut(first);
  std::string up = f0;
  for (char& c : up) c = char(std::toupper(static_cast<unsigned char>(c)));
  if (up == "REM") {
    L.name = rest0;
    next();  // time line
  }
  std::string bonusLine = next();
  if (bonusLine != "0") {
    std::string rest = bonusLine;
    while (!rest.empty()) {
      auto [f, r] = cut(rest);
      L.bonus.push_back(toInt(f));
      rest = r;
    }
  }
  auto [ws, hs] = cut(next());
  L.w = toInt(ws);
  L.h = toInt(hs);
  next();  // offsets
  // Negative sizes are raised to zero, because they would turn into huge unsigned lengths.
  L.cells.assign(std::max(0, L.h), std::vector<int>(std::max(0, L.w), 0));
  // Every remaining line is read even when it lies below the declared height. Fields outside the
  // grid are counted but not stored, which lets the format test report them.
  for (int y = 0; k < lines.size(); ++y) {
    std::string rest = next();
    ++L.rows;
    int x = 0;
    while (!rest.empty()) {
      auto [f, r] = cut(rest);
      if (y < L.h && x < L.w) L.cells[y][x] = toInt(f);
      ++x;
      rest = r;
    }
    L.widest = std::max(L.widest, x);
  }
  return L;
}

Level load(int n) {
  auto p = find("data/levels/" + std::to_string(n) + ".txt");
  if (!p) {
    Level L;
    L.error = "missing";
    return L;
  }
  return readLevel(readAll(*p));
}

bool validCode(int c) { return c == 0 || c == -1 || (c >= 1 && c <= 14) || (c >= 21 && c <= 34); }
// Any code but 0 is active, including -1, which has no layers. Positions off the board are
// inactive, and that is what stops the walk along a line at the edge.
bool active(const Level& L, int x, int y) { return x >= 0 && y >= 0 && x < L.w && y < L.h && L.cells[y][x] != 0; }
// Codes 3, 4 and those above 20 hold two layers: 28 gives 2, 8 gives 1.
int layers(int c) { return c == 0 || c == -1 ? 0 : ((c == 3 || c == 4 || c > 20) ? 2 : 1); }

}  // namespace

TEST(LevelReader, ReadsTheFormatsCorners) {
  struct Case {
    const char* text;
    const char* name;
    size_t bonuses;
    int w, h, cell00, cell30;
  };
  // The cases cover a lower-case mark with CRLF endings, a file without a name line, and a name
  // that itself holds a comma, with a trailing comma in its row. Each board is at least four cells
  // wide because cell30 is read from column 3.
  const Case cases[] = {
      {"rem,Quiet Lane\r\n0\r\n0\r\n4,1\r\n0,0\r\n-1,3,0,28\r\n", "Quiet Lane", 0, 4, 1, -1, 28},
      {"90\r\n9,9,12\r\n4,1\r\n0,0\r\n1,1,1,1\r\n", "", 3, 4, 1, 1, 1},
      {"REM,A,B\n0\n8\n4,2\n0,0\n1,1,1,1,\n\n", "A,B", 1, 4, 2, 1, 1},
  };
  for (const Case& c : cases) {
    Level L = readLevel(c.text);
    EXPECT_EQ(L.name, c.name);
    EXPECT_EQ(L.bonus.size(), c.bonuses);
    EXPECT_EQ(L.w, c.w);
    EXPECT_EQ(L.h, c.h);
    EXPECT_EQ(L.cells[0][0], c.cell00);
    EXPECT_EQ(L.cells[0][3], c.cell30);
  }
}

TEST(LevelFiles, FollowTheFormatAndTheAuthoringRules) {
  for (int n = 1; n <= 50; ++n) {
    SCOPED_TRACE("level " + std::to_string(n));
    Level L = load(n);
    ASSERT_TRUE(L.error.empty()) << L.error;
    ASSERT_GE(L.w, 3);
    ASSERT_LE(L.w, 15);
    ASSERT_GE(L.h, 3);
    ASSERT_LE(L.h, 10);
    EXPECT_LE(L.rows, L.h) << "no rows beyond the height";
    EXPECT_LE(L.widest, L.w) << "no fields beyond the width";
    EXPECT_LE(L.bonus.size(), 8u) << "a short bonus list (the game adds up to 4 entries, 20 fit)";
    // The set folds repeats, so a list of 14,14 collapses to {14} and fails the check below, while
    // a single 14 or a list of 14,8 passes.
    std::set<int> kinds(L.bonus.begin(), L.bonus.end());
    for (int b : L.bonus) EXPECT_TRUE(b >= 8 && b <= 14) << b;
    EXPECT_FALSE(kinds == std::set<int>{14} && L.bonus.size() > 1) << "a list of keys only can loop";
    int gold = 0, cellsActive = 0;
    for (int y = 0; y < L.h; ++y)
      for (int x = 0; x < L.w; ++x) {
        int c = L.cells[y][x];
        EXPECT_TRUE(validCode(c)) << "code " << c << " at " << x << "," << y;
        gold += layers(c);
        if (!c) continue;
        ++cellsActive;
        // Every cell must be part of a possible line of three, or its layers
        // could never be matched away.
        auto run = [&](int dx, int dy) {
          // The count starts with the cell itself and adds its neighbours on both sides, so the
          // middle cell of a row of three gets 1 + 1 + 1 = 3.
          int k = 1;
          for (int i = 1; active(L, x + dx * i, y + dy * i); ++i) ++k;
          for (int i = 1; active(L, x - dx * i, y - dy * i); ++i) ++k;
          return k;
        };
        EXPECT_TRUE(run(1, 0) >= 3 || run(0, 1) >= 3) << "cell " << x << "," << y << " is in no line of three";
      }
    EXPECT_GT(gold, 0) << "at least one brick";
    EXPECT_GE(cellsActive, 12);
  }
}

TEST(LevelFiles, GrowHarderOverTheChapters) {
  auto layersOf = [](const Level& L) {
    int g = 0;
    for (auto& row : L.cells)
      for (int c : row) g += layers(c);
    return g;
  };
  int first = 0, last = 0;
  for (int n = 1; n <= 5; ++n) first += layersOf(load(n));
  for (int n = 46; n <= 50; ++n) last += layersOf(load(n));
  // The comparison is strict: 40 layers in the first five levels call for at least 121 in the last
  // five.
  EXPECT_GT(last, 3 * first);
}

TEST(LevelFiles, FirstEightLevelsShowWhatTheirHintPageExplains) {
  // Hint pages of levels 1..8: lion, key, fireball, axe, tornado, double axe,
  // star (bonus types 8, 14, 9, 13, 10, 12, 11) and vines (the armour layer).
  const int type[8] = {8, 14, 9, 13, 10, 12, 11, 0};
  // This is the inverse of the table above, indexed by bonus type: type[1] is 14, so
  // introducedAt[14] is 2.
  const int introducedAt[15] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 3, 5, 7, 6, 4, 2};
  for (int n = 1; n <= 8; ++n) {
    SCOPED_TRACE("level " + std::to_string(n));
    Level L = load(n);
    bool placed = false, armour = false, locked = false;
    for (auto& row : L.cells)
      for (int c : row) {
        // Adding 20 to a code gives the same gem under the armour layer, so level 1 may show its
        // lion as 8 or as 28.
        if (type[n - 1] && (c == type[n - 1] || c == type[n - 1] + 20)) placed = true;
        if (c == 3 || c == 4 || c > 20) armour = true;
        // Code 4 is both armoured and locked, so it sets both flags.
        if (c == 2 || c == 4) locked = true;
      }
    if (type[n - 1]) {
      EXPECT_TRUE(placed) << "the page's gem is on the board";
      EXPECT_NE(std::find(L.bonus.begin(), L.bonus.end(), type[n - 1]), L.bonus.end()) << "and can appear again";
    } else {
      EXPECT_TRUE(armour) << "vines on the board";
    }
    if (type[n - 1] == 14) {
      EXPECT_TRUE(locked) << "a key needs a chained gem";
    }
    if (n < 8) {
      EXPECT_FALSE(armour) << "vines come with their page";
    }
    // The bonus value indexes a table of 15 entries, so it must lie between 0 and 14.
    for (int b : L.bonus) EXPECT_LE(introducedAt[b], n) << "bonus " << b << " before its page";
  }
}
