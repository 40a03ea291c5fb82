#!/usr/bin/python3
"""Plays the browser build by touch in Debian's headless Chromium, on phones and a
tablet emulated with real touch events: the field in view on every screen and
after a turn, a tap to play, each control as its key, held and slid arrows, two
fingers at once, and no scroll or zoom. On the desktop the controls stay hidden
until a first touch. The portal zip plays from a folder of its own, and its
manifest opens it full screen from a home screen.

usage: check_touch.py <build-web folder> [test name...]
With QUELLBRAND_PHONE_PNG=<file>, the portrait phone's screen is saved there.
"""
import base64
import collections
import io
import json
import os
import re
import shutil
import sys
import tempfile
import time
import unittest
import urllib.request
import zipfile

from PIL import Image
from selenium.webdriver.common.action_chains import ActionChains

# The modules beside this file are imported from the clone, which keeps no compiled copy.
sys.dont_write_bytecode = True
import check_web  # noqa: E402
from engines import WEBDRIVER_KEYS  # noqa: E402
from webplay import (CLICK_PROMPT, FIELD, KEY_LINES, PLAYER_GOLD, WINDOW, Site,  # noqa: E402
                     boxes_of, load, overlay_text, unspoilt, within)

# The build-web folder under test.
folder = None
SOURCE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
# Safe-area insets are top, right, bottom, left; least_width is the narrowest
# field that uses the screen well (checked besides that it cannot grow).
Screen = collections.namedtuple("Screen", "width height insets least_width")
Device = collections.namedtuple("Device", "name pixel_ratio upright turned")
PORTRAIT_PHONE = Screen(390, 844, (47, 0, 34, 0), 389)
LANDSCAPE_PHONE = Screen(844, 390, (0, 47, 21, 47), 350)
DEVICES = [
    Device("portrait phone", 3, PORTRAIT_PHONE, LANDSCAPE_PHONE),
    Device("landscape phone", 3, LANDSCAPE_PHONE, PORTRAIT_PHONE),
    Device("tablet", 2, Screen(820, 1180, (24, 0, 20, 0), 700),
           Screen(1180, 820, (24, 0, 20, 0), 700)),
    # The narrowest screen in use, 320 wide: only its layout is checked.
    Device("small phone", 2, Screen(320, 568, (20, 0, 0, 0), 319), None),
]
# Each arrow control: the key it is, as the browser names it and as WebDriver
# types it, and its echo line.
ARROWS = {label: ("Arrow" + label, WEBDRIVER_KEYS["Arrow" + label],
                  dict(KEY_LINES)["Arrow" + label][0])
          for label in ("Left", "Right", "Up", "Down")}
FIRE_LINE = dict(KEY_LINES)[" "][0]
# Taps, each one whole key press; New tank writes no line while the tank lives.
TAPS = {"Fire": (" ", WEBDRIVER_KEYS[" "], FIRE_LINE), "New tank": ("r", "r", None)}
CONTROLS = {*ARROWS, *TAPS, "Full screen"}
LEAST_CONTROL = 44

# Every box is [left, top, right, bottom] in CSS pixels.
LAYOUT_SCRIPT = """
    const box = (element) => {
      const r = element.getBoundingClientRect();
      return [r.left, r.top, r.right, r.bottom];
    };
    return {viewport: [innerWidth, innerHeight],
            page: [document.documentElement.scrollWidth, document.documentElement.scrollHeight],
            zoom: visualViewport.scale, scroll: [scrollX, scrollY],
            canvas: box(document.getElementById('canvas')),
            echo: box(document.getElementById('echo')),
            rendering: getComputedStyle(document.getElementById('canvas')).imageRendering,
            controls: Object.fromEntries([...document.querySelectorAll('#controls button')]
                .filter((button) => button.offsetParent)
                .map((button) => [button.getAttribute('aria-label'), box(button)]))};"""

# Every key event on the window, as SDL reads it.
KEY_RECORDER = """
    window.keysSeen = [];
    for (const type of ['keydown', 'keyup'])
      window.addEventListener(type, (event) => keysSeen.push(
          [event.type, event.key, event.code, event.keyCode, event.which]), {capture: true});"""


def overlaps(a, b, slack=0.5):
    return (min(a[2], b[2]) - max(a[0], b[0]) > slack and
            min(a[3], b[3]) - max(a[1], b[1]) > slack)


def inside(inner, outer, slack=0.5):
    return (inner[0] >= outer[0] - slack and inner[1] >= outer[1] - slack and
            inner[2] <= outer[2] + slack and inner[3] <= outer[3] + slack)


def grown(box, factor):
    middle_x, middle_y = (box[0] + box[2]) / 2, (box[1] + box[3]) / 2
    half_width, half_height = (box[2] - box[0]) * factor / 2, (box[3] - box[1]) * factor / 2
    return [middle_x - half_width, middle_y - half_height,
            middle_x + half_width, middle_y + half_height]


def middle(box):
    return (box[0] + box[2]) / 2, (box[1] + box[3]) / 2


def screen_metrics(device, screen):
    top, right, bottom, left = screen.insets
    return ({"width": screen.width, "height": screen.height,
             "deviceScaleFactor": device.pixel_ratio, "mobile": True,
             "screenOrientation": {"type": "portraitPrimary" if screen.height > screen.width
                                   else "landscapePrimary",
                                   "angle": 0 if screen.height > screen.width else 90}},
            {"insets": {"top": top, "right": right, "bottom": bottom, "left": left}})


class Screens:
    """What every page here checks of its layout."""

    def next_frame(self):
        """Waits for the page's next picture, before which it lays itself out."""
        self.driver.execute_async_script(
            "requestAnimationFrame(() => requestAnimationFrame(() => arguments[0]()))")

    def layout(self, insets=(0, 0, 0, 0)):
        """Where the page put things, and the safe area of the screen it is on."""
        shown = self.driver.execute_script(LAYOUT_SCRIPT)
        top, right, bottom, left = insets
        width, height = shown["viewport"]
        shown["safe"] = [left, top, width - right, height - bottom]
        return shown

    def check_field_fits(self, least_width, insets=(0, 0, 0, 0)):
        shown = self.layout(insets)
        canvas = shown["canvas"]
        width, height = canvas[2] - canvas[0], canvas[3] - canvas[1]
        self.assertTrue(inside(canvas, shown["safe"]), shown)
        self.assertFalse(overlaps(canvas, shown["echo"]), shown)
        self.assertAlmostEqual(width / height, FIELD[0] / FIELD[1], delta=0.01)
        self.assertGreaterEqual(width, least_width, shown)
        # Largest: the next whole scale, or a hair more when scaled down,
        # would cover something or leave the screen.
        scale = width / FIELD[0]
        whole = scale >= 1
        if whole:
            self.assertEqual(scale, int(scale), shown)
        self.assertEqual(shown["rendering"], "pixelated" if whole else "auto", shown)
        bigger = grown(canvas, (scale + 1) / scale if whole else 1.01)
        self.assertTrue(not inside(bigger, shown["safe"]) or overlaps(bigger, shown["echo"]) or
                        any(overlaps(bigger, box) for box in shown["controls"].values()), shown)
        # The page is the screen: no wider layout, no zoom, no scroll.
        self.assertEqual(shown["page"], shown["viewport"], shown)
        self.assertEqual(shown["zoom"], 1, shown)
        self.assertEqual(shown["scroll"], [0, 0], shown)
        return shown

    def check_fits(self, least_width, insets=(0, 0, 0, 0)):
        """The field as above, and every control shown big enough, clear of it and of each other."""
        shown = self.check_field_fits(least_width, insets)
        boxes = list(shown["controls"].items())
        for number, (label, box) in enumerate(boxes):
            self.assertGreaterEqual(min(box[2] - box[0], box[3] - box[1]), LEAST_CONTROL, label)
            self.assertTrue(inside(box, shown["safe"]), (label, shown))
            self.assertFalse(overlaps(box, shown["canvas"]), (label, shown))
            self.assertFalse(overlaps(box, shown["echo"]), (label, shown))
            for other, other_box in boxes[number + 1:]:
                self.assertFalse(overlaps(box, other_box), (label, other))
        return shown


class TouchPage(Screens, check_web.Page):
    device = None
    prompt = "Tap to play"

    def chromium_options(self, options):
        screen = self.device.upright
        options.add_experimental_option("mobileEmulation", {"deviceMetrics": {
            "width": screen.width, "height": screen.height,
            "pixelRatio": self.device.pixel_ratio, "touch": True}})

    def setUp(self):
        super().setUp()
        self.turn(self.device.upright)
        self.driver.execute_script(KEY_RECORDER)

    def turn(self, screen):
        metrics, insets = screen_metrics(self.device, screen)
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", metrics)
        self.driver.execute_cdp_cmd("Emulation.setSafeAreaInsetsOverride", insets)
        self.wait_for(lambda: self.layout()["viewport"] == [screen.width, screen.height], 5,
                      "the screen to turn")
        self.next_frame()

    def fingers(self, kind, *points):
        """Touches the screen: `points` are (finger, (x, y)); a touchEnd lifts them."""
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {
            "type": kind, "touchPoints": [{"id": finger, "x": x, "y": y}
                                          for finger, (x, y) in points]})

    def tap(self, where, finger=0):
        self.fingers("touchStart", (finger, where))
        self.fingers("touchEnd", (finger, where))

    def control(self, label):
        return middle(self.layout()["controls"][label])

    def keys_seen(self):
        return [tuple(event) for event in self.driver.execute_script("return keysSeen")]

    def forget_keys(self):
        self.driver.execute_script("keysSeen.length = 0")

    def check_fits(self, screen):
        shown = super().check_fits(screen.least_width, screen.insets)
        self.assertEqual(set(shown["controls"]), CONTROLS)


class TouchPlay(TouchPage):
    """One device's whole game by touch; each row of DEVICES makes its own copy."""

    def test_fits_the_screen_and_plays_by_touch(self):
        self.check_fits(self.device.upright)
        if self.device.turned is None:
            return
        real_keys = self.real_keys()
        self.tap_to_play()
        self.each_control_is_its_key(real_keys)
        unspoilt(self, "the held arrow", self.slid_left_then_up, self.new_battle, self.report)
        unspoilt(self, "the two fingers' shot", self.steered_and_fired_with_two_fingers,
                 self.new_battle, self.report)
        self.no_scroll_or_zoom()
        picture = os.environ.get("QUELLBRAND_PHONE_PNG")
        if picture and self.device.upright == PORTRAIT_PHONE:
            self.driver.get_screenshot_as_file(picture)

        # Turned while playing, the page fits again and plays on. An enemy shell
        # may have destroyed the tank by now, and a destroyed tank echoes no
        # arrow: New tank brings one back, as a player would, and does nothing
        # while the tank lives.
        self.turn(self.device.turned)
        self.check_fits(self.device.turned)
        downs = self.console_lines().count(ARROWS["Down"][2])
        self.tap(self.control("New tank"))
        self.tap(self.control("Down"))
        self.wait_for_line(ARROWS["Down"][2], downs + 1)
        self.assertEqual(self.console_errors(), [])

    def real_keys(self):
        """What a keyboard's own key events carry, for each control's key."""
        keys = {}
        for label, (_, typed, _) in {**ARROWS, **TAPS}.items():
            self.forget_keys()
            ActionChains(self.driver).send_keys(typed).perform()
            keys[label] = self.keys_seen()
        self.forget_keys()
        return keys

    def tap_to_play(self):
        self.tap(middle(self.layout()["canvas"]))
        self.wait_for(lambda: not self.driver.find_element("id", "overlay").is_displayed(), 10,
                      "the tap to start the game")
        # The tap started the sound, so the start sound was heard.
        self.assertEqual(self.driver.execute_script("return Module.SDL2.audioContext.state"),
                         "running")
        self.wait_for(self.tank_box, 10, "the player's tank")

    def canvas_picture(self):
        url = self.driver.execute_script(
            "return document.getElementById('canvas').toDataURL('image/png')")
        return Image.open(io.BytesIO(base64.b64decode(url.split(",", 1)[1]))).convert("RGB")

    def each_control_is_its_key(self, real_keys):
        for label, (_, _, line) in {**ARROWS, **TAPS}.items():
            with self.subTest(control=label):
                self.forget_keys()
                self.tap(self.control(label))
                self.assertEqual(self.keys_seen(), real_keys[label])
                if line:
                    self.wait_for_line(line)

    def report(self, line):
        print("%s: %s" % (self.device.name, line), file=sys.stderr)

    def slid_left_then_up(self):
        """A held arrow slides from one control to the next; the keys the page
        types are checked whatever the battle does. True, or None and how the
        battle spoilt the try."""
        left, up = ARROWS["Left"][0], ARROWS["Up"][0]
        up_line = ARROWS["Up"][2]
        before = self.tank_shown()
        ups = self.console_lines().count(up_line)
        self.forget_keys()
        self.fingers("touchStart", (1, self.control("Left")))
        time.sleep(0.5)
        # Held, not tapped: pressed once, and the tank drives on.
        self.expect_keys([("keydown", left)])
        driven = within(lambda: (self.tank_box() or before)[0] < before[0] - 10, 2)
        after = self.tank_box()
        self.fingers("touchMove", (1, self.control("Up")))
        self.expect_keys([("keydown", left), ("keyup", left), ("keydown", up)])
        echoed = within(lambda: self.console_lines().count(up_line) > ups, 2)
        # Off the pad, the finger lets go, though it still touches the screen.
        self.fingers("touchMove", (1, middle(self.layout()["echo"])))
        self.expect_keys([("keydown", left), ("keyup", left), ("keydown", up), ("keyup", up)])
        self.fingers("touchEnd", (1, middle(self.layout()["echo"])))
        self.next_frame()
        self.assertEqual(len(self.pressed()), 4)
        if not driven:
            return None, "held left, the tank's box went from %s to %s" % (before, after)
        if not echoed:
            return None, "Up echoed nothing, the tank's box %s" % (self.tank_box(),)
        return True, None

    def new_battle(self):
        load(self.browser, check_web.site.url, self.prompt)
        self.driver.execute_script(KEY_RECORDER)
        self.tap_to_play()

    def tank_box(self):
        return boxes_of(self.canvas_picture(), PLAYER_GOLD)

    def tank_shown(self):
        """Where the player's tank is; an enemy shell may have destroyed it as
        the controls were tried, and then New tank brings one back."""
        self.tap(self.control("New tank"))
        return self.wait_for(self.tank_box, 10, "the player's tank")

    def pressed(self):
        return [(kind, key) for kind, key, *_ in self.keys_seen()]

    def expect_keys(self, expected):
        """The page sees a finger's moves with its next picture: waits for them."""
        self.wait_for(lambda: len(self.pressed()) >= len(expected), 2, repr(expected))
        self.assertEqual(self.pressed(), expected)

    def steered_and_fired_with_two_fingers(self):
        right = ARROWS["Right"][0]
        # A destroyed tank fires no shell and echoes nothing.
        before = self.tank_shown()
        lines = self.console_lines().count(FIRE_LINE)
        self.forget_keys()
        steer, fire = (1, self.control("Right")), (2, self.control("Fire"))
        self.fingers("touchStart", steer)
        self.fingers("touchStart", steer, fire)
        self.fingers("touchEnd", fire)
        self.expect_keys([("keydown", right), ("keydown", " "), ("keyup", " ")])
        echoed = within(lambda: self.console_lines().count(FIRE_LINE) > lines, 2)
        self.fingers("touchEnd", steer)
        self.expect_keys([("keydown", right), ("keydown", " "), ("keyup", " "), ("keyup", right)])
        if not echoed:
            return None, "the shot echoed nothing, the tank's box %s, before %s" % (
                self.tank_box(), before)
        return True, None

    def no_scroll_or_zoom(self):
        field, echo = middle(self.layout()["canvas"]), middle(self.layout()["echo"])
        for where in (field, self.control("Fire"), echo):
            self.tap(where)
            self.tap(where)
        # Two fingers spread apart, as to zoom in; one drags, as to scroll.
        for step in range(8):
            spread = 20 + 10 * step
            self.fingers("touchStart" if step == 0 else "touchMove",
                         (1, (field[0] - spread, field[1])), (2, (field[0] + spread, field[1])))
        self.fingers("touchEnd", (1, field), (2, field))
        for step in range(8):
            self.fingers("touchStart" if step == 0 else "touchMove",
                         (1, (echo[0], echo[1] - 30 * step)))
        self.fingers("touchEnd", (1, echo))
        time.sleep(0.3)
        shown = self.layout()
        self.assertEqual((shown["zoom"], shown["scroll"]), (1, [0, 0]))
        self.assertEqual(self.driver.execute_script("return visualViewport.offsetTop"), 0)


class Desktop(Screens, check_web.Page):
    """A keyboard and mouse: the page as it was, until a finger touches it."""

    # Window sizes: one exactly the field above the echo panel, crisp at 1;
    # one a pixel narrower, smooth; and a small window.
    SIZES = [(700, None, 700), (699, None, 698), (400, 300, 290)]

    def resize(self, width, height):
        self.driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": 1, "mobile": False})
        self.wait_for(lambda: self.layout()["viewport"] == [width, height], 5, "the resize")
        self.next_frame()

    def test_no_controls_until_touched_and_the_field_fits_the_window(self):
        self.assertEqual(self.layout()["controls"], {})
        self.check_field_fits(2 * FIELD[0])
        echo_height = self.layout()["echo"][3] - self.layout()["echo"][1]
        for width, height, least_width in self.SIZES:
            with self.subTest(window=(width, height)):
                self.resize(width, height or round(FIELD[1] + echo_height))
                self.check_field_fits(least_width)
        self.assertEqual(overlay_text(self.browser), CLICK_PROMPT)
        # A touch screen found by its first touch, which also starts the game.
        self.resize(*WINDOW)
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {
            "type": "touchStart", "touchPoints": [{"x": 700, "y": 300}]})
        self.driver.execute_cdp_cmd("Input.dispatchTouchEvent", {
            "type": "touchEnd", "touchPoints": []})
        self.wait_for(lambda: set(self.layout()["controls"]) == CONTROLS, 5, "the controls")
        self.check_fits(FIELD[0])
        self.wait_for(lambda: not self.driver.find_element("id", "overlay").is_displayed(), 10,
                      "the touch to start the game")
        self.assertEqual(self.console_errors(), [])


class PortalZip(check_web.Page):
    """The zip a game portal takes, unpacked into a folder of its own and played there."""

    @classmethod
    def setUpClass(cls):
        with open(os.path.join(SOURCE, "CMakeLists.txt")) as cmake:
            version = re.search(r"project\(quellbrand VERSION ([0-9.]+)", cmake.read()).group(1)
        cls.unpacked = tempfile.mkdtemp(prefix="quellbrand-zip-")
        with zipfile.ZipFile(os.path.join(folder, "quellbrand-%s-web.zip" % version)) as packed:
            cls.names = packed.namelist()
            packed.extractall(cls.unpacked)
        cls.build_site, check_web.site = check_web.site, Site(cls.unpacked)

    @classmethod
    def tearDownClass(cls):
        check_web.site.close()
        check_web.site = cls.build_site
        shutil.rmtree(cls.unpacked)

    def get(self, path):
        with urllib.request.urlopen(check_web.site.url + path) as response:
            return response.read()

    def test_plays_from_its_own_folder_and_installs_full_screen(self):
        self.assertIn("index.html", self.names)
        self.start()
        self.assertEqual(self.console_errors(), [])
        self.assertEqual(check_web.site.failed_requests(), [])

        page = self.get("").decode()
        manifest = json.loads(self.get(re.search(r'<link rel="manifest" href="([^"]+)">',
                                                 page).group(1)))
        self.assertEqual((manifest["display"], manifest["start_url"]), ("fullscreen", "."))
        sizes = set()
        for icon in manifest["icons"]:
            picture = Image.open(io.BytesIO(self.get(icon["src"])))
            self.assertEqual((picture.format, icon["type"]), ("PNG", "image/png"))
            self.assertEqual("%dx%d" % picture.size, icon["sizes"])
            sizes.add(picture.size[0])
        # What Chromium asks of an installable page.
        self.assertLessEqual({192, 512}, sizes)
        apple_icon = re.search(r'<link rel="apple-touch-icon" href="([^"]+)">', page).group(1)
        self.assertEqual(Image.open(io.BytesIO(self.get(apple_icon))).size, (180, 180))


# One test case for each device, by the device's name.
DEVICE_CASES = [type(re.sub(r"\W", "", device.name.title()), (TouchPlay,), {"device": device})
                for device in DEVICES]
globals().update((case.__name__, case) for case in DEVICE_CASES)


def load_tests(loader, tests, pattern):
    """Each device's copy of TouchPlay runs, not TouchPlay itself."""
    suite = unittest.TestSuite()
    for case in (*DEVICE_CASES, Desktop, PortalZip):
        suite.addTests(loader.loadTestsFromTestCase(case))
    return suite


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    folder = sys.argv.pop(1)
    check_web.site = Site(folder)
    started = time.monotonic()
    try:
        outcome = unittest.main(exit=False, verbosity=2).result
    finally:
        check_web.site.close()
    print("touch pass: %.0f s" % (time.monotonic() - started), file=sys.stderr)
    sys.exit(0 if outcome.wasSuccessful() else 1)
