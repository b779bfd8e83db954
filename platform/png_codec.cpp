// PNG reading and writing with libpng. Every libpng error (bad data, short
// data, pictures claiming more than the size limit) ends in a null result
// through the error hook, never in a crash or a message on the console.
#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <vector>

#include "platform/files.h"
#include "platform/internal.h"

namespace platform {
namespace {

// Pictures claiming more are refused before any pixel memory is taken: the
// largest the game ships is 1024 x 1024.
constexpr png_uint_32 kMaxSide = 8192;
// A picture can pass the side limit and still fail here: 8192 x 8192 is 67,108,864 pixels against
// 16,777,216 allowed, which is 64 MiB at four bytes each.
constexpr unsigned long long kMaxPixels = 16ull * 1024 * 1024;

// Lives in DecodePng's frame, outside the one an error jumps out of, so the pixmap and the row
// table are still destroyed normally after a failed read.
struct TReadCtx {
  const unsigned char* data;
  size_t size;
  size_t pos = 0;
  std::shared_ptr<TPixmap> pm;
  std::vector<png_bytep> rows;
};

// libpng requires its error hook not to return; the jump lands at the setjmp of DecodeInto or
// EncodeInto, which then returns false.
void PngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void PngWarning(png_structp, png_const_charp) {}

void PngRead(png_structp png, png_bytep out, png_size_t n) {
  auto* c = static_cast<TReadCtx*>(png_get_io_ptr(png));
  // pos never exceeds size, so the subtraction cannot wrap, whereas pos + n could overflow for a
  // huge n.
  if (n > c->size - c->pos) png_error(png, "short data");
  std::memcpy(out, c->data + c->pos, n);
  c->pos += n;
}

// Kept free of objects with destructors: libpng leaves it by longjmp.
bool DecodeInto(png_structp png, png_infop info, TReadCtx* ctx) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, ctx, PngRead);
  png_set_user_limits(png, kMaxSide, kMaxSide);
  png_set_chunk_malloc_max(png, 64u * 1024u * 1024u);
  png_read_info(png, info);
  png_uint_32 w = 0, h = 0;
  int depth = 0, colour = 0, interlace = 0;
  png_get_IHDR(png, info, &w, &h, &depth, &colour, &interlace, nullptr, nullptr);
  if (uint64_t(w) * h > kMaxPixels) png_error(png, "picture too large");
  // Transparency may come from a tRNS chunk instead of an alpha channel, as in palette pictures;
  // png_set_expand turns that chunk into real alpha, so both cases yield four channels.
  bool alpha = (colour & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS) != 0;
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  // Opaque pictures would otherwise give three bytes per pixel; the 0xFF filler lands in the alpha
  // byte.
  if (!alpha) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  png_set_bgr(png);  // B, G, R, A bytes = 0xAARRGGBB on a little-endian host
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  // The rows below are written straight into the pixmap, so a row of any length but four bytes per
  // pixel must be refused before reading.
  if (png_get_rowbytes(png, info) != size_t(w) * 4) png_error(png, "unexpected row size");
  ctx->pm = std::make_shared<TPixmap>(int(w), int(h), alpha);
  ctx->rows.resize(h);
  for (png_uint_32 y = 0; y < h; ++y) ctx->rows[y] = reinterpret_cast<png_bytep>(ctx->pm->Row(int(y)));
  png_read_image(png, ctx->rows.data());
  return true;
}

struct TWriteCtx {
  std::string out;
};

void PngWrite(png_structp png, png_bytep data, png_size_t n) {
  static_cast<TWriteCtx*>(png_get_io_ptr(png))->out.append(reinterpret_cast<const char*>(data), n);
}
void PngFlush(png_structp) {}

// The row buffer and the output belong to the caller, since an error jumps out of here without
// running destructors.
bool EncodeInto(png_structp png, png_infop info, const TPixmap* pm, int level, TWriteCtx* ctx,
                std::vector<unsigned char>* row) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, ctx, PngWrite, PngFlush);
  png_set_compression_level(png, level);
  bool alpha = pm->HasAlpha();
  png_set_IHDR(png, info, png_uint_32(pm->Width()), png_uint_32(pm->Height()), 8,
               alpha ? PNG_COLOR_TYPE_RGBA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  int ch = alpha ? 4 : 3;
  row->resize(size_t(pm->Width()) * size_t(ch));
  for (int y = 0; y < pm->Height(); ++y) {
    const uint32_t* src = pm->Row(y);
    unsigned char* d = row->data();
    for (int x = 0; x < pm->Width(); ++x) {
      // Shifts pick the channels by value, so the file order does not depend on the host:
      // 0x80FF4020 is written as FF 40 20, then 80 when there is alpha.
      uint32_t p = src[x];
      *d++ = static_cast<unsigned char>(p >> 16);
      *d++ = static_cast<unsigned char>(p >> 8);
      *d++ = static_cast<unsigned char>(p);
      if (alpha) *d++ = static_cast<unsigned char>(p >> 24);
    }
    png_write_row(png, row->data());
  }
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

namespace detail {
std::shared_ptr<TPixmap> DecodePng(const unsigned char* data, size_t size) {
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
  if (!png) return nullptr;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    return nullptr;
  }
  TReadCtx ctx{data, size, 0, nullptr, {}};
  bool ok = DecodeInto(png, info, &ctx);
  png_destroy_read_struct(&png, &info, nullptr);
  // After a failure the pixmap may be partly filled; it is dropped with ctx and never handed out.
  return ok ? ctx.pm : nullptr;
}
}  // namespace detail

bool WritePixmapPng(const TPixmap& pm, const TString& path, int compressionLevel) {
  if (pm.Width() <= 0 || pm.Height() <= 0) return false;
  if (compressionLevel < 0) compressionLevel = 0;
  if (compressionLevel > 9) compressionLevel = 9;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, PngError, PngWarning);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  TWriteCtx ctx;
  std::vector<unsigned char> row;
  bool ok = EncodeInto(png, info, &pm, compressionLevel, &ctx, &row);
  png_destroy_write_struct(&png, &info);
  if (!ok) return false;
  // The picture is encoded wholly in memory first, so an encoding error returns before the target
  // file is opened.
  auto s = OpenWrite(path);
  if (!s) return false;
  if (s->WriteBytes(ctx.out.data(), ctx.out.size()) != ctx.out.size()) return false;
  return s->Flush();
}

}  // namespace platform
