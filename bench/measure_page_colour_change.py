#!/usr/bin/env python3
"""A colour change in the editor's page, from the input to the canvas,
against the same in the real window: the page in headless Chromium, clicked
with real mouse events (DevTools), the swatches of two colours in turn; a
click is timed from the browser's pointer release to the page's putting the
changed areas on the canvas (the browser's compositing after that is not
in it). The real window's figure comes from the same run, of the native
benchmark BM_ColourChangeInTheWindow (its Time: from the release to the
frame at the X server).

    bench/measure_page_colour_change.py [web-build-dir] [native-build-dir] [clicks]

The defaults are build-web, build and 200. Needs Chromium (on PATH or named
by TARVO_CHROMIUM) and, for the window's figure, Xvfb.
"""

import json
import os
import shutil
import statistics
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "tests", "web"))

import chromium  # noqa: E402
import page_session  # noqa: E402
import site_server  # noqa: E402

COLOURS = (12, 9)  # the current object, Desktop, takes them in turn

# Every release the page sees and every time it puts areas on the canvas,
# on the page's clock.
HOOK = """(() => {
  window.benchReleases = [];
  window.benchPresents = [];
  window.addEventListener("pointerup", e => benchReleases.push(e.timeStamp), true);
  const present = Module.page.present;
  Module.page.present = function (rgba, areas) {
    present.call(this, rgba, areas);
    benchPresents.push(performance.now());
  };
  return true;
})()"""


def swatch_middle(colour):
    return 434 + 25 * (colour % 8) + 10, 205 + 25 * (colour // 8) + 10


def page_clicks(site, clicks):
    """Microseconds from each release to the first canvas update after it."""
    browser_path = chromium.find_chromium()
    if browser_path is None:
        sys.exit("no Chromium: put it on PATH or name it in TARVO_CHROMIUM")
    scratch = tempfile.mkdtemp(prefix="tarvo-page-bench-")
    server = site_server.SiteServer(site)
    browser = chromium.Browser(browser_path, os.path.join(scratch, "profile"))
    try:
        tab = page_session.PageSession(browser, scratch)
        tab.open(server.url + "index.html")
        tab.evaluate(HOOK)
        for i in range(clicks):
            tab.click_screen(*swatch_middle(COLOURS[i % 2]))
        releases = tab.evaluate("benchReleases")
        presents = tab.evaluate("benchPresents")
    finally:
        browser.close()
        server.close()
        shutil.rmtree(scratch, ignore_errors=True)
    if len(releases) != clicks:
        sys.exit("the page saw %d releases for %d clicks" % (len(releases), clicks))
    times = []
    for release in releases:
        after = [p for p in presents if p >= release]
        if not after:
            sys.exit("a click changed nothing on the canvas")
        times.append((after[0] - release) * 1000)
    return times


def window_click_us(native):
    bench = os.path.join(native, "tarvo-bench")
    out = subprocess.run([bench, "--benchmark_filter=ColourChangeInTheWindow", "--benchmark_format=json"],
                         check=True, capture_output=True, text=True).stdout
    row = json.loads(out)["benchmarks"][0]
    if row.get("error_occurred"):
        sys.exit("the window's benchmark did not run: " + row.get("error_message", ""))
    return row["real_time"]  # microseconds, the row's unit


def main():
    web = sys.argv[1] if len(sys.argv) > 1 else "build-web"
    native = sys.argv[2] if len(sys.argv) > 2 else "build"
    clicks = int(sys.argv[3]) if len(sys.argv) > 3 else 200
    times = page_clicks(os.path.join(web, "site"), clicks)
    # The first clicks come before the browser has compiled the program fully.
    settled = times[len(times) // 10:]
    page_us = statistics.median(settled)
    window_us = window_click_us(native)
    quantiles = statistics.quantiles(settled, n=10)
    print("page: input to canvas, median of %d clicks: %.0f us (p10 %.0f, p90 %.0f)"
          % (len(settled), page_us, quantiles[0], quantiles[-1]))
    print("window: input to frame (BM_ColourChangeInTheWindow): %.0f us" % window_us)
    print("page over window: %.2f" % (page_us / window_us))


if __name__ == "__main__":
    main()
