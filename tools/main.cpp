// Data generator entry point: collects the jobs of every picture, sound and
// music file, runs them on worker threads and writes them under --out.
// Modes: --contact-sheet DIR (overview sheets of every picture) and
// --screens DIR (one composition per screen). Depends on art.h.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <thread>

#include "art.h"

namespace fs = std::filesystem;

namespace gen {

namespace {
struct Job {
  std::string name;
  std::function<void()> fn;
};
// The list is a function-local static, built on the first call, so it exists before the first
// addJob wherever that call comes from.
std::vector<Job>& jobs() {
  static std::vector<Job> j;
  return j;
}
std::string g_out;
bool g_keep = false;
// Guards g_kept, because jobs on several worker threads store their pictures at the same time.
std::mutex g_keptLock;
std::map<std::string, Img> g_kept;
// Set from any thread and read once at the end of main, where it turns into exit code 1. One
// failed write does not stop the other jobs.
std::atomic<bool> g_failed{false};

std::string outPath(const std::string& rel) {
  fs::path p = fs::path(g_out) / rel;
  fs::create_directories(p.parent_path());
  return p.string();
}
// Stores a full copy in memory under the relative path, only in the overview modes. A second
// picture with the same path replaces the first.
void keep(const std::string& rel, const Img& im) {
  if (!g_keep) return;
  std::lock_guard<std::mutex> l(g_keptLock);
  g_kept[rel] = im;
}
}  // namespace

void addJob(const std::string& name, std::function<void()> fn) { jobs().push_back({name, std::move(fn)}); }

void savePng(const std::string& rel, const Img& im) {
  if (!writePng(outPath(rel), im)) {
    std::fprintf(stderr, "datagen: cannot write %s\n", rel.c_str());
    g_failed = true;
  }
  keep(rel, im);
}

void saveJpg(const std::string& rel, const Img& im, int quality) {
  // JPEG has no alpha channel, so a copy is flattened onto near-black first. That same copy is
  // kept, so the overviews show the flattened picture.
  Img flat = im;
  flattenOnto(flat, rgb(8, 8, 8));
  if (!writeJpeg(outPath(rel), flat, quality)) {
    std::fprintf(stderr, "datagen: cannot write %s\n", rel.c_str());
    g_failed = true;
  }
  keep(rel, flat);
}

void saveBytes(const std::string& rel, const std::vector<uint8_t>& bytes) {
  std::ofstream f(outPath(rel), std::ios::binary);
  f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  // Also catches a failed open: the stream is then already in a failed state and the write leaves
  // it so.
  if (!f) {
    std::fprintf(stderr, "datagen: cannot write %s\n", rel.c_str());
    g_failed = true;
  }
}

bool keepingPictures() { return g_keep; }

void reportFault(const std::string& message) {
  std::fprintf(stderr, "datagen: %s\n", message.c_str());
  g_failed = true;
}

// Returns a copy made under the lock. An unknown path gives a 1x1 transparent picture and a
// message but leaves g_failed alone, so a composition can go on without it.
Img keptPicture(const std::string& rel) {
  std::lock_guard<std::mutex> l(g_keptLock);
  auto it = g_kept.find(rel);
  if (it == g_kept.end()) {
    std::fprintf(stderr, "datagen: no picture %s\n", rel.c_str());
    return Img(1, 1);
  }
  return it->second;
}

std::map<std::string, Img> allKept() {
  std::lock_guard<std::mutex> l(g_keptLock);
  return g_kept;
}

}  // namespace gen

int main(int argc, char** argv) {
  using namespace gen;
  std::string font, sheets, screens, only;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Moves i past the value so the loop does not read it as an option. An option at the very end
    // yields an empty string, which for --out or --font is rejected below.
    auto val = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    if (a == "--out")
      g_out = val();
    else if (a == "--font")
      font = val();
    else if (a == "--contact-sheet")
      sheets = val();
    else if (a == "--screens")
      screens = val();
    else if (a == "--only")
      only = val();
    else {
      std::fprintf(stderr,
                   "usage: datagen --out DATA_DIR --font FONT [--contact-sheet DIR] [--screens DIR] [--only TEXT]\n");
      return 2;
    }
  }
  if (g_out.empty() || font.empty()) {
    std::fprintf(stderr, "datagen: --out and --font are required\n");
    return 2;
  }
  setFontPath(font);
  // Must be set before the workers start, since keep() reads it without a lock.
  g_keep = !sheets.empty() || !screens.empty();
  // The start-up code lists this folder; it may stay empty.
  fs::create_directories(fs::path(g_out) / "branding");

  registerBoardArt();
  registerScreenArt();
  // The overview modes look at pictures only.
  if (!g_keep) registerAudio();
  std::vector<Job> todo;
  for (auto& j : jobs())
    if (only.empty() || j.name.find(only) != std::string::npos) todo.push_back(j);

  // Long jobs (music) first so that the threads finish together.
  std::stable_sort(todo.begin(), todo.end(), [](const Job& a, const Job& b) {
    // rfind at position 0 is a prefix test. Comparing the two bools with > puts music (1) before
    // the rest (0), and the stable sort keeps registration order within each group.
    return (a.name.rfind("music/", 0) == 0) > (b.name.rfind("music/", 0) == 0);
  });
  std::atomic<size_t> next{0};
  // hardware_concurrency may return 0 when the count is unknown; at least one worker must run.
  unsigned n = std::max(1u, std::thread::hardware_concurrency());
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < n; ++t)
    pool.emplace_back([&]() {
      // The atomic increment hands each index to one thread only. With 3 jobs and 2 threads,
      // indices 0 to 2 are run, and drawing 3 and 4 ends the threads.
      for (size_t i; (i = next++) < todo.size();) {
        auto t0 = std::chrono::steady_clock::now();
        todo[i].fn();
        double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        if (std::getenv("DATAGEN_TIMES")) std::fprintf(stderr, "%7.2f s  %s\n", s, todo[i].name.c_str());
      }
    });
  // The overviews below need every kept picture, so all workers must have finished first.
  for (auto& t : pool) t.join();

  if (!sheets.empty()) makeContactSheets(sheets);
  if (!screens.empty()) makeScreenshots(screens);
  return g_failed ? 1 : 0;
}
