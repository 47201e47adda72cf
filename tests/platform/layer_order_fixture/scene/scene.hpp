#pragma once
#include "platform/base/log.hpp"
