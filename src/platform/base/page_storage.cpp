#include "platform/base/page_storage.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

void page_storage_sync_soon() {
#ifdef __EMSCRIPTEN__
    // The runner under node reads and writes the host's files: nothing to copy there.
    EM_ASM({
        if (Module.conedriveSyncSoon) Module.conedriveSyncSoon();
    });
#endif
}

bool page_storage_ok() {
#ifdef __EMSCRIPTEN__
    return EM_ASM_INT({ return Module.conedriveStorageFailed ? 0 : 1; }) != 0;
#else
    return true;
#endif
}

}  // namespace engine
