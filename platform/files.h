// Files, streams, folders and paths on POSIX. Every path may use "/" or "\"
// and is resolved without regard to ASCII case, component by component (an
// exact match is preferred), so "Data/x.png" finds "data/X.PNG". Streams read
// and write little-endian integers and doubles and 8-bit text lines.
// Depends on the standard library and POSIX.
//
// Names: namespace platform.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/string.h"

namespace platform {

class TStream {
 public:
  TStream(int fd, bool readable, bool writable);
  ~TStream();  // closes
  TStream(const TStream&) = delete;
  TStream& operator=(const TStream&) = delete;

  bool AtEnd();                             // no byte left to read
  bool Failed() const { return m_failed; }  // a read went past the end
  long long Position() const { return m_pos; }
  bool SeekTo(long long pos);
  bool SeekToEnd();
  long long Size();

  // Past the end: 0 and Failed() set.
  int ReadU8();
  void WriteU8(int b);
  int ReadI32LE();
  void WriteI32LE(int v);
  double ReadF64LE();
  void WriteF64LE(double v);
  // Ends at LF, a zero byte or the end; CR bytes are dropped wherever they
  // stand; each byte is the character of that code.
  TString ReadLine8();
  // Low 8 bits of each character, then CR LF.
  void WriteLine8(const TString& s);
  // Low 8 bits of each character.
  void WriteText8(const TString& s);
  size_t ReadBytes(void* buf, size_t n);
  size_t WriteBytes(const void* buf, size_t n);
  bool Flush();
  // Flush, then the file's data and size through to the disk. A file system
  // that cannot sync (EINVAL, EROFS, ENOTSUP) counts as synced.
  bool Sync();
  void Close();
  bool IsOpen() const { return m_fd >= 0; }

 private:
  bool FillBuffer();
  bool FlushWrites();
  int m_fd;
  bool m_readable, m_writable;
  bool m_failed = false;
  long long m_pos = 0;               // logical position
  long long m_bufStart = 0;          // file offset of m_buf[0]
  std::vector<unsigned char> m_buf;  // read-ahead or pending writes
  size_t m_bufPos = 0;               // next byte to read in m_buf
  bool m_bufIsWrite = false;
};

// Only regular files open: a named pipe, a device or a folder counts as
// missing (and never blocks the open).
// Null when the file cannot be opened.
std::unique_ptr<TStream> OpenRead(const TString& path);
// Creates or truncates (an existing file whose name differs only by case is
// reused).
std::unique_ptr<TStream> OpenWrite(const TString& path);
// An existing file, at position 0.
std::unique_ptr<TStream> OpenReadWrite(const TString& path);

// Size caps of the readers, far above the largest real file: a larger file
// reads as one that cannot be read.
constexpr long long MAX_TEXT_FILE_BYTES = 16LL * 1024 * 1024;
constexpr long long MAX_MEDIA_FILE_BYTES = 64LL * 1024 * 1024;

// Whole-text reading: byte-order mark EF BB BF = UTF-8, FF FE = UTF-16 LE,
// FE FF = UTF-16 BE; without one, one character per byte. False when the
// file (or the rest of the stream) holds more than maxBytes.
bool ReadWholeText(const TString& path, TString& out, long long maxBytes = MAX_TEXT_FILE_BYTES);
bool ReadWholeText(TStream& s, TString& out, long long maxBytes = MAX_TEXT_FILE_BYTES);
TString DecodeText(const std::string& bytes);
bool ReadAllBytes(const TString& path, std::string& out, long long maxBytes = MAX_MEDIA_FILE_BYTES);

// PATH_FILE only for regular files; anything else that is no folder (a
// named pipe, a device) is PATH_NONE.
enum : int { PATH_NONE = 0, PATH_FILE = 1, PATH_FOLDER = 2 };
int PathKind(const TString& path);
long long FileSize(const TString& path);  // -1 when missing or no regular file

// Names as stored, "." and ".." included, sorted without regard to ASCII
// case; NextName gives "" at the end.
class TListing {
 public:
  explicit TListing(std::vector<TString> names) : m_names(std::move(names)) {}
  TString NextName() { return m_next < m_names.size() ? m_names[m_next++] : TString(); }
  void Close() { m_next = m_names.size(); }
  const std::vector<TString>& Names() const { return m_names; }

 private:
  std::vector<TString> m_names;
  size_t m_next = 0;
};
// Null when the folder is missing or unreadable.
std::unique_ptr<TListing> OpenListing(const TString& folder);

// Folders are created private to the user (mode 0700).
bool MakeFolder(const TString& path, bool withParents);
bool RemoveFile(const TString& path);
bool RemoveFolder(const TString& path);  // empty folders only
bool CopyFileContents(const TString& from, const TString& to);
bool RenameFile(const TString& from, const TString& to);

// Replacing a file whole: write(stream) goes into a new file beside it, which
// is synced to the disk, renamed over path, and the folder synced, so that a
// crash or a power cut at any moment leaves either the old or the new file.
// The new file's name is its own: the target's file name, ".tmp" and six
// random letters or digits, made with O_EXCL; so two writers of one file
// never take each other's file away, and the last rename wins. It gets the
// target's permissions (0644 less the umask for a new target) and is locked
// (flock) while it is written; after the rename, the temporaries of the same
// target that no writer holds any more (left by a killed save) are removed:
// only regular files whose name is the target's file name + ".tmp", or that
// followed by six letters or digits. False, with no file left behind and the
// target untouched, when the file cannot be made, written, synced or renamed.
bool ReplaceFile(const TString& path, const std::function<void(TStream&)>& write);
// Bytes that a replace-write adds to a file name for its temporary file.
constexpr size_t TEMPORARY_NAME_SUFFIX_BYTES = 10;
// True when a file of this name (UTF-8 on the disk) and its temporary name
// fit the longest name the folder's file system takes (255 bytes when it
// cannot be asked, e.g. for a folder that does not exist yet).
bool FileNameFits(const TString& folder, const TString& fileName);

// The running program's file (from /proc/self/exe) and folder (ending in "/").
TString ProgramPath();
TString ProgramFolder();
TString WorkingFolder();  // ends in "/"
bool SetWorkingFolder(const TString& path);

// Path splitting, on the file-name part only; "\" counts as "/".
TString PathFileName(const TString& p);          // "a/b.c" -> "b.c"
TString PathWithoutExtension(const TString& p);  // "a/b.c" -> "a/b"
TString PathBaseName(const TString& p);          // "a/b.c" -> "b"
TString PathFolder(const TString& p);            // "a/b.c" -> "a/"
TString PathExtension(const TString& p);         // "a/b.c" -> "c"; "" when none

// Case-insensitive resolution; "\" -> "/". Components that do not exist are
// kept as given. The result is UTF-8, ready for the system.
std::string ResolvePath(const TString& path);
TString ResolvedPath(const TString& path);

}  // namespace platform
