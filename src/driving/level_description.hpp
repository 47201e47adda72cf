#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/vehicle/route_point.hpp"

// One level as its file describes it, before anything is put into a scene.
struct LevelDescription {
    enum class ObstacleKind { cone, barrier, box };

    struct Obstacle {
        ObstacleKind kind = ObstacleKind::cone;
        glm::vec3 position{0.0f};
        float yaw = 0.0f;                // degrees about Y
        std::optional<glm::vec3> size;   // boxes and barriers; none: the kind's own size
        std::optional<glm::vec4> color;  // none: the kind's own colour
    };

    struct Zone {
        glm::vec3 position{0.0f};
        glm::vec3 size{1.0f};
        float yaw = 0.0f;
    };

    // A decoration shown or hidden with its marker set (arrows, flags, banners).
    struct Marker {
        std::string mesh;
        glm::vec3 position{0.0f};
        float yaw = 0.0f;
        glm::vec3 scale{1.0f};
        glm::vec4 color{1.0f};
    };

    // A car driving a closed loop through `route`, an obstacle like any other.
    struct Traffic {
        std::vector<glm::vec3> route;  // waypoints; the car starts on the first
        float speed = 0.0f;            // metres per second
        float turn = 2.0f;             // fraction of the remaining turn made per second
        float arrival = 2.0f;          // metres: closer than this reaches a waypoint
        glm::vec4 color{0.2f, 0.45f, 0.9f, 1.0f};
    };

    // The play area's edge: a fence round the rectangle from `min` to `max` on the ground.
    struct Fence {
        glm::vec2 min{0.0f};  // x, z
        glm::vec2 max{0.0f};
    };

    std::filesystem::path file;
    int level = 0;  // as the player sees it: 1 for the first row of the table
    std::string name;
    std::string family;  // the kind of course, for designers and the difficulty table
    std::string floor_texture;
    glm::vec3 spawn{0.0f};
    glm::vec3 map_camera_position{0.0f};
    glm::vec3 map_camera_rotation{0.0f};  // Euler angles, degrees
    std::vector<Obstacle> obstacles;
    Zone finish;
    std::vector<Zone> tutorial_zones;
    std::vector<Traffic> traffic;
    std::vector<Marker> guide;      // shown while the level is played
    std::vector<Marker> guide_alt;  // swapped in for `guide` by a finish
    std::vector<Marker> completed;  // shown once the level is finished
    std::optional<Fence> fence;
    std::vector<engine::RoutePoint> route;  // what a careful driver follows, spawn to finish
};
