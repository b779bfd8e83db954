// The level-selection map: loading the map, markers, buttons and clouds, the
// zoom in on arrival and out after a choice, edge scrolling, marker hover and
// clicks, and drawing. Depends on core (game, fade, images, banks, sounds,
// text table, keys, pointer, timing), platform drawing and fonts, the
// toolkit's sprite, animation, menu, button, text drawing and points, the
// in-game screen's player and the story book.
#include "game/screens/levelselect.h"

#include <algorithm>
#include <cmath>

#include "core/fixedratelogic.h"
#include "core/game.h"
#include "core/gamechannel.h"
#include "core/gamefade.h"
#include "core/gameimage.h"
#include "core/gamesound.h"
#include "core/gametext.h"
#include "core/imagebank.h"
#include "core/keys.h"
#include "core/mousepointer.h"
#include "core/soundbank.h"
#include "game/player.h"
#include "game/screens/book.h"
#include "game/screens/gamescreen.h"
#include "game/screens/title.h"
#include "platform/draw.h"
#include "platform/font.h"
#include "platform/image.h"
#include "platform/random.h"
#include "toolkit/animation.h"
#include "toolkit/button.h"
#include "toolkit/font.h"
#include "toolkit/loadingscreen.h"
#include "toolkit/menu.h"
#include "toolkit/shapes.h"
#include "toolkit/sprite.h"

// Runs the map as three stretches: a zoom that settles on the player's chapter, free scrolling
// with markers to pick, and a second zoom towards the chosen chapter that ends in a fade to the
// story book. ZoomIn tells the two zooms apart, and Zoom being active shuts out marker and key
// input. Logic works out Scale and, outside a zoom, the scroll position; Draw calls
// CalcScrollCoords during a zoom and so depends on the Scale that Logic left. Choices by marker,
// key or button go through LevelSelected, which saves the level and starts the second zoom. Load
// must run before Start, as Kill drops the coordinates and the animation.
std::shared_ptr<TLevelSelectScreen> LevelSelectScreen;

namespace {

constexpr int MAP_LEVELS = TLevelSelectScreen::MAX_CHAPTERS * TLevelSelectScreen::LEVELS_PER_CHAPTER;
// Edge scrolling: the margin in pixels and the top speed in pixels a tick.
constexpr float EDGE = 60;
constexpr float EDGE_SPEED = 2;

std::shared_ptr<TScreen> TitleScreenObject() { return TitleScreen; }
std::shared_ptr<TScreen> GameScreenObject() { return GameScreen; }
std::shared_ptr<TPlayer> MapPlayer() { return GameScreen->Player; }

// The player's level as the map reads it: one outside the fifty levels would
// pick a marker that is not there.
int PlayerLevel() { return std::clamp(MapPlayer()->Level, 1, MAP_LEVELS); }
// GameScreen->GetChapter() and GetSubLevel() of that level.
int PlayerChapter() { return (PlayerLevel() - 1) / TLevelSelectScreen::LEVELS_PER_CHAPTER + 1; }
// Taking one off first keeps a chapter's last level in that chapter: with five levels each, level
// 13 is chapter 3, level 3, and level 15 is chapter 3, level 5.
int PlayerSubLevel() { return (PlayerLevel() - 1) % TLevelSelectScreen::LEVELS_PER_CHAPTER + 1; }

void PlaySound(const std::shared_ptr<TGameSound>& sound) {
  if (Game->Channels && sound) Game->Channels->PlayGameSound(sound, nullptr, 1, 0);
}

void FadeTo(const std::shared_ptr<TScreen>& screen) {
  Game->DestinationTScreen = screen;
  Game->GameFade->Init(float(DefaultFadeTime), 1, nullptr, 1, 0, nullptr);
}

void SetButtonsActive(TMenu& menu, int active) {
  for (const char16_t* name : {u"back", u"start"}) {
    if (std::shared_ptr<TButton> b = menu.FindButton(name)) b->Active = active;
  }
}

bool CameFromTitleOrBook() {
  const std::shared_ptr<TScreen>& last = Game->LastTScreen;
  // The book is tested for existence first, because an empty LastTScreen would equal an empty
  // BookScreen.
  return last == TitleScreenObject() || (BookScreen && last == BookScreen);
}

}  // namespace

TLevelSelectScreen::TLevelSelectScreen()
    : Glow(std::make_shared<TSineCounter>()), Glow2(std::make_shared<TSineCounter>()) {
  // An arc under the marker.
  static constexpr int stars[LEVELS_PER_CHAPTER][2] = {{-40, 0}, {-25, 24}, {0, 35}, {25, 24}, {40, 0}};
  for (int s = 0; s < LEVELS_PER_CHAPTER; ++s) {
    StarCoords[s][0] = stars[s][0];
    StarCoords[s][1] = stars[s][1];
  }
}

int TLevelSelectScreen::ZoomActive() const { return Zoom && Zoom->Active ? 1 : 0; }

int TLevelSelectScreen::Load() {
  name = u"levelselect";
  if (Game->LoadingScreen) Game->LoadingScreen->DrawLoading(1);
  // Start repeats this test before it plays the music, so LastTScreen must not change between the
  // two calls.
  if (!CameFromTitleOrBook()) Game->MusicLoad(u"title.ogg", 1);

  // Filtered: the map is drawn scaled.
  ImageLoad(u"levelselect.jpg", 2, 1);
  HeaderLoad(u"Localised/selectlevel", 0, 0, 1);
  Header->CentreX(50);

  Menu = TMenu::Create(u"buttonMO", u"buttonclick", 0, 0, 0);
  std::shared_ptr<TButton> back = Menu->AddNew(u"arrowleft", u"arrowleftMO", u"back", 95, 40, 19);
  const float buttonY = float(ScreenHeight - back->h - 80);
  back->MoveTo(60, buttonY);
  std::shared_ptr<TButton> start = Menu->AddNew(u"arrowright", u"arrowrightMO", u"start", 95, 40, 19);
  start->MoveTo(float(ScreenWidth - 60 - start->w), buttonY);
  for (const std::shared_ptr<TButton>& b : {back, start}) {
    // The buttons stay off until the zoom-in has ended; Logic turns them on.
    b->Active = 0;
    b->SetupAnim(19, 1000, 0, 0, 0, 0, 1);
  }

  FillCoords();

  Locked = ImageBank->Find(u"starinactive");
  Unlocked = ImageBank->Find(u"staractive");
  ZoomInSound = SoundBank->Find(u"tornadomap");
  Invalid = SoundBank->Find(u"invalid");
  ZoomOut = SoundBank->Find(u"tornadomap");

  Glow->Init(0, 180, 1, 0);
  Glow2->Init(0, 180, 0.5f, 0);

  ScrollX = 0;
  ScrollY = 0;
  Zoom = TAnimation::Create(500, 0, 0, 0, 0);
  ZoomIn = 1;
  Angle = 0;
  MOIndex = -1;
  ClickedIndex = -1;
  Scale = 1;

  // The indices start at 0 but the file names at 1, so entry 0 holds clouds1.png.
  for (int i = 0; i < MAX_CLOUD_IMAGES; ++i)
    CloudImages[size_t(i)] =
        TGameImage::Create(Game->ImagePath + u"clouds" + platform::IntToText(i + 1) + u".png", -1, 1);

  Game->FadeMusic = 0;
  return 0;
}

int TLevelSelectScreen::Start() {
  TScreen::Start();
  // From the title or the book the title music plays on.
  if (!CameFromTitleOrBook()) Game->MusicPlay(1, 0, 0);

  Zoom->Start();
  PlaySound(ZoomInSound);
  // The pointer is hidden for the zoom; Logic places it beside the current marker and shows it
  // again at the end.
  Game->Mouse->Off();

  Chapter = PlayerChapter();
  SubLevel = PlayerSubLevel();
  // In doubles: the profile's value may be anything.
  ChapterUnlocked = int(std::floor((double(MapPlayer()->Unlocked) - 1) / LEVELS_PER_CHAPTER) + 1);
  // Gives the chapter caption a marker to stand under before the pointer has touched one.
  LastMOIndex = Chapter - 1;

  // Logic must come first: Load leaves Scale at 1, which would draw the map at size 0. The timing
  // is initialised once this first frame is done.
  Logic();
  Draw();
  Game->FixedRateLogic->Init();
  return 0;
}

int TLevelSelectScreen::CreateCoords() {
  for (std::shared_ptr<TAccuratePoint>& c : Coords) c = std::make_shared<TAccuratePoint>();
  return 0;
}

// The points are pixels on the unscaled map, in chapter order, so entry i belongs to chapter i +
// 1. Adding ScrollX and ScrollY gives the place on the screen.
int TLevelSelectScreen::FillCoords() {
  static constexpr float markers[MAX_CHAPTERS][2] = {{879, 137}, {783, 185}, {650, 200}, {529, 234}, {400, 298},
                                                     {135, 358}, {373, 160}, {354, 228}, {381, 445}, {675, 565}};
  CreateCoords();
  for (int i = 0; i < MAX_CHAPTERS; ++i) Coords[size_t(i)]->Set(markers[i][0], markers[i][1]);
  return 0;
}

int TLevelSelectScreen::KillCoords() {
  for (std::shared_ptr<TAccuratePoint>& c : Coords) c.reset();
  return 0;
}

std::shared_ptr<TSprite> TLevelSelectScreen::CreateCloud() {
  std::shared_ptr<TSprite> cloud =
      TSprite::Create(CloudImages[size_t(platform::Rand(0, MAX_CLOUD_IMAGES - 1))],
                      float(platform::Rand(0, ScreenWidth)), float(platform::Rand(0, ScreenHeight)));
  cloud->dx = float(platform::Rnd(0.1, 0.3 * double(ScreenWidth / ScreenHeight)));
  // Clouds drift right and up. MoveCloudOff and the replacement test in Logic both depend on this
  // direction.
  cloud->dy = float(platform::Rnd(-0.3, -0.1));
  cloud->Alpha = 0.8f;
  return cloud;
}

// Moves a cloud to the left and below the screen, from where its drift brings it into view. On an
// 800 by 600 screen, a 200 by 100 cloud at (400, 300) goes to (-300, 950).
void TLevelSelectScreen::MoveCloudOff(TSprite& cloud) {
  cloud.x -= float(ScreenWidth) - cloud.w2;
  cloud.y += float(ScreenHeight) + cloud.h2;
}

// The result is the part taken off full size; the map is drawn at 1 minus it. For a screen 600
// high and a map 1000 high, m is 0.8: arrival runs from 0.2 to 0, drawn at 0.8 up to 1, and
// leaving runs from 0 to 0.4, drawn at 1 down to 0.6. With noRatio set, the value at the end of
// the zoom is returned.
float TLevelSelectScreen::CalcScale(int noRatio) {
  const float m = float(ScreenHeight) / (float(Image->Height()) - 250);
  const float r = noRatio != 0 ? 0.0f : Zoom->GetRatio();
  if (ZoomIn == 1) return r * (1 - m);
  return 2 * (1 - r) * (1 - m);
}

int TLevelSelectScreen::CalcScrollCoords() {
  const float W = float(Image->Width()), H = float(Image->Height());
  const float sw = float(ScreenWidth), sh = float(ScreenHeight);
  const TAccuratePoint& c = *Coords[size_t(Chapter - 1)];
  const float r = Zoom->GetRatio();
  if (ZoomIn == 1) {
    float cx = c.X, cy = c.Y;
    // The limits are half a screen in from each map edge, so that centring on a marker shows
    // nothing beyond the map. With a map 1000 wide and a screen 800 wide, cx stays within 400 to
    // 600, and a marker at 879 counts as 600.
    if (cx > W / 2 + (W - sw) / 2) cx = W / 2 + (W - sw) / 2;
    if (cx < W / 2 - (W - sw) / 2) cx = W / 2 - (W - sw) / 2;
    if (cy > H / 2 + (H - sh) / 2) cy = H / 2 + (H - sh) / 2;
    if (cy < H / 2 - (H - sh) / 2) cy = H / 2 - (H - sh) / 2;
    const float k = 1 - Scale;
    // At ratio 1 the map is centred on the screen; at ratio 0 the limited marker point is. In the
    // example above the scroll ends at -100 - 100 = -200, exactly the map's right edge.
    ScrollX = (sw - W * k) / 2 + (1 - r) * k * (W / 2 - cx);
    ScrollY = (sh - H * k) / 2 + (1 - r) * k * (H / 2 - cy);
  } else {
    // The target is worked out at the final size, not the current one, so the path from LastX and
    // LastY to it is a straight blend.
    const float k1 = 1 - CalcScale(1);
    float tx = float(ScreenWidth / 2) - c.X * k1;
    float ty = float(ScreenHeight / 2) - c.Y * k1;
    // The lower limit is applied last and wins if the scaled map is narrower than the screen: 600
    // pixels of map on 800 of screen give 200, which puts the map against the right edge.
    tx = std::max(std::min(tx, 0.0f), sw - W * k1);
    ty = std::max(std::min(ty, 0.0f), sh - H * k1);
    const float v = 1 - r;
    ScrollX = float(LastX) - v * (float(LastX) - tx);
    ScrollY = float(LastY) - v * (float(LastY) - ty);
  }
  return 0;
}

int TLevelSelectScreen::Logic() {
  TScreen::Logic();

  if (Zoom->Manage() == 1) {
    if (ZoomIn == 1) {
      SetButtonsActive(*Menu, 1);
      // CalcScrollCoords reads Scale, so it is set to full size first. The pointer position below
      // then uses the final scroll.
      Scale = 0;
      CalcScrollCoords();
      const TAccuratePoint& c = *Coords[size_t(Chapter - 1)];
      Game->Mouse->x = int(c.X + ScrollX + GAP);
      Game->Mouse->y = int(c.Y + ScrollY);
      Game->DoMoveMouse(Game->Mouse->x, Game->Mouse->y);
      Game->Mouse->On();
      for (std::shared_ptr<TSprite>& cloud : Clouds) {
        cloud = CreateCloud();
        // About half the clouds start off the screen, so some are in view at once and others drift
        // in later.
        if (platform::Rand(0, 100) < 50) MoveCloudOff(*cloud);
      }
    } else {
      // The zoom-out stays active after its end, so this repeats while the
      // fade runs; a running fade ignores the new start.
      if (BookScreen) {
        // The book is shown between map and level, so it is told here where to go afterwards.
        BookScreen->FinalDestination = GameScreenObject();
        BookScreen->ShowTornado = 0;
      }
      FadeTo(BookScreen);
    }
  }

  Scale = CalcScale(0);

  // The zoom-out never turns inactive by itself, so once a level is chosen this block stays shut
  // and the choice cannot be changed during the fade.
  if (ZoomActive() == 0) {
    const float mx = float(Game->Mouse->x), my = float(Game->Mouse->y);
    const float sw = float(ScreenWidth), sh = float(ScreenHeight);
    // Outside the window the position is only where the pointer left it.
    if (MouseOutsideWindow == 0) {
      // The speed grows towards the edge: with Delta 1, a pointer at x 30 scrolls 1 pixel a tick
      // and one at x 0 scrolls 2.
      if (mx < EDGE) ScrollX += EDGE_SPEED * Delta * (EDGE - mx) / EDGE;
      if (mx > sw - EDGE) ScrollX -= EDGE_SPEED * Delta * (EDGE - (sw - mx)) / EDGE;
      if (my < EDGE) ScrollY += EDGE_SPEED * Delta * (EDGE - my) / EDGE;
      if (my > sh - EDGE) ScrollY -= EDGE_SPEED * Delta * (EDGE - (sh - my)) / EDGE;
    }
    // Keeps the map covering the screen: 1000 pixels of map on 800 of screen allow a scroll from
    // -200 to 0.
    ScrollX = std::min(std::max(ScrollX, sw - float(Image->Width())), 0.0f);
    ScrollY = std::min(std::max(ScrollY, sh - float(Image->Height())), 0.0f);

    Glow->Manage();
    Glow2->Manage();
    Angle += 0.5f * Delta;
    if (Angle >= 360) Angle -= 360;

    // MOIndex is found anew each tick, while LastMOIndex keeps the last marker touched so that its
    // caption stays.
    MOIndex = -1;
    std::shared_ptr<TPlayer> player = MapPlayer();
    for (int i = 0; i < MAX_CHAPTERS; ++i) {
      const float px = Coords[size_t(i)]->X + ScrollX, py = Coords[size_t(i)]->Y + ScrollY;
      // The hit area reaches 60 pixels to each side, 50 up and 25 down. The far edges are
      // excluded.
      if (!(px - 60 <= mx && mx < px + 60 && py - 50 <= my && my < py + 25)) continue;
      MOIndex = LastMOIndex = i;
      if (Game->Mouse->GetMh(1) != 0) {
        const int chapter = i + 1;
        if (chapter > ChapterUnlocked) {
          PlaySound(Invalid);
        } else if (chapter == Chapter) {
          // The current chapter resumes at the player's own level, not at the chapter's first.
          LevelSelected(PlayerLevel());
          ClickedIndex = i;
        } else {
          // Other open chapters can be picked only when the last level is unlocked, and they start
          // at their first level: index 3 gives level 16.
          if (player->Unlocked >= MAP_LEVELS)
            LevelSelected(i * LEVELS_PER_CHAPTER + 1);
          else
            PlaySound(Invalid);
          ClickedIndex = i;
        }
      }
      // Some hit areas overlap, and the lower index wins. The map point (370, 180) lies in those
      // of chapters 7 and 8 and counts as chapter 7.
      break;
    }

    for (std::shared_ptr<TSprite>& cloud : Clouds) {
      if (!cloud) continue;
      cloud->Move();
      // Clouds still waiting at the left or below are out of bounds too; the test on x keeps them
      // from being replaced before they have drifted in.
      if (cloud->OutOfBounds() != 0 && cloud->x > float(ScreenWidth)) {
        cloud = CreateCloud();
        MoveCloudOff(*cloud);
      }
    }
  }

  // The zoom is tested again because a marker clicked earlier in this tick may have started it; a
  // second LevelSelected would overwrite that choice. 32 is Space and 13 is Enter.
  if (ZoomActive() == 0 && (KeyHitOwn(32) != 0 || KeyHitOwn(13) != 0)) {
    LevelSelected(PlayerLevel());
    ClickedIndex = Chapter - 1;
  }
  if (Menu->Clicked(u"back") != 0) FadeTo(TitleScreenObject());
  if (ZoomActive() == 0 && Menu->Clicked(u"start") != 0) {
    LevelSelected(PlayerLevel());
    ClickedIndex = Chapter - 1;
  }
  return 0;
}

int TLevelSelectScreen::LevelSelected(int level) {
  PlaySound(ZoomOut);
  Zoom = TAnimation::Create(500, 1, 0, 0, 0);
  ZoomIn = 0;
  Zoom->Start();
  // The zoom-out blends from this position, so it begins where the player had scrolled to. The
  // cast drops the fraction: -37.6 becomes -37.
  LastX = int(ScrollX);
  LastY = int(ScrollY);
  std::shared_ptr<TPlayer> player = MapPlayer();
  player->Level = level;
  // Saved at once: leaving during the book keeps the choice.
  player->WriteProfile(Game->CurrentProfile);
  // Has to follow the change of Level, since CalcScrollCoords aims the zoom at this chapter's
  // marker.
  Chapter = PlayerChapter();
  SetButtonsActive(*Menu, 0);
  return 0;
}

int TLevelSelectScreen::Draw() {
  platform::SetBlendMode(platform::BLEND_SOLID);
  // Done only during a zoom; at other times it would undo the player's edge scrolling.
  if (ZoomActive() != 0) CalcScrollCoords();
  // Zoomed out, the map leaves part of the screen uncovered, which would
  // show whatever an earlier frame left there.
  const float k = 1 - Scale;
  const float right = ScrollX + float(Image->Width()) * k, bottom = ScrollY + float(Image->Height()) * k;
  if (ScrollX > 0 || ScrollY > 0 || right < float(ScreenWidth) || bottom < float(ScreenHeight)) platform::Clear();
  platform::SetScale(1 - Scale, 1 - Scale);
  platform::SetBlendMode(platform::BLEND_ALPHA);
  platform::DrawImage(*Image, ScrollX, ScrollY, 0);
  platform::SetScale(1, 1);

  if (ZoomActive() == 0) {
    platform::SetCurrentFont(Font32);
    platform::SetColour(230, 230, 230);
    SetTextShadow(1, 1, 0.6f);
    const float lockedH2 = Locked->h2;
    for (int i = 0; i < MAX_CHAPTERS; ++i) {
      const float px = Coords[size_t(i)]->X + ScrollX, py = Coords[size_t(i)]->Y + ScrollY;
      const bool current = i + 1 == Chapter;
      platform::SetColour(255, 255, 255);
      platform::SetAlpha(1);
      if (current) {
        platform::SetScale(0.5f, 0.5f);
        // Shows the progress within the chapter: at SubLevel 3, two stars are drawn active and
        // three inactive.
        for (int s = 1; s <= LEVELS_PER_CHAPTER; ++s) {
          const std::shared_ptr<TGameImage>& star = s <= SubLevel - 1 ? Unlocked : Locked;
          star->Draw(px + float(StarCoords[s - 1][0]), py + float(StarCoords[s - 1][1]), 0, nullptr);
        }
        platform::SetRotation(Angle);
        platform::SetScale(1.2f, 1.2f);
      }
      const std::shared_ptr<TGameImage>& marker = i + 1 > ChapterUnlocked ? Locked : Unlocked;
      marker->Draw(px, py, 0, nullptr);
      // Rotation and scale are drawing state that carries over, so they are put back before the
      // next marker.
      platform::SetRotation(0);
      platform::SetScale(1, 1);

      platform::SetBlendMode(platform::BLEND_LIGHT);
      // The marker under the pointer pulses up to one half, the others up to one fifth.
      platform::SetAlpha(i == MOIndex ? Glow->ratio / 2 : (1 - Glow2->ratio) / 5);
      if (current) {
        platform::SetRotation(Angle);
        platform::SetScale(1.2f, 1.2f);
      }
      marker->Draw(px, py, 0, nullptr);
      platform::SetBlendMode(platform::BLEND_ALPHA);
      platform::SetAlpha(1);
      platform::SetRotation(0);
      platform::SetScale(1, 1);

      if (current) {
        platform::SetColour(0, 0, 0);
        DrawTextCentre(platform::IntToText(SubLevel), px, py + lockedH2 - 50, 0, 0);
      }
    }

    if (LastMOIndex >= 0 && LastMOIndex < MAX_CHAPTERS) {
      const float lx = Coords[size_t(LastMOIndex)]->X + ScrollX - 4;
      const float ly = Coords[size_t(LastMOIndex)]->Y + ScrollY;
      const TString text = GameText->FindString(u"Chapter") + u" " + platform::IntToText(LastMOIndex + 1);
      platform::SetColour(180, 180, 180);
      // A greyer copy half a pixel up and to the left goes under the caption and thickens its
      // edge.
      DrawTextCentre(text, lx - 0.5f, ly - 0.5f + lockedH2 - 80, 0, 0);
      if (LastMOIndex == MOIndex)
        platform::SetColour(255, 255, 255);
      else
        platform::SetColour(220, 220, 220);
      DrawTextCentre(text, lx, ly + lockedH2 - 80, 1, 0);
    }

    for (const std::shared_ptr<TSprite>& cloud : Clouds) {
      if (cloud) cloud->Draw();
    }
    // Clouds carry an alpha of 0.8, so full opacity is restored for what follows.
    platform::SetAlpha(1);

    platform::SetCurrentFont(FontSmall);
    struct Caption {
      const char16_t* key;
      float x;
      const char16_t* button;
    };
    for (const Caption& caption :
         {Caption{u"Save and Exit", 108, u"back"}, Caption{u"Play Next Level", 696, u"start"}}) {
      const TString text = GameText->FindString(caption.key);
      const int tw = platform::TextWidth(text), th = platform::TextHeight(text);
      const bool over = Menu->MouseOver(caption.button) != 0;
      if (over)
        platform::SetColour(80, 80, 80);
      else
        platform::SetColour(0, 0, 0);
      platform::SetAlpha(0.35f);
      // The box leaves 4 pixels on each side of the centred text: a text 100 wide at x 108 gets a
      // box from 54 to 162.
      platform::FillRect(caption.x - 4 - float(tw / 2), 519, float(tw + 8), float(th + 3));
      platform::SetAlpha(1);
      if (over)
        platform::SetColour(255, 255, 255);
      else
        platform::SetColour(225, 225, 225);
      DrawTextAligned(text, caption.x, 520, 1, 1, 0);
    }
  }

  // The captions leave their own colour set, which would tint the buttons and header.
  platform::SetColour(255, 255, 255);
  Menu->Draw(0, 0);
  if (Header) Header->Draw();
  return 0;
}

int TLevelSelectScreen::Kill() {
  TScreen::Kill();
  KillCoords();
  // Logic and Draw use Zoom and the coordinates without a test, so neither may run again before
  // the next Load.
  Zoom.reset();
  for (std::shared_ptr<TGameImage>& image : CloudImages) image.reset();
  for (std::shared_ptr<TSprite>& cloud : Clouds) cloud.reset();
  return 0;
}

int TLevelSelectScreen::SetEscDestination() {
  Game->DestinationTScreen = TitleScreenObject();
  return 0;
}
