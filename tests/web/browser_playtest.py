#!/usr/bin/python3
"""The web build played in a real browser: serves build/web on loopback, starts headless chromium
(WebGL 2 on SwiftShader) as a 1280 x 720 touchscreen phone, and drives it through the DevTools
protocol, reading the game's state through the page (gloam_read) and its log from the console.

In the house the player wakes on the bedroom's bed with a battery on the bedside table beside it.
The test walks into the room with the on-screen stick, turns with the look pad, looks down at the
battery and taps it (the battery bar credits a spare), taps the focus button, and keeps a
screenshot that has to show the lit scene and the HUD. Then it sets the frame-rate cap to 30
through the pause menu, checks that the game keeps to it, reloads the page and checks that the
setting was kept and still holds. It prints the load time to the first frame and the frame rates.

Turned upright, the canvas must follow the screen, and a notch (the safe area, emulated) must
reach the game through the page.

The page is an installable app: its manifest (fullscreen, landscape, icons) and its service
worker are checked first; a back gesture (history.back()) must open the pause menu and leave the
page where it is; last, with the server stopped, a reload must start the game from the worker's
offline copy.

SwiftShader draws the house slowly (a few frames a second at 1280 x 720 on a busy machine), so
every step waits for game frames, not for wall-clock time; the frame-rate cap is measured in a
small view, where the uncapped game runs faster than the cap.

usage: browser_playtest.py WEB_DIR [--keep DIR]   (exit 0 passed, 1 failed)
"""

import argparse
import base64
import functools
import http.server
import json
import math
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
SMALL = (320, 180)  # the view the frame-rate cap is measured in
# HUD places in CSS pixels from the top left, as the game scene lays them out at 1280 x 720.
STICK = (200, 520)  # the on-screen stick's centre
STICK_RADIUS = 60  # a push this far is a full one
# Inside the look pad (the right half), high enough that a drag begun there, which is a tap
# too, does not take a pick-up the view is being turned to.
LOOK_PAD = (900, 160)
FOCUS_BUTTON = (1130, 570)  # the focus button, 150 px in from the bottom right
PAUSE_BUTTON = (1080, 55)
# The pause menu's rows: 620 x 50 px, the first centred 145 px from the top, one every 58 px; a
# tap on the label (left) chooses an entry, on the right of its value steps it up.
def menu_row(row, part="label"):
    return (450 if part == "label" else 900, 145 + 58 * row)


CAMERA = "Player/CameraPivot/Main Camera"
BATTERY = "BedroomBattery"  # on the bedside table, within reach of the bed


class Quiet(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class DevTools:
    """One page's DevTools connection: calls wait for their answer; console lines are kept, and
    an exception nobody caught is kept as an error line."""

    def __init__(self, url):
        self.ws = websocket.create_connection(url, timeout=120)
        self.next_id = 0
        self.console = []
        self.loaded = False  # the page's load event came

    def call(self, method, **params):
        self.next_id += 1
        self.ws.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.ws.recv())
            if message.get("method") == "Runtime.consoleAPICalled":
                self.console.append(" ".join(str(a.get("value", "")) for a in message["params"]["args"]))
            elif message.get("method") == "Runtime.exceptionThrown":
                details = message["params"]["exceptionDetails"]
                self.console.append("error: uncaught " + details.get("exception", {}).get(
                    "description", details.get("text", "")))
            elif message.get("method") == "Page.loadEventFired":
                self.loaded = True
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
        raise AssertionError(f"waited {seconds} s for {what}" + "".join(
            f"\n    {line}" for line in self.console[-10:]))

    def reload(self):
        """Reloads the page and waits for its load event: until then the page has no context to
        evaluate in, so the wait asks the browser, not the page."""
        self.console.clear()
        self.loaded = False
        self.call("Page.reload")
        end = time.monotonic() + 120
        while not self.loaded:
            if time.monotonic() > end:
                raise AssertionError("the page did not load again")
            time.sleep(0.1)
            self.call("Page.getFrameTree")

    def frames(self, count):
        """Waits until the game has run `count` more frames."""
        until = self.read("Clock::frameCount") + count
        self.wait_for(f"{count} frames", lambda: self.read("Clock::frameCount") >= until, 30 + count)

    def frame_rate(self, seconds=3):
        """Game frames a second, counted in the page over `seconds`."""
        return self.evaluate(f"""new Promise(done => {{
            const count = () => JSON.parse(Module.ccall('gloam_read', 'string', ['string'],
                                                        ['Clock::frameCount'])).value;
            const n0 = count(), t0 = performance.now();
            setTimeout(() => done((count() - n0) * 1000 / (performance.now() - t0)), {seconds * 1000});
        }})""")

    def touch(self, kind, x=0, y=0):
        points = [] if kind == "touchEnd" else [{"x": x, "y": y, "id": 1}]
        self.call("Input.dispatchTouchEvent", type=kind, touchPoints=points)

    def tap(self, point):
        self.touch("touchStart", *point)
        self.frames(2)
        self.touch("touchEnd")
        self.frames(2)

    def drag(self, start, end, steps=4):
        self.touch("touchStart", *start)
        self.frames(1)
        for i in range(1, steps + 1):
            self.touch("touchMove", start[0] + (end[0] - start[0]) * i / steps,
                       start[1] + (end[1] - start[1]) * i / steps)
            self.frames(1)
        self.touch("touchEnd")
        self.frames(2)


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


def view_of(page, address):
    """Where a point lies from the camera: its yaw and pitch (degrees, as lookX and lookY
    count them) and its distance."""
    eye = page.read(f"{CAMERA}.position")
    target = page.read(f"{address}.position")
    dx, dy, dz = (t - e for t, e in zip(target, eye))
    flat = math.hypot(dx, dz)
    return math.degrees(math.atan2(dx, dz)), math.degrees(math.atan2(-dy, flat)), math.hypot(flat, dy)


def on_screen(page, address, size):
    """The point's CSS pixel in the view, by the camera's pose and vertical field of view."""
    pitch, yaw, _ = (math.radians(a) for a in page.read(f"{CAMERA}.rotation"))
    eye = page.read(f"{CAMERA}.position")
    d = [t - e for t, e in zip(page.read(f"{address}.position"), eye)]
    forward = (math.sin(yaw) * math.cos(pitch), -math.sin(pitch), math.cos(yaw) * math.cos(pitch))
    right = (math.cos(yaw), 0, -math.sin(yaw))
    up = (math.sin(yaw) * math.sin(pitch), math.cos(pitch), math.cos(yaw) * math.sin(pitch))
    dot = lambda a: sum(x * y for x, y in zip(a, d))
    scale = (size[1] / 2) / math.tan(math.radians(page.read(f"{CAMERA}/Camera.fieldOfView")) / 2)
    depth = dot(forward)
    return size[0] / 2 + dot(right) / depth * scale, size[1] / 2 - dot(up) / depth * scale


def turn_towards(page, address, offset_yaw, degrees_per_pixel):
    """Drags the look pad until the point lies `offset_yaw` degrees right of the view's centre."""
    for _ in range(4):
        yaw, pitch, _ = view_of(page, address)
        error_x = (yaw - offset_yaw - page.read("PlayerController::localPlayer.lookX") + 180) % 360 - 180
        error_y = pitch - page.read("PlayerController::localPlayer.lookY")
        if abs(error_x) < 2 and abs(error_y) < 2:
            return
        dx = max(-250, min(250, error_x / degrees_per_pixel))
        dy = max(-250, min(250, error_y / degrees_per_pixel))
        page.drag(LOOK_PAD, (LOOK_PAD[0] + dx, LOOK_PAD[1] + dy))


def installable(page, check):
    """The manifest the page links to, its icons, and the service worker that keeps the offline copy."""
    manifest = page.evaluate("""(async () => {
        const link = document.querySelector('link[rel=manifest]');
        if (!link) return null;
        const m = await (await fetch(link.href)).json();
        const icons = [];
        for (const icon of m.icons || []) {
          const r = await fetch(new URL(icon.src, link.href));
          icons.push([icon.sizes, r.ok && r.headers.get('content-type')]);
        }
        return {display: m.display, orientation: m.orientation, start: m.start_url, icons};
    })()""")
    check("the page links a manifest", manifest is not None)
    if manifest is None:
        return
    check("the manifest asks for fullscreen and landscape",
          (manifest["display"], manifest["orientation"]) == ("fullscreen", "landscape"), manifest)
    sizes = {sizes for sizes, kind in manifest["icons"] if kind == "image/png"}
    check("its 192 and 512 pixel icons are served", {"192x192", "512x512"} <= sizes, manifest["icons"])
    page.wait_for("the service worker to take the page",
                  lambda: page.evaluate("!!navigator.serviceWorker.controller"), 60)
    check("a service worker serves the page", True)


def back_gesture(page, check, menu):
    """The system's back: the page stays, the game opens its pause menu; Resume closes it."""
    before = page.evaluate("location.href")
    page.evaluate("history.back()")
    page.frames(3)
    check("a back gesture stays on the page", page.evaluate("location.href") == before,
          page.evaluate("location.href"))
    check("and opens the pause menu", page.read(f"{menu}.isOpen") is True, page.read(f"{menu}.page"))
    page.tap(menu_row(0))  # Resume
    check("Resume closes it again", page.read(f"{menu}.isOpen") is False)
    page.evaluate("history.back()")
    page.frames(3)
    check("a second back opens it again", page.read(f"{menu}.isOpen") is True)
    page.tap(menu_row(0))


def offline_start(page, check, stop_server, url):
    """With the server gone, a reload starts the game from the worker's copy."""
    stop_server()
    try:
        urllib.request.urlopen(url, timeout=5)
        check("the server is stopped", False, url)
    except OSError:
        pass
    page.reload()
    page.wait_for("the first frame with no server",
                  lambda: any("gloam-web: first frame" in l for l in page.console), 120)
    page.frames(10)
    check("with the server stopped, a reload starts the game offline",
          page.read("Clock::frameCount") > 10, page.read("Clock::frameCount"))


def play(page, url, keep, checks, stop_server):
    page.call("Runtime.enable")
    page.call("Page.enable")
    page.call("Emulation.setDeviceMetricsOverride", width=WIDTH, height=HEIGHT, deviceScaleFactor=1,
              mobile=False)
    page.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)
    page.call("Page.navigate", url=url)
    page.wait_for("the first frame", lambda: any("gloam-web: first frame" in l for l in page.console), 120)
    first = next(l for l in page.console if "gloam-web: first frame" in l)
    figures = {"first frame": first.split("first frame ")[1]}

    def check(what, ok, detail=""):
        checks.append(bool(ok))
        print(f"  {'ok  ' if ok else 'FAIL'} {what}{': ' + str(detail) if detail != '' else ''}")

    installable(page, check)
    check("the game logs to the console", any("Detected GPU" in l for l in page.console),
          next((l for l in page.console if "Detected GPU" in l), page.console[-5:]))
    check("a touchscreen makes it the phone platform", page.read("Platform::isAndroid") is True,
          page.read("Platform::isAndroid"))
    # A fresh profile is a first launch: the game asks for the brightness before the house.
    menu = "PauseCanvas/PauseMenu/PauseMenu"
    def menu_open():
        try:
            return page.read(f"{menu}.isOpen") is True
        except RuntimeError:  # the house is not loaded yet
            return False
    page.wait_for("the pause menu", menu_open, 120)
    check("the first launch asks for the brightness", page.read(f"{menu}.page") == "brightness",
          page.read(f"{menu}.page"))
    page.tap(menu_row(1))  # Done
    page.wait_for("control after waking up", lambda: page.read("BatteryBar::hasControl") is True, 180)
    figures["frame rate"] = page.frame_rate()

    # The stick, pushed half way up, walks the player forward from the bed into the room, half a
    # metre or so: the battery stays within reach.
    start = page.read("Player.position")
    page.touch("touchStart", *STICK)
    page.frames(1)
    page.touch("touchMove", STICK[0], STICK[1] - STICK_RADIUS / 2)
    walked = 0.0
    for _ in range(60):
        now = page.read("Player.position")
        walked = math.hypot(now[0] - start[0], now[2] - start[2])
        if walked > 0.4:
            break
    page.touch("touchEnd")
    page.frames(2)
    check("the stick walks the player", walked > 0.3, f"{walked:.2f} m")
    check("the walk ends alive on the upper floor", page.read("PlayerController::canMove") is True
          and abs(page.read("Player.position")[1] - 3.5) < 0.2, page.read("Player.position"))

    yaw = page.read("PlayerController::localPlayer.lookX")
    page.drag(LOOK_PAD, (LOOK_PAD[0] - 100, LOOK_PAD[1]))
    turned = page.read("PlayerController::localPlayer.lookX") - yaw
    check("dragging the look pad turns the view", abs(turned) > 5, f"{turned:.1f} degrees")

    # The battery, turned to a little right of the centre (inside the look pad), is tapped.
    turn_towards(page, BATTERY, 12, abs(turned) / 100 if abs(turned) > 5 else 0.3)
    at = on_screen(page, BATTERY, (WIDTH, HEIGHT))
    reach = view_of(page, BATTERY)[2]
    spares = page.read("BatteryBar::instance.batteryNum")
    page.tap(at)
    credited_at = page.read("Clock::time") + 3.5
    page.wait_for("the battery's credit", lambda: page.read("Clock::time") > credited_at, 120)
    check("tapping the battery credits a spare", page.read("BatteryBar::instance.batteryNum") == spares + 1,
          f"tapped at ({at[0]:.0f}, {at[1]:.0f}) from {reach:.2f} m: "
          f"{spares} -> {page.read('BatteryBar::instance.batteryNum')} spares")

    focus = page.read("BatteryBar::instance.isFocus")
    page.tap(FOCUS_BUTTON)
    check("tapping the focus button focuses the beam", page.read("BatteryBar::instance.isFocus") != focus,
          f"{focus} -> {page.read('BatteryBar::instance.isFocus')}")
    page.tap(FOCUS_BUTTON)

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
    page.frames(3)
    canvas = page.evaluate("[Module.canvas.width, Module.canvas.height]")
    check("the canvas follows a rotation to portrait", canvas == [HEIGHT, WIDTH], canvas)
    # A notch at the top: the page reads the screen's safe area (CSS env(safe-area-inset-*)) and
    # passes it to the game in canvas pixels, and again when it changes.
    page.call("Emulation.setSafeAreaInsetsOverride", insets={"top": 30, "topMax": 30})
    page.frames(3)
    area = page.read("Screen::safeArea")
    check("the page passes the safe area to the game", area == {"left": 0, "top": 30, "right": 0, "bottom": 0},
          area)
    page.call("Emulation.setSafeAreaInsetsOverride", insets={})
    page.frames(3)
    check("and follows it when it changes", page.read("Screen::safeArea")["top"] == 0, page.read("Screen::safeArea"))

    # The frame-rate cap, set through the pause menu, in a view small enough to outrun it.
    page.call("Emulation.setDeviceMetricsOverride", width=SMALL[0], height=SMALL[1], deviceScaleFactor=1,
              mobile=False, screenOrientation={"type": "landscapePrimary", "angle": 90})
    page.frames(3)
    figures["uncapped, small"] = page.frame_rate()
    page.call("Emulation.setDeviceMetricsOverride", width=WIDTH, height=HEIGHT, deviceScaleFactor=1,
              mobile=False, screenOrientation={"type": "landscapePrimary", "angle": 90})
    page.frames(3)
    menu = "PauseCanvas/PauseMenu/PauseMenu"
    back_gesture(page, check, menu)
    page.tap(PAUSE_BUTTON)
    page.tap(menu_row(1))  # Settings
    page.tap(menu_row(1))  # Display
    check("the pause menu leads to the display settings", page.read(f"{menu}.page") == "display",
          page.read(f"{menu}.page"))
    page.tap(menu_row(2, "value"))
    check("the frame-rate cap steps to 30", page.read("Settings::frameRateCap") == 30,
          page.read("Settings::frameRateCap"))
    for row in (4, 5, 0):  # Back, Back, Resume
        page.tap(menu_row(row))
    check("the menu closes", page.read(f"{menu}.isOpen") is False)
    page.call("Emulation.setDeviceMetricsOverride", width=SMALL[0], height=SMALL[1], deviceScaleFactor=1,
              mobile=False, screenOrientation={"type": "landscapePrimary", "angle": 90})
    page.frames(3)
    uncapped = figures["uncapped, small"]
    capped = figures["capped at 30, small"] = page.frame_rate()

    # At most 30 (a little over for the timing's edges), and not far under it where the uncapped
    # game goes faster (a cap that drops every other frame would give 15).
    slow = uncapped < 36
    check("the game keeps to the cap", capped <= 31.5 and (slow or capped >= 18),
          f"{capped:.1f} fps (uncapped {uncapped:.1f})" +
          (": the game is slower than the cap here, so this shows only that it stays under" if slow else ""))

    page.reload()
    page.wait_for("the first frame after a reload",
                  lambda: any("gloam-web: first frame" in l for l in page.console), 120)
    page.frames(60)  # past loading the house, whose first frames are slow
    check("a later launch does not ask for the brightness again", page.read(f"{menu}.isOpen") is False)
    kept = [page.read("Settings::frameRateCap"), page.read("Platform::frameRateCap")]
    check("the cap is kept across a reload and reaches the frame loop", kept == [30, 30], kept)
    after_reload = figures["capped, after a reload"] = page.frame_rate()
    check("and the reloaded game stays under it", after_reload <= 31.5, f"{after_reload:.1f} fps")

    offline_start(page, check, stop_server, url)

    errors = [l for l in page.console if "error" in l.lower() and "ALSA" not in l]
    check("no errors on the console", not errors, "\n    ".join(errors[:5]))
    print("  figures: " + "; ".join(f"{k}: {v:.1f} fps" if isinstance(v, float) else f"{k}: {v}"
                                    for k, v in figures.items()) + f" (view {WIDTH}x{HEIGHT}, small {SMALL[0]}x{SMALL[1]})")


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
        play(DevTools(ws_url), url, keep, checks, stop_server=lambda: (server.shutdown(), server.server_close()))
    except (AssertionError, RuntimeError) as e:
        print(f"  FAIL {e}")
        checks.append(False)
    finally:
        if browser:
            browser.kill()
            browser.wait()
        server.shutdown()  # again, when the test stopped it already, a no-op
        server.server_close()
        shutil.rmtree(profile, ignore_errors=True)
    failed = checks.count(False)
    print(f"test-web: {len(checks) - failed} passed, {failed} failed")
    return 0 if checks and not failed else 1


if __name__ == "__main__":
    sys.exit(main())
