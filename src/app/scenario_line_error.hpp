#pragma once
#include <stdexcept>

// A scenario line that cannot be run; what() is the message after "FILE:LINE: error: ".
class ScenarioLineError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};
