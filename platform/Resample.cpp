/*
 * Resizes an RGB picture with a cubic kernel in two passes, first along the rows and then down the
 * columns, which costs far fewer samples per pixel than one two-dimensional pass. WeightsFor
 * prepares the source positions and weights for each axis once, and both passes reuse them. The
 * values between the passes stay in floats, so rounding and clamping to bytes happen once, at the
 * end.
 */
#include "Resample.h"

#include "PictureLimits.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace {

constexpr double kCubicA = -0.5;
constexpr double kCubicRadius = 2.0;
constexpr int kChannels = 3;

// The kernel is 1 at distance 0 and 0 at 1, 2 and beyond, so at unchanged size each pixel keeps
// its value. Halfway between pixels the weights are 0.5625 at distance 0.5 and -0.0625 at 1.5, on
// both sides, summing to 1.
double Cubic(double x)
{
    x = std::fabs(x);
    if (x <= 1.0)
        return ((kCubicA + 2.0) * x - (kCubicA + 3.0)) * x * x + 1.0;
    if (x < 2.0)
        return ((kCubicA * x - 5.0 * kCubicA) * x + 8.0 * kCubicA) * x - 4.0 * kCubicA;
    return 0.0;
}

// The source samples and weights that make each output sample along one axis.
struct AxisWeights
{
    u32 taps = 0;                // samples per output sample
    std::vector<u32> first;      // first source index of each output sample
    std::vector<float> weights;  // taps weights per output sample, summing to 1
};

AxisWeights WeightsFor(u32 srcSize, u32 dstSize)
{
    const double scale = static_cast<double>(dstSize) / srcSize;
    // On reduction the kernel spans 1/scale source pixels per unit.
    const double stretch = scale < 1.0 ? 1.0 / scale : 1.0;
    const double radius = kCubicRadius * stretch;

    AxisWeights axis;
    // Enough samples to cover the kernel on both sides: 5 when enlarging (radius 2), 9 when
    // halving (radius 4).
    axis.taps = static_cast<u32>(std::ceil(radius)) * 2 + 1;
    axis.first.resize(dstSize);
    axis.weights.assign(size_t{dstSize} * axis.taps, 0.0f);
    for (u32 i = 0; i < dstSize; ++i)
    {
        // Maps pixel centres, not corners. Going from 4 pixels to 2, output 0 lies at 0.5 / 0.5 -
        // 0.5 = 0.5, midway between source pixels 0 and 1.
        const double center = (i + 0.5) / scale - 0.5;
        const auto start = static_cast<i64>(std::floor(center - radius)) + 1;
        float* w = &axis.weights[size_t{i} * axis.taps];
        double sum = 0.0;
        // Samples past an edge repeat the edge pixel, so they fold onto it.
        const i64 firstIndex = std::clamp<i64>(start, 0, srcSize - 1);
        axis.first[i] = static_cast<u32>(firstIndex);
        for (u32 t = 0; t < axis.taps; ++t)
        {
            const i64 sample = start + t;
            const double weight = Cubic((sample - center) / stretch);
            const i64 index = std::clamp<i64>(sample, 0, srcSize - 1);
            // With start at -3 firstIndex is 0, and samples -3 to 0 all add their weight to slot
            // 0.
            const i64 slot = index - firstIndex;
            if (slot >= 0 && slot < axis.taps)
                w[slot] += static_cast<float>(weight);
            sum += weight;
        }
        // A stretched kernel sampled at whole pixels does not sum to exactly 1; dividing by the
        // sum keeps a flat colour unchanged.
        if (sum != 0.0)
            for (u32 t = 0; t < axis.taps; ++t)
                w[t] = static_cast<float>(w[t] / sum);
    }
    return axis;
}

// The kernel's negative parts can push a sum below 0 or above 255 near sharp edges, so it is
// clamped before narrowing.
BYTE ToByte(float value)
{
    return static_cast<BYTE>(std::clamp(std::lround(value), 0L, 255L));
}

} // namespace

bool ResampleBicubic(const BYTE* src, u32 srcWidth, u32 srcHeight, u32 dstWidth, u32 dstHeight,
                     std::vector<BYTE>* dst)
{
    // This also rules out zero sizes, which WeightsFor would divide by.
    if (src == nullptr || !IsPictureSizeAllowed(srcWidth, srcHeight) || !IsPictureSizeAllowed(dstWidth, dstHeight))
        return false;
    try
    {
        const AxisWeights across = WeightsFor(srcWidth, dstWidth);
        const AxisWeights down = WeightsFor(srcHeight, dstHeight);

        // Horizontal pass into floats, one row of dstWidth per source row.
        std::vector<float> rows(size_t{srcHeight} * dstWidth * kChannels);
        for (u32 y = 0; y < srcHeight; ++y)
        {
            const BYTE* in = src + size_t{y} * srcWidth * kChannels;
            float* out = &rows[size_t{y} * dstWidth * kChannels];
            for (u32 x = 0; x < dstWidth; ++x)
            {
                const float* w = &across.weights[size_t{x} * across.taps];
                const u32 first = across.first[x];
                // Near the right edge, or in a picture narrower than the kernel, fewer pixels
                // remain than there are taps. The slots left out have weight 0, since their share
                // was folded onto the edge pixel.
                const u32 taps = std::min(across.taps, srcWidth - first);
                float sum[kChannels] = {};
                for (u32 t = 0; t < taps; ++t)
                    for (int c = 0; c < kChannels; ++c)
                        sum[c] += w[t] * in[size_t{first + t} * kChannels + c];
                for (int c = 0; c < kChannels; ++c)
                    out[size_t{x} * kChannels + c] = sum[c];
            }
        }

        // Vertical pass into bytes.
        std::vector<BYTE> result(RgbByteCount(dstWidth, dstHeight));
        const size_t rowFloats = size_t{dstWidth} * kChannels;
        for (u32 y = 0; y < dstHeight; ++y)
        {
            const float* w = &down.weights[size_t{y} * down.taps];
            const u32 first = down.first[y];
            const u32 taps = std::min(down.taps, srcHeight - first);
            BYTE* out = &result[size_t{y} * rowFloats];
            for (size_t i = 0; i < rowFloats; ++i)
            {
                float sum = 0.0f;
                for (u32 t = 0; t < taps; ++t)
                    sum += w[t] * rows[size_t{first + t} * rowFloats + i];
                out[i] = ToByte(sum);
            }
        }
        *dst = std::move(result);
        return true;
    }
    catch (const std::bad_alloc&)
    {
        // dst is assigned only after both passes, so running out of memory leaves it unchanged.
        return false;
    }
}
