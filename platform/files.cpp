// Files on POSIX: case-insensitive path resolution, buffered streams with
// little-endian values and 8-bit lines, whole-text decoding, folders, paths.
#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <ctime>

namespace platform {
namespace {

// The most one FillBuffer asks for, and the level at which WriteBytes flushes. A write buffer can
// grow beyond it, since a block is appended whole before the test.
constexpr size_t kBufSize = 64 * 1024;

bool IsSep(char16_t c) { return c == u'/' || c == u'\\'; }

// Folds ASCII letters and nothing else. Bytes of longer UTF-8 sequences lie above this range and
// pass unchanged, so accented letters match only in the same case.
char FoldAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

// A name on disk as the program sees it: UTF-8 when it is valid UTF-8, else
// one character per byte, so a name written by some other tool still lists
// and can still be opened and deleted.
TString NameFromDisk(const std::string& raw) {
  TString name = FromUtf8(raw);
  // The round trip is the validity test: bytes that do not come back unchanged were not valid
  // UTF-8.
  return ToUtf8(name) == raw ? name : FromBytes(raw);
}

bool EqualNoCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (FoldAscii(a[i]) != FoldAscii(b[i])) return false;
  return true;
}

// Sort order of listings and of case-insensitive candidates.
bool LessNoCase(const std::string& a, const std::string& b) {
  size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    char x = FoldAscii(a[i]), y = FoldAscii(b[i]);
    if (x != y) return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
  }
  if (a.size() != b.size()) return a.size() < b.size();
  // Names that differ only in case are ordered by their bytes, so A.txt comes before a.txt
  // whatever order the folder returns. This keeps ResolvePath's choice between them stable.
  return a < b;
}

// stat follows links, so a link whose target is gone counts as missing.
bool Exists(const std::string& p) {
  struct stat st;
  return ::stat(p.c_str(), &st) == 0;
}

// The list includes "." and "..". A folder that cannot be opened gives the same empty list as no
// entries would, so a caller that needs the difference must test the folder itself, as OpenListing
// does.
std::vector<std::string> ReadFolder(const std::string& dir) {
  std::vector<std::string> names;
  DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
  if (!d) return names;
  while (dirent* e = ::readdir(d)) names.emplace_back(e->d_name);
  ::closedir(d);
  std::sort(names.begin(), names.end(), LessNoCase);
  return names;
}

// One pwrite may take less than it was given, so the loop goes on from where it stopped. ok is
// written on failure and never set to true, so the caller must start with true.
void WriteAll(int fd, const unsigned char* p, size_t n, long long at, bool& ok) {
  while (n > 0) {
    ssize_t w = ::pwrite(fd, p, n, at);
    if (w < 0) {
      if (errno == EINTR) continue;
      ok = false;
      return;
    }
    p += w;
    n -= size_t(w);
    at += w;
  }
}

}  // namespace

// A path that exists as given is returned at once. Otherwise each component is matched on disk in
// turn: Data\PICS\a.png becomes data/pics/A.PNG if those are the names there. Where nothing
// matches, the rest stays as given behind the corrected part, so a new file lands in the folder
// that already exists.
std::string ResolvePath(const TString& path) {
  std::string p = ToUtf8(path);
  std::replace(p.begin(), p.end(), '\\', '/');
  if (p.empty() || Exists(p)) return p;

  std::string out;
  size_t i = 0;
  if (p[0] == '/') {
    out = "/";
    i = 1;
  }
  bool lost = false;  // a component that does not exist: keep the rest as given
  while (i <= p.size()) {
    size_t j = p.find('/', i);
    if (j == std::string::npos) j = p.size();
    std::string comp = p.substr(i, j - i);
    std::string next;
    if (comp.empty() || comp == "." || comp == ".." || lost) {
      next = comp;
    } else {
      std::string candidate = out + comp;
      // An exact match wins over one that differs in case, and saves reading the folder.
      if (Exists(candidate)) {
        next = comp;
      } else {
        for (const std::string& name : ReadFolder(out)) {
          // The second comparison finds names that are not valid UTF-8 by the form NameFromDisk
          // lists them in. The raw bytes go into the result, since those are what the system calls
          // need.
          if (EqualNoCase(name, comp) || EqualNoCase(ToUtf8(NameFromDisk(name)), comp)) {
            next = name;
            break;
          }
        }
        if (next.empty()) {
          next = comp;
          lost = true;
        }
      }
    }
    out += next;
    if (j < p.size()) out += '/';
    i = j + 1;
  }
  return out;
}

TString ResolvedPath(const TString& path) { return FromUtf8(ResolvePath(path)); }

// ---- TStream ----

TStream::TStream(int fd, bool readable, bool writable) : m_fd(fd), m_readable(readable), m_writable(writable) {}

TStream::~TStream() { Close(); }

// Pending writes go out before the descriptor is closed. A second call does nothing, so the
// destructor can follow an explicit Close. The result of the flush is not reported here; Flush and
// Sync do report it.
void TStream::Close() {
  if (m_fd < 0) return;
  FlushWrites();
  ::close(m_fd);
  m_fd = -1;
  m_buf.clear();
  m_bufPos = 0;
}

// The one buffer holds either read-ahead or pending writes, as m_bufIsWrite tells. Pending bytes
// belong at m_bufStart, because m_pos has already moved past them. The buffer is emptied on
// failure too, so failed bytes are not tried again.
bool TStream::FlushWrites() {
  if (!m_bufIsWrite) return true;
  bool ok = true;
  if (m_fd >= 0 && !m_buf.empty()) WriteAll(m_fd, m_buf.data(), m_buf.size(), m_bufStart, ok);
  m_buf.clear();
  m_bufPos = 0;
  m_bufIsWrite = false;
  return ok;
}

bool TStream::Flush() { return FlushWrites(); }

bool TStream::Sync() {
  if (m_fd < 0 || !FlushWrites()) return false;
  int r;
  do r = ::fsync(m_fd);
  while (r != 0 && errno == EINTR);
  // These errors mean that the file or its file system does not support syncing, not that writing
  // failed, so they count as success.
  return r == 0 || errno == EINVAL || errno == EROFS || errno == ENOTSUP;
}

// Reads ahead from m_pos without moving it; the readers advance it as they take bytes. The end of
// the file and a read error both give false and an empty buffer.
bool TStream::FillBuffer() {
  if (m_fd < 0 || !m_readable) return false;
  // Pending writes must leave first: they share this buffer, and the read has to see them.
  FlushWrites();
  m_buf.resize(kBufSize);
  ssize_t r;
  do r = ::pread(m_fd, m_buf.data(), kBufSize, m_pos);
  while (r < 0 && errno == EINTR);
  if (r <= 0) {
    m_buf.clear();
    m_bufPos = 0;
    return false;
  }
  m_buf.resize(size_t(r));
  m_bufStart = m_pos;
  m_bufPos = 0;
  return true;
}

// Gathers from as many buffer fills as needed. Coming up short returns what there was and sets
// m_failed: asking for 100 bytes with 60 left gives 60.
size_t TStream::ReadBytes(void* buf, size_t n) {
  if (m_fd < 0 || !m_readable) {
    if (n) m_failed = true;
    return 0;
  }
  if (m_bufIsWrite) FlushWrites();
  auto* out = static_cast<unsigned char*>(buf);
  size_t got = 0;
  while (got < n) {
    if (m_bufPos >= m_buf.size() && !FillBuffer()) break;
    size_t take = std::min(n - got, m_buf.size() - m_bufPos);
    std::memcpy(out + got, m_buf.data() + m_bufPos, take);
    m_bufPos += take;
    got += take;
    m_pos += static_cast<long long>(take);
  }
  if (got < n) m_failed = true;
  return got;
}

size_t TStream::WriteBytes(const void* buf, size_t n) {
  if (m_fd < 0 || !m_writable) return 0;
  // Changing from reading to writing drops the read-ahead. Writing starts at m_pos, where the
  // reader stood, not where the read-ahead ended: after taking 10 bytes of a full buffer read from
  // the start, the write goes to offset 10.
  if (!m_bufIsWrite) {
    m_buf.clear();
    m_bufPos = 0;
    m_bufIsWrite = true;
    m_bufStart = m_pos;
  }
  const auto* p = static_cast<const unsigned char*>(buf);
  m_buf.insert(m_buf.end(), p, p + n);
  m_pos += static_cast<long long>(n);
  // Bytes normally just wait in the buffer, so a write error shows up here or at a later flush,
  // not at the call that supplied them.
  if (m_buf.size() >= kBufSize && !FlushWrites()) return 0;
  return n;
}

// Flushes first, so that bytes still in the buffer count towards the size.
long long TStream::Size() {
  if (m_fd < 0) return 0;
  FlushWrites();
  struct stat st;
  if (::fstat(m_fd, &st) != 0) return 0;
  return st.st_size;
}

bool TStream::AtEnd() {
  if (m_fd < 0) return true;
  // Unread bytes in the buffer settle the question without a system call.
  if (!m_bufIsWrite && m_bufPos < m_buf.size()) return false;
  // SeekTo accepts positions beyond the end, hence not just equality.
  return m_pos >= Size();
}

// The buffer is dropped even when the target lies inside it, so the next read fills it from the
// new position. m_failed stays as it was.
bool TStream::SeekTo(long long pos) {
  if (m_fd < 0 || pos < 0) return false;
  FlushWrites();
  m_buf.clear();
  m_bufPos = 0;
  m_pos = pos;
  return true;
}

bool TStream::SeekToEnd() { return SeekTo(Size()); }

// The end of the file gives 0, just like a zero byte; m_failed tells them apart.
int TStream::ReadU8() {
  unsigned char b = 0;
  return ReadBytes(&b, 1) == 1 ? b : 0;
}

void TStream::WriteU8(int b) {
  unsigned char v = static_cast<unsigned char>(b);
  WriteBytes(&v, 1);
}

// Assembled in unsigned arithmetic, so the top byte can be shifted into the sign bit: 78 56 34 12
// gives 0x12345678, FF FF FF FF gives -1. If fewer than four bytes are left, they are consumed and
// the result is 0.
int TStream::ReadI32LE() {
  unsigned char b[4];
  if (ReadBytes(b, 4) != 4) return 0;
  uint32_t v = uint32_t(b[0]) | (uint32_t(b[1]) << 8) | (uint32_t(b[2]) << 16) | (uint32_t(b[3]) << 24);
  return static_cast<int>(v);
}

void TStream::WriteI32LE(int v) {
  uint32_t u = static_cast<uint32_t>(v);
  unsigned char b[4] = {static_cast<unsigned char>(u), static_cast<unsigned char>(u >> 8),
                        static_cast<unsigned char>(u >> 16), static_cast<unsigned char>(u >> 24)};
  WriteBytes(b, 4);
}

double TStream::ReadF64LE() {
  unsigned char b[8];
  if (ReadBytes(b, 8) != 8) return 0.0;
  uint64_t u = 0;
  // Goes from the last byte to the first, which makes the first byte the lowest whatever the byte
  // order of the machine. WriteF64LE is the mirror of this.
  for (int i = 7; i >= 0; --i) u = (u << 8) | b[i];
  double d;
  std::memcpy(&d, &u, 8);
  return d;
}

void TStream::WriteF64LE(double v) {
  uint64_t u;
  std::memcpy(&u, &v, 8);
  unsigned char b[8];
  for (int i = 0; i < 8; ++i) b[i] = static_cast<unsigned char>(u >> (8 * i));
  WriteBytes(b, 8);
}

// A line ends at a line feed or a zero byte, which is consumed but not returned. Carriage returns
// are dropped wherever they stand, so both common line endings read alike. Reaching the end
// returns what was gathered without setting m_failed; as an empty line looks the same as the end,
// loops need AtEnd.
TString TStream::ReadLine8() {
  TString line;
  if (m_fd < 0 || !m_readable) return line;
  if (m_bufIsWrite) FlushWrites();
  for (;;) {
    if (m_bufPos >= m_buf.size() && !FillBuffer()) break;
    unsigned char c = m_buf[m_bufPos++];
    ++m_pos;
    if (c == '\n' || c == 0) break;
    if (c == '\r') continue;
    line.push_back(c);
  }
  return line;
}

void TStream::WriteText8(const TString& s) {
  std::string b = ToBytes(s);
  WriteBytes(b.data(), b.size());
}

void TStream::WriteLine8(const TString& s) {
  std::string b = ToBytes(s);
  b += "\r\n";
  WriteBytes(b.data(), b.size());
}

// ---- opening ----

namespace {
std::unique_ptr<TStream> OpenWith(const TString& path, int flags, bool r, bool w) {
  std::string p = ResolvePath(path);
  if (p.empty()) return nullptr;
  // Non-blocking, so that a named pipe or a device cannot hold the open;
  // anything but a regular file then counts as missing.
  int fd;
  do fd = ::open(p.c_str(), flags | O_CLOEXEC | O_NONBLOCK, 0644);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) return nullptr;
  struct stat st;
  // A folder can be opened for reading, so a successful open does not prove there is a file.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return nullptr;
  }
  // Non-blocking mode was wanted for the open alone; the stream works on a descriptor in ordinary
  // mode.
  const int fl = ::fcntl(fd, F_GETFL);
  if (fl != -1) ::fcntl(fd, F_SETFL, fl & ~O_NONBLOCK);
  // From here the stream owns the descriptor and closes it.
  return std::make_unique<TStream>(fd, r, w);
}
}  // namespace

std::unique_ptr<TStream> OpenRead(const TString& path) { return OpenWith(path, O_RDONLY, true, false); }
// An existing file is emptied by the open itself, before anything is written. ReplaceFile is the
// way to keep the old content until the new is complete.
std::unique_ptr<TStream> OpenWrite(const TString& path) {
  return OpenWith(path, O_RDWR | O_CREAT | O_TRUNC, true, true);
}
// Without O_CREAT, a missing file gives null and is not created.
std::unique_ptr<TStream> OpenReadWrite(const TString& path) { return OpenWith(path, O_RDWR, true, true); }

bool ReadAllBytes(const TString& path, std::string& out, long long maxBytes) {
  auto s = OpenRead(path);
  if (!s) return false;
  long long size = s->Size();
  // The limit is inclusive, and out is still untouched when the file is refused.
  if (size > maxBytes) return false;
  out.resize(size_t(std::max(0LL, size)));
  size_t got = s->ReadBytes(out.data(), out.size());
  // The file may have shrunk since its size was taken, so the result is cut to what was really
  // read.
  out.resize(got);
  return true;
}

// The leading byte mark decides. Without one, each byte becomes one character, and UTF-8 is not
// guessed at: FF FE 41 00 gives "A", while the bytes C3 A9 alone give two characters.
TString DecodeText(const std::string& b) {
  auto u = [&](size_t i) { return static_cast<unsigned char>(b[i]); };
  if (b.size() >= 3 && u(0) == 0xEF && u(1) == 0xBB && u(2) == 0xBF) {
    return FromUtf8(std::string_view(b).substr(3));
  }
  if (b.size() >= 2 && ((u(0) == 0xFF && u(1) == 0xFE) || (u(0) == 0xFE && u(1) == 0xFF))) {
    bool le = u(0) == 0xFF;
    TString out;
    out.reserve(b.size() / 2);
    // The bound drops an odd last byte, which cannot form a unit.
    for (size_t i = 2; i + 1 < b.size(); i += 2) {
      out.push_back(static_cast<char16_t>(le ? (u(i) | (u(i + 1) << 8)) : ((u(i) << 8) | u(i + 1))));
    }
    return out;
  }
  return FromBytes(b);
}

bool ReadWholeText(const TString& path, TString& out, long long maxBytes) {
  std::string bytes;
  if (!ReadAllBytes(path, bytes, maxBytes)) return false;
  out = DecodeText(bytes);
  return true;
}

bool ReadWholeText(TStream& s, TString& out, long long maxBytes) {
  // Reading starts at the current position, so the limit applies to what remains and not to the
  // whole file.
  if (s.Size() - s.Position() > maxBytes) return false;
  std::string bytes;
  char buf[8192];
  for (;;) {
    size_t n = s.ReadBytes(buf, sizeof buf);
    bytes.append(buf, n);
    // A short read marks the end. When the rest is an exact multiple of the buffer, one more read
    // returns 0 and ends the loop.
    if (n < sizeof buf) break;
  }
  out = DecodeText(bytes);
  return true;
}

// Links are followed. Pipes and devices count as nothing, which agrees with OpenWith refusing
// them.
int PathKind(const TString& path) {
  std::string p = ResolvePath(path);
  struct stat st;
  if (p.empty() || ::stat(p.c_str(), &st) != 0) return PATH_NONE;
  if (S_ISDIR(st.st_mode)) return PATH_FOLDER;
  return S_ISREG(st.st_mode) ? PATH_FILE : PATH_NONE;
}

// -1 sets a missing file apart from an empty one, whose size is 0.
long long FileSize(const TString& path) {
  std::string p = ResolvePath(path);
  struct stat st;
  if (p.empty() || ::stat(p.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return -1;
  return st.st_size;
}

std::unique_ptr<TListing> OpenListing(const TString& folder) {
  std::string p = ResolvePath(folder);
  if (p.empty()) p = ".";
  // Opened once just to tell a folder that cannot be read, which gives null, from one with nothing
  // to list.
  DIR* d = ::opendir(p.c_str());
  if (!d) return nullptr;
  ::closedir(d);
  std::vector<TString> names;
  for (const std::string& n : ReadFolder(p)) names.push_back(NameFromDisk(n));
  return std::make_unique<TListing>(std::move(names));
}

bool MakeFolder(const TString& path, bool withParents) {
  std::string p = ResolvePath(path);
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  if (p.empty()) return false;
  if (withParents) {
    // Makes each prefix that ends before a slash: a/b/c makes a, then a/b, and the full path
    // follows below. Starting at 1 skips the slash of an absolute path.
    for (size_t i = 1; i < p.size(); ++i) {
      if (p[i] != '/') continue;
      std::string part = p.substr(0, i);
      if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    }
  }
  if (::mkdir(p.c_str(), 0700) != 0 && errno != EEXIST) return false;
  struct stat st;
  // EEXIST is also what mkdir gives when a file has that name, so the result is checked to be a
  // folder.
  return ::stat(p.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool RemoveFile(const TString& path) {
  std::string p = ResolvePath(path);
  struct stat st;
  // lstat looks at the name itself, so a link to a folder is removed as a link and its target
  // stays.
  if (p.empty() || ::lstat(p.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return false;
  return ::unlink(p.c_str()) == 0;
}

bool RemoveFolder(const TString& path) {
  std::string p = ResolvePath(path);
  return !p.empty() && ::rmdir(p.c_str()) == 0;
}

bool CopyFileContents(const TString& from, const TString& to) {
  auto in = OpenRead(from);
  if (!in) return false;
  // Opened after the source, so a missing source does not empty or create the target.
  auto out = OpenWrite(to);
  if (!out) return false;
  char buf[64 * 1024];
  for (;;) {
    size_t n = in->ReadBytes(buf, sizeof buf);
    if (n && out->WriteBytes(buf, n) != n) return false;
    if (n < sizeof buf) break;
  }
  // The last bytes may still be in the buffer; without this flush a full disk could pass for
  // success.
  return out->Flush();
}

bool RenameFile(const TString& from, const TString& to) {
  std::string a = ResolvePath(from), b = ResolvePath(to);
  return !a.empty() && !b.empty() && ::rename(a.c_str(), b.c_str()) == 0;
}

// ---- replacing a file ----

namespace {

constexpr char kTemporaryMark[] = ".tmp";
// sizeof counts the closing zero, hence the - 1. Deriving the count keeps the suffix exactly as
// long as FileNameFits allows for.
constexpr size_t kRandomChars = TEMPORARY_NAME_SUFFIX_BYTES - (sizeof kTemporaryMark - 1);

bool IsAlnum(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

std::string RandomChars() {
  static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  unsigned char bytes[kRandomChars];
  if (::getrandom(bytes, sizeof bytes, GRND_NONBLOCK) != ssize_t(sizeof bytes)) {
    // No entropy yet: the clock, the process and a count differ enough for
    // O_EXCL to do the rest.
    static unsigned counter = 0;
    uint64_t x = uint64_t(::getpid()) * 0x9E3779B97F4A7C15ull ^ uint64_t(++counter) * 0xBF58476D1CE4E5B9ull;
    struct timespec ts;
    ::clock_gettime(CLOCK_MONOTONIC, &ts);
    x ^= uint64_t(ts.tv_nsec) * 0x94D049BB133111EBull + uint64_t(ts.tv_sec);
    for (unsigned char& b : bytes) {
      // The high byte is taken because the low bits of such a multiply-and-add sequence repeat
      // much sooner.
      b = static_cast<unsigned char>(x >> 56);
      x = x * 6364136223846793005ull + 1442695040888963407ull;
    }
  }
  std::string out;
  // The remainder picks one of 62 characters: byte 200 gives 14, the letter O. The names have to
  // differ, not to be evenly spread, so the slight bias does not matter.
  for (unsigned char b : bytes) out.push_back(kAlphabet[b % (sizeof kAlphabet - 1)]);
  return out;
}

// One of target's own temporary names: target + ".tmp" (as older saves
// named it), or that and six letters or digits.
bool IsTemporaryNameOf(const std::string& name, const std::string& target) {
  const std::string stem = target + kTemporaryMark;
  if (name.compare(0, stem.size(), stem) != 0) return false;
  const size_t rest = name.size() - stem.size();
  if (rest == 0) return true;
  // Length and alphabet must both fit, so that a user's file is not taken for a temporary: for
  // target a.dat, a.dat.tmp.bak does not match.
  if (rest != kRandomChars) return false;
  return std::all_of(name.begin() + long(stem.size()), name.end(), IsAlnum);
}

// Compares device and inode to tell whether the name still leads to the opened file. It may have
// been removed, renamed or replaced since the open.
bool SameFile(int fd, const std::string& path) {
  struct stat a, b;
  return ::fstat(fd, &a) == 0 && ::lstat(path.c_str(), &b) == 0 && a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Removes the temporaries of folder + target that no writer holds: a live
// one is locked by its writer, and one that cannot be locked (a file system
// without locks) is never taken for stray.
void RemoveStrayTemporaries(const std::string& folder, const std::string& target) {
  for (const std::string& name : ReadFolder(folder)) {
    if (!IsTemporaryNameOf(name, target)) continue;
    const std::string path = folder + name;
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) continue;
    // The order matters: between the open and the lock a writer may have renamed its file into
    // place. Holding the lock, the name is checked again, so that only the file that was locked is
    // unlinked.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && SameFile(fd, path)) ::unlink(path.c_str());
    ::close(fd);
  }
}

void SyncFolder(const std::string& folder) {
  int fd;
  do fd = ::open(folder.c_str(), O_RDONLY | O_CLOEXEC | O_DIRECTORY);
  while (fd < 0 && errno == EINTR);
  if (fd < 0) return;
  while (::fsync(fd) != 0 && errno == EINTR) {
  }
  ::close(fd);
}

}  // namespace

// Writes the new content to a temporary beside the target, then renames it over the target, so
// that readers find either the old file or the new one. The temporary shares the folder because a
// rename cannot cross file systems.
bool ReplaceFile(const TString& path, const std::function<void(TStream&)>& write) {
  const std::string target = ResolvePath(path);
  const size_t slash = target.rfind('/');
  const std::string folder = slash == std::string::npos ? std::string() : target.substr(0, slash + 1);
  // saves/a.dat splits into saves/ and a.dat. An empty path, or one ending in a slash, leaves no
  // name and is refused.
  const std::string name = target.substr(folder.size());
  if (name.empty()) return false;
  struct stat old;
  const bool replacing = ::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode);

  int fd = -1;
  std::string temp;
  // A name already taken or a lock lost to a clean-up leads to another try, up to 100; any other
  // error from the open gives up at once.
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    temp = folder + name + kTemporaryMark + RandomChars();
    do fd = ::open(temp.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) {
      if (errno == EEXIST) continue;
      return false;
    }
    // Locked before anything is written. A clean-up of another writer that
    // took the lock first has removed the file, or is about to: a new name.
    const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    // Only EWOULDBLOCK means that another process holds the lock; on a file system without locks
    // the work goes on unlocked. errno is tested before SameFile makes calls that could change it.
    if ((!locked && errno == EWOULDBLOCK) || !SameFile(fd, temp)) {
      ::close(fd);
      fd = -1;
    }
  }
  if (fd < 0) return false;
  // The rename puts a new file in place of the old, so the old permission bits are carried over
  // here. Unlike the mode given to open, these are not reduced by the umask.
  if (replacing) ::fchmod(fd, old.st_mode & 07777);

  // The stream owns the descriptor from here on, and its destructor closes it on the failure path
  // as well.
  TStream s(fd, true, true);
  write(s);
  // Synced before the rename, so that after a power cut the name never
  // stands for a file whose data did not reach the disk. The lock is kept
  // through the rename: until then a clean-up must not take the file.
  if (!s.Sync() || ::rename(temp.c_str(), target.c_str()) != 0) {
    ::unlink(temp.c_str());
    return false;
  }
  // Closing also releases the lock, which is no longer needed once the file has its final name.
  s.Close();
  // The rename itself lives in the folder. The new file is in place either
  // way, so a folder that cannot be synced is no failure.
  SyncFolder(folder.empty() ? std::string(".") : folder);
  // Done last, for what interrupted writers left behind; this call's own temporary no longer
  // exists under that name.
  RemoveStrayTemporaries(folder, name);
  return true;
}

bool FileNameFits(const TString& folder, const TString& fileName) {
  const std::string dir = ResolvePath(folder.empty() ? TString(u".") : folder);
  long limit = dir.empty() ? -1 : ::pathconf(dir.c_str(), _PC_NAME_MAX);
  if (limit <= 0) limit = 255;
  // Room is kept for the suffix ReplaceFile appends, and the length is counted in UTF-8 bytes, as
  // the file system does. With a limit of 255 and a ten-byte suffix, names of up to 245 bytes fit.
  return ToUtf8(fileName).size() + TEMPORARY_NAME_SUFFIX_BYTES <= size_t(limit);
}

TString ProgramPath() {
  char buf[PATH_MAX + 1];
  ssize_t n = ::readlink("/proc/self/exe", buf, PATH_MAX);
  if (n <= 0) return TString();
  // readlink does not end the text with a zero, so one byte of the buffer was kept back for it.
  buf[n] = 0;
  return FromUtf8(buf);
}

TString ProgramFolder() { return PathFolder(ProgramPath()); }

TString WorkingFolder() {
  char buf[PATH_MAX + 1];
  if (!::getcwd(buf, sizeof buf)) return TString();
  std::string s = buf;
  // The result ends in a slash, as PathFolder's does, so a file name can be appended directly. The
  // root is already a slash and is not doubled.
  if (s.empty() || s.back() != '/') s += '/';
  return FromUtf8(s);
}

bool SetWorkingFolder(const TString& path) {
  std::string p = ResolvePath(path);
  return !p.empty() && ::chdir(p.c_str()) == 0;
}

namespace {
// The index just after the last separator of either kind, or 0 without one: a\b/c.txt gives 4. As
// the separator stays with the folder, PathFolder and PathFileName join back into the original
// path.
size_t NameStart(const TString& p) {
  for (size_t i = p.size(); i > 0; --i)
    if (IsSep(p[i - 1])) return i;
  return 0;
}
// The search stops where the name starts, so the dot in v1.2/readme is not taken for an extension.
// A leading dot does count: .cfg has the extension cfg and an empty base name.
size_t DotInName(const TString& p) {
  size_t start = NameStart(p);
  for (size_t i = p.size(); i > start; --i)
    if (p[i - 1] == u'.') return i - 1;
  return TString::npos;
}
}  // namespace

TString PathFileName(const TString& p) { return p.substr(NameStart(p)); }
TString PathFolder(const TString& p) { return p.substr(0, NameStart(p)); }
TString PathWithoutExtension(const TString& p) {
  size_t d = DotInName(p);
  return d == TString::npos ? p : p.substr(0, d);
}
// Only the last dot splits off: a/b.tar.gz has the base name b.tar and the extension gz.
TString PathBaseName(const TString& p) { return PathFileName(PathWithoutExtension(p)); }
TString PathExtension(const TString& p) {
  size_t d = DotInName(p);
  return d == TString::npos ? TString() : p.substr(d + 1);
}

}  // namespace platform
