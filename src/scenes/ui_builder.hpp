#pragma once
#include <functional>
#include <string>
#include <string_view>

#include <glm/glm.hpp>

namespace engine {
class Scene;
class SceneObject;
class TextLabel;
}  // namespace engine

// Where a UI object sits in its parent, in reference pixels of the 1920x1080 canvas (or the
// 1080x1920 one of an upright window).
struct UiPlace {
    glm::vec2 anchor_min{0.5f};
    glm::vec2 anchor_max{0.5f};
    glm::vec2 position{0.0f};
    glm::vec2 size{100.0f};
    glm::vec2 pivot{0.5f};

    // A fixed-size box whose centre sits `position` away from `anchor`.
    static UiPlace at(glm::vec2 anchor, glm::vec2 position, glm::vec2 size) {
        return {anchor, anchor, position, size, glm::vec2(0.5f)};
    }
    // The whole parent, inset by `margin` on every side.
    static UiPlace fill(float margin = 0.0f) {
        return {glm::vec2(0.0f), glm::vec2(1.0f), glm::vec2(0.0f), glm::vec2(-2.0f * margin),
                glm::vec2(0.5f)};
    }
};

// Where in its parent a UI object is anchored.
namespace ui_anchors {
inline constexpr glm::vec2 center{0.5f, 0.5f};
inline constexpr glm::vec2 top{0.5f, 1.0f};
inline constexpr glm::vec2 bottom{0.5f, 0.0f};
inline constexpr glm::vec2 top_left{0.0f, 1.0f};
inline constexpr glm::vec2 top_right{1.0f, 1.0f};
inline constexpr glm::vec2 bottom_left{0.0f, 0.0f};
inline constexpr glm::vec2 bottom_right{1.0f, 0.0f};
}  // namespace ui_anchors

// Colours of the game's screens.
namespace ui_colors {
// Dims what is under a dialog; the dialog's box itself is opaque, so nothing of the panel
// beneath shows through its text.
inline constexpr glm::vec4 backdrop{0.05f, 0.07f, 0.12f, 0.92f};
// Full screens (main menu, level selection) hide the game under them completely.
inline constexpr glm::vec4 screen{0.06f, 0.09f, 0.15f, 1.0f};
inline constexpr glm::vec4 dialog{0.12f, 0.16f, 0.26f, 1.0f};
inline constexpr glm::vec4 primary{0.98f, 0.55f, 0.10f, 1.0f};
inline constexpr glm::vec4 secondary{0.22f, 0.50f, 0.86f, 1.0f};
inline constexpr glm::vec4 danger{0.85f, 0.22f, 0.22f, 1.0f};
inline constexpr glm::vec4 good{0.20f, 0.70f, 0.35f, 1.0f};
inline constexpr glm::vec4 dim{0.30f, 0.33f, 0.40f, 1.0f};
inline constexpr glm::vec4 text{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr glm::vec4 gold{1.0f, 0.84f, 0.25f, 1.0f};
inline constexpr glm::vec4 clear{0.0f, 0.0f, 0.0f, 0.0f};
}  // namespace ui_colors

namespace ui {
// Marks a button built without a handler because its game feature has not arrived yet;
// `arrives_with` names that feature, and grepping for `ui::unwired` finds them all.
inline engine::SceneObject& unwired(engine::SceneObject& button,
                                    [[maybe_unused]] std::string_view arrives_with) {
    return button;
}
}  // namespace ui

// Puts UI objects into a scene: each gets a RectTransform and, as asked, an Image, a
// TextLabel or a Button.
class UiBuilder {
public:
    explicit UiBuilder(engine::Scene& scene) : scene_(&scene) {}

    engine::SceneObject& canvas(const std::string& name, int sort_order);
    // A rectangle with nothing drawn; it takes no taps.
    engine::SceneObject& group(engine::SceneObject& parent, const std::string& name,
                               const UiPlace& place);
    // A drawn rectangle that shields what lies under it from taps.
    engine::SceneObject& panel(engine::SceneObject& parent, const std::string& name,
                               const UiPlace& place, glm::vec4 color,
                               const std::string& sprite = "panel");
    engine::TextLabel& label(engine::SceneObject& parent, const std::string& name,
                             const UiPlace& place, const std::string& text, float font_size,
                             glm::vec4 color = ui_colors::text, bool bold = false);
    // How far a button's caption keeps from its left and right sides.
    static constexpr float caption_inset = 20.0f;
    // A button with its caption as child 0.
    engine::SceneObject& button(engine::SceneObject& parent, const std::string& name,
                                const UiPlace& place, const std::string& caption, glm::vec4 color,
                                std::function<void()> on_click = {});
    // A bar: a dim track with a horizontally filled image as child 0, which is returned.
    engine::SceneObject& bar(engine::SceneObject& parent, const std::string& name,
                             const UiPlace& place, glm::vec4 color);
    // The widest a dialog box stands on an upright canvas.
    static constexpr float upright_dialog_width = 1020.0f;
    // A full-screen panel that starts hidden, with a titled dialog box as child 0.
    engine::SceneObject& dialog(engine::SceneObject& parent, const std::string& name,
                                glm::vec2 size, const std::string& title);
    static engine::SceneObject& dialog_box(engine::SceneObject& dialog);
    // Where `o` stands instead on an upright canvas (1080x1920 reference pixels).
    static engine::SceneObject& upright(engine::SceneObject& o, const UiPlace& place);
    static engine::SceneObject& upright(engine::TextLabel& label, const UiPlace& place);
    // A strip with a cone icon and the count, whose label is returned.
    engine::TextLabel& cone_counter(engine::SceneObject& parent, const std::string& name,
                                    const UiPlace& place);

private:
    engine::SceneObject& rect(engine::SceneObject* parent, const std::string& name,
                              const UiPlace& place);
    engine::Scene* scene_;
};
