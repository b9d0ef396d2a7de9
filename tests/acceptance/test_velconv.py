"""velconv on the private desktop: a batch into an output folder whose outputs exist asks
each overwrite question in a window on the program's main thread, and ends once they are
answered."""
import os
import unittest

import fixtures
from desktop import DesktopTest, wait_exit


class VelconvBatchTest(DesktopTest, unittest.TestCase):
    def test_a_batch_asks_its_questions_in_windows_and_ends(self):
        inputs = []
        for name in ("ann", "bob", "cy"):
            inputs.append(self.path(name + ".csv"))
            with open(inputs[-1], "w") as f:
                f.write("Name\r\n%s\r\n" % name)
        out = self.path("out")
        fixtures.velconv("import", *inputs, "--output-dir", out, env=self.desktop.env())
        program = self.desktop.launch([os.path.join(fixtures.BIN, "velconv"), "import"] + inputs +
                                      ["--output-dir", out], log="velconv.log")
        for _ in inputs:
            box = self.desktop.find("Question", timeout=30)
            self.desktop.key(box, "Return")
            self.desktop.gone(box)
        self.assertEqual(wait_exit(program, 60), 0, self.desktop.log("velconv.log"))
        self.assertEqual(fixtures.velconv("export", os.path.join(out, "bob.pdb"), "-", env=self.desktop.env()),
                         "Name\r\nbob\r\n")


if __name__ == "__main__":
    unittest.main()
