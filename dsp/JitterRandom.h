#pragma once

#include <cstdint>

/** Marsaglia's xorshift128 generator that decides how much each hold period is shortened. */
struct XorShift128
{
    uint32_t x = 123456789u, y = 362436069u, z = 521288629u, w = 88675123u;

    uint32_t next() noexcept
    {
        const uint32_t t = x ^ (x << 11);
        x = y;
        y = z;
        z = w;
        w = w ^ (w >> 19) ^ t ^ (t >> 8);
        return w;
    }
};

/** The jitter generator of the calling thread.

    Every instance processing on one thread draws from one sequence that starts at the
    standard seeds; instances on different audio threads each have their own, so no two
    threads ever touch the same state.
*/
XorShift128& getJitterRandom() noexcept;
