/*
 * Turns level descriptions into courses of scene objects with meshes, colliders, triggers and
 * moving traffic. There are two ways in: one builds a whole course at once, the other reads a
 * folder, makes a hidden root per level and leaves the contents to a callback that runs later.
 * Both go through the same content builder, so a course has the same child order either way. The
 * route component goes on the root separately from the contents, so a deferred course already has
 * it while still empty. Helpers place an object first and then add its body, because the body step
 * adjusts the position already set.
 */
#include "driving/level_loader.hpp"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "driving/move_with_waypoint.hpp"
#include "driving/reference_route.hpp"
#include "platform/physics/box_collider.hpp"
#include "platform/physics/cone_collider.hpp"
#include "platform/render/material.hpp"
#include "platform/render/mesh_renderer.hpp"
#include "platform/scene/scene.hpp"
#include "platform/scene/scene_object.hpp"
#include "presentation/art/game_art.hpp"

namespace {

using Obstacle = LevelDescription::Obstacle;
using Zone = LevelDescription::Zone;
using Marker = LevelDescription::Marker;
using Traffic = LevelDescription::Traffic;

// One name serves twice, to look up the mesh and to name the material.
void add_renderer(engine::SceneObject& object, const std::string& mesh, const glm::vec4& color) {
    object.add_component<engine::MeshRenderer>(GameArt::find_mesh(mesh),
                                               engine::Material::make(mesh, color));
}

// The size goes into the collider and not into the object's scale, unlike the solid boxes below,
// which scale a unit cube.
void add_trigger(engine::SceneObject& object, const glm::vec3& size) {
    auto& zone = object.add_component<engine::BoxCollider>();
    zone.size = size;
    zone.is_trigger = true;
}

// Obstacles stand on the ground at their position and have no body of their own, so
// physics treats them as fixed. A cone's mesh stands on its origin; a box or barrier is a
// unit cube centred on its origin, so its object is raised by half its height and scaled.
void add_obstacle_body(engine::SceneObject& object, LevelDescription::ObstacleKind kind,
                       const glm::vec3& size, const glm::vec4& color) {
    // A cone's object is neither raised nor scaled. Its collider is lifted by half the height
    // instead, so its base meets the origin where the mesh stands. The radius comes from the width
    // alone; size.z plays no part.
    if (kind == LevelDescription::ObstacleKind::cone) {
        auto& cone = object.add_component<engine::ConeCollider>();
        cone.radius = size.x * 0.5f;
        cone.height = size.y;
        cone.center = {0.0f, size.y * 0.5f, 0.0f};
        auto material = engine::Material::make("Cone", color);
        material->candy_color = {0.95f, 0.95f, 0.95f, 1.0f};
        object.add_component<engine::MeshRenderer>(GameArt::mesh(GameMesh::cone), material);
        return;
    }
    // Adds to the position that place() has set, so place() must run first; the other way round it
    // would overwrite the lift and sink the box by half its height. A default barrier is 1.0 high
    // and is raised by 0.5.
    object.transform().set_local_position(object.transform().local_position() +
                                          glm::vec3(0.0f, size.y * 0.5f, 0.0f));
    object.transform().set_local_scale(size);
    // The collider stays a unit cube because the object's scale already carries the size; giving
    // it the size as well would apply it twice.
    object.add_component<engine::BoxCollider>().size = glm::vec3(1.0f);
    const char* name = kind == LevelDescription::ObstacleKind::box ? "Box" : "Barrier";
    object.add_component<engine::MeshRenderer>(engine::MeshShape::box,
                                               engine::Material::make(name, color));
}

// Sizes of the obstacle kinds when the level does not give one (metres: width, height,
// depth before the yaw turns it).
glm::vec3 default_size(LevelDescription::ObstacleKind kind) {
    switch (kind) {
        case LevelDescription::ObstacleKind::cone:
            return {0.45f, 0.75f, 0.45f};
        case LevelDescription::ObstacleKind::barrier:
            return {2.0f, 1.0f, 0.5f};
        case LevelDescription::ObstacleKind::box:
            return {1.0f, 1.0f, 1.0f};
    }
    // Reached only by a value outside the named kinds. The switch has no default label, so
    // compilers that warn about unhandled enumerators can point out a newly added kind.
    return glm::vec3(1.0f);
}

glm::vec4 default_color(LevelDescription::ObstacleKind kind) {
    switch (kind) {
        case LevelDescription::ObstacleKind::cone:
            return {1.0f, 0.45f, 0.05f, 1.0f};
        case LevelDescription::ObstacleKind::barrier:
            return {0.92f, 0.92f, 0.92f, 1.0f};
        case LevelDescription::ObstacleKind::box:
            return {0.62f, 0.44f, 0.24f, 1.0f};
    }
    return glm::vec4(1.0f);
}

// Supplies the start of each obstacle's object name, to which the content builder adds a running
// number.
const char* kind_name(LevelDescription::ObstacleKind kind) {
    switch (kind) {
        case LevelDescription::ObstacleKind::cone:
            return "cone";
        case LevelDescription::ObstacleKind::barrier:
            return "barrier";
        case LevelDescription::ObstacleKind::box:
            return "box";
    }
    return "box";
}

// Replaces the local position and rotation outright, so later offsets must come after it. The yaw
// is in degrees and turns about the vertical axis.
void place(engine::SceneObject& object, const glm::vec3& position, float yaw) {
    object.transform().set_local_position(position);
    object.transform().set_local_euler_angles({0.0f, yaw, 0.0f});
}

void build_markers(engine::Scene& scene, engine::SceneObject& parent,
                   const std::vector<Marker>& markers) {
    for (const Marker& marker : markers) {
        engine::SceneObject& object = scene.create_object(marker.mesh, &parent);
        place(object, marker.position, marker.yaw);
        object.transform().set_local_scale(marker.scale);
        add_renderer(object, marker.mesh, marker.color);
    }
}

engine::SceneObject& build_zone(engine::Scene& scene, engine::SceneObject& parent,
                                const std::string& name, const char* tag, const Zone& zone) {
    engine::SceneObject& object = scene.create_object(name, &parent);
    object.set_tag(tag);
    place(object, zone.position, zone.yaw);
    add_trigger(object, zone.size);
    return object;
}

// The car stands on its route's first point facing the second; its waypoints sit beside it
// under the course, not under the car, so they stay put while it drives.
void build_traffic(engine::Scene& scene, engine::SceneObject& parent, const Traffic& traffic,
                   int index) {
    // The index keeps the route and car names of one course apart and pairs them: TrafficRoute0
    // belongs to TrafficCar0.
    const std::string number = std::to_string(index);
    engine::SceneObject& route = scene.create_object("TrafficRoute" + number, &parent);
    std::vector<engine::SceneObject*> waypoints;
    for (std::size_t i = 0; i < traffic.route.size(); ++i) {
        engine::SceneObject& point = scene.create_object("Waypoint" + std::to_string(i), &route);
        point.transform().set_local_position(traffic.route[i]);
        waypoints.push_back(&point);
    }

    engine::SceneObject& car = scene.create_object("TrafficCar" + number, &parent);
    car.set_tag("Finish");
    // The route must hold at least one point, since front() on an empty vector is undefined. With
    // exactly one point the car keeps its default rotation.
    car.transform().set_local_position(traffic.route.front());
    if (traffic.route.size() > 1) {
        const glm::vec3 ahead = traffic.route[1] - traffic.route[0];
        // Only the ground-plane distance counts, so a second point directly above or on the first
        // gives no heading and the rotation is left alone.
        if (glm::length(glm::vec2(ahead.x, ahead.z)) > 1e-4f) {
            // With x as the first argument, yaw 0 looks along +z. A step of (5, 0, 0) gives
            // atan2(5, 0), which is 90 degrees.
            const float yaw = glm::degrees(std::atan2(ahead.x, ahead.z));
            car.transform().set_local_euler_angles({0.0f, yaw, 0.0f});
        }
    }
    auto& body = car.add_component<engine::BoxCollider>();
    body.size = {1.8f, 1.2f, 4.3f};
    // The box is 1.2 high and centred at 0.75, so it spans 0.15 to 1.35 above the car's origin.
    body.center = {0.0f, 0.75f, 0.0f};
    auto material = engine::Material::make("TrafficCar", traffic.color);
    car.add_component<engine::MeshRenderer>(GameArt::mesh(GameMesh::car), material);
    auto& mover = car.add_component<MoveWithWaypoint>();
    mover.moveSpeed = traffic.speed;
    mover.rotateSpeed = traffic.turn;
    mover.findNextDist = traffic.arrival;
    mover.waypoints = std::move(waypoints);
}

// Fence panels stand just outside the play area. They carry no obstacle tag: the car stops
// against them and the attempt goes on.
void build_fence(engine::Scene& scene, engine::SceneObject& parent,
                 const LevelDescription::Fence& fence) {
    constexpr float height = 0.9f;
    constexpr float thickness = 0.3f;
    // The fence corners are 2D: their y is the scene's z, as the panel positions below show.
    const glm::vec2 centre = (fence.min + fence.max) * 0.5f;
    const glm::vec2 span = fence.max - fence.min;
    // Each panel's inner face lies on the boundary, and the two x-side panels run one thickness
    // past each end to close the corners. For min (-10, -5) and max (10, 5), the left panel is
    // centred at x = -10.15 and is 10.6 long, while the panels along x are 20 long and centred at
    // z = -5.15 and 5.15.
    const struct {
        glm::vec2 at;
        glm::vec2 size;
    } sides[] = {
        {{fence.min.x - thickness * 0.5f, centre.y}, {thickness, span.y + 2.0f * thickness}},
        {{fence.max.x + thickness * 0.5f, centre.y}, {thickness, span.y + 2.0f * thickness}},
        {{centre.x, fence.min.y - thickness * 0.5f}, {span.x, thickness}},
        {{centre.x, fence.max.y + thickness * 0.5f}, {span.x, thickness}},
    };
    auto material = engine::Material::make("Fence", glm::vec4(0.82f, 0.22f, 0.16f, 1.0f));
    int count = 0;
    for (const auto& side : sides) {
        engine::SceneObject& panel =
            scene.create_object("FencePanel" + std::to_string(count++), &parent);
        panel.transform().set_local_position({side.at.x, height * 0.5f, side.at.y});
        panel.transform().set_local_scale({side.size.x, height, side.size.y});
        panel.add_component<engine::BoxCollider>().size = glm::vec3(1.0f);
        panel.add_component<engine::MeshRenderer>(engine::MeshShape::box, material);
    }
}

}  // namespace

void build_course_content(engine::Scene& scene, engine::SceneObject& root,
                          const LevelDescription& level) {
    // Children are found by index, so the order of creation here is part of the contract. Each
    // container is made even when the level has nothing to put in it.
    engine::SceneObject& markers = scene.create_object("Markers", &root);
    engine::SceneObject& in_play = scene.create_object("InPlay", &markers);
    engine::SceneObject& guide = scene.create_object("Guide", &in_play);
    engine::SceneObject& guide_alt = scene.create_object("GuideAlt", &in_play);
    engine::SceneObject& completed = scene.create_object("Completed", &markers);
    build_markers(scene, guide, level.guide);
    build_markers(scene, guide_alt, level.guide_alt);
    build_markers(scene, completed, level.completed);
    guide_alt.set_active(false);
    completed.set_active(false);

    engine::SceneObject& obstacles = scene.create_object("Obstacles", &root);
    // The number runs across all kinds, so a cone, a box and a cone become cone0, box1 and cone2.
    int count = 0;
    for (const Obstacle& obstacle : level.obstacles) {
        const char* kind = kind_name(obstacle.kind);
        engine::SceneObject& object =
            scene.create_object(std::string(kind) + std::to_string(count++), &obstacles);
        // Obstacles and traffic cars carry the tag "Finish", while the finish zone itself carries
        // "Respawn"; don't swap them on the strength of the words.
        object.set_tag("Finish");
        place(object, obstacle.position, obstacle.yaw);
        add_obstacle_body(object, obstacle.kind,
                          obstacle.size.value_or(default_size(obstacle.kind)),
                          obstacle.color.value_or(default_color(obstacle.kind)));
    }

    build_zone(scene, root, "FinishZone", "Respawn", level.finish);
    engine::SceneObject& tutorials = scene.create_object("TutorialZones", &root);
    for (std::size_t i = 0; i < level.tutorial_zones.size(); ++i) {
        build_zone(scene, tutorials, "TutorialZone" + std::to_string(i), "tutorial",
                   level.tutorial_zones[i]);
    }
    engine::SceneObject& traffic = scene.create_object("Traffic", &root);
    for (std::size_t i = 0; i < level.traffic.size(); ++i) {
        build_traffic(scene, traffic, level.traffic[i], static_cast<int>(i));
    }
    // The container exists even without a fence, so child 5 is there for every course.
    engine::SceneObject& fence = scene.create_object("Fence", &root);
    if (level.fence) build_fence(scene, fence, *level.fence);
}

namespace {

// Shared by both ways of building, so a course's root gets the same name from either.
engine::SceneObject& course_root(engine::Scene& scene, engine::SceneObject& parent,
                                 const LevelDescription& level) {
    return scene.create_object("Level" + std::to_string(level.level), &parent);
}

void add_route(engine::SceneObject& root, const LevelDescription& level) {
    auto& route = root.add_component<ReferenceRoute>();
    route.points = level.route;
    route.family = level.family;
}

// The floors named by the levels of `level`'s family, in level order; a level without a
// family keeps to its own.
std::vector<std::string> family_floors(const std::vector<LevelDescription>& all,
                                       const LevelDescription& level) {
    if (level.family.empty()) return {level.floor_texture};
    std::vector<std::string> floors;
    for (const LevelDescription& other : all) {
        if (other.family != level.family) continue;
        // Keeps the first appearance of each floor: family levels with floors A, B, A give A, B.
        if (std::find(floors.begin(), floors.end(), other.floor_texture) == floors.end()) {
            floors.push_back(other.floor_texture);
        }
    }
    return floors;
}

}  // namespace

engine::SceneObject& build_course(engine::Scene& scene, engine::SceneObject& parent,
                                  const LevelDescription& level) {
    engine::SceneObject& root = course_root(scene, parent, level);
    build_course_content(scene, root, level);
    add_route(root, level);
    return root;
}

bool build_levels(engine::Scene& scene, const std::filesystem::path& dir,
                  engine::SceneObject& courses_parent, LevelTable& out, std::string& error,
                  const CourseDressing& dress) {
    std::vector<LevelDescription> descriptions;
    // A failed read returns before any object is created and leaves `out` as it was.
    if (!read_level_folder(dir, descriptions, error)) return false;

    LevelTable table;
    for (std::size_t i = 0; i < descriptions.size(); ++i) {
        const LevelDescription& level = descriptions[i];
        engine::SceneObject& root = course_root(scene, courses_parent, level);
        root.set_active(false);
        // Most courses are never played in a session; each is built when first shown.
        root.defer_content([level, dress, i](engine::SceneObject& course) {
            build_course_content(course.scene(), course, level);
            // An empty std::function throws when called, and the default argument is empty, hence
            // the test. Dressing comes last so that it finds the finished course.
            if (dress) dress(course, i);
        });
        add_route(root, level);
        // The rows and the two camera lists grow together, one entry per level, so one index fits
        // all three. The floor list holds distinct names and does not share that index.
        table.rows.push_back(levels{&root, level.spawn, family_floors(descriptions, level)});
        table.mapcampos.push_back(level.map_camera_position);
        table.mapcamrot.push_back(level.map_camera_rotation);
        if (std::find(table.floor_texs.begin(), table.floor_texs.end(), level.floor_texture) ==
            table.floor_texs.end()) {
            table.floor_texs.push_back(level.floor_texture);
        }
    }
    // The table is handed over whole at the end, replacing whatever `out` held.
    out = std::move(table);
    return true;
}
