#!/usr/bin/python3
"""The web build played in a real browser: serves build/web on loopback, starts headless chromium
(WebGL 2 on SwiftShader) as a touchscreen phone, and drives it through the DevTools protocol. It
touches the on-screen stick, drags the look pad and taps the focus button, reading the game's state
through the page (gloam_read) and its log from the console, and keeps a screenshot that has to show
the lit scene and the HUD. It prints the load time to the first frame and the frame rate.

usage: browser_playtest.py WEB_DIR [--keep DIR]   (exit 0 passed, 1 failed)
"""

import argparse
import base64
import functools
import http.server
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

import websocket  # Debian's python3-websocket

WIDTH, HEIGHT = 1280, 720
# HUD places in CSS pixels from the top left, as the game scene lays them out at 1280 x 720.
STICK = (200, 520)  # the on-screen stick's centre
LOOK_PAD = (900, 360)  # inside the look pad (the right half)
FOCUS_BUTTON = (1130, 570)  # the focus button, 150 px in from the bottom right


class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class DevTools:
    """One page's DevTools connection: calls wait for their answer; console lines are kept."""

    def __init__(self, url):
        self.ws = websocket.create_connection(url, timeout=120)
        self.next_id = 0
        self.console = []

    def call(self, method, **params):
        self.next_id += 1
        self.ws.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.ws.recv())
            if message.get("method") == "Runtime.consoleAPICalled":
                self.console.append(" ".join(str(a.get("value", "")) for a in message["params"]["args"]))
            elif message.get("id") == self.next_id:
                if "error" in message:
                    raise RuntimeError(f"{method}: {message['error']}")
                return message.get("result", {})

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, awaitPromise=True, returnByValue=True)
        if "exceptionDetails" in result:
            raise RuntimeError(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def read(self, address):
        """A playtest address of the running game, as the page's gloam_read answers it."""
        answer = json.loads(self.evaluate(
            f"Module.ccall('gloam_read', 'string', ['string'], [{json.dumps(address)}])"))
        if "error" in answer:
            raise RuntimeError(f"{address}: {answer['error']}")
        return answer["value"]

    def wait_for(self, what, test, seconds):
        end = time.monotonic() + seconds
        while time.monotonic() < end:
            if test():
                return
            self.call("Runtime.evaluate", expression="0")  # lets console events arrive
            time.sleep(0.1)
        raise AssertionError(f"waited {seconds} s for {what}")

    def pause(self, seconds):
        self.evaluate(f"new Promise(done => setTimeout(done, {int(seconds * 1000)}))")

    def touch(self, kind, x, y):
        points = [] if kind == "touchEnd" else [{"x": x, "y": y, "id": 1}]
        self.call("Input.dispatchTouchEvent", type=kind, touchPoints=points)

    def drag(self, start, end, steps, hold=0.0):
        self.touch("touchStart", *start)
        self.pause(0.1)
        for i in range(1, steps + 1):
            self.touch("touchMove", start[0] + (end[0] - start[0]) * i // steps,
                       start[1] + (end[1] - start[1]) * i // steps)
            self.pause(0.05)
        self.pause(hold)
        self.touch("touchEnd", *end)
        self.pause(0.1)


def start_browser(profile):
    command = ["chromium", "--headless=new", "--no-sandbox", "--use-gl=swiftshader",
               "--enable-unsafe-swiftshader", "--disable-gpu-vsync", "--disable-frame-rate-limit",
               "--no-first-run", "--no-default-browser-check", "--remote-debugging-port=0",
               f"--user-data-dir={profile}", f"--window-size={WIDTH},{HEIGHT}", "about:blank"]
    browser = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    port_file = os.path.join(profile, "DevToolsActivePort")
    for _ in range(300):
        if os.path.exists(port_file) and open(port_file).read().count("\n") >= 1:
            port = int(open(port_file).read().split("\n")[0])
            pages = json.load(urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list"))
            page = next(p for p in pages if p["type"] == "page")
            return browser, page["webSocketDebuggerUrl"]
        time.sleep(0.1)
    browser.kill()
    raise RuntimeError("chromium did not open its DevTools port")


def lit_scene_and_hud(png_path):
    """Mean luminance of the beam's pool, the dark around it, and the brightest HUD pixel."""
    probe = ("import sys; from PIL import Image; im = Image.open(sys.argv[1]).convert('L'); "
             "import statistics as s; box = lambda *b: list(im.crop(b).getdata()); "
             "print(s.mean(box(540, 420, 740, 620)), s.mean(box(300, 150, 460, 300)), max(box(0, 0, 1280, 120)))")
    out = subprocess.run([sys.executable, "-c", probe, png_path], capture_output=True, text=True)
    if out.returncode != 0:
        return None
    return [float(v) for v in out.stdout.split()]


def play(page, url, keep):
    page.call("Runtime.enable")
    page.call("Page.enable")
    page.call("Emulation.setDeviceMetricsOverride", width=WIDTH, height=HEIGHT, deviceScaleFactor=1,
              mobile=False)
    page.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
    page.call("Page.navigate", url=url)
    page.wait_for("the first frame", lambda: any("gloam-web: first frame" in l for l in page.console), 120)
    first = next(l for l in page.console if "gloam-web: first frame" in l)
    checks = []

    def check(what, ok, detail=""):
        checks.append(ok)
        print(f"  {'ok  ' if ok else 'FAIL'} {what}{': ' + str(detail) if detail else ''}")

    check("the game logs to the console", any("Detected GPU" in l for l in page.console),
          next((l for l in page.console if "Detected GPU" in l), page.console[-5:]))
    check("a touchscreen makes it the phone platform", page.read("Platform::isAndroid") is True,
          page.read("Platform::isAndroid"))
    page.wait_for("control after the introduction", lambda: page.read("PlayerController::canMove") is True, 60)
    page.pause(1.0)  # the flashlight comes on 0.6 s after control

    fps = page.evaluate("""new Promise(done => { let n = 0; const t0 = performance.now();
        const f = () => { ++n; if (performance.now() - t0 < 4000) requestAnimationFrame(f);
                          else done(n * 1000 / (performance.now() - t0)); };
        requestAnimationFrame(f); })""")

    start = page.read("Player.position")
    page.drag(STICK, (STICK[0], STICK[1] - 60), steps=4, hold=1.5)
    moved = page.read("Player.position")
    walked = ((moved[0] - start[0]) ** 2 + (moved[2] - start[2]) ** 2) ** 0.5
    check("the stick walks the player", walked > 0.3, f"{walked:.2f} m")

    yaw = page.read("PlayerController::localPlayer.lookX")
    page.drag(LOOK_PAD, (LOOK_PAD[0] + 100, LOOK_PAD[1]), steps=4)
    turned = page.read("PlayerController::localPlayer.lookX") - yaw
    check("dragging the look pad turns the view", abs(turned) > 5, f"{turned:.1f} degrees")

    focus = page.read("BatteryBar::instance.isFocus")
    page.touch("touchStart", *FOCUS_BUTTON)
    page.pause(0.1)
    page.touch("touchEnd", *FOCUS_BUTTON)
    page.pause(0.3)
    check("tapping the focus button focuses the beam", page.read("BatteryBar::instance.isFocus") != focus,
          f"{focus} -> {page.read('BatteryBar::instance.isFocus')}")
    page.touch("touchStart", *FOCUS_BUTTON)
    page.pause(0.1)
    page.touch("touchEnd", *FOCUS_BUTTON)
    page.pause(0.5)

    shot = page.call("Page.captureScreenshot", format="png")
    png = os.path.join(keep, "web-screenshot.png")
    with open(png, "wb") as f:
        f.write(base64.b64decode(shot["data"]))
    levels = lit_scene_and_hud(png)
    if levels is None:
        check("screenshot kept", os.path.getsize(png) > 0, png + " (no PIL to measure it)")
    else:
        pool, dark, hud = levels
        check("the screenshot shows the lit scene", pool > 25 and pool > 2 * dark,
              f"beam {pool:.0f}, dark {dark:.0f} ({png})")
        check("the screenshot shows the HUD", hud > 150, f"brightest top-bar pixel {hud:.0f}")
    # A phone turned upright: the canvas follows the screen.
    page.call("Emulation.setDeviceMetricsOverride", width=HEIGHT, height=WIDTH, deviceScaleFactor=1,
              mobile=False, screenOrientation={"type": "portraitPrimary", "angle": 0})
    page.pause(1.0)
    canvas = page.evaluate("[Module.canvas.width, Module.canvas.height]")
    check("the canvas follows a rotation to portrait", canvas == [HEIGHT, WIDTH], canvas)
    errors = [l for l in page.console if "error" in l.lower() and "ALSA" not in l]
    print(f"  first frame: {first.split('first frame ')[1]}; {fps:.1f} fps at {WIDTH}x{HEIGHT}")
    if errors:
        print("  console errors:", *errors[:5], sep="\n    ")
    return checks


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("web_dir")
    parser.add_argument("--keep", default=None, help="folder for the screenshot (default: WEB_DIR/..)")
    args = parser.parse_args()
    web_dir = os.path.abspath(args.web_dir)
    if not os.path.exists(os.path.join(web_dir, "index.html")):
        print(f"test-web: {web_dir}/index.html is missing: run make web")
        return 1
    keep = os.path.abspath(args.keep or os.path.join(web_dir, ".."))
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(Quiet, directory=web_dir))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    url = f"http://127.0.0.1:{server.server_address[1]}/index.html"
    profile = tempfile.mkdtemp(prefix="gloam-chromium-")
    browser = None
    checks = []
    try:
        browser, ws_url = start_browser(profile)
        print(f"test-web: {url} in headless chromium")
        checks = play(DevTools(ws_url), url, keep)
    finally:
        if browser:
            browser.kill()
            browser.wait()
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)
    failed = checks.count(False)
    print(f"test-web: {len(checks) - failed} passed, {failed} failed")
    return 0 if checks and not failed else 1


if __name__ == "__main__":
    sys.exit(main())
