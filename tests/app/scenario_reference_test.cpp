/*
 * Checks how ScenarioReference::parse splits one word of a scenario into an object part and an
 * optional component part. The helper parts() flattens a result into one string, so a table row
 * can state the whole expected split. A second table pairs malformed words with the exact message
 * of the ScenarioLineError each must throw.
 */
#include "app/scenario_reference.hpp"

#include <gtest/gtest.h>

#include <string>

#include "app/scenario_line_error.hpp"

namespace {

// Every part that was found, named, so a case reads as what the parser should see.
std::string parts(const ScenarioReference& r) {
    std::string out;
    // Puts a space before each part except the first, so the result has no stray blanks and can be
    // compared whole.
    const auto add = [&](const std::string& part) { out += (out.empty() ? "" : " ") + part; };
    // A quoted name is held in field too, so by_name decides whether it is printed as a name or,
    // further down, as a field.
    if (r.by_name) add("name=" + r.field);
    if (!r.type.empty()) add("type=" + r.type);
    if (!r.by_name && !r.field.empty()) add("field=" + r.field);
    // Tests whether an index was given, not its value, so a written 0 is still printed.
    if (r.index) add("index=" + std::to_string(*r.index));
    // Order matters here: /0/13 gives child=0 child=13, the steps of a path downwards.
    for (std::size_t c : r.children) add("child=" + std::to_string(c));
    if (!r.component_type.empty()) add("component=" + r.component_type);
    if (!r.component_field.empty()) add("component.field=" + r.component_field);
    if (r.component_index) add("component.index=" + std::to_string(*r.component_index));
    return out;
}

// The expected parts must stand in the order in which the helper above writes them, not in the
// order of the source text.
struct Case {
    const char* text;
    bool quoted;
    const char* parts;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.text;
}

class ScenarioReferenceParse : public ::testing::TestWithParam<Case> {};

TEST_P(ScenarioReferenceParse, FindsEachPart) {
    const Case& c = GetParam();
    // The left side is a std::string, so this compares characters and not pointers.
    EXPECT_EQ(parts(ScenarioReference::parse({c.text, c.quoted})), c.parts) << c.text;
}

// The marks build on each other: a dot starts a field, brackets an index, a slash a child and a
// colon a component, which can have a field and index of its own.
// ChangeCar.cars[1]:Carcolortoggle.selectedsprite[2] keeps the two indexes apart, 1 for the object
// and 2 for the component. Quotes switch all of this off, so a.b[1]:C in quotes stays one name.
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
        Case{"Engine Sound", true, "name=Engine Sound"}, Case{"a.b[1]:C", true, "name=a.b[1]:C"}));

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
        // A parse that returns is the failure, and the report then shows what was read. Only
        // ScenarioLineError is caught; another exception type reaches gtest and fails the test
        // there.
        const ScenarioReference r = ScenarioReference::parse({GetParam().text});
        ADD_FAILURE() << GetParam().text << " gave " << parts(r);
    } catch (const ScenarioLineError& e) {
        EXPECT_STREQ(e.what(), GetParam().message);
    }
}

// An index may come once and only before the children, so T.f[1][2] and T.f/0[1] both count as bad
// indexes. Children need a field first, which refuses Gamemng/0, and belong to the object side,
// which refuses T.f:C/0. A second colon is refused as well. Messages are compared whole, so
// rewording one means changing its row here.
INSTANTIATE_TEST_SUITE_P(Texts, ScenarioReferenceErrors,
                         ::testing::Values(ErrorCase{"Gamemng.manager:",
                                                     "no type after ':' in Gamemng.manager:"},
                                           ErrorCase{"Gamemng/0", "bad reference Gamemng/0"},
                                           ErrorCase{"Gamemng.", "no field in Gamemng."},
                                           ErrorCase{"Gamemng.[1]", "no field in Gamemng.[1]"},
                                           ErrorCase{"T.f[1", "bad index in T.f[1"},
                                           ErrorCase{"T.f[-1]", "bad index in T.f[-1]"},
                                           ErrorCase{"T.f[x]", "bad index in T.f[x]"},
                                           ErrorCase{"T.f[1][2]", "bad index in T.f[1][2]"},
                                           ErrorCase{"T.f/0[1]", "bad index in T.f/0[1]"},
                                           ErrorCase{"T.f/", "bad child index in T.f/"},
                                           ErrorCase{"T.f/a", "bad child index in T.f/a"},
                                           ErrorCase{"T.f[1]x", "bad reference T.f[1]x"},
                                           ErrorCase{"T.f:C.", "no field in T.f:C."},
                                           ErrorCase{"T.f:C.g[", "bad index in T.f:C.g["},
                                           ErrorCase{"T.f:C.g[1]/0", "bad reference T.f:C.g[1]/0"},
                                           ErrorCase{"T.f:C/0", "bad reference T.f:C/0"},
                                           ErrorCase{"T.f:.g", "bad reference T.f:.g"},
                                           ErrorCase{"T.f:C:D", "bad reference T.f:C:D"}));

}  // namespace
