"""The page's screen and its keys and touch: the screen takes the room it
has at any size and device pixel ratio and stays put when the page's lists
grow; the keys are the screen's while it has focus, F6 leaves it, the
page's controls show where the focus is and give it back; a finger taps,
drags and types through the on-screen keyboard."""

from page_case import (NAME_PROMPT_ENTRY, NAME_PROMPT_OK, NEW_BUTTON, PREVIEW_DESKTOP, SAVE_AS_BUTTON,
                       PageTestCase, golden, swatch_middle, with_desktop)

# The share of the width or height that limits the screen it must at
# least take; where the window is wide enough for the controls to stand
# beside the screen, the screen has all the height, less a step at most.
LEAST_SHARE = 0.6
LEAST_SHARE_BESIDE_THE_CONTROLS = 0.95


class EditorScreenFitTest(PageTestCase):
    def assertLargestStepThatFits(self, ratio):
        """The canvas in device pixels: 4:3, whole, on whole device pixels,
        inside the screen's box, and no step of 128 x 96 larger fits."""
        r = self.tab.canvas_rect()
        box = self.tab.evaluate("(() => { const b = document.getElementById('screen-box');"
                                " return {width: b.clientWidth, height: b.clientHeight}; })()")
        device = {key: value * ratio for key, value in r.items()}
        for key, value in device.items():
            self.assertAlmostEqual(value, round(value), delta=0.02, msg=key + " in device pixels")
        self.assertEqual(round(device["width"]) % 128, 0)
        self.assertEqual(round(device["width"]) * 3, round(device["height"]) * 4)
        self.assertLessEqual(r["left"] + r["width"], box["width"] + 0.01)
        self.assertLessEqual(r["top"] + r["height"], box["height"] + 0.01)
        self.assertTrue(device["width"] + 128 > box["width"] * ratio or device["height"] + 96 > box["height"] * ratio,
                        "a larger step would fit: %s in %s at %g" % (r, box, ratio))
        return r

    def test_the_screen_takes_the_room_it_has_in_whole_device_pixels(self):
        for width, height, ratio, mobile, least in ((1920, 1080, 1, False, LEAST_SHARE_BESIDE_THE_CONTROLS),
                                                    (1366, 768, 1, False, LEAST_SHARE_BESIDE_THE_CONTROLS),
                                                    (1366, 768, 1.5, False, LEAST_SHARE_BESIDE_THE_CONTROLS),
                                                    (390, 844, 3, True, LEAST_SHARE),
                                                    (844, 390, 3, True, LEAST_SHARE_BESIDE_THE_CONTROLS)):
            with self.subTest(viewport=(width, height), ratio=ratio):
                self.tab.resize(width, height, ratio, mobile)
                r = self.assertLargestStepThatFits(ratio)
                share = max(r["width"] / width, r["height"] / height)
                self.assertGreaterEqual(share, least)
                print("%d x %d at %g: the screen is %.0f x %.0f, %.0f%% of the side that limits it"
                      % (width, height, ratio, r["width"], r["height"], 100 * share))

    def test_a_new_device_pixel_ratio_at_the_same_size_refits_the_screen(self):
        self.tab.resize(1400, 1200, 1)
        before = self.assertLargestStepThatFits(1)
        self.tab.resize(1400, 1200, 2)
        self.assertNotEqual(self.assertLargestStepThatFits(2), before)

    def test_the_screen_stays_where_it_is_when_the_lists_grow(self):
        for width, height in ((1400, 1200), (1920, 1080)):
            with self.subTest(viewport=(width, height)):
                self.tab.resize(width, height)
                before = self.tab.canvas_rect()
                self.tab.evaluate("for (let i = 0; i < 60; i += 1) tarvoPage.notice('A notice, number ' + i)")
                self.tab.evaluate("new Promise(done => requestAnimationFrame(() => requestAnimationFrame(done)))")
                self.assertEqual(self.tab.canvas_rect(), before)


class EditorFocusTest(PageTestCase):
    def outline(self):
        return self.tab.evaluate("getComputedStyle(document.activeElement).outlineStyle")

    def test_f6_leaves_the_screen_for_the_controls_and_tab_comes_back(self):
        self.assertEqual(self.tab.active_element(), "screen")
        given = self.tab.evaluate("tarvoPage.given")
        self.tab.press("F6")
        self.assertEqual(self.tab.active_element(), "upload", "the first of the page's controls")
        self.assertNotEqual(self.outline(), "none", "a focus ring")
        self.tab.press("Shift+Tab")
        self.assertEqual(self.tab.active_element(), "screen")
        self.assertNotEqual(self.outline(), "none", "a focus ring")
        self.tab.press("Shift+F6")
        self.assertEqual(self.tab.active_element(), "README", "the last of the page's controls")
        self.assertEqual(self.tab.evaluate("tarvoPage.given"), given, "the program got none of these keys")

    def test_after_a_page_button_the_keys_go_to_the_screen_again(self):
        downloads = len(self.browser.events("Browser.downloadWillBegin"))
        self.tab.press("Alt+A")  # the about box
        self.tab.download(lambda: self.tab.click_element("document.getElementById('screenshot')"))
        self.assertEqual(self.tab.active_element(), "screen")
        self.tab.press("Enter")
        self.assertScreenEquals(self.tab.screen(), golden("editor_start"), "the about box closed by Enter")
        self.assertEqual(len(self.browser.events("Browser.downloadWillBegin")), downloads + 1)
        # Used from the keyboard, a control keeps the focus, as a page's do.
        self.tab.evaluate("document.getElementById('screenshot').focus()")
        self.tab.download(lambda: self.tab.press("Enter"))
        self.assertEqual(self.tab.active_element(), "screenshot")

    def test_keys_the_program_has_no_use_for_stay_the_browsers(self):
        self.assertTrue(self.tab.key_default_prevented("Alt+A"))  # the about box
        self.tab.press("Esc")
        for key in ("Ctrl+C", "F12", "F5", "Alt+Left"):
            with self.subTest(key):
                self.assertFalse(self.tab.key_default_prevented(key))


class EditorTouchTest(PageTestCase):
    def test_a_name_typed_on_the_on_screen_keyboard_saves_the_theme(self):
        self.tab.touch_on()
        # The page's own controls are large enough for a finger, the phone
        # turned either way.
        for width, height in ((844, 390), (390, 844)):
            self.tab.resize(width, height, 3, mobile=True)
            for control in ("screenshot", "fullscreen", "upload"):
                self.assertGreaterEqual(self.tab.evaluate(
                    "document.getElementById(%r).getBoundingClientRect().height" % control), 44, control)
        self.tab.tap_screen(*swatch_middle(12))
        self.tab.tap_screen(*SAVE_AS_BUTTON)
        self.tab.tap_screen(*NAME_PROMPT_ENTRY)
        self.assertEqual(self.tab.active_element(), "typing", "the on-screen keyboard's field")
        self.tab.insert_text("tou")
        self.tab.press("Backspace")
        self.tab.insert_text("uch")
        self.tab.press("Enter")  # the keyboard's own
        self.assertEqual(self.tab.active_element(), "screen", "the keyboard goes once the text is typed")
        self.tab.tap_screen(*NAME_PROMPT_OK)
        self.assertEqual(self.tab.stored(), {"THEMES/TOUCH.BIN": with_desktop(12)})

    def test_a_finger_drags_as_the_mouse_does(self):
        self.tab.touch_on()

        def new_button(picture):
            return [picture.pixel(x, y) for y in range(3, 24) for x in range(3, 94)]
        raised = new_button(golden("editor_start"))
        steps = (("touchStart", NEW_BUTTON, False), ("touchMove", PREVIEW_DESKTOP, True),
                 ("touchMove", NEW_BUTTON, False), ("touchEnd", NEW_BUTTON, True))
        for kind, where, looks_raised in steps:
            with self.subTest(kind, where=where):
                self.tab.touch_screen(kind, *where)
                self.assertEqual(new_button(self.tab.screen()) == raised, looks_raised)
