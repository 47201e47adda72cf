#pragma once
#include <string>
#include <vector>

namespace engine {

// A message from the messaging side of the analytics service.
struct PushMessage {
    std::string from;
    std::vector<std::string> data;  // the data values, in the message's order
    bool opened_from_notification = false;
};

}  // namespace engine
