"""The game's page in headless Chromium, played as a player plays it: it
loads cleanly, the cover gives way to the menu, play starts a round, taps
fire, a round runs to the game-over screen and its continue offer, the
video stand-in is watched or closed, restart and the main menu make fresh
scenes, the share offers snapshot.png, the back key and gesture work, a
reload keeps the coins, and the menu is laid out as the desktop's.

Run by CTest when the browser build is on (PLINKZAR_WEB); by hand:
    /usr/bin/python3 tests/hosts_web/browser_test.py SITE_DIR [--out DIR]
        [--desktop build/hosts/desktop/plinkzar] [unittest options]
DIR receives the screenshots (default: a temporary folder); with the
desktop executable the page's menu is compared with the desktop's.

New checks are a few lines on GamePage: open the page, tap points of the
frame or of the game's layout box (fractions, origin bottom-left), wait for
trace events.
"""

import argparse
import os
import subprocess
import sys
import tempfile
import time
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

# Where the game's buttons are: the main menu's and the game-over screen's
# wide buttons at fractions of the frame's height, the small ones and the
# offer in the layout box (see app/MainMenu.cpp, app/Gameover.cpp).
PLAY = (0.5, 0.425)
SHARE = (0.5, 0.315)
RESTART = PLAY
MAIN_MENU = SHARE
PAUSE = (0.08, 0.96)
PAUSE_MAIN_MENU = (0.5, 0.315)
CONTINUE = (0.5, 0.395)  # in the layout box
RATE = (0.75, 0.175)     # in the layout box
# Rounds to the game-over screen run at four game frames per real one (a
# round that scores over 50 takes a minute or more of game time); what
# follows the round's end runs at the real speed, as the player sees it.
SPEED = 4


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

    def menu_up(self, page):
        """Waits for the launch cover to give way to the menu."""
        page.wait_first_frame()
        page.wait_scene("menu", True)
        gone = page.wait_scene("loading", False, timeout=20)
        self.assertEqual(page.events("scene", 0, name="menu", shown=False), [],
                         "the menu left with the cover")
        return gone

    def start_round(self, page):
        mark = page.trace_length()
        page.tap(*PLAY)
        page.wait_event("button", after=mark, name="play")
        return page.wait_event("game_start", after=mark)

    def round_over(self, page, wanted_score, attempts=3):
        """Plays rounds fast-forwarded until one scores past `wanted_score`
        before its tiles reach the line (a round that scores less is
        restarted); returns that round's game-over scene event. From the
        round's end on the game runs at its real speed."""
        for _ in range(attempts):
            page.set_speed(SPEED)
            mark = page.trace_length()
            page.fire_until_score(wanted_score, timeout=90)
            over = page.wait_event("game_over", timeout=90, after=mark)
            page.set_speed(1)
            page.wait_event("gameplay_gameover", timeout=10, after=over["index"])
            shown = page.wait_scene("gameover", True, after=over["index"])
            if over["score"] > wanted_score:
                return shown
            time.sleep(1.0)  # the full set of buttons comes in
            mark = page.trace_length()
            page.tap(*RESTART)
            page.wait_event("game_start", after=mark)
        self.fail("no round scored over %d in %d tries" % (wanted_score, attempts))

    def take_continue(self, page, after):
        """Presses continue on the offer; returns the trace's length at the
        press. (The ring runs 5 s after 0.5 s: nothing slow comes between
        its start and the press.)"""
        page.wait_event("sound", after=after, name="circle_fill")  # the ring ticks
        time.sleep(0.3)
        mark = page.trace_length()
        page.tap_in_container(*CONTINUE)
        page.wait_event("continue_offer", after=mark, outcome="accepted")
        page.wait_event("host_call", after=mark, method="showHeyzapVideoAdWithCallBack")
        return mark

    def offer_taken(self, seed):
        """A phone's page from its launch to a first round over 50 points and
        the continue offer taken; returns the page and the trace's length at
        the press."""
        page = self.page(phone=True)
        page.open(trace=1, seed=seed, speed=SPEED)
        self.menu_up(page)
        self.start_round(page)
        shown = self.round_over(page, 50)
        return page, self.take_continue(page, shown["index"])

    def main_menu_by_pause(self, page):
        """Pauses the running round and leaves it for the main menu: a fresh
        scene on its menu. Returns the trace's length at the press."""
        mark = page.trace_length()
        page.tap(*PAUSE)
        page.wait_event("pause", after=mark)
        page.wait_scene("pause", True, after=mark)
        time.sleep(0.3)
        mark = page.trace_length()
        page.tap(*PAUSE_MAIN_MENU)
        page.wait_event("button", after=mark, name="main_menu")
        page.wait_scene("game", True, after=mark)
        page.wait_scene("menu", True, after=mark)
        return mark

    def test_the_cover_gives_way_to_the_menu_and_a_tap_fires_a_volley(self):
        page = self.page(phone=True)
        page.open(trace=1, seed=7)
        page.wait_first_frame()
        frame = page.state("frame")
        self.assertEqual((frame["w"], frame["h"]), (780, 1688))  # 390x844 at ratio 2
        self.assertEqual(page.state("sizeClass"), "HDR")
        self.assertTrue(page.js("return document.getElementById('cover')"
                                ".classList.contains('gone');"), "the page's cover is still up")
        page.wait_scene("loading", True)
        # A tap under the game's cover does nothing.
        page.tap(*PLAY)
        self.menu_up(page)
        self.assertEqual(page.events("game_start"), [], "a tap under the cover started a round")
        time.sleep(0.5)
        page.screenshot(os.path.join(OUT, "web-phone-menu.png"))
        self.start_round(page)
        mark = page.trace_length()
        page.tap(0.5, 0.5)
        volley = page.wait_event("volley_fired", timeout=5, after=mark)
        self.assertGreater(volley["balls"], 0)
        time.sleep(0.4)
        page.screenshot(os.path.join(OUT, "web-phone-round.png"))
        self.assertCleanConsole(page)

    def test_the_mouse_is_the_finger_too(self):
        page = self.page(phone=False)
        page.open(trace=1, seed=3, size="540x960", speed=SPEED)
        self.menu_up(page)
        self.start_round(page)
        mark = page.trace_length()
        page.tap(0.3, 0.6)
        page.wait_event("volley_fired", timeout=5, after=mark)
        self.assertCleanConsole(page)

    def test_a_round_to_game_over_the_video_watched_and_the_main_menu(self):
        page, pressed = self.offer_taken(7)
        page.screenshot(os.path.join(OUT, "web-phone-video.png"))
        # The stand-in runs its 5 s to the end: the round goes on.
        page.wait_event("video", timeout=30, after=pressed, type=3, state=0)
        page.wait_event("continue", timeout=10, after=pressed)
        page.wait_scene("gameover", False, after=pressed)
        # The same round again, paused, then left for the main menu.
        left = self.main_menu_by_pause(page)
        self.assertEqual(page.events("game_start", left), [])
        self.assertCleanConsole(page)

    def test_the_video_closed_ends_the_offer_and_restart_plays_again(self):
        page, pressed = self.offer_taken(11)
        time.sleep(0.5)
        # The stand-in's X, top right (0.1 of the width in from the corner).
        frame = page.state("frame")
        page.tap(0.9, 1 - 0.1 * frame["w"] / frame["h"])
        page.wait_event("video", timeout=10, after=pressed, type=3, state=1)
        self.assertEqual(page.events("continue", pressed), [])
        time.sleep(1.0)  # the full set of buttons comes in
        page.screenshot(os.path.join(OUT, "web-phone-gameover.png"))
        mark = page.trace_length()
        page.tap(*RESTART)
        page.wait_event("button", after=mark, name="restart")
        page.wait_scene("game", True, after=mark)
        page.wait_event("game_start", after=mark)
        self.assertEqual(page.events("button", mark, name="play"), [],
                         "the round waited for play")
        self.assertCleanConsole(page)

    def test_a_reload_keeps_the_coins(self):
        page = self.page(phone=True)
        page.open(trace=1, seed=7, autoplay=1, size="540x960", speed=SPEED)
        page.wait_first_frame()
        page.wait_event("coin_collected", timeout=60)
        coins = page.stored_int("coins")
        self.assertGreater(coins, 0)
        # Saved once the frame that stored the coin is over.
        page.wait_for(lambda: page.state("saves") > 0, 10, "a save of the progress")
        # The same page again, without the autoplayer: only the storage
        # can bring the coins back, and the menu's counter shows them.
        page.open(trace=1, seed=7, size="540x960")
        page.wait_first_frame()
        self.assertGreaterEqual(page.stored_int("coins"), coins)
        self.assertCleanConsole(page)

    def test_share_offers_snapshot_png_and_input_comes_back(self):
        page = self.page(phone=False)  # no share sheet for files here: a download
        downloads = tempfile.mkdtemp(prefix="plinkzar-downloads-")
        page.allow_downloads(downloads)
        page.open(trace=1, seed=7, speed=SPEED)
        self.menu_up(page)
        mark = page.trace_length()
        page.tap(*SHARE)
        page.wait_event("button", after=mark, name="share")
        page.wait_event("input", after=mark, enabled=False)
        share = page.wait_event("share", after=mark, path="/data/snapshot.png")
        self.assertIn("I've just scored 0 in #Plinkzar game!", share["text"])
        page.wait_event("host_report", after=mark, method="onShareDidFinish")
        page.wait_event("input", after=mark, enabled=True)
        offered = page.state("lastShare")
        self.assertEqual((offered["how"], offered["name"]), ("download", "snapshot.png"))
        saved = os.path.join(downloads, "snapshot.png")
        page.wait_for(lambda: os.path.isfile(saved) and os.path.getsize(saved) == offered["bytes"],
                      10, "snapshot.png in the downloads")
        with open(saved, "rb") as f:
            self.assertEqual(f.read(8), b"\x89PNG\r\n\x1a\n")
        # Input is back: play starts a round.
        self.start_round(page)
        self.assertCleanConsole(page)

    def test_the_rate_button_opens_the_store_in_a_new_tab(self):
        page = self.page(phone=False)
        page.open(trace=1, seed=7, speed=SPEED)
        self.menu_up(page)
        game = page.driver.current_window_handle
        mark = page.trace_length()
        page.tap_in_container(*RATE)
        page.wait_event("button", after=mark, name="rate")
        page.wait_for(lambda: len(page.driver.window_handles) == 2, 5, "a new tab")
        self.assertEqual(page.driver.current_window_handle, game)

    def test_escape_and_the_back_gesture_are_the_back_key(self):
        page = self.page(phone=True)
        page.open(trace=1, seed=7, speed=SPEED)
        self.menu_up(page)
        address = page.driver.current_url
        self.start_round(page)
        # In a round: Escape pauses, the back gesture continues.
        mark = page.trace_length()
        page.key("Escape", 27)
        page.wait_event("key_released", after=mark, key="back")
        page.wait_event("pause", after=mark)
        mark = page.trace_length()
        page.back()
        page.wait_event("key_released", after=mark, key="back")
        page.wait_event("resume", after=mark)
        self.assertEqual(page.driver.current_url, address)  # still on the game
        # On the main menu the back key ends the game: the page's cover
        # offers to play again, and a tap on it does.
        self.main_menu_by_pause(page)
        time.sleep(0.5)
        page.back()
        page.wait_for(lambda: page.state("finished"), 10, "the game's end")
        self.assertFalse(page.js("return document.getElementById('cover')"
                                 ".classList.contains('gone');"), "no cover after the end")
        page.driver.find_element(By.ID, "cover").click()
        page.wait_for(lambda: page.js("return !!window.plinkzar && !window.plinkzar.finished"
                                      " && window.plinkzar.framesDrawn > 0;"), 20, "the game again")
        self.assertCleanConsole(page)

    def test_the_development_scene_and_its_overlays(self):
        page = self.page(phone=False)
        page.open(trace=1, seed=7, dev=1, size="540x960")
        page.wait_first_frame()
        mark = page.trace_length()
        page.tap(0.5, 0.5)  # the field alone: a tap fires at once
        page.wait_event("volley_fired", timeout=5, after=mark)
        self.assertTrue(page.host_command("overlay gameover"))  # the continue offer
        page.wait_scene("gameover", True, after=mark)
        time.sleep(3.0)  # the ring half-way
        page.screenshot(os.path.join(OUT, "web-offer.png"))
        self.assertTrue(page.host_command("overlay none"))
        page.wait_scene("gameover", False, after=mark)
        self.assertFalse(page.host_command("overlay nothing_of_that_name"))
        self.assertTrue(page.host_command("host video completed"))
        page.wait_event("host_report", after=mark, method="heyzapVideoCompleted")
        self.assertCleanConsole(page)


# --- the menu's layout against the desktop's ------------------------------------

# Reference regions of a 540x960 menu (x, y, w, h in pixels, origin top-left):
# each holds one thing, whose drawn box must be where the desktop draws it.
MENU_REGIONS = {
    "tutorial": (0, 0, 90, 90),
    "coins": (380, 0, 160, 90),
    "logo": (120, 215, 300, 145),
    "play": (120, 500, 300, 105),
    "share": (120, 608, 300, 100),
    "sound": (85, 745, 92, 90),
    "leaderboards": (180, 745, 92, 90),
    "shop": (273, 745, 90, 90),
    "rate": (364, 745, 92, 90),
}


def drawn_box(picture, region):
    """The box (x, y, w, h, in the picture) of what is drawn in a region:
    everything that differs from the background, by ImageMagick's trim box
    (the region gets a border of the background first, so a thing that
    touches its edge is still found)."""
    x, y, w, h = region
    done = subprocess.run(["convert", picture, "-crop", "%dx%d+%d+%d" % (w, h, x, y), "+repage",
                           "-bordercolor", "#0f0f0f", "-border", "1", "-fuzz", "12%",
                           "-format", "%@", "info:"], capture_output=True, text=True, check=True)
    size, bx, by = done.stdout.strip().split("+")
    bw, bh = (int(v) for v in size.split("x"))
    return x + int(bx) - 1, y + int(by) - 1, bw, bh


def differing_share(a, b):
    """Share of the pixels of two same-sized pictures that differ by more
    than a little (ImageMagick's compare, 8 % fuzz)."""
    done = subprocess.run(["compare", "-metric", "AE", "-fuzz", "8%", a, b, "null:"],
                          capture_output=True, text=True)
    size = subprocess.run(["identify", "-format", "%w %h", a], capture_output=True, text=True)
    w, h = (int(v) for v in size.stdout.split())
    return float(done.stderr.split()[0]) / (w * h)


class SameFrameTest(unittest.TestCase):
    """The page draws what the desktop host draws: the same size, seed and
    frame count, with either of the page's renderers."""

    TOLERANCE = 2  # pixels: the renderers smooth edges a little differently

    def setUp(self):
        if not DESKTOP:
            self.skipTest("no desktop executable given (--desktop)")

    def desktop_shot(self, name, frames, *args):
        shot = os.path.join(OUT, "desktop-%s.png" % name)
        with tempfile.TemporaryDirectory() as data:
            subprocess.run([DESKTOP, *args, "--headless", "--frames", str(frames), "--size",
                            "540x960", "--seed", "7", "--data-dir", data, "--screenshot",
                            "%d:%s" % (frames - 1, shot)], check=True, capture_output=True)
        return shot

    def page_shots(self, name, frames, **options):
        """(renderer, picture) of the page's last frame, software and WebGL."""
        for software in (1, 0):
            renderer = "software" if software else "webgl"
            page = GamePage(SITE, phone=False)
            try:
                page.open(seed=7, size="540x960", frames=frames, software=software, **options)
                page.wait_for(lambda: page.state("lastFrame") == frames, 30, "frame %d" % frames)
                shot = os.path.join(OUT, "web-%s-%s.png" % (name, renderer))
                page.driver.find_element(By.ID, "canvas").screenshot(shot)
            finally:
                page.close()
            yield renderer, shot

    def test_the_page_lays_the_menu_out_as_the_desktop_does(self):
        frames = 240  # the cover is gone at 149 and the menu settled
        expected = {name: drawn_box(self.desktop_shot("menu", frames), r)
                    for name, r in MENU_REGIONS.items()}
        for name, box in expected.items():
            self.assertGreater(box[2] * box[3], 100, "nothing drawn for %s on the desktop" % name)
        for renderer, shot in self.page_shots("menu", frames):
            with self.subTest(renderer=renderer):
                for name, region in MENU_REGIONS.items():
                    got = drawn_box(shot, region)
                    for a, b in zip(got, expected[name]):
                        self.assertLessEqual(abs(a - b), self.TOLERANCE,
                                             "%s drawn at %s, on the desktop at %s"
                                             % (name, got, expected[name]))

    def test_the_field_alone_draws_what_the_desktop_draws(self):
        frames = 60
        desktop = self.desktop_shot("field", frames, "--dev")
        for renderer, shot in self.page_shots("field", frames, dev=1):
            with self.subTest(renderer=renderer):
                # The pickups' places come from the C++ library's random
                # distributions, which differ between the desktop's and the
                # browser's; everything else is the same picture.
                self.assertLess(differing_share(desktop, shot), 0.02)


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
    # web-build.sh leaves this note when the libraries' Debian sources could
    # not be fetched: there is no page to test, which is a skip (77), not a
    # pass.
    unavailable = os.path.join(SITE, os.pardir, os.pardir, "UNAVAILABLE")
    if os.path.exists(unavailable):
        with open(unavailable) as note:
            print("browser test skipped:", note.read().strip())
        return 77
    os.makedirs(OUT, exist_ok=True)
    result = unittest.main(argv=[sys.argv[0], "-v"] + rest, exit=False).result
    return 0 if result.wasSuccessful() else 1


if __name__ == "__main__":
    sys.exit(main())
