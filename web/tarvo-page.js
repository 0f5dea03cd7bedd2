// The page around a Tarvo program built with emscripten: the canvas that
// shows its screen, the input queue its event pump reads (mouse, touch and
// keys, and an on-screen keyboard while the program reads text), the
// speaker, the file controls beside the screen, the browser's storage of
// the kept files (tarvo-storage.js) and links that hold a theme. The
// program's side of every call is src/platform/web/web_page.cpp; it
// reaches this side as Module.page. The page's state (loading, running,
// ended, failed) is also body's data-state, for whoever watches the page.
"use strict";

(() => {
  const kScreenWidth = 640;
  const kScreenHeight = 350;
  // The screen is shown 4:3, as on the monitors of its time, in steps of
  // 128 x 96 device pixels: at those widths (and every even height) no
  // device pixel's centre falls on the border of two screen pixels, where
  // the browser and the program could each pick another.
  const kStepWidth = 128;
  const kStepHeight = 96;
  // Larger files are none the program takes; they are not even read.
  const kMaxUploadBytes = 1 << 20;
  const kSpeakerVolume = 0.1;
  const kLibraryName = "Tarvo UI Library";
  // A theme file, and where in it its name and author are (a length byte,
  // then room for 20 characters).
  const kThemeBytes = 68;
  const kThemeNameAt = 26;
  const kThemeAuthorAt = 47;
  const kThemeTextRoom = 20;
  const kSharedThemeKey = "theme";
  // Keys the browser keeps although the program has codes for them:
  // reloading and the developer tools. The leave key moves from the screen
  // to the page's controls (Shift: to the last of them), as F6 moves
  // between the panes of a window; the program never gets it.
  const kBrowserKeys = new Set(["F5", "F12"]);
  const kLeaveKey = "F6";

  const body = document.body;
  const canvas = document.getElementById("screen");
  const screenBox = document.getElementById("screen-box");
  const typing = document.getElementById("typing");
  // The picture is written whole from memory and read back for screenshots:
  // it stays in memory too.
  const context = canvas.getContext("2d", { alpha: false, willReadFrequently: true });
  const picture = context.createImageData(kScreenWidth, kScreenHeight);
  const controls = document.getElementById("controls");
  const statusLine = document.getElementById("status");
  const notices = document.getElementById("notices");
  const consoleText = document.getElementById("console");
  const filesSection = document.getElementById("files");
  const uploadInput = document.getElementById("upload");
  const uploadResults = document.getElementById("upload-results");
  const downloadList = document.getElementById("downloads");
  const shareBox = document.getElementById("share-box");
  const shareLinkText = document.getElementById("share-link");
  const sharedSection = document.getElementById("shared");
  const sharedWhat = document.getElementById("shared-what");
  const sharedName = document.getElementById("shared-name");
  const restartButton = document.getElementById("restart");

  const input = [];      // events for the program's pump, oldest first
  const uploads = [];    // files for the program to put on its drive
  const reporting = [];  // uploads taken, whose word is still to come
  let wake = null;       // ends the program's wait for input
  let screenOpen = false;
  let queuedButtons = 0;  // the mouse buttons of the last queued event
  let offer = null;       // the program's file controls, once it has any
  let storage = null;     // the browser's, once the program has opened it
  let unsaved = false;    // the program has changes it has not saved
  let typed = null;       // what the text the program reads holds, or null
  let typingShows = "";   // what the on-screen keyboard's field held last
  let composing = false;  // the keyboard is putting a word together
  let lastPointer = "mouse";
  let byPointer = false;  // the page's controls were last used by pointer
  let sharedTheme = null; // the bytes of a link's theme, while offered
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

  function notice(text) {
    if ([...notices.children].some(item => item.textContent === text)) return;
    const item = document.createElement("li");
    item.textContent = text;
    notices.append(item);
  }

  function failed(reason) {
    screenOpen = false;
    setState("failed");
    tell("The program failed: " + reason);
    restartButton.hidden = false;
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

  // Browsers report the pointer in CSS pixels, whole ones cut down: it
  // lies somewhere in that pixel, best taken at its middle. The canvas's
  // corner lies on a device pixel (fitScreen), so the pointer is counted
  // in whole device pixels from there.
  function pointerAlong(client, edge, ratio) {
    const middle = Number.isInteger(client) ? client + 0.5 : client;
    return Math.floor(middle * ratio) - Math.round(edge * ratio);
  }

  function queueMouse(e, buttons = e.buttons) {
    const ratio = window.devicePixelRatio || 1;
    const r = canvas.getBoundingClientRect();
    const event = {
      kind: "mouse",
      x: pointerAlong(e.clientX, r.left, ratio),
      y: pointerAlong(e.clientY, r.top, ratio),
      width: Math.round(r.width * ratio),
      height: Math.round(r.height * ratio),
      buttons,
    };
    const last = input[input.length - 1];
    const moveOnly = buttons === queuedButtons;
    queuedButtons = buttons;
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

  function typedKey(character) {
    return { kind: "key", name: "", character: character.codePointAt(0), code: "", modifiers: 0 };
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

  // Mouse, pen and finger alike: the primary pointer is the PC's mouse.
  canvas.addEventListener("pointerdown", e => {
    if (!screenOpen || !e.isPrimary) return;
    e.preventDefault();
    lastPointer = e.pointerType;
    // A drag that leaves the canvas goes on, along its edge.
    try {
      canvas.setPointerCapture(e.pointerId);
    } catch (error) {
      // A pointer the browser does not track (one a script made up).
    }
    // While the on-screen keyboard types, the program decides when it goes.
    if (document.activeElement !== typing) canvas.focus({ preventScroll: true });
    startAudio();
    // A finger lands where it lands: the cursor goes there before the
    // button goes down.
    if (e.pointerType !== "mouse") queueMouse(e, 0);
    queueMouse(e);
  });
  canvas.addEventListener("pointermove", e => {
    if (screenOpen && e.isPrimary) queueMouse(e);
  });
  for (const end of ["pointerup", "pointercancel"]) {
    canvas.addEventListener(end, e => {
      if (screenOpen && e.isPrimary && queuedButtons !== 0) queueMouse(e, e.type === "pointercancel" ? 0 : e.buttons);
    });
  }
  // Neither the browser's mouse events made up from touch nor its menu.
  canvas.addEventListener("touchstart", e => e.preventDefault(), { passive: false });
  canvas.addEventListener("contextmenu", e => e.preventDefault());

  // Whether the program gets anything from a key: the program answers
  // (web_page.cpp installs keyHasCode as the screen opens).
  function programTakes(key) {
    try {
      return page.keyHasCode !== undefined && page.keyHasCode(key);
    } catch (error) {
      return false;
    }
  }

  function focusables() {
    return [...controls.querySelectorAll("a[href], button, input, select, textarea")].filter(element =>
      !element.disabled && element.tabIndex >= 0 && element.getClientRects().length > 0);
  }

  function leaveScreen(backwards) {
    const all = focusables();
    const target = backwards ? all[all.length - 1] : all[0];
    if (target) target.focus();
  }

  // Keys while the screen (or the on-screen keyboard's field) has focus.
  function onScreenKey(e) {
    if (!screenOpen || e.isComposing || e.keyCode === 229 || e.metaKey) return;
    // What the field types and erases arrives as its changes (below).
    if (e.currentTarget === typing && ([...e.key].length === 1 || e.key === "Backspace")) return;
    if (e.key === kLeaveKey) {
      e.preventDefault();
      leaveScreen(e.shiftKey);
      return;
    }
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
    const key = keyEvent(e);
    // Ctrl with a character (copying, reloading) and Alt with the arrows
    // (the history), among others, give the program nothing: they stay
    // the browser's.
    if (kBrowserKeys.has(e.key) || !programTakes(key)) return;
    e.preventDefault();
    startAudio();
    queue(key);
  }
  canvas.addEventListener("keydown", onScreenKey);
  typing.addEventListener("keydown", onScreenKey);
  // Alt alone would open the browser's menu.
  canvas.addEventListener("keyup", e => {
    if (screenOpen && e.key === "Alt") e.preventDefault();
  });

  // The on-screen keyboard types into a field of its own; what changes in
  // it reaches the program as Backspaces and characters, as if typed on
  // the PC.
  typing.addEventListener("compositionstart", () => {
    composing = true;
  });
  typing.addEventListener("compositionend", () => {
    composing = false;
  });
  typing.addEventListener("input", () => {
    if (!screenOpen || typed === null) return;
    const before = [...typingShows];
    const now = [...typing.value];
    let same = 0;
    while (same < before.length && same < now.length && before[same] === now[same]) same += 1;
    for (let i = same; i < before.length; i += 1) {
      queue({ kind: "key", name: "Backspace", character: 0, code: "Backspace", modifiers: 0 });
    }
    for (const character of now.slice(same)) queue(typedKey(character));
    typingShows = typing.value;
    startAudio();
  });

  // The field shows what the program's text holds, once the program has
  // taken all that was typed: a character it refused goes from the field
  // too.
  function showTyped() {
    if (typed === null || composing || input.length !== 0 || typing.value === typed) return;
    typing.value = typed;
    typingShows = typed;
    typing.setSelectionRange(typed.length, typed.length);
  }

  // The screen's size.

  // How many device pixels make a whole number of the 1/64 CSS pixels
  // browsers lay pages out in: an offset of a multiple of them keeps the
  // canvas on a device pixel.
  function deviceAlignment(ratio) {
    for (let pixels = 1; pixels <= 8; pixels += 1) {
      const units = pixels / ratio * 64;
      if (Math.abs(units - Math.round(units)) < 1e-6) return pixels;
    }
    return 1;
  }

  // The largest 4:3 size that fits, in steps; in whole device pixels, on
  // a device pixel, so that each shows the one framebuffer pixel under its
  // centre, nearest neighbour, never blurred.
  function fitScreen() {
    const ratio = window.devicePixelRatio || 1;
    const roomWidth = Math.floor(screenBox.clientWidth * ratio);
    const roomHeight = Math.floor(screenBox.clientHeight * ratio);
    const steps = Math.max(1, Math.min(Math.floor(roomWidth / kStepWidth), Math.floor(roomHeight / kStepHeight)));
    const width = kStepWidth * steps;
    const height = kStepHeight * steps;
    const align = deviceAlignment(ratio);
    const left = Math.floor((roomWidth - width) / 2 / align) * align;
    const top = Math.floor((roomHeight - height) / 2 / align) * align;
    canvas.style.width = width / ratio + "px";
    canvas.style.height = height / ratio + "px";
    canvas.style.left = Math.max(0, left) / ratio + "px";
    canvas.style.top = Math.max(0, top) / ratio + "px";
  }
  new ResizeObserver(fitScreen).observe(screenBox);
  // A new device pixel ratio at the same size (another monitor, the
  // browser's zoom) changes the room in device pixels. The query is kept:
  // one nothing refers to may go, and its listener with it.
  let ratioQuery = null;
  function watchRatio() {
    ratioQuery = matchMedia("(resolution: " + (window.devicePixelRatio || 1) + "dppx)");
    ratioQuery.addEventListener("change", () => {
      fitScreen();
      watchRatio();
    }, { once: true });
  }
  watchRatio();

  // The page's controls. Used by pointer, each gives the keys back to the
  // screen afterwards; used from the keyboard, it keeps the focus, as a
  // page's controls do.

  controls.addEventListener("pointerdown", () => {
    byPointer = true;
  }, true);
  controls.addEventListener("keydown", () => {
    byPointer = false;
  }, true);

  function backToScreen() {
    if (byPointer && screenOpen) canvas.focus({ preventScroll: true });
  }

  function toggleFullscreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else {
      screenBox.requestFullscreen().catch(() => tell("The browser refused fullscreen."));
    }
  }
  document.getElementById("fullscreen").addEventListener("click", () => {
    toggleFullscreen();
    backToScreen();
  });

  // The canvas holds the framebuffer pixel for pixel, so its PNG is the
  // exact screen.
  function saveScreenshot() {
    canvas.toBlob(blob => {
      screenshots += 1;
      offerDownload(blob, "TARVO" + String(screenshots).padStart(3, "0") + ".PNG");
    }, "image/png");
  }
  document.getElementById("screenshot").addEventListener("click", () => {
    saveScreenshot();
    backToScreen();
  });

  restartButton.addEventListener("click", () => location.reload());

  // Files.

  function hostPath(name) {
    return offer.hostDirectory + "/" + name;
  }

  function dosPath(name) {
    return offer.dosDirectory + "\\" + name;
  }

  function onDrive(name) {
    return Module.FS.analyzePath(hostPath(name)).exists;
  }

  function offeredFiles() {
    const FS = Module.FS;
    return FS.readdir(offer.hostDirectory).filter(name =>
      !name.startsWith(".") && name.toUpperCase().endsWith(offer.extension) &&
      FS.isFile(FS.stat(hostPath(name)).mode)).sort();
  }

  function control(text, className, action) {
    const button = document.createElement("button");
    button.type = "button";
    button.className = className;
    button.textContent = text;
    button.addEventListener("click", action);
    return button;
  }

  function listDownloads() {
    if (!offer) return;
    const items = offeredFiles().map(name => {
      const download = control(name, "download", () => {
        offerDownload(new Blob([Module.FS.readFile(hostPath(name))]), name);
        backToScreen();
      });
      const share = control("Link", "share", () => shareLink(name));
      share.setAttribute("aria-label", "Copy a link that holds " + name);
      const item = document.createElement("li");
      item.append(download, " ", share);
      return item;
    });
    downloadList.replaceChildren(...items);
  }
  // What the program saved shows when the user turns to the controls.
  filesSection.addEventListener("pointerenter", listDownloads);
  filesSection.addEventListener("focusin", e => {
    if (!downloadList.contains(e.target)) listDownloads();
  });

  function result(text) {
    const item = document.createElement("li");
    item.textContent = text;
    uploadResults.append(item);
  }

  function giveUpload(upload) {
    uploads.push(upload);
    page.given += 1;
    if (wake) wake();
  }

  async function upload(file) {
    const name = file.name.toUpperCase();
    if (file.size > kMaxUploadBytes) {
      result(file.name + " was not taken: it is far larger than any file the program takes.");
      return;
    }
    if (onDrive(name) && !window.confirm("Replace " + dosPath(name) + "?")) {
      result(file.name + " was not taken: " + dosPath(name) + " stays as it was.");
      return;
    }
    giveUpload({ name: file.name, bytes: new Uint8Array(await file.arrayBuffer()), show: false });
  }
  uploadInput.addEventListener("change", async () => {
    uploadResults.replaceChildren();
    for (const file of uploadInput.files) await upload(file);
    uploadInput.value = "";
    backToScreen();
  });

  // Links that hold a theme: its 68 bytes in the fragment, in base64url
  // (letters, digits, - and _), 91 characters.

  function linkText(bytes) {
    return btoa(String.fromCharCode(...bytes)).replace(/\+/g, "-").replace(/\//g, "_").replace(/=+$/, "");
  }

  // The bytes, or null when the text is none of the encoding's.
  function linkBytes(text) {
    if (!/^[A-Za-z0-9_-]*$/.test(text)) return null;
    try {
      return Uint8Array.from(atob(text.replace(/-/g, "+").replace(/_/g, "/")), c => c.charCodeAt(0));
    } catch (error) {
      return null;
    }
  }

  // A name or author of a theme, its printable ASCII as it is.
  function themeText(bytes, at) {
    const length = Math.min(bytes[at], kThemeTextRoom);
    return String.fromCharCode(...bytes.subarray(at + 1, at + 1 + length)).replace(/[^\x20-\x7E]/g, "?");
  }

  async function shareLink(name) {
    const bytes = Module.FS.readFile(hostPath(name));
    if (bytes.length !== kThemeBytes) {
      tell(name + " has " + bytes.length + " bytes, not a theme's " + kThemeBytes + ": no link holds it.");
      return;
    }
    const link = new URL("index.html", document.baseURI);
    link.hash = kSharedThemeKey + "=" + linkText(bytes);
    shareLinkText.value = link.href;
    shareBox.hidden = false;
    let copied = false;
    try {
      await navigator.clipboard.writeText(link.href);
      copied = true;
    } catch (error) {
      // No clipboard for the page: the link is there to copy by hand.
    }
    if (copied) {
      tell("A link that holds " + name + " is copied.");
      backToScreen();
    } else {
      tell("Copy the link that holds " + name + " from the box.");
      shareLinkText.focus();
      shareLinkText.select();
    }
  }

  function dropSharedTheme() {
    sharedTheme = null;
    sharedSection.hidden = true;
    if (location.hash) history.replaceState(null, "", location.pathname + location.search);
  }

  // A link's theme is offered once the program's drive is there.
  function offerSharedTheme() {
    const text = new URLSearchParams(location.hash.slice(1)).get(kSharedThemeKey);
    if (text === null || !offer) return;
    const bytes = linkBytes(text);
    if (!bytes || bytes.length !== kThemeBytes) {
      notice("The link's theme is damaged (" +
        (bytes ? bytes.length + " bytes, not " + kThemeBytes : "no text of a theme link") +
        "): nothing was put into " + offer.dosDirectory + ".");
      dropSharedTheme();
      return;
    }
    sharedTheme = bytes;
    const name = themeText(bytes, kThemeNameAt);
    const author = themeText(bytes, kThemeAuthorAt);
    sharedWhat.textContent = "This link holds a theme" + (name ? " named \u201c" + name + "\u201d" : "") +
      (author ? " by " + author : "") + ".";
    sharedName.value = name.toUpperCase().replace(/[^A-Z0-9]/g, "").slice(0, 8) || "SHARED";
    sharedSection.hidden = false;
    sharedName.focus();
    sharedName.select();
  }
  window.addEventListener("hashchange", offerSharedTheme);

  document.getElementById("shared-form").addEventListener("submit", e => {
    e.preventDefault();
    if (!sharedTheme || !screenOpen) return;
    const name = sharedName.value.trim().toUpperCase() + offer.extension;
    // Never over a file without asking.
    if (onDrive(name) && !window.confirm("Replace " + dosPath(name) + " with the link's theme?")) return;
    uploadResults.replaceChildren();
    giveUpload({ name, bytes: sharedTheme, show: true });
  });
  document.getElementById("shared-dismiss").addEventListener("click", () => {
    dropSharedTheme();
    backToScreen();
  });

  function notKept(kept, path) {
    const file = path.replace(/\//g, "\\");
    switch (kept) {
      case TarvoStorage.Kept.noRoom:
        return "The browser has no room left for this site's files: " + file + " is not saved.";
      case TarvoStorage.Kept.gone:
        return "The browser gives no new storage for this site: " + file + " is not saved.";
      case TarvoStorage.Kept.failed:
        return "The browser did not store " + file + ": it is not saved.";
      default:
        // A tab that may not save said so as it opened.
        return null;
    }
  }

  // Leaving.

  window.addEventListener("beforeunload", e => {
    if (page.state !== "running" || !unsaved) return;
    e.preventDefault();
    e.returnValue = "";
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
      document.title = title + " \u2013 " + kLibraryName;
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
      showTyped();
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
    unsavedChanges(changes) {
      unsaved = changes;
    },
    // What the text the program reads holds, or null when it reads none: a
    // touch user gets the on-screen keyboard for it.
    textEntry(text) {
      const began = typed === null && text !== null;
      typed = text;
      if (text === null) {
        if (document.activeElement === typing) canvas.focus({ preventScroll: true });
        return;
      }
      if (began && lastPointer !== "mouse") {
        typing.value = "";
        typingShows = "";
        typing.focus({ preventScroll: true });
      }
      showTyped();
    },
    readmeAddress() {
      return new URL("README.md", document.baseURI).href;
    },
    // Reads what the browser keeps into the drive at root (kept: the
    // directories it keeps); the program's Storage value and why.
    async openStorage(root, kept, saves) {
      const opened = await TarvoStorage.open(saves);
      storage = opened.storage;
      storage.onCleared = () => notice("The browser's storage for this site was cleared while the page was open: " +
        "the files saved before are no longer kept (this page shows them until it is closed); what you save now " +
        "is kept again.");
      const FS = Module.FS;
      for (const [path, bytes] of opened.files) {
        const parts = path.split("/");
        if (!kept.includes(parts[0]) || parts.some(part => part === "" || part === "." || part === "..")) continue;
        FS.mkdirTree(root + "/" + parts.slice(0, -1).join("/"));
        FS.writeFile(root + "/" + path, bytes);
      }
      return { storage: { kept: 0, reading: 1, memory: 2 }[storage.mode], why: storage.why };
    },
    // The program's Kept value of how the write ended.
    async keepFile(path, bytes) {
      const kept = await storage.write(path, bytes);
      const why = notKept(kept, path);
      if (why) notice(why);
      return kept;
    },
    offerFiles(hostDirectory, dosDirectory, extension) {
      offer = { hostDirectory, dosDirectory, extension };
      for (const span of document.querySelectorAll(".dos-directory")) span.textContent = dosDirectory;
      uploadInput.accept = extension + "," + extension.toLowerCase();
      filesSection.hidden = false;
      listDownloads();
      offerSharedTheme();
    },
    nextUpload() {
      return uploads[0] || null;
    },
    takeUpload() {
      const taken = uploads.shift();
      reporting.push(taken);
      return taken;
    },
    reportUpload(saved, message) {
      const upload = reporting.shift();
      result(message);
      if (saved) listDownloads();
      if (saved && upload && upload.show) dropSharedTheme();
    },
    notice,
    ended(exitCode) {
      page.exitCode = exitCode;
      unsaved = false;
      typed = null;
      setState("ended");
      uploadInput.disabled = true;
      sharedSection.hidden = true;
      tell("The program has ended" + (exitCode === 0 ? "." : " with exit code " + exitCode + "."));
      restartButton.hidden = false;
      restartButton.focus();
    },
  };
  window.tarvoPage = page;

  // Opened as a file, the page would fail at its first fetch.
  if (location.protocol === "file:") {
    setState("failed");
    tell("");
    notice("This page runs only when a web server serves it, not opened as a file: serve its directory " +
      "(for example with python3 -m http.server there) and open it from the server, such as " +
      "http://localhost:8000/.");
    return;
  }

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
