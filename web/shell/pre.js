// Runs before the game's own script. Keeps one tab at a time playing on the saved game, loads
// the saved game from the browser's storage before main() starts, and writes it back when
// asked and when the page is hidden.
//
// A stored game that could not be read is never written over: this visit plays from defaults
// in memory and says so. A write-back the browser refuses (its storage full) keeps every
// change in memory, says so, and is tried again until it goes through.
var Module = typeof Module !== 'undefined' ? Module : {};

(function () {
  // Why nothing reaches the storage now; the game words each one (web/src/save_folder.cpp).
  var kFine = 0;
  var kLoadFailed = 1;     // the stored game could not be read
  var kRefused = 2;        // the browser refuses the page its storage (SecurityError)
  var kNoStorage = 3;      // the browser has no IndexedDB
  var kFull = 4;           // a write-back was refused: the storage is full
  var kWriteFailed = 5;    // a write-back failed otherwise
  var kElsewhere = 6;      // another tab plays on the saved game now
  var kReadableAgain = 7;  // the stored game can be read again: a reload plays on with it
  var problem = kFine;
  // Write-backs run only once the stored game was read, and while this tab holds the lock.
  var writable = false;

  var kLoadTries = 3;
  var kLoadRetryMs = 250;
  var kReadableCheckMs = 10000;
  var kWriteRetryMs = 2000;
  // A write-back that has not answered by then counts as failed (and is tried again).
  var kWriteTimeoutMs = 15000;

  var kLockName = 'spade-table-save';
  var kTakeOverKey = 'spadesTakeOver';
  var channel = typeof BroadcastChannel !== 'undefined' ? new BroadcastChannel(kLockName) : null;
  var releaseLock = null;

  Module.spadesStorageProblem = function () { return problem; };

  function warn(what, error) {
    console.warn('spades: ' + what, error && error.name ? error.name + ': ' + error.message : error);
  }

  function setProblem(next) {
    // Playing elsewhere outlasts everything else this tab may learn.
    if (problem !== kElsewhere) problem = next;
  }

  // Whether the page may use IndexedDB at all; a blocked storage throws on the mere look.
  function indexedDbState() {
    try {
      return typeof indexedDB !== 'undefined' && indexedDB ? kFine : kNoStorage;
    } catch (e) {
      return kRefused;
    }
  }

  // ---- one tab at a time ----

  function overlay() {
    var box = document.getElementById('spades-elsewhere');
    if (box) return box;
    box = document.createElement('div');
    box.id = 'spades-elsewhere';
    box.style.cssText = 'position:fixed;inset:0;z-index:10;display:none;flex-direction:column;' +
      'align-items:center;justify-content:center;gap:16px;background:#000d;color:#eee;' +
      'font:18px sans-serif;text-align:center;padding:24px';
    var text = document.createElement('p');
    var button = document.createElement('button');
    button.textContent = 'Play here';
    button.style.cssText = 'font:18px sans-serif;padding:12px 28px';
    box.appendChild(text);
    box.appendChild(button);
    document.body.appendChild(box);
    return box;
  }

  // Tells the player another tab has the game; `onPlayHere` takes it over.
  function showElsewhere(message, onPlayHere) {
    var box = overlay();
    box.querySelector('p').textContent = message;
    box.querySelector('button').onclick = onPlayHere;
    box.style.display = 'flex';
  }

  function hideElsewhere() {
    overlay().style.display = 'none';
  }

  // Asks for the lock (waiting for it unless `ifAvailable`); `onHeld(true)` once held,
  // `onHeld(false)` when another tab holds it and `ifAvailable` was asked.
  function requestLock(ifAvailable, onHeld) {
    if (!navigator.locks) {
      onHeld(true);  // no locks in this browser: the page plays as it always did
      return;
    }
    navigator.locks.request(kLockName, ifAvailable ? { ifAvailable: true } : {}, function (lock) {
      if (!lock) {
        onHeld(false);
        return undefined;
      }
      onHeld(true);
      // Held until this tab hands the game over.
      return new Promise(function (resolve) { releaseLock = resolve; });
    });
  }

  // Another tab asks for the game: everything changed here goes to the storage first, then
  // this tab stops writing and lets go.
  if (channel) {
    channel.onmessage = function (event) {
      if (event.data !== 'take-over' || !releaseLock) return;
      Module.spadesSaveSync();
      Module.spadesSaveSettled(function () {
        writable = false;
        problem = kElsewhere;
        var release = releaseLock;
        releaseLock = null;
        release();
        showElsewhere('Spade Table is now open in another tab. Your progress is saved there.',
                      function () {
                        sessionStorage.setItem(kTakeOverKey, '1');
                        window.location.reload();
                      });
      });
    };
  }

  // ---- loading ----

  function securityError(error) {
    return !!error && error.name === 'SecurityError';
  }

  // Once the stored game could not be read, looks now and then whether it can be again, to
  // tell the player a reload plays on with it. Only opens the database: nothing is read into
  // the game and nothing is written.
  function watchForReadableStorage() {
    setTimeout(function () {
      if (problem !== kLoadFailed) return;
      try {
        var request = indexedDB.open('/save');
        request.onsuccess = function () {
          request.result.close();
          setProblem(kReadableAgain);
        };
        request.onerror = function () { watchForReadableStorage(); };
      } catch (e) {
        watchForReadableStorage();
      }
    }, kReadableCheckMs);
  }

  // Sees every transaction of the storage's database, so that a write-back the browser
  // aborts (a full storage aborts the transaction without any request failing) is known.
  function watchAborts() {
    var db = IDBFS.dbs['/save'];
    if (!db || db.spadesWatched) return;
    db.spadesWatched = true;
    var open = db.transaction;
    db.transaction = function () {
      var transaction = open.apply(db, arguments);
      transaction.addEventListener('abort', function () {
        if (writeAborted) writeAborted(transaction.error || new Error('the write-back was aborted'));
      });
      return transaction;
    };
  }

  function load(finished) {
    var state = indexedDbState();
    if (state !== kFine) {
      setProblem(state);
      warn('the browser keeps no data for this page; playing without saving', null);
      finished();
      return;
    }
    FS.mount(IDBFS, {}, '/save');
    var tries = 0;
    (function attempt() {
      tries += 1;
      FS.syncfs(true, function (error) {
        if (!error) {
          writable = true;
          watchAborts();
          finished();
          return;
        }
        warn('the saved game could not be loaded from the browser storage (try ' + tries + ')', error);
        if (securityError(error)) {
          setProblem(kRefused);
        } else if (tries < kLoadTries) {
          setTimeout(attempt, kLoadRetryMs * tries);
          return;
        } else {
          setProblem(kLoadFailed);
          watchForReadableStorage();
        }
        finished();
      });
    })();
  }

  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir('/save');
    addRunDependency('spades-save');
    var start = function () {
      hideElsewhere();
      load(function () { removeRunDependency('spades-save'); });
    };
    var takeOver = function () {
      if (channel) channel.postMessage('take-over');
      requestLock(false, start);
    };
    if (sessionStorage.getItem(kTakeOverKey)) {
      sessionStorage.removeItem(kTakeOverKey);
      takeOver();
      return;
    }
    requestLock(true, function (held) {
      if (held) {
        start();
        return;
      }
      // The game waits (the run dependency stays) for the lock: until the player takes the
      // game over, or the other tab closes.
      requestLock(false, start);
      showElsewhere('Spade Table is open in another tab.', function () {
        overlay().querySelector('p').textContent = 'Taking the game over from the other tab...';
        if (channel) channel.postMessage('take-over');
      });
    });
  });

  // ---- writing back ----

  var running = false;
  var again = false;
  var settled = [];
  var retryTimer = null;
  // Ends the write-back under way with an error, when the browser aborts it.
  var writeAborted = null;

  function retryLater() {
    if (retryTimer !== null) return;
    retryTimer = setTimeout(function () {
      retryTimer = null;
      Module.spadesSaveSync();
    }, kWriteRetryMs);
  }

  function run() {
    running = true;
    again = false;
    var finished = false;
    var timer = null;
    var finish = function (error) {
      if (finished) return;
      finished = true;
      clearTimeout(timer);
      writeAborted = null;
      running = false;
      if (error) {
        warn('the saved game could not be written to the browser storage; keeping it in memory', error);
        setProblem(error && error.name === 'QuotaExceededError' ? kFull : kWriteFailed);
        retryLater();
      } else if (problem === kFull || problem === kWriteFailed) {
        problem = kFine;
      }
      if (again && writable) {
        run();
        return;
      }
      var waiting = settled;
      settled = [];
      waiting.forEach(function (callback) { callback(); });
    };
    writeAborted = finish;
    timer = setTimeout(function () { finish(new Error('the write-back did not finish')); },
                       kWriteTimeoutMs);
    FS.syncfs(false, finish);
  }

  // One write-back at a time; a request during one starts another after it.
  Module.spadesSaveSync = function () {
    if (!writable) return;
    if (running) {
      again = true;
    } else {
      run();
    }
  };
  // Calls back once no write-back is under way and none is asked for.
  Module.spadesSaveSettled = function (callback) {
    if (!running) {
      callback();
      return;
    }
    settled.push(callback);
  };
  // Whether the game may keep its saved game in the storage folder this visit.
  Module.spadesStorageUsable = function () { return writable; };

  function onHidden() {
    if (typeof FS !== 'undefined' && FS.syncfs) Module.spadesSaveSync();
  }
  document.addEventListener('visibilitychange', function () {
    if (document.visibilityState === 'hidden') onHidden();
  });
  window.addEventListener('pagehide', onHidden);
})();
