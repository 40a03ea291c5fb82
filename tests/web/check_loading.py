#!/usr/bin/python3
"""How the page reaches a phone player, in Debian's headless Chromium against a
server that compresses as game portals do: the loading screen from the first
paint and its bar rising on Lighthouse's slow 4G, on a desktop and a phone;
offline play after one visit; a new build on the server replacing the old one
whole, a half-deployed one never, and a game in play left to play on; the page
in a portal's frame with its worker; and Lighthouse's mobile audit.

usage: check_loading.py <build-web folder> [test name...]
Lighthouse runs from the node modules in $NODE_MODULES (tools/web-test-modules.sh).
"""
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
import unittest

# The modules beside this file are imported from the clone, which keeps no compiled copy.
sys.dont_write_bytecode = True
import engines  # noqa: E402
import webplay  # noqa: E402
from webplay import (KEY_LINES, Portal, Site, probe_lines, ready, tap_and_expect,  # noqa: E402
                     wait_for)

folder = None
WORKER_SCRIPT = os.path.join(webplay.HERE, "..", "..", "cmake", "WebWorker.cmake")
# Lighthouse's slow 4G, as Chromium's network emulation takes it.
SLOW_4G = {"offline": False, "latency": 150, "downloadThroughput": 1.6 * 1024 * 1024 / 8,
           "uploadThroughput": 750 * 1024 / 8}
OFFLINE = dict(SLOW_4G, offline=True)
BAR_SHOWN_LIMIT_MS = 1500
READY_LIMIT_MS = 6000
# Each category's least score; Lighthouse's performance varies a little from run to run.
AUDIT_LEAST = {"performance": 0.95, "accessibility": 1.0, "best-practices": 1.0, "seo": 1.0}

# Put into the page before its own scripts: when the loading bar is first laid
# out in view and the loading screen's text then, each value the bar shows, and
# when the page first offers to play, with the bar's value then.
LOADING_WATCH = """
    window.loadingSeen = {barShownMs: null, text: null, values: [], readyMs: null,
                          readyValue: null};
    const watch = setInterval(() => {
      const seen = window.loadingSeen;
      const bar = document.getElementById('progress');
      const overlay = document.getElementById('overlay');
      if (!bar || !overlay)
        return;
      const box = bar.getBoundingClientRect();
      const inView = box.width > 0 && box.height > 0 && box.top >= 0 && box.bottom <= innerHeight;
      if (seen.barShownMs === null && bar.checkVisibility() && inView) {
        seen.barShownMs = performance.now();
        seen.text = document.getElementById('loading').innerText;
      }
      if (bar.checkVisibility() && seen.values[seen.values.length - 1] !== bar.value)
        seen.values.push(bar.value);
      if (overlay.textContent === PROMPT) {
        seen.readyMs = performance.now();
        seen.readyValue = bar.value;
        clearInterval(watch);
      }
    }, 10);"""
# Where the page loads, what it offers once ready, the line on how to play
# shown meanwhile, and the one not shown.
LOADING_CASES = [
    ("desktop", None, webplay.CLICK_PROMPT,
     "Arrows drive, space fires, R brings a new tank once yours is destroyed.", "The pad"),
    ("phone", {"width": 390, "height": 844, "pixelRatio": 3, "touch": True}, "Tap to play",
     "The pad drives, Fire fires, New tank brings a new tank once yours is destroyed.",
     "Arrows"),
]


def emulate_network(browser, conditions):
    browser.driver.execute_cdp_cmd("Network.enable", {})
    browser.driver.execute_cdp_cmd("Network.emulateNetworkConditions", conditions)


def build_of(served):
    """The build named in a folder's worker."""
    with open(os.path.join(served, "service-worker.js"), encoding="utf-8") as worker:
        return re.search(r"const BUILD = '([0-9a-f]+)';", worker.read()).group(1)


def second_build(into):
    """A copy of the build under test whose page and script differ, its worker
    made again by the build's own script."""
    shutil.copytree(folder, into, dirs_exist_ok=True)
    with open(os.path.join(into, "index.html"), encoding="utf-8") as page:
        text = page.read()
    with open(os.path.join(into, "index.html"), "w", encoding="utf-8") as page:
        page.write(text.replace("<head>", '<head>\n<meta name="build" content="second">', 1))
    with open(os.path.join(into, "quellbrand.js"), "a", encoding="utf-8") as script:
        script.write("\nModule.build = 'second';\n")
    subprocess.run(["cmake", "-DFOLDER=" + into, "-P", WORKER_SCRIPT], check=True)


class LoadingScreen(unittest.TestCase):
    def setUp(self):
        self.site = Site(folder, compress=True)

    def tearDown(self):
        self.site.close()

    def test_on_slow_4g_the_loading_screen_shows_at_once_and_its_bar_rises_to_ready(self):
        for name, screen, prompt, shown_line, hidden_line in LOADING_CASES:
            with self.subTest(name):
                def emulate(options, screen=screen):
                    if screen:
                        options.add_experimental_option("mobileEmulation",
                                                        {"deviceMetrics": screen})
                browser = engines.Chromium(emulate)
                try:
                    self.load_slowly(browser, name, prompt, shown_line, hidden_line)
                finally:
                    browser.close()

    def load_slowly(self, browser, name, prompt, shown_line, hidden_line):
        browser.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {
            "source": "const PROMPT = %s;\n%s" % (json.dumps(prompt), LOADING_WATCH)})
        emulate_network(browser, SLOW_4G)
        browser.open(self.site.url)
        seen = wait_for(lambda: browser.run(
            "return window.loadingSeen.readyMs && window.loadingSeen"), 30, "the page to load")
        first_paint = browser.run("""return performance.getEntriesByName(
            'first-contentful-paint')[0].startTime""")
        values = seen["values"]
        print("slow 4G, %s: bar shown at %d ms (first paint %d ms), ready at %d ms, %d values"
              % (name, seen["barShownMs"], first_paint, seen["readyMs"], len(values)),
              file=sys.stderr)
        self.assertLess(max(seen["barShownMs"], first_paint), BAR_SHOWN_LIMIT_MS)
        self.assertLess(seen["readyMs"], READY_LIMIT_MS)
        self.assertIn("Quellbrand", seen["text"])
        self.assertIn(shown_line, seen["text"])
        self.assertNotIn(hidden_line, seen["text"])
        # It rose by steps, never fell, and was full when the game was ready.
        self.assertEqual(values, sorted(values))
        self.assertGreater(len([value for value in values if 0 < value < 1]), 5, values)
        self.assertEqual(seen["readyValue"], 1)
        self.assertFalse(browser.run(
            "return document.getElementById('loading').checkVisibility()"))
        self.assertEqual(browser.console_errors(), [])


class Worker(unittest.TestCase):
    def setUp(self):
        self.site = Site(folder, compress=True)
        self.browser = engines.Chromium()
        self.driver = self.browser.driver

    def tearDown(self):
        self.browser.close()
        self.site.close()

    def worker_caches(self):
        return self.browser.run("""
            return (await caches.keys()).filter((name) => name.startsWith('quellbrand-'));""")

    def wait_for_worker(self):
        """Until the worker that keeps the build's files controls the page."""
        wait_for(lambda: self.browser.run("return Boolean(navigator.serviceWorker.controller)"),
                 30, "the service worker to take the page")
        self.assertEqual(self.worker_caches(), ["quellbrand-" + build_of(folder)])

    def serve_second_build(self, into):
        second_build(into)
        self.assertNotEqual(build_of(into), build_of(folder))
        self.site.close()
        self.site = Site(into, compress=True, port=self.site.port)

    def play(self):
        """Starts the game and plays each key: its echo lines arrive."""
        webplay.start(self.browser)
        for key, _ in KEY_LINES:
            tap_and_expect(self, self.browser, lambda: probe_lines(self.browser), key)
        self.assertEqual(self.browser.run("return probe.errors"), [])

    def test_after_one_visit_it_plays_with_the_server_gone_and_no_network(self):
        webplay.load(self.browser, self.site.url)
        self.wait_for_worker()
        self.site.close()
        emulate_network(self.browser, OFFLINE)
        self.driver.refresh()
        ready(self.browser)
        self.play()

    def test_a_new_build_on_the_server_replaces_the_old_one_whole_after_a_reload(self):
        webplay.load(self.browser, self.site.url)
        self.wait_for_worker()
        with tempfile.TemporaryDirectory(prefix="quellbrand-second-") as second:
            self.serve_second_build(second)
            # The old build's worker serves the reload; the new one, once it
            # has all its files, takes over, and the page loads again.
            self.driver.refresh()
            wait_for(lambda: self.browser.run(
                "return document.querySelector('meta[name=build]') !== null && "
                "window.Module && Module.build === 'second'"), 30, "the second build's page")
            ready(self.browser)
            self.assertEqual(self.worker_caches(), ["quellbrand-" + build_of(second)])
            self.play()

    def test_a_half_deployed_build_is_never_installed_and_the_old_one_plays_on(self):
        webplay.load(self.browser, self.site.url)
        self.wait_for_worker()
        with tempfile.TemporaryDirectory(prefix="quellbrand-second-") as second:
            self.serve_second_build(second)
            # The new worker and page are up, the old script still in place.
            shutil.copy(os.path.join(folder, "quellbrand.js"), second)
            self.browser.run("window.sameDocument = true")
            self.browser.run(
                "navigator.serviceWorker.getRegistration().then((r) => r.update()).catch(() => {})")
            installing = """
                const registration = await navigator.serviceWorker.getRegistration();
                return Boolean(registration.installing || registration.waiting);"""
            wait_for(lambda: not self.browser.run(installing) and any(
                "/quellbrand.js " in line for line in self.site.requests()), 30,
                "the second build's worker to try to install")
            self.assertTrue(self.browser.run("return window.sameDocument === true"))
            self.assertEqual(self.worker_caches(), ["quellbrand-" + build_of(folder)])
            self.site.close()
            emulate_network(self.browser, OFFLINE)
            self.driver.refresh()
            ready(self.browser)
            self.assertFalse(self.browser.run(
                "return document.querySelector('meta[name=build]') !== null"))
            self.play()

    def test_a_game_in_play_is_not_reloaded_when_a_new_build_takes_over(self):
        webplay.load(self.browser, self.site.url)
        self.wait_for_worker()
        # Served by the worker this time, as a page that a new build may take over.
        self.driver.refresh()
        ready(self.browser)
        webplay.start(self.browser)
        self.browser.run("""
            window.sameDocument = true;
            navigator.serviceWorker.addEventListener('controllerchange',
                () => { window.takenOver = true; });""")
        with tempfile.TemporaryDirectory(prefix="quellbrand-second-") as second:
            self.serve_second_build(second)
            self.browser.run("navigator.serviceWorker.getRegistration().then((r) => r.update())")
            wait_for(lambda: self.browser.run(
                "return window.takenOver === true || window.sameDocument !== true"), 30,
                "the second build's worker to take the page")
            time.sleep(1)
            # Everything the game needs is loaded: it plays on, in the same page.
            self.assertTrue(self.browser.run("return window.sameDocument === true"))
            self.assertEqual(self.worker_caches(), ["quellbrand-" + build_of(second)])
            for key, _ in KEY_LINES:
                tap_and_expect(self, self.browser, lambda: probe_lines(self.browser), key)


class InPortalFrame(unittest.TestCase):
    def test_in_a_portals_frame_the_worker_keeps_the_game_and_it_plays(self):
        site = Site(folder, compress=True)
        portal = Portal(site.url)
        browser = engines.Chromium()
        try:
            browser.open(portal.url)
            browser.enter_frame("game")
            ready(browser)
            # Chromium keeps a worker for a frame of another site, apart from its own.
            wait_for(lambda: browser.run("return Boolean(navigator.serviceWorker.controller)"),
                     30, "the worker to take the frame")
            browser.open(portal.url)
            browser.enter_frame("game")
            ready(browser)
            self.assertTrue(browser.run("return Boolean(navigator.serviceWorker.controller)"))
            webplay.start(browser)
            for key, _ in KEY_LINES:
                tap_and_expect(self, browser, lambda: probe_lines(browser), key)
            self.assertEqual(browser.run("return probe.errors"), [])
        finally:
            browser.close()
            portal.close()
            site.close()


class Audit(unittest.TestCase):
    def test_lighthouse_on_a_phone_scores_the_page_fast_accessible_sound_and_findable(self):
        if "NODE_MODULES" not in os.environ:
            self.fail("no NODE_MODULES: run it as NODE_MODULES=$(tools/web-test-modules.sh) ...")
        site = Site(folder, compress=True)
        flags = "--headless=new" + (" --no-sandbox" if "--no-sandbox" in engines.CHROMIUM_FLAGS
                                    else "")
        with tempfile.TemporaryDirectory(prefix="quellbrand-audit-") as work:
            report_path = os.path.join(work, "report.json")
            try:
                subprocess.run(
                    ["node", os.path.join(os.environ["NODE_MODULES"], "lighthouse", "cli",
                                          "index.js"),
                     site.url, "--quiet", "--output=json", "--output-path=" + report_path,
                     "--form-factor=mobile", "--chrome-flags=" + flags],
                    env=dict(os.environ, CHROME_PATH="/usr/bin/chromium"), check=True,
                    timeout=300)
            finally:
                site.close()
            with open(report_path, encoding="utf-8") as report:
                categories = json.load(report)["categories"]
        scores = {name: categories[name]["score"] for name in AUDIT_LEAST}
        print("Lighthouse, mobile: " + ", ".join("%s %.2f" % (name, score)
                                                 for name, score in scores.items()),
              file=sys.stderr)
        for name, least in AUDIT_LEAST.items():
            self.assertGreaterEqual(scores[name], least, name)


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    folder = os.path.abspath(sys.argv.pop(1))
    outcome = unittest.main(exit=False, verbosity=2).result
    sys.exit(0 if outcome.wasSuccessful() else 1)
