"""The browser's storage of the page's files when it refuses them, and
tabs: a save the browser does not store is a failed save, said as the
editor says it, never one that hangs or one reported done; without
IndexedDB the page works in memory; only the editor takes the storage, a
second editor tab reads it and cannot save."""

import page_case
from page_case import PageTestCase, golden, swatch_middle, with_desktop

# The longest the program may wait for the browser before it takes input
# again, seconds.
NO_HANG = 8


class EditorStorageTest(PageTestCase):
    def fail_a_save(self, tab=None):
        """A theme with a Desktop of 12 saved as FULL, which the browser
        does not store: the editor's message is on the screen, quickly,
        and is closed; the file is nowhere."""
        tab = tab or self.tab
        tab.click_screen(*swatch_middle(12))
        seconds = self.timed(lambda: self.save_as("FULL", tab))
        self.assertLess(seconds, NO_HANG, "the program waits for input again")
        self.assertScreenEquals(tab.screen(), golden("editor_cannot_save"), "the editor's message")
        tab.press("Enter")
        self.assertNotIn("FULL.BIN", tab.offered_files(), "nothing saved in the page either")
        self.assertTrue(tab.evaluate("tarvoPage.state === 'running'"))

    def still_modified(self):
        """The page asks before it is left, as the theme has unsaved
        changes; the answer keeps it."""
        seen = len(self.tab.dialogs())
        self.tab.reload(wait=False)
        self.assertEqual(self.tab.answer_dialog(seen, accept=False), "beforeunload")

    def test_a_save_past_the_storage_quota_fails_and_says_so(self):
        origin = page_case.SERVER.url.rstrip("/")
        self.tab.send("Storage.overrideQuotaForOrigin", {"origin": origin, "quotaSize": 1})
        try:
            self.fail_a_save()
        finally:
            self.tab.send("Storage.overrideQuotaForOrigin", {"origin": origin})
        self.assertEqual(self.tab.notices(),
                         ["The browser has no room left for this site's files: THEMES\\FULL.BIN is not saved."])
        self.assertEqual(self.tab.stored(), {})
        self.still_modified()

    def test_a_save_after_the_sites_data_was_cleared_is_kept_anew_or_fails(self):
        clear = {"origin": page_case.SERVER.url.rstrip("/"), "storageTypes": "indexeddb"}
        self.tab.click_screen(*swatch_middle(12))
        self.tab.send("Storage.clearDataForOrigin", clear)
        self.save_as("KEPT")
        self.assertEqual(self.desktop_colour(), 12, "saved: no message over the preview")
        self.assertEqual(self.tab.stored(), {"THEMES/KEPT.BIN": with_desktop(12)})
        cleared = ("The browser's storage for this site was cleared while the page was open: the files saved "
                   "before are no longer kept (this page shows them until it is closed); what you save now is kept "
                   "again.")
        self.assertEqual(self.tab.notices(), [cleared])

        # Cleared again, with no new storage to be had.
        self.tab.evaluate("(IDBFactory.prototype.open = () => { throw new DOMException('refused', 'UnknownError'); },"
                          " true)")
        self.tab.send("Storage.clearDataForOrigin", clear)
        self.tab.click_screen(*swatch_middle(4))
        self.fail_a_save()
        self.assertEqual(self.tab.notices(),
                         [cleared, "The browser gives no new storage for this site: THEMES\\FULL.BIN is not saved."])

    def test_a_transaction_that_aborts_or_never_answers_is_a_failed_save(self):
        refusals = {
            "aborted": """const begin = IDBDatabase.prototype.transaction;
                IDBDatabase.prototype.transaction = function (names, mode) {
                  const transaction = begin.apply(this, arguments);
                  if (mode === "readwrite") queueMicrotask(() => transaction.abort());
                  return transaction;
                };""",
            "never answered": """const begin = IDBDatabase.prototype.transaction;
                IDBDatabase.prototype.transaction = function (names, mode) {
                  if (mode !== "readwrite") return begin.apply(this, arguments);
                  return { objectStore: () => ({ put: () => ({}) }), abort: () => {} };
                };""",
        }
        for what, script in refusals.items():
            with self.subTest(what):
                tab = self.new_tab(self.new_context())
                tab.before_each_load(script)
                tab.open(page_case.SERVER.url + self.page)
                self.fail_a_save(tab)
                self.assertEqual(tab.notices(), ["The browser did not store THEMES\\FULL.BIN: it is not saved."])
                self.assertEqual(tab.stored(), {})

    def test_without_indexeddb_the_page_keeps_its_files_in_memory_and_says_so(self):
        context = self.new_context()
        tab = self.new_tab(context)
        tab.before_each_load("Object.defineProperty(window, 'indexedDB', { value: undefined });")
        tab.open(page_case.SERVER.url + self.page)
        self.assertEqual(tab.notices(), [
            "The browser keeps no files for this page (the browser has no IndexedDB): what you save lasts only "
            "until the page is closed or reloaded."])
        tab.click_screen(*swatch_middle(12))
        self.save_as("INMEMORY", tab)
        self.assertEqual(self.desktop_colour(tab), 12, "saved: no message over the preview")
        self.assertIn("INMEMORY.BIN", tab.offered_files())
        # A page of the site with IndexedDB reads what the browser holds.
        reader = self.new_tab(context)
        reader.open(page_case.SERVER.url + "gallery.html")
        self.assertEqual(reader.stored(), {})


class TabsTest(PageTestCase):
    def test_a_second_editor_tab_shows_the_stored_themes_and_cannot_save(self):
        self.tab.click_screen(*swatch_middle(12))
        self.save_as("WEBSAVE")
        self.assertEqual(self.tab.notices(), [])

        second = self.new_tab()
        second.open(page_case.SERVER.url + self.page)
        self.assertEqual(second.notices(), [
            "The theme editor is open in another tab, which keeps the saved themes: this tab shows them but "
            "cannot save."])
        self.assertIn("WEBSAVE.BIN", second.offered_files())
        name, data = second.download_offered("WEBSAVE.BIN")
        self.assertEqual(data, with_desktop(12))

        second.click_screen(*swatch_middle(12))
        self.save_as("FULL", second)
        self.assertScreenEquals(second.screen(), golden("editor_cannot_save"), "the editor's message")
        second.press("Enter")
        self.assertEqual(len(second.notices()), 1, "one word of it")
        self.assertEqual(self.tab.stored(), {"THEMES/WEBSAVE.BIN": with_desktop(12)})

        # The themes the second tab reads, it opens: the last listed.
        second.press("Alt+O", "End", "Enter")
        self.assertEqual(self.desktop_colour(second), 12)

    def test_a_gallery_takes_no_storage_from_the_editor_and_says_nothing(self):
        self.tab.open(page_case.SERVER.url + "gallery.html")
        editor = self.new_tab()
        editor.open(page_case.SERVER.url + "index.html")
        self.assertEqual(self.tab.notices(), [])
        self.assertEqual(editor.notices(), [])
        editor.click_screen(*swatch_middle(4))
        self.save_as("KEPT", editor)
        self.assertEqual(editor.stored(), {"THEMES/KEPT.BIN": with_desktop(4)})
