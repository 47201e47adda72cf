/*
 * Steps one build through repeated calls: it is started once, polled, then finished once, after
 * which either program_ or failed_ makes every further call return at the top.
 */
#include "platform/render/gl_second_program.hpp"

namespace engine {

std::string GlSecondProgram::build(GlProgramCache& programs, const char* name,
                                   std::string_view vertex, std::string_view fragment) {
    if (program_ || failed_) return {};
    if (!started_) {
        pending_ = programs.begin(name, std::string(vertex), std::string(fragment));
        started_ = true;
    }
    if (!pending_.done()) return {};
    std::string error;
    program_ = programs.finish(pending_, error);
    failed_ = !program_;
    return error;
}

}  // namespace engine
