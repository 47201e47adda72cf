#pragma once
#include <string>

namespace engine {

// Local time as "YYYYMMDD-HHMMSS", for the names of files moved aside; the seconds since
// the epoch when the local time cannot be had.
std::string timestamp();

}  // namespace engine
