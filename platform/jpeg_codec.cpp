// JPEG reading with libjpeg-turbo. The library's default error exit (which
// ends the process) is replaced by a jump back here; warnings are silent,
// truncated data counts as a failure, and so do pictures beyond the size
// limit or with more scans than any real one has.
#include <cstdio>  // jpeglib.h needs FILE and size_t

#include <jerror.h>
#include <jpeglib.h>

#include <csetjmp>
#include <vector>

#include "platform/internal.h"

namespace platform::detail {
namespace {

// Pictures claiming more are refused before any pixel memory is taken (the
// same limits as the PNG reader's).
constexpr JDIMENSION kMaxSide = 8192;
constexpr unsigned long long kMaxPixels = 16ull * 1024 * 1024;

// A progressive picture is read over the whole image once per scan, so a
// small file of thousands of scans would take hours; real ones have ten or
// so.
constexpr int kMaxScans = 100;

struct TJpegError {
  jpeg_error_mgr mgr;
  jmp_buf jump;
  bool truncated = false;
};

void ErrorExit(j_common_ptr cinfo) { longjmp(reinterpret_cast<TJpegError*>(cinfo->err)->jump, 1); }

void EmitMessage(j_common_ptr cinfo, int level) {
  auto* e = reinterpret_cast<TJpegError*>(cinfo->err);
  if (level < 0 && e->mgr.msg_code == JWRN_JPEG_EOF) e->truncated = true;
}

void OutputMessage(j_common_ptr) {}

void CountScans(j_common_ptr cinfo) {
  if (reinterpret_cast<j_decompress_ptr>(cinfo)->input_scan_number > kMaxScans) cinfo->err->error_exit(cinfo);
}

struct TCtx {
  std::shared_ptr<TPixmap> pm;
  std::vector<unsigned char> row;
};

// Kept free of objects with destructors: errors leave it by longjmp.
bool DecodeInto(jpeg_decompress_struct* cinfo, TJpegError* err, jpeg_progress_mgr* progress, const unsigned char* data,
                size_t size, TCtx* ctx) {
  if (setjmp(err->jump)) return false;
  jpeg_create_decompress(cinfo);
  cinfo->progress = progress;
  jpeg_mem_src(cinfo, data, size);
  if (jpeg_read_header(cinfo, TRUE) != JPEG_HEADER_OK) return false;
  if (cinfo->image_width == 0 || cinfo->image_height == 0 || cinfo->image_width > kMaxSide ||
      cinfo->image_height > kMaxSide || uint64_t(cinfo->image_width) * cinfo->image_height > kMaxPixels)
    return false;
  bool cmyk = cinfo->jpeg_color_space == JCS_CMYK || cinfo->jpeg_color_space == JCS_YCCK;
  cinfo->out_color_space = cmyk ? JCS_CMYK : JCS_EXT_BGRA;
  jpeg_start_decompress(cinfo);
  int w = int(cinfo->output_width), h = int(cinfo->output_height);
  if (cinfo->output_components != 4) return false;
  ctx->pm = std::make_shared<TPixmap>(w, h, false);
  ctx->row.resize(size_t(w) * 4);
  while (cinfo->output_scanline < cinfo->output_height) {
    int y = int(cinfo->output_scanline);
    JSAMPROW rowp = cmyk ? ctx->row.data() : reinterpret_cast<JSAMPROW>(ctx->pm->Row(y));
    if (jpeg_read_scanlines(cinfo, &rowp, 1) != 1) return false;
    if (cmyk) {
      // Adobe writes CMYK inverted; this is the common reading.
      uint32_t* out = ctx->pm->Row(y);
      for (int x = 0; x < w; ++x) {
        const unsigned char* p = &ctx->row[size_t(x) * 4];
        int k = p[3];
        out[x] = PixelArgb(255, p[0] * k / 255, p[1] * k / 255, p[2] * k / 255);
      }
    }
  }
  jpeg_finish_decompress(cinfo);
  return !err->truncated;
}

}  // namespace

std::shared_ptr<TPixmap> DecodeJpeg(const unsigned char* data, size_t size) {
  jpeg_decompress_struct cinfo;
  TJpegError err;
  cinfo.err = jpeg_std_error(&err.mgr);
  err.mgr.error_exit = ErrorExit;
  err.mgr.emit_message = EmitMessage;
  err.mgr.output_message = OutputMessage;
  jpeg_progress_mgr progress{};
  progress.progress_monitor = CountScans;
  TCtx ctx;
  bool ok = DecodeInto(&cinfo, &err, &progress, data, size, &ctx);
  jpeg_destroy_decompress(&cinfo);
  if (!ok) return nullptr;
  // Baseline JPEG output has no alpha: make sure every pixel reads opaque.
  uint32_t* p = ctx.pm->Data();
  for (size_t i = 0, n = size_t(ctx.pm->Width()) * size_t(ctx.pm->Height()); i < n; ++i) p[i] |= 0xFF000000u;
  return ctx.pm;
}

}  // namespace platform::detail
