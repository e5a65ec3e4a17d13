/*
 * Writes diagnostic lines to stderr only when DAYLOOM_TRACE is set. The variable is read once, on
 * the first call, and the answer is kept for the whole process.
 */
#include "platform/Trace.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

bool traceEnabled() {
    static const bool enabled = [] {
        const char* value = std::getenv("DAYLOOM_TRACE");
        // Unset, empty or starting with '0' means off, so "0" and "00" both disable it while "1"
        // or "yes" enable it.
        return value && *value && *value != '0';
    }();
    return enabled;
}

void trace(const char* format, ...) {
    if (!traceEnabled())
        return;
    va_list args;
    va_start(args, format);
    std::vfprintf(stderr, format, args);
    va_end(args);
    std::fputc('\n', stderr);
}
