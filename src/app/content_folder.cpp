/*
 * Finds the folder that holds the game's levels. It works out the program's own folder, builds a
 * short ordered list of places relative to it, and returns the first with a levels folder inside;
 * when none has one, the error names them all.
 */
#include "app/content_folder.hpp"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <system_error>
#include <vector>

namespace {

std::filesystem::path executable_folder() {
#ifdef __EMSCRIPTEN__
    // Under node the runner sees the host's files and sits beside its content; a page has
    // its content preloaded at the root.
    return emscripten_run_script_string("typeof __dirname === 'string' ? __dirname : '/'");
#endif
    std::error_code ec;
    // This link names the running program wherever it was started from. Where it can't be read,
    // SDL's answer is used, then the current folder.
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) return exe.parent_path();
    char* base = SDL_GetBasePath();
    if (base == nullptr) return std::filesystem::current_path(ec);
    std::filesystem::path p(base);
    SDL_free(base);
    return p;
}

std::vector<std::filesystem::path> content_folder_candidates(const std::filesystem::path& exe_dir) {
    std::vector<std::filesystem::path> candidates{exe_dir / "content"};
    for (const char* from_bin :
         {CONEDRIVE_CONTENT_FROM_BIN, "../share/conedrive", "../share/games/conedrive"}) {
        // Normalising turns /usr/bin/../share/conedrive into /usr/share/conedrive, so a build
        // setting that matches a fixed path is spotted as a duplicate and listed once.
        const auto folder = (exe_dir / from_bin).lexically_normal();
        if (std::find(candidates.begin(), candidates.end(), folder) == candidates.end()) {
            candidates.push_back(folder);
        }
    }
    return candidates;
}

}  // namespace

std::optional<std::filesystem::path> find_content_folder(std::string& error) {
    const auto candidates = content_folder_candidates(executable_folder());
    for (const auto& folder : candidates) {
        std::error_code ec;
        // Asking for levels inside keeps an empty content folder from ending the search.
        if (std::filesystem::is_directory(folder / "levels", ec)) return folder;
    }
    error = "the game's levels are missing: looked in";
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        // Three folders read as "looked in A, B and C".
        error += (i == 0                       ? " "
                  : i + 1 == candidates.size() ? " and "
                                               : ", ") +
                 candidates[i].string();
    }
    error += "; reinstall the game";
    return std::nullopt;
}
