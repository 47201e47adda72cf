#pragma once

namespace engine {

// What the last drawn frame cost.
struct FrameStats {
    int draw_calls = 0;
    int instances = 0;  // meshes drawn
    int culled = 0;     // meshes outside every camera's view
    int ui_triangles = 0;
};

}  // namespace engine
