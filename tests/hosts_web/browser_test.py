"""The game's page in headless Chromium: it loads cleanly, draws, answers a
finger, and keeps the player's progress across a reload.

Run by CTest when the browser build is on (PLINKZAR_WEB); by hand:
    /usr/bin/python3 tests/hosts_web/browser_test.py SITE_DIR [--out DIR]
        [--desktop build/hosts/desktop/plinkzar] [unittest options]
DIR receives the screenshots (default: a temporary folder); with the
desktop executable the page's frames are compared with the desktop's.

New checks are a few lines on GamePage: open the page, tap points of the
frame (fractions, origin bottom-left), wait for trace events.
"""

import argparse
import os
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gamepage import GamePage  # noqa: E402
from selenium.webdriver.common.by import By  # noqa: E402

SITE = None
OUT = None
DESKTOP = None

# Console lines that come from the browser itself, not from the page: the
# software WebGL of a machine without a GPU, and SDL's audio node.
HARMLESS = ("software WebGL", "GPU stall", "ScriptProcessorNode")


class BrowserTest(unittest.TestCase):
    def setUp(self):
        self.pages = []

    def tearDown(self):
        for page in self.pages:
            page.close()

    def page(self, **kw):
        page = GamePage(SITE, **kw)
        self.pages.append(page)
        return page

    def assertCleanConsole(self, page):
        errors = [m for m in page.console_errors() if not any(h in m for h in HARMLESS)]
        self.assertEqual(errors, [], "console errors")

    def test_the_game_opens_on_the_cover_and_play_starts_a_round(self):
        page = self.page(phone=True)
        page.open(trace=1, seed=7)
        page.wait_first_frame()
        page.wait_event("launch", timeout=10)
        page.wait_for(lambda: any(e["name"] == "loading" and not e["shown"]
                                  for e in page.events("scene")), 10, "the cover gone")
        start = len(page.trace())
        page.tap(0.5, 0.425)  # play
        page.wait_event("game_start", timeout=5, after=start)
        page.wait_for(lambda: page.events("scene")[-1]["name"] == "menu", 5, "the menu gone")
        start = len(page.trace())
        page.tap(0.5, 0.5)
        page.wait_event("volley_fired", timeout=5, after=start)
        page.screenshot(os.path.join(OUT, "web-phone-game.png"))
        self.assertCleanConsole(page)

    def test_phone_page_loads_draws_and_a_tap_fires_a_volley(self):
        page = self.page(phone=True)
        page.open(trace=1, seed=7, dev=1)
        page.wait_first_frame()
        frame = page.state("frame")
        self.assertEqual((frame["w"], frame["h"]), (780, 1688))  # 390x844 at ratio 2
        self.assertEqual(page.state("sizeClass"), "HDR")
        self.assertTrue(page.js("return document.getElementById('cover')"
                                ".classList.contains('gone');"), "the cover is still up")
        fired = len(page.events("volley_fired"))
        start = len(page.trace())
        page.tap(0.5, 0.5)
        volley = page.wait_event("volley_fired", timeout=5, after=start)
        self.assertGreater(volley["balls"], 0)
        self.assertGreater(len(page.events("volley_fired")), fired)
        page.screenshot(os.path.join(OUT, "web-phone-round.png"))
        self.assertCleanConsole(page)

    def test_the_mouse_is_the_finger_too(self):
        page = self.page(phone=False)
        page.open(trace=1, seed=3, size="540x960", dev=1)
        page.wait_first_frame()
        start = len(page.trace())
        page.tap(0.3, 0.6)
        page.wait_event("volley_fired", timeout=5, after=start)
        self.assertCleanConsole(page)

    def test_a_reload_keeps_the_coins(self):
        page = self.page(phone=True)
        page.open(trace=1, seed=7, autoplay=1, size="540x960")
        page.wait_first_frame()
        page.wait_event("coin_collected", timeout=60)
        coins = page.stored_int("coins")
        self.assertGreater(coins, 0)
        # Saved once the frame that stored the coin is over.
        page.wait_for(lambda: page.state("saves") > 0, 10, "a save of the progress")
        # The same page again, without the autoplayer: only the storage
        # can bring the coins back.
        page.open(trace=1, seed=7, size="540x960")
        page.wait_first_frame()
        self.assertGreaterEqual(page.stored_int("coins"), coins)
        self.assertCleanConsole(page)

    def test_share_offers_the_picture_and_reports_its_end(self):
        page = self.page(phone=False)  # no share sheet for files here: a download
        page.open(trace=1, seed=7)
        page.wait_first_frame()
        with open(os.path.join(SITE, "..", "..", "..", "assets", "HD", "share",
                               "share_image.jpg"), "rb") as f:
            picture = f.read()
        page.write_file("/data/snapshot.png", picture)
        start = len(page.trace())
        page.platform_call("share", "/data/snapshot.png", "I've just scored 7!")
        report = page.wait_event("host_report", timeout=5, after=start)
        self.assertEqual(report["method"], "onShareDidFinish")
        self.assertEqual(page.state("lastShare"), {"text": "I've just scored 7!",
                                                   "bytes": len(picture)})
        self.assertCleanConsole(page)

    def test_social_pages_open_in_a_new_tab(self):
        page = self.page(phone=False)
        page.open(trace=1, seed=7)
        page.wait_first_frame()
        game = page.driver.current_window_handle
        page.platform_call("twitter")
        page.wait_for(lambda: len(page.driver.window_handles) == 2, 5, "a new tab")
        self.assertEqual(page.driver.current_window_handle, game)

    def test_escape_and_the_back_gesture_are_the_back_key(self):
        page = self.page(phone=True)
        page.open(trace=1, seed=7, dev=1)  # the field alone: the back key ends nothing
        page.wait_first_frame()
        address = page.driver.current_url
        start = len(page.trace())
        page.back()
        back = page.wait_event("key_released", timeout=5, after=start)
        self.assertEqual(back["key"], "back")
        self.assertEqual(page.driver.current_url, address)  # still on the game
        start = len(page.trace())
        page.key("Escape", 27)
        page.wait_event("key_released", timeout=5, after=start)
        self.assertCleanConsole(page)


def differing_share(a, b):
    """Share of the pixels of two same-sized pictures that differ by more
    than a little (ImageMagick's compare, 8 % fuzz)."""
    done = subprocess.run(["compare", "-metric", "AE", "-fuzz", "8%", a, b, "null:"],
                          capture_output=True, text=True)
    size = subprocess.run(["identify", "-format", "%w %h", a], capture_output=True, text=True)
    w, h = (int(v) for v in size.stdout.split())
    return float(done.stderr.split()[0]) / (w * h)


class SameFrameTest(unittest.TestCase):
    """The page draws the frame the desktop host draws: same size, seed and
    frame count give the same layout, with either of the page's renderers."""

    FRAMES = 60

    def test_the_page_draws_what_the_desktop_draws(self):
        if not DESKTOP:
            self.skipTest("no desktop executable given (--desktop)")
        with tempfile.TemporaryDirectory() as data:
            desktop_shot = os.path.join(OUT, "desktop-frame.png")
            subprocess.run([DESKTOP, "--dev", "--headless", "--frames", str(self.FRAMES), "--size", "540x960",
                            "--seed", "7", "--data-dir", data, "--screenshot",
                            "%d:%s" % (self.FRAMES - 1, desktop_shot)],
                           check=True, capture_output=True)
        for software in (1, 0):
            with self.subTest(software=software):
                page = GamePage(SITE, phone=False)
                try:
                    page.open(seed=7, size="540x960", frames=self.FRAMES, software=software, dev=1)
                    page.wait_for(lambda: page.state("lastFrame") == self.FRAMES, 20,
                                  "frame %d" % self.FRAMES)
                    shot = os.path.join(OUT, "web-frame-%s.png" % ("software" if software else "webgl"))
                    page.driver.find_element(By.ID, "canvas").screenshot(shot)
                finally:
                    page.close()
                # The pickups' places come from the C++ library's random
                # distributions, which differ between the desktop's and the
                # browser's; everything else is the same picture.
                self.assertLess(differing_share(desktop_shot, shot), 0.02)


def main():
    global SITE, OUT, DESKTOP
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("site")
    parser.add_argument("--out")
    parser.add_argument("--desktop")
    known, rest = parser.parse_known_args()
    SITE = os.path.abspath(known.site)
    OUT = os.path.abspath(known.out) if known.out else tempfile.mkdtemp()
    DESKTOP = known.desktop
    os.makedirs(OUT, exist_ok=True)
    result = unittest.main(argv=[sys.argv[0], "-v"] + rest, exit=False).result
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
