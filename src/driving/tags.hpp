#pragma once

// The tags the game's objects carry; the steps that find or tell objects apart by tag use
// these. The engine's own (the main camera's) is engine::Camera::main_tag.
namespace tags {

// Every obstacle and traffic car of a course: touching one fails the level.
inline constexpr const char* obstacle = "Finish";
// The finish zone of a course: entering it completes the level.
inline constexpr const char* finish_zone = "Respawn";
// A course's tutorial zones: entering one shows the gear hint.
inline constexpr const char* tutorial_zone = "tutorial";
// Each player car, shown or hidden.
inline constexpr const char* player = "Player";
// The driving controls' object: the dashboard and the on-screen buttons.
inline constexpr const char* game_controller = "GameController";
// The rear camera of each player car.
inline constexpr const char* back_camera = "BackCamera";
// The guide markers of a course, which cull against the main camera with the obstacles.
inline constexpr const char* scenery = "Scenery";

}  // namespace tags
