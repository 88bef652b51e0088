// Runs before the game's own script. Loads the saved game from the browser's storage
// before main() starts, and writes it back when asked and when the page is hidden.
var Module = typeof Module !== 'undefined' ? Module : {};

Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir('/save');
  FS.mount(IDBFS, {}, '/save');
  addRunDependency('spades-save');
  FS.syncfs(true, function (error) {
    if (error) {
      console.warn('spades: the saved game could not be loaded from the browser storage', error);
    }
    removeRunDependency('spades-save');
  });
});

(function () {
  var running = false;
  var again = false;
  var done = [];

  function run() {
    running = true;
    again = false;
    FS.syncfs(false, function (error) {
      if (error) {
        console.warn('spades: the saved game could not be written to the browser storage', error);
      }
      running = false;
      if (again) {
        run();
        return;
      }
      var waiting = done;
      done = [];
      waiting.forEach(function (callback) { callback(); });
    });
  }

  // One write back at a time; a request during one starts another after it.
  Module.spadesSaveSync = function () {
    if (running) {
      again = true;
    } else {
      run();
    }
  };
  // Calls back once every change so far is in the browser storage.
  Module.spadesSaveSettled = function (callback) {
    if (!running) {
      callback();
      return;
    }
    done.push(callback);
  };

  function onHidden() {
    if (typeof FS !== 'undefined' && FS.syncfs) Module.spadesSaveSync();
  }
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') onHidden();
  });
  window.addEventListener('pagehide', onHidden);
})();
