#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "driving/level_description.hpp"
#include "driving/level_file.hpp"
#include "driving/level_table.hpp"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

// Builds one course under `parent`. Its root has the shape the level manager and the finish
// step rely on:
//   child 0 "Markers": child 0 "InPlay" (child 0 "Guide", child 1 "GuideAlt", hidden),
//                      child 1 "Completed" (hidden)
//   child 1 "Obstacles" (tag "Finish" each), child 2 "FinishZone" (tag "Respawn"),
//   child 3 "TutorialZones" (tag "tutorial" each), child 4 "Traffic" (each car tagged
//   "Finish", driving round its own route), child 5 "Fence" (untagged panels round the play
//   area); the root's ReferenceRoute holds the route a careful driver takes
engine::SceneObject& build_course(engine::Scene& scene, engine::SceneObject& parent,
                                  const LevelDescription& level);

// Reads the folder and builds every course (hidden) under `courses_parent`.
bool build_levels(engine::Scene& scene, const std::filesystem::path& dir,
                  engine::SceneObject& courses_parent, LevelTable& out, std::string& error);
