// Start and end, caught terminate signals, clocks and date texts, message
// boxes, the window's place and focus, and the Linux answers to the system
// services the program asks for.
#include "platform/system.h"

#include <fcntl.h>
#include <malloc.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "platform/audio.h"
#include "platform/display.h"
#include "platform/files.h"
#include "platform/image.h"
#include "platform/input.h"
#include "platform/internal.h"
#include "platform/testing.h"

namespace platform {
namespace detail {

// Starts and stops SDL and answers the program's questions about time, window, desktop and
// machine. Functions that tests can steer look in one shared overrides record first and turn to
// the real system otherwise. A started flag makes repeated starts harmless and lets the desktop
// queries and message boxes start SDL on demand; stopping clears it, so a later start works again.
// Signal catching has to be set up before the start, because the choice of who handles signals is
// passed to SDL there.
TOverrides& Overrides() {
  static TOverrides o;
  return o;
}

namespace {
bool g_started = false;
bool g_signalsCaught = false;
// The type that a signal handler may write while ordinary code reads it.
volatile sig_atomic_t g_terminateSignal = 0;
std::string g_title;
int g_priorityClass = 0, g_threadPriority = 0;
// Taken while the program's static data is set up, so Millis counts from then and not from Start.
const auto g_clockStart = std::chrono::steady_clock::now();
}  // namespace

const std::string& PendingTitleUtf8() { return g_title; }

// Uses the steady clock, which setting the system time does not move. Its zero point is arbitrary,
// so the use lies in differences between two readings.
uint64_t NowNs() {
  return uint64_t(
      std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
          .count());
}

void PreciseSleepNs(uint64_t ns) {
  timespec ts{time_t(ns / 1000000000ull), long(ns % 1000000000ull)};
  // An interrupted nanosleep writes the time left back into ts, so the loop sleeps the remainder
  // instead of starting over.
  while (nanosleep(&ts, &ts) != 0 && errno == EINTR) {
  }
}

bool ManualClock() { return Overrides().ManualClock; }

bool HeadlessVideo() {
  if (Overrides().Headless) return true;
  // SDL can name its driver only once it runs; before that the environment variable decides, so
  // the answer is available ahead of Start.
  const char* d = g_started ? SDL_GetCurrentVideoDriver() : nullptr;
  if (!d) d = std::getenv("SDL_VIDEODRIVER");
  return d && (std::strcmp(d, "dummy") == 0 || std::strcmp(d, "offscreen") == 0);
}

bool EnsureStarted() {
  if (g_started) return true;
  return Start();
}

bool ForegroundNow() {
  TVideo& v = Video();
  if (!v.Window) return false;
  // A value of 0 or 1 forces the answer and a negative one means no override. The window check
  // comes first, so a forced focus still needs a window.
  int o = Overrides().Foreground;
  if (o >= 0) return o == 1;
  if (HeadlessVideo()) return true;  // dummy windows never get the input focus
  return (SDL_GetWindowFlags(v.Window) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

}  // namespace detail

using namespace detail;

bool Start(const TStartOptions& o) {
  auto& ov = Overrides();
  // Merged before the early return, so a later call can switch these flags on but not off again.
  ov.Headless = ov.Headless || o.Headless;
  ov.Loopback = ov.Loopback || o.AudioLoopback;
  if (g_started) return true;
  if (o.UseProgramFolder) {
    TString folder = ProgramFolder();
    if (!folder.empty()) SetWorkingFolder(folder);
  }
  // Keeps a full-screen window from being minimised when it loses the focus.
  SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
  // Has to precede SDL_Init, where SDL would install its own interrupt and terminate handlers.
  // With "1" it leaves the ones from CatchTerminateSignals in place.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, g_signalsCaught ? "1" : "0");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) return false;
  g_started = true;
  return true;
}

void Stop() {
  ShutdownAudio();
  ShutdownVideo();
  if (g_started && !WindowKept()) SDL_Quit();
  g_started = false;
}

bool Started() { return g_started; }
bool Headless() { return HeadlessVideo(); }

void EndProcess(int code) {
  // Under the test hook the exit code travels to the caller as an exception, and neither the
  // shutdown nor the exit takes place.
  if (Overrides().ThrowOnEnd) throw test::TProcessEnd{code};
  Stop();
  std::fflush(stdout);
  std::fflush(stderr);
  std::exit(code);
}

namespace {
// Does no more than set the flag, since very few operations are allowed inside a signal handler.
void OnTerminateSignal(int) { g_terminateSignal = 1; }
}  // namespace

void CatchTerminateSignals() {
  struct sigaction sa {};
  sa.sa_handler = OnTerminateSignal;
  sigemptyset(&sa.sa_mask);
  // Lets many interrupted system calls resume instead of failing with EINTR. nanosleep is not
  // among them, hence the loop in PreciseSleepNs.
  sa.sa_flags = SA_RESTART;
  sigaction(SIGTERM, &sa, nullptr);
  sigaction(SIGINT, &sa, nullptr);
  g_signalsCaught = true;
}

bool TakeTerminateSignal() {
  if (!g_terminateSignal) return false;
  // Signals between the test and the reset merge into this one request.
  g_terminateSignal = 0;
  return true;
}

int Millis() {
  auto& o = Overrides();
  // Narrowing by way of uint32_t keeps the low 32 bits, so the value after 2147483647 is
  // -2147483648.
  if (o.ManualClock) return int(uint32_t(uint64_t(o.ClockMs)));
  auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - g_clockStart).count();
  return int(uint32_t(uint64_t(ms)));
}

void SleepMs(int ms) {
  // A negative wait would turn into an enormous one in the unsigned conversion below.
  if (ms < 0) ms = 0;
  auto& o = Overrides();
  if (o.ManualClock) {
    // No real time passes on the manual clock: it jumps ahead by the requested wait, so timed
    // loops finish at once in tests.
    o.ClockMs += ms;
    return;
  }
  PreciseSleepNs(uint64_t(ms) * 1000000ull);
}

TDateTime LocalDateTime() {
  auto& o = Overrides();
  if (o.FixedDate) return {o.Year, o.Month, o.Day, o.Hour, o.Minute, o.Second};
  time_t t = time(nullptr);
  struct tm tmv;
  localtime_r(&t, &tmv);
  // struct tm counts years from 1900 and months from 0.
  return {tmv.tm_year + 1900, tmv.tm_mon + 1, tmv.tm_mday, tmv.tm_hour, tmv.tm_min, tmv.tm_sec};
}

TString DateText() {
  static const char* kMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  TDateTime d = LocalDateTime();
  char buf[32];
  // Turns months 1 to 12 into indexes 0 to 11: March is (3 + 11) % 12 = 2. The names come from the
  // table, not strftime, so the locale has no say.
  std::snprintf(buf, sizeof buf, "%02d %s %04d", d.Day, kMonths[(d.Month + 11) % 12], d.Year);
  return FromBytes(buf);
}

TString TimeText() {
  TDateTime d = LocalDateTime();
  char buf[32];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", d.Hour, d.Minute, d.Second);
  return FromBytes(buf);
}

namespace {

volatile sig_atomic_t g_boxOwnGroup = 0;

// In the box's own process: SIGTERM, which the kernel sends when the program
// ends (PR_SET_PDEATHSIG), ends the whole group of the box, the helper
// processes the system's box may start included; never a group it shares
// with anything else.
void EndBoxGroup(int) {
  if (g_boxOwnGroup) ::kill(0, SIGKILL);
  ::_exit(1);
}

}  // namespace

void ShowMessageBox(const TString& title, const TString& text, bool serious) {
  Overrides().LastMessage = text;
  std::string t = ToUtf8(title), m = ToUtf8(text);
  if (HeadlessVideo() || !EnsureStarted()) {
    std::fprintf(stderr, "%s: %s\n", t.c_str(), m.c_str());
    return;
  }
  Uint32 flags = serious ? SDL_MESSAGEBOX_ERROR : SDL_MESSAGEBOX_INFORMATION;
  // The box waits in a process group of its own, so that this process stays
  // free to see a close or terminate request, and so that the box, with any
  // process it starts, never outlives the program however the program ends.
  const pid_t parent = ::getpid();
  const pid_t box = ::fork();
  if (box == 0) {
    g_boxOwnGroup = ::setpgid(0, 0) == 0 ? 1 : 0;
    struct sigaction sa {};
    sa.sa_handler = EndBoxGroup;
    sigemptyset(&sa.sa_mask);
    ::sigaction(SIGTERM, &sa, nullptr);
    ::signal(SIGINT, SIG_DFL);
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    // The program may have ended before the line above.
    if (::getppid() != parent) EndBoxGroup(0);
    if (SDL_ShowSimpleMessageBox(flags, t.c_str(), m.c_str(), Video().Window) != 0)
      std::fprintf(stderr, "%s: %s\n", t.c_str(), m.c_str());
    ::_exit(0);
  }
  if (box < 0) {
    if (SDL_ShowSimpleMessageBox(flags, t.c_str(), m.c_str(), Video().Window) != 0)
      std::fprintf(stderr, "%s: %s\n", t.c_str(), m.c_str());
    return;
  }
  ::setpgid(box, box);  // also here: the request may come before the box's own call
  while (true) {
    int status;
    const pid_t r = ::waitpid(box, &status, WNOHANG);
    if (r == box || (r < 0 && errno != EINTR)) return;
    // A close or terminate request ends the box like its button; the
    // request stays pending.
    if (CloseRequestPending()) {
      if (::kill(-box, SIGKILL) != 0) ::kill(box, SIGKILL);
      while (::waitpid(box, &status, 0) < 0 && errno == EINTR) {
      }
      return;
    }
    // A caught signal cuts the pause short.
    struct timespec pause {
      0, 10 * 1000 * 1000
    };
    ::nanosleep(&pause, nullptr);
  }
}

void PrintLine(const TString& line) {
  std::string s = ToUtf8(line);
  std::fputs(s.c_str(), stdout);
  std::fputc('\n', stdout);
  // Makes the line appear at once even when standard output is a pipe or file and therefore
  // buffered.
  std::fflush(stdout);
}

// ---- the window ----

void SetWindowTitle(const TString& title) {
  // Stored whether or not a window exists; PendingTitleUtf8 hands it out for one created later.
  g_title = ToUtf8(title);
  if (Video().Window) SDL_SetWindowTitle(Video().Window, g_title.c_str());
}

TString WindowTitle() { return FromUtf8(g_title); }

int OwnWindowHandle() {
  TVideo& v = Video();
  return v.Window ? int(SDL_GetWindowID(v.Window)) : 0;
}

int ActiveWindowHandle() { return OwnWindowHandle(); }

int ForegroundWindowHandle() { return ForegroundNow() ? OwnWindowHandle() : 0; }

TRect WindowClientRect() {
  TVideo& v = Video();
  TRect r;
  // Without a window the rectangle stays all zero.
  if (!v.Window) return r;
  int x = 0, y = 0, w = 0, h = 0;
  SDL_GetWindowPosition(v.Window, &x, &y);
  SDL_GetWindowSize(v.Window, &w, &h);
  r.Left = x;
  r.Top = y;
  r.Right = x + w;
  r.Bottom = y + h;
  return r;
}

TRect WindowOuterRect() {
  TRect r = WindowClientRect();
  TVideo& v = Video();
  if (!v.Window) return r;
  int top = 0, left = 0, bottom = 0, right = 0;
  // Where the border sizes cannot be had, the result is simply the client rectangle.
  if (SDL_GetWindowBordersSize(v.Window, &top, &left, &bottom, &right) == 0) {
    r.Left -= left;
    r.Top -= top;
    r.Right += right;
    r.Bottom += bottom;
  }
  return r;
}

void CentreOwnWindow() {
  TVideo& v = Video();
  if (v.Window && !v.FullScreen) SDL_SetWindowPosition(v.Window, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

void MinimiseOwnWindow() {
  if (Video().Window) SDL_MinimizeWindow(Video().Window);
}

void AddMinimiseBox() {}

bool SetWindowIconFrom(const TString& programPath) {
  TVideo& v = Video();
  if (!v.Window) return false;
  auto pm = ReadPixmapFile(PathWithoutExtension(programPath) + u".png");
  if (!pm) return false;
  // The surface borrows the pixels of pm without copying them, so pm must outlive it.
  // SDL_SetWindowIcon keeps its own copy, which is why the surface can be freed right after.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pm->Data(), pm->Width(), pm->Height(), 32, pm->Width() * 4,
                                                      SDL_PIXELFORMAT_ARGB8888);
  if (!s) return false;
  SDL_SetWindowIcon(v.Window, s);
  SDL_FreeSurface(s);
  return true;
}

bool DesktopSize(int& w, int& h) {
  auto& o = Overrides();
  // Both sizes must be positive to count, so OverrideDesktop(0, 0, 0) brings the real desktop
  // back.
  if (o.DesktopW > 0 && o.DesktopH > 0) {
    w = o.DesktopW;
    h = o.DesktopH;
    return true;
  }
  if (!EnsureStarted()) return false;
  SDL_DisplayMode m;
  // On failure w and h are left as the caller set them.
  if (SDL_GetDesktopDisplayMode(0, &m) != 0 || m.w <= 0 || m.h <= 0) return false;
  w = m.w;
  h = m.h;
  return true;
}

int DesktopHertz() {
  auto& o = Overrides();
  if (o.DesktopHz > 0) return o.DesktopHz;
  if (EnsureStarted()) {
    SDL_DisplayMode m;
    if (SDL_GetDesktopDisplayMode(0, &m) == 0 && m.refresh_rate > 0) return m.refresh_rate;
  }
  // Also the answer when the display reports its rate as 0, meaning unknown.
  return 60;
}

// ---- system services ----

TString OSName() { return u"Linux"; }

TString CommonAppDataFolder() {
  auto& o = Overrides();
  std::string p;
  // The first usable source wins: test override, XDG_DATA_HOME, HOME, then the user database. A
  // relative XDG_DATA_HOME is passed over.
  if (o.AppDataSet) {
    p = ToUtf8(o.AppData);
  } else if (const char* x = std::getenv("XDG_DATA_HOME"); x && x[0] == '/') {
    p = x;
  } else if (const char* home = std::getenv("HOME"); home && home[0]) {
    p = std::string(home) + "/.local/share";
  } else if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && pw->pw_dir[0] == '/') {
    p = std::string(pw->pw_dir) + "/.local/share";
  } else {
    return TString();
  }
  // Adds the slash only where it is missing, so a file name can be appended directly.
  if (p.empty() || p.back() != '/') p += '/';
  return FromUtf8(p);
}

bool GrantFolderFullAccess(const TString&, const TString&) { return true; }
TString RegistryMachineString(const TString&, const TString&) { return TString(); }
bool LibraryExports(const TString&, const TString&) { return false; }
bool CompositionEnabled() { return false; }
void FlushCompositor() {}

namespace {

// Only the name's own characters: no path can be formed from it.
std::string LockName(const TString& name) {
  std::string n = ToUtf8(name);
  for (char& c : n)
    if (c == '/' || c == '\0') c = '_';
  return n;
}

// Binds an abstract socket of that name, kept open for the life of the
// process. 1 bound, 0 another holder has it, -1 no socket could be made.
int BindAbstractSocket(const std::string& name) {
  int s = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (s < 0) return -1;
  sockaddr_un addr{};
  addr.sun_family = AF_UNIX;
  size_t len = std::min(name.size(), sizeof(addr.sun_path) - 2);
  std::memcpy(addr.sun_path + 1, name.data(), len);
  socklen_t alen = socklen_t(offsetof(sockaddr_un, sun_path) + 1 + len);
  if (::bind(s, reinterpret_cast<sockaddr*>(&addr), alen) == 0) return 1;
  const int error = errno;
  ::close(s);
  return error == EADDRINUSE ? 0 : -1;
}

}  // namespace

bool AcquireFolderLock(const TString& folder, const TString& name) {
  const std::string dir = ResolvePath(folder.empty() ? TString(u".") : folder);
  struct stat st;
  if (dir.empty() || ::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) return true;
  std::string path = dir;
  if (path.back() != '/') path += '/';
  path += LockName(name) + ".lock";
  int fd;
  do fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK, 0600);
  while (fd < 0 && errno == EINTR);
  // A data folder that cannot be written still has its lock file to read.
  if (fd < 0 && (errno == EACCES || errno == EROFS))
    fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
  struct stat lock;
  if (fd >= 0 && (::fstat(fd, &lock) != 0 || !S_ISREG(lock.st_mode))) {
    ::close(fd);
    fd = -1;
  }
  if (fd >= 0) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) return true;  // held until the process ends
    const int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK) return false;
    // ENOLCK, EOPNOTSUPP, ENOSYS, EINVAL: a file system without locks.
  }
  char id[64];
  std::snprintf(id, sizeof id, "-%u-%llx-%llx.lock", ::getuid(), static_cast<unsigned long long>(st.st_dev),
                static_cast<unsigned long long>(st.st_ino));
  return BindAbstractSocket(LockName(name) + id) != 0;
}

bool AcquireSingleInstanceLock(const TString& name) {
  const std::string n = LockName(name);
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime && runtime[0] == '/') {
    std::string path = std::string(runtime) + "/" + n + ".lock";
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd >= 0) {
      if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        // The sticky bit keeps the runtime folder's periodic clean-up from
        // deleting the file while it is held.
        ::fchmod(fd, S_ISVTX | 0600);
        return true;  // held until the process ends
      }
      ::close(fd);
      return false;
    }
  }
  // No runtime folder: an abstract socket name, private to the user id. When
  // no socket can be made nothing can tell: the program runs.
  return BindAbstractSocket(n + "-" + std::to_string(::getuid()) + ".lock") != 0;
}

void SetPriorities(int processClass, int threadPriority) {
  g_priorityClass = processClass;
  g_threadPriority = threadPriority;
}

void GetPriorities(int& processClass, int& threadPriority) {
  processClass = g_priorityClass;
  threadPriority = g_threadPriority;
}

bool PhysicalMemory(unsigned long long& total, unsigned long long& available) {
  std::ifstream f("/proc/meminfo");
  if (!f) return false;
  total = available = 0;
  std::string key;
  unsigned long long value;
  std::string unit;
  std::string line;
  while (std::getline(f, line)) {
    std::istringstream ls(line);
    // Lines without a number after the key are skipped. The kernel gives these sizes in units of
    // 1024 bytes, so 2048 becomes 2097152.
    if (!(ls >> key >> value)) continue;
    if (key == "MemTotal:") total = value * 1024ull;
    if (key == "MemAvailable:") available = value * 1024ull;
  }
  return total > 0;
}

size_t HeapBytesInUse() {
  // The fields of mallinfo2 are size_t, so totals beyond 2 GB do not wrap as the int fields of
  // mallinfo do.
  struct mallinfo2 mi = mallinfo2();
  return mi.uordblks;
}

bool VideoMemory(unsigned long long& total, unsigned long long& available) {
  total = available = 0;
  return true;
}

void SetWallpaper(const TString&) {}

}  // namespace platform
