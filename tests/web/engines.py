"""The three browser engines the page is played in, behind one small interface:
Chromium and WebKitGTK through their WebDriver drivers, Firefox through
WebDriver BiDi (firefox_bridge.js), and the servers they need here: a private
sound server whose only output is a null sink, since CI has no sound device,
and for WebKitGTK's browser, which has no headless mode, an X display."""
import base64
import io
import json
import os
import shutil
import subprocess
import tempfile

from PIL import Image
from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from webplay import HERE, WINDOW, wait_for

SUPPORT = os.path.join(HERE, "..", "support")
CHROMIUM_FLAGS = [
    "--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
    "--disable-background-networking", "--disable-component-update", "--disable-sync",
    "--disable-dev-shm-usage",
]
# Chromium will not start as root inside its sandbox; anyone else keeps it.
if hasattr(os, "geteuid") and os.geteuid() == 0:
    CHROMIUM_FLAGS.append("--no-sandbox")
MINIBROWSER = "/usr/lib/x86_64-linux-gnu/webkit2gtk-4.1/MiniBrowser"
# Keys as the browser names them, as WebDriver sends them.
WEBDRIVER_KEYS = {"ArrowUp": Keys.ARROW_UP, "ArrowDown": Keys.ARROW_DOWN,
                  "ArrowLeft": Keys.ARROW_LEFT, "ArrowRight": Keys.ARROW_RIGHT, " ": Keys.SPACE}


class SoundServer:
    """PulseAudio on a private socket, playing into a null sink."""

    def __init__(self):
        self.folder = tempfile.TemporaryDirectory(prefix="quellbrand-sound-")
        socket_path = os.path.join(self.folder.name, "native")
        self.server = subprocess.Popen(
            ["setpriv", "--pdeathsig", "TERM", "--", "pulseaudio", "--daemonize=no", "-n",
             "--exit-idle-time=-1", "--use-pid-file=no", "--log-level=error",
             "-L", "module-null-sink sink_name=quiet",
             "-L", "module-native-protocol-unix socket=%s auth-anonymous=1" % socket_path],
            env=dict(os.environ, HOME=self.folder.name, XDG_RUNTIME_DIR=self.folder.name),
            stdout=subprocess.DEVNULL)
        wait_for(lambda: os.path.exists(socket_path) or self.server.poll() is not None, 20,
                 "the sound server")
        if self.server.poll() is not None:
            raise RuntimeError("the sound server stopped")
        self.env = {"PULSE_SERVER": "unix:" + socket_path}

    def close(self):
        self.server.terminate()
        self.server.wait()
        self.folder.cleanup()


class DisplayServer:
    """A bare Xvfb from tests/support/display-server."""

    def __init__(self):
        self.server = subprocess.Popen(
            [os.path.join(SUPPORT, "display-server"), "run", "x11"],
            env=dict(os.environ, SCREEN_SIZE="%dx%d" % WINDOW), stdout=subprocess.PIPE, text=True)
        values = {}
        for line in self.server.stdout:
            if line.strip() == "ready":
                break
            name, _, value = line.strip().partition("=")
            values[name] = value
        if "DISPLAY" not in values:
            raise RuntimeError("the display server did not start")
        self.env = {"DISPLAY": values["DISPLAY"]}

    def close(self):
        self.server.terminate()
        self.server.wait()
        self.server.stdout.close()


class WebDriverBrowser:
    """A browser behind a WebDriver driver; element ids name what is clicked
    and pictured, in the page or in the frame entered last."""

    def __init__(self, driver):
        self.driver = driver

    def process(self):
        """The process the browser's own processes descend from."""
        return self.driver.service.process.pid

    def open(self, url):
        self.driver.switch_to.default_content()
        self.driver.get(url)

    def run(self, script, *args):
        return self.driver.execute_script(script, *args)

    def click(self, element_id):
        self.driver.find_element(By.ID, element_id).click()

    def hold(self, key, seconds):
        sent = WEBDRIVER_KEYS[key]
        ActionChains(self.driver).key_down(sent).pause(seconds).key_up(sent).perform()

    def picture(self, element_id):
        """The element as the page shows it. The drivers' own element shots
        miss the stage's scaling (Chromium) or the canvas's content (WebKit)."""
        box = self.run("""const box = document.getElementById(arguments[0]).getBoundingClientRect();
                          return [box.left, box.top, box.right, box.bottom];""", element_id)
        shown = Image.open(io.BytesIO(self.driver.get_screenshot_as_png())).convert("RGB")
        return shown.crop(tuple(round(side) for side in box))

    def enter_frame(self, element_id):
        self.driver.switch_to.frame(self.driver.find_element(By.ID, element_id))

    def leave_frame(self):
        self.driver.switch_to.default_content()

    def close(self):
        self.driver.quit()


def console_text(message):
    """The text a console.log call printed: Chromium quotes it as JSON after its source."""
    quoted = message.find(' "')
    if quoted < 0:
        return message
    try:
        return json.loads(message[quoted + 1:])
    except ValueError:
        return message


class Chromium(WebDriverBrowser):
    name = "Chromium"

    def __init__(self, adjust=lambda options: None):
        """`adjust` is given the options before Chromium starts, to add to them."""
        self.profile = tempfile.mkdtemp(prefix="quellbrand-chromium-")
        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        for flag in CHROMIUM_FLAGS:
            options.add_argument(flag)
        options.add_argument("--user-data-dir=" + self.profile)
        options.add_argument("--window-size=%d,%d" % WINDOW)
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        adjust(options)
        super().__init__(webdriver.Chrome(service=Service("/usr/bin/chromedriver"),
                                          options=options))
        self.logs = []

    def open(self, url):
        super().open(url)
        self.logs = []

    def console(self):
        """The page's console, frames left out."""
        self.logs += self.driver.get_log("browser")
        return self.logs

    def console_lines(self):
        return [console_text(entry["message"]) for entry in self.console()
                if entry["level"] == "INFO"]

    def console_errors(self):
        return [entry["message"] for entry in self.console() if entry["level"] == "SEVERE"]

    def close(self):
        super().close()
        shutil.rmtree(self.profile, ignore_errors=True)


class WebKit(WebDriverBrowser):
    """WebKitGTK's MiniBrowser on the display in DISPLAY. Its driver keeps no
    console log: the lines are the ones the probe kept."""
    name = "WebKit"

    def __init__(self):
        options = webdriver.WebKitGTKOptions()
        options.binary_location = MINIBROWSER
        options.add_argument("--automation")
        # The driver's log takes MiniBrowser's too, which says when its web process crashed.
        self.log = tempfile.NamedTemporaryFile(prefix="quellbrand-webkit-", suffix=".log")
        super().__init__(webdriver.WebKitGTK(options=options, service_log_path=self.log.name))
        self.driver.set_window_size(*WINDOW)

    def picture(self, element_id):
        """Its screenshot shows a canvas as the browser last painted it, which
        may be a frame behind what the page has put there: a painting is
        waited for first."""
        self.driver.execute_async_script("""const painted = arguments[arguments.length - 1];
                                            requestAnimationFrame(() => requestAnimationFrame(painted));""")
        return super().picture(element_id)

    def crashes(self):
        """How often its web process has crashed."""
        with open(self.log.name, errors="replace") as log:
            return log.read().count("WebProcess CRASHED")

    def close(self):
        try:
            super().close()
        finally:
            self.log.close()

    def console_lines(self):
        return self.run("return window.probe ? probe.lines : []")

    def console_errors(self):
        return self.run("return window.probe ? probe.errors : []")


class Firefox:
    """Debian's firefox-esr, headless, driven by firefox_bridge.js with the
    node modules in NODE_MODULES (tools/web-test-modules.sh)."""
    name = "Firefox"

    def __init__(self):
        self.bridge = subprocess.Popen(
            ["node", os.path.join(HERE, "firefox_bridge.js"), str(WINDOW[0]), str(WINDOW[1])],
            env=dict(os.environ, NODE_PATH=os.environ["NODE_MODULES"]),
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, encoding="utf-8")

    def process(self):
        return self.bridge.pid

    def ask(self, op, **fields):
        self.bridge.stdin.write(json.dumps(dict(fields, op=op)) + "\n")
        self.bridge.stdin.flush()
        answer = self.bridge.stdout.readline()
        if not answer:
            raise RuntimeError("the Firefox bridge stopped")
        answer = json.loads(answer)
        if "error" in answer:
            raise RuntimeError("Firefox: " + answer["error"])
        return answer["value"]

    def open(self, url):
        self.ask("open", url=url)

    def run(self, script, *args):
        return self.ask("run", script=script, args=list(args))

    def click(self, element_id):
        self.ask("click", id=element_id)

    def hold(self, key, seconds):
        self.ask("hold", key=key, seconds=seconds)

    def picture(self, element_id):
        png = base64.b64decode(self.ask("picture", id=element_id))
        return Image.open(io.BytesIO(png)).convert("RGB")

    def enter_frame(self, element_id):
        self.ask("enterFrame", id=element_id)

    def leave_frame(self):
        self.ask("leaveFrame")

    def console_lines(self):
        return [message["text"] for message in self.ask("console") if message["type"] == "log"]

    def console_errors(self):
        return [message["text"] for message in self.ask("console") if message["type"] == "error"]

    def close(self):
        self.bridge.stdin.close()
        self.bridge.wait()
        self.bridge.stdout.close()
