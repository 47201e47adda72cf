#pragma once
#include <string>

// The one way game code sends analytics events. A failing service never breaks a game
// flow: its error is logged and dropped, nothing is retried.
class CustomAnalytics {
public:
    CustomAnalytics() = delete;

    // Sends `name` with every space turned into "_", then logs "Analytics: " + name.
    static void logDesignEvent(const std::string& name);
    // Sends "Privacy_Accepted".
    static void logPrivacyAccepted();
};
