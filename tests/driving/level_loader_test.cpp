/*
 * Checks how level JSON becomes a LevelDescription and then scene objects, and how bad input is
 * refused with a one-line error. Most tests start from one good text, change a single spot in it,
 * write the result to a folder of their own and hand that path to the real reader. Single files go
 * through read_level_file, whole folders through read_level_folder, and the build tests pass a
 * scene and a parent object to build_levels or build_course. The last test leaves the temporary
 * folder aside and loads the levels kept in the repository.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "driving/level_loader.hpp"
#include "driving/move_with_waypoint.hpp"
#include "driving/reference_route.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/scene/scene.hpp"

namespace {

namespace fs = std::filesystem;

// A level that reads cleanly; each error case breaks one thing in it.
constexpr const char* good_level = R"({
  "level": 1,
  "floor_texture": "asphalt",
  "spawn": [0, 0.6, 0],
  "map_camera": {"position": [0, 40, 20], "rotation": [90, 0, 0]},
  "obstacles": [
    {"kind": "cone", "position": [1, 0, 10]},
    {"kind": "box", "position": [-1, 0, 20], "size": [1, 2, 1], "yaw": 30},
    {"kind": "barrier", "row": {"from": [-3, 0, 5], "to": [-3, 0, 25], "count": 5}}
  ],
  "finish": {"position": [0, 1.5, 40], "size": [8, 3, 4]},
  "tutorial_zones": [{"position": [0, 1.5, 8], "size": [8, 3, 2]}],
  "markers": {"guide": [{"mesh": "arrow", "position": [0, 0, 5]}]},
  "traffic": [{"route": [[-8, 0, 30], [8, 0, 30], [8, 0, 34]], "speed": 5, "arrival": 1.5}],
  "family": "lane",
  "fence": {"min": [-12, 0, -6], "max": [12, 0, 48]},
  "route": [
    {"point": [0, 0, -1.2], "speed": 4},
    {"point": [0, 0, 20], "speed": 1.5, "gear": "reverse"},
    {"point": [0, 0, 12], "speed": 4, "gear": "forward", "yield": true},
    {"point": [0, 0, 40], "speed": 4}
  ]
})";

// Swaps the first match only, so `from` must be long enough to hit the intended spot. A pattern
// that isn't found marks the test as failed but still returns the text unchanged; EXPECT is used
// because the ASSERT macros can't be used in a function that returns a value.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Gives each test its own folder, named after the process id and the test, so tests run in
// parallel by several processes don't delete each other's files.
class LevelFiles : public ::testing::Test {
protected:
    // Runs while the fixture is being constructed. GoogleTest has already set the current test by
    // then, so folder_name() can ask for its name.
    fs::path dir = fs::temp_directory_path() / folder_name();

    // A table row's name holds a '/', which would leave the row's parent folder behind.
    static std::string folder_name() {
        // For a table row this gives a name such as
        // "IsOneLineNamingTheFileAndTheField/missing_level", which ends up with an underscore in
        // place of the slash.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '_');
        return "conedrive-levels-" + std::to_string(::getpid()) + "-" + name;
    }

    void SetUp() override {
        // A run that died before TearDown may have left a folder under the same process id.
        // Removing a path that doesn't exist is not an error, so this also works on a fresh start.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    fs::path write(const std::string& name, const std::string& text) {
        const fs::path file = dir / name;
        // The stream is a temporary, destroyed at the end of this statement, so the text is
        // flushed and the file closed before the caller gets the path to read.
        std::ofstream(file) << text;
        return file;
    }
};

TEST_F(LevelFiles, ReadsEveryPartOfAGoodFile) {
    LevelDescription level;
    std::string error;
    // ASSERT rather than EXPECT, since the lines below would index into empty lists after a failed
    // read.
    ASSERT_TRUE(read_level_file(write("level_01.json", good_level), level, error)) << error;
    EXPECT_EQ(level.level, 1);
    EXPECT_EQ(level.floor_texture, "asphalt");
    EXPECT_EQ(level.map_camera_rotation, glm::vec3(90, 0, 0));
    // The row of five barriers is spread evenly from its first point to its last.
    ASSERT_EQ(level.obstacles.size(), 7u);
    // The cone and the box take indices 0 and 1, so the row fills 2 to 6. Its z runs from 5 to 25
    // in four gaps of 5: 5, 10, 15, 20, 25. Index 4 is therefore the middle one at 15.
    EXPECT_EQ(level.obstacles[2].kind, LevelDescription::ObstacleKind::barrier);
    EXPECT_EQ(level.obstacles[2].position, glm::vec3(-3, 0, 5));
    EXPECT_EQ(level.obstacles[4].position, glm::vec3(-3, 0, 15));
    EXPECT_EQ(level.obstacles[6].position, glm::vec3(-3, 0, 25));
    EXPECT_FLOAT_EQ(level.obstacles[1].yaw, 30.0f);
    EXPECT_EQ(level.tutorial_zones.size(), 1u);
    EXPECT_EQ(level.guide.size(), 1u);
    ASSERT_EQ(level.traffic.size(), 1u);
    EXPECT_EQ(level.traffic[0].route.size(), 3u);
    EXPECT_EQ(level.traffic[0].route[1], glm::vec3(8, 0, 30));
    EXPECT_FLOAT_EQ(level.traffic[0].speed, 5.0f);
    EXPECT_FLOAT_EQ(level.traffic[0].turn, 2.0f);  // left out: the default
    EXPECT_FLOAT_EQ(level.traffic[0].arrival, 1.5f);
    EXPECT_EQ(level.family, "lane");
    ASSERT_TRUE(level.fence.has_value());
    // The fence is kept as x and z only: the file's [-12, 0, -6] turns into (-12, -6), with the
    // height dropped.
    EXPECT_EQ(level.fence->min, glm::vec2(-12, -6));
    EXPECT_EQ(level.fence->max, glm::vec2(12, 48));
    ASSERT_EQ(level.route.size(), 4u);
    EXPECT_EQ(level.route[1].position, glm::vec3(0, 0, 20));
    EXPECT_FLOAT_EQ(level.route[1].speed, 1.5f);
    // Gear and yield are optional per point. Point 1 names "reverse", point 2 names "forward" and
    // yields, and point 0 leaves yield out, which must read as false.
    EXPECT_TRUE(level.route[1].reverse);
    EXPECT_FALSE(level.route[2].reverse);
    EXPECT_TRUE(level.route[2].yield);
    EXPECT_FALSE(level.route[0].yield);
}

// A traffic car is an obstacle on its own loop: it starts on the first point facing the
// second, and its waypoints do not ride along with it.
TEST_F(LevelFiles, TrafficBuildsACarOnItsRoute) {
    LevelDescription level;
    std::string error;
    ASSERT_TRUE(read_level_file(write("level_01.json", good_level), level, error)) << error;
    engine::GameTime time;
    engine::Scene scene(time, 1);
    engine::SceneObject& courses = scene.create_object("Courses");
    engine::SceneObject& root = build_course(scene, courses, level);
    // Children are looked up by position, so the order in which build_course adds its groups is
    // part of what is tested; the traffic group has to stay fifth.
    engine::SceneObject* traffic = root.child(4);
    ASSERT_NE(traffic, nullptr);
    EXPECT_EQ(traffic->name(), "Traffic");
    // Inside the group the route object comes first, with one child per waypoint, and the car
    // stands beside it.
    engine::SceneObject* route = traffic->child(0);
    engine::SceneObject* car = traffic->child(1);
    ASSERT_NE(car, nullptr);
    // The same tag that the shipped-levels test finds on a course's first obstacle.
    EXPECT_EQ(car->tag(), "Finish");
    EXPECT_NE(car->get_component<engine::BoxCollider>(), nullptr);
    auto* mover = car->get_component<MoveWithWaypoint>();
    ASSERT_NE(mover, nullptr);
    EXPECT_FLOAT_EQ(mover->moveSpeed, 5.0f);
    ASSERT_EQ(mover->waypoints.size(), 3u);
    EXPECT_EQ(mover->waypoints[2], route->child(2));
    // A waypoint below the car in the hierarchy would move along with it, and the car could never
    // reach its target.
    EXPECT_FALSE(mover->waypoints[0]->is_descendant_of(*car));
    EXPECT_EQ(car->transform().position(), glm::vec3(-8, 0, 30));
    // From (-8, 0, 30) to (8, 0, 30) the direction is straight along +x, so forward should be (1,
    // 0, 0). The tolerance allows for rounding in the rotation.
    const glm::vec3 facing = car->transform().forward();
    EXPECT_NEAR(facing.x, 1.0f, 1e-5f);
    EXPECT_NEAR(facing.z, 0.0f, 1e-5f);
}

// The row runs along z, so "across" is x. With a zigzag of 1, neighbours stand one unit to either
// side of x = -3, which puts them 2 apart, while the first and third share a side. Taking the
// absolute difference leaves open which side comes first.
TEST_F(LevelFiles, ZigzagPushesEveryOtherObstacleAcrossTheRow) {
    LevelDescription level;
    std::string error;
    const std::string text = replaced(good_level, R"("count": 5})", R"("count": 3, "zigzag": 1})");
    ASSERT_TRUE(read_level_file(write("level_01.json", text), level, error)) << error;
    EXPECT_NEAR(std::abs(level.obstacles[2].position.x - level.obstacles[3].position.x), 2.0f,
                1e-4f);
    EXPECT_FLOAT_EQ(level.obstacles[2].position.x, level.obstacles[4].position.x);
}

// One edit of the good level: the value at `pointer` becomes `value` (JSON text), or goes
// away when `value` is empty.
struct BrokenCase {
    // Becomes the end of the test's name, so it must be unique in its table and hold only letters,
    // digits and underscores, as GoogleTest demands.
    const char* name;
    // A JSON pointer with list entries counted from zero: "/spawn/1" is the second number of the
    // spawn point. An empty pointer stands for the whole document.
    const char* pointer;
    // Parsed as JSON, so a string value needs quotes of its own inside the C++ literal: "\"one\""
    // is text, whereas "1.5" is a number.
    const char* value;
    const char* error;  // what the one-line error must say after the file name
};

// Works on the parsed document rather than the text, so an edit can't spoil the syntax and every
// case reaches the field checks. Input that isn't valid JSON has to be written as raw text
// instead.
std::string edited(const BrokenCase& c) {
    nlohmann::json level = nlohmann::json::parse(good_level);
    const nlohmann::json::json_pointer at(c.pointer);
    if (std::string(c.value).empty()) {
        // at() throws if the parent isn't there, so a mistyped pointer fails the test instead of
        // quietly changing nothing. Erasing by key works on objects only, so a removal has to name
        // a field, not a list entry.
        level.at(at.parent_pointer()).erase(at.back());
    } else if (at.empty()) {
        level = nlohmann::json::parse(c.value);
    } else {
        // Unlike at(), the index operator adds a key that doesn't exist yet. Cases such as "/lvl"
        // or "/obstacles/1/color" rely on this to put in a field the good level doesn't have.
        level[at] = nlohmann::json::parse(c.value);
    }
    // nlohmann::json keeps object keys sorted, so the written file lists its fields alphabetically
    // and not in the order of the good level. Reading must not depend on field order.
    return level.dump(2);
}

// Joins the temporary folder of LevelFiles with one table row per test, fetched through
// GetParam().
class BrokenLevelFile : public LevelFiles, public ::testing::WithParamInterface<BrokenCase> {};

TEST_P(BrokenLevelFile, IsOneLineNamingTheFileAndTheField) {
    const BrokenCase& c = GetParam();
    const fs::path file = write("level_01.json", edited(c));
    LevelDescription level;
    std::string error;
    ASSERT_FALSE(read_level_file(file, level, error));
    // rfind with a start position of 0 can match only at the very beginning, so this checks that
    // the message starts with the full path.
    EXPECT_EQ(error.rfind(file.string() + ": ", 0), 0u) << error;
    // A plain search, so a row may give just part of the message, as route_gear_as_flag does by
    // stopping after "not".
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

// Error paths mirror the pointers: "/obstacles/1/size/1" is reported as obstacles[1].size[1]. Some
// rows depend on what the good level holds. Obstacle 2 already has a row, so adding a position
// gives it both, while removing the cone's position leaves it with neither. The fence's min is
// (-12, -6) in x and z: fence_inside_out puts max x at -20, below it, and fence_flat puts max z at
// exactly -6, which shows that equal is refused too.
INSTANTIATE_TEST_SUITE_P(
    Table, BrokenLevelFile,
    ::testing::Values(
        BrokenCase{"not_an_object", "", "[1, 2]", "(top level): must be an object, not a list"},
        BrokenCase{"missing_level", "/level", "", "level: is missing"},
        BrokenCase{"level_wrong_type", "/level", "\"one\"",
                   "level: must be an integer, not a string"},
        BrokenCase{"level_fraction", "/level", "1.5", "level: must be an integer, not a number"},
        BrokenCase{"level_zero", "/level", "0", "level: must be 1 or more"},
        BrokenCase{"level_huge", "/level", "99999999999", "level: is out of range"},
        BrokenCase{"missing_floor", "/floor_texture", "", "floor_texture: is missing"},
        BrokenCase{"unknown_floor", "/floor_texture", "\"lava\"",
                   "floor_texture: unknown texture \"lava\""},
        BrokenCase{"unknown_marker_mesh", "/markers/guide/0/mesh", "\"rocket\"",
                   "markers.guide[0].mesh: unknown mesh \"rocket\""},
        BrokenCase{"spawn_short", "/spawn", "[0, 0.6]", "spawn: must be a list of 3 numbers"},
        BrokenCase{"spawn_text", "/spawn/1", "\"up\"", "spawn[1]: must be a number, not a string"},
        BrokenCase{"camera_missing_rotation", "/map_camera/rotation", "",
                   "map_camera.rotation: is missing"},
        BrokenCase{"unknown_field", "/lvl", "2", "lvl: is not a field of this format"},
        BrokenCase{"unknown_kind", "/obstacles/0/kind", "\"pylon\"",
                   "obstacles[0].kind: unknown obstacle kind \"pylon\" (cone, barrier or box)"},
        BrokenCase{"kind_wrong_type", "/obstacles/0/kind", "3",
                   "obstacles[0].kind: must be a string, not an integer"},
        BrokenCase{"no_position", "/obstacles/0/position", "",
                   "obstacles[0]: needs exactly one of \"position\" and \"row\""},
        BrokenCase{"position_and_row", "/obstacles/2/position", "[0, 0, 0]",
                   "obstacles[2]: needs exactly one of \"position\" and \"row\""},
        BrokenCase{"row_count_zero", "/obstacles/2/row/count", "0",
                   "obstacles[2].row.count: must be from 1 to 200"},
        BrokenCase{"row_missing_to", "/obstacles/2/row/to", "", "obstacles[2].row.to: is missing"},
        BrokenCase{"box_flat", "/obstacles/1/size/1", "0", "obstacles[1].size[1]: must be above 0"},
        BrokenCase{"cone_size", "/obstacles/0/size", "[1, 1, 1]",
                   "obstacles[0].size: cones come in one size"},
        BrokenCase{"no_obstacles", "/obstacles", "[]",
                   "obstacles: a level needs at least one obstacle"},
        BrokenCase{"missing_finish", "/finish", "", "finish: is missing"},
        BrokenCase{"zone_wrong_type", "/tutorial_zones/0", "7",
                   "tutorial_zones[0]: must be an object, not an integer"},
        BrokenCase{"marker_without_mesh", "/markers/guide/0/mesh", "",
                   "markers.guide[0].mesh: is missing"},
        BrokenCase{"color_out_of_range", "/obstacles/1/color", "[1, 2, 0]",
                   "obstacles[1].color[1]: must be from 0 to 1"},
        BrokenCase{"traffic_no_route", "/traffic/0/route", "[]",
                   "traffic[0].route: must hold 1 to 64 points"},
        BrokenCase{"traffic_route_point", "/traffic/0/route/1", "[8, 0]",
                   "traffic[0].route[1]: must be a list of 3 numbers"},
        BrokenCase{"traffic_no_speed", "/traffic/0/speed", "", "traffic[0].speed: is missing"},
        BrokenCase{"traffic_backwards", "/traffic/0/speed", "-1",
                   "traffic[0].speed: must be 0 or more"},
        BrokenCase{"traffic_zero_arrival", "/traffic/0/arrival", "0",
                   "traffic[0].arrival: must be above 0"},
        BrokenCase{"traffic_unknown_field", "/traffic/0/lane", "1",
                   "traffic[0].lane: is not a field of this format"},
        BrokenCase{"route_not_a_list", "/route", "{}", "route: must be a list, not an object"},
        BrokenCase{"route_one_point", "/route", R"([{"point": [0, 0, 0], "speed": 4}])",
                   "route: needs at least 2 points"},
        BrokenCase{"route_point_bare_vector", "/route/1", "[0, 0, 20]",
                   "route[1]: must be an object, not a list"},
        BrokenCase{"route_no_point", "/route/1/point", "", "route[1].point: is missing"},
        BrokenCase{"route_short_point", "/route/1/point", "[0, 20]",
                   "route[1].point: must be a list of 3 numbers"},
        BrokenCase{"route_no_speed", "/route/0/speed", "", "route[0].speed: is missing"},
        BrokenCase{"route_standing_still", "/route/2/speed", "0",
                   "route[2].speed: must be above 0"},
        BrokenCase{"route_unknown_gear", "/route/1/gear", "\"neutral\"",
                   "route[1].gear: must be \"forward\" or \"reverse\", not \"neutral\""},
        BrokenCase{"route_gear_as_flag", "/route/1/gear", "true",
                   "route[1].gear: must be a string, not"},
        BrokenCase{"route_yield_as_text", "/route/2/yield", "\"yes\"",
                   "route[2].yield: must be true/false, not a string"},
        BrokenCase{"route_unknown_field", "/route/0/wait", "2",
                   "route[0].wait: is not a field of this format"},
        BrokenCase{"fence_not_an_object", "/fence", "[0, 0, 0]",
                   "fence: must be an object, not a list"},
        BrokenCase{"fence_no_min", "/fence/min", "", "fence.min: is missing"},
        BrokenCase{"fence_short_max", "/fence/max", "[12, 48]",
                   "fence.max: must be a list of 3 numbers"},
        BrokenCase{"fence_inside_out", "/fence/max", "[-20, 0, 48]",
                   "fence.max: must lie beyond min in x and z"},
        BrokenCase{"fence_flat", "/fence/max", "[12, 0, -6]",
                   "fence.max: must lie beyond min in x and z"},
        BrokenCase{"fence_unknown_field", "/fence/height", "2",
                   "fence.height: is not a field of this format"}),
    [](const auto& info) { return std::string(info.param.name); });

// The doubled comma sits on the second line of the text, since the opening brace has the first to
// itself, and the error must carry that position over from the parser. The parser's own message
// must also be kept to one line.
TEST_F(LevelFiles, BadJsonSaysWhere) {
    const fs::path file =
        write("level_01.json", replaced(good_level, R"("level": 1,)", R"("level": 1,,)"));
    LevelDescription level;
    std::string error;
    ASSERT_FALSE(read_level_file(file, level, error));
    EXPECT_EQ(error.rfind(file.string() + ": not valid JSON: parse error at line 2", 0), 0u)
        << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

// A whole file's text for input that edited() can't produce, because that function only writes out
// what the JSON library has parsed and accepted.
struct RawCase {
    const char* name;
    // Owned by the row, unlike the other two fields, because these texts are put together at run
    // time and no literal exists to point to.
    std::string text;
    const char* error;
};

// A class of its own because a parameterised fixture has a single parameter type; the folder
// handling is still that of LevelFiles.
class RawLevelFile : public LevelFiles, public ::testing::WithParamInterface<RawCase> {};

// Getting as far as the checks is half the test: an exception escaping from the reader, or an
// exhausted stack, would end it before them.
TEST_P(RawLevelFile, IsOneLineNeverACrash) {
    const fs::path file = write("level_01.json", GetParam().text);
    LevelDescription level;
    std::string error;
    ASSERT_FALSE(read_level_file(file, level, error));
    EXPECT_EQ(error.rfind(file.string() + ": ", 0), 0u) << error;
    EXPECT_NE(error.find(GetParam().error), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
}

// 1e400 is beyond the largest double, about 1.8e308, so parsing itself fails. 1e30 fits a double
// and parses, but as a floating number, so the integer check refuses it. The key holds a JSON
// escape that decodes to a real line break, which the error must print as backslash and n to stay
// on one line. The byte 0xff never occurs in UTF-8. The 100000 nested lists are valid JSON, so
// they must survive parsing and then be refused for not being an object.
INSTANTIATE_TEST_SUITE_P(
    Table, RawLevelFile,
    ::testing::Values(
        RawCase{"number_past_double", replaced(good_level, "[0, 0.6, 0]", "[0, 1e400, 0]"),
                "not valid JSON: number overflow"},
        RawCase{"integer_past_long", replaced(good_level, "\"level\": 1", "\"level\": 1e30"),
                "level: must be an integer, not a number"},
        RawCase{"key_with_newline", replaced(good_level, "\"level\": 1,", "\"lev\\nel\": 1,"),
                "lev\\nel: is not a field"},
        RawCase{"invalid_utf8", replaced(good_level, "asphalt", "asph\xff"), "not UTF-8"},
        RawCase{"deep_nesting", std::string(100000, '[') + std::string(100000, ']'),
                "(top level): must be an object"}),
    [](const auto& info) { return std::string(info.param.name); });

// Opening a FIFO for reading normally blocks until someone opens it for writing, and nobody does
// here. A reader that opened the path before looking at its type would hang this test rather than
// fail it.
TEST_F(LevelFiles, AFifoOrFolderIsRefusedAtOnce) {
    LevelDescription level;
    std::string error;
    ASSERT_EQ(::mkfifo((dir / "level_02.json").c_str(), 0644), 0);
    EXPECT_FALSE(read_level_file(dir / "level_02.json", level, error));
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
    // The folder's name looks like a level file, so only its type gives it away, and it gets a
    // message different from the FIFO's.
    fs::create_directories(dir / "level_03.json");
    EXPECT_FALSE(read_level_file(dir / "level_03.json", level, error));
    EXPECT_NE(error.find("is a folder"), std::string::npos) << error;
}

TEST_F(LevelFiles, AMissingFileSaysItCannotBeRead) {
    LevelDescription level;
    std::string error;
    EXPECT_FALSE(read_level_file(dir / "level_09.json", level, error));
    EXPECT_NE(error.find("level_09.json: cannot be read"), std::string::npos) << error;
}

// The three stages add to the same folder, so their order matters: empty, then a gap, then a twin
// on top of the gap.
TEST_F(LevelFiles, AFolderNeedsLevelNumbersWithoutGapsOrTwins) {
    std::vector<LevelDescription> levels;
    std::string error;
    EXPECT_FALSE(read_level_folder(dir, levels, error));
    EXPECT_NE(error.find("holds no level files"), std::string::npos) << error;

    // The names a, b and c show that a level's number comes from the file's content and not from
    // its name. Numbers 1 and 3 leave 2 open.
    write("a.json", good_level);
    write("b.json", replaced(good_level, R"("level": 1)", R"("level": 3)"));
    EXPECT_FALSE(read_level_folder(dir, levels, error));
    EXPECT_NE(error.find("level 2 is missing"), std::string::npos) << error;

    // Level 2 is still absent at this point, yet the error has to be about the second level 1, so
    // twins are reported ahead of gaps.
    write("c.json", good_level);
    EXPECT_FALSE(read_level_folder(dir, levels, error));
    EXPECT_NE(error.find("level: 1 is also used by"), std::string::npos) << error;
}

TEST_F(LevelFiles, OneBrokenFileBuildsNothing) {
    write("level_01.json", good_level);
    // This file is valid JSON with a bad field: its spawn is the number 1 instead of a list.
    write("level_02.json",
          replaced(replaced(good_level, R"("level": 1)", R"("level": 2)"), "[0, 0.6, 0]", "1"));
    engine::GameTime time;
    engine::Scene scene(time, 1);
    engine::SceneObject& courses = scene.create_object("Courses");
    LevelTable table;
    std::string error;
    EXPECT_FALSE(build_levels(scene, dir, courses, table, error));
    // The first file is good, yet not even its course may exist. The whole folder has to be read
    // before the first object is made, so a failure leaves the scene and the table as they were.
    EXPECT_EQ(courses.child_count(), 0u);
    EXPECT_TRUE(table.rows.empty());
}

// Each row draws its floor from what its family's files name; a file without a family keeps
// to its own floor.
TEST_F(LevelFiles, EachRowGetsTheFloorsOfItsFamily) {
    // Makes a good level with its own number, family and floor. An empty family means the field is
    // left out entirely.
    const auto numbered = [](int n, const char* family, const char* floor) {
        std::string text = replaced(good_level, R"("level": 1)", "\"level\": " + std::to_string(n));
        text = replaced(text, R"("floor_texture": "asphalt")",
                        std::string("\"floor_texture\": \"") + floor + "\"");
        // The comma goes with the field, or the next one would be left behind a stray comma and
        // the file would no longer parse.
        if (family[0] == '\0') return replaced(text, R"("family": "lane",)", "");
        return replaced(text, R"("family": "lane")", std::string("\"family\": \"") + family + "\"");
    };
    write("level_01.json", numbered(1, "lane", "asphalt"));
    write("level_02.json", numbered(2, "gates", "grass"));
    write("level_03.json", numbered(3, "lane", "painted_lines"));
    write("level_04.json", numbered(4, "lane", "asphalt"));
    write("level_05.json", numbered(5, "", "sand"));
    engine::GameTime time;
    engine::Scene scene(time, 1);
    engine::SceneObject& courses = scene.create_object("Courses");
    LevelTable table;
    std::string error;
    ASSERT_TRUE(build_levels(scene, dir, courses, table, error)) << error;
    ASSERT_EQ(table.rows.size(), 5u);
    // Levels 1, 3 and 4 share the family and name asphalt, painted_lines and asphalt. The repeated
    // asphalt counts once, and all three rows get the same list, including those whose own file
    // names just one of the two.
    const std::vector<std::string> lane{"asphalt", "painted_lines"};
    EXPECT_EQ(table.rows[0].Floor_Texs, lane);
    EXPECT_EQ(table.rows[1].Floor_Texs, std::vector<std::string>{"grass"});
    EXPECT_EQ(table.rows[2].Floor_Texs, lane);
    EXPECT_EQ(table.rows[3].Floor_Texs, lane);
    // Level 5 has no family, so its list is its own floor alone.
    EXPECT_EQ(table.rows[4].Floor_Texs, std::vector<std::string>{"sand"});
    // The table's overall list gathers the floors of all five files, again without repeats.
    EXPECT_EQ(table.floor_texs,
              (std::vector<std::string>{"asphalt", "grass", "painted_lines", "sand"}));
}

// A course's content and the scene's dressing of it wait for its first showing, and come
// once, with the course's own index.
TEST_F(LevelFiles, ACourseIsBuiltAndDressedWhenFirstShown) {
    for (int n = 1; n <= 3; ++n) {
        write("level_0" + std::to_string(n) + ".json",
              replaced(good_level, R"("level": 1)", "\"level\": " + std::to_string(n)));
    }
    engine::GameTime time;
    engine::Scene scene(time, 1);
    engine::SceneObject& courses = scene.create_object("Courses");
    LevelTable table;
    std::string error;
    std::vector<std::string> dressed;
    // Records each call as course name and index. The sixth child exists only once the content has
    // been built, so its presence proves that dressing comes after building.
    const CourseDressing dress = [&](engine::SceneObject& course, std::size_t index) {
        dressed.push_back(course.name() + " " + std::to_string(index));
        EXPECT_NE(course.child(5), nullptr) << "dressed before the course was built";
    };
    ASSERT_TRUE(build_levels(scene, dir, courses, table, error, dress)) << error;
    // Loading alone must neither build nor dress: all three courses are still pending.
    EXPECT_TRUE(dressed.empty());
    EXPECT_EQ(scene.pending_content(), 3u);

    engine::SceneObject& third = *table.rows[2].CourseRoot;
    // Showing, hiding and showing again gives two activations; the second must find the content
    // there and leave it alone.
    third.set_active(true);
    third.set_active(false);
    third.set_active(true);
    // Names count from 1 and indices from 0, so row 2 is "Level3". A single entry shows that the
    // second showing didn't dress it again.
    EXPECT_EQ(dressed, std::vector<std::string>{"Level3 2"});
    // Building twice would have left twelve children instead of six.
    EXPECT_EQ(third.child_count(), 6u);
    // An obstacle made while its course is being switched on must itself be live afterwards.
    EXPECT_TRUE(third.child(1)->child(0)->active_in_hierarchy());
    // Showing one course doesn't touch the others, so the pending count falls from 3 to 2.
    EXPECT_FALSE(table.rows[0].CourseRoot->content_built());
    EXPECT_EQ(scene.pending_content(), 2u);
}

// The shipped levels are what the game plays: every one must read and build, in order, with
// the marker structure the level manager and the finish step walk; only the roots and their
// routes are made before a course is first shown.
TEST(ShippedLevels, AllEightyBuildWithTheirMarkerStructure) {
    engine::GameTime time;
    engine::Scene scene(time, 1);
    engine::SceneObject& courses = scene.create_object("Courses");
    LevelTable table;
    std::string error;
    // The path starts from a folder fixed at compile time, so the test finds the levels from
    // whatever working directory it is run in.
    ASSERT_TRUE(build_levels(scene, fs::path(CONEDRIVE_TEST_DIR) / ".." / "content" / "levels",
                             courses, table, error))
        << error;
    // Adding or removing a shipped level means changing this count and the two map camera counts
    // below.
    ASSERT_EQ(table.rows.size(), 80u);
    EXPECT_EQ(table.mapcampos.size(), 80u);
    EXPECT_EQ(table.mapcamrot.size(), 80u);
    EXPECT_FALSE(table.floor_texs.empty());
    int with_traffic = 0;
    for (std::size_t i = 0; i < table.rows.size(); ++i) {
        // Adds the row index to each failure inside the loop, which would otherwise not say which
        // level broke.
        SCOPED_TRACE(i);
        engine::SceneObject* root = table.rows[i].CourseRoot;
        ASSERT_NE(root, nullptr);
        EXPECT_EQ(root->name(), "Level" + std::to_string(i + 1));
        // The checks up to the child count must come before build_content() below: they describe a
        // course nobody has shown yet, inactive and empty but already carrying its reference
        // route.
        EXPECT_FALSE(root->active_self());
        EXPECT_NE(root->get_component<ReferenceRoute>(), nullptr);
        EXPECT_FALSE(root->content_built());
        EXPECT_EQ(root->child_count(), 0u);
        // Builds the content directly, without showing the course.
        root->build_content();
        engine::SceneObject* markers = root->child(0);
        ASSERT_NE(markers, nullptr);
        ASSERT_NE(markers->child(0), nullptr);
        ASSERT_NE(markers->child(1), nullptr);
        // The first marker group needs at least two children, with the first active and the second
        // inactive; the second group as a whole starts hidden.
        EXPECT_GE(markers->child(0)->child_count(), 2u);
        EXPECT_TRUE(markers->child(0)->child(0)->active_self());
        EXPECT_FALSE(markers->child(0)->child(1)->active_self());
        EXPECT_FALSE(markers->child(1)->active_self());
        EXPECT_GT(root->child(1)->child_count(), 0u);
        EXPECT_EQ(root->child(1)->child(0)->tag(), "Finish");
        EXPECT_EQ(root->child(2)->tag(), "Respawn");
        ASSERT_NE(root->child(4), nullptr);
        // The traffic group exists in every course, empty where the level has no traffic, so the
        // fixed child positions hold. Only groups with something in them are counted.
        if (root->child(4)->child_count() > 0) ++with_traffic;
    }
    EXPECT_GE(with_traffic, 10);
}

}  // namespace
