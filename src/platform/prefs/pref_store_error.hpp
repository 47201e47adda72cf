#pragma once
#include <stdexcept>
#include <string>

namespace engine {

// The store cannot be used at all (the data folder or its file cannot be created or written).
// what() is one line naming the path and the problem, ready for the start-up error message.
class PrefStoreError : public std::runtime_error {
public:
    explicit PrefStoreError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace engine
