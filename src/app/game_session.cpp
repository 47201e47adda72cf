#include "app/game_session.hpp"

#include "platform/prefs/pref_store.hpp"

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
    app_->load_scene(0);
}

void GameSession::close() {
    if (!app_) return;
    app_->shutdown();
    app_.reset();
}

void GameSession::relaunch() {
    close();
    launch();
}
