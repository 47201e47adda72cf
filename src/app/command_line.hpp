#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// What the player or a test asked for on the command line.
struct CommandLine {
    bool headless = false;
    bool help = false;
    bool version = false;
    bool verbose = false;    // --verbose: the game's diagnostic lines on the console
    std::string script;      // --script FILE
    std::string screenshot;  // --screenshot OUT.png
    int width = 1280;        // --size WxH, of the screenshot
    int height = 720;
    std::string data_dir;  // --data-dir DIR; empty: the platform's pref path
    std::uint64_t seed = 20261222;
    bool seed_given = false;
    bool validate_levels = false;  // --validate-levels
    bool soak_levels = false;      // --soak-levels
    std::string report;            // --report FILE
    int jobs = 0;                  // --jobs N
    int car = 0;                   // --car N, by vehicle index
    bool report_writes = false;    // --report-writes
    std::string record;            // --record FILE
    std::string replay;            // --replay FILE
};

// Parses argv; on a bad flag returns nothing and sets `error` to one line naming it.
std::optional<CommandLine> parse_command_line(const std::vector<std::string>& args,
                                              std::string& error);
std::string usage_text();
