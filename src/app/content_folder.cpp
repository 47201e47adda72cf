/*
 * Finds the read-only data by looking for a levels folder near the running executable, and names
 * both places it tried when neither has one.
 */
#include "app/content_folder.hpp"

#include <SDL.h>

#include <system_error>
#include <vector>

namespace {

std::filesystem::path executable_folder() {
    std::error_code ec;
    // The link leads to the binary itself, so the working directory does not matter; where it
    // cannot be read, SDL is asked instead.
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) return exe.parent_path();
    char* base = SDL_GetBasePath();
    if (base == nullptr) return std::filesystem::current_path(ec);
    std::filesystem::path p(base);
    SDL_free(base);
    return p;
}

std::vector<std::filesystem::path> content_folder_candidates(const std::filesystem::path& exe_dir) {
    // For a binary in /opt/g/bin the second candidate becomes /opt/g/share/conedrive.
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
