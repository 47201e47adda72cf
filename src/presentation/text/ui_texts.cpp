/*
 * Looks up a text by key, falls back to English when no translation is found, and fills its
 * placeholders from left to right.
 */
#include "presentation/text/ui_texts.hpp"

#include "platform/app/application.hpp"

std::string ui_text(TextKey key, std::initializer_list<std::string_view> values) {
    const ui_texts::Row& row = ui_texts::rows[key.index];
    const std::string* translated = engine::app().text().find(row.key);
    std::string text = translated != nullptr ? *translated : std::string(row.english);
    std::size_t at = 0;
    for (const std::string_view value : values) {
        at = text.find("{}", at);
        // Values left over are dropped; placeholders left over stay in the text as they are.
        if (at == std::string::npos) break;
        text.replace(at, 2, value);
        // Moves past the inserted value, so a "{}" inside it is not filled in turn.
        at += value.size();
    }
    return text;
}

namespace {

// index_of returns the first match, so a second row with the same key could not be reached.
consteval bool keys_are_unique() {
    for (std::size_t i = 0; i < std::size(ui_texts::rows); ++i) {
        for (std::size_t j = i + 1; j < std::size(ui_texts::rows); ++j) {
            if (ui_texts::rows[i].key == ui_texts::rows[j].key) return false;
        }
    }
    return true;
}
static_assert(keys_are_unique(), "two rows of ui_texts::rows share a key");

}  // namespace
