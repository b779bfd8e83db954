// The linear stretch of 32-bit pictures (every byte a channel): the taps of
// SDL's linear stretch, and the present's stretch of the whole canvas onto a
// window surface of another size. Not part of the public interface: only the
// layer's own sources and its tests include it.
//
// The stretch blends the two source rows of each output row into one row
// (7-bit weights, rounded down to bytes), then blends across that row
// (7-bit weights, rounded down): each channel is SDL_SoftStretchLinear's or
// one below it. Three kernels give the same bytes: a plain loop, SSE2 (every
// x86-64 processor) and AVX2, taken at run time where the processor has it.
#pragma once

#include <cstdint>
#include <vector>

namespace platform::detail {

// One output pixel of SDL's linear stretch along one axis: 16.16 fixed-point
// steps from the first pixel's centre, 7-bit fractions; positions before the
// first source pixel take it, those past the next-to-last one the last.
struct TStretchTap {
  int Index = 0;  // first of the two source pixels
  int Frac = 0;   // weight of the second, of 128
};
// Columns blend the next-to-last pixel at full weight of the last
// (Frac 128); rows take the last one alone (Frac 0). srcN >= 2.
void StretchTaps(int srcN, int dstN, bool rows, std::vector<TStretchTap>& taps);

enum class TUpscaleKernel : int { Plain = 0, Sse2 = 1, Avx2 = 2 };
// True when this build and processor run the kernel.
bool UpscaleKernelRuns(TUpscaleKernel k);

// Stretches the whole srcW x srcH picture onto the whole dstW x dstH one
// (pitches in pixels) with the fastest kernel up to `most` that this
// processor runs and that takes these sizes (AVX2 wants the output at least
// about 1.2 times as wide as the source); returns the kernel used. A source
// under 2 x 2 pixels is not stretched: returns false and draws nothing.
bool Upscale(const uint32_t* src, int srcPitch, int srcW, int srcH, uint32_t* dst, int dstPitch, int dstW, int dstH,
             TUpscaleKernel most = TUpscaleKernel::Avx2, TUpscaleKernel* used = nullptr);

}  // namespace platform::detail
