// The files a page keeps in the browser (its drive's CONFIG and THEMES): one
// IndexedDB database with a record per file, under the file's path from the
// drive's root ("THEMES/NIGHT.BIN"). The page writes them itself, one
// transaction a file, and every way a write can end reaches the program:
// stored; no room (the origin's quota); the storage gone (the site's data
// cleared while the page is open, and no new storage to be had); or
// anything else: an error, an aborted transaction, no answer in time. A page that saves holds the storage's
// lock for as long as it lives: another page's writes would mix with its
// own. Everyone else reads what is stored and writes nothing.
"use strict";

window.TarvoStorage = (() => {
  const kDatabase = "tarvo";
  const kFiles = "files";
  const kLock = "tarvo storage";
  // A page being reloaded lets go of the lock only a moment after the new
  // one asks for it.
  const kLockWaitMs = 1500;
  // The browser answers in milliseconds; one that has not after this will
  // not, and the program must not wait for it.
  const kAnswerWaitMs = 4000;

  // How a write ended, as the program counts them (web_page.h).
  const Kept = { kept: 0, noRoom: 1, gone: 2, refused: 3, failed: 4 };

  function inTime(promise, what) {
    let timer;
    const late = new Promise((_, fail) => {
      timer = setTimeout(() => fail(new Error(what + " got no answer from the browser")), kAnswerWaitMs);
    });
    return Promise.race([promise, late]).finally(() => clearTimeout(timer));
  }

  function openDatabase() {
    if (!window.indexedDB) return Promise.reject(new Error("the browser has no IndexedDB"));
    return inTime(new Promise((opened, failed) => {
      const request = indexedDB.open(kDatabase, 1);
      request.onupgradeneeded = () => request.result.createObjectStore(kFiles);
      request.onsuccess = () => opened(request.result);
      request.onerror = () => failed(request.error || new Error("the browser refused the storage"));
      request.onblocked = () => failed(new Error("another tab holds an older storage open"));
    }), "opening the storage");
  }

  function readAll(db) {
    return inTime(new Promise((read, failed) => {
      const transaction = db.transaction(kFiles, "readonly");
      const store = transaction.objectStore(kFiles);
      const keys = store.getAllKeys();
      const values = store.getAll();
      transaction.oncomplete = () => read(keys.result.map((key, i) => [key, new Uint8Array(values.result[i])]));
      transaction.onabort = () => failed(transaction.error || new Error("the browser did not read the storage"));
    }), "reading the storage");
  }

  // Whether this page holds the lock now; it keeps it until it is gone.
  function holdLock() {
    if (!navigator.locks) return Promise.resolve(true);
    const patience = new AbortController();
    const timer = setTimeout(() => patience.abort(), kLockWaitMs);
    return new Promise(held => {
      navigator.locks.request(kLock, { signal: patience.signal }, () => {
        clearTimeout(timer);
        held(true);
        return new Promise(() => {});
      }).catch(() => held(false));
    });
  }

  function describe(error) {
    return error && error.message ? error.message : String(error);
  }

  // One put, and how it ended; the transaction is the one source of the
  // answer: complete, abort (quota, an error, an abort), or none in time.
  function put(db, key, bytes) {
    return new Promise(done => {
      let transaction;
      try {
        transaction = db.transaction(kFiles, "readwrite");
        transaction.objectStore(kFiles).put(bytes, key);
      } catch (error) {
        done(error.name === "InvalidStateError" ? Kept.gone : Kept.failed);
        return;
      }
      const timer = setTimeout(() => {
        try {
          transaction.abort();
        } catch (error) {
          // Finished after all: its own event tells how.
          return;
        }
        done(Kept.failed);
      }, kAnswerWaitMs);
      const end = kept => {
        clearTimeout(timer);
        done(kept);
      };
      transaction.oncomplete = () => end(Kept.kept);
      transaction.onabort = () => {
        const name = transaction.error && transaction.error.name;
        end(name === "QuotaExceededError" ? Kept.noRoom : Kept.failed);
      };
    });
  }

  class Storage {
    constructor(mode, db, why) {
      this.mode = mode;  // "kept", "reading" or "memory"
      this.why = why;
      this.db = db;
      // Told when the site's data was found cleared.
      this.onCleared = () => {};
      if (db) this.watch(db);
    }

    watch(db) {
      // The browser closes the connection when the site's data is cleared.
      db.onclose = () => {
        if (this.db === db) this.db = null;
      };
      db.onversionchange = () => db.close();
    }

    // How the write of one file ended (Kept).
    async write(key, bytes) {
      if (this.mode !== "kept") return Kept.refused;
      const kept = this.db ? await put(this.db, key, bytes) : Kept.gone;
      if (kept !== Kept.gone) return kept;
      // The site's data was cleared while the page was open (which may
      // have closed the connection already): the user let the files
      // stored before go, and a new, empty storage takes this one.
      this.db = null;
      this.onCleared();
      try {
        this.db = await openDatabase();
      } catch (error) {
        return Kept.gone;
      }
      this.watch(this.db);
      return put(this.db, key, bytes);
    }
  }

  // The storage as this page may use it, and the files stored ([path,
  // bytes] pairs).
  async function open(saves) {
    const holds = saves && (await holdLock());
    let db = null;
    let files;
    try {
      db = await openDatabase();
      files = await readAll(db);
    } catch (error) {
      if (db) db.close();
      return { storage: new Storage("memory", null, describe(error)), files: [] };
    }
    if (holds) return { storage: new Storage("kept", db, ""), files };
    return { storage: new Storage("reading", db, saves ? "another tab keeps the storage" : ""), files };
  }

  return { Kept, open };
})();
