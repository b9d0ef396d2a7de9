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


# One field of each kind a user designs on the handheld: (type code, name, column width).
EVERY_FIELD_KIND = [(1, "Name", 61), (2, "Count", 31), (3, "Code", 27), (4, "Colour", 43), (5, "Done", 19),
                    (6, "Id", 23), (8, "Due", 47), (9, "At", 37), (12, "Notes", 83)]
LONG_NOTE = "A note far longer than thirty-four characters, kept whole."


def every_field_kind_database(path, name="Contacts"):
    """A Velmora database designed on the handheld, written byte by byte: a field of every
    kind (the popup with its items Red, Green and Blue), widths of its own, one record."""
    be16, be32 = (lambda v: struct.pack(">H", v)), (lambda v: struct.pack(">I", v))
    block = be16(0) + be16(0) + b"\0" * 80 + be32(0) + be32(65000)
    definition = be32(10) + block + block + b"\xff\x01" * 4 + be16(31) + be16(0) + be16(0) + b"\0" * 20
    for f in range(30):
        kind, field, width = EVERY_FIELD_KIND[f] if f < len(EVERY_FIELD_KIND) else (0, "Field %d" % (f + 1), 58)
        definition += (be16(kind) + be16(40) + be16(0) + be16(width) + be16(1) + be16(0) + b"\0\0" + b"\0" * 20 +
                        be16(0xFFFF) + field.encode("cp1252").ljust(20, b"\0"))
    definition += be16(0xFFFF) + b"\0" * 36 + be16(0) * 4 + bytes(range(30)) + b"\0" * 60
    assert len(definition) == 2038
    lists = [b"Red\0Green\0Blue\0\0\0" if f == 3 else b"\0\0\0" for f in range(30)]
    le32 = lambda v: struct.pack("<I", v)
    values = {0: b"Ann\0", 1: le32(7), 2: b"AB1\0", 3: b"\x02", 4: b"\x01", 5: le32(9), 6: le32(34000),
              7: b"\0\x1e\x09\0", 8: LONG_NOTE.encode() + b"\0"}
    record = b"\0" + b"".join(struct.pack("<H", len(values.get(f, b""))) + values.get(f, b"") for f in range(30))
    records = [definition] + lists + [record]
    start = 78 + 8 * len(records) + 2
    header = (name.encode("cp1252").ljust(32, b"\0") + be16(8) + be16(0) + be32(893970430) + be32(893970435) +
              be32(0) + be32(86) + be32(start) + be32(0) + b"PmDBPmDB" + be32(0) + be32(0) + be16(len(records)))
    offset, entries = start + 40, b""
    for r in records:
        entries += be32(offset) + b"\0" * 4
        offset += len(r)
    with open(path, "wb") as f:
        f.write(header + entries + b"\0\0" + b"\0" * 40 + b"".join(records))


def fields_of(database, env=None):
    """The "Fields" part of velconv info: each field's type, width, visibility and items."""
    info = velconv("info", database, env=env)
    return info[info.index("Fields (display order):"):]
