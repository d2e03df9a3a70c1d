// Runs inside the game's module before it starts: mounts the writable folder
// on the browser's persistent storage (IndexedDB), reads what an earlier
// visit left there, and saves it again after every write, so that a closed
// tab or a killed browser loses at most the write that was under way.
(function () {
  var DATA = "/data";
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir(DATA);
    FS.mount(IDBFS, {}, DATA);
    // Reading the storage writes the files it finds: no save while it runs.
    var loading = true;
    addRunDependency("plinkzar-data");
    FS.syncfs(true, function (err) {
      if (err) console.warn("plinkzar: the saved progress could not be read (" + err + ")");
      loading = false;
      removeRunDependency("plinkzar-data");
    });

    // One save at a time; a write during a save asks for one more after it.
    // A save starts after the task that wrote (a frame of the game) is
    // over, so it never meets the temporary file of a write half done; a
    // failed save is tried again a little later.
    var saving = false;
    var queued = false;
    var again = false;
    function save() {
      if (loading) return;
      if (saving) {
        again = true;
        return;
      }
      if (!queued) {
        queued = true;
        setTimeout(run, 0);
      }
    }
    function run() {
      queued = false;
      saving = true;
      again = false;
      FS.syncfs(false, function (err) {
        saving = false;
        if (err) console.warn("plinkzar: progress not saved yet (" + err + "); trying again");
        if (Module.plinkzar) Module.plinkzar.saved(!err);
        if (err) {
          setTimeout(save, 250);
        } else if (again) {
          save();
        }
      });
    }
    function inData(path) {
      return typeof path === "string" && (path === DATA || path.indexOf(DATA + "/") === 0);
    }
    // Every writer of the folder (the key-value store, the shop's file, the
    // share picture) ends in one of these calls of the module's file system.
    var close = FS.close;
    FS.close = function (stream) {
      var path = stream.path;
      var wrote = (stream.flags & 3) !== 0; // opened for writing
      var result = close.apply(FS, arguments);
      if (wrote && inData(path)) save();
      return result;
    };
    var rename = FS.rename;
    FS.rename = function (from, to) {
      var result = rename.apply(FS, arguments);
      if (inData(to)) save();
      return result;
    };
    var unlink = FS.unlink;
    FS.unlink = function (path) {
      var result = unlink.apply(FS, arguments);
      if (inData(path)) save();
      return result;
    };
    Module.plinkzarSave = save;
  });
})();

// Browsers start audio only after a gesture on the page: SDL's audio asks
// for this helper, which resumes its audio context on the first touch,
// click or key (the sounds played before that are silent, as on a phone
// whose sound is still off).
function autoResumeAudioContext(context, elements) {
  var events = ["touchend", "mouseup", "keyup", "touchstart", "mousedown", "keydown"];
  var targets = elements || [document];
  function resume() {
    if (context.state === "suspended") {
      context.resume();
    }
    if (context.state !== "suspended") {
      targets.forEach(function (target) {
        events.forEach(function (name) {
          target.removeEventListener(name, resume);
        });
      });
    }
  }
  targets.forEach(function (target) {
    events.forEach(function (name) {
      target.addEventListener(name, resume);
    });
  });
}

// SDL's audio calls its mixing function through dynCall, which this
// emscripten leaves out unless asked; the table call is all it needs.
function dynCall(sig, ptr, args) {
  var f = getWasmTableEntry(ptr);
  return args && args.length ? f.apply(null, args) : f();
}
