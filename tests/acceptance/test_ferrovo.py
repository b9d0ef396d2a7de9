"""Ferrovo on a desktop: the real program on a private X display under openbox, driven by
key presses, judged by what it leaves in files and in the registry file."""
import os
import re
import unittest

import fixtures
from desktop import BIN, DesktopError, DesktopTest, stop_process, wait_exit, wait_until
from fixtures import Registry

DIALOG = r"Ferrovo \[Smith J\]"
EDITOR = r"Ferrovo Editor \[.*\]"
BOXES = "Information|Warning|Error|Confirm|Pilot File Title"


class FerrovoTest(DesktopTest, unittest.TestCase):
    def setUp(self):
        super().setUp()
        self.registry = Registry(self.path("config", "registry.reg"))
        fixtures.hotsync_user(self.registry, self.path("Palm"))
        fixtures.ferrovo_set_up(self.registry)
        os.makedirs(self.path("files"))

    def file(self, name, text=None):
        path = self.path("files", name)
        if text is not None:
            with open(path, "wb") as f:
                f.write(text.encode("cp1252"))
        return path

    def ferrovo(self, *args):
        return self.desktop.launch([os.path.join(BIN, "ferrovo")] + list(args), log="ferrovo.log")

    def answer_boxes_until_end(self, program, timeout=20, boxes=BOXES):
        """Answers every message box with Enter until the program ends; the boxes' titles."""
        seen = []

        def step():
            if program.poll() is not None:
                return True
            for box in self.desktop.windows(boxes):
                seen.append(self.desktop.run(["xdotool", "getwindowname", box], check=False).strip())
                if os.environ.get("KEEP"):
                    self.desktop.screenshot("box%d" % len(seen))
                try:
                    self.desktop.key(box, "Return")
                    self.desktop.gone(box, 5)
                except DesktopError:
                    pass  # gone meanwhile
            return False

        wait_until(step, timeout, "the program to end", interval=0.2)
        return seen

    def settings_written(self):
        # Values only the settings' save writes; the set-up above leaves them out.
        return all(self.registry.setting(name) is not None for name in ("EditMeType", "InstallDef", "SoundOnly"))


class ClosingTest(FerrovoTest):
    # Backwards from the target field the tab order reaches Options, then Close.
    WAYS = [("Escape", lambda d, w: d.key(w, "Escape")),
            ("the Close button", lambda d, w: d.key(w, "shift+Tab", "shift+Tab", "space")),
            ("the close box", lambda d, w: d.close_box(w))]

    def test_every_way_of_closing_the_dialog_ends_the_program_with_its_settings_written(self):
        notes = self.file("notes.txt", "a line\r\n")
        for way, close in self.WAYS:
            with self.subTest(way):
                fixtures.ferrovo_set_up(self.registry)
                keys = self.registry.read()
                keys[fixtures.SETTINGS] = {k: v for k, v in keys[fixtures.SETTINGS].items()
                                           if k in ("Setup", "Control", "ConvPath")}
                self.registry.write(keys)
                program = self.ferrovo(notes)
                try:
                    close(self.desktop, self.desktop.find(DIALOG))
                    self.assertEqual(wait_exit(program), 0, "the program ends")
                    self.assertTrue(self.settings_written(), self.registry.read().get(fixtures.SETTINGS))
                finally:
                    stop_process(program)


class StartTest(FerrovoTest):
    def test_a_box_at_start_stands_alone(self):
        """No empty conversion dialog behind the first-use question or a refusal."""
        foreign = self.file("foreign.pdb", "x" * 60 + "TESTtest" + "y" * 10)
        cases = [("first use", {"Setup": "0"}, [foreign], "Warning"), ("a foreign file", {}, ["/D", foreign], "Error"),
                 ("the options", {}, [], "Ferrovo Options")]
        for case, settings, args, box in cases:
            with self.subTest(case):
                fixtures.ferrovo_set_up(self.registry, **settings)
                program = self.ferrovo(*args)
                try:
                    shown = self.desktop.find(box)
                    others = [w for w in self.desktop.windows(".*") if w != shown and self.desktop.run(
                        ["xdotool", "getwindowpid", w], check=False).strip() == str(program.pid)]
                    names = [self.desktop.run(["xdotool", "getwindowname", w], check=False).strip() for w in others]
                    self.assertEqual(names, [], "windows beside the box")
                finally:
                    stop_process(program)


class ConversionTest(FerrovoTest):
    # The database's name is the file's name in proper case, in the database's Windows-1252.
    CASES = [("price list.csv", "Price List"), ("müller ärger.csv", "Müller Ärger")]

    def test_enter_in_the_dialog_makes_the_database_with_velconv(self):
        fixtures.ferrovo_set_up(self.registry, LastDBType=1)
        for name, title in self.CASES:
            with self.subTest(name):
                csv = self.file(name, "Item,Price\r\nNails,3\r\nSäge,12\r\n")
                program = self.ferrovo("/D", csv)
                try:
                    self.desktop.key(self.desktop.find(DIALOG), "Return")
                    self.assertEqual(wait_exit(program, 20), 0)
                finally:
                    stop_process(program)
                database = os.path.splitext(csv)[0] + ".PDB"
                self.assertTrue(os.path.exists(database), os.listdir(self.path("files")))
                self.assertEqual(fixtures.type_and_creator(database), "PmDBPmDB")
                self.assertEqual(fixtures.database_name(database), title)
                records = fixtures.csv_of(database, self.desktop.env())
                self.assertIn("Nails", records)
                self.assertIn("Säge", records)


    def test_a_failure_of_velconv_is_told_in_one_box(self):
        """velconv runs without windows of its own: its reason goes into Ferrovo's one box, and no
        "ERROR!" box of velconv's comes before it."""
        fixtures.ferrovo_set_up(self.registry, LastDBType=1)
        # A character no database can hold: velconv refuses the file (a NUL byte would be
        # told by Ferrovo itself, as a file that is no text).
        csv = self.file("broken.csv")
        with open(csv, "wb") as f:
            f.write("Item,Price\r\n\u5c71,3\r\n".encode("utf-8"))
        program = self.ferrovo("/D", csv)
        try:
            self.desktop.key(self.desktop.find(DIALOG), "Return")
            boxes = self.answer_boxes_until_end(program, boxes=BOXES + "|ERROR!")
        finally:
            stop_process(program)
        self.assertEqual(boxes, ["Error"])


class UpdateChainTest(FerrovoTest):
    def update_adding_a_line(self, database, line):
        """Runs the update of the database, adds the line at the end of its text in the editor,
        saves and exits; the boxes answered until the program ended."""
        program = self.ferrovo("/U", database)
        try:
            editor = self.desktop.find(EDITOR, timeout=20)
            self.desktop.key(editor, "ctrl+End")
            self.desktop.type(editor, line + "\n")
            self.desktop.key(editor, "ctrl+s", "alt+x")
            return self.answer_boxes_until_end(program)
        finally:
            stop_process(program)

    SET_UPS = [("with Ferrovo registered as the install tool", True), ("as set up by default", False)]

    def test_update_edits_the_database_in_the_editor_and_queues_it_for_hotsync(self):
        for set_up, own_installer in self.SET_UPS:
            with self.subTest(set_up):
                self.registry.write({})
                fixtures.hotsync_user(self.registry, self.path("Palm"))
                fixtures.ferrovo_set_up(self.registry)
                if own_installer:
                    fixtures.register_own_installer(self.registry)
                self.registry.set(fixtures.FERROVO + r"\Titles", "addresses", "Addresses")
                csv = self.file("addresses.csv", "Name,Phone\r\nAnn,123\r\n")
                database = self.file("addresses.pdb")
                fixtures.velconv("import", csv, database, "--overwrite", env=self.desktop.env())
                os.remove(csv)
                queued = self.path("Palm", fixtures.USER_FOLDER, "Install", "addresses.pdb")
                if os.path.exists(queued):
                    os.remove(queued)

                boxes = self.update_adding_a_line(database, '"Bob","456"')
                self.assertNotIn("Error", boxes)
                self.assertTrue(os.path.exists(queued), "queued for the next HotSync; boxes: %s" % boxes)
                self.assertEqual(fixtures.install_flag(self.registry), 1)
                records = fixtures.csv_of(queued, self.desktop.env())
                self.assertIn("Ann", records)
                self.assertIn("Bob", records)


    def test_an_update_keeps_the_design_of_a_database_with_every_field_kind(self):
        """On a default set-up ("Use info" not checked by default) the rebuilt database keeps every
        field's type, popup items, width and visibility, and the whole of a long note."""
        database = self.file("contacts.pdb")
        fixtures.every_field_kind_database(database)
        before = fixtures.fields_of(database, self.desktop.env())
        self.assertIn("items: Red, Green, Blue", before)
        queued = self.path("Palm", fixtures.USER_FOLDER, "Install", "contacts.pdb")

        boxes = self.update_adding_a_line(database, '"Bob","3","CD","Blue","0","","","","Short"')
        self.assertNotIn("Error", boxes)
        self.assertTrue(os.path.exists(queued), "queued for the next HotSync; boxes: %s" % boxes)
        self.assertEqual(fixtures.fields_of(database, self.desktop.env()), before)
        self.assertEqual(fixtures.database_name(database), "Contacts")
        records = fixtures.csv_of(queued, self.desktop.env())
        self.assertIn(fixtures.LONG_NOTE, records)
        self.assertIn("Bob", records)


class CursorTest(FerrovoTest):
    def test_the_editor_of_the_update_shows_the_normal_cursor(self):
        """Once the text is loaded the cursor over the editor is the one the editor opened by
        "Edit now" shows, not the hourglass of the conversion before it."""
        notes = self.file("notes.txt", "a line\r\n")
        program = self.ferrovo(notes)
        self.desktop.key(self.desktop.find(DIALOG), "alt+e")
        usual = self.desktop.cursor_at(self.desktop.find(EDITOR))
        stop_process(program)

        csv = self.file("addresses.csv", "Name,Phone\r\nAnn,123\r\n")
        database = self.file("addresses.pdb")
        fixtures.velconv("import", csv, database, env=self.desktop.env())
        program = self.ferrovo("/U", database)
        self.addCleanup(stop_process, program)
        shown = self.desktop.cursor_at(self.desktop.find(EDITOR, 20))
        self.assertTrue(shown == usual, "cursor %dx%d with its hot spot at %d,%d; over the editor of Edit now "
                        "%dx%d at %d,%d" % (shown[:4] + usual[:4]))


def long_line():
    return " ".join("word%02d" % n for n in range(60))


class EditorTest(FerrovoTest):
    """The editor opened by "Edit now" on a text file."""

    def setUp(self):
        super().setUp()
        self.text_file = self.file("notes.txt", "start\r\n")
        self.program = self.ferrovo(self.text_file)
        self.addCleanup(stop_process, self.program)

    def open_editor(self):
        self.desktop.key(self.desktop.find(DIALOG), "alt+e")
        return self.desktop.find(EDITOR)

    def saved(self, keys=()):
        """Presses the keys and Ctrl+S in the editor; the file's text once it has been written."""
        before = os.stat(self.text_file)
        self.desktop.script(list(keys) + [("key", "ctrl+s")])
        changed = lambda: (lambda now: (now.st_ino, now.st_mtime_ns) != (before.st_ino, before.st_mtime_ns))(
            os.stat(self.text_file))
        wait_until(changed, 5, "the file to be saved")
        with open(self.text_file, "rb") as f:
            return f.read().decode("cp1252").replace("\r\n", "\n")

    def box(self, name, key="Return"):
        """Waits for the window and presses the key in it until it has gone (a key that comes
        before the window has taken the focus is lost)."""
        box = self.desktop.find(name, 5)
        for attempt in range(3):
            try:
                self.desktop.key(box, key)
                self.desktop.gone(box, 2)
                return
            except DesktopError:
                if box not in self.desktop.windows(name):
                    return

    def find(self, text):
        return [("key", "ctrl+f"), ("window", "Find"), ("key", "ctrl+a"), ("type", text), ("key", "Return"),
                ("back",)]

    def cases(self):
        """(shortcut, text typed first, steps, the saved text or a test of it)."""
        bookmarks = [("Ctrl+Shift+%d sets bookmark %d, Ctrl+%d goes to it" % (n, n, n), "l1\nl2\nl3",
                      [("key", "ctrl+Home"), ("key", "Down"), ("key", "ctrl+shift+%d" % n), ("key", "ctrl+End"),
                       ("key", "ctrl+%d" % n), ("type", "Z")], "l1\nZl2\nl3") for n in (1, 2, 3)]
        return [
            ("Ctrl+A selects all", "one two", [("key", "ctrl+a"), ("type", "three")], "three"),
            ("Ctrl+Z undoes typing", "keep", [("type", " abc"), ("key", "ctrl+z")], lambda t: "abc" not in t),
            ("Ctrl+X cuts, Ctrl+V pastes", "cut me", [("key", "ctrl+a", "ctrl+x", "ctrl+v", "ctrl+v")],
             "cut mecut me"),
            ("Ctrl+C copies", "copy", [("key", "ctrl+a", "ctrl+c", "ctrl+End", "ctrl+v")], "copycopy"),
            ("Ctrl+D inserts the date", "", [("key", "ctrl+d")], lambda t: re.search(r"\d", t)),
            ("Ctrl+= upper case", "mixed Case", [("key", "ctrl+equal")], "MIXED CASE"),
            ("Ctrl+- lower case", "MIXED Case", [("key", "ctrl+minus")], "mixed case"),
            ("Ctrl+' word case", "hello wORLD", [("key", "ctrl+apostrophe")], "Hello WORLD"),
            ("Ctrl+T trims", "  a  \nb   ", [("key", "ctrl+t")], "a\nb"),
            ("Ctrl+O sorts the selected lines", "b\nc\na", [("key", "ctrl+a", "ctrl+o")], "a\nb\nc"),
            ("Ctrl+F finds", "abc def abc", [("key", "ctrl+Home")] + self.find("def") + [("type", "X")],
             "abc X abc"),
            ("F3 finds the next", "abc def abc",
             [("key", "ctrl+Home")] + self.find("abc") + [("key", "F3"), ("type", "Y")], "abc def Y"),
            ("Ctrl+R replaces", "a b a",
             [("key", "ctrl+Home", "ctrl+r"), ("window", "Replace"), ("key", "ctrl+a"), ("type", "a"),
              ("key", "Tab", "ctrl+a"), ("type", "x"), ("key", "Return"), ("box", "Confirm", "alt+a"),
              ("box", "Information|Confirm", "Return"), ("back",)], "x b x"),
            # End stops at the end of the display line while words wrap, at the end of the line when not.
            ("Ctrl+W switches word wrap", long_line(),
             [("key", "ctrl+Home", "End"), ("type", "A"), ("key", "ctrl+w"), ("save",), ("key", "ctrl+Home", "End"),
              ("type", "B")], lambda t: t.count("A") == 1 and t.count("B") == 1 and t.endswith("A") != t.endswith("B")),
            ("Tab indents by soft tabs", "a", [("key", "Home", "Tab")], "    a"),
            ("Shift+Tab unindents", "        a", [("key", "End", "shift+Tab")],
             lambda t: t.strip() == "a" and len(t) - len(t.lstrip()) < 8),
            # With no printer Print asks for a PDF file to print into; Escape prints nothing.
            ("Ctrl+P prints (no printer here: a PDF file is asked for)", "x",
             [("key", "ctrl+p"), ("box", "Save As|Save", "Escape"), ("back",)], "x"),
        ] + bookmarks

    def test_each_shortcut_of_the_menus_fires_its_command(self):
        editor = self.open_editor()
        for name, typed, steps, expected in self.cases():
            with self.subTest(name):
                try:
                    self.desktop.activate(editor)
                    # Keys go to the window with the focus: the editor, or a prompt it opened.
                    keys = [("key", "ctrl+a", "Delete"), ("type", typed)]
                    for step in steps:
                        if step[0] in ("key", "type"):
                            keys.append(step)
                            continue
                        self.desktop.script(keys)
                        keys = []
                        if step[0] == "window":
                            self.desktop.activate(self.desktop.find(step[1]))
                        elif step[0] == "save":
                            self.saved()
                        elif step[0] == "back":  # to the editor, once the prompt has gone
                            wait_until(lambda: not self.desktop.windows(BOXES + "|Find|Replace"), 5, "the prompt to go")
                            self.desktop.activate(editor)
                        else:
                            self.box(step[1], step[2])
                    text = self.saved(keys)
                finally:
                    # Whatever a failed step left open goes, so the next case starts in the editor.
                    for left in self.desktop.windows(BOXES + "|Find|Replace"):
                        try:
                            self.desktop.key(left, "Escape")
                        except DesktopError:
                            pass
                if callable(expected):
                    self.assertTrue(expected(text), repr(text))
                else:
                    self.assertEqual(text.rstrip("\n"), expected)

        with self.subTest("Ctrl+] grows, Ctrl+[ shrinks, F9 fixed font, Alt+X exits"):
            self.desktop.key(editor, "ctrl+bracketright", "ctrl+bracketright", "ctrl+bracketleft", "F9", "alt+x")
            self.desktop.gone(editor)
            self.assertEqual(self.registry.setting("FontSize"), "11")
            self.assertEqual(self.registry.setting("FontFixed"), "1")


class WindowPlaceTest(FerrovoTest):
    def test_the_editor_opens_where_it_was_closed(self):
        self.text_file = self.file("notes.txt", "start\r\n")
        program = self.ferrovo(self.text_file)
        self.addCleanup(stop_process, program)
        frames, saved = [], []
        for opening in range(3):
            self.desktop.key(self.desktop.find(DIALOG), "alt+e")
            editor = self.desktop.find(EDITOR)
            frames.append(self.desktop.frame(editor)[0])
            self.desktop.key(editor, "alt+x")
            self.desktop.gone(editor)
            saved.append(wait_until(lambda: self.registry.setting("Editfrm Position"), what="the saved place"))
        self.assertEqual(len(set(saved)), 1, "saved places %s" % saved)
        self.assertEqual(len(set(frames[1:])), 1, "frames on the screen %s" % frames)
        left, top = [int(n) for n in saved[-1].split(",")[:2]]
        self.assertEqual((left, top), frames[-1], "the saved place is where the frame stood")

    def test_the_tab_size_prompt_opens_where_it_was_closed(self):
        self.text_file = self.file("notes.txt", "start\r\n")
        program = self.ferrovo(self.text_file)
        self.addCleanup(stop_process, program)
        self.desktop.key(self.desktop.find(DIALOG), "alt+e")
        editor = self.desktop.find(EDITOR)
        frames, saved = [], []
        for opening in range(3):
            self.desktop.key(editor, "alt+e", "b", "t")  # Edit, Tabs, Tab Size...
            prompt = self.desktop.find("Tab Size")
            frames.append(self.desktop.frame(prompt)[0])
            self.desktop.key(prompt, "Escape")
            self.desktop.gone(prompt)
            saved.append(wait_until(lambda: self.registry.setting("Findfrm Position"), what="the saved place"))
        self.assertEqual(len(set(saved)), 1, "saved places %s" % saved)
        self.assertEqual(len(set(frames[1:])), 1, "frames on the screen %s" % frames)


if __name__ == "__main__":
    unittest.main()
