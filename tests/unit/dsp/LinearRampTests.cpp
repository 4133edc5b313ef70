/*
 * Checks a per-sample linear ramp: setTarget starts a move of a given sample count, getNext
 * advances one sample and returns the value, and a ramp that lands holds its target exactly. The
 * tests also pin down an unchanged or NaN target, a zero-length ramp and snapToTarget.
 */
#include "dsp/LinearRamp.h"

#include <gtest/gtest.h>

#include <cmath>

TEST (LinearRamp, ReachesNewTargetOverExactlyOneBlockThenHolds)
{
    LinearRamp<float> ramp (0.0f);
    ramp.setTarget (24.0f, 512);

    float previous = 0.0f;
    // Only 511 of the 512 samples are checked for rising, so the 512th sample can land on the
    // target.
    for (int i = 0; i < 511; ++i)
    {
        const float value = ramp.getNext();
        EXPECT_GT (value, previous);
        previous = value;
    }

    EXPECT_NEAR (ramp.getNext(), 24.0f, 1.0e-4f);
    EXPECT_FALSE (ramp.isRamping());

    for (int i = 0; i < 3; ++i)
        EXPECT_EQ (ramp.getNext(), 24.0f);
}

TEST (LinearRamp, UnchangedTargetLeavesRampInProgress)
{
    LinearRamp<double> ramp (0.0);
    ramp.setTarget (10.0, 10);
    ramp.getNext();
    ramp.setTarget (10.0, 4);

    // The unchanged target keeps the first ramp's step of 1.0 per sample, so the second sample is
    // 2.0, yet the reported length is 4.
    EXPECT_EQ (ramp.getNext(), 2.0);
    EXPECT_EQ (ramp.getRampLength(), 4);
}

TEST (LinearRamp, NaNTargetCountsAsChanged)
{
    LinearRamp<float> ramp (1.0f);
    // NaN compares unequal to every value, so it can never match the current target.
    ramp.setTarget (std::nanf (""), 2);
    EXPECT_TRUE (ramp.isRamping());
}

TEST (LinearRamp, ZeroLengthRampLandsAtOnceWithoutStaleStart)
{
    LinearRamp<float> ramp (0.0f);
    ramp.setTarget (8.0f, 0);

    EXPECT_EQ (ramp.getNext(), 8.0f);
    EXPECT_EQ (ramp.getCurrent(), 8.0f);

    // The next change starts from where the signal really is, not from the old value.
    ramp.setTarget (10.0f, 2);
    // The move from 8 to 10 in two samples gives 9, then 10.
    EXPECT_EQ (ramp.getNext(), 9.0f);
    EXPECT_EQ (ramp.getNext(), 10.0f);
}

TEST (LinearRamp, SnapLandsImmediately)
{
    LinearRamp<float> ramp (0.0f);
    ramp.setTarget (3.0f, 100);
    ramp.getNext();
    ramp.snapToTarget();

    EXPECT_FALSE (ramp.isRamping());
    EXPECT_EQ (ramp.getCurrent(), 3.0f);
    EXPECT_EQ (ramp.getNext(), 3.0f);
}
