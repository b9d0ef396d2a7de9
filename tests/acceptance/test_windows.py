"""The windows' own measurements on the private desktop (the Qt programs beside this
file's build), at the normal scale and at twice it."""
import os
import unittest

from desktop import DesktopTest, wait_exit

PROBES = os.environ.get("VELMORA_PROBES", os.path.join(os.path.dirname(__file__), "..", "..", "build", "tests",
                                                       "acceptance"))


class ProbeTest(DesktopTest):
    def probe(self, name, scale):
        log = "%s-%s.log" % (name, scale)
        program = self.desktop.launch([os.path.join(PROBES, name)], {"QT_SCALE_FACTOR": scale}, log=log)
        status = wait_exit(program, 60)
        self.assertEqual(status, 0, "%s at scale %s:\n%s" % (name, scale, self.desktop.log(log)))


class FerrovoWindowsTest(ProbeTest, unittest.TestCase):
    def test_no_text_of_the_dialog_the_options_or_the_editor_status_is_cut(self):
        for scale in ("1", "2"):
            with self.subTest(scale=scale):
                self.probe("acceptance_ferrovo_windows", scale)


class VelconvWindowTest(ProbeTest, unittest.TestCase):
    def test_the_status_and_the_view_on_a_desktop(self):
        self.probe("acceptance_velconv_windows", "1")


if __name__ == "__main__":
    unittest.main()
