#pragma once
#include <filesystem>
#include <iosfwd>
#include <string>

// What the level check was asked for on the command line.
struct ValidatorOptions {
    int jobs = 0;                  // levels driven side by side; 0: one per core
    std::filesystem::path report;  // where to write the difficulty table; empty: nowhere
    bool soak = false;             // drive every level in turn in one launch instead
    int car = 0;                   // the player car driven, by vehicle index
};

// Drives every shipped level with the autopilot on real physics, headless and as fast as the
// machine runs, and checks it: the spawn is clear, the route ends in the finish zone, and
// the car gets there without touching an obstacle. Prints one line a level and
// "N passed, M failed"; returns 0 only when every level passed, 2 (before driving) when the
// report cannot be written, with one line on stderr naming it.
int run_level_validator(const ValidatorOptions& options, std::ostream& out);
