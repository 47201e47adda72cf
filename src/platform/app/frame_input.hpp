#pragma once

namespace engine {

// Input events of the current frame that game code may poll, as the window layer saw them
// before the frame's steps; headless runs leave them false (a script may set them).
struct FrameInput {
    bool back_pressed = false;  // Escape, or a phone's back key
};

inline FrameInput frame_input;

}  // namespace engine
