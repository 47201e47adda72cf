#pragma once
#include <string>

// Says `line` on stderr and, when a display is there, in a message box as well: a player who
// started the game from the desktop sees no terminal.
void show_desktop_message(const std::string& title, const std::string& line);
