"""What the page tests share: one headless Chromium per group of tests, a
context of its own for each test (a fresh profile: empty storage, no
locks, no permissions), the site served over HTTP, and the editor's
places, colours and files as the tests aim at them."""

import os
import shutil
import struct
import tempfile
import time
import unittest

import chromium
import page_session
import png_pixels

GOLDEN_DIR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "golden")

# Set by the runner (page_test.py): the browser to start and the server of
# the site.
BROWSER = None
SERVER = None
SITE = None

# The EGA colours the screen shows, by palette number.
EGA = [(0x00, 0x00, 0x00), (0x00, 0x00, 0xAA), (0x00, 0xAA, 0x00), (0x00, 0xAA, 0xAA),
       (0xAA, 0x00, 0x00), (0xAA, 0x00, 0xAA), (0xAA, 0x55, 0x00), (0xAA, 0xAA, 0xAA),
       (0x55, 0x55, 0x55), (0x55, 0x55, 0xFF), (0x55, 0xFF, 0x55), (0x55, 0xFF, 0xFF),
       (0xFF, 0x55, 0x55), (0xFF, 0x55, 0xFF), (0xFF, 0xFF, 0x55), (0xFF, 0xFF, 0xFF)]
BLACK, DARK_GREY, WHITE = 0, 8, 15
# The sample themes beside the programs, which the pages ship too.
SAMPLE_THEMES = ["CONTRAST.BIN", "DEFAULT.BIN", "NIGHT.BIN", "OCEAN.BIN", "ROSE.BIN", "SUNNY.BIN"]

# The editor's own theme, in the files' word order (Desktop first), which
# a fresh page starts with: no configuration names another.
EDITOR_THEME = [9, 0, 3, 3, 15, 0, 0, 1, 15, 7, 8, 1, 15]
# Where the editor's main window and its dialogs have what the tests aim at.
SWATCH_SIZE = 20
PREVIEW_DESKTOP = (100, 250)  # a point of the preview's desktop
NEW_BUTTON = (48, 13)
SAVE_AS_BUTTON = (345, 13)
NAME_PROMPT_ENTRY = (320, 185)  # the text box of the name prompt
NAME_PROMPT_OK = (470, 215)


def swatch_corner(colour):
    return 434 + 25 * (colour % 8), 205 + 25 * (colour // 8)


def swatch_middle(colour):
    x, y = swatch_corner(colour)
    return x + SWATCH_SIZE // 2, y + SWATCH_SIZE // 2


def theme_file(words, name, author):
    """The 68 bytes of a theme: the colour words, then two texts of a length
    byte and room for 20 characters."""
    def text(s):
        return bytes([len(s)]) + s.encode("ascii").ljust(20, b"\0")
    return struct.pack("<13H", *words) + text(name) + text(author)


def with_desktop(colour):
    """The bytes of the editor's own theme saved with another Desktop."""
    words = list(EDITOR_THEME)
    words[0] = colour
    return theme_file(words, "", "")


def golden(name):
    return png_pixels.read_png_file(os.path.join(GOLDEN_DIR, name + ".png"))


def first_difference(actual, expected):
    for y in range(expected.height):
        for x in range(expected.width):
            if actual.pixel(x, y) != expected.pixel(x, y):
                return "(%d, %d) is %s, not %s" % (x, y, actual.pixel(x, y), expected.pixel(x, y))
    return None


def shown_pixel(p, shown, pixels):
    """The screen pixel under the centre of shown device pixel p: what
    nearest-neighbour scaling of the canvas shows there."""
    return min((2 * p + 1) * pixels // (2 * shown), pixels - 1)


def sharp_difference(shot, expected):
    """None when every device pixel of the shot shows the screen pixel under
    its centre, else the first that does not."""
    columns = [shown_pixel(x, shot.width, page_session.SCREEN_WIDTH) for x in range(shot.width)]
    rows = {}
    for y in range(shot.height):
        row = shown_pixel(y, shot.height, page_session.SCREEN_HEIGHT)
        if row not in rows:
            line = expected.rgb[3 * row * expected.width:3 * (row + 1) * expected.width]
            rows[row] = b"".join(line[3 * c:3 * c + 3] for c in columns)
        actual = shot.rgb[3 * y * shot.width:3 * (y + 1) * shot.width]
        if actual != rows[row]:
            x = next(x for x in range(shot.width) if actual[3 * x:3 * x + 3] != rows[row][3 * x:3 * x + 3])
            return ("device pixel (%d, %d) of %d x %d shows %s, not screen pixel (%d, %d)"
                    % (x, y, shot.width, shot.height, shot.pixel(x, y), columns[x], row))
    return None


class PageTestCase(unittest.TestCase):
    """One browser for the tests of a group, each test in a context of its
    own on a tab open on the page."""

    page = "index.html"

    @classmethod
    def setUpClass(cls):
        cls.profile = tempfile.mkdtemp(prefix="tarvo-browser-")
        cls.browser = chromium.Browser(BROWSER, cls.profile)

    @classmethod
    def tearDownClass(cls):
        cls.browser.close()
        shutil.rmtree(cls.profile, ignore_errors=True)

    def setUp(self):
        self.scratch = tempfile.mkdtemp(prefix="tarvo-page-")
        self.downloads = os.path.join(self.scratch, "downloads")
        os.mkdir(self.downloads)
        self.context = self.browser.new_context()
        self.contexts = [self.context]
        self.tabs = []
        self.tab = self.new_tab()
        if self.page:
            self.tab.open(SERVER.url + self.page)

    def new_tab(self, context=None):
        """Another tab in the test's context, or in another one."""
        tab = page_session.PageSession(self.browser, self.downloads, context or self.context)
        self.tabs.append(tab)
        return tab

    def new_context(self):
        """A context of its own beside the test's, as another browser would
        be: gone with the test."""
        context = self.browser.new_context()
        self.contexts.append(context)
        return context

    def tearDown(self):
        try:
            for tab in self.tabs:
                self.assertEqual(tab.errors(), [], "the page reported failures")
        finally:
            for context in self.contexts:
                self.browser.dispose_context(context)
            shutil.rmtree(self.scratch, ignore_errors=True)

    def assertScreenEquals(self, actual, expected, what):
        difference = first_difference(actual, expected)
        self.assertIsNone(difference, what + ": the first pixel that differs")

    def desktop_colour(self, tab=None):
        """The Desktop colour of the theme being edited, as the preview
        paints it."""
        return EGA.index((tab or self.tab).screen().pixel(*PREVIEW_DESKTOP))

    def marked_swatches(self):
        screen = self.tab.screen()
        marked = []
        for colour in range(16):
            x, y = swatch_corner(colour)
            if screen.pixel(x + 4, y + 4) == EGA[DARK_GREY] and screen.pixel(x + 5, y + 5) == EGA[WHITE]:
                marked.append(colour)
        return marked

    def save_as(self, name, tab=None):
        """Save as, the name typed into the prompt, OK: taken by the program
        (a message it gives waits on the screen)."""
        tab = tab or self.tab
        tab.press("Alt+V", "Alt+N")
        tab.type(name)
        tab.press("Enter", "Enter")

    def timed(self, action):
        """The seconds the action took."""
        started = time.monotonic()
        action()
        return time.monotonic() - started
