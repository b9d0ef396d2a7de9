#!/usr/bin/env python3
"""Counts the function bodies of the project's own C++ files (.cpp, .h that git tracks)
and those longer than a limit, for review figures:

    scripts/long-functions.py              the totals
    scripts/long-functions.py --list       also each long function, longest first
    scripts/long-functions.py --limit 60   another limit (default 40)

A body's length is the line of its closing brace less the line of its opening brace,
as clang-tidy's readability-function-size counts it; blank and comment lines count.

It reads the files as text, without a compiler: comments, strings and preprocessor
lines are blanked out, then braces are followed at namespace and class scope. A brace
after a parameter list (and after a constructor's initializer list) opens a function
body; one after `=` or after a name opens an initializer; one after namespace, class,
struct, union or enum opens a scope. Lambdas and local classes count as part of the
function they stand in. Test macros such as TEST(Suite, Name) { ... } count as functions.
"""

import argparse
import re
import subprocess
import sys
from pathlib import Path

ACCESS = re.compile(r"\b(public|private|protected|signals|slots|Q_SLOTS|Q_SIGNALS)\s*:(?!:)")
SCOPE = re.compile(r"\b(namespace|class|struct|union|enum)\b")


def blank_out(text):
    """The text with comments, string and character literals and preprocessor lines
    replaced by spaces, newlines kept so line numbers stay."""
    out = []
    i, n = 0, len(text)
    line_start = True
    while i < n:
        c = text[i]
        if line_start and c in " \t":
            out.append(c)
            i += 1
            continue
        if line_start and c == "#":
            # A directive, with its continuation lines.
            while i < n and text[i] != "\n":
                if text[i] == "\\" and i + 1 < n and text[i + 1] == "\n":
                    out.append(" \n")
                    i += 2
                    continue
                out.append(" ")
                i += 1
            continue
        line_start = False
        if text.startswith("//", i):
            while i < n and text[i] != "\n":
                out.append(" ")
                i += 1
            continue
        if text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = n if end < 0 else end + 2
            out.append(re.sub(r"[^\n]", " ", text[i:end]))
            i = end
            continue
        raw = re.match(r'(?:u8|u|U|L)?R"([^(\s]*)\(', text[i:i + 40])
        if raw and (i == 0 or not (text[i - 1].isalnum() or text[i - 1] == "_")):
            close = ")" + raw.group(1) + '"'
            end = text.find(close, i + raw.end())
            end = n if end < 0 else end + len(close)
            out.append('"' + re.sub(r"[^\n]", " ", text[i + 1:end - 1]) + '"')
            i = end
            continue
        if c == '"' or (c == "'" and not (i > 0 and text[i - 1].isalnum())):
            # A digit separator (1'000) is not a character literal: handled above.
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            out.append(c + " " * (min(j, n) - i - 1) + (c if j < n else ""))
            i = j + 1
            continue
        if c == "\n":
            line_start = True
        out.append(c)
        i += 1
    return "".join(out)


def matching_brace(text, i):
    """The index of the brace that closes the one at i."""
    depth = 0
    for j in range(i, len(text)):
        if text[j] == "{":
            depth += 1
        elif text[j] == "}":
            depth -= 1
            if depth == 0:
                return j
    return len(text) - 1


def last_top_level_paren_close(header):
    depth = 0
    last = -1
    for k, ch in enumerate(header):
        if ch == "(":
            depth += 1
        elif ch == ")":
            depth -= 1
            if depth == 0:
                last = k
    return last


def paren_depth(header):
    return header.count("(") - header.count(")")


def in_initializer_list(header):
    """True when the header ends inside a constructor's member initializer list."""
    close = last_top_level_paren_close(header)
    if close < 0:
        return False
    rest = header[close + 1:]
    return re.search(r"(?<!:):(?!:)", rest) is not None


def functions(text):
    """(name, first line, length) of each function body in blanked-out text."""
    found = []
    i, n = 0, len(text)
    header_start = 0
    depth_stack = []  # one entry per open scope brace
    while i < n:
        c = text[i]
        if c == ";":
            header_start = i + 1
        elif c == "}":
            if depth_stack:
                depth_stack.pop()
            header_start = i + 1
        elif c == ":" and ACCESS.search(text[header_start:i + 1]):
            header_start = i + 1
        elif c == "{":
            header = text[header_start:i]
            before = header.rstrip()
            scope = SCOPE.search(header)
            paren = header.find("(")
            if scope and (paren < 0 or scope.start() < paren) and not re.search(r"=\s*$", before):
                if scope.group(1) == "enum":
                    i = matching_brace(text, i)
                    header_start = i + 1
                else:
                    depth_stack.append(i)
                    header_start = i + 1
            elif re.match(r"^\s*extern\s*$", header):
                depth_stack.append(i)
                header_start = i + 1
            elif paren_depth(header) > 0 or re.match(r"^\s*catch\b", header):
                # A brace inside an expression (an argument's braced value or lambda), or
                # the handler of a function-try-block: part of what it stands in.
                i = matching_brace(text, i) + 1
                continue
            elif paren >= 0 and not re.search(r"=\s*$", before) and "=" not in header[:paren].replace(
                    "==", "").replace("operator=", "operator"):
                if in_initializer_list(header) and re.search(r"[\w>]$", before):
                    # A member's brace initializer: the body's brace is still to come.
                    i = matching_brace(text, i) + 1
                    continue
                end = matching_brace(text, i)
                name = re.sub(r"\s+", " ", header[:last_top_level_paren_close(header) + 1]).strip()
                name = re.sub(r"\s*\(.*", "", name).split(" ")[-1] or name
                first = text.count("\n", 0, i) + 1
                last = first + text.count("\n", i, end)
                found.append((name, first, last - first))
                i = end
                header_start = i + 1
            else:
                # An initializer or an aggregate: skipped whole, the statement goes on.
                i = matching_brace(text, i) + 1
                continue
        i += 1
    return found


def project_files(root):
    listed = subprocess.run(["git", "-C", str(root), "ls-files", "*.cpp", "*.h"], check=True,
                            capture_output=True, text=True).stdout.split()
    return [root / p for p in listed]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--limit", type=int, default=40)
    parser.add_argument("--list", action="store_true")
    args = parser.parse_args()
    root = Path(__file__).resolve().parent.parent
    every = []
    for path in project_files(root):
        text = blank_out(path.read_text(encoding="utf-8", errors="replace"))
        for name, line, length in functions(text):
            every.append((length, f"{path.relative_to(root)}:{line}", name))
    long = sorted((f for f in every if f[0] > args.limit), reverse=True)
    if args.list:
        for length, where, name in long:
            print(f"{length:5} {where} {name}")
    share = 100.0 * len(long) / len(every) if every else 0.0
    print(f"functions: {len(every)}; over {args.limit} lines: {len(long)} ({share:.1f} %)")


if __name__ == "__main__":
    sys.exit(main())
