#!/usr/bin/python3
"""Plays the browser build in Chromium, Firefox and WebKit alike: a click to
play, the start sound at the page's sound output, the first frame soon after,
the field on the canvas, arrows and space with their echo lines; and the same
page inside a long page of another site, as game portals show it, where the
keys steer the tank and leave the outer page where it was.

usage: check_engines.py [unittest's arguments, e.g. InFirefox] <build-web folder>
Firefox is driven through the node modules in $NODE_MODULES
(tools/web-test-modules.sh).
"""
import functools
import os
import sys
import unittest

from selenium.common.exceptions import WebDriverException

# The modules beside this file are imported from the clone, which keeps no compiled copy.
sys.dont_write_bytecode = True
import engines  # noqa: E402
from webplay import (FIELD, FIRST_FRAME_LIMIT_MS, KEY_LINES, PLAYER_GOLD, PLAYER_START,  # noqa: E402
                     SHELL_ORANGE, STATUS_RED, Portal, Site, boxes_of, color_near, field_of, load,
                     loudest, put_share_per_frame, TAP_SECONDS, probe_lines, ready, start,
                     tap_and_expect, timers_per_frame, unspoilt, wait_for)

site = None
START_TRIES = 3
ARROWS = [key for key, _ in KEY_LINES if key.startswith("Arrow")]
# The middle of each steel wall in the field; no tank can stand there.
WALL_MIDDLES = [(30 + 130 * wall, 210) for wall in range(6)]
# The game left alone put a tenth to a fifth of the field a frame in runs here:
# the rows its tanks and shells move in. Putting it all, as SDL does, is 1.
IDLE_PUT_SHARE_LIMIT = 0.5
# Whatever may have cost the canvas its picture, which the next frame puts whole.
PICTURE_LOSSES = (
    ("a restored context", "document.getElementById('canvas').dispatchEvent(new Event('contextrestored'))"),
    ("the page shown again", "document.dispatchEvent(new Event('visibilitychange'))"),
    ("a resized window", "window.dispatchEvent(new Event('resize'))"),
    ("a turned phone", "window.dispatchEvent(new Event('orientationchange'))"),
)
CLEAR_CANVAS = """const canvas = document.getElementById('canvas');
                  canvas.getContext('2d').clearRect(0, 0, canvas.width, canvas.height);"""


def again_if_its_web_process_crashed(test):
    """WebKitGTK's web process now and then aborts early in a battle on a heap
    of its own gone bad ("malloc(): unaligned tcache chunk detected"), with the
    page of the release before too. A test it broke plays once more in a new
    browser; a page that crashes it each time still fails."""
    @functools.wraps(test)
    def played(self):
        crashes = self.browser.crashes()
        try:
            test(self)
        except Exception:
            if self.browser.crashes() == crashes:
                raise
            self.report("its web process crashed:", "played again in a new browser")
            type(self).restart_browser()
            test(self)
    return played


class KeyboardPlay:
    """The checks, for a subclass that names its engine."""
    engine = None

    @classmethod
    def setUpClass(cls):
        cls.browser = cls.engine()

    @classmethod
    def restart_browser(cls):
        try:
            cls.browser.close()
        except WebDriverException:
            pass  # its session may have gone with the crash
        cls.browser = cls.engine()

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()

    def field(self):
        return field_of(self.browser.picture("canvas"))

    def player(self):
        return boxes_of(self.field(), PLAYER_GOLD)

    def report(self, what, value):
        print("%s: %s %s" % (self.engine.name, what, value), file=sys.stderr)

    def start_soonest(self):
        """Loads the page and clicks to play, again while the first frame came
        too late, up to START_TRIES times; each time from its own click.
        Another program busy on the same cores can only delay a frame, never
        hasten it, so the soonest start is the one closest to the page's own cost."""
        starts = []
        while len(starts) < START_TRIES and all(ms >= FIRST_FRAME_LIMIT_MS for ms in starts):
            load(self.browser, site.url)
            starts.append(round(start(self.browser)))
        self.report("first frame after the click, ms:", starts)
        return min(starts)

    def steered_right_and_fired(self):
        """Each arrow echoes its line; the last, right, turns the tank that way,
        and held it must move it right and only right; then space fires. Where
        the tank stood to fire, or None and how the battle spoilt the try."""
        def tap(key, seconds=TAP_SECONDS):
            return tap_and_expect(self, self.browser, self.browser.console_lines, key, seconds,
                                  tank=self.player)
        if not self.player() or not all(tap(arrow) for arrow in ARROWS):
            return None, "an enemy shell destroyed the tank"
        turned = self.player()
        after = turned and tap("ArrowRight", 0.6) and self.player()
        if not after:
            return None, "an enemy shell destroyed the tank"
        if after[0] <= turned[0] + 10 or (after[1], after[3]) != (turned[1], turned[3]):
            return None, "held right, the tank's box went from %s to %s" % (turned, after)
        if not tap(" "):
            return None, "an enemy shell destroyed the tank before it fired"
        return after, None

    def new_battle(self):
        load(self.browser, site.url)
        start(self.browser)
        wait_for(self.player, 5, "the tank")

    def test_click_sound_arrows_and_space_play_the_game(self):
        browser = self.browser
        self.assertLess(self.start_soonest(), FIRST_FRAME_LIMIT_MS)
        # Nothing but the start sound plays before a key is pressed.
        peak = wait_for(lambda: loudest(browser), 10, "the start sound at the output")
        self.report("start sound's peak:", round(peak, 3))
        self.assertEqual(browser.run("return Module.SDL2.audioContext.state"), "running")

        before = wait_for(self.player, 5, "the tank")
        self.assertTrue(PLAYER_START[0] <= before[0] and before[2] <= PLAYER_START[2] and
                        PLAYER_START[1] <= before[1] and before[3] <= PLAYER_START[3], before)
        self.assertIsNotNone(boxes_of(self.field(), STATUS_RED), "the status line")
        # The frame's sleep is the page's one turn a frame: a second one after
        # each present slowed Chromium's game to 37 frames a second.
        self.assertLess(timers_per_frame(browser), 1.5)

        after = unspoilt(self, "the drive right and the shot", self.steered_right_and_fired,
                         self.new_battle, lambda line: self.report(line, ""))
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
        used, room = browser.run(
            "return [HEAP32[Asyncify.currData >> 2] - Asyncify.currData - 12, Asyncify.StackSize]")
        self.report("ASYNCIFY stack, bytes:", "%d of %d" % (used, room))
        self.assertLess(used, room // 4)

        panel = browser.run("return document.getElementById('echo').innerText").splitlines()
        self.assertEqual(panel[-2:], list(dict(KEY_LINES)[" "]))
        # The keys steered the tank and left the page where it was.
        self.assertEqual(browser.run("return [scrollX, scrollY]"), [0, 0])
        self.assertEqual(browser.run("return document.activeElement.id"), "canvas")
        self.assertEqual(browser.console_errors(), [])
        self.assertEqual(site.failed_requests(), [])

    def standing_walls(self):
        field = self.field()
        return [middle for middle in WALL_MIDDLES
                if not color_near(field.getpixel(middle), (0, 0, 0))]

    def assert_whole_field_shown(self, when, walls=WALL_MIDDLES):
        """The status line and the walls given are on the canvas, but for one
        wall that a shell may have worn away since they were seen standing."""
        field = self.field()
        self.assertIsNotNone(boxes_of(field.crop((0, 0, 200, 40)), STATUS_RED),
                             "the status line " + when)
        gone = [middle for middle in walls if color_near(field.getpixel(middle), (0, 0, 0))]
        self.assertLessEqual(len(gone), 1, "the walls at %s %s" % (gone, when))

    def test_only_what_changed_reaches_the_canvas_and_a_lost_picture_comes_back(self):
        browser = self.browser
        load(browser, site.url)
        start(browser)
        wait_for(self.player, 5, "the tank")
        share = put_share_per_frame(browser)
        self.report("share of the field put a frame, idle:", round(share, 3))
        self.assertLess(share, IDLE_PUT_SHARE_LIMIT)
        # Every wall stood at the start.
        self.assert_whole_field_shown("while the game idles")
        for loss, event in PICTURE_LOSSES:
            # Shells wear walls away as the battle goes on: the walls standing
            # just before the loss must come back. A field not put whole loses
            # the status line and every wall off the moving rows.
            walls = self.standing_walls()
            self.assertGreater(len(walls), 1, "walls standing before " + loss)
            # Both in one script: no frame comes between them.
            wholes = browser.run(CLEAR_CANVAS + event + "; return probe.wholePuts")
            wait_for(lambda: browser.run("return probe.wholePuts") > wholes, 5,
                     "the whole field put after " + loss)
            self.assert_whole_field_shown("after " + loss, walls)
        self.assertEqual(browser.console_errors(), [])


class Embedded:
    """The page in a long page of another site, as game portals show it. Not in
    Firefox: headless, its window never has the focus, and WebDriver BiDi sends
    keys to the outer page whatever frame was clicked."""

    def test_in_a_long_page_of_another_site_the_keys_play_and_the_page_stays(self):
        browser = self.browser
        portal = Portal(site.url)
        try:
            browser.open(portal.url)
            self.assertGreater(browser.run("return document.documentElement.scrollHeight"),
                               browser.run("return innerHeight"), "the outer page scrolls")
            browser.enter_frame("game")
            ready(browser)
            first_frame_ms = start(browser)
            self.report("first frame in the frame, ms:", round(first_frame_ms))
            for key, _ in KEY_LINES:
                tap_and_expect(self, browser, lambda: probe_lines(browser), key)
            self.assertEqual(browser.run("return probe.errors"), [])
            browser.leave_frame()
            self.assertEqual(browser.run("return [scrollX, scrollY]"), [0, 0])
        finally:
            portal.close()


class InChromium(KeyboardPlay, Embedded, unittest.TestCase):
    engine = engines.Chromium


class InFirefox(KeyboardPlay, unittest.TestCase):
    engine = engines.Firefox


class InWebKit(KeyboardPlay, Embedded, unittest.TestCase):
    engine = engines.WebKit
    test_click_sound_arrows_and_space_play_the_game = again_if_its_web_process_crashed(
        KeyboardPlay.test_click_sound_arrows_and_space_play_the_game)
    test_in_a_long_page_of_another_site_the_keys_play_and_the_page_stays = \
        again_if_its_web_process_crashed(
            Embedded.test_in_a_long_page_of_another_site_the_keys_play_and_the_page_stays)
    test_only_what_changed_reaches_the_canvas_and_a_lost_picture_comes_back = \
        again_if_its_web_process_crashed(
            KeyboardPlay.test_only_what_changed_reaches_the_canvas_and_a_lost_picture_comes_back)


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    site = Site(sys.argv.pop())
    servers = [engines.SoundServer(), engines.DisplayServer()]
    for server in servers:
        os.environ.update(server.env)
    try:
        outcome = unittest.main(exit=False, verbosity=2).result
    finally:
        for server in servers:
            server.close()
        site.close()
    sys.exit(0 if outcome.wasSuccessful() else 1)
