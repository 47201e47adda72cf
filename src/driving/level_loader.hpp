#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "driving/level_description.hpp"
#include "driving/level_table.hpp"

namespace engine {
class Scene;
class SceneObject;
}  // namespace engine

// Reads one level file. On failure `error` is one line naming the file and the field.
bool read_level_file(const std::filesystem::path& file, LevelDescription& out, std::string& error);

// Reads every *.json file of `dir`; their "level" numbers must run 1, 2, ... without gaps.
// Nothing is built when any file is broken.
bool read_level_folder(const std::filesystem::path& dir, std::vector<LevelDescription>& out,
                       std::string& error);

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
