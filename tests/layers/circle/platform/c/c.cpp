#include "platform/a/a.hpp"
