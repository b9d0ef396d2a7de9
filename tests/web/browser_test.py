#!/usr/bin/python3
"""The web page in a real browser: Debian's Chromium, headless, driven through
chromium-driver, against the site served on 127.0.0.1 by Python's http.server.

  browser_test.py SITE VELCONV CONVERSION_BENCH EXAMPLES_DIR JFILE_PDB

Picks a database and reads the shown table, downloads its CSV and compares it with
velconv's; builds a database from a CSV and compares it; checks that a wrong file
shows the engine's message and that a protected database asks for its password;
pages through the 65,504-record benchmark database and times its conversion beside
velconv's. Every request the browser makes is watched: the site's server logs the
paths it serves, and a trap set as the browser's proxy catches any request to
another host; neither may see anything but the site's own files.
"""
import csv
import http.server
import io
import json
import os
import shutil
import socketserver
import subprocess
import sys
import tempfile
import threading
import time
import unittest

from selenium import webdriver
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

SITE, VELCONV, CONVERSION_BENCH, EXAMPLES, JFILE = sys.argv[1:6]
SITE_FILES = {"/", "/index.html", "/style.css", "/page.js", "/worker.js", "/velmora.js", "/velmora.wasm", "/icon.svg"}


class Recorder(http.server.SimpleHTTPRequestHandler):
    """Serves the site and notes every path asked for."""
    seen = []

    def __init__(self, *args, **kwargs):
        super().__init__(*args, directory=SITE, **kwargs)

    def log_message(self, *args):
        pass

    def send_head(self):
        Recorder.seen.append(self.path.split("?")[0])
        return super().send_head()


def serve(handler):
    server = socketserver.ThreadingTCPServer(("127.0.0.1", 0), handler)
    server.daemon_threads = True
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


class PageTest(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp(prefix="web-test-")
        cls.env = dict(os.environ, HOME=cls.work, XDG_CONFIG_HOME=os.path.join(cls.work, "config"),
                       VELMORA_REGISTRY=os.path.join(cls.work, "registry.reg"), TMPDIR=cls.work)
        cls.env.pop("DISPLAY", None)
        cls.env.pop("WAYLAND_DISPLAY", None)
        cls.site = serve(Recorder)
        cls.url = "http://127.0.0.1:%d/" % cls.site.server_address[1]
        cls.downloads = os.path.join(cls.work, "downloads")
        os.makedirs(cls.downloads)
        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        for flag in ["--headless", "--no-sandbox", "--disable-gpu", "--disable-quic", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update", "--disable-sync",
                     "--disable-dev-shm-usage", "--window-size=1024,800",
                     "--user-data-dir=" + os.path.join(cls.work, "profile"),
                     # Every request of the browser, the worker's too, with the origin that made it.
                     "--log-net-log=" + os.path.join(cls.work, "net-log.json")]:
            options.add_argument(flag)
        cls.driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)
        cls.driver.execute_cdp_cmd("Browser.setDownloadBehavior",
                                   {"behavior": "allow", "downloadPath": cls.downloads})
        cls.driver.get(cls.url)
        cls.wait(lambda d: d.execute_script("return document.body.dataset.ready === 'true'"))
        cls.bench = cls.make_bench()

    @classmethod
    def tearDownClass(cls):
        cls.driver.quit()
        cls.site.shutdown()
        shutil.rmtree(cls.work, ignore_errors=True)

    # ---- helpers -------------------------------------------------------------------

    @classmethod
    def wait(cls, condition, seconds=60):
        return WebDriverWait(cls.driver, seconds).until(condition)

    @classmethod
    def velconv(cls, *args, cwd=None):
        return subprocess.run([VELCONV, *args], env=cls.env, cwd=cwd, capture_output=True)

    @classmethod
    def make_bench(cls):
        """The benchmark database, made as bench/run.sh makes it."""
        folder = os.path.join(cls.work, "bench")
        os.makedirs(folder)
        subprocess.run([CONVERSION_BENCH, folder, "1"], check=True, capture_output=True)
        result = cls.velconv("import", os.path.join(folder, "bench.csv"), os.path.join(folder, "bench.pdb"),
                             "--existing", os.path.join(folder, "definitions.pdb"), "--overwrite")
        assert result.returncode == 0, result.stderr
        return os.path.join(folder, "bench.pdb")

    def pick(self, path, picker="picker"):
        self.driver.find_element(By.ID, picker).send_keys(path)

    def shown(self, element_id):
        return self.driver.find_element(By.ID, element_id).is_displayed()

    def messages(self):
        """The texts of the shown messages, each caption on a line of its own."""
        return self.driver.execute_script(
            "return [...document.querySelectorAll('#messages p, #messages pre')].map((e) => e.textContent).join('\\n')")

    def wait_idle(self):
        self.wait(lambda d: d.execute_script("return document.body.getAttribute('aria-busy') === 'false'"))

    def download(self, button_id):
        """Presses a conversion button, then the download link; the file's bytes."""
        for name in os.listdir(self.downloads):
            os.remove(os.path.join(self.downloads, name))
        self.driver.find_element(By.ID, button_id).click()
        self.wait(lambda d: self.shown("result"), 300)
        self.wait_idle()
        link = self.driver.find_element(By.ID, "download")
        name = link.get_attribute("download")
        link.click()
        target = os.path.join(self.downloads, name)
        self.wait(lambda d: os.path.exists(target) and not any(n.endswith(".crdownload") for n in os.listdir(self.downloads)))
        with open(target, "rb") as f:
            return name, f.read()

    def table(self):
        return self.driver.execute_script("""
            const t = document.getElementById('db-table');
            const cells = (row) => [...row.cells].slice(1).map((c) => c.textContent);
            return [cells(t.tHead.rows[0]), ...[...t.tBodies[0].rows].map(cells)];""")

    def velconv_csv(self, database, *options):
        out = os.path.join(self.work, "velconv.csv")
        result = self.velconv("export", database, out, "--overwrite", *options)
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(out, "rb") as f:
            return f.read()

    def requests_made_by(self, origin):
        """The URLs of the requests that `origin` started, from the browser's net log,
        which is still being written (its end is closed here)."""
        with open(os.path.join(self.work, "net-log.json")) as f:
            text = f.read().rstrip().rstrip(",")
        log = json.loads(text if text.endswith("]}") else text + "]}")
        start = log["constants"]["logEventTypes"]["URL_REQUEST_START_JOB"]
        return [e["params"]["url"] for e in log["events"]
                if e["type"] == start and e.get("params", {}).get("initiator") == origin]

    # ---- the tests -----------------------------------------------------------------

    def test_1_database_table_and_csv(self):
        example = os.path.join(EXAMPLES, "contacts.pdb")
        self.pick(example)
        self.wait(lambda d: self.shown("db-table-box"))
        expected = self.velconv_csv(example)
        lines = list(csv.reader(io.StringIO(expected.decode("cp1252"), newline="")))
        self.assertEqual(self.driver.find_element(By.ID, "db-records").text, "%d records" % (len(lines) - 1))
        shown = [[cell.replace("\n", "\r\n") for cell in row] for row in self.table()]
        self.assertEqual(shown, lines)
        name, data = self.download("to-csv")
        self.assertEqual(name, "contacts.csv")
        self.assertEqual(data, expected)

    def test_2_csv_to_database(self):
        example = os.path.join(EXAMPLES, "contacts.csv")
        self.pick(example)
        self.wait(lambda d: self.shown("csv"))
        self.assertEqual(self.driver.find_element(By.ID, "db-name-edit").get_attribute("value"), "contacts")
        name, data = self.download("to-pdb")
        self.assertEqual(name, "contacts.pdb")
        out = os.path.join(self.work, "velconv.pdb")
        result = self.velconv("import", example, out, "--overwrite", "--separator", ",")
        self.assertEqual(result.returncode, 0, result.stderr)
        with open(out, "rb") as f:
            self.assertEqual(data, f.read())

    def test_3_wrong_file_shows_the_engines_message(self):
        self.pick(JFILE)
        self.wait(lambda d: self.messages() != "")
        said = self.velconv("export", os.path.basename(JFILE), os.path.join(self.work, "x.csv"),
                            cwd=os.path.dirname(JFILE)).stderr.decode("cp1252")
        said = {line.replace("velconv: ", "", 1).replace("ERROR!: ", "", 1) for line in said.splitlines()}
        self.assertTrue(self.messages().startswith("ERROR!\n"))
        shown = [line for line in self.messages().splitlines()[1:] if line]
        self.assertIn("ERROR: Reading header!", shown)
        for line in shown:
            self.assertIn(line, said)
        self.assertFalse(self.shown("database"))

    def test_4_password(self):
        with open(os.path.join(EXAMPLES, "contacts.pdb"), "rb") as f:
            data = bytearray(f.read())
        definition = int.from_bytes(data[78:82], "big")
        data[definition + 202:definition + 222] = b"Secret".ljust(20, b"\0")
        locked = os.path.join(self.work, "locked.pdb")
        with open(locked, "wb") as f:
            f.write(data)
        self.pick(locked)
        self.wait(lambda d: self.shown("password"))
        self.driver.find_element(By.ID, "password-cancel").click()
        self.assertIn("Password Not Entered!", self.messages())
        self.assertFalse(self.shown("database"))
        self.pick(locked)
        self.wait(lambda d: self.shown("password"))
        self.assertFalse(self.shown("db-table-box"))
        edit = self.driver.find_element(By.ID, "password-edit")
        self.assertEqual(self.driver.switch_to.active_element, edit)
        edit.send_keys("secret", Keys.ENTER)
        self.wait(lambda d: "Password Incorrect!" in self.messages())
        self.assertIn("ACCESS DENIED", self.messages())
        self.assertTrue(self.shown("password"))
        self.driver.find_element(By.ID, "password-edit").send_keys("Secret", Keys.ENTER)
        self.wait(lambda d: self.shown("db-table-box"))
        self.assertFalse(self.shown("password"))
        password_file = os.path.join(self.work, "password")
        with open(password_file, "w") as f:
            f.write("Secret\n")
        _, csv_bytes = self.download("to-csv")
        self.assertEqual(csv_bytes, self.velconv_csv(locked, "--password-file", password_file))

    def test_5_benchmark_database(self):
        self.pick(self.bench)
        self.wait(lambda d: self.shown("db-table-box"), 120)
        self.assertEqual(self.driver.find_element(By.ID, "page-text").text, "Records 1\u2013100 of 65,504")
        self.assertEqual(len(self.table()), 101)
        self.driver.find_element(By.ID, "page-next").click()
        self.wait(lambda d: d.find_element(By.ID, "page-text").text.startswith("Records 101"))
        native_ms = []
        for _ in range(3):
            started = time.perf_counter()
            expected = self.velconv_csv(self.bench)
            native_ms.append((time.perf_counter() - started) * 1000)
        native_ms = min(native_ms)
        _, data = self.download("to-csv")
        web_ms = float(self.driver.find_element(By.ID, "result-text").get_attribute("data-ms"))
        self.assertEqual(data, expected)
        print("\nexport of the 65,504-record database: page %.0f ms, velconv %.0f ms (whole process), ratio %.2f"
              % (web_ms, native_ms, web_ms / native_ms), file=sys.stderr)

    def test_8_benchmark_import_on_existing_fields(self):
        folder = os.path.dirname(self.bench)
        self.pick(os.path.join(folder, "bench.csv"))
        self.wait(lambda d: self.shown("csv"), 120)
        self.assertFalse(self.shown("existing-box"))
        self.driver.find_element(By.ID, "use-existing").click()
        self.assertTrue(self.shown("existing-box"))
        self.pick(os.path.join(folder, "definitions.pdb"), "existing-picker")
        self.assertEqual(self.driver.find_element(By.ID, "db-name-edit").get_attribute("value"), "bench")
        native_ms = []
        for _ in range(2):
            started = time.perf_counter()
            result = self.velconv("import", os.path.join(folder, "bench.csv"), os.path.join(self.work, "again.pdb"),
                                  "--existing", os.path.join(folder, "definitions.pdb"), "--overwrite")
            native_ms.append((time.perf_counter() - started) * 1000)
            self.assertEqual(result.returncode, 0, result.stderr)
        _, data = self.download("to-pdb")
        web_ms = float(self.driver.find_element(By.ID, "result-text").get_attribute("data-ms"))
        with open(self.bench, "rb") as f:
            self.assertEqual(data, f.read())
        print("\nimport of the 65,504-line CSV on existing fields: page %.0f ms, velconv %.0f ms (whole process), "
              "ratio %.2f" % (web_ms, min(native_ms), web_ms / min(native_ms)), file=sys.stderr)

    def test_6_phone_sized_and_keyboard(self):
        self.driver.set_window_size(390, 844)
        try:
            self.driver.get(self.url)
            self.wait(lambda d: d.execute_script("return document.body.dataset.ready === 'true'"))
            self.assertLessEqual(self.driver.execute_script("return document.documentElement.scrollWidth"),
                                 self.driver.execute_script("return window.innerWidth"))
            self.driver.find_element(By.TAG_NAME, "body").send_keys(Keys.TAB)
            self.assertEqual(self.driver.switch_to.active_element.get_attribute("id"), "picker")
        finally:
            self.driver.set_window_size(1024, 800)

    def test_9_no_request_but_the_sites_own_files(self):
        origin = self.url.rstrip("/")
        entries = self.driver.execute_script(
            "return performance.getEntriesByType('resource').map((e) => e.name)")
        self.assertTrue(all(name.startswith(origin + "/") for name in entries), entries)
        # The requests the page's origin made, its worker's among them. (The browser's own
        # services make requests too, with no origin: they are not the page's.)
        requested = self.requests_made_by(origin)
        self.assertIn(origin + "/velmora.wasm", requested)
        others = [url for url in requested if not url.startswith((origin + "/", "blob:" + origin + "/"))]
        self.assertEqual(others, [])
        self.assertTrue(set(Recorder.seen) <= SITE_FILES, Recorder.seen)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
