#!/usr/bin/python3
"""Measures the browser build for docs/performance.md: the download gzipped,
the first frame after the click, and Chromium's CPU and frame rate while the
game idles beside a page that only clears a canvas every 20 ms (50 frames a
second), taken in turns so that the machine's other work weighs on both alike.

usage: measure_web.py <build-web folder> [rounds]
"""
import gzip
import os
import statistics
import sys
import tempfile
import time

# check_web is imported from the clone, which keeps no compiled copy of it.
sys.dont_write_bytecode = True
import check_web  # noqa: E402
import webplay  # noqa: E402

DOWNLOAD = ["index.html", "quellbrand.js", "quellbrand.wasm", "quellbrand.data"]
IDLE_SECONDS = 20
BASELINE_PAGE = """<!DOCTYPE html><html><head><meta charset="utf-8"><title>baseline</title>
<link rel="icon" href="data:,"></head><body style="margin:0;background:#000">
<canvas id="canvas" width="700" height="500"></canvas><script>
const context = document.getElementById('canvas').getContext('2d');
setInterval(() => { context.fillStyle = '#000'; context.fillRect(0, 0, 700, 500); }, 20);
</script></body></html>"""


def gzipped_sizes(folder):
    sizes = {}
    for name in DOWNLOAD:
        with open(os.path.join(folder, name), "rb") as file:
            sizes[name] = len(gzip.compress(file.read(), 9))
    return sizes


def descendants(pid):
    children = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open("/proc/%s/stat" % entry) as stat:
                    fields = stat.read().rsplit(")", 1)[1].split()
                children.setdefault(int(fields[1]), []).append(int(entry))
            except OSError:
                pass
    found, todo = [], [pid]
    while todo:
        current = todo.pop()
        found.append(current)
        todo += children.get(current, [])
    return found


def cpu_seconds(pids):
    ticks = 0
    for pid in pids:
        try:
            with open("/proc/%d/stat" % pid) as stat:
                fields = stat.read().rsplit(")", 1)[1].split()
            ticks += int(fields[11]) + int(fields[12])
        except OSError:
            pass
    return ticks / os.sysconf("SC_CLK_TCK")


class Measure(check_web.Page):
    baseline_url = None
    rounds = 3

    def idle_cpu(self):
        """Chromium's CPU share of one core over IDLE_SECONDS."""
        pids = descendants(self.driver.service.process.pid)
        before, start = cpu_seconds(pids), time.monotonic()
        time.sleep(IDLE_SECONDS)
        return (cpu_seconds(pids) - before) / (time.monotonic() - start)

    def runTest(self):
        first_frames, games, rates, baselines = [], [], [], []
        for turn in range(self.rounds):
            if turn:
                webplay.load(self.browser, check_web.site.url, self.prompt)
            first_frames.append(self.start())
            time.sleep(2)
            frames = self.driver.execute_script("return probe.frames")
            games.append(self.idle_cpu())
            rates.append((self.driver.execute_script("return probe.frames") - frames) / IDLE_SECONDS)
            self.driver.get(self.baseline_url)
            time.sleep(2)
            baselines.append(self.idle_cpu())
            print("round %d: game %.1f %% at %.1f frames/s, clearing page %.1f %% of a core" %
                  (turn + 1, 100 * games[-1], rates[-1], 100 * baselines[-1]), flush=True)
        game, baseline = statistics.median(games), statistics.median(baselines)
        print("first frame after the click: %.0f ms (median)" % statistics.median(first_frames))
        print("Chromium CPU, game idle: %.1f %% of a core at %.1f frames/s (median)" %
              (100 * game, statistics.median(rates)))
        print("Chromium CPU, page clearing a canvas every 20 ms: %.1f %% of a core (median)" %
              (100 * baseline))
        print("game / clearing page: %.2f" % (game / baseline))


if __name__ == "__main__":
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    folder = sys.argv[1]
    if len(sys.argv) == 3:
        Measure.rounds = int(sys.argv[2])
    sizes = gzipped_sizes(folder)
    for name, size in sizes.items():
        print("%s gzipped: %d bytes" % (name, size))
    print("download gzipped: %d bytes (%.2f MB)" % (sum(sizes.values()), sum(sizes.values()) / 1e6))
    with tempfile.TemporaryDirectory() as baseline_folder:
        with open(os.path.join(baseline_folder, "index.html"), "w") as page:
            page.write(BASELINE_PAGE)
        baseline_site = check_web.Site(baseline_folder)
        Measure.baseline_url = baseline_site.url
        check_web.site = check_web.Site(folder)
        try:
            outcome = Measure().run()
        finally:
            check_web.site.close()
            baseline_site.close()
    for _, trace in outcome.errors + outcome.failures:
        print(trace, file=sys.stderr)
    sys.exit(0 if outcome.wasSuccessful() else 1)
