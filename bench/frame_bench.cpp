// Frame benchmark of the platform layer: draws a typical game frame (an
// 800x600 background, 150 gem sprites of 50x50 with alpha, 200 additive
// particles, 20 lines of text) headless on the software renderer.
//   frame_bench [frames [parts]]
//                            frames per second and CPU milliseconds per frame,
//                            presents unpaced; parts (comma-separated, default
//                            all) draws only some of the frame: background,
//                            gems, turning (the gems drawn turned), particles,
//                            scaled (the particles drawn scaled), text
//   frame_bench --hash [frames]
//                            a checksum of the pictures of that many frames
//                            (default 10), to tell two builds draw the same
//   frame_bench --sync [s]   presents with sync for s seconds (default 5) and
//                            prints the share of one core used at the refresh rate
//   frame_bench --nosync [s] the same with presents that do not wait for the
//                            vertical blank (still paced to the refresh rate)
//   frame_bench --full ...   any of the above in desktop full screen (the
//                            dummy driver's desktop is 1024 x 768): each
//                            present stretches the frame across the screen
// Runs on SDL's dummy video driver and software renderer unless
// SDL_VIDEODRIVER / SDL_RENDER_DRIVER say otherwise.
#include <stdlib.h>
#include <time.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/platform.h"
#include "platform/testing.h"

using namespace platform;

namespace {

double CpuSeconds() {
  timespec ts;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

double WallSeconds() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

struct TScene {
  std::shared_ptr<TImage> Background, Gems, Particle;
  std::shared_ptr<TFontFace> Font;
};

enum : unsigned {
  PART_BACKGROUND = 1,
  PART_GEMS = 2,
  PART_TURNING = 4,
  PART_PARTICLES = 8,
  PART_SCALED = 16,
  PART_TEXT = 32,
  PART_ALL = 63
};

unsigned ParseParts(const char* list) {
  static const struct {
    const char* Name;
    unsigned Bit;
  } names[] = {{"background", PART_BACKGROUND}, {"gems", PART_GEMS},     {"turning", PART_TURNING},
               {"particles", PART_PARTICLES},   {"scaled", PART_SCALED}, {"text", PART_TEXT}};
  unsigned parts = 0;
  std::string rest = list;
  while (!rest.empty()) {
    size_t comma = rest.find(',');
    std::string name = rest.substr(0, comma);
    rest = comma == std::string::npos ? "" : rest.substr(comma + 1);
    bool known = false;
    for (const auto& n : names)
      if (name == n.Name) {
        parts |= n.Bit;
        known = true;
      }
    if (!known) std::fprintf(stderr, "frame_bench: no part '%s'\n", name.c_str());
  }
  return parts;
}

TScene MakeScene() {
  TScene s;
  TPixmap bg(800, 600, false);
  for (int y = 0; y < 600; ++y)
    for (int x = 0; x < 800; ++x) bg.SetPixel(x, y, PixelArgb(255, x * 255 / 800, y * 255 / 600, 96));
  s.Background = ImageFromPixmap(bg, 0);
  // Seven gem colours in a strip of round 50x50 sprites with soft edges.
  const uint32_t colours[7] = {0xE03030, 0x30C040, 0x3060E0, 0xE0D030, 0xC040C0, 0x30D0D0, 0xF0F0F0};
  s.Gems = NewImage(50, 50, 7, IMAGE_FILTERED);
  for (int f = 0; f < 7; ++f) {
    TPixmap& pm = s.Gems->LockFrame(f);
    for (int y = 0; y < 50; ++y)
      for (int x = 0; x < 50; ++x) {
        double d = std::hypot(x - 24.5, y - 24.5);
        int a = d < 20 ? 255 : d < 24 ? int(255 * (24 - d) / 4) : 0;
        pm.SetPixel(x, y, (uint32_t(a) << 24) | colours[f]);
      }
    s.Gems->UnlockFrame(f);
  }
  s.Gems->CentreHandle();
  s.Particle = NewImage(16, 16, 1, IMAGE_FILTERED);
  TPixmap& p = s.Particle->LockFrame(0);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      double d = std::hypot(x - 7.5, y - 7.5);
      int a = d < 8 ? int(255 * (1 - d / 8)) : 0;
      p.SetPixel(x, y, PixelArgb(a, 255, 220, 120));
    }
  s.Particle->UnlockFrame(0);
  s.Particle->CentreHandle();
  s.Font = LoadFontFile(u"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 20);
  if (!s.Font) s.Font = BuiltInFont();
  return s;
}

void DrawFrame(const TScene& s, int n, unsigned parts = PART_ALL) {
  SetBlendMode(BLEND_SOLID);
  SetColour(255, 255, 255);
  SetAlpha(1);
  if (parts & PART_BACKGROUND) DrawImage(*s.Background, 0, 0);
  SetBlendMode(BLEND_ALPHA);
  for (int i = 0; i < 150; ++i) {
    float x = 75 + float(i % 15) * 50, y = 75 + float(i / 15) * 50 + float((n + i) % 7);
    bool turning = i % 10 == 0;
    if (!(parts & (turning ? PART_TURNING : PART_GEMS))) continue;
    if (turning) SetRotation(float((n * 3 + i * 11) % 360));
    SetAlpha(i % 5 == 0 ? 0.6f : 1.0f);
    DrawImage(*s.Gems, x, y, i % 7);
    if (turning) SetRotation(0);
  }
  SetAlpha(1);
  SetBlendMode(BLEND_LIGHT);
  for (int i = 0; i < 200; ++i) {
    if (!(parts & (i % 3 != 0 ? PART_SCALED : PART_PARTICLES))) continue;
    float a = float(i) * 0.1f + float(n) * 0.02f;
    SetAlpha(0.3f + 0.7f * float(i % 10) / 10.0f);
    SetScale(1.0f + float(i % 3) * 0.5f, 1.0f + float(i % 3) * 0.5f);
    DrawImage(*s.Particle, 400 + std::cos(a) * float(50 + i), 300 + std::sin(a) * float(40 + i));
  }
  SetScale(1, 1);
  SetAlpha(1);
  SetBlendMode(BLEND_ALPHA);
  SetCurrentFont(s.Font);
  for (int i = 0; i < 20 && (parts & PART_TEXT); ++i) {
    SetColour(255, 255, 200);
    DrawText(u"Chapter 3, level 12: clear every brick to win - score " + IntToText(n * 10 + i), 10, float(10 + i * 24));
  }
  SetColour(255, 255, 255);
}

}  // namespace

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  setenv("SDL_RENDER_DRIVER", "software", 0);
  const bool full = argc > 1 && std::strcmp(argv[1], "--full") == 0;
  if (full) {
    --argc;
    ++argv;
  }
  TStartOptions o;
  o.Headless = true;
  o.UseProgramFolder = false;
  if (!Start(o) || !OpenDisplay(800, 600, full ? 32 : 0, 60)) {
    std::fprintf(stderr, "cannot open the display\n");
    return 1;
  }
  TScene scene = MakeScene();
  const bool sync = argc > 1 && std::strcmp(argv[1], "--sync") == 0;
  const bool noSync = argc > 1 && std::strcmp(argv[1], "--nosync") == 0;
  std::printf("renderer: %s, %s path\n", RendererDescription().c_str(),
              CurrentPresentPath() == TPresentPath::Surface ? "surface" : "accelerated");
  int desktopW = 0, desktopH = 0;
  if (full && DesktopSize(desktopW, desktopH))
    std::printf("full screen: the 800 x 600 frame stretched to %d x %d\n", desktopW, desktopH);
  if (argc > 1 && std::strcmp(argv[1], "--hash") == 0) {
    SetFramePacing(false);
    const int frames = argc > 2 ? std::max(1, std::atoi(argv[2])) : 10;
    uint64_t hash = 14695981039346656037ull;  // FNV-1a over every pixel of every frame
    for (int n = 0; n < frames; ++n) {
      DrawFrame(scene, n);
      auto pm = test::ReadBackBuffer(0, 0, DisplayWidth(), DisplayHeight());
      if (!pm) return 1;
      const uint32_t* p = pm->Data();
      for (size_t i = 0, e = size_t(pm->Width()) * size_t(pm->Height()); i < e; ++i)
        hash = (hash ^ p[i]) * 1099511628211ull;
      Present(0);
    }
    std::printf("frames: %d\npicture checksum: %016llx\n", frames, static_cast<unsigned long long>(hash));
  } else if (!sync && !noSync) {
    SetFramePacing(false);
    int frames = argc > 1 ? std::max(1, std::atoi(argv[1])) : 300;
    const unsigned parts = argc > 2 ? ParseParts(argv[2]) : PART_ALL;
    DrawFrame(scene, 0);  // textures made before timing
    Present(0);
    double c0 = CpuSeconds(), w0 = WallSeconds();
    for (int n = 0; n < frames; ++n) {
      DrawFrame(scene, n, parts);
      Present(0);
    }
    double cpu = CpuSeconds() - c0, wall = WallSeconds() - w0;
    std::printf("frames: %d\nframes per second: %.1f\nCPU ms per frame: %.2f\n", frames, frames / wall,
                cpu * 1000.0 / frames);
  } else {
    double seconds = argc > 2 ? std::max(1.0, std::atof(argv[2])) : 5.0;
    double c0 = CpuSeconds(), w0 = WallSeconds();
    int frames = 0;
    while (WallSeconds() - w0 < seconds) {
      DrawFrame(scene, frames++);
      Present(sync ? 1 : 0);
    }
    double cpu = CpuSeconds() - c0, wall = WallSeconds() - w0;
    std::printf("presents %s at %d Hz: %.1f frames per second\nCPU share of one core: %.1f %%\n",
                sync ? "with sync" : "without sync", DisplayHertz(), frames / wall, 100.0 * cpu / wall);
  }
  Stop();
  return 0;
}
