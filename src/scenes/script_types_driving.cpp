/*
 * Describes the level, failure and sinwave components to the type registry, so that scripts can
 * find them and their members by string. Each helper adds a type, then attaches fields, handlers
 * and class-wide values to the reference that add() returns; register_driving_types runs the
 * helpers in turn. Scripts use the strings, so renaming a C++ member leaves them working only
 * while its string stays the same.
 */
#include "driving/failure.hpp"
#include "driving/formaptransforms.hpp"
#include "driving/level_selection_handler.hpp"
#include "driving/levelm.hpp"
#include "driving/sinwave.hpp"
#include "flow/gamemng.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/scene/type_registry.hpp"
#include "platform/ui/text_label.hpp"
#include "scenes/script_types.hpp"

namespace {

void register_levelm(engine::TypeRegistry& types) {
    // The lambda reads newinstance when it is called, not when it is registered, so it yields
    // whatever the pointer holds at that moment.
    auto& t = types.add<Levelm>("Levelm", [] { return Levelm::newinstance; });
    t.field("levelnumbertext", &Levelm::levelnumbertext);
    t.field("floor", &Levelm::floor);
    t.field("car", &Levelm::car);
    t.method("Next", &Levelm::Next);
    t.method("Restart", &Levelm::Restart);

    auto& maps = types.add<Formaptransforms>("Formaptransforms",
                                             [] { return Formaptransforms::newinstance; });
    maps.field("mapcamera", &Formaptransforms::mapcamera);

    // Added without an instance accessor, unlike the two types above.
    types.add<LevelSelectionHandler>("LevelSelectionHandler")
        .field("shiners", &LevelSelectionHandler::shiners);
}

void register_failure(engine::TypeRegistry& types) {
    auto& t = types.add<Failure>("Failure", [] { return Failure::newinstance; });
    t.field("alternate_Image", &Failure::alternate_Image);
    t.field("newimage", &Failure::newimage);
    t.field("gm", &Failure::gm);
    t.field("fpc", &Failure::fpc);
    t.field("sounds", &Failure::sounds);
    t.field("otherscript", &Failure::otherscript);
    t.method("onfail", &Failure::onfail);
    t.method("onfailnew", &Failure::onfailnew);
    t.method("onsuccess", &Failure::onsuccess);
    t.method("istruefalse", &Failure::istruefalse);
    // Class-wide values belong to no single instance, so they go through static_value instead of
    // field.
    t.static_value("added", &Failure::added);
    t.static_value("itsforrevive", &Failure::itsforrevive);
    t.static_value("isrevive", &Failure::isrevive);
}

void register_sinwave(engine::TypeRegistry& types) {
    auto& t = types.add<Sinwave>("Sinwave", [] { return Sinwave::newinstance; });
    t.method("ins", &Sinwave::ins);
    t.method("forend", &Sinwave::forend);
    t.method("forendd", &Sinwave::forendd);
    t.method("pn", &Sinwave::pn);
    t.static_value("start", &Sinwave::start);
}

}  // namespace

void register_driving_types(engine::TypeRegistry& types) {
    register_levelm(types);
    register_failure(types);
    register_sinwave(types);
}
