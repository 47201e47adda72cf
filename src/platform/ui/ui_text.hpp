#pragma once
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>

namespace engine {

// The UI's texts in the player's language: the game keeps its English by key in one table,
// and a translation is one JSON file of those keys to their text. A text the translation
// leaves out stays English.
class UiText {
public:
    // Reads `file`; a key not among `keys`, a value that is not text or a file that is not
    // one JSON object leaves the texts as they were and says why in `error`, naming the file.
    bool load(const std::filesystem::path& file, std::span<const std::string_view> keys,
              std::string& error);
    // The translation of `key`; nullptr when there is none.
    const std::string* find(std::string_view key) const;
    void clear() { texts_.clear(); }

    // The language the environment asks for (LANGUAGE, LC_ALL, LC_MESSAGES, LANG, the first
    // set), as its two or three lowercase letters; nothing for English, C and POSIX or a
    // value that is not a language code.
    static std::optional<std::string> language(std::string_view languages, std::string_view all,
                                               std::string_view messages, std::string_view lang);

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    std::unordered_map<std::string, std::string, Hash, std::equal_to<>> texts_;
};

}  // namespace engine
