#include "scenes/class_fields.hpp"

#include "driving/failure.hpp"
#include "driving/formaptransforms.hpp"
#include "driving/levelm.hpp"
#include "driving/sinwave.hpp"
#include "flow/gamemng.hpp"
#include "platform/vehicle/vehicle_controller.hpp"
#include "presentation/checkforwhichsound.hpp"
#include "presentation/handtoggle.hpp"
#include "services/mainloading.hpp"
#include "services/plenvo_ads.hpp"

void reset_class_fields() {
    Gamemng::newinstance = nullptr;
    Gamemng::ispaly = false;
    Mainloading::newinstance = nullptr;
    PlenvoAds::_instance = nullptr;
    Handtoggle::ischeck = false;
    Checkforwhichsound::yessound = false;
    engine::VehicleController::soundcar = false;

    Failure::newinstance = nullptr;
    Failure::added = false;
    Failure::itsforrevive = false;
    Failure::isrevive = false;
    Levelm::newinstance = nullptr;
    Sinwave::start = false;
    Sinwave::newinstance = nullptr;
    Formaptransforms::newinstance = nullptr;
}
