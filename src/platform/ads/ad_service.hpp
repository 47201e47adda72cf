#pragma once
#include <string>

namespace engine {

class AdListener;
class SceneObject;

// The ad-mediation service the game's advertising wrapper talks to. Every request names a
// placement index; the service's own configuration decides what that placement shows.
// Any operation may throw (a failing service); the wrapper catches and logs. Called on the
// frame-loop thread only; notifications go to the listener, queued to the frame loop.
class AdService {
public:
    virtual ~AdService() = default;

    // Once, when the wrapper starts. Requests made before it are served all the same.
    virtual void initialise(bool consent) = 0;

    // At most one banner is up: showing one replaces the last.
    virtual void show_banner(int placement) = 0;
    virtual void hide_banner() = 0;
    // Full screen; the game does not wait for it.
    virtual void show_interstitial(int placement) = 0;

    // Starts fetching; nothing is awaited.
    virtual void load_rewarded_video(int placement) = 0;
    // A video watched to the end is reported by on_rewarded_video_completed.
    virtual void show_rewarded_video(int placement) = 0;
    // Answered at once.
    virtual bool rewarded_video_ready(int placement) = 0;

    // Drawn inside `panel` until hidden.
    virtual void show_native_ad(const SceneObject& panel, int placement) = 0;
    virtual void hide_native_ad(int placement) = 0;
    // Drawn on `icon` until hidden.
    virtual void show_icon_ad(const SceneObject& icon, int placement) = 0;
    virtual void hide_icon_ad(const SceneObject& icon, int placement) = 0;

    // Web links for the link opener: the game's store page, the developer's store page.
    virtual std::string rate_us_link() = 0;
    virtual std::string more_apps_link() = 0;

    // Not owned; nullptr stops notifications. A notification goes to the listener set when
    // it is delivered, not when it was queued.
    virtual void set_listener(AdListener* listener) = 0;

    // A rewarded video is on screen: what waits on the player's answer holds meanwhile.
    virtual bool rewarded_video_showing() const { return false; }
    // A full-screen advert is on screen: the back key is its own, never the game's.
    virtual bool full_screen_showing() const { return false; }
    // The back key while a full-screen advert is up: it closes once it may be closed.
    virtual void back() {}

    // Once a frame with the real (unscaled) frame time, for whatever the service shows.
    virtual void update(float /*real_seconds*/) {}
};

}  // namespace engine
