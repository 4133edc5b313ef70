/*
 * Designs one low-pass through the four-wide designer, and clears both lanes' state on reset or
 * when either lane holds a non-finite value.
 */
#include "StereoBiquad.h"
#include "FastTrig.h"

#include <cmath>

void StereoBiquad::setLowPass (float fc, float q, float sampleRate) noexcept
{
    Coefficients designs[4];
    designLowPasses (broadcast (fastCotangent (pi * fc / sampleRate)), broadcast (1.0f / q), designs);
    // Both inputs are broadcast, so all four designs are equal and the first is kept.
    coefficients = designs[0];
}

void StereoBiquad::reset() noexcept
{
    s1 = LanePair {};
    s2 = LanePair {};
}

bool StereoBiquad::recoverFromNonFinite() noexcept
{
    for (int lane = 0; lane < 2; ++lane)
    {
        if (! std::isfinite (s1[lane]) || ! std::isfinite (s2[lane]))
        {
            reset();
            return true;
        }
    }

    return false;
}
