#pragma once
#include <string>

#include "platform/scene/component.hpp"

namespace engine {
class TextLabel;
class TypeInfo;
}  // namespace engine

// Opens a pop-up with the designer's text when its object shows.
class PopUp final : public engine::Component {
public:
    engine::SceneObject* pop_up_panel = nullptr;
    std::string text_to_show;
    engine::TextLabel* pop_up_text = nullptr;

    static void describe(engine::TypeInfo& type);

    void on_enable() override;
};
