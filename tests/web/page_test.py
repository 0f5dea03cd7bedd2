"""The site in a real browser: the editor's and the gallery's pages served
as any static web server serves them, driven in headless Chromium with real
input events, the file controls and the browser's own storage.

    python3 page_test.py SITE_DIR [unittest arguments]

Without Chromium (on PATH, or named by TARVO_CHROMIUM) the tests are
skipped, and the script exits with 77, unless TARVO_REQUIRE_BROWSER is set.
This file holds the pages' first screens, their theme files, the stored
configuration and the input; the others named below hold the rest.
"""

import os
import sys
import time
import unittest

import chromium
import page_case
import page_session
import png_pixels
import site_server
from page_case import (EDITOR_THEME, SAMPLE_THEMES, PageTestCase, golden, sharp_difference, swatch_corner,
                       swatch_middle, theme_file, with_desktop)
from page_look_test import EditorFocusTest, EditorScreenFitTest, EditorTouchTest  # noqa: F401 (run by name)
from page_manners_test import PageMannersTest, ShareLinkTest  # noqa: F401
from page_storage_test import EditorStorageTest, TabsTest  # noqa: F401

EXAMPLES_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "examples")
SKIPPED_WITHOUT_BROWSER = 77


class EditorFirstScreenTest(PageTestCase):
    def test_the_canvas_holds_the_editors_golden_first_screen(self):
        self.assertScreenEquals(self.tab.screen(), golden("editor_start"), "the first screen")
        # The program's title, and the library's name.
        self.assertEqual(self.tab.evaluate("document.title"), "Theme Editor \u2013 Tarvo UI Library")

    def test_the_picture_is_four_by_three_with_every_screen_pixel_a_sharp_block(self):
        expected = golden("editor_start")
        for width, height, ratio in ((1400, 1200, 1), (900, 700, 1), (600, 500, 1), (1366, 768, 1.5)):
            with self.subTest(viewport=(width, height), ratio=ratio):
                self.tab.resize(width, height, ratio)
                r = self.tab.canvas_rect()
                self.assertAlmostEqual(r["width"] / r["height"], 4 / 3, delta=0.01)
                self.assertIsNone(sharp_difference(self.tab.canvas_shot(), expected))

    def test_the_screenshot_button_saves_the_exact_screen_as_png(self):
        name, data = self.tab.download(lambda: self.tab.click_element("document.getElementById('screenshot')"))
        self.assertEqual(name, "TARVO001.PNG")
        self.assertScreenEquals(png_pixels.read_png(data), golden("editor_start"), "the saved picture")


class EditorThemeFilesTest(PageTestCase):
    def open_last_listed(self):
        """Opens the last file the file open dialog lists."""
        self.tab.press("Alt+O", "End", "Enter")

    def test_a_saved_theme_survives_a_reload_and_downloads_whole(self):
        self.tab.click_screen(*swatch_middle(12))
        self.assertEqual(self.desktop_colour(), 12)
        self.save_as("WEBSAVE")
        saved = self.tab.screen()

        self.tab.reload()
        self.assertScreenEquals(self.tab.screen(), golden("editor_start"), "the first screen after the reload")
        # The samples shipped with the page come first: WEBSAVE.BIN is last.
        self.open_last_listed()
        self.assertScreenEquals(self.tab.screen(), saved, "the theme read back")
        self.assertEqual(self.marked_swatches(), [12])

        name, data = self.tab.download_offered("WEBSAVE.BIN")
        self.assertEqual(name, "WEBSAVE.BIN")
        self.assertEqual(data, with_desktop(12))
        # The browser keeps the saved theme, and nothing shipped with the page.
        self.assertEqual(self.tab.stored(), {"THEMES/WEBSAVE.BIN": with_desktop(12)})

    def test_the_shipped_sample_themes_are_on_the_drive(self):
        self.assertEqual(self.tab.offered_files(), SAMPLE_THEMES)
        self.tab.press("Alt+O", "Down", "Down", "Enter")  # the third: NIGHT.BIN, whose desktop is black
        self.assertEqual(self.desktop_colour(), 0)

    def test_an_uploaded_theme_is_listed_in_the_file_open_dialog(self):
        words = list(EDITOR_THEME)
        words[0] = 13
        path = os.path.join(self.scratch, "zupload.bin")
        with open(path, "wb") as f:
            f.write(theme_file(words, "Uploaded", "Web test"))
        self.assertEqual(self.tab.upload(path), "THEMES\\ZUPLOAD.BIN is saved")
        self.assertIn("ZUPLOAD.BIN", self.tab.offered_files())

        self.open_last_listed()
        self.assertEqual(self.desktop_colour(), 13)
        self.assertEqual(self.marked_swatches(), [13])

    def test_a_file_of_another_name_or_size_is_refused(self):
        for name, size, word in (("toolongname.bin", 68, "name"), ("short.bin", 67, "67 bytes")):
            with self.subTest(name=name):
                path = os.path.join(self.scratch, name)
                with open(path, "wb") as f:
                    f.write(bytes(size))
                message = self.tab.upload(path)
                self.assertTrue(message.startswith(name + " was not taken: "), message)
                self.assertIn(word, message)
        self.assertEqual(self.tab.offered_files(), SAMPLE_THEMES)

    def test_each_uploaded_file_gets_its_own_line_of_result(self):
        paths = []
        for name, data in (("first.bin", with_desktop(4)), ("bad name.bin", with_desktop(5)),
                           ("third.bin", bytes(3))):
            paths.append(os.path.join(self.scratch, name))
            with open(paths[-1], "wb") as f:
                f.write(data)
        results = self.tab.upload(*paths)
        self.assertEqual(results[0], "THEMES\\FIRST.BIN is saved")
        self.assertTrue(results[1].startswith("bad name.bin was not taken: "), results[1])
        self.assertTrue(results[2].startswith("third.bin was not taken: it has 3 bytes"), results[2])
        self.assertEqual(self.tab.stored(), {"THEMES/FIRST.BIN": with_desktop(4)})


class EditorConfigurationTest(PageTestCase):
    # What the page's speaker plays, noted as it starts and stops tones.
    RECORD_TONES = """
        window.tones = [];
        const create = AudioContext.prototype.createOscillator;
        AudioContext.prototype.createOscillator = function () {
          const tone = create.call(this);
          const note = { type: null, frequency: null, started: null, stopped: null };
          window.tones.push(note);
          const start = tone.start.bind(tone), stop = tone.stop.bind(tone);
          tone.start = () => { note.type = tone.type; note.frequency = tone.frequency.value;
                               note.started = performance.now(); start(); };
          tone.stop = () => { note.stopped = performance.now(); stop(); };
          return tone;
        };"""

    def configure(self, sound_on, theme):
        """CONFIG\\SYSTEM.BIN: the sound switch, then the theme's name in a
        length byte and room for 8 characters."""
        self.tab.store("CONFIG/SYSTEM.BIN", bytes([sound_on, len(theme)]) + theme.encode().ljust(8, b"\0"))
        self.tab.reload()

    def test_the_stored_configuration_names_the_theme_the_editor_wears(self):
        self.configure(0, "SUNNY")
        self.assertEqual(self.desktop_colour(), 14)  # the sample's yellow desktop

    def test_with_the_sound_on_an_error_beeps_a_square_wave_through_the_speaker(self):
        self.tab.before_each_load(self.RECORD_TONES)
        self.configure(1, "")
        self.tab.press("Alt+V", "Alt+N")
        self.tab.type("A.B")  # no valid name: an error message, with its sound
        self.tab.press("Enter", "Enter")
        self.tab.wait_until("tones.length === 1 && tones[0].stopped !== null")
        tone = self.tab.evaluate("tones[0]")
        self.assertEqual(tone["type"], "square")
        # The timer's 1193180 Hz divided down to 440 Hz as the PC does it.
        self.assertAlmostEqual(tone["frequency"], 1193180 / (1193180 // 440), places=2)
        # It lasts until the BIOS clock's next tick, at most 55 ms later.
        self.assertLess(tone["stopped"] - tone["started"], 1000)


class EditorInputTest(PageTestCase):
    @staticmethod
    def swatch_edge(shot, colour, vertical):
        """Along the middle row of a swatch (or its middle column), coming
        from the gap left of it (or above it): the last device pixel that
        shows the gap and the first that shows the swatch."""
        scale_x = shot.width / page_session.SCREEN_WIDTH
        scale_y = shot.height / page_session.SCREEN_HEIGHT
        (middle_x, middle_y), (corner_x, corner_y) = swatch_middle(colour), swatch_corner(colour)
        if vertical:
            x, y = int(middle_x * scale_x), int((corner_y - 2) * scale_y)
            gap = shot.pixel(x, y)
            while shot.pixel(x, y) == gap:
                y += 1
            return (x, y - 1), (x, y)
        x, y = int((corner_x - 2) * scale_x), int(middle_y * scale_y)
        gap = shot.pixel(x, y)
        while shot.pixel(x, y) == gap:
            x += 1
        return (x - 1, y), (x, y)

    def test_the_mouse_points_exactly_at_the_pixel_shown_under_it_at_any_size(self):
        colours = iter([12, 4, 10, 2, 14, 5, 13, 1, 11, 6])
        for width, height, ratio in ((1400, 1200, 1), (900, 700, 1), (600, 500, 1), (1366, 768, 1.5),
                                     (390, 844, 3)):
            self.tab.resize(width, height, ratio)
            r = self.tab.canvas_rect()
            shot = self.tab.canvas_shot()
            for vertical in (False, True):
                colour = next(colours)
                outside, inside = self.swatch_edge(shot, colour, vertical)
                with self.subTest(viewport=(width, height), ratio=ratio, colour=colour, vertical=vertical):
                    # The middle of the device pixel, in CSS pixels.
                    at = [(r["left"] * ratio + p + 0.5) / ratio for p in (outside[0], inside[0])]
                    along = [(r["top"] * ratio + p + 0.5) / ratio for p in (outside[1], inside[1])]
                    before = self.desktop_colour()
                    self.tab.click_css(at[0], along[0])
                    self.assertEqual(self.desktop_colour(), before, "a click beside the swatch")
                    self.tab.click_css(at[1], along[1])
                    self.assertEqual(self.desktop_colour(), colour, "a click on the swatch's edge")

    def test_a_click_quicker_than_the_programs_loop_still_clicks(self):
        self.tab.quick_click_screen(*swatch_middle(4))
        self.assertEqual(self.desktop_colour(), 4)

    def test_alt_combinations_are_the_programs_and_copying_stays_the_browsers(self):
        self.assertTrue(self.tab.key_default_prevented("Alt+A"))  # the about box
        self.assertNotEqual(self.tab.screen().rgb, golden("editor_start").rgb)
        self.tab.press("Esc")
        self.assertScreenEquals(self.tab.screen(), golden("editor_start"), "after the about box")
        self.assertFalse(self.tab.key_default_prevented("Ctrl+C"))

    def test_alt_x_ends_the_program_cleanly(self):
        self.tab.press("Alt+X")
        self.tab.wait_until("document.body.dataset.state === 'ended'")
        self.assertEqual(self.tab.evaluate("tarvoPage.exitCode"), 0)
        self.assertEqual(self.tab.status(), "The program has ended.")
        self.assertTrue(self.tab.evaluate("document.getElementById('screen').classList.contains('closed')"))

    def test_an_idle_page_costs_next_to_no_time(self):
        self.tab.browser.send("Performance.enable", session=self.tab.session)

        def busy_seconds():
            metrics = self.tab.browser.send("Performance.getMetrics", session=self.tab.session)["metrics"]
            return next(m["value"] for m in metrics if m["name"] == "TaskDuration")

        before, waits, started = busy_seconds(), self.tab.evaluate("tarvoPage.waits"), time.monotonic()
        time.sleep(3)
        share = (busy_seconds() - before) / (time.monotonic() - started)
        # Woken at once each time, as fast as the browser lets timers run,
        # the program would cost some 5%.
        self.assertLess(share, 0.02, "the share of the time the idle page kept its main thread busy")
        # Waiting for input, it does not wake until input comes.
        self.assertEqual(self.tab.evaluate("tarvoPage.waits"), waits, "waits begun while the page was idle")


class GalleryTest(PageTestCase):
    page = "gallery.html"

    def test_the_canvas_holds_the_gallerys_golden_first_screen(self):
        self.assertScreenEquals(self.tab.screen(), golden("gallery"), "the gallery's first screen")
        # It only reads the storage: nothing to say about it.
        self.assertEqual(self.tab.notices(), [])


class ExamplesTest(PageTestCase):
    """The examples as pages: each comes up on the first screen its own
    headless test has, and the hello example's button works."""

    page = "hello.html"

    def example_picture(self, example, name):
        return png_pixels.read_png_file(os.path.join(EXAMPLES_DIR, example, "pictures", name + ".png"))

    def test_each_example_shows_its_first_screen(self):
        for example, first in (("hello", "hello_start"), ("dialogs", "start"), ("todo", "empty")):
            with self.subTest(example):
                if example != "hello":
                    self.tab.open(page_case.SERVER.url + example + ".html")
                self.assertScreenEquals(self.tab.screen(), self.example_picture(example, first), example)

    def test_the_hello_button_changes_the_greeting(self):
        self.tab.click_screen(235, 206)
        self.assertScreenEquals(self.tab.screen(), self.example_picture("hello", "hello_greeted"), "after the click")


def main():
    site, arguments = sys.argv[1], sys.argv[:1] + sys.argv[2:]
    page_case.BROWSER = chromium.find_chromium()
    if page_case.BROWSER is None:
        print("No Chromium to run the page tests in: put it on PATH or name it in TARVO_CHROMIUM.")
        sys.exit(1 if os.environ.get("TARVO_REQUIRE_BROWSER") else SKIPPED_WITHOUT_BROWSER)
    page_case.SITE = site
    page_case.SERVER = site_server.SiteServer(site)
    try:
        unittest.main(argv=arguments, verbosity=2)
    finally:
        page_case.SERVER.close()


if __name__ == "__main__":
    main()
