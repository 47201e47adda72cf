#pragma once
#include <cstddef>
#include <filesystem>
#include <functional>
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
//   child 1 "Obstacles" (each tagged tags::obstacle), child 2 "FinishZone" (tags::finish_zone),
//   child 3 "TutorialZones" (each tags::tutorial_zone), child 4 "Traffic" (each car tagged
//   tags::obstacle, driving round its own route), child 5 "Fence" (untagged panels round the play
//   area); the root's ReferenceRoute holds the route a careful driver takes
engine::SceneObject& build_course(engine::Scene& scene, engine::SceneObject& parent,
                                  const LevelDescription& level);
// The children of that shape under an existing root (which gets no route).
void build_course_content(engine::Scene& scene, engine::SceneObject& root,
                          const LevelDescription& level);

// What a scene adds to a course of its own once the course is built: its index in the
// folder's level order.
using CourseDressing = std::function<void(engine::SceneObject& course, std::size_t index)>;

// Reads the folder and makes every course's root (hidden, with its ReferenceRoute) under
// `courses_parent`; the rest of a course, then `dress`, is built the first time the course
// is shown (engine::SceneObject::build_content builds it before that).
bool build_levels(engine::Scene& scene, const std::filesystem::path& dir,
                  engine::SceneObject& courses_parent, LevelTable& out, std::string& error,
                  const CourseDressing& dress = {});
