// Processing must allocate nothing and take no lock. The test binary counts both on the
// calling thread: operator new is replaced, and pthread_mutex_lock is interposed where no
// sanitizer owns it.

#include "support/ProcessorFixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <dlfcn.h>
#include <new>
#include <pthread.h>

namespace
{
thread_local bool counting = false;
thread_local int allocations = 0;
thread_local int locks = 0;
} // namespace

void* operator new (std::size_t size)
{
    if (counting)
        ++allocations;

    if (auto* p = std::malloc (size == 0 ? 1 : size))
        return p;

    throw std::bad_alloc();
}

// The array forms too: a sanitizer runtime provides its own, which would bypass the count.
void* operator new[] (std::size_t size) { return operator new (size); }

void operator delete (void* p) noexcept { std::free (p); }
void operator delete (void* p, std::size_t) noexcept { std::free (p); }
void operator delete[] (void* p) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t) noexcept { std::free (p); }

#if ! defined (__SANITIZE_ADDRESS__) && ! defined (__SANITIZE_THREAD__)
 #define GRITWELL_COUNT_LOCKS 1
extern "C" int pthread_mutex_lock (pthread_mutex_t* mutex)
{
    using LockFunction = int (*) (pthread_mutex_t*);
    static auto realLock = reinterpret_cast<LockFunction> (dlsym (RTLD_NEXT, "pthread_mutex_lock"));

    if (counting)
        ++locks;

    return realLock (mutex);
}
#endif

using namespace testing_support;

TEST (RealtimeSafety, ProcessingAllocatesNothingAndTakesNoLock)
{
    for (int numChannels : { 1, 2 })
    {
        GritwellAudioProcessor processor { testing_support::isolatedRoots() };
        ASSERT_TRUE (processor.setBusesLayout (GritwellAudioProcessor::makeMatchingLayout (numChannels)));
        processor.prepareToPlay (48000.0, 1024);

        juce::Random random (numChannels);
        auto buffer = makeBuffer (numChannels, 1024, [&] (int, int) { return random.nextFloat() - 0.5f; });
        juce::MidiBuffer midi;
        const int blockSizes[] = { 1, 7, 64, 333, 1024, 0, 513 };

        for (int round = 0; round < 40; ++round)
        {
            // Parameters move between blocks as host automation would; a state load arrives too.
            for (int i = 0; i < 13; ++i)
                processor.getParameters()[i]->setValueNotifyingHost (random.nextFloat());

            if (round % 9 == 4)
                loadValues (processor, makeValues ({ { kSampleRate, random.nextFloat() } }));

            const auto numSamples = blockSizes[round % 7];
            juce::AudioBuffer<float> view (buffer.getArrayOfWritePointers(), numChannels, numSamples);

            counting = true;
            processor.processBlock (view, midi);
            counting = false;
        }

        EXPECT_EQ (allocations, 0) << numChannels << " channel(s)";
       #if GRITWELL_COUNT_LOCKS
        EXPECT_EQ (locks, 0) << numChannels << " channel(s)";
       #endif
    }
}

TEST (RealtimeSafety, TheCountersSeeWhatTheyCount)
{
    counting = true;
    const auto before = allocations;
    char* volatile block = new char[16]; // volatile: the pair must not be optimised away
    const auto after = allocations;
    counting = false;
    delete[] block;

    EXPECT_EQ (after, before + 1);

   #if GRITWELL_COUNT_LOCKS
    std::mutex mutex;
    const auto locksBefore = locks;
    counting = true;
    mutex.lock();
    mutex.unlock();
    counting = false;
    EXPECT_EQ (locks, locksBefore + 1);
   #endif
}
