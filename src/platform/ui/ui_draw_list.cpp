/*
 * Gathers a frame's UI into one vertex array, one index array and a list of commands that each
 * draw a run of indices or a camera's view. add_fan() lengthens the last command while texture and
 * clip stay the same and otherwise opens another. It copies the top clip into the command, so a
 * clip must be pushed before the fans it cuts. clear() starts a frame but keeps the command
 * objects; command_count_ tells how many are in use.
 */
#include "platform/ui/ui_draw_list.hpp"

#include <cmath>

#include <glm/gtc/constants.hpp>

namespace engine {

void UiDrawList::clear() {
    vertices_.clear();
    indices_.clear();
    command_count_ = 0;
    clips_.clear();
    covered_ = false;
}

void UiDrawList::push_clip(glm::vec2 min, glm::vec2 max) {
    if (!clips_.empty()) {
        // Stored already cut by the clip around it, so add_fan() needs just the top one.
        // Rectangles that do not meet become empty: 20..30 inside 0..10 gives min 20 and max 10,
        // which is raised to 20.
        min = glm::max(min, clips_.back().min);
        max = glm::max(glm::min(max, clips_.back().max), min);
    }
    clips_.push_back({min, max});
}

void UiDrawList::pop_clip() {
    if (!clips_.empty()) clips_.pop_back();
}

// The clip stack stays: the covering panel may itself lie inside a mask.
void UiDrawList::cover() {
    vertices_.clear();
    indices_.clear();
    command_count_ = 0;
    covered_ = true;
}

void UiDrawList::add_fan(const std::string& texture, std::span<const UiVertex> fan) {
    if (fan.size() < 3) return;
    const bool clipped = !clips_.empty();
    const Clip clip = clipped ? clips_.back() : Clip{glm::vec2(0.0f), glm::vec2(0.0f)};
    auto same_run = [&](const Command& c) {
        return c.view == nullptr && c.texture == texture && c.clipped == clipped &&
               c.clip_min == clip.min && c.clip_max == clip.max;
    };
    // A view in between ends the run as well, so triangles added after it are drawn after it.
    if (command_count_ == 0 || !same_run(commands_[command_count_ - 1])) {
        if (command_count_ == commands_.size()) commands_.emplace_back();
        Command& c = commands_[command_count_++];
        c.texture = texture;
        // A reused command may still hold a camera from an earlier frame.
        c.view = nullptr;
        c.clipped = clipped;
        c.clip_min = clip.min;
        c.clip_max = clip.max;
        c.first_index = static_cast<std::uint32_t>(indices_.size());
        c.index_count = 0;
    }
    Command& back = commands_[command_count_ - 1];
    const auto base = static_cast<std::uint32_t>(vertices_.size());
    vertices_.insert(vertices_.end(), fan.begin(), fan.end());
    for (std::uint32_t i = 1; i + 1 < fan.size(); ++i) {
        // Indices count from the start of the shared array: 4 points at base 10 give 10, 11, 12
        // and 10, 12, 13.
        indices_.push_back(base);
        indices_.push_back(base + i);
        indices_.push_back(base + i + 1);
    }
    back.index_count = static_cast<std::uint32_t>(indices_.size()) - back.first_index;
}

void UiDrawList::add_view(Camera* camera, const UiRect& rect) {
    if (camera == nullptr) return;
    if (command_count_ == commands_.size()) commands_.emplace_back();
    Command& c = commands_[command_count_++];
    c.texture.clear();
    c.first_index = static_cast<std::uint32_t>(indices_.size());
    c.index_count = 0;
    c.view = camera;
    c.view_rect = rect;
    c.clipped = false;
}

void UiDrawList::rotate_since(std::size_t first_vertex, glm::vec2 pivot, float degrees) {
    const float r = degrees * glm::pi<float>() / 180.0f;
    const float c = std::cos(r);
    const float s = std::sin(r);
    for (std::size_t i = first_vertex; i < vertices_.size(); ++i) {
        // (1, 0) turned by 90 degrees becomes (0, 1). local and half_size stay unturned, so
        // corners are still rounded in the rectangle's own frame.
        const glm::vec2 d = vertices_[i].position - pivot;
        vertices_[i].position = pivot + glm::vec2(c * d.x - s * d.y, s * d.x + c * d.y);
    }
}

}  // namespace engine
