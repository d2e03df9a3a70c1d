"""Size and speed of the game's page in headless Chromium (no GPU: WebGL
runs on Chromium's software rasteriser, so a phone's GPU does better).

    /usr/bin/python3 bench/web_page_bench.py [SITE_DIR] [--seconds N]

Prints the page's download size (every file the page fetches on a phone,
as served and gzipped), the time from navigation to the first drawn frame,
and the time the game takes per frame (simulation, drawing and presenting)
in a busy round: the autoplayer plays a round on a phone-sized page for N
seconds from its start, with WebGL and with the software renderer.
"""

import argparse
import gzip
import os
import statistics
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests",
                                "hosts_web"))
from gamepage import GamePage  # noqa: E402


def fetched(page):
    names = page.js("return performance.getEntriesByType('resource').map(e => e.name);")
    return sorted({n.rsplit("/", 1)[-1].split("?")[0] for n in names} | {"index.html"})


def sizes(site, files):
    raw = zipped = 0
    for name in files:
        path = os.path.join(site, name)
        if os.path.isfile(path):
            data = open(path, "rb").read()
            raw += len(data)
            zipped += len(gzip.compress(data, 6))
    return raw, zipped


def percentile(values, p):
    values = sorted(values)
    return values[min(len(values) - 1, int(p / 100 * len(values)))]


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("site", nargs="?", default=os.path.join(
        os.path.dirname(os.path.abspath(__file__)), "..", "build", "web", "game", "site"))
    parser.add_argument("--seconds", type=float, default=30)
    args = parser.parse_args()
    site = os.path.abspath(args.site)

    firsts = []
    for _ in range(3):
        page = GamePage(site, phone=True)
        try:
            page.open(seed=7)
            firsts.append(page.wait_first_frame())
            files = fetched(page)
        finally:
            page.close()
    raw, zipped = sizes(site, files)
    print("download (phone): %s" % ", ".join(files))
    print("  %.2f MB as served, %.2f MB gzipped" % (raw / 1e6, zipped / 1e6))
    print("navigation to first drawn frame: %.0f ms (median of %d, fresh profile each)"
          % (statistics.median(firsts), len(firsts)))

    for software in (0, 1):
        page = GamePage(site, phone=True)
        try:
            page.open(seed=7, autoplay=1, software=software, trace=1)
            page.wait_first_frame()
            # From the round's start: the cover and the menu are not the
            # busy part.
            page.wait_event("game_start", timeout=30)
            drawn0, frame0 = page.state("framesDrawn"), page.state("lastFrame")
            time.sleep(args.seconds)
            drawn = page.state("framesDrawn") - drawn0
            frames = page.state("lastFrame") - frame0
            ms = page.frame_ms()[-drawn:]
            accelerated = page.state("accelerated")
            frame = page.state("frame")
        finally:
            page.close()
        print("busy round, %s, %dx%d frame, %d frames from the round's start: mean %.2f ms, "
              "p95 %.2f ms, max %.2f ms; %d game frames in %.0f s (%.1f a second), %d drawn"
              % ("WebGL (software rasteriser)" if accelerated else "software renderer",
                 frame["w"], frame["h"], len(ms), statistics.mean(ms), percentile(ms, 95), max(ms),
                 frames, args.seconds, frames / args.seconds, drawn))


if __name__ == "__main__":
    main()
