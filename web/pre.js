// Runs before the game's main: saves live in IndexedDB, mounted and read in before main.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('conedrive-save');
  FS.syncfs(true, function (err) {
    if (err) console.warn('Cone Drive: saves could not be read from IndexedDB: ' + err);
    removeRunDependency('conedrive-save');
  });
});
