// The saved game's folder in the tab's persistent storage (IndexedDB through
// emscripten's IDBFS). Before the game starts the folder is filled from
// IndexedDB; the game asks for a copy back with persist(). A copy is one
// IndexedDB transaction: when it fails (storage full, storage refused) the
// copy already stored stays as it was, and the page is told.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  // Copies out as one transaction that either stores every changed file or,
  // refused (storage full), none: the stored save is never half replaced,
  // and the refusal reaches the callback. (The library's own copy loses a
  // refused transaction's error and never calls back.)
  var readBack = IDBFS.reconcile;
  IDBFS.reconcile = function (src, dst, callback) {
    if (dst.type !== 'remote') return readBack(src, dst, callback);
    var changed = Object.keys(src.entries).filter(function (key) {
      var there = dst.entries[key];
      return !there || there.timestamp.getTime() !== src.entries[key].timestamp.getTime();
    }).sort();
    var gone = Object.keys(dst.entries).filter(function (key) { return !src.entries[key]; });
    if (!changed.length && !gone.length) return callback(null);
    var tx;
    try {
      tx = dst.db.transaction([IDBFS.DB_STORE_NAME], 'readwrite');
    } catch (e) {
      return callback(e);
    }
    var ended = false;
    function end(err) {
      if (ended) return;
      ended = true;
      callback(err);
    }
    function abort() {
      try { tx.abort(); } catch (e) { /* already ending */ }
    }
    tx.oncomplete = function () { end(null); };
    tx.onabort = function () { end(tx.error || new Error('the copy was refused')); };
    var store = tx.objectStore(IDBFS.DB_STORE_NAME);
    changed.forEach(function (path) {
      IDBFS.loadLocalEntry(path, function (err, entry) {
        if (err) return abort();
        try { store.put(entry, path); } catch (e) { abort(); }
      });
    });
    gone.sort().reverse().forEach(function (path) {
      try { store.delete(path); } catch (e) { abort(); }
    });
  };

  ENV.XDG_DATA_HOME = '/persistent';
  ENV.SNIPER_DATA_DIR = '/data';
  FS.mkdir('/persistent');
  FS.mount(IDBFS, {}, '/persistent');
  addRunDependency('sniper-save');
  FS.syncfs(true, function (err) {
    // Unread, the folder is empty: a copy out would delete the stored save,
    // so nothing is copied this visit.
    if (err) Module.sniperStorage.failed('could not read the saved game', err);
    else Module.sniperStorage.ready = true;
    removeRunDependency('sniper-save');
  });
  // A hidden tab gets no more frames (and a phone may end it unseen): what
  // the game wrote goes out now, not at the next frame.
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') Module.sniperStorage.persist();
  });
  window.addEventListener('pagehide', function () { Module.sniperStorage.persist(); });
});

Module.sniperStorage = {
  ready: false,
  busy: false,
  again: false,
  failing: false,
  idle: [],
  stored: 0,
  persist: function () {
    var self = this;
    if (!self.ready) return;
    if (self.busy) {
      self.again = true;
      return;
    }
    self.busy = true;
    FS.syncfs(false, function (err) {
      self.busy = false;
      if (err) {
        // Said once until a copy succeeds again; every later write retries.
        if (!self.failing) self.failed('could not store the progress', err);
        self.failing = true;
      } else {
        self.stored++;
        if (self.failing && Module.sniperStorageRecovered) Module.sniperStorageRecovered();
        self.failing = false;
      }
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
