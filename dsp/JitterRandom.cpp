#include "JitterRandom.h"

// Initial-exec TLS lives in the static TLS block: reaching it from a plug-in loaded with dlopen
// needs no allocation and no call into the loader, which matters on the audio thread. The
// generator is constant-initialised, so there is no first-use guard either.
static thread_local XorShift128 threadGenerator __attribute__ ((tls_model ("initial-exec")));

XorShift128& getJitterRandom() noexcept
{
    return threadGenerator;
}
