#pragma once

// Puts every class-wide field of the game back to its start value, as a new process of the
// game would have them.
void reset_class_fields();
