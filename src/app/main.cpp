/*
 * Turns the command line into options for the game; a line that cannot be parsed ends with exit
 * code 2.
 */
#include <cstdio>
#include <string>
#include <vector>

#include "app/command_line.hpp"
#include "app/game_main.hpp"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string error;
    auto cl = parse_command_line(args, error);
    if (!cl) {
        std::fprintf(stderr, "conedrive: %s\n", error.c_str());
        return 2;
    }
    return run_game(*cl);
}
