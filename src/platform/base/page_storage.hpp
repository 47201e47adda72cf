#pragma once

namespace engine {

// The browser keeps the data folder in memory and copies it to IndexedDB (web/pre.js); on
// the desktop the files are the storage and both calls do nothing.

// Asks the page to copy the data folder soon; writes within a frame or two go together.
void page_storage_sync_soon();
// False once the page could not copy it (quota, a private window without IndexedDB).
bool page_storage_ok();

}  // namespace engine
