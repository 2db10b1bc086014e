#pragma once

#include <functional>

#include "platform/text.h"

namespace korvane::platform {

// A name that nothing answers to (a handler nobody registered, a unit the window lacks)
// is a programming error, never a user's. Whoever meets one reports it here: the program
// logs it and goes on, tests fail on it.
using FaultReport = std::function<void(const Text& fault)>;

}  // namespace korvane::platform
