// Saves live in IndexedDB: mounted and read in before the game's main, copied back after
// the game's writes (a frame or two of them at once) and whenever the page is hidden or closed.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  var dir = '/save';
  var due = null;       // a copy asked for and not yet started
  var running = false;  // IndexedDB allows one copy at a time
  var again = false;    // writes came in while a copy ran

  function copy() {
    due = null;
    if (running) { again = true; return; }
    running = true;
    FS.syncfs(false, function (err) {
      running = false;
      if (err) {
        // Told once, as a full disk is; the game plays on from memory.
        if (!Module.conedriveStorageFailed) console.error('Cone Drive: cannot save to IndexedDB: ' + err);
        Module.conedriveStorageFailed = true;
      } else {
        Module.conedriveStorageFailed = false;
      }
      if (again) { again = false; copy(); }
    });
  }
  Module.conedriveSyncSoon = function () {
    if (due === null) due = setTimeout(copy, 32);
  };
  function now() {
    if (due !== null) clearTimeout(due);
    copy();
  }
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') now();
  });
  window.addEventListener('pagehide', now);

  FS.mkdir(dir);
  try {
    FS.mount(IDBFS, {}, dir);
  } catch (e) {
    console.error('Cone Drive: no IndexedDB, progress lasts only this visit: ' + e);
    Module.conedriveStorageFailed = true;
    return;
  }
  addRunDependency('conedrive-saves');
  FS.syncfs(true, function (err) {
    if (err) {
      console.error('Cone Drive: cannot read saves from IndexedDB: ' + err);
      Module.conedriveStorageFailed = true;
    }
    removeRunDependency('conedrive-saves');
  });
});

// Browsers start sound only after a touch or a key, and some (iOS) only in the handler of a
// finished touch; a hidden page may have it suspended again. Every such gesture resumes it.
// The same gestures are where iOS lets the page ask for the motion sensor, once the tilt
// mode is on (the game sets conedriveWantMotion).
(function () {
  var askedMotion = false;
  function gesture() {
    if (typeof AL !== 'undefined' && AL.contexts) {
      for (var id in AL.contexts) {
        var c = AL.contexts[id];
        if (c && c.audioCtx && c.audioCtx.state === 'suspended') c.audioCtx.resume();
      }
    }
    if (Module.conedriveWantMotion && !askedMotion && typeof DeviceMotionEvent !== 'undefined' &&
        typeof DeviceMotionEvent.requestPermission === 'function') {
      askedMotion = true;
      DeviceMotionEvent.requestPermission().catch(function (e) {
        console.warn('Cone Drive: no motion sensor for the tilt mode: ' + e);
      });
    }
  }
  ['touchstart', 'touchend', 'mousedown', 'mouseup', 'keydown'].forEach(function (name) {
    document.addEventListener(name, gesture, true);
  });
})();
