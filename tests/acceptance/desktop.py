"""A private X desktop for acceptance tests: Xvfb on a display it picks itself, openbox
as the window manager, the programs started with a home of their own, real key
presses from xdotool, and every process gone again when the test ends, whatever
happened."""
import ctypes
import os
import re
import select
import shutil
import signal
import subprocess
import tempfile
import time

# Keys are never repeated by the server (-r): a slow machine holding a key down must
# not type it twice.
# A wait that does not end within this many seconds is a failure, not a hang.
TIMEOUT = 10

BIN = os.environ.get("VELMORA_BIN", os.path.join(os.path.dirname(__file__), "..", "..", "build", "bin"))


class DesktopError(AssertionError):
    pass


class CursorImage(ctypes.Structure):
    """XFixesCursorImage."""
    _fields_ = [("x", ctypes.c_short), ("y", ctypes.c_short), ("width", ctypes.c_ushort),
                ("height", ctypes.c_ushort), ("xhot", ctypes.c_ushort), ("yhot", ctypes.c_ushort),
                ("cursor_serial", ctypes.c_ulong), ("pixels", ctypes.POINTER(ctypes.c_ulong)),
                ("atom", ctypes.c_ulong), ("name", ctypes.c_char_p)]


def wait_until(condition, timeout=TIMEOUT, what="the condition", interval=0.05):
    """Polls condition until it gives a true value, which is returned."""
    end = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > end:
            raise DesktopError("timed out after %gs waiting for %s" % (timeout, what))
        time.sleep(interval)


class Desktop:
    """Xvfb and openbox, started by start() and stopped by stop()."""

    def __init__(self, root, size="1280x1024"):
        self.root = root
        self.size = size
        self.processes = []
        self.display = None

    def start(self):
        read_end, write_end = os.pipe()
        try:
            self._spawn(["Xvfb", "-displayfd", str(write_end), "-screen", "0", self.size + "x24",
                         "-nolisten", "tcp", "-noreset", "-r", "-ardelay", "30000"], pass_fds=(write_end,), log="xvfb.log")
        finally:
            os.close(write_end)
        # Xvfb writes the number and then a line end; closing the pipe before the line
        # end arrives would end the server.
        number, end = b"", time.monotonic() + TIMEOUT
        while not number.endswith(b"\n") and select.select([read_end], [], [], max(0, end - time.monotonic()))[0]:
            piece = os.read(read_end, 64)
            if not piece:
                break
            number += piece
        os.close(read_end)
        number = number.decode().strip()
        if not number.isdigit():
            raise DesktopError("Xvfb did not report a display: " + self.log("xvfb.log"))
        self.display = ":" + number
        self._spawn(["openbox", "--sm-disable"], env=self.env(), log="openbox.log")
        wait_until(lambda: "window id" in self.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], check=False),
                   what="openbox to manage the display")

    def stop(self):
        for process in reversed(self.processes):
            stop_process(process)
        self.processes = []

    def env(self, extra=None):
        env = {k: v for k, v in os.environ.items() if not k.startswith("QT_")}
        env.update({"DISPLAY": self.display, "HOME": os.path.join(self.root, "home"),
                    "XDG_CONFIG_HOME": os.path.join(self.root, "config"),
                    "XDG_DATA_HOME": os.path.join(self.root, "data"),
                    "XDG_CACHE_HOME": os.path.join(self.root, "cache"),
                    "XDG_RUNTIME_DIR": os.path.join(self.root, "runtime"),
                    "VELMORA_REGISTRY": os.path.join(self.root, "config", "registry.reg"),
                    "TMPDIR": os.path.join(self.root, "tmp"),
                    "QT_QPA_PLATFORM": "xcb", "LANG": "C.UTF-8", "LC_ALL": "C.UTF-8"})
        env.pop("WAYLAND_DISPLAY", None)
        env.update(extra or {})
        for name in ("home", "config", "data", "cache", "runtime", "tmp"):
            os.makedirs(os.path.join(self.root, name), mode=0o700, exist_ok=True)
        return env

    def _spawn(self, args, env=None, log=None, pass_fds=()):
        out = open(os.path.join(self.root, log), "ab") if log else subprocess.DEVNULL
        process = subprocess.Popen(args, env=env, stdin=subprocess.DEVNULL, stdout=out, stderr=subprocess.STDOUT,
                                   pass_fds=pass_fds, start_new_session=True)
        if log:
            out.close()
        process.log = log
        self.processes.append(process)
        return process

    def log(self, name):
        try:
            with open(os.path.join(self.root, name), errors="replace") as f:
                return f.read()[-4000:]
        except OSError:
            return ""

    def launch(self, args, extra_env=None, log="program.log"):
        """Starts a program on this desktop; it is ended with the desktop at the latest."""
        return self._spawn(args, env=self.env(extra_env), log=log)

    def run(self, args, check=True, timeout=TIMEOUT):
        result = subprocess.run(args, env=self.env(), stdin=subprocess.DEVNULL, capture_output=True,
                                timeout=timeout)
        if check and result.returncode != 0:
            raise DesktopError("%s failed: %s" % (" ".join(args), result.stderr.decode(errors="replace")))
        return result.stdout.decode(errors="replace")

    # Windows

    def find(self, name, timeout=TIMEOUT):
        """The newest visible window whose whole title is name (a regular expression)."""
        try:
            return wait_until(lambda: (self.windows(name) or [None])[-1], timeout, "a window %r" % name, 0.1)
        except DesktopError:
            raise DesktopError("no window %r within %gs; windows: %s" % (name, timeout, self.titles())) from None

    def search(self, name):
        """The visible windows whose whole title is name, or None when xdotool failed on a
        window that went while it looked."""
        result = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^(%s)$" % name], env=self.env(),
                                stdin=subprocess.DEVNULL, capture_output=True, timeout=TIMEOUT)
        return None if b"BadWindow" in result.stderr else result.stdout.decode().split()

    def windows(self, name):
        return self.search(name) or []

    def titles(self):
        names = [self.run(["xdotool", "getwindowname", w], check=False).strip() for w in self.windows(".*")]
        return [n for n in names if n]

    def gone(self, window, timeout=TIMEOUT):
        wait_until(lambda: (lambda now: now is not None and window not in now)(self.search(".*")),
                   timeout, "window %s to go" % window)

    def activate(self, window):
        if self.activewindow() == window:
            return
        self.run(["xdotool", "windowactivate", "--sync", window])
        wait_until(lambda: self.run(["xdotool", "getactivewindow"], check=False).strip() == window,
                   what="window %s to have the focus" % window)

    def activewindow(self):
        return self.run(["xdotool", "getactivewindow"], check=False).strip()

    def press(self, *keys):
        """Presses keys in whatever window has the focus."""
        self.run(["xdotool", "key", "--delay", "20"] + list(keys))

    def key(self, window, *keys):
        """Presses keys (xdotool names) in the window, which gets the focus first."""
        self.activate(window)
        # Not with --window: xdotool fails on a window that one of the keys closed.
        self.press(*keys)

    def type(self, window, text):
        """Types text into the window (None: the one with the focus); each line feed is a
        press of Enter."""
        if window:
            self.activate(window)
        for n, line in enumerate(text.split("\n")):
            if n:
                self.press("Return")
            if line:
                self.run(["xdotool", "type", "--delay", "5", line])

    def script(self, steps):
        """Keys and texts for the window with the focus, in one run of xdotool: ("key", name, ...)
        presses keys, ("type", text) types a text (each line feed a press of Enter)."""
        lines = []
        for step in steps:
            if step[0] == "key":
                lines.append("key --delay 20 " + " ".join(step[1:]))
                continue
            for n, line in enumerate(step[1].split("\n")):
                if n:
                    lines.append("key Return")
                if line:
                    assert '"' not in line and "\\" not in line and "'" not in line, "xdotool scripts cannot type " + line
                    lines.append('type --delay 5 "%s"' % line)
        result = subprocess.run(["xdotool", "-"], input="\n".join(lines).encode() + b"\n", env=self.env(),
                                capture_output=True, timeout=TIMEOUT * 3)
        if result.returncode != 0:
            raise DesktopError("xdotool script failed: %s" % result.stderr.decode(errors="replace"))

    def close_box(self, window):
        """The window manager's close (Alt+F4 in openbox), as the frame's close box does."""
        self.activate(window)
        self.run(["xdotool", "key", "alt+F4"])

    def frame(self, window):
        """(left, top) of the window's frame and (left, top, width, height) of its client area."""
        info = self.run(["xwininfo", "-id", window])
        value = lambda label: int(re.search(label + r":\s+(-?\d+)", info).group(1))
        left, top = value("Absolute upper-left X"), value("Absolute upper-left Y")
        border_x, border_y = value("Relative upper-left X"), value("Relative upper-left Y")
        return (left - border_x, top - border_y), (left, top, value("Width"), value("Height"))

    def cursor_at(self, window, settle=3):
        """The picture of the mouse cursor with the pointer at the middle of the window, once
        the program has set it: the same picture twice in a row, other than the cursor outside
        any window (an animated one is given as it stands after settle seconds)."""
        self.move_pointer(1, 1)
        outside = self.cursor()
        left, top, width, height = self.frame(window)[1]
        self.move_pointer(left + width // 2, top + height // 2)
        last, end = None, time.monotonic() + settle
        while time.monotonic() < end:
            now = self.cursor()
            if now == last and now != outside:
                return now
            last = now
            time.sleep(0.1)
        return last

    def move_pointer(self, x, y):
        # Not with --sync: xdotool would wait for ever when the pointer stands there already.
        self.run(["xdotool", "mousemove", str(x), str(y)])
        wait_until(lambda: self.run(["xdotool", "getmouselocation"]).startswith("x:%d y:%d " % (x, y)),
                   what="the pointer to move")

    def cursor(self):
        """The cursor the display shows now: its size, hot spot and pixels."""
        x11, xfixes = ctypes.CDLL("libX11.so.6"), ctypes.CDLL("libXfixes.so.3")
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        x11.XFree.argtypes = [ctypes.c_void_p]
        xfixes.XFixesGetCursorImage.restype = ctypes.POINTER(CursorImage)
        xfixes.XFixesGetCursorImage.argtypes = [ctypes.c_void_p]
        display = x11.XOpenDisplay(self.display.encode())
        if not display:
            raise DesktopError("cannot open " + self.display)
        try:
            image = xfixes.XFixesGetCursorImage(display)
            if not image:
                raise DesktopError("no cursor image")
            c = image.contents
            picture = (c.width, c.height, c.xhot, c.yhot, tuple(c.pixels[i] for i in range(c.width * c.height)))
            x11.XFree(image)
            return picture
        finally:
            x11.XCloseDisplay(display)

    def screenshot(self, name):
        """A picture of the whole screen beside the test's files, for looking at failures."""
        path = os.path.join(self.root, name + ".png")
        if not shutil.which("import"):  # ImageMagick is not needed to run the tests
            return ""
        self.run(["import", "-window", "root", path], check=False, timeout=30)
        return path


def stop_process(process, grace=3):
    """Ends a process started here and everything it started, by its process group."""
    if process.poll() is None:
        for sig, wait in ((signal.SIGTERM, grace), (signal.SIGKILL, grace)):
            try:
                os.killpg(process.pid, sig)
            except ProcessLookupError:
                break
            try:
                process.wait(wait)
                break
            except subprocess.TimeoutExpired:
                continue
    else:
        try:
            os.killpg(process.pid, signal.SIGKILL)  # children it left behind
        except (ProcessLookupError, PermissionError):
            pass


def wait_exit(process, timeout=TIMEOUT):
    try:
        return process.wait(timeout)
    except subprocess.TimeoutExpired:
        raise DesktopError("the program still runs %gs later" % timeout) from None


class DesktopTest:
    """Mixin for unittest.TestCase: a fresh folder and desktop per test; the screen is kept as
    failure.png and the logs are printed when the test fails. KEEP=1 keeps the folder."""

    def setUp(self):
        self.root = tempfile.mkdtemp(prefix="velmora-acceptance-")
        self.desktop = Desktop(self.root)
        self.addCleanup(self._cleanup)
        self.desktop.start()

    def _cleanup(self):
        # The outcome's own success flag reads true inside a clean-up; its result knows.
        result = getattr(getattr(self, "_outcome", None), "result", None)
        failed = result is None or any(t is self or getattr(t, "test_case", None) is self
                                       for t, _ in result.failures + result.errors)
        if failed and self.desktop.display:
            out = os.environ.get("VELMORA_ACCEPTANCE_OUT", self.root)
            os.makedirs(out, exist_ok=True)
            shot = self.desktop.screenshot("failure")
            kept = os.path.join(out, self.id().rsplit(".", 2)[-2] + "." + self._testMethodName + ".png")
            if os.path.exists(shot) and out != self.root:
                shutil.copy(shot, kept)
            print("\n%s failed; windows then: %s; screen: %s" % (self.id(), self.desktop.titles(), kept))
            for log in dict.fromkeys(p.log for p in self.desktop.processes if p.log != "xvfb.log"):
                print("--- %s ---\n%s" % (log, self.desktop.log(log)))
        self.desktop.stop()
        if os.environ.get("KEEP"):
            print("files kept in " + self.root)
        else:
            shutil.rmtree(self.root, ignore_errors=True)

    def path(self, *parts):
        return os.path.join(self.root, *parts)
