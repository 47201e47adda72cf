#pragma once
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>

// Every text the game shows a player, by key, in English. A translation is one JSON file of
// these keys to their text, content/text/<language>.json (README, "Translations"); what it
// leaves out stays English. A new text is one row here and `ui_text("its_key")` where it is
// shown; `{}` in a text stands for a value filled in, in order. A key that is not a row does
// not compile.
namespace ui_texts {

struct Row {
    std::string_view key;
    std::string_view english;
};

inline constexpr Row rows[] = {
    {"cone_drive", "CONE DRIVE"},
    {"your_privacy", "Your privacy"},
    {"consent_text", "Your play events are kept on this device only."},
    {"privacy_policy", "Privacy policy"},
    {"accept", "Accept"},
    {"loading", "Loading..."},
    {"your_car", "Your car"},
    {"map", "Map"},
    {"drive", "DRIVE"},
    {"map_button", "MAP"},
    {"opt", "OPT"},
    {"how_was_this_level", "How was this level?"},
    {"too_easy", "Too easy"},
    {"too_hard", "Too hard"},
    {"feedback_thanks", "Thanks for your feedback!"},
    {"how_to_drive", "How to drive"},
    {"tutorial_text", "Reach the green zone without touching a cone."},
    {"play", "PLAY"},
    {"options", "Options"},
    {"privacy", "Privacy"},
    {"rate", "Rate"},
    {"more", "More"},
    {"quit", "Quit"},
    {"plus_100_cones", "+100 cones"},
    {"store", "Store"},
    {"lucky_wheel", "Lucky wheel"},
    {"already_rated", "Thanks, you already rated us!"},
    {"select_level", "Select level"},
    {"back", "Back"},
    {"skip_level", "Skip level"},
    {"privacy_text", "Your play events stay on this device. Nothing is sent anywhere."},
    {"ok", "OK"},
    {"quit_the_game", "Quit the game?"},
    {"yes", "Yes"},
    {"no", "No"},
    {"your_cones", "Your cones"},
    {"watch_video_100", "Watch video: +100"},
    {"last_level", "Last level"},
    {"last_level_text", "The last level cannot be skipped."},
    {"triple_reward", "Triple reward!"},
    {"watch_video_200", "Watch video: +200"},
    {"no_thanks", "No thanks"},
    {"need_a_hand", "Need a hand?"},
    {"collision_help_text", "Watch a video to get two free touches."},
    {"never_ask", "Never ask"},
    {"enjoying_cone_drive", "Enjoying Cone Drive?"},
    {"thank_you", "Thank you"},
    {"rate_us", "Rate us"},
    {"level_failed", "Level Failed"},
    {"restart", "Restart"},
    {"home", "Home"},
    {"skip", "Skip"},
    {"revive", "Revive"},
    {"level_completed", "Level Completed"},
    {"next", "Next"},
    {"paused", "Paused"},
    {"resume", "Resume"},
    {"continue", "Continue?"},
    {"watch_video", "Watch video"},
    {"revive_200_cones", "200 cones"},
    {"disk_full_text", "The disk is full: progress is not being saved until space is free"},
    {"one_more_spin", "One more spin?"},
    {"free_spin_used_text",
     "Today's free spin is used. Watch a video for one more turn of the wheel."},
    {"free_spin", "Free spin"},
    {"exchange_coins", "Exchange coins"},
    {"exchange", "Exchange"},
    {"exchange_x2", "Exchange x2"},
    {"lucky_wheel_title", "LUCKY WHEEL"},
    {"spin", "SPIN"},
    {"controls", "Controls"},
    {"buttons_mode", "Buttons"},
    {"wheel_mode", "Wheel"},
    {"gamepad_mode", "Gamepad"},
    {"hand", "Hand"},
    {"left", "Left"},
    {"right", "Right"},
    {"vibration", "Vibration"},
    {"vibrate", "Vibrate"},
    {"on", "On"},
    {"off", "Off"},
    {"sound", "Sound"},
    {"music", "Music"},
    {"effects", "Effects"},
    {"render_scale", "3D scale"},
    {"auto_scale", "Auto"},
    {"next_track", "Next track"},
    {"change_key", "Change"},
    {"keys", "Keys"},
    {"reset_keys", "Reset keys"},
    {"gas", "Gas"},
    {"brake", "Brake"},
    {"steer_left", "Steer left"},
    {"steer_right", "Steer right"},
    {"reverse", "Reverse"},
    {"accept_policy_to_play", "Please accept our privacy policy to play."},
    {"accept_to_play", "Please accept to play."},
    {"level_number", "Level {}"},
    {"you_need_cones", "You need {} cones"},
    {"skip_level_number", "Skip Level: {}"},
    {"you_skipped_level", "You Skipped Level: {}"},
    {"skip_level_also", "Skip Level: {} Also"},
    {"skip_level_also_after_cones", "Skip Level{} Also"},
    {"level_failed_banner", "Level Failed !!!"},
    {"level_completed_banner", "Level Completed !!!"},
    {"plus_cones", "+{} cones"},
    {"good_luck", "Good luck!"},
    {"free_spin_ready", "Your free spin of the day is ready"},
    {"one_free_turn_left", "1 free turn left"},
    {"free_turns_left", "{} free turns left"},
    {"next_free_spin_tomorrow", "Next free spin tomorrow"},
};

consteval std::size_t index_of(std::string_view key) {
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        if (rows[i].key == key) return i;
    }
    throw "no text has this key: add a row to ui_texts::rows";
}

}  // namespace ui_texts

// A key of ui_texts::rows, checked as the game compiles.
struct TextKey {
    std::size_t index;
    consteval TextKey(const char* key) : index(ui_texts::index_of(key)) {}  // NOLINT: implicit
};

// The text in the player's language, each `{}` in it replaced by the next of `values`.
std::string ui_text(TextKey key, std::initializer_list<std::string_view> values = {});
