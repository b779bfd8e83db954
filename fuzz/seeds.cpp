// Writes the seeds that the data folder cannot give: a profile and a
// high-score table made by the game's own writers, and a bitmap-font
// descriptor in the text layout the font reads. The other targets are
// seeded from the built Data folder by scripts/fuzz.sh.
//
// Usage: fuzz_seeds <corpus folder>   (writes <folder>/<target>/seed-*)
#include <cstdio>
#include <filesystem>
#include <string>

#include "core/game.h"
#include "core/highscorelist.h"
#include "core/profile.h"
#include "platform/files.h"
#include "platform/string.h"

namespace {

std::string Descriptor(const char* scaleLine) {
  std::string d = scaleLine;
  d += "info face=\"Seed\" size=16 bold=0 italic=0\r\n"
       "common lineHeight=16 base=12 scaleW=64   scaleH=64   pages=1\r\n"
       "page id=0 file=\"page.png\"\r\n"
       "chars count=96\r\n";
  for (int id = 32; id < 127; ++id) {
    char line[160];
    std::snprintf(line, sizeof line,
                  "char id=%-4d x=%-4d y=%-4d width=%-3d height=%-3d xoffset=%-3d yoffset=%-3d xadvance=%-3d "
                  "page=0 chnl=0\r\n",
                  id, (id % 8) * 8, (id / 8 % 8) * 8, 7, 8 + id % 3, id % 2, id % 4, 8);
    d += line;
  }
  d += "char id=8364 x=0    y=0    width=7   height=9   xoffset=0   yoffset=1   xadvance=8   page=0 chnl=0\r\n"
       "kernings count=1\r\n"
       "kerning first=65  second=66  amount=-1\r\n";
  return d;
}

bool Write(const std::filesystem::path& p, const std::string& bytes) {
  std::filesystem::create_directories(p.parent_path());
  std::unique_ptr<platform::TStream> s = platform::OpenWrite(platform::FromUtf8(p.string()));
  if (!s) return false;
  s->WriteBytes(bytes.data(), bytes.size());
  s->Close();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: fuzz_seeds <corpus folder>\n");
    return 2;
  }
  const std::filesystem::path root = argv[1];
  std::filesystem::create_directories(root / "profile");
  std::filesystem::create_directories(root / "highscores");
  Game = std::make_shared<TGame>();

  Game->ProfilePath = platform::FromUtf8((root / "profile").string() + "/");
  std::shared_ptr<TProfile> fresh = TProfile::Create(u"seed-new");
  fresh->Save();
  std::shared_ptr<TProfile> played = TProfile::Create(u"seed-played");
  played->CurrentLevel = 23;
  played->LockedLevel = 24;
  played->Score = 123456;
  played->Kills = 4321;
  played->TimeTaken = 654321.5;
  for (int i = 0; i < TProfile::MAX_HINTS; i += 3) played->ShowHint(i, 0);
  played->Save();

  auto table = std::make_shared<THighScoreList>();
  table->Create(platform::FromUtf8((root / "highscores" / "seed-default").string()), 10);
  table->CreateDefault();

  bool ok = Write(root / "bitmapfont" / "seed-plain", Descriptor("")) &&
            Write(root / "bitmapfont" / "seed-scaled", Descriptor("scaleF=1.5\r\n"));
  return ok ? 0 : 1;
}
