// Processing must allocate nothing, free nothing and take no lock. The test binary counts all
// three on the calling thread. Allocations are counted where every allocator call ends: the C
// allocator's entry points (operator new and the framework's containers both call them), or,
// under a sanitizer that owns those entry points, its allocation hooks. pthread_mutex_lock is
// interposed where no sanitizer owns it.

#include "support/ProcessorFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <dlfcn.h>
#include <mutex>
#include <pthread.h>

namespace
{
thread_local bool counting = false;
thread_local int allocations = 0;
thread_local int releases = 0;
[[maybe_unused]] thread_local int locks = 0; // counted only where no sanitizer owns pthread_mutex_lock

void noteAllocation() noexcept
{
    if (counting)
        ++allocations;
}

void noteRelease (const volatile void* block) noexcept
{
    if (counting && block != nullptr)
        ++releases;
}
} // namespace

#if defined (__SANITIZE_ADDRESS__) || defined (__SANITIZE_THREAD__)
extern "C" int __sanitizer_install_malloc_and_free_hooks (void (*onAllocate) (const volatile void*, size_t),
                                                          void (*onFree) (const volatile void*));

namespace
{
// The sanitizer calls these for malloc, calloc, realloc, free and its own operator new and delete.
[[maybe_unused]] const int hooksInstalled = __sanitizer_install_malloc_and_free_hooks (
    [] (const volatile void*, size_t) { noteAllocation(); },
    [] (const volatile void* block) { noteRelease (block); });
} // namespace
#else
extern "C"
{
void* __libc_malloc (size_t);
void* __libc_calloc (size_t, size_t);
void* __libc_realloc (void*, size_t);
void __libc_free (void*);

void* malloc (size_t size) noexcept                       { noteAllocation(); return __libc_malloc (size); }
void* calloc (size_t count, size_t size) noexcept         { noteAllocation(); return __libc_calloc (count, size); }
void* realloc (void* block, size_t size) noexcept         { noteAllocation(); return __libc_realloc (block, size); }
void free (void* block) noexcept                          { noteRelease (block); __libc_free (block); }
}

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
        EXPECT_EQ (releases, 0) << numChannels << " channel(s)";
       #if GRITWELL_COUNT_LOCKS
        EXPECT_EQ (locks, 0) << numChannels << " channel(s)";
       #endif
    }
}

namespace
{
void* volatile block = nullptr; // volatile: no call below may be optimised away
std::mutex mutex;
} // namespace

TEST (RealtimeSafety, TheCountersSeeWhatTheyCount)
{
    struct Call
    {
        const char* name;
        void (*run)();
        int& counter;
    };

    // In this order, so that each call has a block to work on.
    const Call calls[] = {
        { "malloc",             [] { block = std::malloc (16); },                   allocations },
        { "realloc",            [] { block = std::realloc (block, 4096); },         allocations },
        { "free",               [] { std::free (block); },                          releases },
        { "calloc",             [] { block = std::calloc (4, 16); },                allocations },
        { "free",               [] { std::free (block); },                          releases },
        { "operator new[]",     [] { block = new char[16]; },                       allocations },
        { "operator delete[]",  [] { delete[] static_cast<char*> (block); },        releases },
        { "operator new",       [] { block = new juce::String ("x"); },             allocations },
        { "operator delete",    [] { delete static_cast<juce::String*> (block); },  releases },
       #if GRITWELL_COUNT_LOCKS
        { "pthread_mutex_lock", [] { mutex.lock(); mutex.unlock(); },               locks },
       #endif
    };

    for (const auto& call : calls)
    {
        const auto before = call.counter;
        counting = true;
        call.run();
        counting = false;
        EXPECT_GT (call.counter, before) << call.name;
    }
}
