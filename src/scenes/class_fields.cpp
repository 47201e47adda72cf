/*
 * Assigns start values to class-wide fields of several game classes in one call: instance pointers
 * become null and flags false.
 */
#include "scenes/class_fields.hpp"

#include "driving/failure.hpp"
#include "driving/formaptransforms.hpp"
#include "driving/levelm.hpp"
#include "driving/sinwave.hpp"
#include "driving/vehicle_flags.hpp"
#include "flow/gamemng.hpp"
#include "presentation/checkforwhichsound.hpp"
#include "presentation/handtoggle.hpp"
#include "services/mainloading.hpp"
#include "services/plenvo_ads.hpp"

// Only the fields named here are reset, so one without a line keeps its value. The pointers are
// merely cleared; no object is destroyed through them.
void reset_class_fields() {
    Gamemng::newinstance = nullptr;
    Gamemng::ispaly = false;
    Mainloading::newinstance = nullptr;
    PlenvoAds::_instance = nullptr;
    Handtoggle::ischeck = false;
    Checkforwhichsound::yessound = false;
    VehicleFlags::soundcar = false;

    Failure::newinstance = nullptr;
    Failure::added = false;
    Failure::itsforrevive = false;
    Failure::isrevive = false;
    Levelm::newinstance = nullptr;
    Sinwave::start = false;
    Sinwave::newinstance = nullptr;
    Formaptransforms::newinstance = nullptr;
}
