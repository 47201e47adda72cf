/*
 * Loads a JSON table of texts, looks texts up by key, and picks a language code out of locale
 * strings. A load checks each entry against the caller's keys and replaces the stored table only
 * at the end, so lookups see either the old table or the whole new one.
 */
#include "platform/ui/ui_text.hpp"

#include <algorithm>
#include <fstream>
#include <iterator>

#include <nlohmann/json.hpp>

namespace engine {

bool UiText::load(const std::filesystem::path& file, std::span<const std::string_view> keys,
                  std::string& error) {
    const std::string name = file.string();
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = name + ": cannot be read";
        return false;
    }
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // With exceptions off, malformed JSON comes back as a discarded value, which the next test
    // turns into an error.
    const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        error = name + ": not one JSON object of text keys to texts";
        return false;
    }
    decltype(texts_) texts;
    for (const auto& [key, value] : root.items()) {
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
            error = name + ": \"" + key + "\" is not a text of the game";
            return false;
        }
        if (!value.is_string()) {
            error = name + ": \"" + key + "\" must be a text in quotes";
            return false;
        }
        texts.emplace(key, value.get<std::string>());
    }
    texts_ = std::move(texts);
    return true;
}

// Points into the table, so a later successful load or a clear leaves the pointer dangling.
const std::string* UiText::find(std::string_view key) const {
    const auto it = texts_.find(key);
    return it == texts_.end() ? nullptr : &it->second;
}

std::optional<std::string> UiText::language(std::string_view languages, std::string_view all,
                                            std::string_view messages, std::string_view lang) {
    // LANGUAGE is a list, "ru:en"; the others one locale, "ru_RU.UTF-8".
    std::string_view asked = languages.substr(0, languages.find(':'));
    for (std::string_view v : {all, messages, lang}) {
        if (!asked.empty()) break;
        asked = v;
    }
    // "ru_RU.UTF-8" is cut at the underscore to "ru"; without a separator the whole value stays.
    // "C" and "POSIX" then fail the length test and give no language.
    const std::size_t end = asked.find_first_of("_.@");
    const std::string_view code = asked.substr(0, end);
    const bool letters =
        code.size() >= 2 && code.size() <= 3 &&
        std::all_of(code.begin(), code.end(), [](char c) { return c >= 'a' && c <= 'z'; });
    if (!letters || code == "en") return std::nullopt;
    return std::string(code);
}

}  // namespace engine
