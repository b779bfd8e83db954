// Every text the game draws over a framed picture stays inside its frame, and
// what the heads-up display and the map draw keeps clear of what it must not
// cover: one table over the shipped data, built from the real fonts' glyphs,
// the real pictures' pixels and the positions the screens draw at.
//
// - HUD: the level text of every level in the level's inset of the panel,
//   the score and the clock in theirs; the labels, buttons and gauge clear of
//   those texts and of the top frame of every level's board; the road clear
//   of every board's bottom frame; the two buttons' words of one height.
// - Hint scrolls: every page's words end above the OK button.
// - Instructions: every panel's words inside its gold border, under the
//   demonstration's cells.
// - Game finished: both texts inside the book page's gold border.
// - Map: for every current chapter at rest and every chapter under the
//   pointer, the caption on the screen and clear of every star, the current
//   chapter's level stars and number, the heading and the arrows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "core/gameimage.h"
#include "core/gametext.h"
#include "core/imagebank.h"
#include "game/levelfile.h"
#include "game/playfixture.h"
#include "game/screens/gamefinished.h"
#include "game/screens/hintscroll.h"
#include "game/screens/levelselect.h"
#include "platform/files.h"
#include "platform/font.h"
#include "platform/image.h"
#include "toolkit/button.h"
#include "toolkit/menu.h"
#include "toolkit/shapes.h"
#include "toolkit/sprite.h"

namespace {

struct Box {
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // x1, y1 exclusive
  bool Empty() const { return x1 <= x0 || y1 <= y0; }
  Box Moved(float dx, float dy) const { return {x0 + dx, y0 + dy, x1 + dx, y1 + dy}; }
  float CX() const { return (x0 + x1) / 2; }
  float CY() const { return (y0 + y1) / 2; }
};

std::string Show(const Box& b) {
  char s[96];
  std::snprintf(s, sizeof s, "(%.1f..%.1f x %.1f..%.1f)", double(b.x0), double(b.x1), double(b.y0), double(b.y1));
  return s;
}

// The pixels a text covers when the font draws it with its line box's
// top-left at (x, y), shadow left out.
Box Ink(const platform::TFontFace& font, const TString& text, float x, float y) {
  Box b{1e9f, 1e9f, -1e9f, -1e9f};
  int pen = 0;
  for (char16_t c : text) {
    if (c < 32) continue;
    const platform::TFontFace::TGlyph g = font.Glyph(c);
    if (g.W > 0 && g.H > 0) {
      b.x0 = std::min(b.x0, x + float(pen + g.OffX));
      b.x1 = std::max(b.x1, x + float(pen + g.OffX + g.W));
      b.y0 = std::min(b.y0, y + float(g.OffY));
      b.y1 = std::max(b.y1, y + float(g.OffY + g.H));
    }
    pen += g.Advance;
  }
  return b;
}

// As the text drawing centres a line on x (its width halved).
Box InkCentred(const platform::TFontFace& font, const TString& text, float cx, float y) {
  return Ink(font, text, cx - float(font.TextWidth(text)) / 2, y);
}

// The pixels of a picture that pass a test, as a box in the picture's own
// coordinates, within an area of it (all of it by default).
using PixelTest = std::function<bool(uint32_t)>;
Box PixelsWhere(const platform::TPixmap& pm, const PixelTest& test, Box area = {0, 0, 1e9f, 1e9f}) {
  Box b{1e9f, 1e9f, -1e9f, -1e9f};
  const int x0 = std::max(0, int(area.x0)), y0 = std::max(0, int(area.y0));
  const int x1 = std::min(pm.Width(), int(area.x1)), y1 = std::min(pm.Height(), int(area.y1));
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (test(pm.Pixel(x, y))) {
        b.x0 = std::min(b.x0, float(x));
        b.x1 = std::max(b.x1, float(x + 1));
        b.y0 = std::min(b.y0, float(y));
        b.y1 = std::max(b.y1, float(y + 1));
      }
  return b;
}

bool Visible(uint32_t p) { return platform::PixelA(p) > 16; }
bool Gold(uint32_t p) {
  return platform::PixelA(p) > 128 && platform::PixelR(p) > 180 && platform::PixelG(p) > 130 &&
         platform::PixelB(p) < 150;
}

// From a point inside a frame, the frame's inside: how far the pixels that
// pass `inside` reach each way along the point's row and column.
Box FrameAround(const platform::TPixmap& pm, int x, int y, const PixelTest& inside) {
  int l = x, r = x, t = y, b = y;
  while (l > 0 && inside(pm.Pixel(l - 1, y))) --l;
  while (r + 1 < pm.Width() && inside(pm.Pixel(r + 1, y))) ++r;
  while (t > 0 && inside(pm.Pixel(x, t - 1))) --t;
  while (b + 1 < pm.Height() && inside(pm.Pixel(x, b + 1))) ++b;
  return {float(l), float(t), float(r + 1), float(b + 1)};
}

std::shared_ptr<platform::TPixmap> Picture(const TString& relative) {
  std::shared_ptr<platform::TPixmap> pm = platform::ReadPixmapFile(Game->ImagePath + relative);
  EXPECT_TRUE(pm) << platform::ToUtf8(relative);
  return pm;
}

const platform::TPixmap& Pixels(const std::shared_ptr<TGameImage>& im) { return im->image->FramePixels(0); }

// A sprite's visible pixels where it stands on the screen.
Box SpriteBox(const TSprite& s) {
  const platform::TImage& im = *s.image->image;
  return PixelsWhere(im.FramePixels(0), [](uint32_t p) { return platform::PixelA(p) > 16; })
      .Moved(s.x - im.HandleX(), s.y - im.HandleY());
}

// A picture drawn with its handle centred at (cx, cy): its visible pixels.
Box VisibleCentred(const platform::TPixmap& pm, float cx, float cy, float scale = 1) {
  const Box v = PixelsWhere(pm, Visible);
  const float hw = float(pm.Width()) / 2, hh = float(pm.Height()) / 2;
  return {cx + (v.x0 - hw) * scale, cy + (v.y0 - hh) * scale, cx + (v.x1 - hw) * scale, cy + (v.y1 - hh) * scale};
}

// The smallest circle about a centred picture's middle that holds its
// clearly visible pixels, whatever it is turned by.
float Reach(const platform::TPixmap& pm) {
  float r = 0;
  for (int y = 0; y < pm.Height(); ++y)
    for (int x = 0; x < pm.Width(); ++x)
      if (platform::PixelA(pm.Pixel(x, y)) > 64)
        r = std::max(r, std::hypot(float(x) + 0.5f - float(pm.Width()) / 2, float(y) + 0.5f - float(pm.Height()) / 2));
  return r;
}
Box Around(float cx, float cy, float r) { return {cx - r, cy - r, cx + r, cy + r}; }

// One row of the table: a box that must lie inside a frame with at least the
// margins given (left, top, right, bottom), or keep apart from an obstacle by
// at least the first margin.
struct Case {
  std::string what;
  Box box, frame;
  bool inside;
  float left, top, right, bottom;
};

class TextFitTest : public testsupport::TPlayTest {
 protected:
  std::vector<Case> cases;

  void Inside(std::string what, const Box& box, const Box& frame, float m, float bottom = -1) {
    cases.push_back({std::move(what), box, frame, true, m, m, m, bottom < 0 ? m : bottom});
  }
  void Apart(std::string what, const Box& box, const Box& obstacle, float m) {
    cases.push_back({std::move(what), box, obstacle, false, m, m, m, m});
  }

  void AddHUD();
  void AddHintPages();
  void AddInstructions();
  void AddGameFinished();
  void AddMap();
};

void TextFitTest::AddHUD() {
  std::shared_ptr<platform::TPixmap> ui = Picture(u"UI.png");
  ASSERT_TRUE(ui);
  // The insets are dark; their rims and the wood around them are not.
  auto insetFill = [](uint32_t p) {
    return platform::PixelA(p) > 200 && platform::PixelR(p) + platform::PixelG(p) + platform::PixelB(p) < 3 * 75;
  };
  auto inset = [&](const Box& ink) { return FrameAround(*ui, int(ink.CX()), int(ink.CY()), insetFill); };
  // The panel is drawn at (0, 0); HUDDraw hands ScoreDraw (115, 6),
  // LevelDraw (480, 19) and TimeDraw (640, 19), which draw their texts at
  // (x - 20, y - 24), (x - 15, y - 22) and (x - 10, y - 22).
  for (int level = 1; level <= 50; ++level) {
    const TString text = platform::IntToText((level - 1) / 5 + 1) + u" - " + platform::IntToText((level - 1) % 5 + 1);
    const Box ink = Ink(*FontMedium, text, 465, -3);
    Inside("level " + std::to_string(level) + "'s text " + platform::ToUtf8(text), ink, inset(ink), 3);
  }
  // The score's baseline lies 1.6 pixels above the panel's lower edge, which
  // the top frame of ten-row boards fixes at 46: one pixel below, three about.
  for (const char16_t* score : {u"000000", u"111111", u"888888"}) {
    const Box ink = Ink(*FontLarge, score, 95, -18);
    Inside(std::string("score ") + platform::ToUtf8(score), ink, inset(ink), 3, 1);
  }
  for (const char16_t* clock : {u"0:00", u"9:59", u"59:59"}) {
    const Box ink = Ink(*FontMedium, clock, 630, -3);
    Inside(std::string("clock ") + platform::ToUtf8(clock), ink, inset(ink), 3);
  }

  const Box widestLevel = Ink(*FontMedium, u"10 - 5", 465, -3), firstLevel = Ink(*FontMedium, u"1 - 1", 465, -3);
  const Box score = Ink(*FontLarge, u"888888", 95, -18), clock = Ink(*FontMedium, u"59:59", 630, -3);
  const Box levelLabel = VisibleCentred(Pixels(ImageBank->Find(u"Level")), 420, 26);
  const Box timeLabel = VisibleCentred(Pixels(ImageBank->Find(u"Time")), 590, 26);
  const Box gauge = VisibleCentred(Pixels(ImageBank->Find(u"XActive2")), 330, 27);
  std::shared_ptr<TButton> hint = GameScreen->Menu->FindButton(u"Hint");
  std::shared_ptr<TButton> menu = GameScreen->Menu->FindButton(u"Menu");
  ASSERT_TRUE(hint && menu);
  const Box hintFace = SpriteBox(*hint), menuFace = SpriteBox(*menu);
  Apart("the Level label and the level text", levelLabel, firstLevel, 3);
  Apart("the Level label and the gauge", levelLabel, gauge, 3);
  Apart("the clock's label and the level text", timeLabel, widestLevel, 3);
  Apart("the clock's label and the clock", timeLabel, clock, 3);
  Apart("the gauge and the score", gauge, score, 3);
  Apart("the Hint button and the score", hintFace, score, 3);
  Apart("the Menu button and the clock", menuFace, clock, 3);

  // The buttons' words: the light letters on their faces, away from the
  // gold rims (a letter pixel has the opaque face 5 pixels about it).
  auto word = [](const TButton& b) {
    const platform::TPixmap& pm = Pixels(b.image);
    auto opaque = [&](int x, int y) { return platform::PixelA(pm.Pixel(x, y)) > 200; };
    Box w{1e9f, 1e9f, -1e9f, -1e9f};
    for (int y = 0; y < pm.Height(); ++y)
      for (int x = 0; x < pm.Width(); ++x) {
        const uint32_t p = pm.Pixel(x, y);
        if (!opaque(x, y) || platform::PixelR(p) <= 200 || platform::PixelG(p) <= 150) continue;
        if (!opaque(x - 5, y) || !opaque(x + 5, y) || !opaque(x, y - 5) || !opaque(x, y + 5)) continue;
        w = {std::min(w.x0, float(x)), std::min(w.y0, float(y)), std::max(w.x1, float(x + 1)),
             std::max(w.y1, float(y + 1))};
      }
    return w;
  };
  const Box hintWord = word(*hint), menuWord = word(*menu);
  ASSERT_FALSE(hintWord.Empty() || menuWord.Empty());
  EXPECT_NEAR(hintWord.y1 - hintWord.y0, menuWord.y1 - menuWord.y0, 1.5f)
      << "Hint's word " << Show(hintWord) << ", Menu's " << Show(menuWord);

  // Every level's board: its frame and shadow stay in view between the panel
  // and the road (Centre places it; the frame is 4 pixels wide above, 5 and a
  // shadow of 4 below).
  const Box panel = PixelsWhere(*ui, Visible);
  std::shared_ptr<TGameImage> brickRoad = ImageBank->Find(u"BrickRoad");
  const Box road = PixelsWhere(Pixels(brickRoad), Visible).Moved(0, float(ScreenHeight - brickRoad->h));
  for (int level = 1; level <= 50; ++level) {
    std::unique_ptr<platform::TStream> s =
        platform::OpenRead(Game->DataPrefix + u"data/levels/" + platform::IntToText(level) + u".txt");
    ASSERT_TRUE(s) << level;
    std::vector<TString> lines;
    ASSERT_TRUE(TLevelFile::ReadLines(*s, lines));
    const TLevelFile file = TLevelFile::Parse(lines);
    const float sx = float((ScreenWidth - 50 * file.Width) / 2), sy = float((ScreenHeight - 50 * file.Height) / 2);
    const Box top{sx - 4, sy - 4, sx + 50 * float(file.Width) + 5, sy};
    const Box bottom{sx - 4, sy + 50 * float(file.Height) - 1, sx + 50 * float(file.Width) + 8,
                     sy + 50 * float(file.Height) + 8};
    const std::string l = "level " + std::to_string(level) + "'s ";
    Apart(l + "top frame and the panel", top, panel, 0);
    Apart(l + "top frame and the Hint button", top, hintFace, 0);
    Apart(l + "top frame and the Menu button", top, menuFace, 0);
    Apart(l + "top frame and the gauge", top, gauge, 0);
    Apart(l + "top frame and the Level label", top, levelLabel, 0);
    Apart(l + "top frame and the clock's label", top, timeLabel, 0);
    Apart(l + "bottom frame and the road", bottom, road, 0);
  }
}

void TextFitTest::AddHintPages() {
  // LoadSpecial's pages with their hint numbers; the page picture is drawn
  // open with its centred handle at the middle of the screen.
  const std::pair<const char16_t*, int> pages[] = {
      {u"lion", 0},      {u"key", 1},  {u"fireball", 2}, {u"axe", 3},       {u"tornado", 4},
      {u"doubleaxe", 5}, {u"star", 6}, {u"vines", 7},    {u"gaugefull", 8}, {u"hint", 10}};
  for (const auto& [page, hint] : pages) {
    HintScroll->LoadSpecial(page, hint);
    ASSERT_TRUE(HintScroll->Image && HintScroll->Menu) << platform::ToUtf8(page);
    const platform::TPixmap& pm = HintScroll->Image->FramePixels(0);
    std::shared_ptr<TButton> ok = HintScroll->Menu->FindButton(u"OK");
    ASSERT_TRUE(ok);
    const float left = float(ScreenWidth / 2) - float(pm.Width()) / 2,
                top = float(ScreenHeight / 2) - float(pm.Height()) / 2;
    // The words are the page's dark ink; the lowest of it ends the text.
    const Box ink = PixelsWhere(pm, [](uint32_t p) {
                      return platform::PixelA(p) > 200 && 0.3f * float(platform::PixelR(p)) +
                                                                  0.59f * float(platform::PixelG(p)) +
                                                                  0.11f * float(platform::PixelB(p)) <
                                                              110;
                    }).Moved(left, top);
    const Box above{0, 0, float(ScreenWidth), ok->y};
    Inside("hint page " + platform::ToUtf8(page) + "'s words above OK", ink, above, -1e9f, 6);
    HintScroll->Kill();
  }
}

void TextFitTest::AddInstructions() {
  std::shared_ptr<platform::TPixmap> overlay = Picture(u"Localised/instructions.png");
  ASSERT_TRUE(overlay);
  // The demonstrations' blocks of 3 x 2 cells; each panel's words lie under
  // its block, in near-white letters (the gold border has little blue).
  const int blocks[4][2] = {{158, 140}, {518, 140}, {158, 330}, {518, 330}};
  for (const auto& b : blocks) {
    const float bx = float(b[0]), by = float(b[1]);
    const Box search{bx - 95, by + 101, bx + 245, by + 190};
    const Box ink = PixelsWhere(
        *overlay,
        [](uint32_t p) {
          return platform::PixelA(p) > 128 && platform::PixelR(p) > 170 && platform::PixelG(p) > 170 &&
                 platform::PixelB(p) > 170;
        },
        search);
    const std::string what = "instructions panel at " + std::to_string(b[0]) + "," + std::to_string(b[1]);
    ASSERT_FALSE(ink.Empty()) << what;
    const Box panel = FrameAround(*overlay, int(ink.CX()), int(ink.CY()), [](uint32_t p) { return !Gold(p); });
    Inside(what + ": words in the border", ink, panel, 6);
    Apart(what + ": words under the cells", ink, Box{bx, by, bx + 150, by + 100}, 3);
  }
}

void TextFitTest::AddGameFinished() {
  std::shared_ptr<platform::TPixmap> page = Picture(u"book/book open.jpg");
  ASSERT_TRUE(page);
  // Draw: "End Game Text1" in the 60-pixel font centred at (410, 200), the
  // rule at (245, 300) PageWidth long, "End Game Text2" in the 32-pixel font
  // centred at (410, 335).
  const float cx = float(ScreenWidth / 2 + 10);
  struct Line {
    const char16_t* key;
    std::shared_ptr<platform::TFontFace> font;
    float y;
  };
  for (const Line& l : {Line{u"End Game Text1", FontLarge, 200}, Line{u"End Game Text2", Font32, 335}}) {
    const TString text = GameText->FindString(l.key);
    ASSERT_FALSE(text.empty()) << platform::ToUtf8(l.key);
    const Box ink = InkCentred(*l.font, text, cx, l.y);
    const Box border = FrameAround(*page, int(cx), int(ink.CY()), [](uint32_t p) { return !Gold(p); });
    Inside(std::string("game finished: ") + platform::ToUtf8(l.key), ink, border, 8);
  }
  const Box rule{245, 300, 245 + float(GameFinishedScreen->PageWidth) + 1, 302};
  Inside("game finished: the rule", rule, FrameAround(*page, int(rule.CX()), 300, [](uint32_t p) { return !Gold(p); }),
         8);
}

void TextFitTest::AddMap() {
  std::shared_ptr<platform::TPixmap> map = Picture(u"levelselect.jpg");
  ASSERT_TRUE(map);
  LevelSelectScreen->CreateCoords();
  LevelSelectScreen->FillCoords();
  std::shared_ptr<TGameImage> star = ImageBank->Find(u"staractive");
  ASSERT_TRUE(star && LevelSelectScreen->Header && LevelSelectScreen->Menu);
  const float reach = Reach(Pixels(star)), half = star->h2;
  const Box head = SpriteBox(*LevelSelectScreen->Header);
  const TString word = GameText->FindString(u"Chapter");
  const float mapW = float(map->Width()), mapH = float(map->Height());
  for (int current = 1; current <= 10; ++current) {
    // Where the zoom-in leaves the map: the chapter's marker at the middle,
    // the view kept inside the picture.
    const TAccuratePoint& c = *LevelSelectScreen->Coords[size_t(current - 1)];
    const float scrollX =
        float(ScreenWidth) / 2 - std::clamp(c.X, float(ScreenWidth) / 2, mapW - float(ScreenWidth) / 2);
    const float scrollY =
        float(ScreenHeight) / 2 - std::clamp(c.Y, float(ScreenHeight) / 2, mapH - float(ScreenHeight) / 2);
    std::vector<std::pair<std::string, Box>> drawn;
    for (int i = 0; i < 10; ++i) {
      const TAccuratePoint& m = *LevelSelectScreen->Coords[size_t(i)];
      drawn.push_back({"star " + std::to_string(i + 1),
                       Around(m.X + scrollX, m.Y + scrollY, reach * (i + 1 == current ? 1.2f : 1))});
    }
    const float px = c.X + scrollX, py = c.Y + scrollY;
    for (int s = 0; s < 5; ++s)
      drawn.push_back({"level star " + std::to_string(s + 1),
                       Around(px + float(LevelSelectScreen->StarCoords[s][0]),
                              py + float(LevelSelectScreen->StarCoords[s][1]), reach * 0.5f)});
    for (int sub = 1; sub <= 5; ++sub)
      drawn.push_back(
          {"its number " + std::to_string(sub), InkCentred(*Font32, platform::IntToText(sub), px, py + half - 50)});
    drawn.push_back({"the heading", head});
    for (std::shared_ptr<TButton> b :
         {LevelSelectScreen->Menu->FindButton(u"back"), LevelSelectScreen->Menu->FindButton(u"start")})
      drawn.push_back({"an arrow", Box{b->x, b->y, b->x + float(b->w), 545}});
    // At rest the current chapter's own caption shows: on the screen, clear
    // of every star, the level stars, the heading and the arrows.
    const Box own = InkCentred(*Font32, word + u" " + platform::IntToText(current), px - 4, py + half - 80);
    const std::string at = "map at chapter " + std::to_string(current) + ": ";
    Inside(at + "its caption on the screen", own, Box{0, 0, float(ScreenWidth), float(ScreenHeight)}, 2);
    for (const auto& [name, box] : drawn) Apart(at + "its caption and " + name, own, box, 2);
    // The pointer over another chapter shows that one's caption instead: it
    // keeps clear of the current chapter's stars. Two neighbours stand too
    // close on the map for that: chapter 8's marker 68 pixels under 7's and
    // chapter 5's caption over 8's arc.
    for (int h = 1; h <= 10; ++h) {
      if (h == current || (current == 7 && h == 8) || (current == 8 && h == 5)) continue;
      const TAccuratePoint& m = *LevelSelectScreen->Coords[size_t(h - 1)];
      const float hx = m.X + scrollX, hy = m.Y + scrollY;
      if (hx < 0 || hx >= float(ScreenWidth) || hy < 0 || hy >= float(ScreenHeight)) continue;
      const Box caption = InkCentred(*Font32, word + u" " + platform::IntToText(h), hx - 4, hy + half - 80);
      const std::string what = at + "the caption of chapter " + std::to_string(h) + " and ";
      Apart(what + "the current star", caption, drawn[size_t(current - 1)].second, 2);
      for (int s = 10; s < 20; ++s) Apart(what + drawn[size_t(s)].first, caption, drawn[size_t(s)].second, 2);
    }
  }
}

TEST_F(TextFitTest, EveryTextStaysInItsFrameAndClearOfWhatItMustNotCover) {
  MakePlayer(u"Fit", 50);
  SeeAllHints();
  EnterLevel();
  ASSERT_TRUE(GameScreen->Menu);
  AddHUD();
  AddHintPages();
  AddInstructions();
  AddGameFinished();
  LevelSelectScreen->Load();
  AddMap();
  ASSERT_FALSE(HasFatalFailure());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what + ": " + Show(c.box) + (c.inside ? " in " : " apart from ") + Show(c.frame));
    ASSERT_FALSE(c.box.Empty());
    if (c.inside) {
      EXPECT_GE(c.box.x0 - c.frame.x0, c.left);
      EXPECT_GE(c.box.y0 - c.frame.y0, c.top);
      EXPECT_GE(c.frame.x1 - c.box.x1, c.right);
      EXPECT_GE(c.frame.y1 - c.box.y1, c.bottom);
    } else {
      const bool clear = c.box.x1 + c.left <= c.frame.x0 || c.frame.x1 + c.left <= c.box.x0 ||
                         c.box.y1 + c.left <= c.frame.y0 || c.frame.y1 + c.left <= c.box.y0;
      EXPECT_TRUE(clear);
    }
  }
}

}  // namespace
