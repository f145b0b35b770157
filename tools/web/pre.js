// Start-up of the game's page, run before the game's main: the game's options from the address,
// the data directory kept in IndexedDB, and the canvas.
(function () {
  // Only options that change what is played, never where files go: ?autoplay&levels=1&seed=3
  var ALLOWED = { autoplay: false, offline: false, levels: true, scene: true, seed: true, frames: true };
  var args = [];
  var query = new URLSearchParams(window.location.search);
  query.forEach(function (value, key) {
    if (!(key in ALLOWED)) { console.warn('loolevels: ignoring page option "' + key + '"'); return; }
    args.push('--' + key);
    if (ALLOWED[key]) args.push(value);
  });
  Module.arguments = args;
  Module.canvas = document.getElementById('canvas');
  Module.print = function (text) { console.log(text); };
  Module.printErr = function (text) { console.warn(text); };

  var DATA = '/data';
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    ENV.XDG_DATA_HOME = DATA;
    ENV.HOME = '/home/web_user';
    FS.mkdir(DATA);
    FS.mount(IDBFS, {}, DATA);
    addRunDependency('loolevels-data');
    // The player's progress and preferences from the last visit, before the game reads them.
    FS.syncfs(true, function (err) {
      if (err) console.warn('loolevels: stored progress could not be read: ' + err);
      removeRunDependency('loolevels-data');
    });
  });

  // Called after every atomic file write; writes in a burst make one copy to IndexedDB.
  var syncing = false, again = false;
  Module.persistFiles = function () {
    if (syncing) { again = true; return; }
    syncing = true;
    FS.syncfs(false, function (err) {
      syncing = false;
      if (err) console.warn('loolevels: progress could not be stored: ' + err);
      if (again) { again = false; Module.persistFiles(); }
    });
  };
})();
