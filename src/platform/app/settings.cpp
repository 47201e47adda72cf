#include "platform/app/settings.hpp"

namespace engine {

Settings Settings::load_or_create(const std::filesystem::path&, Log&) {
    return Settings{};
}

std::optional<Settings> Settings::parse(std::string_view, std::string&) {
    return Settings{};
}

std::string Settings::to_json() const {
    return "{}";
}

}  // namespace engine
