#pragma once

namespace testing_support
{
/** Runs the framework's message loop on the calling (message) thread for a while, so that
    asynchronous updates, change messages and a host's run loop are served. */
void pumpMessages (int milliseconds);
} // namespace testing_support
