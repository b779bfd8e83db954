// Tests of platform/files.h: case-insensitive paths, streams, lines, whole
// text, folders and path splitting.
#include "platform/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "support/headless.h"

using namespace platform;

// Adds a raw reader to the headless fixture. Most tests write a file with known bytes or through a
// stream, then compare what the other side sees, so encoding and line ends are checked exactly.
class Files : public testsupport::THeadlessTest {
 protected:
  // Returns the bytes without decoding. A failed read is recorded as a test failure, but the
  // calling test carries on with whatever was read.
  std::string ReadRaw(const TString& path) {
    std::string b;
    EXPECT_TRUE(ReadAllBytes(path, b));
    return b;
  }
};

TEST_F(Files, OpensWhateverTheCaseAndSeparators) {
  WriteFile("data/graphics/x.png", "hello");
  // The file on disk is all lower case; the lookups differ from it in case, and one uses
  // backslashes as separators.
  auto s = OpenRead(TempPath("Data/Graphics/X.PNG"));
  ASSERT_TRUE(s);
  EXPECT_EQ(s->ReadU8(), 'h');
  EXPECT_TRUE(OpenRead(TempPath("DATA\\graphics\\x.png")));
  EXPECT_FALSE(OpenRead(TempPath("data/graphics/y.png")));
  EXPECT_EQ(PathKind(TempPath("DATA/GRAPHICS")), PATH_FOLDER);
  EXPECT_EQ(PathKind(TempPath("data/GRAPHICS/X.png")), PATH_FILE);
  EXPECT_EQ(PathKind(TempPath("nothing")), PATH_NONE);
}

TEST_F(Files, PrefersTheExactSpelling) {
  // Two names differing only by case (made directly: our writer would reuse one).
  WriteFile("a/x", "");
  std::ofstream(ToUtf8(TempPath("a/File.txt"))) << "upper";
  std::ofstream(ToUtf8(TempPath("a/file.txt"))) << "lower";
  EXPECT_EQ(ReadRaw(TempPath("a/file.txt")), "lower");
  EXPECT_EQ(ReadRaw(TempPath("a/File.txt")), "upper");
  // With no exact match the choice has to be predictable: "File.txt" sorts before "file.txt"
  // because capitals come first in byte order.
  EXPECT_EQ(ReadRaw(TempPath("a/FILE.txt")), "upper");  // first in sorted order
}

TEST_F(Files, WritingReusesAFileThatDiffersOnlyByCase) {
  WriteFile("Data/InIchanged.dat", "x");
  // Both the folder and the file are spelt differently from the disk. The listing below must still
  // show one file under its old spelling, which proves that no second one was made.
  auto s = OpenWrite(TempPath("data/inichanged.dat"));
  ASSERT_TRUE(s);
  s->WriteText8(u"new");
  s->Close();
  auto listing = OpenListing(TempPath("Data"));
  ASSERT_TRUE(listing);
  EXPECT_EQ(listing->Names(), (std::vector<TString>{u".", u"..", u"InIchanged.dat"}));
  EXPECT_EQ(ReadRaw(TempPath("Data/InIchanged.dat")), "new");
}

TEST_F(Files, LittleEndianRoundTripWithExactBytes) {
  TString p = TempPath("v.bin");
  {
    // The inner block ends the stream's life, so the file is complete before it is read back.
    auto s = OpenWrite(p);
    ASSERT_TRUE(s);
    s->WriteI32LE(1);
    s->WriteI32LE(-1);
    s->WriteI32LE(INT_MIN);
    s->WriteF64LE(-0.5);
    // Only the low eight bits are kept: 0x1FF is stored as 0xFF.
    s->WriteU8(0x1FF);
  }
  std::string raw = ReadRaw(p);
  // Three integers of 4 bytes, a double of 8 and one single byte: 12 + 8 + 1 = 21.
  ASSERT_EQ(raw.size(), 21u);
  // The explicit lengths matter: without them the string would stop at the first zero byte.
  EXPECT_EQ(raw.substr(0, 4), std::string("\x01\x00\x00\x00", 4));
  EXPECT_EQ(raw.substr(8, 4), std::string("\x00\x00\x00\x80", 4));
  // -0.5 is 0xBFE0000000000000 as an IEEE 754 double, so its two non-zero bytes come last in
  // little-endian order.
  EXPECT_EQ(raw.substr(12, 8), std::string("\x00\x00\x00\x00\x00\x00\xE0\xBF", 8));
  auto s = OpenRead(p);
  EXPECT_EQ(s->ReadI32LE(), 1);
  EXPECT_EQ(s->ReadI32LE(), -1);
  EXPECT_EQ(s->ReadI32LE(), INT_MIN);
  EXPECT_EQ(s->ReadF64LE(), -0.5);
  EXPECT_EQ(s->ReadU8(), 0xFF);
  EXPECT_TRUE(s->AtEnd());
  EXPECT_FALSE(s->Failed());
}

TEST_F(Files, ReadingPastTheEndGivesZero) {
  // Two bytes cannot fill a 32-bit read. The result must be 0 and not the partial value 5, and
  // from then on the stream reports failure and end while further reads give zero or an empty
  // line.
  TString p = WriteFile("short.bin", std::string("\x05\x00", 2));
  auto s = OpenRead(p);
  EXPECT_EQ(s->ReadI32LE(), 0);
  EXPECT_TRUE(s->Failed());
  EXPECT_TRUE(s->AtEnd());
  EXPECT_EQ(s->ReadU8(), 0);
  EXPECT_EQ(s->ReadF64LE(), 0.0);
  EXPECT_EQ(s->ReadLine8(), u"");
}

TEST_F(Files, LineRules) {
  // A line feed or a zero byte ends a line, and a carriage return is dropped wherever it stands,
  // so "a\rb" reads as "ab". Bytes from 0x80 up become the character of the same number, and a
  // last line without an ending still counts. The literal is split before "end" because the hex
  // escape would otherwise swallow the "e".
  TString p = WriteFile("lines.txt", std::string("a\r\nb\na\rb\nc\0d\n\xE9\xFF"
                                                 "end",
                                                 18));
  auto s = OpenRead(p);
  std::vector<TString> lines;
  while (!s->AtEnd()) lines.push_back(s->ReadLine8());
  EXPECT_EQ(lines, (std::vector<TString>{u"a", u"b", u"ab", u"c", u"d", u"\u00e9\u00ffend"}));
}

TEST_F(Files, WriteLineUsesLowBitsAndCrLf) {
  TString p = TempPath("out.txt");
  {
    auto s = OpenWrite(p);
    // Each character keeps its low eight bits: U+00E9 becomes E9 and U+0141 becomes 41, the letter
    // A. Only WriteLine8 adds CR LF; WriteText8 writes the text as it is.
    s->WriteLine8(u"K=\u00e9\u0141");
    s->WriteText8(u"x");
  }
  EXPECT_EQ(ReadRaw(p), "K=\xE9\x41\r\nx");
}

TEST_F(Files, ReadWriteAppendsAfterSeekToEnd) {
  TString p = WriteFile("log.txt", "one\r\n");
  {
    // Opening for both keeps the existing content and, unlike OpenWrite, does not create a missing
    // file, as the last check shows.
    auto s = OpenReadWrite(p);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->ReadLine8(), u"one");
    s->SeekToEnd();
    s->WriteLine8(u"two");
  }
  EXPECT_EQ(ReadRaw(p), "one\r\ntwo\r\n");
  EXPECT_FALSE(OpenReadWrite(TempPath("missing.txt")));
}

TEST_F(Files, WholeTextWithAndWithoutByteOrderMark) {
  TString expected = u"K\u00e9y=\u00ff";
  struct {
    const char* name;
    std::string bytes;
  } cases[] = {
      {"utf8", "\xEF\xBB\xBFK\xC3\xA9y=\xC3\xBF"},
      {"le", std::string("\xFF\xFEK\0\xE9\0y\0=\0\xFF\0", 12)},
      {"be", std::string("\xFE\xFF\0K\0\xE9\0y\0=\0\xFF", 12)},
      {"latin1", "K\xE9y=\xFF"},
  };
  // The same five characters in four encodings must give the same text. The byte order mark
  // selects the decoder and is not part of the result; without one, each byte is one character.
  for (auto& c : cases) {
    TString text;
    ASSERT_TRUE(ReadWholeText(WriteFile(c.name, c.bytes), text));
    EXPECT_EQ(text, expected) << c.name;
  }
  TString wide;
  ASSERT_TRUE(ReadWholeText(WriteFile("euro", "\xEF\xBB\xBF\xE2\x82\xAC"), wide));
  EXPECT_EQ(wide, u"\u20ac");
  ASSERT_TRUE(ReadWholeText(WriteFile("nobom", "\xE2\x82\xAC"), wide));
  EXPECT_EQ(wide.size(), 3u);  // without a mark, one character per byte
  EXPECT_FALSE(ReadWholeText(TempPath("none"), wide));
}

TEST_F(Files, ListingIsSortedAndKeepsCase) {
  WriteFile("p/Bob.dat", "");
  WriteFile("p/alice.dat", "");
  WriteFile("p/Carol.dat", "");
  // The order ignores case: "alice" comes before "Bob", where plain byte order would put the
  // capitals first. The two dot entries lead the list.
  auto l = OpenListing(TempPath("P"));
  ASSERT_TRUE(l);
  std::vector<TString> names;
  // An empty name marks the end of the listing.
  for (TString n = l->NextName(); !n.empty(); n = l->NextName()) names.push_back(n);
  EXPECT_EQ(names, (std::vector<TString>{u".", u"..", u"alice.dat", u"Bob.dat", u"Carol.dat"}));
  EXPECT_FALSE(OpenListing(TempPath("nope")));
}

// Names are UTF-8 on disk; one written otherwise still lists, opens and goes.
TEST_F(Files, ListingDecodesNamesThatAreNotUtf8AsBytes) {
  WriteFile("p/Zo\xc3\xab.dat", "utf8");
  // The file name is joined on after the conversion to UTF-8, so the single byte E9 reaches the
  // disk unchanged and the name is not valid UTF-8.
  std::ofstream(ToUtf8(TempPath("p/")) + "caf\xe9.dat") << "latin1";
  auto l = OpenListing(TempPath("p"));
  ASSERT_TRUE(l);
  std::vector<TString> names;
  for (TString n = l->NextName(); !n.empty(); n = l->NextName()) names.push_back(n);
  EXPECT_EQ(names, (std::vector<TString>{u".", u"..", u"caf\u00e9.dat", u"Zo\u00eb.dat"}));
  // The name as the listing shows it must lead back to the file, although encoding it as UTF-8
  // gives different bytes from those on disk.
  const TString latin = TempPath("p/") + u"caf\u00e9.dat";
  EXPECT_EQ(PathKind(latin), PATH_FILE);
  EXPECT_EQ(ReadRaw(latin), "latin1");
  EXPECT_TRUE(RemoveFile(latin));
  EXPECT_EQ(PathKind(latin), PATH_NONE);
  EXPECT_EQ(PathKind(TempPath("p/") + u"Zo\u00eb.dat"), PATH_FILE);
}

TEST_F(Files, FoldersAreMadePrivateWithParents) {
  TString f = TempPath("Tessaly/Quillomar/profiles");
  // Without the parents flag the call fails, since "Tessaly" does not exist yet.
  EXPECT_FALSE(MakeFolder(f, false));
  EXPECT_TRUE(MakeFolder(f, true));
  EXPECT_TRUE(MakeFolder(f, true));  // already there
  EXPECT_EQ(PathKind(f), PATH_FOLDER);
  struct stat st;
  // Checks the outermost parent, not the folder asked for, so the owner-only mode has to apply to
  // the folders made along the way too.
  ASSERT_EQ(stat(ToUtf8(TempPath("Tessaly")).c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(Files, CopyAndRemoveWhateverTheCase) {
  WriteFile("Default.ini", "A=1\r\n");
  EXPECT_TRUE(CopyFileContents(TempPath("default.INI"), TempPath("settings.ini")));
  EXPECT_EQ(ReadRaw(TempPath("settings.ini")), "A=1\r\n");
  EXPECT_TRUE(RemoveFile(TempPath("SETTINGS.ini")));
  EXPECT_EQ(PathKind(TempPath("settings.ini")), PATH_NONE);
  // Removing a file that is already gone reports false.
  EXPECT_FALSE(RemoveFile(TempPath("settings.ini")));
  EXPECT_FALSE(CopyFileContents(TempPath("missing"), TempPath("x")));
}

// A named pipe without a writer would hold a blocking open() for ever (this
// test then hangs); a pipe or a device is no file to read or write.
TEST_F(Files, PipesAndDevicesCountAsMissing) {
  const TString pipe = TempPath("settings.ini");
  ASSERT_EQ(::mkfifo(ToUtf8(pipe).c_str(), 0600), 0);
  // A pipe could block and /dev/zero never ends, so neither may be opened or read whole; the size
  // of -1 matches a missing file.
  for (const TString& p : {pipe, TString(u"/dev/zero")}) {
    EXPECT_FALSE(OpenRead(p)) << ToUtf8(p);
    EXPECT_FALSE(OpenReadWrite(p)) << ToUtf8(p);
    EXPECT_EQ(PathKind(p), PATH_NONE) << ToUtf8(p);
    EXPECT_EQ(FileSize(p), -1) << ToUtf8(p);
    std::string bytes;
    EXPECT_FALSE(ReadAllBytes(p, bytes)) << ToUtf8(p);
  }
  EXPECT_FALSE(OpenWrite(pipe));
  EXPECT_FALSE(CopyFileContents(pipe, TempPath("copy.ini")));
  // A regular file opened the same way still reads and writes as before.
  auto s = OpenReadWrite(WriteFile("plain.txt", "ab"));
  ASSERT_TRUE(s);
  EXPECT_EQ(s->ReadU8(), 'a');
}

// Files larger than the caps read as files that cannot be read, before a
// byte of them is read (the files are sparse: no disk space is used).
TEST_F(Files, WholeFileReadersRefuseFilesBeyondTheirCap) {
  std::string bytes;
  TString text;
  const TString small = WriteFile("small.txt", "abcd");
  // The cap is inclusive: four bytes pass a cap of 4 and fail a cap of 3.
  EXPECT_TRUE(ReadAllBytes(small, bytes, 4));
  EXPECT_FALSE(ReadAllBytes(small, bytes, 3));
  EXPECT_TRUE(ReadWholeText(small, text, 4));
  EXPECT_FALSE(ReadWholeText(small, text, 3));
  auto s = OpenRead(small);
  s->ReadU8();
  EXPECT_TRUE(ReadWholeText(*s, text, 3));  // the rest of the stream counts
  EXPECT_EQ(text, u"bcd");

  const TString bigText = WriteFile("big.txt", "[TEXT]\n");
  std::filesystem::resize_file(ToUtf8(bigText), MAX_TEXT_FILE_BYTES + 1);
  EXPECT_FALSE(ReadWholeText(bigText, text));
  EXPECT_FALSE(ReadWholeText(*OpenRead(bigText), text));
  // A cap given by the caller replaces the default. That this read succeeds shows the file is
  // readable and that the refusals above came from its size alone.
  EXPECT_TRUE(ReadAllBytes(bigText, bytes, MAX_TEXT_FILE_BYTES + 1));
  const TString bigMedia = WriteFile("big.png", "\x89PNG");
  std::filesystem::resize_file(ToUtf8(bigMedia), MAX_MEDIA_FILE_BYTES + 1);
  EXPECT_FALSE(ReadAllBytes(bigMedia, bytes));
}

// These functions work on strings alone, so no fixture or file is needed. A dot in a folder name
// starts no extension, only the last dot of the file name counts ("x.tar.gz" splits into "x.tar"
// and "gz"), and PathFolder keeps the final slash.
TEST(PathSplitting, WorksOnTheFileNamePart) {
  EXPECT_EQ(PathFileName(u"a.b/c.png"), u"c.png");
  EXPECT_EQ(PathFileName(u"a\\c.png"), u"c.png");
  EXPECT_EQ(PathWithoutExtension(u"a.b/c.png"), u"a.b/c");
  EXPECT_EQ(PathWithoutExtension(u"a.b/c"), u"a.b/c");
  EXPECT_EQ(PathBaseName(u"Data/x.tar.gz"), u"x.tar");
  EXPECT_EQ(PathExtension(u"Data/x.tar.gz"), u"gz");
  EXPECT_EQ(PathExtension(u"a.b/c"), u"");
  EXPECT_EQ(PathFolder(u"Data/graphics/x.png"), u"Data/graphics/");
  EXPECT_EQ(PathFolder(u"x.png"), u"");
}

TEST(ProgramPath, NamesTheRunningProgram) {
  TString p = ProgramPath();
  EXPECT_FALSE(p.empty());
  EXPECT_EQ(PathKind(p), PATH_FILE);
  // The folder ends in a slash, so a file name can be appended directly.
  EXPECT_EQ(ProgramFolder().back(), u'/');
}
