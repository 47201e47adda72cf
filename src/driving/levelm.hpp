#pragma once
#include <string>
#include <vector>

#include "driving/levels.hpp"
#include "platform/scene/component.hpp"
#include "platform/scene/instance_slot.hpp"

namespace engine {
class TypeInfo;
class SceneObject;
class TextLabel;
}  // namespace engine

// Owns the level table and sets the chosen level up each time it is enabled, so it belongs
// in the scene disabled: the loading screens enable it when a level starts.
class Levelm final : public engine::Component {
public:
    std::vector<levels> Make_Level;
    engine::TextLabel* levelnumbertext = nullptr;
    engine::SceneObject* floor = nullptr;  // carries the mesh renderer whose texture changes
    std::vector<std::string> floor_texs;   // texture ids
    engine::SceneObject* car = nullptr;

    Levelm* instance = nullptr;
    static inline engine::InstanceSlot<Levelm> newinstance;

    // Script names of the designer fields and handlers.
    static void describe(engine::TypeInfo& type);

    void on_create() override;
    void on_enable() override;
    void on_update() override;

    void Next();
    void Restart();

    // The stored "levelnumber" when it names a row of the table (and of the map-camera
    // lists), otherwise 0: a damaged or edited store must not index outside them.
    int level_index() const;

private:
    void write_label(int n);
    void set_floor_texture(const std::string& texture);
    void start_engine();
};
