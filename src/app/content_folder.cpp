#include "app/content_folder.hpp"

#include <SDL.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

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
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) return exe.parent_path();
    char* base = SDL_GetBasePath();
    if (base == nullptr) return std::filesystem::current_path(ec);
    std::filesystem::path p(base);
    SDL_free(base);
    return p;
}

std::vector<std::filesystem::path> content_folder_candidates(const std::filesystem::path& exe_dir) {
    return {exe_dir / "content", (exe_dir / ".." / "share" / "conedrive").lexically_normal()};
}

}  // namespace

std::optional<std::filesystem::path> find_content_folder(std::string& error) {
    const auto candidates = content_folder_candidates(executable_folder());
    for (const auto& folder : candidates) {
        std::error_code ec;
        if (std::filesystem::is_directory(folder / "levels", ec)) return folder;
    }
    error = "the game's levels are missing: looked in " + candidates[0].string() + " and " +
            candidates[1].string() + "; reinstall the game";
    return std::nullopt;
}
