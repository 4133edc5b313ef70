#include "FastPower.h"
#include "params/CrusherCurves.h"

#include <cstring>

#if defined (__SSE2__)
 #include <emmintrin.h>
#endif

namespace
{
using FastPower::Doubles;
using Longs = int64_t __attribute__ ((vector_size (16)));
using Bits = uint64_t __attribute__ ((vector_size (16))); // wraps where a signed shift would not
using FloatHalf = float __attribute__ ((vector_size (8)));

// log2 z = t * g (t^2) with t = (z - 1) / (z + 1), where g (s) = 2 atanh (sqrt s) / (sqrt s ln 2).
// For z from sqrt(1/2) to sqrt(2), t^2 < 0.0295; there this fit of g keeps log2 z within
// 6.0e-8 of the exact value.
constexpr double g0 = 2.8853904219618326527, g1 = 0.9615889466940780881, g2 = 0.59575960690037193911;

// 2^f for |f| <= 1/2: a fit within 1.02e-7 of 2^f, relative to it.
constexpr double p0 = 1.000000075454897193, p1 = 0.69314718802622878106, p2 = 0.24022107485308337545,
                 p3 = 0.055503571142190778186, p4 = 0.0096760319183220540794, p5 = 0.0013390863364671234381;

// Adding 1.5 * 2^52 rounds a double of magnitude below 2^51 to a whole number, which then
// stands in the low bits of the sum.
constexpr double shifter = 0x1.8p52;
constexpr Bits shifterBits { 0x4338000000000000u, 0x4338000000000000u };
constexpr int64_t signBit = INT64_MIN;

constexpr int32_t sqrtHalfBits = 0x3f3504f3;             // sqrt(1/2) as a float
constexpr int32_t exponentField = (int32_t) 0xff800000u; // sign and exponent of a float
constexpr int32_t floatSignBit = (int32_t) 0x80000000u;
constexpr int32_t smallestNormalBits = 0x00800000, infinityBits = 0x7f800000;
constexpr int32_t oneBits = 0x3f800000;

// Converted generically, halves of a register often go value by value.
Doubles lowHalf (LanePair v) noexcept
{
   #if defined (__SSE2__)
    return _mm_cvtps_pd ((__m128) v);
   #else
    return __builtin_convertvector (__builtin_shufflevector (v, v, 0, 1), Doubles);
   #endif
}

Doubles highHalf (LanePair v) noexcept
{
   #if defined (__SSE2__)
    return _mm_cvtps_pd (_mm_movehl_ps ((__m128) v, (__m128) v));
   #else
    return __builtin_convertvector (__builtin_shufflevector (v, v, 2, 3), Doubles);
   #endif
}

LanePair toFloats (Doubles low, Doubles high) noexcept
{
   #if defined (__SSE2__)
    return (LanePair) _mm_movelh_ps (_mm_cvtpd_ps (low), _mm_cvtpd_ps (high));
   #else
    return __builtin_shufflevector (__builtin_convertvector (low, FloatHalf), __builtin_convertvector (high, FloatHalf), 0, 1, 2, 3);
   #endif
}

LaneMask bothHalves (Longs low, Longs high) noexcept
{
    return __builtin_shufflevector ((LaneMask) low, (LaneMask) high, 0, 2, 4, 6);
}

LanePair quantise (LanePair x, LanePair levels) noexcept
{
    return CrusherCurves::quantiseUp (x, levels, [] (LanePair v) { return ceilLanes (v); });
}

bool allSet (LaneMask mask) noexcept
{
    uint64_t halves[2];
    std::memcpy (halves, &mask, sizeof (halves));
    return (halves[0] & halves[1]) == ~uint64_t {};
}

/** 2^w for |w| well below 1000. */
Doubles exp2 (Doubles w) noexcept
{
    const Doubles shifted = w + shifter;
    const Doubles f = w - (shifted - shifter);
    const Doubles fraction = p0 + f * (p1 + f * (p2 + f * (p3 + f * (p4 + f * p5))));
    const Bits scale = ((Bits) shifted - shifterBits) << 52;
    return (Doubles) ((Bits) fraction + scale);
}

/** 2^(e (k + log2 z)), for z from sqrt(1/2) to sqrt(2). */
Doubles power (Doubles z, Doubles k, Doubles e) noexcept
{
    const Doubles t = (z - 1.0) / (z + 1.0);
    const Doubles s = t * t;
    return exp2 (e * (k + t * (g0 + s * (g1 + s * g2))));
}

/** |x| = 2^k z, with z from sqrt(1/2) to sqrt(2), read from the floats' bits. */
void reduce (LanePair x, LanePair& z, LanePair& k) noexcept
{
    const LaneMask bits = (LaneMask) absLanes (x);
    const LaneMask offset = bits - sqrtHalfBits;
    k = __builtin_convertvector (offset >> 23, LanePair);
    z = (LanePair) (bits - (offset & exponentField));
}

/** The ceiling of a signed product (s * levels, from the approximate power), but +0 for -0,
    and whether it is certainly the ceiling the exact power would give. */
Doubles ceiling (Doubles product, Longs& certain) noexcept
{
    const Doubles nearest = (product + shifter) - shifter;
    const Doubles fraction = product - nearest;
    const Doubles distance = (Doubles) ((Longs) fraction & ~signBit);
    const Doubles magnitude = (Doubles) ((Longs) product & ~signBit);

    // No product from 2^17 up passes, as no distance exceeds 1/2: every whole number near one
    // that does, and its neighbours, are floats, and the shifter holds them.
    certain = distance > FastPower::stepMargin * magnitude;

    return nearest + (Doubles) ((Longs) (fraction > 0.0) & (Longs) Doubles { 1.0, 1.0 });
}
} // namespace

void FastPower::approximatePowers (LanePair x, LanePair exponents, Doubles& low, Doubles& high) noexcept
{
    LanePair z, k;
    reduce (x, z, k);
    low = power (lowHalf (z), lowHalf (k), lowHalf (exponents));
    high = power (highHalf (z), highHalf (k), highHalf (exponents));
}

namespace
{
/** Four values through the curve and the quantiser, each with its exponent and levels. Inlined
    into both loops, which then keep the constants in registers. */
[[gnu::always_inline]] inline LanePair curveAndQuantiser (LanePair x, LanePair e, LanePair l, int& exactValues) noexcept
{
    LanePair z, k;
    reduce (x, z, k);

    // The levels carry the sample's sign, so the product does.
    const LaneMask signs = (LaneMask) x & floatSignBit;
    const LanePair signedLevels = (LanePair) (signs | (LaneMask) l);

    Longs certainLow, certainHigh;
    const Doubles wholeLow = ceiling (power (lowHalf (z), lowHalf (k), lowHalf (e)) * lowHalf (signedLevels), certainLow);
    const Doubles wholeHigh = ceiling (power (highHalf (z), highHalf (k), highHalf (e)) * highHalf (signedLevels), certainHigh);

    // A zero stays as it is, through the curve and the quantiser alike.
    const LaneMask bits = (LaneMask) absLanes (x);
    const LaneMask zero = x == broadcast (0.0f);
    const LaneMask normal = (bits >= smallestNormalBits) & (bits < infinityBits);
    const LaneMask curved = (e > broadcast (0.0f)) & (e < broadcast (1.0f));
    const LaneMask finiteLevels = (l >= broadcast (1.0f)) & ((LaneMask) l < infinityBits);
    const LaneMask certain = ((bothHalves (certainLow, certainHigh) & normal & curved) | zero) & finiteLevels;

    const LanePair wholes = (LanePair) ((LaneMask) toFloats (wholeLow, wholeHigh) | signs); // ceil (-0.5) is -0
    const LanePair result = (zero ? x : wholes) / l;

    if (allSet (certain))
        return result;

    // Near a step, and wherever the curve is not a plain power: the curve as written.
    LanePair saturated = x;

    for (int i = 0; i < 4; ++i)
    {
        if (certain[i] == 0 && ((LaneMask) e)[i] != oneBits && ! (x[i] == 0.0f) && x[i] == x[i])
        {
            saturated[i] = CrusherCurves::saturate (x[i], e[i]);
            ++exactValues;
        }
    }

    return certain ? result : quantise (saturated, l);
}
} // namespace

int FastPower::saturateAndQuantise (float* pairs, float* exponents, float* levels, int numSamples, int numLanes) noexcept
{
    for (int n = numSamples; n < numSamples + 3; ++n)
    {
        pairs[2 * n] = pairs[2 * n + 1] = 0.0f;
        exponents[n] = levels[n] = 1.0f;
    }

    int exactValues = 0;

    if (numLanes > 1)
    {
        // Both lanes of two samples in a register.
        for (int n = 0; n < numSamples; n += 2)
        {
            LanePair x;
            std::memcpy (&x, pairs + 2 * n, sizeof (x));
            const LanePair e { exponents[n], exponents[n], exponents[n + 1], exponents[n + 1] };
            const LanePair l { levels[n], levels[n], levels[n + 1], levels[n + 1] };

            const LanePair result = curveAndQuantiser (x, e, l, exactValues);
            std::memcpy (pairs + 2 * n, &result, sizeof (result));
        }

        return exactValues;
    }

    // One lane: four samples in a register, so none of the curve's work is spent on the
    // silent right lane, which is only quantised.
    for (int n = 0; n < numSamples; n += 4)
    {
        LanePair first, second, e, l;
        std::memcpy (&first, pairs + 2 * n, sizeof (first));
        std::memcpy (&second, pairs + 2 * n + 4, sizeof (second));
        std::memcpy (&e, exponents + n, sizeof (e));
        std::memcpy (&l, levels + n, sizeof (l));

        const LanePair left = curveAndQuantiser (__builtin_shufflevector (first, second, 0, 2, 4, 6), e, l, exactValues);
        const LanePair right = quantise (__builtin_shufflevector (first, second, 1, 3, 5, 7), l);

        first = __builtin_shufflevector (left, right, 0, 4, 1, 5);
        second = __builtin_shufflevector (left, right, 2, 6, 3, 7);
        std::memcpy (pairs + 2 * n, &first, sizeof (first));
        std::memcpy (pairs + 2 * n + 4, &second, sizeof (second));
    }

    return exactValues;
}
