#pragma once
#include <string>

class CourseDriver;

// Whether a course can be left. On a 10 cm grid over the course, a disc as wide as the car's
// body (it fits inside the body at any pose, so where the disc cannot go the car cannot)
// moves from the spawn without overlapping a standing obstacle or the fence; a cell counts
// as open when any point of it may be, and the finish zone ends the drive. The course is
// sealed when the disc never gets more than 8 m from the route (save on a road the route
// crosses), and when at every metre of the route the line across it, from the obstacle on
// one side to the one on the other (each within 12 m), cuts every way from the spawn to the
// finish. No line is drawn across a road with traffic, within 4 m of a change of gear or of
// the end, or where it would meet another stretch of the route (a turn in three moves).
struct CourseSeal {
    bool sealed = false;
    std::string leak;  // where the way round the course is, when not sealed
    int cuts = 0;      // the cross-sections that were cut
    int places = 0;    // the metres of route
};
CourseSeal check_seal(const CourseDriver& course);

// Whether the car, driven straight on from the spawn, reaches the finish before its body
// touches a standing obstacle or the fence: a course that needs no steering.
bool finish_straight_ahead(const CourseDriver& course);
