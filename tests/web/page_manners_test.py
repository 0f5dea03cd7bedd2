"""The page's manners, and links that hold a theme: a question before
unsaved changes are left, Start again after the program ended, the about
box's address, the notices without scripts or from a file, the package's
icon; a link that holds a theme's 68 bytes puts it into THEMES under the
name the user gives, never over another without asking, and shows it."""

import base64
import json
import os

import page_case
import page_session
import png_pixels
import screen_text
from page_case import EGA, BLACK, PageTestCase, golden, swatch_middle, with_desktop

# The about box's last line of the library text (the editor's, in the
# editor's window text colour, black).
ABOUT_ADDRESS_AT = (131, 222)
# Where the about box shows the program's icon.
ABOUT_ICON_AT = (131, 85)


def link_text(data):
    """A theme's bytes as a link holds them: base64url, no padding."""
    return base64.urlsafe_b64encode(data).decode().rstrip("=")


class PageMannersTest(PageTestCase):
    def test_the_page_asks_before_it_is_left_only_with_unsaved_changes(self):
        self.tab.reload()
        self.assertEqual(self.tab.dialogs(), [], "nothing changed: no question")
        self.tab.click_screen(*swatch_middle(12))
        self.tab.reload(wait=False)
        self.assertEqual(self.tab.answer_dialog(0, accept=False), "beforeunload")
        self.assertEqual(self.desktop_colour(), 12, "the page stayed")
        self.save_as("ASKED")
        self.tab.reload()
        self.assertEqual(len(self.tab.dialogs()), 1, "saved: no question")

    def test_start_again_after_the_program_has_ended(self):
        self.tab.press("Alt+X")
        self.tab.wait_until("document.body.dataset.state === 'ended'")
        self.assertEqual(self.tab.active_element(), "restart")
        # A new document, not the old one answering: the page reloads.
        self.tab.after_reload(lambda: self.tab.click_element("document.getElementById('restart')"))
        self.tab.wait_until("document.body.dataset.state === 'running' && tarvoPage.waiting")
        self.assertScreenEquals(self.tab.screen(), golden("editor_start"), "the program started again")

    def test_the_about_box_names_the_sites_own_readme_and_shows_the_packages_icon(self):
        self.tab.press("Alt+A")
        screen = self.tab.screen()
        address = page_case.SERVER.url + "README.md"
        self.assertIsNone(screen_text.drawn_at(screen, address, *ABOUT_ADDRESS_AT, EGA[BLACK]))
        readme = self.tab.evaluate("fetch(%s).then(r => r.text())" % json.dumps(address))
        self.assertTrue(readme.startswith("# Tarvo UI Library"))

        # The page's icons are the program's, as the about box shows it, and
        # the package's, four times its size.
        for href, scale in (("favicon.png", 1), ("tarvo-themeedit.png", 4)):
            with self.subTest(href):
                self.assertTrue(self.tab.evaluate("[...document.querySelectorAll('link[rel~=icon]')]"
                                                  ".some(link => link.getAttribute('href') === %s)" % json.dumps(href)))
                data = base64.b64decode(self.tab.evaluate(
                    "fetch(%s).then(r => r.arrayBuffer()).then(b => btoa(String.fromCharCode(...new Uint8Array(b))))"
                    % json.dumps(href)))
                icon = png_pixels.read_png(data)
                self.assertEqual((icon.width, icon.height), (32 * scale, 32 * scale))
                left, top = ABOUT_ICON_AT
                for y in range(32):
                    for x in range(32):
                        self.assertEqual(icon.pixel(x * scale, y * scale), screen.pixel(left + x, top + y),
                                         "icon pixel (%d, %d)" % (x, y))

    def test_without_scripts_or_opened_as_a_file_the_page_says_to_serve_it(self):
        quiet = self.new_tab()
        quiet.send("Emulation.setScriptExecutionDisabled", {"value": True})
        quiet.open(page_case.SERVER.url + "index.html", wait=False)
        self.browser.wait_for_event("Page.loadEventFired", session=quiet.session)
        document = quiet.send("DOM.getDocument")["root"]["nodeId"]
        # Without scripts the browser shows what noscript holds.
        shown = quiet.send("DOM.querySelector", {"nodeId": document, "selector": "noscript p"})["nodeId"]
        self.assertNotEqual(shown, 0)
        text = quiet.send("DOM.getOuterHTML", {"nodeId": shown})["outerHTML"]
        self.assertIn("needs JavaScript", text)
        self.assertIn("web server", text)

        opened = self.new_tab()
        opened.open("file://" + os.path.abspath(page_case.SITE) + "/index.html", wait=False)
        opened.wait_until("window.tarvoPage !== undefined && document.body.dataset.state === 'failed'")
        notices = opened.notices()
        self.assertEqual(len(notices), 1)
        self.assertTrue(notices[0].startswith("This page runs only when a web server serves it"), notices[0])


class ShareLinkTest(PageTestCase):
    def offer(self, tab):
        return tab.evaluate("document.getElementById('shared').hidden ? null :"
                            " document.getElementById('shared-what').textContent")

    def put_shared(self, tab, name):
        """Types the name over the one the page suggests, and puts the theme
        there."""
        tab.evaluate("document.getElementById('shared-name').select() || true")
        tab.evaluate("document.getElementById('shared-name').focus() || true")
        tab.send("Input.insertText", {"text": name})
        tab.settle(lambda: tab.click_element("document.querySelector('#shared-form button[type=submit]')"))

    def test_a_link_holds_a_theme_that_another_browser_puts_into_themes_and_shows(self):
        self.tab.click_screen(*swatch_middle(12))
        self.save_as("WEBSAVE")
        link = self.tab.share_link("WEBSAVE.BIN")
        self.assertEqual(link, page_case.SERVER.url + "index.html#theme=" + link_text(with_desktop(12)))
        self.assertEqual(len(link.split("#theme=")[1]), 91)

        elsewhere = self.browser.new_context()
        try:
            other = page_session.PageSession(self.browser, self.downloads, elsewhere)
            other.open(link)
            self.assertEqual(self.offer(other), "This link holds a theme.")
            self.assertEqual(other.evaluate("document.getElementById('shared-name').value"), "SHARED")
            self.put_shared(other, "linked")
            self.assertEqual(other.upload_results(), ["THEMES\\LINKED.BIN is saved"])
            self.assertEqual(self.desktop_colour(other), 12, "shown in the editor")
            self.assertEqual(other.stored(), {"THEMES/LINKED.BIN": with_desktop(12)})
            self.assertIsNone(self.offer(other))
            self.assertEqual(other.evaluate("location.hash"), "", "the link's theme is offered once")
            self.assertEqual(other.errors(), [])
        finally:
            self.browser.dispose_context(elsewhere)

    def test_a_link_never_replaces_a_theme_without_asking(self):
        self.tab.click_screen(*swatch_middle(12))
        self.save_as("LINKED")
        # The link opened in the same tab: the page offers it at once.
        self.tab.send("Page.navigate", {"url": page_case.SERVER.url + "index.html#theme=" +
                                        link_text(with_desktop(4))})
        self.tab.wait_until("!document.getElementById('shared').hidden")
        for accept, stored_desktop in ((False, 12), (True, 4)):
            with self.subTest(accept=accept):
                seen = len(self.tab.dialogs())
                self.tab.evaluate("document.getElementById('shared-name').value = 'LINKED'")
                self.tab.evaluate("setTimeout(() => document.querySelector('#shared-form button[type=submit]')"
                                  ".click(), 0) && true")
                self.assertEqual(self.tab.answer_dialog(seen, accept), "confirm")
                if accept:
                    self.tab.wait_until("document.querySelectorAll('#upload-results li').length === 1")
                self.assertEqual(self.tab.stored(), {"THEMES/LINKED.BIN": with_desktop(stored_desktop)})
        self.tab.wait_until("tarvoPage.waiting && tarvoPage.pendingInput === 0")
        self.assertEqual(self.desktop_colour(), 4)

    def test_a_damaged_or_wrong_sized_link_is_refused_with_a_notice(self):
        for fragment, why in (("theme=not*a*theme", "no text of a theme link"),
                              ("theme=" + link_text(bytes(67)), "67 bytes, not 68")):
            with self.subTest(fragment):
                self.tab.send("Page.navigate", {"url": "about:blank"})
                self.tab.open(page_case.SERVER.url + "index.html#" + fragment)
                self.assertEqual(self.tab.notices(),
                                 ["The link's theme is damaged (" + why + "): nothing was put into THEMES."])
                self.assertIsNone(self.offer(self.tab))
                self.assertEqual(self.tab.stored(), {})
