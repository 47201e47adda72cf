#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/ui/rect_transform.hpp"

namespace engine {

class Camera;

// One corner of a UI triangle in window pixels (origin bottom-left). `local` is the point
// relative to its rectangle's centre and `half_size` that rectangle's half extent, so the
// fragment stage can round the corners by `radius` (0: square). The corners of one fan share
// its colour, half extent and radius: the GL pass takes them from one corner,
// not interpolated.
struct UiVertex {
    glm::vec2 position{0.0f};
    glm::vec2 uv{0.0f};
    glm::vec4 color{1.0f};
    glm::vec2 local{0.0f};
    glm::vec2 half_size{0.0f};
    float radius = 0.0f;
};

// The UI of one frame as triangles in drawing order, cut into runs that share a texture
// (empty: the UI atlas; otherwise a generated texture by id). Consecutive runs with the same
// texture and clip are merged, so a UI drawn from the atlas alone is one draw.
class UiDrawList {
public:
    struct Command {
        std::string texture;
        std::uint32_t first_index = 0;
        std::uint32_t index_count = 0;
        // A camera's picture in this rectangle (window pixels) instead of triangles.
        Camera* view = nullptr;
        UiRect view_rect{};
        // Window pixels outside `clip` stay untouched when `clipped` (a scroll view's edge).
        bool clipped = false;
        glm::vec2 clip_min{0.0f};
        glm::vec2 clip_max{0.0f};
    };

    void clear();
    // What is added until the matching pop_clip() shows only inside the rectangle, and
    // inside every rectangle pushed before it.
    void push_clip(glm::vec2 min, glm::vec2 max);
    void pop_clip();
    // Drops everything added so far: an opaque panel over the whole window is about to be
    // added, and nothing under it (the 3D view included) can show.
    void cover();
    // Whether cover() was called since the last clear().
    bool covers_screen() const { return covered_; }
    // A fan of points: triangles (0, i, i + 1).
    void add_fan(const std::string& texture, std::span<const UiVertex> fan);
    // What `camera` sees, drawn in `rect` (window pixels) between the triangles before and
    // after it.
    void add_view(Camera* camera, const UiRect& rect);

    // Turns the vertices added from `first_vertex` on by `degrees` counter-clockwise about
    // `pivot` (a UI object's rotation, which carries its children along).
    void rotate_since(std::size_t first_vertex, glm::vec2 pivot, float degrees);

    const std::vector<UiVertex>& vertices() const { return vertices_; }
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    std::span<const Command> commands() const { return {commands_.data(), command_count_}; }
    bool empty() const { return indices_.empty(); }

private:
    std::vector<UiVertex> vertices_;
    std::vector<std::uint32_t> indices_;
    // Kept past clear() with their strings, so a frame's texture names reuse their memory.
    std::vector<Command> commands_;
    std::size_t command_count_ = 0;
    struct Clip {
        glm::vec2 min;
        glm::vec2 max;
    };
    std::vector<Clip> clips_;
    bool covered_ = false;
};

}  // namespace engine
