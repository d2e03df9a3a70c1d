// The page around the game: sizes the canvas to the screen (portrait), picks
// the asset class that fits it, builds the game's command line from the
// address, loads the asset packages and the game, and answers what the game
// asks of the page (the first frame, the trace and frame times for tests,
// the back gesture, the game's end). Address options: size=WxH, seed=N,
// trace=1, autoplay=1, dev=1 (the development scene), software=1 (no
// WebGL), frames=N (stop after N frames), speed=N (N game frames per
// 1/60 s, up to 8: tests fast-forward).
(function () {
  "use strict";
  var query = new URLSearchParams(window.location.search);
  var canvas = document.getElementById("canvas");
  var cover = document.getElementById("cover");
  var status = document.getElementById("status");

  // The frame: the whole screen on a phone; on a wide window a 9:16 box as
  // tall as the window. Pixels: CSS pixels times the device's ratio, at
  // most 2 (the art's largest class is drawn for 1536 pixels across).
  function frameSize() {
    var asked = /^(\d+)x(\d+)$/.exec(query.get("size") || "");
    if (asked) return {w: +asked[1], h: +asked[2], css: null};
    var vw = window.innerWidth, vh = window.innerHeight;
    var cssW = vw / vh > 0.75 ? Math.round(vh * 9 / 16) : vw;
    var ratio = Math.min(window.devicePixelRatio || 1, 2);
    return {w: Math.round(cssW * ratio), h: Math.round(vh * ratio), css: {w: cssW, h: vh}};
  }
  // The asset class of a frame width, as the game's display profile has it:
  // up to 320 pixels "SD", up to 768 "HD", above "HDR".
  function sizeClass(width) {
    return width <= 320 ? "SD" : width <= 768 ? "HD" : "HDR";
  }
  function place(frame) {
    var css = frame.css;
    if (!css) {
      // An asked size is shown whole, scaled down to fit the window.
      var scale = Math.min(1, window.innerWidth / frame.w, window.innerHeight / frame.h);
      css = {w: frame.w * scale, h: frame.h * scale};
    }
    canvas.style.width = css.w + "px";
    canvas.style.height = css.h + "px";
  }

  var frame = frameSize();
  var packaged = sizeClass(frame.w);
  place(frame);
  window.addEventListener("resize", function () {
    if (!frame.css) place(frame);
  });

  var args = ["--size", frame.w + "x" + frame.h];
  if (/^\d+$/.test(query.get("seed") || "")) args.push("--seed", query.get("seed"));
  if (query.get("trace") === "1") args.push("--trace", "/tmp/trace.jsonl");
  if (query.get("autoplay") === "1") args.push("--autoplay");
  if (query.get("dev") === "1") args.push("--dev");
  if (query.get("software") === "1") args.push("--software");
  // Tests: stop after this many frames, leaving the last one on screen.
  if (/^[1-9]\d*$/.test(query.get("frames") || "")) args.push("--frames", query.get("frames"));
  if (/^[1-8]$/.test(query.get("speed") || "")) args.push("--speed", query.get("speed"));

  // What the game reports, and what the tests read.
  var page = {
    frame: {w: frame.w, h: frame.h},
    sizeClass: packaged,
    trace: [],
    framesDrawn: 0,
    lastFrame: -1,
    firstFrameMs: null,
    accelerated: null,
    frameMs: [],
    saves: 0,
    error: null,
    finished: false,
    traceLine: function (line) {
      page.trace.push(line);
    },
    frameDrawn: function (gameFrame, ms, accelerated) {
      page.framesDrawn++;
      page.lastFrame = gameFrame;
      page.accelerated = accelerated;
      page.frameMs.push(ms);
      if (page.frameMs.length > 7200) page.frameMs.splice(0, 3600); // two minutes
      if (page.firstFrameMs === null) {
        page.firstFrameMs = performance.now();
        cover.classList.add("gone");
      }
    },
    started: function (gameClass, ok, error) {
      if (!ok) {
        fail("the game did not start: " + error);
      } else if (gameClass !== packaged) {
        fail("the game asked for the " + gameClass + " pictures; the page loaded " + packaged);
      }
    },
    saved: function (ok) {
      if (ok) page.saves++;
    },
    // The game ended itself (the back key on the main menu). A page cannot
    // close itself: the cover comes back with a way to play again, and the
    // next back gesture leaves the page as the browser would.
    ended: function () {
      page.finished = true;
      if (Module.plinkzarSave) Module.plinkzarSave();
      // The page's own history entry for the game goes: one back leaves.
      if (history.state && history.state.plinkzar) history.back();
      cover.classList.remove("gone");
      status.textContent = "Tap to play again";
      cover.addEventListener("click", function () {
        window.location.reload();
      });
    },
    storedInt: function (key, fallback) {
      return Module.ccall("plinkzar_stored_int", "number", ["string", "number"], [key, fallback]);
    },
    // Game frames per 1/60 s from now on (1 to 8), as the address's speed.
    setSpeed: function (speed) {
      Module.ccall("plinkzar_set_speed", null, ["number"], [speed]);
    },
    // A line the desktop's input script would give the host: "host ..."
    // or "overlay NAME" (see main.cpp). True when it was understood.
    hostCommand: function (line) {
      return Module.ccall("plinkzar_host_command", "number", ["string"], [line]) === 1;
    },
  };
  function fail(message) {
    page.error = message;
    console.error("plinkzar: " + message);
    status.textContent = "Plinkzar could not start: " + message;
    cover.classList.remove("gone");
  }
  window.plinkzar = page;

  window.Module = {
    canvas: canvas,
    arguments: args,
    plinkzar: page,
    print: function (text) {
      console.log(text);
    },
    printErr: function (text) {
      console.warn(text);
    },
    setStatus: function (text) {
      if (text) status.textContent = text;
    },
    onAbort: function (what) {
      fail(String(what));
    },
  };

  // The back gesture: one entry of the page's history stands for the game;
  // going back from it is the back key, and the entry is put back.
  history.pushState({plinkzar: true}, "");
  window.addEventListener("popstate", function () {
    if (page.finished) return; // the game is over: this back leaves the page
    if (Module._plinkzar_back) Module._plinkzar_back();
    history.pushState({plinkzar: true}, "");
  });
  // Leaving the page: save once more (writes are saved as they happen).
  window.addEventListener("pagehide", function () {
    if (Module.plinkzarSave) Module.plinkzarSave();
  });
  // No page scrolling, zooming or context menu on the game.
  canvas.addEventListener("contextmenu", function (e) {
    e.preventDefault();
  });

  var scripts = ["assets-common.js", "assets-" + packaged + ".js", "plinkzar.js"];
  scripts.forEach(function (src) {
    var s = document.createElement("script");
    s.src = src;
    s.async = false; // in order: the packages register before the game runs
    s.onerror = function () {
      fail("cannot load " + src);
    };
    document.body.appendChild(s);
  });
})();
