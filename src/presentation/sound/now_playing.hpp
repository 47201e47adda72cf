#pragma once
#include <string>
#include <vector>

#include "platform/scene/component.hpp"

namespace engine {
class TextLabel;
class TypeInfo;
}  // namespace engine

class Checkforsounds;

// The music button's answer: a fresh track, and its name on the caption this component sits
// on, so a press is seen to do something; a ShowFor beside it takes the caption away again.
class NowPlaying final : public engine::Component {
public:
    Checkforsounds* music = nullptr;
    engine::TextLabel* caption = nullptr;
    std::vector<std::string> titles;  // by track index

    static void describe(engine::TypeInfo& type);

    // Draws the next track and names it.
    void onclick();
};
