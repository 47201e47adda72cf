#pragma once
#include <glm/glm.hpp>

#include "platform/scene/component.hpp"
#include "platform/ui/rect_transform.hpp"

namespace engine {

// A scroll bar: value 0 is the top of its content, 1 the bottom (left and right when it is
// wider than tall). An Image on its object is drawn as the handle, over a track of
// `track_color`; a finger or the mouse drags the handle.
class ScrollBar final : public Component {
public:
    float value = 0.0f;
    float handle_size = 0.2f;  // fraction of the track
    glm::vec4 track_color{0.0f, 0.0f, 0.0f, 0.3f};

    void set_value(float v) { value = v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

    bool vertical(const UiRect& track) const { return track.size().y >= track.size().x; }
    // Where the handle sits inside the bar's rectangle.
    UiRect handle_rect(const UiRect& track) const {
        const float h = handle_size < 0.0f ? 0.0f : (handle_size > 1.0f ? 1.0f : handle_size);
        UiRect r = track;
        const glm::vec2 s = track.size();
        if (vertical(track)) {
            r.max.y = track.max.y - value * s.y * (1.0f - h);
            r.min.y = r.max.y - s.y * h;
        } else {
            r.min.x = track.min.x + value * s.x * (1.0f - h);
            r.max.x = r.min.x + s.x * h;
        }
        return r;
    }
    // The value that puts the handle's centre nearest to `point` along the bar.
    float value_at(const UiRect& track, glm::vec2 point) const {
        const float h = handle_size < 0.0f ? 0.0f : (handle_size > 1.0f ? 1.0f : handle_size);
        const glm::vec2 s = track.size();
        float v = 0.0f;
        if (vertical(track)) {
            const float travel = s.y * (1.0f - h);
            v = travel > 0.0f ? (track.max.y - s.y * h * 0.5f - point.y) / travel : 0.0f;
        } else {
            const float travel = s.x * (1.0f - h);
            v = travel > 0.0f ? (point.x - track.min.x - s.x * h * 0.5f) / travel : 0.0f;
        }
        return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v);
    }
};

}  // namespace engine
