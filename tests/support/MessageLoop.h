#pragma once

#include <functional>

namespace testing_support
{
/** Runs the framework's message loop on the calling (message) thread for a while, so that
    asynchronous updates, change messages and a host's run loop are served. */
void pumpMessages (int milliseconds);

/** Pumps until the condition holds or the time is up; true when it held. The ceiling is
    generous: a loaded machine may take a while to draw, resize or fire a timer. */
bool pumpUntil (const std::function<bool()>& condition, int timeoutMilliseconds = 10000);

/** Serves messages until none is waiting: no posted message and no event on any connection the
    loop watches (a hosted plug-in's window connection among them, for its host runs it on this
    loop). True when that moment came before the ceiling. */
bool pumpUntilIdle (int timeoutMilliseconds = 10000);
} // namespace testing_support
