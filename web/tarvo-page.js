// The page around a Tarvo program built with emscripten: the canvas that
// shows its screen, the input queue its event pump reads, the speaker,
// and the file controls under the screen. The program's side of every
// call is src/platform/web/web_page.cpp; it reaches this side as
// Module.page. The page's state (loading, running, ended, failed) is also
// body's data-state, for whoever watches the page.
"use strict";

(() => {
  const kScreenWidth = 640;
  const kScreenHeight = 350;
  // The 4:3 picture the screen fills, as on the monitors of its time.
  const kPictureWidth = 640;
  const kPictureHeight = 480;
  const kSmallStepWidth = 128;
  const kSmallStepHeight = 96;
  // Larger files are none the program takes; they are not even read.
  const kMaxUploadBytes = 1 << 20;
  const kSpeakerVolume = 0.1;
  const kStorageWaitMs = 1500;

  const body = document.body;
  const canvas = document.getElementById("screen");
  const screenBox = document.getElementById("screen-box");
  // The picture is written whole from memory and read back for screenshots:
  // it stays in memory too.
  const context = canvas.getContext("2d", { alpha: false, willReadFrequently: true });
  const picture = context.createImageData(kScreenWidth, kScreenHeight);
  const statusLine = document.getElementById("status");
  const notices = document.getElementById("notices");
  const consoleText = document.getElementById("console");
  const filesSection = document.getElementById("files");
  const uploadInput = document.getElementById("upload");
  const downloadList = document.getElementById("downloads");

  const input = [];    // events for the program's pump, oldest first
  const uploads = [];  // files for the program to put on its drive
  let wake = null;     // ends the program's wait for input
  let screenOpen = false;
  let queuedButtons = 0;  // the mouse buttons of the last queued event
  let offer = null;       // the program's file controls, once it has any
  let screenshots = 0;
  let audio = null;       // Web Audio, once the user has touched the page
  let volume = null;
  let tone = null;

  function setState(state) {
    page.state = state;
    body.dataset.state = state;
  }

  function tell(text) {
    statusLine.textContent = text;
  }

  function failed(reason) {
    screenOpen = false;
    setState("failed");
    tell("The program failed: " + reason);
  }

  function offerDownload(blob, name) {
    const link = document.createElement("a");
    link.href = URL.createObjectURL(blob);
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 0);
  }

  // Input.

  function queue(event) {
    input.push(event);
    page.given += 1;
    if (wake) wake();
  }

  // Browsers report the pointer in whole CSS pixels, cut down: it lies
  // somewhere in that pixel, best taken at its middle. The canvas's corner
  // lies on a device pixel (fitScreen), so the pointer is counted in whole
  // device pixels from there.
  function pointerAlong(client, edge, ratio) {
    const middle = Number.isInteger(client) ? client + 0.5 : client;
    return Math.floor(middle * ratio) - Math.round(edge * ratio);
  }

  function queueMouse(e) {
    const ratio = window.devicePixelRatio || 1;
    const r = canvas.getBoundingClientRect();
    const event = {
      kind: "mouse",
      x: pointerAlong(e.clientX, r.left, ratio),
      y: pointerAlong(e.clientY, r.top, ratio),
      width: Math.round(r.width * ratio),
      height: Math.round(r.height * ratio),
      buttons: e.buttons,
    };
    const last = input[input.length - 1];
    const moveOnly = e.buttons === queuedButtons;
    queuedButtons = e.buttons;
    // A move the program has not seen yet gives way to the next one; a
    // press or release keeps its place.
    if (moveOnly && last && last.kind === "mouse" && last.moveOnly) {
      input[input.length - 1] = Object.assign(event, { moveOnly });
    } else {
      queue(Object.assign(event, { moveOnly }));
    }
  }

  function modifiers(e) {
    return (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0) |
      (e.getModifierState("AltGraph") ? 8 : 0);
  }

  function keyEvent(e) {
    // A key value of one character is what the key types; longer ones
    // name the key.
    const types = [...e.key].length === 1;
    return {
      kind: "key",
      name: types ? "" : e.key,
      character: types ? e.key.codePointAt(0) : 0,
      code: e.code,
      modifiers: modifiers(e),
    };
  }

  // Keys a focused control of the page uses for itself.
  function controlKey(e) {
    const control = e.target instanceof HTMLElement && e.target.closest("button, input, a, select, textarea");
    return control && (e.key === "Enter" || e.key === " " || e.key === "Tab");
  }

  function startAudio() {
    if (audio || !window.AudioContext) return;
    audio = new AudioContext();
    volume = audio.createGain();
    volume.gain.value = kSpeakerVolume;
    volume.connect(audio.destination);
    // Silent until the speaker sounds: a running context costs time.
    audio.suspend();
  }

  canvas.addEventListener("mousedown", e => {
    if (!screenOpen) return;
    e.preventDefault();
    canvas.focus();
    startAudio();
    queueMouse(e);
  });
  window.addEventListener("mousemove", e => {
    // A drag that leaves the canvas goes on, along its edge.
    if (screenOpen && (e.target === canvas || queuedButtons !== 0)) queueMouse(e);
  });
  window.addEventListener("mouseup", e => {
    if (screenOpen && queuedButtons !== 0) queueMouse(e);
  });
  canvas.addEventListener("contextmenu", e => e.preventDefault());

  window.addEventListener("keydown", e => {
    if (!screenOpen || controlKey(e) || e.metaKey) return;
    if (e.key === "F11") {
      e.preventDefault();
      toggleFullscreen();
      return;
    }
    if (e.key === "PrintScreen") {
      e.preventDefault();
      saveScreenshot();
      return;
    }
    // Ctrl with a character has no PC code: copying, reloading and the
    // like stay the browser's. Everything else is the program's, Alt
    // combinations first of all.
    if (e.ctrlKey && !e.altKey && [...e.key].length === 1) return;
    e.preventDefault();
    startAudio();
    queue(keyEvent(e));
  });
  // Alt alone would open the browser's menu.
  window.addEventListener("keyup", e => {
    if (screenOpen && e.key === "Alt") e.preventDefault();
  });

  // The screen's size: the largest whole multiple of the 4:3 picture that
  // fits; in whole device pixels, on a device pixel, so that each shows the
  // one framebuffer pixel under its centre. Smaller than the picture, in
  // steps of 128 x 96: no device pixel's centre then falls on the border
  // of two framebuffer pixels, where the browser and the program could
  // each pick another.
  function fitScreen() {
    const ratio = window.devicePixelRatio || 1;
    const room = {
      width: Math.floor(screenBox.clientWidth * ratio),
      height: Math.floor(screenBox.clientHeight * ratio),
    };
    const scale = Math.floor(Math.min(room.width / kPictureWidth, room.height / kPictureHeight));
    let width = kPictureWidth * scale;
    let height = kPictureHeight * scale;
    if (scale < 1) {
      const steps = Math.floor(Math.min(room.width / kSmallStepWidth, room.height / kSmallStepHeight));
      width = kSmallStepWidth * Math.max(steps, 1);
      height = kSmallStepHeight * Math.max(steps, 1);
    }
    canvas.style.width = width / ratio + "px";
    canvas.style.height = height / ratio + "px";
    canvas.style.left = Math.floor((room.width - width) / 2) / ratio + "px";
    canvas.style.top = Math.floor((room.height - height) / 2) / ratio + "px";
  }
  new ResizeObserver(fitScreen).observe(screenBox);

  function toggleFullscreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else {
      screenBox.requestFullscreen().catch(() => tell("The browser refused fullscreen."));
    }
  }
  document.getElementById("fullscreen").addEventListener("click", toggleFullscreen);

  // The canvas holds the framebuffer pixel for pixel, so its PNG is the
  // exact screen.
  function saveScreenshot() {
    canvas.toBlob(blob => {
      screenshots += 1;
      offerDownload(blob, "TARVO" + String(screenshots).padStart(3, "0") + ".PNG");
    }, "image/png");
  }
  document.getElementById("screenshot").addEventListener("click", saveScreenshot);

  // Files.

  function hostPath(name) {
    return offer.hostDirectory + "/" + name;
  }

  function offeredFiles() {
    const FS = Module.FS;
    return FS.readdir(offer.hostDirectory).filter(name =>
      !name.startsWith(".") && name.toUpperCase().endsWith(offer.extension) &&
      FS.isFile(FS.stat(hostPath(name)).mode)).sort();
  }

  function listDownloads() {
    if (!offer) return;
    const items = offeredFiles().map(name => {
      const button = document.createElement("button");
      button.type = "button";
      button.textContent = name;
      button.addEventListener("click", () => {
        offerDownload(new Blob([Module.FS.readFile(hostPath(name))]), name);
      });
      const item = document.createElement("li");
      item.append(button);
      return item;
    });
    downloadList.replaceChildren(...items);
  }
  // What the program saved shows when the user turns to the controls.
  filesSection.addEventListener("pointerenter", listDownloads);
  filesSection.addEventListener("focusin", e => {
    if (!downloadList.contains(e.target)) listDownloads();
  });

  async function upload(file) {
    const name = file.name.toUpperCase();
    if (file.size > kMaxUploadBytes) {
      tell(file.name + " was not taken: it is far larger than any file the program takes.");
      return;
    }
    if (Module.FS.analyzePath(hostPath(name)).exists &&
        !window.confirm("Replace " + offer.dosDirectory + "\\" + name + "?")) {
      return;
    }
    uploads.push({ name: file.name, bytes: new Uint8Array(await file.arrayBuffer()) });
    page.given += 1;
    if (wake) wake();
  }
  uploadInput.addEventListener("change", async () => {
    for (const file of uploadInput.files) await upload(file);
    uploadInput.value = "";
  });

  // The program's side.

  const page = {
    state: "loading",
    exitCode: null,
    // Waits for input begun, whether the program waits now, and the input
    // events and uploads given to it: whoever drives the page knows from
    // them when its input has been taken.
    waits: 0,
    waiting: false,
    given: 0,
    get pendingInput() {
      return input.length + uploads.length;
    },

    openScreen() {
      screenOpen = true;
      setState("running");
      tell("");
      canvas.focus();
      return true;
    },
    closeScreen() {
      screenOpen = false;
      canvas.classList.add("closed");
    },
    setTitle(title) {
      document.title = title;
    },
    // areas: x, y, width, height of each part of rgba to show.
    present(rgba, areas) {
      const rowBytes = 4 * kScreenWidth;
      for (let i = 0; i < areas.length; i += 4) {
        const [x, y, w, h] = areas.subarray(i, i + 4);
        picture.data.set(rgba.subarray(y * rowBytes, (y + h) * rowBytes), y * rowBytes);
        context.putImageData(picture, 0, 0, x, y, w, h);
      }
    },
    showCursor(shown) {
      canvas.style.cursor = shown ? "default" : "none";
    },
    takeInput() {
      return input.shift() || null;
    },
    waitForInput(milliseconds) {
      page.waits += 1;
      if (input.length || uploads.length) return Promise.resolve();
      page.waiting = true;
      return new Promise(resolve => {
        const done = () => {
          clearTimeout(timer);
          wake = null;
          page.waiting = false;
          resolve();
        };
        // A timer of no time (or of Infinity) would fire at once.
        const timer = milliseconds >= 0 ? setTimeout(done, milliseconds) : undefined;
        wake = done;
      });
    },
    speaker(frequency) {
      if (tone) {
        tone.stop();
        tone = null;
        audio.suspend();
      }
      // Browsers let a page sound only once the user has touched it.
      if (!(frequency > 0) || !audio) return;
      tone = audio.createOscillator();
      tone.type = "square";
      tone.frequency.value = frequency;
      tone.connect(volume);
      tone.start();
      audio.resume();
    },
    console(text) {
      consoleText.hidden = false;
      consoleText.textContent += text;
    },
    // Whether this page may keep the storage of that name; it does so
    // for as long as it lives. A page being reloaded lets go of it only a
    // moment after the new one asks.
    holdStorage(name) {
      if (!navigator.locks) return Promise.resolve(true);
      const patience = new AbortController();
      const timer = setTimeout(() => patience.abort(), kStorageWaitMs);
      return new Promise(held => {
        navigator.locks.request("tarvo " + name, { signal: patience.signal }, () => {
          clearTimeout(timer);
          held(true);
          return new Promise(() => {});
        }).catch(() => held(false));
      });
    },
    offerFiles(hostDirectory, dosDirectory, extension) {
      offer = { hostDirectory, dosDirectory, extension };
      for (const span of document.querySelectorAll(".dos-directory")) span.textContent = dosDirectory;
      uploadInput.accept = extension + "," + extension.toLowerCase();
      filesSection.hidden = false;
      listDownloads();
    },
    nextUpload() {
      return uploads[0] || null;
    },
    takeUpload() {
      return uploads.shift();
    },
    reportUpload(saved, message) {
      tell(message);
      if (saved) listDownloads();
    },
    notice(text) {
      const item = document.createElement("li");
      item.textContent = text;
      notices.append(item);
    },
    ended(exitCode) {
      page.exitCode = exitCode;
      setState("ended");
      uploadInput.disabled = true;
      tell("The program has ended" + (exitCode === 0 ? "." : " with exit code " + exitCode + "."));
    },
  };
  window.tarvoPage = page;

  window.Module = {
    page,
    print: text => page.console(text + "\n"),
    printErr: text => {
      page.console(text + "\n");
      console.warn(text);
    },
    onAbort: what => failed(String(what)),
  };
  window.addEventListener("error", e => failed(e.message));
  window.addEventListener("unhandledrejection", e => failed(String(e.reason)));

  const program = document.createElement("script");
  program.src = body.dataset.program + ".js";
  program.onerror = () => failed("its script " + program.src + " did not load");
  body.append(program);
})();
