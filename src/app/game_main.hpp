#pragma once
#include "app/command_line.hpp"

// Runs what the command line asks for and returns the process exit code.
int run_game(const CommandLine& cl);
