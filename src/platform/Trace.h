#pragma once

// The diagnostic trace: discarded unless DAYLOOM_TRACE is set in the environment, then one line
// per call on stderr. Nothing may depend on it.
bool traceEnabled();
void trace(const char* format, ...) __attribute__((format(printf, 1, 2)));
