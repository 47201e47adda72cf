#pragma once
#include <stdlib.h>

#include <cstdlib>
#include <string>

// A fresh folder of its own under the test temp folder: test processes of several build
// trees run side by side, and a fixed name would let one remove another's files mid-run.
inline std::string unique_temp_dir(const std::string& prefix) {
    std::string pattern = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") +
                          "/" + prefix + "_XXXXXX";
    return mkdtemp(pattern.data()) != nullptr ? pattern : std::string();
}
