#!/usr/bin/python3
"""Plays the browser build in Debian's headless Chromium, as a player would:
the page's layout and icon, a gamepad, and a missing file's message. The
keyboard, sound and embedded checks run in every engine (check_engines.py).

usage: check_web.py <build-web folder>
"""
import sys
import unittest

from selenium.webdriver.common.by import By

# The modules beside this file are imported from the clone, which keeps no compiled copy.
sys.dont_write_bytecode = True
import engines  # noqa: E402
import webplay  # noqa: E402
from webplay import FIELD, KEY_LINES, Site  # noqa: E402

LEFT_LINE = dict(KEY_LINES)["ArrowLeft"][0]
LAST_FIRE_LINE = dict(KEY_LINES)[" "][-1]

site = None


class Page(unittest.TestCase):
    prompt = webplay.CLICK_PROMPT

    def chromium_options(self, options):
        """For a page that needs more of Chromium, such as a phone's screen."""

    def setUp(self):
        self.browser = engines.Chromium(self.chromium_options)
        self.driver = self.browser.driver
        webplay.load(self.browser, site.url, self.prompt)

    def tearDown(self):
        self.browser.close()

    def wait_for(self, condition, seconds, what):
        return webplay.wait_for(condition, seconds, what)

    def console_lines(self):
        return self.browser.console_lines()

    def console_errors(self):
        return self.browser.console_errors()

    def wait_for_line(self, line, count=1):
        self.wait_for(lambda: self.console_lines().count(line) >= count, 10, repr(line))

    def start(self):
        """Clicks to play; the time from the click to the first frame, in ms."""
        return webplay.start(self.browser)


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
                      LEFT_LINE in self.console_lines(), 10, "the d-pad's left")
        self.driver.execute_script("pressPad(14, false); pressPad(0, true)")
        self.wait_for_line(LAST_FIRE_LINE)
        self.assertEqual(self.console_lines().count(LEFT_LINE), 1,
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
