// The saved game's folder in the tab's persistent storage (IndexedDB through
// emscripten's IDBFS). Before the game starts the folder is filled from
// IndexedDB; the game asks for a copy back with persist(). A copy is one
// IndexedDB transaction: when it fails (storage full, storage refused) the
// copy already stored stays as it was, and the page is told.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  ENV.XDG_DATA_HOME = '/persistent';
  ENV.SNIPER_DATA_DIR = '/data';
  FS.mkdir('/persistent');
  FS.mount(IDBFS, {}, '/persistent');
  addRunDependency('sniper-save');
  FS.syncfs(true, function (err) {
    if (err) Module.sniperStorage.failed('could not read the saved game', err);
    removeRunDependency('sniper-save');
  });
});

Module.sniperStorage = {
  busy: false,
  again: false,
  idle: [],
  stored: 0,
  persist: function () {
    var self = this;
    if (self.busy) {
      self.again = true;
      return;
    }
    self.busy = true;
    FS.syncfs(false, function (err) {
      self.busy = false;
      if (err) self.failed('could not store the progress', err);
      else self.stored++;
      if (self.again) {
        self.again = false;
        self.persist();
        return;
      }
      var waiting = self.idle;
      self.idle = [];
      waiting.forEach(function (f) { f(); });
    });
  },
  // Calls f once no copy is running or waiting.
  whenIdle: function (f) {
    if (this.busy) this.idle.push(f);
    else f();
  },
  failed: function (what, err) {
    var name = (err && (err.name || (err.target && err.target.error && err.target.error.name))) || String(err);
    if (Module.sniperStorageError) Module.sniperStorageError(what, String(name));
    else console.error('sniper: ' + what + ': ' + name);
  }
};
