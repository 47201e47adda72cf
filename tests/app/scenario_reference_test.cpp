/*
 * Checks how a scenario's reference to an object, such as Gamemng.newtut/0:Button, is split into
 * parts and how its child steps are followed through a scene. The parsing cases compare a one-line
 * listing of the parts, and the error cases compare the whole message of the ScenarioLineError
 * thrown. The walk cases parse a path first and then follow it from a panel in a small scene,
 * since walk() takes its steps from the parsed reference and its starting object from the caller.
 */
#include "app/scenario_reference.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../platform/engine_fixture.hpp"
#include "app/scenario_line_error.hpp"
#include "platform/scene/scene.hpp"

namespace {

// Every part that was found, named, so a case reads as what the parser should see.
std::string parts(const ScenarioReference& r) {
    // The parts come out in a fixed order that the expected strings must follow. The field is
    // listed as name= or as field=, never both, depending on by_name.
    std::string out;
    const auto add = [&](const std::string& part) { out += (out.empty() ? "" : " ") + part; };
    if (r.by_name) add("name=" + r.field);
    if (!r.type.empty()) add("type=" + r.type);
    if (r.course) add("course");
    if (!r.by_name && !r.field.empty()) add("field=" + r.field);
    // Asks whether there is an index, not whether it is nonzero, so cars[0] still lists index=0.
    if (r.index) add("index=" + std::to_string(*r.index));
    for (const auto& c : r.children) {
        // A step goes by name or by index; an empty name means that the index counts.
        add(c.name.empty() ? "child=" + std::to_string(c.index) : "named=" + c.name);
    }
    if (!r.component_type.empty()) add("component=" + r.component_type);
    if (!r.component_field.empty()) add("component.field=" + r.component_field);
    if (r.component_index) add("component.index=" + std::to_string(*r.component_index));
    return out;
}

struct Case {
    const char* text;
    // True when the text stood in quotes, which makes all of it one object name.
    bool quoted;
    const char* parts;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.text;
}

class ScenarioReferenceParse : public ::testing::TestWithParam<Case> {};

TEST_P(ScenarioReferenceParse, FindsEachPart) {
    const Case& c = GetParam();
    EXPECT_EQ(parts(ScenarioReference::parse({c.text, c.quoted})), c.parts) << c.text;
}

// After a slash, a step made of digits is an index, so 007 is child 7, while v1.2 is a name and
// keeps its dot. A colon ends the child steps, and the dot after it splits the component's type
// from its field. Quotes turn all of this off: a.b[1]:C stays one name.
INSTANTIATE_TEST_SUITE_P(
    Names, ScenarioReferenceParse,
    ::testing::Values(
        Case{"Gamemng", false, "type=Gamemng"},
        Case{"Gamemng.successpanel", false, "type=Gamemng field=successpanel"},
        Case{"ChangeCar.cars[12]", false, "type=ChangeCar field=cars index=12"},
        Case{"Gamemng.levelselection/7", false, "type=Gamemng field=levelselection child=7"},
        Case{"Gamemng.newtut/0/13", false, "type=Gamemng field=newtut child=0 child=13"},
        Case{"Levelm.levels[2]/1", false, "type=Levelm field=levels index=2 child=1"},
        Case{"Gamemng.manager:Levelm", false, "type=Gamemng field=manager component=Levelm"},
        Case{"Gamemng.newtut/0:Button", false,
             "type=Gamemng field=newtut child=0 component=Button"},
        Case{"Gamemng.manager:Levelm.onsuccess", false,
             "type=Gamemng field=manager component=Levelm component.field=onsuccess"},
        Case{"ChangeCar.cars[1]:Carcolortoggle.selectedsprite[2]", false,
             "type=ChangeCar field=cars index=1 component=Carcolortoggle "
             "component.field=selectedsprite component.index=2"},
        Case{"Gamemng.pausepanel/Dialog/SkipButton", false,
             "type=Gamemng field=pausepanel named=Dialog named=SkipButton"},
        Case{"Gamemng.newtut/0/Text", false, "type=Gamemng field=newtut child=0 named=Text"},
        Case{"T.f/007", false, "type=T field=f child=7"},
        Case{"T.f/v1.2", false, "type=T field=f named=v1.2"},
        Case{"ChangeCar.cars[0]/Body:Carcolortoggle.selectedsprite[2]", false,
             "type=ChangeCar field=cars index=0 named=Body component=Carcolortoggle "
             "component.field=selectedsprite component.index=2"},
        Case{"course", false, "course"},
        Case{"course/Traffic/TrafficCar0", false, "course named=Traffic named=TrafficCar0"},
        Case{"course/Traffic/1:MoveWithWaypoint.curWaypoint", false,
             "course named=Traffic child=1 component=MoveWithWaypoint "
             "component.field=curWaypoint"},
        Case{"Engine Sound", true, "name=Engine Sound"}, Case{"a.b[1]:C", true, "name=a.b[1]:C"},
        Case{"course/Traffic", true, "name=course/Traffic"}));

struct ErrorCase {
    const char* text;
    const char* message;
};

void PrintTo(const ErrorCase& c, std::ostream* os) {
    *os << c.text;
}

class ScenarioReferenceErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(ScenarioReferenceErrors, SayWhatIsWrong) {
    try {
        // Only the text is given, so the quoted flag keeps its default and the text is read as a
        // reference.
        const ScenarioReference r = ScenarioReference::parse({GetParam().text});
        // Reached only when parse() threw nothing; the parts show what it took the text for.
        ADD_FAILURE() << GetParam().text << " gave " << parts(r);
    } catch (const ScenarioLineError& e) {
        EXPECT_STREQ(e.what(), GetParam().message);
    }
}

// A step such as -1 or 2.5 is a bad index, not a name. An index in brackets may follow a field but
// not a child, and only course may be followed directly by a slash, so Gamemng/0 is refused for
// want of a field.
INSTANTIATE_TEST_SUITE_P(
    Texts, ScenarioReferenceErrors,
    ::testing::Values(
        ErrorCase{"Gamemng.manager:", "no type after ':' in Gamemng.manager:"},
        ErrorCase{"Gamemng/0", "bad reference Gamemng/0"},
        ErrorCase{"Gamemng.", "no field in Gamemng."},
        ErrorCase{"Gamemng.[1]", "no field in Gamemng.[1]"},
        ErrorCase{"T.f[1", "bad index in T.f[1"}, ErrorCase{"T.f[-1]", "bad index in T.f[-1]"},
        ErrorCase{"T.f[x]", "bad index in T.f[x]"},
        ErrorCase{"T.f[1][2]", "bad index in T.f[1][2]"},
        ErrorCase{"T.f/0[1]", "bad index in T.f/0[1]"},
        ErrorCase{"T.f/", "no child after '/' in T.f/"},
        ErrorCase{"T.f//a", "no child after '/' in T.f//a"},
        ErrorCase{"T.f/-1", "bad child index in T.f/-1"},
        ErrorCase{"T.f/2.5", "bad child index in T.f/2.5"},
        ErrorCase{"T.f/a[1]", "bad index in T.f/a[1]"},
        ErrorCase{"course[1]", "bad reference course[1]"},
        ErrorCase{"course/", "no child after '/' in course/"},
        ErrorCase{"Gamemng/Dialog", "bad reference Gamemng/Dialog"},
        ErrorCase{"T.f[1]x", "bad reference T.f[1]x"}, ErrorCase{"T.f:C.", "no field in T.f:C."},
        ErrorCase{"T.f:C.g[", "bad index in T.f:C.g["},
        ErrorCase{"T.f:C.g[1]/0", "bad reference T.f:C.g[1]/0"},
        ErrorCase{"T.f:C/0", "bad reference T.f:C/0"}, ErrorCase{"T.f:.g", "bad reference T.f:.g"},
        ErrorCase{"T.f:C:D", "bad reference T.f:C:D"}));

// A panel whose dialog holds a title, two buttons of one name and a child named like a
// number, beside a shadow.
struct WalkCase {
    const char* path;
    // Empty means the panel itself, and is not looked at when an error is expected.
    std::vector<std::size_t> reaches;  // the child indices of the object found
    const char* error;                 // or the error instead
};

void PrintTo(const WalkCase& c, std::ostream* os) {
    *os << c.path;
}

class ScenarioReferenceWalk : public ::testing::TestWithParam<WalkCase> {};

TEST_P(ScenarioReferenceWalk, FindsTheChildOrSaysWhy) {
    const WalkCase& c = GetParam();
    engine_test::TestEngine engine;
    engine::Scene& scene = engine.scene();
    engine::SceneObject& panel = scene.create_object("Panel");
    engine::SceneObject& dialog = scene.create_object("Dialog", &panel);
    scene.create_object("Shadow", &panel);
    // The order of creation sets the indices the cases use: Dialog is 0 and Shadow 1 in the panel;
    // Title is 0, the Buttons 1 and 2, and the child named 7 is at 3 in the dialog.
    for (const char* name : {"Title", "Button", "Button", "7"}) scene.create_object(name, &dialog);
    engine::SceneObject* want = &panel;
    // Finds the expected object by plain indices, without the code under test: {0, 2} goes from
    // the panel to Dialog and on to the second Button.
    for (std::size_t i : c.reaches) want = want->child(i);

    // T.f is there only to make the text a full reference. Parsing stands outside the try, so an
    // error from it fails the test and cannot pass for one from walk().
    const ScenarioReference ref = ScenarioReference::parse({std::string("T.f") + c.path});
    try {
        engine::SceneObject& got = ref.walk(panel);
        EXPECT_EQ(c.error, nullptr) << "found " << got.name();
        // Compares addresses, because the two Buttons have the same name.
        EXPECT_EQ(&got, want);
    } catch (const ScenarioLineError& e) {
        ASSERT_NE(c.error, nullptr) << e.what();
        EXPECT_STREQ(e.what(), c.error);
    }
}

// The dialog's children end at index 3, so 7 finds nothing although a child has that name. Each
// step looks at direct children only, so /Title is not found from the panel.
INSTANTIATE_TEST_SUITE_P(
    Paths, ScenarioReferenceWalk,
    ::testing::Values(WalkCase{"", {}, nullptr}, WalkCase{"/Shadow", {1}, nullptr},
                      WalkCase{"/Dialog/Title", {0, 0}, nullptr}, WalkCase{"/0/0", {0, 0}, nullptr},
                      WalkCase{"/Dialog/2", {0, 2}, nullptr},
                      WalkCase{"/Dialog/Button",
                               {},
                               "Dialog has 2 children named Button, 1 and 2; give the index"},
                      WalkCase{"/Dialog/Knob", {}, "Dialog has no child named Knob"},
                      WalkCase{"/Dialog/9", {}, "Dialog has no child 9"},
                      // A name that reads as a number is taken as an index.
                      WalkCase{"/Dialog/7", {}, "Dialog has no child 7"},
                      WalkCase{"/Title", {}, "Panel has no child named Title"}));

}  // namespace
