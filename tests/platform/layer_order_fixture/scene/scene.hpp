#pragma once
#include "platform/app/log.hpp"
