#pragma once

#include <SDL_log.h>

// Nearly every input earns a log line.
inline const bool quiet =
    (SDL_LogSetOutputFunction([](void*, int, SDL_LogPriority, const char*) {}, nullptr), true);
