#include "platform/app/application.hpp"
#include "platform/scene/scene.hpp"
