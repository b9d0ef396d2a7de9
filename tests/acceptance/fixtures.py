"""What the programs find on a user's machine: the registry file, a HotSync user with its
folder, Ferrovo's settings, and small databases made with the build's own converters."""
import os
import re
import struct
import subprocess

from desktop import BIN

US_ROBOTICS = r"HKEY_CURRENT_USER\Software\U.S. Robotics\Pilot Desktop"
FERROVO = r"HKEY_CURRENT_USER\Software\Norrik\Ferrovo"
SETTINGS = FERROVO + r"\Settings"
USER, USER_FOLDER, USER_ID = "Smith J", "SmithJ", 12345


class Registry:
    """The registry file the programs share (VELMORA_REGISTRY), read and written as text."""

    def __init__(self, path):
        self.path = path

    def read(self):
        keys, key = {}, None
        if not os.path.exists(self.path):
            return keys
        with open(self.path, encoding="cp1252") as f:
            for line in f.read().splitlines():
                if line.startswith("[") and line.endswith("]"):
                    key = keys.setdefault(line[1:-1], {})
                    continue
                m = re.match(r'^(?:"((?:[^"\\]|\\.)*)"|@)=(?:"((?:[^"\\]|\\.)*)"|dword:([0-9a-fA-F]{8}))$', line)
                if key is not None and m:
                    unescape = lambda s: re.sub(r"\\(.)", r"\1", s)
                    name = unescape(m.group(1) or "")
                    key[name] = unescape(m.group(2)) if m.group(3) is None else int(m.group(3), 16)
        return keys

    def write(self, keys):
        quote = lambda s: '"' + s.replace("\\", "\\\\").replace('"', '\\"') + '"'
        lines = ["REGEDIT4", ""]
        for key, values in keys.items():
            lines.append("[%s]" % key)
            for name, value in values.items():
                shown = "dword:%08x" % value if isinstance(value, int) else quote(value)
                lines.append("%s=%s" % ("@" if name == "" else quote(name), shown))
            lines.append("")
        os.makedirs(os.path.dirname(self.path), exist_ok=True)
        with open(self.path, "w", encoding="cp1252", newline="\r\n") as f:
            f.write("\n".join(lines) + "\n")
        os.chmod(self.path, 0o600)

    def set(self, key, name, value):
        keys = self.read()
        keys.setdefault(key, {})[name] = value
        self.write(keys)

    def get(self, key, name, default=None):
        return self.read().get(key, {}).get(name, default)

    def setting(self, name, default=None):
        return self.get(SETTINGS, name, default)


def hotsync_user(registry, desktop_folder):
    """One HotSync user, "Smith J" in the folder SmithJ, as the desktop software leaves it."""
    os.makedirs(os.path.join(desktop_folder, USER_FOLDER), exist_ok=True)
    registry.set(US_ROBOTICS + r"\Core", "Path", desktop_folder)
    registry.set(US_ROBOTICS + r"\Preferences", "LastUserName", USER)
    registry.set(US_ROBOTICS + r"\HotSync Manager", "", "")
    users = (b"\x01" + b"\0" * 12 + struct.pack("<I", USER_ID) + bytes([len(USER)]) + USER.encode() +
             bytes([len(USER_FOLDER)]) + USER_FOLDER.encode() + b"\0")
    with open(os.path.join(desktop_folder, "users.dat"), "wb") as f:
        f.write(users)


def install_flag(registry):
    return registry.get(US_ROBOTICS + r"\HotSync Manager", "Install%d" % USER_ID)


def ferrovo_set_up(registry, **settings):
    """Ferrovo after its first-use set-up, with the build's converters."""
    values = {"Setup": "1", "Control": "1", "ConvPath": os.path.abspath(BIN)}
    values.update({k: str(v) for k, v in settings.items()})
    for name, value in values.items():
        registry.set(SETTINGS, name, value)


def register_own_installer(registry):
    """Ferrovo registered as the install tool (the open command of .pdb files)."""
    registry.set(r"HKEY_CLASSES_ROOT\pdbFile\Shell\open\command", "",
                 '"%s" /I "%%1"' % os.path.abspath(os.path.join(BIN, "ferrovo")))


def velconv(*args, env=None):
    """The console converter of the build; its output when it succeeds."""
    result = subprocess.run([os.path.join(BIN, "velconv")] + list(args) + ["--console"], env=env,
                            capture_output=True, timeout=30)
    if result.returncode != 0:
        raise AssertionError("velconv %s: %s" % (" ".join(args), (result.stdout + result.stderr).decode()))
    return result.stdout.decode(errors="replace")


def csv_of(database, env=None):
    """The database's records as CSV text, by the build's velconv."""
    out = database + ".check.csv"
    velconv("export", database, out, env=env)
    with open(out, "rb") as f:
        text = f.read().decode("cp1252")
    os.remove(out)
    return text


def database_name(database):
    """The name in a Palm database's header (31 characters at most, Windows-1252)."""
    with open(database, "rb") as f:
        return f.read(32).split(b"\0")[0].decode("cp1252")


def type_and_creator(database):
    with open(database, "rb") as f:
        return f.read(68)[60:68].decode("latin-1")
