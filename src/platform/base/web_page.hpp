#pragma once

namespace engine {

// What the game asks of the browser page it runs in (web/index.html and web/pre.js). Outside
// a page (the desktop, the scenario runner under node) nothing is asked and `in_web_page`
// is false.

// True in the browser build running in a page.
bool in_web_page();
// The phone's motor for `milliseconds` (navigator.vibrate; silently nothing where the
// browser has none).
void web_page_vibrate(int milliseconds);
// The tilt mode is on: the page asks for the motion sensor on the player's next tap where
// the browser wants a gesture for it (iOS).
void web_page_want_motion(bool wanted);

}  // namespace engine
