#!/usr/bin/python3
"""Plays the browser build in Debian's headless Chromium, as a player would:
the page, a click to play, arrows and space, the echo lines in the console and
on the page, the canvas's picture, and a missing file's message.

usage: check_web.py <build-web folder>
"""
import io
import json
import os
import shutil
import socket
import subprocess
import sys
import tempfile
import time
import unittest

from PIL import Image
from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

FIELD = (700, 500)
# A window with room for the field twice over above the echo panel, and some.
WINDOW = (1500, 1400)
PLAYER_GOLD = (212, 152, 30)
SHELL_ORANGE = (255, 146, 24)
STATUS_RED = (255, 0, 0)
# The player's tank's square at the start.
PLAYER_START = (260, 300, 319, 359)
CHROMIUM_FLAGS = [
    "--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--disable-dev-shm-usage",
]
# The first frame must show within this long of the click.
FIRST_FRAME_LIMIT_MS = 1000

site = None


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class Site:
    """build-web/ served on 127.0.0.1 by a plain static server, its log kept."""

    def __init__(self, folder):
        self.port = free_port()
        self.log = tempfile.TemporaryFile()
        self.server = subprocess.Popen(
            ["/usr/bin/python3", "-m", "http.server", "--bind", "127.0.0.1", "--directory",
             folder, str(self.port)], stdout=self.log, stderr=subprocess.STDOUT)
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

    def close(self):
        self.server.terminate()
        self.server.wait()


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


def console_text(entry):
    """The text a console.log call printed: Chromium quotes it as JSON after its source."""
    message = entry["message"]
    quoted = message.find(' "')
    if quoted < 0:
        return message
    try:
        return json.loads(message[quoted + 1:])
    except ValueError:
        return message


class Page(unittest.TestCase):
    # What the overlay says once the game can start.
    prompt = "Click to play"

    def chromium_options(self):
        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        for flag in CHROMIUM_FLAGS:
            options.add_argument(flag)
        options.add_argument("--user-data-dir=" + self.profile)
        options.add_argument("--window-size=%d,%d" % WINDOW)
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        return options

    def setUp(self):
        self.profile = tempfile.mkdtemp(prefix="quellbrand-chromium-")
        self.driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"),
                                       options=self.chromium_options())
        self.logs = []
        self.driver.get(site.url)
        self.wait_for(lambda: self.overlay_text() == self.prompt, 30, "the page to load")

    def tearDown(self):
        self.driver.quit()
        shutil.rmtree(self.profile, ignore_errors=True)

    def wait_for(self, condition, seconds, what):
        WebDriverWait(self.driver, seconds, poll_frequency=0.05).until(
            lambda _: condition(), "waited %g s for %s" % (seconds, what))

    def overlay_text(self):
        return self.driver.find_element(By.ID, "overlay").text

    def console(self):
        self.logs += self.driver.get_log("browser")
        return self.logs

    def console_lines(self):
        return [console_text(entry) for entry in self.console()]

    def console_errors(self):
        return [entry["message"] for entry in self.console() if entry["level"] == "SEVERE"]

    def wait_for_line(self, line, count=1):
        self.wait_for(lambda: self.console_lines().count(line) >= count, 10, repr(line))

    def field(self):
        """The canvas as the page shows it, brought back to the field's own pixels."""
        box = self.driver.execute_script("""
            const box = document.getElementById('canvas').getBoundingClientRect();
            return [box.left, box.top, box.width];""")
        left, top, width = (round(value) for value in box)
        scale = width // FIELD[0]
        shown = Image.open(io.BytesIO(self.driver.get_screenshot_as_png())).convert("RGB")
        # The middle of each block, clear of any edge the screenshot blends.
        return shown.crop((left + scale // 2, top + scale // 2, left + width + scale // 2,
                           top + FIELD[1] * scale + scale // 2)).resize(FIELD, Image.NEAREST)

    def start(self):
        # The time from the click to the first frame, timed in the page itself:
        # the frame has the status line, red on black, in the field's corner,
        # where only a small look is taken so the timing costs the game little.
        self.driver.execute_script("""
            const context = document.getElementById('canvas').getContext('2d');
            document.getElementById('overlay').addEventListener('click', () => {
              const clicked = performance.now();
              const look = () => {
                const pixels = context.getImageData(0, 0, 200, 40).data;
                if (pixels.some((value, i) => i % 4 === 0 && value > 128))
                  window.firstFrameMs = performance.now() - clicked;
                else
                  requestAnimationFrame(look);
              };
              requestAnimationFrame(look);
            }, {capture: true});""")
        self.driver.find_element(By.ID, "overlay").click()
        self.wait_for(lambda: self.driver.execute_script("return window.firstFrameMs") is not None,
                      10, "the first frame")
        return self.driver.execute_script("return window.firstFrameMs")

    def hold(self, key, seconds):
        ActionChains(self.driver).key_down(key).pause(seconds).key_up(key).perform()


class PageTest(Page):
    def test_title_icon_and_crisp_whole_number_scale_centred_on_black(self):
        self.assertEqual(self.driver.title, "Quellbrand1.25")
        icon = self.driver.execute_script("""
            const link = document.querySelector('link[rel=icon]');
            const response = await fetch(link.href);
            return [response.status, response.headers.get('content-type')];""")
        self.assertEqual(icon, [200, "image/png"])
        shown = self.driver.execute_script("""
            const box = document.getElementById('canvas').getBoundingClientRect();
            return {left: box.left, top: box.top, width: box.width, height: box.height,
                    innerWidth: innerWidth, room: innerHeight - document.getElementById('echo').offsetHeight,
                    rendering: getComputedStyle(document.getElementById('canvas')).imageRendering,
                    background: getComputedStyle(document.body).backgroundColor};""")
        scale = shown["width"] / FIELD[0]
        self.assertEqual(scale, 2)
        self.assertEqual(shown["height"], FIELD[1] * scale)
        # The largest whole number that fits.
        self.assertEqual(int(scale), min(shown["innerWidth"] // FIELD[0], shown["room"] // FIELD[1]))
        self.assertAlmostEqual(shown["left"] + shown["width"] / 2, shown["innerWidth"] / 2, delta=1)
        self.assertEqual(shown["rendering"], "pixelated")
        self.assertEqual(shown["background"], "rgb(0, 0, 0)")
        self.assertEqual(self.console_errors(), [])

    def test_click_arrows_and_space_play_the_game(self):
        first_frame_ms = self.start()
        print("first frame %.0f ms after the click" % first_frame_ms, file=sys.stderr)
        self.assertLess(first_frame_ms, FIRST_FRAME_LIMIT_MS)
        self.wait_for(lambda: boxes_of(self.field(), PLAYER_GOLD) is not None, 5, "the tank")
        before = boxes_of(self.field(), PLAYER_GOLD)
        self.assertTrue(PLAYER_START[0] <= before[0] and before[2] <= PLAYER_START[2] and
                        PLAYER_START[1] <= before[1] and before[3] <= PLAYER_START[3], before)
        self.assertIsNotNone(boxes_of(self.field(), STATUS_RED), "the status line")

        # The first press turns the tank right; the second, seen the same way
        # round, must move it right and only right.
        self.hold(Keys.ARROW_RIGHT, 0.05)
        self.wait_for_line("按下右键，坦克向右移动")
        turned = boxes_of(self.field(), PLAYER_GOLD)
        self.hold(Keys.ARROW_RIGHT, 0.6)
        self.wait_for_line("按下右键，坦克向右移动", 2)
        after = boxes_of(self.field(), PLAYER_GOLD)
        self.assertGreater(after[0], turned[0] + 10, "the tank moved right")
        self.assertEqual((after[1], after[3]), (turned[1], turned[3]), "and only right")

        self.hold(Keys.SPACE, 0.05)
        self.wait_for_line("当前子弹的数量：1")
        # Enemy shells look the same: only one in the tank's lane, ahead of it, counts.
        lane = (after[2] + 1, after[1], FIELD[0], after[3] + 1)
        shell = None
        for _ in range(20):
            shell = boxes_of(self.field().crop(lane), SHELL_ORANGE)
            if shell:
                break
        self.assertIsNotNone(shell, "a shell flies right of the tank")

        # The game has slept through ASYNCIFY all along; what its stack held then
        # stays far inside the room it has.
        used, room = self.driver.execute_script(
            "return [HEAP32[Asyncify.currData >> 2] - Asyncify.currData - 12, Asyncify.StackSize]")
        print("ASYNCIFY stack: %d of %d bytes" % (used, room), file=sys.stderr)
        self.assertLess(used, room // 4)

        lines = self.console_lines()
        self.assertIn("发射子弹", lines)
        panel = self.driver.find_element(By.ID, "echo").text.splitlines()
        self.assertEqual(panel[-2:], ["发射子弹", "当前子弹的数量：1"])
        # The keys steered the tank and left the page where it was.
        self.assertEqual(self.driver.execute_script("return [scrollX, scrollY]"), [0, 0])
        self.assertEqual(self.driver.execute_script("return document.activeElement.id"), "canvas")
        # The click started the sound, so the start sound was heard.
        self.assertEqual(self.driver.execute_script("return Module.SDL2.audioContext.state"),
                         "running")
        self.assertEqual(self.console_errors(), [])
        failed = [line for line in site.requests() if '" 404 ' in line or '" 500 ' in line]
        self.assertEqual(failed, [])

    def test_a_gamepad_steers_and_fires_through_the_gamepad_api(self):
        # Headless Chromium has no pads: the Gamepad API is handed one in the
        # standard mapping before the click, as a browser shows a pad that was
        # plugged in, and its buttons are pressed as the browser would report them.
        self.driver.execute_script("""
            const released = () => ({pressed: false, touched: false, value: 0});
            window.testPad = {id: 'Quellbrand test pad', index: 0, connected: true,
                              mapping: 'standard', timestamp: performance.now(),
                              axes: [0, 0, 0, 0], buttons: Array.from({length: 17}, released)};
            navigator.getGamepads = () => [window.testPad, null, null, null];
            window.pressPad = (button, down) => {
              testPad.buttons[button] = {pressed: down, touched: down, value: down ? 1 : 0};
              testPad.timestamp = performance.now();
            };""")
        self.start()
        # In the standard mapping 14 is the d-pad's left and 0 the south face button.
        self.wait_for(lambda: self.driver.execute_script("pressPad(14, true); return true") and
                      "按下左键，坦克向左移动" in self.console_lines(), 10, "the d-pad's left")
        self.driver.execute_script("pressPad(14, false); pressPad(0, true)")
        self.wait_for_line("当前子弹的数量：1")
        self.assertEqual(self.console_lines().count("按下左键，坦克向左移动"), 1,
                         "a held button is one press")
        self.assertEqual(self.console_errors(), [])

    def test_missing_file_shows_its_message_on_the_page(self):
        self.driver.execute_script("Module.FS.unlink('img/start.wav')")
        self.driver.find_element(By.ID, "overlay").click()
        failure = self.driver.find_element(By.ID, "failure")
        self.wait_for(failure.is_displayed, 10, "the failure's message")
        self.assertIn("cannot load img/start.wav", failure.text)
        self.assertIn(failure.text, "\n".join(self.console_errors()))


if __name__ == "__main__":
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    site = Site(sys.argv.pop())
    try:
        outcome = unittest.main(exit=False, verbosity=2).result
    finally:
        site.close()
    sys.exit(0 if outcome.wasSuccessful() else 1)
