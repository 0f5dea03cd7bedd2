"""Headless Chromium driven through its DevTools protocol.

Chromium started with --remote-debugging-pipe reads commands from its file
descriptor 3 and writes answers and events to descriptor 4, each message a
JSON text ended by a NUL byte: no WebSocket is needed.
"""

import fcntl
import json
import os
import shutil
import subprocess
import threading
import time

# The machine's network is closed: nothing may try to reach it.
_QUIET_FLAGS = [
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--disable-quic",
    "--no-first-run",
    "--no-default-browser-check",
    "--disable-dev-shm-usage",
]


class ProtocolError(Exception):
    pass


def find_chromium():
    """The browser named by TARVO_CHROMIUM, else the first on PATH."""
    named = os.environ.get("TARVO_CHROMIUM")
    if named:
        return shutil.which(named)
    for name in ("chromium", "chromium-browser", "google-chrome", "google-chrome-stable"):
        found = shutil.which(name)
        if found:
            return found
    return None


class Browser:
    """One headless browser with its own profile directory, in which
    contexts of their own stand for fresh profiles."""

    def __init__(self, executable, profile_dir, window=(1400, 1200)):
        commands_read, self._commands = os.pipe()
        self._answers, answers_write = os.pipe()
        flags = ["--headless", "--disable-gpu", "--remote-debugging-pipe", "--user-data-dir=" + profile_dir,
                 "--window-size=%d,%d" % window] + _QUIET_FLAGS
        # Chromium's sandbox cannot run as root; anyone else keeps it.
        if os.geteuid() == 0:
            flags.append("--no-sandbox")

        def on_descriptors_3_and_4():
            # Out of the way first: either end may itself be 3 or 4.
            ends = [fcntl.fcntl(fd, fcntl.F_DUPFD, 10) for fd in (commands_read, answers_write)]
            for target, end in zip((3, 4), ends):
                os.dup2(end, target)  # inheritable, unlike the pipe's own ends
                os.close(end)

        self._process = subprocess.Popen([executable] + flags + ["about:blank"], preexec_fn=on_descriptors_3_and_4,
                                         close_fds=False, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                         stderr=subprocess.DEVNULL)
        os.close(commands_read)
        os.close(answers_write)
        self._next_id = 0
        self._answers_by_id = {}
        self._events = []
        self._lock = threading.Condition()
        self._closed = False
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()

    def _read(self):
        pending = b""
        while True:
            chunk = os.read(self._answers, 1 << 16)
            if not chunk:
                break
            pending += chunk
            *messages, pending = pending.split(b"\0")
            with self._lock:
                for text in messages:
                    message = json.loads(text)
                    if "id" in message:
                        self._answers_by_id[message["id"]] = message
                    else:
                        self._events.append(message)
                self._lock.notify_all()
        with self._lock:
            self._closed = True
            self._lock.notify_all()

    def send(self, method, params=None, session=None, timeout=30):
        """Runs a command; its result, or ProtocolError with the browser's."""
        with self._lock:
            self._next_id += 1
            command_id = self._next_id
        message = {"id": command_id, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        os.write(self._commands, json.dumps(message).encode() + b"\0")
        deadline = time.monotonic() + timeout
        with self._lock:
            while command_id not in self._answers_by_id:
                left = deadline - time.monotonic()
                if self._closed or left <= 0:
                    raise ProtocolError("%s: no answer from the browser" % method)
                self._lock.wait(left)
            answer = self._answers_by_id.pop(command_id)
        if "error" in answer:
            raise ProtocolError("%s: %s" % (method, answer["error"].get("message")))
        return answer.get("result", {})

    def events(self, method, session=None):
        """The events of that kind so far, of one session's tab if named."""
        with self._lock:
            return [e["params"] for e in self._events
                    if e["method"] == method and (session is None or e.get("sessionId") == session)]

    def wait_for_event(self, method, matches=lambda params: True, timeout=30, session=None):
        deadline = time.monotonic() + timeout
        with self._lock:
            while True:
                for event in self._events:
                    if (event["method"] == method and (session is None or event.get("sessionId") == session)
                            and matches(event["params"])):
                        return event["params"]
                left = deadline - time.monotonic()
                if self._closed or left <= 0:
                    raise ProtocolError("no %s event came" % method)
                self._lock.wait(left)

    def new_context(self):
        """A browser context of its own, as a fresh profile would be: its
        own storage, locks and permissions, gone when it is disposed of."""
        return self.send("Target.createBrowserContext", {"disposeOnDetach": False})["browserContextId"]

    def dispose_context(self, context):
        self.send("Target.disposeBrowserContext", {"browserContextId": context})

    def open_tab(self, context=None):
        """A new tab (in the context, if named), as the session that speaks
        to it."""
        params = {"url": "about:blank"}
        if context:
            params["browserContextId"] = context
        target = self.send("Target.createTarget", params)["targetId"]
        return self.send("Target.attachToTarget", {"targetId": target, "flatten": True})["sessionId"]

    def close(self):
        try:
            self.send("Browser.close", timeout=10)
        except ProtocolError:
            pass
        try:
            self._process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self._process.kill()
            self._process.wait()
        os.close(self._commands)
        self._reader.join(timeout=10)
        os.close(self._answers)
