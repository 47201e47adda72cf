/*
 * Turns level files in JSON into checked LevelDescription values. Small converters test one value
 * each, and the readers built from them pass along the path of the field being read. The first
 * problem throws a FieldError with that path, which read_level_file turns into a one-line message
 * beginning with the file name. read_level_folder reads every .json file of a folder this way,
 * sorts the levels by number and insists on an unbroken run from 1. Both entry points change the
 * caller's output only on full success, so a failed load leaves the previous levels in place.
 */
#include "driving/level_file.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <map>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/base/text_file.hpp"
#include "presentation/art/game_art.hpp"

namespace {

using nlohmann::json;
using Obstacle = LevelDescription::Obstacle;
using Zone = LevelDescription::Zone;
using Marker = LevelDescription::Marker;
using Traffic = LevelDescription::Traffic;

// A reading failure: where in the file (a field path such as "obstacles[2].position") and
// what is wrong there.
struct FieldError {
    std::string field;
    // Worded to follow the field, as in "finish.size: is missing".
    std::string problem;
};

// An empty path stands for the top level and adds no dot: "" and "level" give "level", while
// "finish" and "size" give "finish.size".
std::string at(const std::string& path, std::string_view key) {
    return path.empty() ? std::string(key) : path + "." + std::string(key);
}

// The index counts from 0, so "obstacles[2]" is the third entry.
std::string at(const std::string& path, std::size_t index) {
    return path + "[" + std::to_string(index) + "]";
}

// Supplies the words after "not" in wrong_type's messages. The parser keeps signed and unsigned
// integers apart, but the reader of a message sees one kind.
const char* type_name(const json& value) {
    switch (value.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::boolean:
            return "true/false";
        case json::value_t::string:
            return "a string";
        case json::value_t::array:
            return "a list";
        case json::value_t::object:
            return "an object";
        case json::value_t::number_integer:
        case json::value_t::number_unsigned:
            return "an integer";
        case json::value_t::number_float:
            return "a number";
        default:
            return "something else";
    }
}

// Leaves by exception, so callers need no error return, and as_kind can end on it without
// returning a value. FieldError does not derive from std::exception; the handler in
// read_level_file catches it by its own type.
[[noreturn]] void fail(const std::string& field, std::string problem) {
    throw FieldError{field, std::move(problem)};
}

// Builds messages such as "must be a number, not a string".
[[noreturn]] void wrong_type(const std::string& field, const json& value, const char* wanted) {
    fail(field, std::string("must be ") + wanted + ", not " + type_name(value));
}

// Refuses keys the format does not know, so a misspelt one is never silently ignored.
void only_keys(const json& object, const std::string& path,
               std::initializer_list<std::string_view> known) {
    // Callers check for an object first; on a list, items() would yield the indices as keys and
    // the message would mislead.
    for (const auto& [key, value] : object.items()) {
        if (std::find(known.begin(), known.end(), key) == known.end()) {
            fail(at(path, key), "is not a field of this format");
        }
    }
}

// Returns a reference into the parsed document, valid only while that document lives. A key
// present with the value null counts as found, and the converter applied next refuses it.
const json& require(const json& object, const std::string& path, std::string_view key) {
    auto it = object.find(key);
    if (it == object.end()) fail(at(path, key), "is missing");
    return *it;
}

// Null means the key is absent, and the caller then keeps its default. An explicit JSON null is
// not absence: it comes back as a pointer and fails the type check.
const json* optional(const json& object, std::string_view key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// Hands the same value back, so a check can wrap a require call in one expression.
const json& as_object(const json& value, const std::string& field) {
    if (!value.is_object()) wrong_type(field, value, "an object");
    return value;
}

const json& as_list(const json& value, const std::string& field) {
    if (!value.is_array()) wrong_type(field, value, "a list");
    return value;
}

// Accepts integers as well as decimals. The limit of one million either way is tested on the
// double, before the narrowing to float.
float as_number(const json& value, const std::string& field) {
    if (!value.is_number()) wrong_type(field, value, "a number");
    const double number = value.get<double>();
    if (!std::isfinite(number) || std::fabs(number) > 1e6) fail(field, "is out of range");
    return static_cast<float>(number);
}

// A whole number written as 3.0 is a decimal to the parser and is refused here.
int as_integer(const json& value, const std::string& field) {
    if (!value.is_number_integer()) wrong_type(field, value, "an integer");
    // Unsigned values are compared as unsigned, since one beyond the range of long long would turn
    // negative if read as signed. Once within a million, the value fits an int.
    const bool too_big = value.is_number_unsigned()
                             ? value.get<unsigned long long>() > 1000000ULL
                             : std::llabs(value.get<long long>()) > 1000000LL;
    if (too_big) fail(field, "is out of range");
    return value.get<int>();
}

std::string as_string(const json& value, const std::string& field) {
    if (!value.is_string()) wrong_type(field, value, "a string");
    return value.get<std::string>();
}

// A list of the wrong length and a value that is no list get different messages. Each element is
// then checked under its own path, such as "spawn[1]".
glm::vec3 as_vec3(const json& value, const std::string& field) {
    if (!value.is_array() || value.size() != 3) {
        if (value.is_array()) fail(field, "must be a list of 3 numbers [x, y, z]");
        wrong_type(field, value, "a list of 3 numbers [x, y, z]");
    }
    return {as_number(value[0], at(field, 0)), as_number(value[1], at(field, 1)),
            as_number(value[2], at(field, 2))};
}

glm::vec3 as_size(const json& value, const std::string& field) {
    glm::vec3 size = as_vec3(value, field);
    for (int i = 0; i < 3; ++i) {
        // Zero is refused along with negatives, and the message names the axis at fault, for
        // example "finish.size[1]".
        if (!(size[i] > 0.0f)) fail(at(field, i), "must be above 0");
    }
    return size;
}

glm::vec4 as_color(const json& value, const std::string& field) {
    if (!value.is_array() || (value.size() != 3 && value.size() != 4)) {
        fail(field, "must be a list of 3 or 4 numbers from 0 to 1 [r, g, b(, a)]");
    }
    // Starting from all ones leaves alpha at 1, fully opaque, when only three numbers are given.
    glm::vec4 color{1.0f};
    for (std::size_t i = 0; i < value.size(); ++i) {
        color[static_cast<int>(i)] = as_number(value[i], at(field, i));
        if (color[static_cast<int>(i)] < 0.0f || color[static_cast<int>(i)] > 1.0f) {
            fail(at(field, i), "must be from 0 to 1");
        }
    }
    return color;
}

// The match is exact and case-sensitive. A new kind needs a line here as well as an entry in the
// enum, and the message listing the choices should grow with it.
LevelDescription::ObstacleKind as_kind(const json& value, const std::string& field) {
    const std::string kind = as_string(value, field);
    if (kind == "cone") return LevelDescription::ObstacleKind::cone;
    if (kind == "barrier") return LevelDescription::ObstacleKind::barrier;
    if (kind == "box") return LevelDescription::ObstacleKind::box;
    fail(field, "unknown obstacle kind \"" + kind + "\" (cone, barrier or box)");
}

// Serves both the finish and the tutorial zones. Position and size are required, while a missing
// yaw stays 0.
Zone read_zone(const json& value, const std::string& path) {
    as_object(value, path);
    only_keys(value, path, {"position", "size", "yaw"});
    Zone zone;
    zone.position = as_vec3(require(value, path, "position"), at(path, "position"));
    zone.size = as_size(require(value, path, "size"), at(path, "size"));
    if (const json* yaw = optional(value, "yaw")) zone.yaw = as_number(*yaw, at(path, "yaw"));
    return zone;
}

// One entry of "obstacles": a single obstacle at "position", or a "row" of them.
void read_obstacles(const json& value, const std::string& path, std::vector<Obstacle>& out) {
    as_object(value, path);
    only_keys(value, path, {"kind", "position", "row", "yaw", "size", "color"});
    // Collects what all obstacles of the entry share; each member of a row is later copied from it
    // and given its own position.
    Obstacle base;
    base.kind = as_kind(require(value, path, "kind"), at(path, "kind"));
    if (const json* yaw = optional(value, "yaw")) base.yaw = as_number(*yaw, at(path, "yaw"));
    if (const json* size = optional(value, "size")) {
        // A size on a cone is an error and not ignored, so a designer learns that it would have no
        // effect.
        if (base.kind == LevelDescription::ObstacleKind::cone) {
            fail(at(path, "size"), "cones come in one size");
        }
        base.size = as_size(*size, at(path, "size"));
    }
    if (const json* color = optional(value, "color")) {
        base.color = as_color(*color, at(path, "color"));
    }

    const json* position = optional(value, "position");
    const json* row = optional(value, "row");
    // The two tests are equal when both keys are missing or both are present, and either case is
    // refused.
    if ((position == nullptr) == (row == nullptr)) {
        fail(path, "needs exactly one of \"position\" and \"row\"");
    }
    if (position) {
        base.position = as_vec3(*position, at(path, "position"));
        out.push_back(base);
        return;
    }

    const std::string row_path = at(path, "row");
    as_object(*row, row_path);
    only_keys(*row, row_path, {"from", "to", "count", "zigzag"});
    const glm::vec3 from = as_vec3(require(*row, row_path, "from"), at(row_path, "from"));
    const glm::vec3 to = as_vec3(require(*row, row_path, "to"), at(row_path, "to"));
    const int count = as_integer(require(*row, row_path, "count"), at(row_path, "count"));
    // At least one obstacle keeps a row from vanishing silently, and the upper limit stops a
    // mistyped count from flooding the level.
    if (count < 1 || count > 200) fail(at(row_path, "count"), "must be from 1 to 200");
    float zigzag = 0.0f;
    if (const json* z = optional(*row, "zigzag")) zigzag = as_number(*z, at(row_path, "zigzag"));

    // The zigzag pushes every other obstacle sideways, across the row's direction.
    glm::vec3 along = to - from;
    // Used when both ends share the same x and z: the row then has no direction on the ground, and
    // normalising a zero vector would not give a usable one.
    glm::vec3 across{1.0f, 0.0f, 0.0f};
    if (glm::length(glm::vec3(along.x, 0.0f, along.z)) > 1e-4f) {
        // A quarter turn of the direction on the ground. A row running along z, such as (0, 0,
        // 10), gives (1, 0, 0). Height is left out, so a sloping row is still pushed level.
        across = glm::normalize(glm::vec3(along.z, 0.0f, -along.x));
    }
    for (int i = 0; i < count; ++i) {
        // The ends are included: from x = 0 to x = 8 with a count of 5, t runs 0, 0.25, 0.5, 0.75,
        // 1 and the obstacles stand at 0, 2, 4, 6 and 8. A single obstacle takes t = 0, which also
        // avoids dividing by zero.
        const float t = count == 1 ? 0.0f : static_cast<float>(i) / static_cast<float>(count - 1);
        Obstacle each = base;
        // Even members go one way and odd ones the other, so a zigzag of 0.5 puts neighbours 1
        // apart sideways. The line from `from` to `to` runs down the middle, and a negative zigzag
        // swaps the sides.
        each.position = from + along * t + across * (i % 2 == 0 ? zigzag : -zigzag);
        out.push_back(each);
    }
}

// Only mesh and position are required; yaw, scale and colour keep the defaults of Marker. An empty
// list is accepted.
std::vector<Marker> read_markers(const json& value, const std::string& path) {
    as_list(value, path);
    std::vector<Marker> out;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const std::string item = at(path, i);
        const json& entry = as_object(value[i], item);
        only_keys(entry, item, {"mesh", "position", "yaw", "scale", "color"});
        Marker marker;
        marker.mesh = as_string(require(entry, item, "mesh"), at(item, "mesh"));
        // Checked while the path is at hand, so an unknown mesh is reported with its place in the
        // file.
        if (!GameArt::find_mesh(marker.mesh)) {
            fail(at(item, "mesh"), "unknown mesh \"" + marker.mesh + "\"");
        }
        marker.position = as_vec3(require(entry, item, "position"), at(item, "position"));
        if (const json* yaw = optional(entry, "yaw")) marker.yaw = as_number(*yaw, at(item, "yaw"));
        if (const json* scale = optional(entry, "scale")) {
            marker.scale = as_size(*scale, at(item, "scale"));
        }
        if (const json* color = optional(entry, "color")) {
            marker.color = as_color(*color, at(item, "color"));
        }
        out.push_back(marker);
    }
    return out;
}

// Route and speed are required. Turn, arrival and colour keep the defaults of Traffic when left
// out.
Traffic read_traffic(const json& value, const std::string& path) {
    as_object(value, path);
    only_keys(value, path, {"route", "speed", "turn", "arrival", "color"});
    Traffic car;
    const std::string route_path = at(path, "route");
    const json& route = as_list(require(value, path, "route"), route_path);
    // One point is enough here, unlike the driver's route in read_level, which needs two.
    if (route.empty() || route.size() > 64) fail(route_path, "must hold 1 to 64 points");
    for (std::size_t i = 0; i < route.size(); ++i) {
        car.route.push_back(as_vec3(route[i], at(route_path, i)));
    }
    car.speed = as_number(require(value, path, "speed"), at(path, "speed"));
    // Speed 0 is allowed and describes a car that stands still.
    if (car.speed < 0.0f) fail(at(path, "speed"), "must be 0 or more");
    if (const json* turn = optional(value, "turn")) {
        car.turn = as_number(*turn, at(path, "turn"));
        if (car.turn < 0.0f) fail(at(path, "turn"), "must be 0 or more");
    }
    if (const json* arrival = optional(value, "arrival")) {
        car.arrival = as_number(*arrival, at(path, "arrival"));
        // A waypoint is reached when the car is closer than this distance, so with 0 none could be
        // reached.
        if (!(car.arrival > 0.0f)) fail(at(path, "arrival"), "must be above 0");
    }
    if (const json* color = optional(value, "color")) {
        car.color = as_color(*color, at(path, "color"));
    }
    return car;
}

engine::RoutePoint read_route_point(const json& value, const std::string& path) {
    as_object(value, path);
    only_keys(value, path, {"point", "speed", "gear", "yield"});
    engine::RoutePoint point;
    point.position = as_vec3(require(value, path, "point"), at(path, "point"));
    point.speed = as_number(require(value, path, "speed"), at(path, "speed"));
    // Stricter than for traffic: a driver with speed 0 at a point would never get on to the next.
    if (!(point.speed > 0.0f)) fail(at(path, "speed"), "must be above 0");
    if (const json* gear = optional(value, "gear")) {
        const std::string name = as_string(*gear, at(path, "gear"));
        if (name != "forward" && name != "reverse") {
            fail(at(path, "gear"), "must be \"forward\" or \"reverse\", not \"" + name + "\"");
        }
        // Set only when the key is given; otherwise the point keeps RoutePoint's own default.
        // Comparing with one name is enough because the check above let through just two.
        point.reverse = name == "reverse";
    }
    if (const json* yield = optional(value, "yield")) {
        // Only true and false pass; a 1 or the string "true" is refused.
        if (!yield->is_boolean()) wrong_type(at(path, "yield"), *yield, "true/false");
        point.yield = yield->get<bool>();
    }
    return point;
}

// Corners are written as [x, y, z] like other positions, but the height is dropped: [-10, 0, -20]
// and [10, 0, 20] become (-10, -20) and (10, 20).
LevelDescription::Fence read_fence(const json& value, const std::string& path) {
    as_object(value, path);
    only_keys(value, path, {"min", "max"});
    const glm::vec3 min = as_vec3(require(value, path, "min"), at(path, "min"));
    const glm::vec3 max = as_vec3(require(value, path, "max"), at(path, "max"));
    // Both sides must have some length. Swapped corners are refused, not reordered, and the
    // message is placed on max.
    if (!(max.x > min.x) || !(max.z > min.z)) {
        fail(at(path, "max"), "must lie beyond min in x and z");
    }
    return {{min.x, min.z}, {max.x, max.z}};
}

// Fills the level as it goes, so a throw leaves it half filled; the caller must pass one it can
// discard. A new field needs its key in the list below too, or files that use it are refused.
void read_level(const json& root, LevelDescription& level) {
    as_object(root, "(top level)");
    only_keys(root, "",
              {"level", "name", "floor_texture", "spawn", "map_camera", "obstacles", "finish",
               "tutorial_zones", "markers", "traffic", "family", "fence", "route"});
    level.level = as_integer(require(root, "", "level"), "level");
    // read_level_folder counts up from 1 and relies on no number being lower.
    if (level.level < 1) fail("level", "must be 1 or more (the number the player sees)");
    if (const json* name = optional(root, "name")) level.name = as_string(*name, "name");
    if (const json* family = optional(root, "family")) {
        level.family = as_string(*family, "family");
    }
    level.floor_texture = as_string(require(root, "", "floor_texture"), "floor_texture");
    // As with meshes, an unknown name stops the load here and is reported with its field.
    if (!GameArt::has_floor(level.floor_texture)) {
        fail("floor_texture", "unknown texture \"" + level.floor_texture + "\"");
    }
    level.spawn = as_vec3(require(root, "", "spawn"), "spawn");

    const json& camera = as_object(require(root, "", "map_camera"), "map_camera");
    only_keys(camera, "map_camera", {"position", "rotation"});
    level.map_camera_position =
        as_vec3(require(camera, "map_camera", "position"), "map_camera.position");
    level.map_camera_rotation =
        as_vec3(require(camera, "map_camera", "rotation"), "map_camera.rotation");

    const json& obstacles = as_list(require(root, "", "obstacles"), "obstacles");
    // Together with the minimum row count of 1, this guarantees that a loaded level has at least
    // one obstacle.
    if (obstacles.empty()) fail("obstacles", "a level needs at least one obstacle");
    for (std::size_t i = 0; i < obstacles.size(); ++i) {
        // Entries are appended to one flat list in file order. A row adds several obstacles, so
        // the index in a message counts entries of the file, not obstacles of the level.
        read_obstacles(obstacles[i], at("obstacles", i), level.obstacles);
    }

    level.finish = read_zone(require(root, "", "finish"), "finish");

    if (const json* zones = optional(root, "tutorial_zones")) {
        as_list(*zones, "tutorial_zones");
        for (std::size_t i = 0; i < zones->size(); ++i) {
            level.tutorial_zones.push_back(read_zone((*zones)[i], at("tutorial_zones", i)));
        }
    }

    if (const json* traffic = optional(root, "traffic")) {
        as_list(*traffic, "traffic");
        for (std::size_t i = 0; i < traffic->size(); ++i) {
            level.traffic.push_back(read_traffic((*traffic)[i], at("traffic", i)));
        }
    }

    if (const json* fence = optional(root, "fence")) level.fence = read_fence(*fence, "fence");

    if (const json* route = optional(root, "route")) {
        as_list(*route, "route");
        // An empty list passes and means the same as no route. A single point is refused because a
        // route runs from spawn to finish.
        if (route->size() == 1) fail("route", "needs at least 2 points");
        for (std::size_t i = 0; i < route->size(); ++i) {
            level.route.push_back(read_route_point((*route)[i], at("route", i)));
        }
    }

    // Each of the three sets may be left out on its own and then stays empty.
    if (const json* markers = optional(root, "markers")) {
        as_object(*markers, "markers");
        only_keys(*markers, "markers", {"guide", "guide_alt", "completed"});
        if (const json* m = optional(*markers, "guide"))
            level.guide = read_markers(*m, "markers.guide");
        if (const json* m = optional(*markers, "guide_alt")) {
            level.guide_alt = read_markers(*m, "markers.guide_alt");
        }
        if (const json* m = optional(*markers, "completed")) {
            level.completed = read_markers(*m, "markers.completed");
        }
    }
}

}  // namespace

// Returns false with `error` set when the file cannot be read, is not JSON or breaks a rule of the
// format. `out` is then unchanged.
bool read_level_file(const std::filesystem::path& file, LevelDescription& out, std::string& error) {
    const auto text = engine::read_text_file(file, error);
    if (!text) {
        // The reader has put its reason in `error`; the file name goes in front, as in the other
        // messages.
        error = file.string() + ": " + error;
        return false;
    }

    json root;
    try {
        root = json::parse(*text);
    } catch (const json::exception& e) {
        std::string what = e.what();
        // The library's messages open with a bracketed identifier. Everything up to the first "] "
        // is cut, leaving the part that tells the position and the problem.
        if (auto close = what.find("] "); close != std::string::npos) what.erase(0, close + 2);
        error = file.string() + ": not valid JSON: " + engine::printable(what);
        return false;
    }

    // Filled locally, so a field error halfway through cannot leave a mixture of old and new
    // values in `out`.
    LevelDescription level;
    level.file = file;
    try {
        read_level(root, level);
    } catch (const FieldError& e) {
        // Field and problem can both quote text from the file, such as an unknown key or mesh
        // name, so both go through printable.
        error =
            file.string() + ": " + engine::printable(e.field) + ": " + engine::printable(e.problem);
        return false;
    }
    out = std::move(level);
    return true;
}

// Loads the whole set or nothing: the first bad file, repeated number or gap ends the load with
// `error` set and `out` as it was.
bool read_level_folder(const std::filesystem::path& dir, std::vector<LevelDescription>& out,
                       std::string& error) {
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    // The error_code forms report through ec instead of throwing. A failure to open or to advance
    // ends the loop and is picked up by the test after it. Subfolders are not entered.
    for (std::filesystem::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        // The comparison is case-sensitive, so a name ending in ".JSON" is passed over.
        if (it->path().extension() == ".json") files.push_back(it->path());
    }
    if (ec) {
        error = dir.string() + ": cannot list the level folder: " + ec.message();
        return false;
    }
    if (files.empty()) {
        error = dir.string() + ": holds no level files (*.json)";
        return false;
    }

    // Folder listings come in no fixed order; the map sorts the levels by number whatever the
    // files are called.
    std::map<int, LevelDescription> by_number;
    for (const auto& file : files) {
        LevelDescription level;
        if (!read_level_file(file, level, error)) return false;
        // On a repeated number the map keeps the level read first, so the message can name both
        // files.
        auto [it, fresh] = by_number.try_emplace(level.level, level);
        if (!fresh) {
            error = file.string() + ": level: " + std::to_string(level.level) +
                    " is also used by " + it->second.file.filename().string();
            return false;
        }
    }
    int expected = 1;
    for (auto& [number, level] : by_number) {
        // With levels 1, 2 and 4, the third step expects 3, meets 4 and reports level 3 as
        // missing. Only the first gap is named.
        if (number != expected) {
            error = dir.string() + ": level " + std::to_string(expected) +
                    " is missing (the numbers must run 1, 2, 3, ... without gaps)";
            return false;
        }
        ++expected;
    }

    // Reached only when every check has passed. With no gaps, the level numbered n lands at index
    // n - 1.
    out.clear();
    for (auto& [number, level] : by_number) out.push_back(std::move(level));
    return true;
}
