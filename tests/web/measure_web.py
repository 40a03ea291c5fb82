#!/usr/bin/python3
"""Measures the browser build for docs/performance.md: the download gzipped,
and in each engine (Chromium, Firefox, WebKit) the first frame after the
click, and the browser's CPU and frame rate while the game idles beside a page
that only clears a canvas every 20 ms (50 frames a second), taken in turns so
that the machine's other work weighs on both alike.

usage: measure_web.py <build-web folder> [rounds [engine...]]
Firefox is driven through the node modules in $NODE_MODULES
(tools/web-test-modules.sh).
"""
import gzip
import os
import statistics
import sys
import tempfile
import time

# The modules beside this file are imported from the clone, which keeps no compiled copy.
sys.dont_write_bytecode = True
import engines  # noqa: E402
import webplay  # noqa: E402

DOWNLOAD = ["index.html", "quellbrand.js", "quellbrand.wasm", "quellbrand.data"]
ENGINES = {engine.name: engine for engine in (engines.Chromium, engines.Firefox, engines.WebKit)}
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


def idle_cpu(browser):
    """The browser's CPU share of one core over IDLE_SECONDS, its processes
    taken anew as a page may have started some."""
    pids = descendants(browser.process())
    before, start = cpu_seconds(pids), time.monotonic()
    time.sleep(IDLE_SECONDS)
    return (cpu_seconds(pids) - before) / (time.monotonic() - start)


def measure(engine, rounds, game_url, baseline_url):
    first_frames, games, rates, baselines = [], [], [], []
    browser = engine()
    try:
        for turn in range(rounds):
            webplay.load(browser, game_url)
            first_frames.append(webplay.start(browser))
            time.sleep(2)
            frames = browser.run("return probe.frames")
            games.append(idle_cpu(browser))
            rates.append((browser.run("return probe.frames") - frames) / IDLE_SECONDS)
            browser.open(baseline_url)
            time.sleep(2)
            baselines.append(idle_cpu(browser))
            print("%s round %d: game %.1f %% at %.1f frames/s, clearing page %.1f %% of a core" %
                  (engine.name, turn + 1, 100 * games[-1], rates[-1], 100 * baselines[-1]),
                  flush=True)
    finally:
        browser.close()
    game, baseline = statistics.median(games), statistics.median(baselines)
    print("%s: first frame after the click: %.0f ms (median)" %
          (engine.name, statistics.median(first_frames)))
    print("%s CPU, game idle: %.1f %% of a core at %.1f frames/s (median)" %
          (engine.name, 100 * game, statistics.median(rates)))
    print("%s CPU, page clearing a canvas every 20 ms: %.1f %% of a core (median)" %
          (engine.name, 100 * baseline))
    print("%s: game / clearing page: %.2f" % (engine.name, game / baseline), flush=True)


def main(folder, rounds, names):
    sizes = gzipped_sizes(folder)
    for name, size in sizes.items():
        print("%s gzipped: %d bytes" % (name, size))
    print("download gzipped: %d bytes (%.2f MB)" % (sum(sizes.values()), sum(sizes.values()) / 1e6))
    servers = [engines.SoundServer(), engines.DisplayServer()]
    for server in servers:
        os.environ.update(server.env)
    with tempfile.TemporaryDirectory() as baseline_folder:
        with open(os.path.join(baseline_folder, "index.html"), "w") as page:
            page.write(BASELINE_PAGE)
        sites = [webplay.Site(folder), webplay.Site(baseline_folder)]
        try:
            for name in names:
                measure(ENGINES[name], rounds, sites[0].url, sites[1].url)
        finally:
            for server in sites + servers:
                server.close()


if __name__ == "__main__":
    if len(sys.argv) < 2 or any(name not in ENGINES for name in sys.argv[3:]):
        sys.exit(__doc__)
    main(sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 3,
         sys.argv[3:] or list(ENGINES))
