/*
 * While the stored rating flag is 0, hides the stars and both buttons on enable; with another
 * value or no manager, nothing changes.
 */
#include "services/rating/checking_rate.hpp"

#include "flow/game_prefs.hpp"
#include "flow/gamemng.hpp"
#include "flow/panel.hpp"
#include "flow/pref_keys.hpp"

void CheckingRate::on_enable() {
    if (prefs().get(keys::israted) != 0) return;
    Gamemng* gm = Gamemng::newinstance;
    if (gm == nullptr) return;
    for (engine::SceneObject* star : WIRED_IN(gm, rateusimages)) panel::hide(star);
    panel::hide(WIRED_IN(gm, thankyoubutton));
    panel::hide(WIRED_IN(gm, rateusbutton));
}
