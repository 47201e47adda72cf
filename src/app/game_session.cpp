#include "app/game_session.hpp"

#include "platform/prefs/pref_store.hpp"
#include "scenes/class_fields.hpp"
#include "scenes/register_scenes.hpp"

GameSession::GameSession(const SessionOptions& options) : options_(options) {
    launch();
}

GameSession::~GameSession() {
    close();
}

void GameSession::launch() {
    app_ = std::make_unique<engine::Application>(options_.seed, options_.headless);
    try {
        app_->set_prefs(engine::PrefStore::open(options_.data_dir, app_->log()));
    } catch (const engine::PrefStoreError& e) {
        app_.reset();
        throw SessionError(e.what());
    }
    register_scenes(*app_);
    app_->load_scene(0);
}

void GameSession::close() {
    if (!app_) return;
    app_->shutdown();
    app_.reset();
}

void GameSession::relaunch() {
    close();
    reset_class_fields();
    launch();
}
