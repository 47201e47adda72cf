#include <gtest/gtest.h>

#include <algorithm>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "../scenes/game_scene_fixture.hpp"
#include "driving/levelm.hpp"
#include "flow/gamemng.hpp"
#include "flow/open_mini_game.hpp"
#include "flow/pref_keys.hpp"
#include "platform/prefs/pref_store.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene/type_registry.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/ui_hit_test.hpp"
#include "scenes/script_types.hpp"

namespace {

// A player who taps whatever is on screen and a script that calls any handler, mixed at
// random from a seed. MONKEY_ACTIONS and MONKEY_SEED make a longer run (tools/monkey.sh).
class Monkey : public GameSceneFixture {
protected:
    static long env(const char* name, long fallback) {
        const char* v = std::getenv(name);
        return v != nullptr ? std::strtol(v, nullptr, 10) : fallback;
    }

    // Buttons a player could tap now: shown, interactable and not covered at their centre.
    // The way into the mini-game leaves the game scene, which is what the monkey plays.
    std::vector<engine::Button*> visible_buttons() {
        std::vector<engine::Button*> out;
        const glm::vec2 screen{1920.0f, 1080.0f};
        for (engine::Button* b : app.scene()->components_of<engine::Button>()) {
            if (!b->can_click() || b->object().get_component<OpenMiniGame>()) continue;
            const engine::UiRect r = engine::UiHitTest::screen_rect(b->object(), screen);
            const glm::vec2 centre = r.center();
            if (engine::UiHitTest::button_at(*app.scene(), screen, centre) == b) out.push_back(b);
        }
        return out;
    }

    // What a player must never see, whatever was tapped; empty when all holds.
    std::string broken(int& unlocked_before) {
        auto& prefs = app.prefs();
        if (prefs.get(keys::cones) < 0) return "cones " + std::to_string(prefs.get(keys::cones));
        const int unlocked = prefs.get(keys::levelsunlocked);
        if (unlocked < unlocked_before) {
            return "levelsunlocked went from " + std::to_string(unlocked_before) + " to " +
                   std::to_string(unlocked);
        }
        unlocked_before = unlocked;
        Levelm* lm = gm().lm;
        if (lm != nullptr && lm->enabled()) {
            const int n = prefs.get(keys::levelnumber);
            if (n < 0 || n >= static_cast<int>(lm->Make_Level.size())) {
                return "level " + std::to_string(n) + " shown, not a row of the table";
            }
        }
        // A panel takes taps while one of its buttons can be reached; a full-screen panel
        // over another (the store over the pause panel) leaves only itself to tap.
        const auto reachable = visible_buttons();
        std::string up;
        int stacked = 0;
        for (engine::SceneObject* panel : {gm().pausepanel, gm().failedpanel, gm().successpanel,
                                           gm().revivepanel, gm().storepanel}) {
            if (panel == nullptr || !panel->active_in_hierarchy()) continue;
            const bool takes_taps =
                std::any_of(reachable.begin(), reachable.end(), [panel](engine::Button* b) {
                    return &b->object() == panel || b->object().is_descendant_of(*panel);
                });
            if (takes_taps) {
                ++stacked;
                up += " " + panel->name();
            }
        }
        if (stacked > 1) return "panels stacked:" + up;
        return {};
    }
};

TEST_F(Monkey, RandomPlayKeepsTheGameConsistent) {
    const long actions = env("MONKEY_ACTIONS", 2000);
    const auto seed = static_cast<std::uint32_t>(env("MONKEY_SEED", 1));
    std::mt19937 random(seed);
    const engine::TypeInfo* type = app.types().find("Gamemng");
    ASSERT_NE(type, nullptr);
    // Pausing is left to the HUD's button, which the taps reach only while a drive shows it:
    // called behind the store it would stack panels no player can reach.
    const std::vector<std::string> handlers = {"Play",
                                               "onlevelselectionback",
                                               "ontutplay",
                                               "onmapbutton",
                                               "mainon",
                                               "onsuccessnext",
                                               "onsuccessrestart",
                                               "onsuccesshome",
                                               "onfailrestart",
                                               "onfailhome",
                                               "onfailskip",
                                               "onrevivenew",
                                               "onreviveback",
                                               "onpauseresume",
                                               "onpauserestart",
                                               "onpausehome",
                                               "onmainwatchvideo",
                                               "onskipleveloptionswatchvideo",
                                               "onskipleveloptionswatchcones2"};
    int unlocked = app.prefs().get(keys::levelsunlocked);
    std::string last;
    long steps_in_a_level = 0;
    for (long step = 0; step < actions; ++step) {
        const int roll = static_cast<int>(random() % 100);
        if (roll < 60) {
            const auto buttons = visible_buttons();
            if (!buttons.empty()) {
                engine::Button* b = buttons[random() % buttons.size()];
                last = "tap " + b->object().name();
                b->click();
            }
        } else if (roll < 70) {
            const std::string& name = handlers[random() % handlers.size()];
            last = "call " + name;
            std::string error;
            (*type->find_method(name))(gm(), {}, error);
        } else if (roll < 73) {
            const long level = static_cast<long>(random() % 84) - 2;
            last = "call onlevelclick " + std::to_string(level);
            std::string error;
            (*type->find_method("onlevelclick"))(gm(), {level}, error);
        } else {
            const int frames = 1 + static_cast<int>(random() % 20);
            last = std::to_string(frames) + " frames";
            app.run_headless_frames(frames);
        }
        ASSERT_NE(Gamemng::newinstance, nullptr) << "after step " << step << ": " << last;
        const std::string fault = broken(unlocked);
        ASSERT_TRUE(fault.empty())
            << "seed " << seed << ", step " << step << " (" << last << "): " << fault;
        if (gm().lm != nullptr && gm().lm->enabled()) ++steps_in_a_level;
    }
    // A monkey stuck in the menus would check little of the game.
    EXPECT_GT(steps_in_a_level, actions / 20);
}

}  // namespace
