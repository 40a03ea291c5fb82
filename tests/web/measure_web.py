#!/usr/bin/python3
"""Measures the browser build for docs/performance.md: the download gzipped,
and in each engine (Chromium, Firefox, WebKit) the first frame after the
click, and the browser's CPU and frame rate while the game idles beside a page
that only clears a canvas every 20 ms (50 frames a second), taken in turns so
that the machine's other work weighs on both alike. A second clearing page also
keeps what the game's page keeps open whether anything plays or not: a sound
output (a script node, as SDL's, asked for silence) and an ear for game
controllers. The browser's own cost of those two shows as the difference
between the clearing pages, and the game's own cost as the difference between
it and the second.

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
LISTENING = """<script>
const audio = new AudioContext();
const node = audio.createScriptProcessor(1024, 0, 2);
node.onaudioprocess = (event) => {
  for (let channel = 0; channel < 2; channel++) event.outputBuffer.getChannelData(channel).fill(0);
};
node.connect(audio.destination);
addEventListener('gamepadconnected', () => {});
setInterval(() => navigator.getGamepads(), 20);
document.getElementById('canvas').addEventListener('click', () => audio.resume());
</script></body></html>"""
# Each page beside the game: its name in the figures, its file.
REFERENCES = [("clearing page", BASELINE_PAGE),
              ("clearing page with sound output and controllers",
               BASELINE_PAGE.replace("</body></html>", LISTENING))]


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


def measure(engine, rounds, game_url, reference_urls):
    first_frames, games, rates = [], [], []
    references = [[] for _ in reference_urls]
    browser = engine()
    try:
        for turn in range(rounds):
            webplay.load(browser, game_url)
            first_frames.append(webplay.start(browser))
            time.sleep(2)
            frames = browser.run("return probe.frames")
            games.append(idle_cpu(browser))
            rates.append((browser.run("return probe.frames") - frames) / IDLE_SECONDS)
            line = "%s round %d: game %.1f %% at %.1f frames/s" % (
                engine.name, turn + 1, 100 * games[-1], rates[-1])
            for (name, _), url, figures in zip(REFERENCES, reference_urls, references):
                browser.open(url)
                # Its sound output runs only once the page has been clicked, as the game's.
                browser.click("canvas")
                time.sleep(2)
                figures.append(idle_cpu(browser))
                line += ", %s %.1f %%" % (name, 100 * figures[-1])
            print(line + " of a core", flush=True)
    finally:
        browser.close()
    game = statistics.median(games)
    print("%s: first frame after the click: %.0f ms (median)" %
          (engine.name, statistics.median(first_frames)))
    print("%s CPU, game idle: %.1f %% of a core at %.1f frames/s (median)" %
          (engine.name, 100 * game, statistics.median(rates)))
    for (name, _), figures in zip(REFERENCES, references):
        reference = statistics.median(figures)
        print("%s CPU, %s, a canvas cleared every 20 ms: %.1f %% of a core (median)" %
              (engine.name, name, 100 * reference))
        print("%s: game / %s: %.2f" % (engine.name, name, game / reference), flush=True)


def main(folder, rounds, names):
    sizes = gzipped_sizes(folder)
    for name, size in sizes.items():
        print("%s gzipped: %d bytes" % (name, size))
    print("download gzipped: %d bytes (%.2f MB)" % (sum(sizes.values()), sum(sizes.values()) / 1e6))
    servers = [engines.SoundServer(), engines.DisplayServer()]
    for server in servers:
        os.environ.update(server.env)
    with tempfile.TemporaryDirectory() as references_folder:
        for number, (_, text) in enumerate(REFERENCES):
            with open(os.path.join(references_folder, "%d.html" % number), "w") as page:
                page.write(text)
        sites = [webplay.Site(folder), webplay.Site(references_folder)]
        urls = [sites[1].url + "%d.html" % number for number in range(len(REFERENCES))]
        try:
            for name in names:
                measure(ENGINES[name], rounds, sites[0].url, urls)
        finally:
            for server in sites + servers:
                server.close()


if __name__ == "__main__":
    if len(sys.argv) < 2 or any(name not in ENGINES for name in sys.argv[3:]):
        sys.exit(__doc__)
    main(sys.argv[1], int(sys.argv[2]) if len(sys.argv) > 2 else 3,
         sys.argv[3:] or list(ENGINES))
