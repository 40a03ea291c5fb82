"""What every browser check knows of the page: where it is served, the field's
colours, the echo line each key gives, and how a game is started and timed."""
import gzip
import http.server
import io
import os
import socket
import subprocess
import sys
import tempfile
import time

from PIL import Image

HERE = os.path.dirname(os.path.abspath(__file__))

FIELD = (700, 500)
# A window with room for the field twice over above the echo panel, and some.
WINDOW = (1500, 1400)
PLAYER_GOLD = (212, 152, 30)
SHELL_ORANGE = (255, 146, 24)
STATUS_RED = (255, 0, 0)
# The player's tank's square at the start.
PLAYER_START = (260, 300, 319, 359)
# The first frame must show within this long of the click.
FIRST_FRAME_LIMIT_MS = 1000
# The loudest sample of the start sound is far above this; silence is 0.
SILENCE = 0.01

# Each key the player has, as the browser names it, and the echo lines one
# press gives on a fresh field.
KEY_LINES = (
    ("ArrowUp", ("按下上键，坦克向上移动",)),
    ("ArrowDown", ("按下下键，坦克向下移动",)),
    ("ArrowLeft", ("按下左键，坦克向左移动",)),
    ("ArrowRight", ("按下右键，坦克向右移动",)),
    (" ", ("发射子弹", "当前子弹的数量：1")),
)
TAP_SECONDS = 0.05
# Up to one try in three met an enemy shell in runs here; six spoilt in a row
# are a fault in the game, not the battle.
BATTLE_TRIES = 6
# What the overlay says once the game can start, on a screen without touch.
CLICK_PROMPT = "Click to play"

with open(os.path.join(HERE, "probe.js"), encoding="utf-8") as probe_source:
    PROBE = probe_source.read()


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class Site:
    """A folder served on 127.0.0.1 by a static server (serve() below), its log
    kept. With `compress`, it sends each file but the pictures gzip-compressed,
    as game portals do; given a `port`, it takes that one, as a site comes back
    at the same origin."""

    def __init__(self, folder, compress=False, port=None):
        self.port = port or free_port()
        self.log = tempfile.TemporaryFile()
        self.server = subprocess.Popen(
            ["/usr/bin/python3", "-B", os.path.abspath(__file__), folder, str(self.port)] +
            (["--compress"] if compress else []), stdout=self.log, stderr=subprocess.STDOUT)
        self.url = "http://127.0.0.1:%d/" % self.port
        for _ in range(100):
            try:
                socket.create_connection(("127.0.0.1", self.port), timeout=0.1).close()
                return
            except OSError:
                time.sleep(0.05)
        raise RuntimeError("the static server did not start")

    def requests(self):
        self.log.seek(0)
        return self.log.read().decode(errors="replace").splitlines()

    def failed_requests(self):
        return [line for line in self.requests() if '" 404 ' in line or '" 500 ' in line]

    def close(self):
        self.server.terminate()
        self.server.wait()
        self.log.close()


def serve(folder, port, compress):
    """Python's static server; compressing, each file but a PNG goes gzipped to
    a browser that accepts it, whole, with its compressed length."""
    class Handler(http.server.SimpleHTTPRequestHandler):
        def __init__(self, *args, **kwargs):
            super().__init__(*args, directory=folder, **kwargs)

        def send_head(self):
            path = self.translate_path(self.path)
            folder_asked = self.path.partition("?")[0].endswith("/")
            if (not compress or os.path.isdir(path) and not folder_asked
                    or "gzip" not in self.headers.get("Accept-Encoding", "")
                    or path.endswith(".png")):
                return super().send_head()
            if os.path.isdir(path):
                path = os.path.join(path, "index.html")
            try:
                with open(path, "rb") as file:
                    body = gzip.compress(file.read(), 6)
            except OSError:
                self.send_error(404, "File not found")
                return None
            self.send_response(200)
            self.send_header("Content-Type", self.guess_type(path))
            self.send_header("Content-Encoding", "gzip")
            self.send_header("Content-Length", str(len(body)))
            self.send_header("Vary", "Accept-Encoding")
            self.end_headers()
            return io.BytesIO(body)

    server = http.server.ThreadingHTTPServer(("127.0.0.1", port), Handler)
    server.serve_forever()


class Portal:
    """A long page on another origin that shows the game in an iframe near its
    top, as game portals do."""

    def __init__(self, game_url):
        self.folder = tempfile.TemporaryDirectory(prefix="quellbrand-portal-")
        with open(os.path.join(self.folder.name, "index.html"), "w", encoding="utf-8") as page:
            page.write("""<!DOCTYPE html><html><head><meta charset="utf-8"><title>Portal</title>
<link rel="icon" href="data:,"></head><body style="margin:0">
<h1>Games</h1>
<iframe id="game" src="%s" width="1000" height="700" style="border:0"></iframe>
<div style="height:4000px">More games below.</div>
</body></html>""" % game_url.replace("127.0.0.1", "localhost"))
        self.site = Site(self.folder.name)
        self.url = self.site.url

    def close(self):
        self.site.close()
        self.folder.cleanup()


def within(condition, seconds):
    """The first true value of `condition` within `seconds`, or its last false one."""
    deadline = time.monotonic() + seconds
    while True:
        value = condition()
        if value or time.monotonic() > deadline:
            return value
        time.sleep(0.05)


def wait_for(condition, seconds, what):
    value = within(condition, seconds)
    if not value:
        raise AssertionError("waited %g s for %s" % (seconds, what))
    return value


def unspoilt(test, what, play, new_battle, report):
    """What `play` found in the first try the battle left whole. `play` returns
    that, or None and how the battle spoilt the try. Away from its wall the
    tank meets the enemies: a shell may destroy it, or an enemy tank stand in
    its way, and New tank may set a new tank down onto one; so each try after
    a spoilt one plays in `new_battle()`. BATTLE_TRIES spoilt tries fail, as a
    fault in the game spoils every try alike."""
    spoilt = []
    for _ in range(BATTLE_TRIES):
        if spoilt:
            new_battle()
        found, why = play()
        if why is None:
            return found
        report("a try the battle spoilt, played again: " + why)
        spoilt.append(why)
    test.fail("the battle spoilt %s in each of %d tries: %s"
              % (what, BATTLE_TRIES, "; ".join(spoilt)))


def color_near(pixel, color, tolerance=8):
    return all(abs(a - b) <= tolerance for a, b in zip(pixel, color))


def boxes_of(picture, color):
    """The bounding box of every pixel near `color`, in field pixels, or None."""
    found = [(x, y) for y in range(picture.height) for x in range(picture.width)
             if color_near(picture.getpixel((x, y)), color)]
    if not found:
        return None
    xs, ys = zip(*found)
    return min(xs), min(ys), max(xs), max(ys)


def field_of(shown):
    """The canvas as the page shows it, brought back to the field's own pixels;
    each is taken from the middle of its block, clear of any blended edge."""
    scale = max(1, round(shown.width / FIELD[0]))
    return shown.crop((0, 0, FIELD[0] * scale, FIELD[1] * scale)).resize(FIELD, Image.NEAREST)


def overlay_text(browser):
    return browser.run("return document.getElementById('overlay').textContent")


def ready(browser, prompt=CLICK_PROMPT):
    """Waits for the page, in the browser or the frame it is in, to offer to
    play, and puts the probe in it."""
    wait_for(lambda: overlay_text(browser) == prompt, 60, "the page to load")
    browser.run(PROBE)


def load(browser, url, prompt=CLICK_PROMPT):
    browser.open(url)
    ready(browser, prompt)


def start(browser):
    """Clicks to play; the time from the click to the first frame, in ms."""
    browser.click("overlay")
    return wait_for(lambda: browser.run("return probe.firstFrameMs"), 10, "the first frame")


def loudest(browser):
    """The loudest sample yet at the page's sound output, or None while silent."""
    peak = browser.run("return probe.peak")
    return peak if peak > SILENCE else None


def timers_per_frame(browser, seconds=1):
    """The timers the page set for each frame it showed, over `seconds`."""
    timers, frames = browser.run("return [probe.timers, probe.frames]")
    time.sleep(seconds)
    later_timers, later_frames = browser.run("return [probe.timers, probe.frames]")
    return (later_timers - timers) / max(later_frames - frames, 1)


def put_share_per_frame(browser, seconds=1):
    """What the page put on the canvas for each frame over `seconds`, as a
    share of the whole canvas."""
    area, frames = browser.run("return [probe.putArea, probe.frames]")
    time.sleep(seconds)
    later_area, later_frames = browser.run("return [probe.putArea, probe.frames]")
    return (later_area - area) / max(later_frames - frames, 1) / (FIELD[0] * FIELD[1])


def probe_lines(browser):
    return browser.run("return probe.lines")


def tap_and_expect(test, browser, lines, key, seconds=TAP_SECONDS, tank=None):
    """Holds `key`, then waits for its echo lines: the only lines `lines()` gains.
    Given `tank`, which finds the player's tank, it is False when the key
    echoed nothing because the tank is gone, as a destroyed tank echoes no key."""
    expected = list(dict(KEY_LINES)[key])
    seen = len(lines())
    browser.hold(key, seconds)
    gone = (lambda: tank() is None) if tank else (lambda: False)
    wait_for(lambda: len(lines()) >= seen + len(expected) or gone(), 10,
             "the echo lines of %r" % key)
    if len(lines()) == seen and gone():
        return False
    test.assertEqual(lines()[seen:], expected, "the echo lines of %r" % key)
    return True


if __name__ == "__main__":
    serve(sys.argv[1], int(sys.argv[2]), "--compress" in sys.argv[3:])
