#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/app/application.hpp"
#include "platform/scene/class_field.hpp"
#include "platform/scene/scene.hpp"
#include "presentation/sound/lightsound.hpp"
#include "services/loading/loadingscreen.hpp"
#include "services/notices/savenotice.hpp"

namespace {

using engine::Scene;

// A scene of a few real components, some of their designer references left empty, and
// what the game then does with them.
struct Row {
    const char* name;
    std::function<void(Scene&)> build;
    std::function<void(engine::Application&)> play;
    std::vector<std::string> lines;  // every "... is not set" error line, in order
};

class UnsetReferencesTest : public ::testing::TestWithParam<Row> {
protected:
    void SetUp() override {
        engine::ClassFieldBase::reset_all();
        app.log().set_echo(false);
        app.register_scene(0, GetParam().build);
        app.load_scene(0);
        app.run_headless_frames(1);
    }
    void TearDown() override {
        app.shutdown();
        engine::ClassFieldBase::reset_all();
    }
    std::vector<std::string> unset_lines() {
        std::vector<std::string> out;
        for (const auto& line : app.log().lines()) {
            if (line.text.ends_with(" is not set")) {
                EXPECT_EQ(line.level, engine::LogLevel::error) << line.text;
                out.push_back(line.text);
            }
        }
        return out;
    }

    engine::Application app{1, true};
};

// Each empty reference a step needs is one error line naming the component's type and the
// field, however often the step runs; the step is skipped and the game goes on.
TEST_P(UnsetReferencesTest, AnEmptyReferenceIsOneLineNamingIt) {
    GetParam().play(app);
    EXPECT_EQ(unset_lines(), GetParam().lines);
}

Savenotice& notice(Scene& scene) {
    return scene.create_object("SaveNotice").add_component<Savenotice>();
}

void frames(engine::Application& app) {
    app.run_headless_frames(30);
}

INSTANTIATE_TEST_SUITE_P(
    Table, UnsetReferencesTest,
    ::testing::Values(
        Row{"ReadTwice", [](Scene& s) { notice(s); }, frames, {"Savenotice.banner is not set"}},
        Row{"Set", [](Scene& s) { notice(s).banner = &s.create_object("Banner"); }, frames, {}},
        Row{"EachInstance",
            [](Scene& s) {
                notice(s);
                notice(s);
            },
            frames,
            {"Savenotice.banner is not set", "Savenotice.banner is not set"}},
        // A component made after the first one went is told about on its own.
        Row{"ANewInstance",
            [](Scene& s) { notice(s); },
            [](engine::Application& app) {
                app.scene()->destroy(*app.scene()->find_by_name("SaveNotice"));
                app.run_headless_frames(1);
                notice(*app.scene());
                frames(app);
            },
            {"Savenotice.banner is not set", "Savenotice.banner is not set"}},
        Row{"AnEntryOfAList",
            [](Scene& s) {
                s.create_object("Sounds").add_component<Lightsound>().sounds = {
                    &s.create_object("Sound0"), nullptr, &s.create_object("Sound2")};
            },
            [](engine::Application& app) {
                for (int i = 0; i < 4; ++i) app.scene()->find_component<Lightsound>()->onclick();
            },
            {"Lightsound.sounds[1] is not set"}},
        // Read by the countdown every revive offer shares, named by the offer's own type.
        Row{"ThroughItsBase",
            [](Scene& s) { s.create_object("RevivePanel").add_component<loadingscreen>(); },
            frames,
            {"loadingscreen.loadingBar is not set"}}),
    [](const ::testing::TestParamInfo<Row>& info) { return std::string(info.param.name); });

}  // namespace
