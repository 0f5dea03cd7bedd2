"""One browser tab on a page of the site, driven as a user would drive it:
real mouse and key events, the page's own file controls, downloads into a
directory, and the screen read back from the canvas or the browser's own
screenshot."""

import base64
import json
import os
import time

import png_pixels

SCREEN_WIDTH = 640
SCREEN_HEIGHT = 350

# The DevTools protocol's modifier bits.
_MODIFIERS = {"Alt": 1, "Ctrl": 2, "Meta": 4, "Shift": 8}
# Keys by the names the tests use: the browser's key value, its physical
# code and its Windows key code.
_NAMED_KEYS = {
    "Enter": ("Enter", "Enter", 13),
    "Esc": ("Escape", "Escape", 27),
    "Tab": ("Tab", "Tab", 9),
    "End": ("End", "End", 35),
    "Home": ("Home", "Home", 36),
    "Up": ("ArrowUp", "ArrowUp", 38),
    "Down": ("ArrowDown", "ArrowDown", 40),
    "Left": ("ArrowLeft", "ArrowLeft", 37),
    "Backspace": ("Backspace", "Backspace", 8),
    "F5": ("F5", "F5", 116),
    "F6": ("F6", "F6", 117),
    "F12": ("F12", "F12", 123),
    ".": (".", "Period", 190),
}

_SCREEN_RGB = """(() => {
  const pixels = document.getElementById("screen").getContext("2d").getImageData(0, 0, 640, 350).data;
  let text = "";
  for (let i = 0; i < pixels.length; i += 4) text += String.fromCharCode(pixels[i], pixels[i + 1], pixels[i + 2]);
  return btoa(text);
})()"""

# The program has taken all input given before: it waits again, nothing
# is queued, and it has begun a wait since the input was given (unless the
# page gave it none, keeping the input for the browser); or it has ended.
_SETTLED = ("tarvoPage.state === 'ended' ||"
            " (tarvoPage.waiting && tarvoPage.pendingInput === 0 &&"
            " (tarvoPage.waits > %d || tarvoPage.given === %d))")


# The browser's storage of the page's files, read and written as the page
# keeps them (web/tarvo-storage.js): database "tarvo", one record a file.
_OPEN_FILES = """new Promise((opened, failed) => { const request = indexedDB.open("tarvo", 1);
  request.onupgradeneeded = () => request.result.createObjectStore("files");
  request.onsuccess = () => opened(request.result); request.onerror = () => failed(request.error); })"""
_STORED = """%s.then(db => new Promise(read => { const store = db.transaction("files").objectStore("files");
  const keys = store.getAllKeys(), values = store.getAll();
  keys.transaction.oncomplete = () => { db.close(); const found = {};
    keys.result.forEach((key, i) => { found[key] = [...new Uint8Array(values.result[i])]; }); read(found); }; }))
""" % _OPEN_FILES
_STORE = """%s.then(db => new Promise(done => { const transaction = db.transaction("files", "readwrite");
  transaction.objectStore("files").put(new Uint8Array(%%s), %%s);
  transaction.oncomplete = () => { db.close(); done(true); }; }))""" % _OPEN_FILES


class PageError(Exception):
    pass


def _key_event(name):
    """The protocol's fields for "Alt+V", "Enter", "w"."""
    *held, key = name.split("+")
    modifiers = sum(_MODIFIERS[m] for m in held)
    if key in _NAMED_KEYS:
        value, code, windows = _NAMED_KEYS[key]
        event = {"key": value, "code": code, "windowsVirtualKeyCode": windows, "modifiers": modifiers}
        # Enter types a character too, which activates a focused button.
        typed = "\r" if value == "Enter" else value
        return event, (typed if len(typed) == 1 and not held else None)
    if key.isalpha():
        code = "Key" + key.upper()
    elif key.isdigit():
        code = "Digit" + key
    else:
        raise ValueError("no such key in the tests: " + name)
    # With Alt or Ctrl the browser reports the letter as the layout has it.
    value = key.lower() if held and "Shift" not in held else key
    event = {"key": value, "code": code, "windowsVirtualKeyCode": ord(key.upper()), "modifiers": modifiers}
    return event, (key if not held or held == ["Shift"] else None)


class PageSession:
    def __init__(self, browser, downloads, context=None):
        self.browser = browser
        self.session = browser.open_tab(context)
        self.downloads = downloads
        for domain in ("Page", "Runtime", "Log", "DOM"):
            self._send(domain + ".enable")
        behaviour = {"behavior": "allow", "downloadPath": downloads, "eventsEnabled": True}
        if context:
            behaviour["browserContextId"] = context
        browser.send("Browser.setDownloadBehavior", behaviour)

    def _send(self, method, params=None):
        return self.browser.send(method, params, session=self.session)

    # The page.

    def evaluate(self, expression):
        answer = self._send("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                                 "awaitPromise": True})
        if "exceptionDetails" in answer:
            raise PageError("%s: %s" % (expression, answer["exceptionDetails"].get("text")))
        return answer["result"].get("value")

    def wait_until(self, expression, timeout=30):
        deadline = time.monotonic() + timeout
        while not self.evaluate(expression):
            if time.monotonic() > deadline:
                raise PageError("the page never came to " + expression)
            time.sleep(0.02)

    def _waits(self):
        return self.evaluate("tarvoPage.waits")

    def open(self, url, wait=True):
        loads = self._loads()
        self._send("Page.navigate", {"url": url})
        if wait:
            self._wait_for_program(loads)

    def reload(self, wait=True):
        if wait:
            self.after_reload(lambda: self._send("Page.reload"))
        else:
            self._send("Page.reload")

    def after_reload(self, action):
        """Does action, which reloads the page, and waits for the program of
        the new document: until that has loaded, the old one may answer or
        be gone."""
        loads = self._loads()
        action()
        self._wait_for_program(loads)

    def _loads(self):
        return len(self.browser.events("Page.loadEventFired", self.session))

    def send(self, method, params=None):
        """A command of the DevTools protocol to this tab."""
        return self._send(method, params)

    def _wait_for_program(self, loads):
        # The new document first: until it is there, the old one answers.
        deadline = time.monotonic() + 30
        while self._loads() <= loads:
            if time.monotonic() > deadline:
                raise PageError("the page did not load")
            time.sleep(0.02)
        self.wait_until("window.tarvoPage !== undefined && document.body.dataset.state === 'running'")
        # Its first wait, whatever it was given.
        self.wait_until(_SETTLED % (0, -1))

    def state(self):
        return self.evaluate("document.body.dataset.state")

    def status(self):
        return self.evaluate("document.getElementById('status').textContent")

    def notices(self):
        return self.evaluate("[...document.querySelectorAll('#notices li')].map(item => item.textContent)")

    def settle(self, action):
        """Gives input and waits until the program has taken it."""
        waits, given = self._waits(), self.evaluate("tarvoPage.given")
        action()
        self.wait_until(_SETTLED % (waits, given))

    def errors(self):
        """What the page reported as going wrong: exceptions, console errors
        and warnings, failed loads."""
        events = lambda method: self.browser.events(method, self.session)
        found = [e["exceptionDetails"].get("text") for e in events("Runtime.exceptionThrown")]
        found += ["console %s: %s" % (e["type"], [a.get("value") for a in e["args"]])
                  for e in events("Runtime.consoleAPICalled") if e["type"] in ("error", "warning")]
        found += [e["entry"]["text"] for e in events("Log.entryAdded") if e["entry"]["level"] in ("error", "warning")]
        return found

    def dialogs(self):
        """The JavaScript dialogs the page opened so far (confirm,
        beforeunload), by type."""
        return [e["type"] for e in self.browser.events("Page.javascriptDialogOpening", self.session)]

    def answer_dialog(self, seen, accept):
        """Answers the next dialog after the seen ones, once it is open;
        its type."""
        deadline = time.monotonic() + 30
        while len(self.dialogs()) <= seen:
            if time.monotonic() > deadline:
                raise PageError("no dialog opened")
            time.sleep(0.02)
        self._send("Page.handleJavaScriptDialog", {"accept": accept})
        return self.dialogs()[seen]

    # Input, as the user gives it.

    def press(self, *names):
        """Keys such as "Alt+V", "Enter" or "w", one after the other, each
        taken by the program before the next."""
        for name in names:
            event, text = _key_event(name)
            down = dict(event, type="keyDown", text=text) if text else dict(event, type="rawKeyDown")
            self.settle(lambda: self._send("Input.dispatchKeyEvent", down))
            self._send("Input.dispatchKeyEvent", dict(event, type="keyUp"))

    def type(self, text):
        self.press(*text)

    def key_default_prevented(self, name):
        """Whether the page kept the key from the browser."""
        self.evaluate("window.addEventListener('keydown', e => { window.keptFromBrowser = e.defaultPrevented; })"
                      " || true")
        self.press(name)
        return self.evaluate("window.keptFromBrowser")

    def _press_and_release(self, x, y):
        for kind, buttons in (("mouseMoved", 0), ("mousePressed", 1), ("mouseReleased", 0)):
            self._send("Input.dispatchMouseEvent", {"type": kind, "x": x, "y": y, "button": "left",
                                                    "buttons": buttons, "clickCount": 1})

    def click_css(self, x, y):
        """A left click at a point of the page, in CSS pixels, taken by the
        program."""
        self.settle(lambda: self._press_and_release(x, y))

    def canvas_rect(self):
        return self.evaluate("(() => { const r = document.getElementById('screen').getBoundingClientRect();"
                             " return {left: r.left, top: r.top, width: r.width, height: r.height}; })()")

    def _showing(self, x, y, whole=True):
        """The point of the page that shows the middle of a screen pixel: a
        whole CSS pixel (at a device pixel ratio of 1, on a canvas at least
        as large as the screen), or the exact point."""
        r = self.canvas_rect()
        at = (r["left"] + (x + 0.5) * r["width"] / SCREEN_WIDTH, r["top"] + (y + 0.5) * r["height"] / SCREEN_HEIGHT)
        return tuple(int(p) for p in at) if whole else at

    def click_screen(self, x, y):
        self.click_css(*self._showing(x, y))

    def quick_click_screen(self, x, y):
        """A click whose press and release both wait for the program at
        once, as a click quicker than one turn of its loop does: the page
        is given both in one task, before the program runs again."""
        self.settle(lambda: self.evaluate(
            "(() => { const at = {clientX: %d, clientY: %d, bubbles: true, isPrimary: true, pointerType: 'mouse'};"
            " const screen = document.getElementById('screen');"
            " screen.dispatchEvent(new PointerEvent('pointerdown', {...at, buttons: 1}));"
            " screen.dispatchEvent(new PointerEvent('pointerup', {...at, buttons: 0})); return true; })()"
            % self._showing(x, y)))

    # Touch, as a phone gives it.

    def touch_on(self):
        self._send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})

    def _touch(self, kind, points):
        self._send("Input.dispatchTouchEvent", {"type": kind, "touchPoints": [{"x": x, "y": y} for x, y in points]})

    def tap_screen(self, x, y):
        """A finger on a screen pixel and off again, taken by the program."""
        at = self._showing(x, y, whole=False)
        self.settle(lambda: (self._touch("touchStart", [at]), self._touch("touchEnd", [])))

    def touch_screen(self, kind, x, y):
        """One step of a finger (touchStart, touchMove, touchEnd) at a screen
        pixel, taken by the program."""
        at = self._showing(x, y, whole=False)
        self.settle(lambda: self._touch(kind, [] if kind == "touchEnd" else [at]))

    def insert_text(self, text):
        """Text as an on-screen keyboard types it into the focused field."""
        self.settle(lambda: self._send("Input.insertText", {"text": text}))

    def active_element(self):
        return self.evaluate("document.activeElement && (document.activeElement.id ||"
                             " document.activeElement.textContent)")

    def resize(self, width, height, ratio=1, mobile=False):
        """Gives the page another viewport, and the screen its new size."""
        self._send("Emulation.setDeviceMetricsOverride", {"width": width, "height": height,
                                                          "deviceScaleFactor": ratio, "mobile": mobile})
        # Under emulation, media queries learn of a new ratio only when the
        # emulated media changes; a real browser tells them at once.
        for media in ("screen", ""):
            self._send("Emulation.setEmulatedMedia", {"media": media})
        # The page resizes the screen before the next frame is painted.
        self.evaluate("new Promise(done => requestAnimationFrame(() => requestAnimationFrame(done)))")

    # What the page shows.

    def screen(self):
        """The 640 x 350 screen as the canvas holds it."""
        rgb = base64.b64decode(self.evaluate(_SCREEN_RGB))
        return png_pixels.Picture(SCREEN_WIDTH, SCREEN_HEIGHT, rgb)

    def screenshot(self, clip):
        """What the browser shows of a rectangle of the page (CSS pixels),
        in device pixels."""
        shot = self._send("Page.captureScreenshot", {"format": "png", "clip": dict(clip, scale=1)})
        return png_pixels.read_png(base64.b64decode(shot["data"]))

    def canvas_shot(self):
        """What the browser shows of the canvas, in device pixels."""
        r = self.canvas_rect()
        return self.screenshot({"x": r["left"], "y": r["top"], "width": r["width"], "height": r["height"]})

    # Files.

    def download(self, action):
        """Runs the action that makes the page offer a download; the file."""
        seen = len(self.browser.events("Browser.downloadWillBegin"))
        action()
        deadline = time.monotonic() + 30
        while len(self.browser.events("Browser.downloadWillBegin")) <= seen:
            if time.monotonic() > deadline:
                raise PageError("no download began")
            time.sleep(0.02)
        begun = self.browser.events("Browser.downloadWillBegin")[seen]
        self.browser.wait_for_event("Browser.downloadProgress",
                                    lambda e: e["guid"] == begun["guid"] and e["state"] == "completed")
        path = os.path.join(self.downloads, begun["suggestedFilename"])
        with open(path, "rb") as f:
            return begun["suggestedFilename"], f.read()

    def _middle_of(self, element_script):
        return self.evaluate("(() => { const e = %s; if (!e) return null; const r = e.getBoundingClientRect();"
                             " return {x: r.left + r.width / 2, y: r.top + r.height / 2}; })()" % element_script)

    def click_element(self, element_script):
        """A real click on an element of the page's controls."""
        at = self._middle_of(element_script)
        if at is None:
            raise PageError("nothing on the page is " + element_script)
        self._press_and_release(at["x"], at["y"])

    def _come_to_the_file_controls(self):
        # They list the files anew when the pointer comes to them.
        files = self._middle_of("document.getElementById('files')")
        for x, y in ((0, 0), (files["x"], files["y"])):
            self._send("Input.dispatchMouseEvent", {"type": "mouseMoved", "x": x, "y": y})

    def download_offered(self, name):
        """Downloads a file through the page's download buttons."""
        self._come_to_the_file_controls()
        button = ("[...document.querySelectorAll('#downloads button.download')].find(b => b.textContent === %s)"
                  % json.dumps(name))
        self.wait_until("%s !== undefined" % button)
        return self.download(lambda: self.click_element(button))

    def offered_files(self):
        self._come_to_the_file_controls()
        return self.evaluate("[...document.querySelectorAll('#downloads button.download')].map(b => b.textContent)")

    def share_link(self, name):
        """The link the page makes for a theme file of the list."""
        self._come_to_the_file_controls()
        self.evaluate("document.getElementById('share-link').value = ''")
        self.click_element("[...document.querySelectorAll('#downloads li')].find(item =>"
                           " item.querySelector('button.download').textContent === %s).querySelector('button.share')"
                           % json.dumps(name))
        self.wait_until("document.getElementById('share-link').value !== ''")
        return self.evaluate("document.getElementById('share-link').value")

    def stored(self):
        """What the browser's storage holds: path from the drive's root, and
        bytes."""
        found = self.evaluate(_STORED)
        return {path: bytes(data) for path, data in found.items()}

    def store(self, path, data):
        """Puts a file into the browser's storage (its path from the drive's
        root), as an earlier visit would have left it, for the next load of
        the page."""
        self.evaluate(_STORE % (json.dumps(list(data)), json.dumps(path)))

    def before_each_load(self, script):
        """Runs a script in the page before any of the page's own."""
        self._send("Page.addScriptToEvaluateOnNewDocument", {"source": script})

    def upload_results(self):
        return self.evaluate("[...document.querySelectorAll('#upload-results li')].map(item => item.textContent)")

    def upload(self, *paths):
        """Gives the page's upload control files, as choosing them would,
        and waits for the page's word on each: one line a file."""
        document = self._send("DOM.getDocument")["root"]["nodeId"]
        control = self._send("DOM.querySelector", {"nodeId": document, "selector": "#upload"})["nodeId"]
        self._send("DOM.setFileInputFiles", {"files": list(paths), "nodeId": control})
        self.wait_until("document.querySelectorAll('#upload-results li').length === %d" % len(paths))
        results = self.upload_results()
        return results[0] if len(paths) == 1 else results
