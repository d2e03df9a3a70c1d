"""The game's page in a real browser, for tests: Debian's headless Chromium
driven through chromedriver, the page served from the build's site folder on
a loopback port of its own.

A test opens the page with address options (seed, trace, autoplay, size),
waits for what the game reports (the first frame, trace events), taps the
canvas as a finger would (touch events on an emulated phone, or the mouse),
and reads back what the game stored. Coordinates are fractions of the frame
with the origin bottom-left, as in the desktop host's --input scripts, so a
scripted desktop run and a browser run name the same points.
"""

import functools
import http.server
import json
import os
import shutil
import tempfile
import threading
import time
import urllib.parse

from selenium import webdriver
from selenium.webdriver.chrome.service import Service

CHROMIUM = shutil.which("chromium") or "/usr/bin/chromium"
CHROMEDRIVER = shutil.which("chromedriver") or "/usr/bin/chromedriver"

# A phone in portrait: CSS pixels and the device's pixel ratio.
PHONE = {"width": 390, "height": 844, "pixelRatio": 3.0, "touch": True}
# A desktop browser's page, the size of the desktop host's default frame.
DESKTOP = {"width": 540, "height": 960}
PHONE_AGENT = ("Mozilla/5.0 (Linux; Android 13; Pixel 7) AppleWebKit/537.36 "
               "(KHTML, like Gecko) Chrome/120.0 Mobile Safari/537.36")


class _QuietHandler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".data": "application/octet-stream",
                      ".js": "text/javascript"}

    def log_message(self, *args):
        pass


class SiteServer:
    """Serves a folder on 127.0.0.1 at a free port until stopped."""

    def __init__(self, folder):
        handler = functools.partial(_QuietHandler, directory=folder)
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    @property
    def address(self):
        return "http://127.0.0.1:%d/" % self.httpd.server_address[1]

    def stop(self):
        self.httpd.shutdown()
        self.httpd.server_close()


def matches(event, kind, fields):
    """True for an event of that kind with those field values."""
    return event.get("event") == kind and all(event.get(k) == v for k, v in fields.items())


class GamePage:
    """One browser with one tab on the game's page."""

    def __init__(self, site, phone=True, user_data_dir=None):
        self.server = SiteServer(site)
        self.profile = user_data_dir or tempfile.mkdtemp(prefix="plinkzar-chromium-")
        self.own_profile = user_data_dir is None
        self.phone = phone
        options = webdriver.ChromeOptions()
        options.binary_location = CHROMIUM
        for flag in ("--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update",
                     "--disable-sync",
                     # Nothing but the page's own server is ever reached: a
                     # link the game opens (a social page) resolves nowhere.
                     "--host-resolver-rules=MAP * ~NOTFOUND , EXCLUDE 127.0.0.1",
                     "--no-pings", "--disable-domain-reliability",
                     "--user-data-dir=" + self.profile):
            options.add_argument(flag)
        if os.geteuid() == 0:
            options.add_argument("--no-sandbox")  # Chromium's sandbox refuses root
        if phone:
            options.add_experimental_option(
                "mobileEmulation", {"deviceMetrics": PHONE, "userAgent": PHONE_AGENT})
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        self.driver = webdriver.Chrome(service=Service(CHROMEDRIVER), options=options)
        if not phone:
            # A desktop browser whose page is exactly the desktop host's
            # default frame, at one pixel per CSS pixel.
            self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
                "width": DESKTOP["width"], "height": DESKTOP["height"],
                "deviceScaleFactor": 1, "mobile": False})
        self.driver.set_script_timeout(30)
        self.console = []

    # --- the page ---------------------------------------------------------
    def open(self, **options):
        query = urllib.parse.urlencode({k: v for k, v in options.items() if v is not None})
        started = time.time()
        self.driver.get(self.server.address + ("?" + query if query else ""))
        self.wait_for(lambda: self.js("return !!window.plinkzar"), 10, "the page's script")
        return started

    def reload(self):
        self.read_console()
        self.driver.refresh()
        self.wait_for(lambda: self.js("return !!window.plinkzar"), 10, "the page's script")

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    def state(self, name):
        return self.js("return window.plinkzar[arguments[0]];", name)

    def wait_for(self, condition, timeout, what):
        end = time.time() + timeout
        while time.time() < end:
            value = condition()
            if value:
                return value
            error = self.js("return window.plinkzar ? window.plinkzar.error : null;")
            if error:
                raise AssertionError("the page failed while waiting for %s: %s" % (what, error))
            time.sleep(0.02)
        raise AssertionError("no %s after %.0f s" % (what, timeout))

    def wait_first_frame(self, timeout=30):
        return self.wait_for(lambda: self.state("firstFrameMs"), timeout, "first drawn frame")

    # --- what the game reports ----------------------------------------------
    def trace(self, start=0):
        """The trace's events from index `start` on."""
        lines = self.js("return window.plinkzar.trace.slice(arguments[0]);", start)
        return [json.loads(line) for line in lines]

    def trace_length(self):
        return self.js("return window.plinkzar.trace.length;")

    def events(self, kind, start=0, **fields):
        return [e for e in self.trace(start) if matches(e, kind, fields)]

    def wait_event(self, kind, timeout=10, after=0, **fields):
        """The first event of that kind (with the given field values) whose
        index in the trace is at least `after`; its index is in
        event["index"]."""
        seen = [after]

        def found():
            lines = self.trace(seen[0])
            for i, event in enumerate(lines):
                if matches(event, kind, fields):
                    event["index"] = seen[0] + i
                    return event
            seen[0] += len(lines)
            return None
        described = kind + "".join(" %s=%s" % kv for kv in sorted(fields.items()))
        return self.wait_for(found, timeout, "'%s' in the trace" % described)

    def wait_scene(self, name, shown=True, timeout=10, after=0):
        return self.wait_event("scene", timeout, after, name=name, shown=shown)

    def score(self):
        scores = self.events("score")
        return scores[-1]["score"] if scores else 0

    def fire_until_score(self, wanted, timeout=60):
        """Fires a volley (a tap in the field's middle) as soon as the gun
        has reloaded, until the round's score passes `wanted` or the round
        ends. Returns the score. Reads only the trace's new lines each
        time, so a long round costs no more per volley than a short one."""
        end = time.time() + timeout
        seen = self.trace_length()
        score = self.score()
        ready = True  # a round starts with the gun loaded
        tapped = 0.0
        while time.time() < end and score <= wanted:
            for event in self.trace(seen):
                seen += 1
                kind = event.get("event")
                if kind == "score":
                    score = event["score"]
                elif kind == "reloaded":
                    ready = True
                elif kind == "game_over":
                    return score
            # A tap that fired nothing (the gun not quite back) is repeated.
            if ready or time.time() - tapped > 1.0:
                self.tap(0.5, 0.55, hold=0.01)
                tapped = time.time()
                ready = False
            else:
                time.sleep(0.01)
        return score

    def set_speed(self, speed):
        """Game frames per 1/60 s of real time from now on (1 to 8)."""
        self.js("window.plinkzar.setSpeed(arguments[0]);", speed)

    def host_command(self, line):
        """A line the desktop's input script gives its host, without the
        frame: "host video completed", "overlay gameover" and the like."""
        return self.js("return window.plinkzar.hostCommand(arguments[0]);", line)

    def stored_int(self, key, fallback=-1):
        return self.js("return window.plinkzar.storedInt(arguments[0], arguments[1]);", key, fallback)

    def allow_downloads(self, folder):
        """Saves what the page downloads into folder."""
        self.driver.execute_cdp_cmd("Browser.setDownloadBehavior", {
            "behavior": "allow", "downloadPath": folder})

    def read_console(self):
        """Console lines since the last call (kept in self.console too)."""
        lines = self.driver.get_log("browser")
        self.console.extend(lines)
        return lines

    def console_errors(self):
        self.read_console()
        return [entry["message"] for entry in self.console if entry["level"] == "SEVERE"]

    def frame_ms(self):
        return self.js("return window.plinkzar.frameMs.slice();")

    # --- input ----------------------------------------------------------------
    def in_container(self, cx, cy):
        """A point of the game's 9:16 layout box (fractions of its width and
        height, origin bottom-left) as fractions of the frame: the box is
        (W, 1.77 W) or, where that is too tall, (0.5625 H, H), centred."""
        frame = self.state("frame")
        w, h = frame["w"], frame["h"]
        bw, bh = (w, 1.77 * w) if 1.77 * w <= h else (0.5625 * h, h)
        return ((w - bw) / 2 + cx * bw) / w, ((h - bh) / 2 + cy * bh) / h

    def tap_in_container(self, cx, cy):
        self.tap(*self.in_container(cx, cy))

    def _point(self, fx, fy):
        rect = self.js("var r = document.getElementById('canvas').getBoundingClientRect();"
                       "return [r.left, r.top, r.width, r.height];")
        return rect[0] + fx * rect[2], rect[1] + (1 - fy) * rect[3]

    def down(self, fx, fy):
        x, y = self._point(fx, fy)
        if self.phone:
            self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {
                "type": "touchStart", "touchPoints": [{"x": x, "y": y}]})
        else:
            # A mouse moves to where it presses (SDL takes a press's place
            # from the pointer's last move).
            self.driver.execute_cdp_cmd("Input.dispatchMouseEvent", {
                "type": "mouseMoved", "x": x, "y": y})
            self.driver.execute_cdp_cmd("Input.dispatchMouseEvent", {
                "type": "mousePressed", "x": x, "y": y, "button": "left", "clickCount": 1})
        self._last = (x, y)

    def up(self):
        x, y = self._last
        if self.phone:
            self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {
                "type": "touchEnd", "touchPoints": []})
        else:
            self.driver.execute_cdp_cmd("Input.dispatchMouseEvent", {
                "type": "mouseReleased", "x": x, "y": y, "button": "left", "clickCount": 1})

    def tap(self, fx, fy, hold=0.05):
        """Down, a few frames, up: the desktop script's `tap`."""
        self.down(fx, fy)
        time.sleep(hold)
        self.up()

    def back(self):
        """The browser's back gesture."""
        self.js("history.back();")

    def key(self, key, code):
        """A key pressed and let go (for example "Escape", 27)."""
        for kind in ("rawKeyDown", "keyUp"):
            self.driver.execute_cdp_cmd("Input.dispatchKeyEvent", {
                "type": kind, "key": key, "code": key, "windowsVirtualKeyCode": code,
                "nativeVirtualKeyCode": code})

    def screenshot(self, path):
        self.driver.save_screenshot(path)
        return path

    def close(self):
        try:
            self.driver.quit()
        finally:
            self.server.stop()
            if self.own_profile:
                shutil.rmtree(self.profile, ignore_errors=True)
