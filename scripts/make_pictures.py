#!/usr/bin/env python3
"""Makes the README's pictures from the bytes a caller actually receives.

Run by scripts/make-pictures, which installs what it needs first.

Builds the door for pictures (Release, FENQ_PICTURES, in build-pictures: its
clock starts at a fixed moment and moves only as the door's waits run out, so
the same session draws the same question and scores the same points on every
run, and the pictures come out the same byte for byte), sets up a door folder
with the
shipped questions, a DOOR.SYS for a caller in ANSI and a top-ten table, and
plays one scripted session with the caller on a pseudo-terminal (the STDIO
option, as a Linux BBS host starts a native door). The byte stream is cut at
each clear screen (a form feed); the screens of the title, a question with
its time-out bar, a verdict and the top-ten table are kept as .ANS files and
rendered to PNG with ansilove:

  docs/title.png  docs/question.png  docs/verdict.png  docs/top-ten.png

Every step waits for what the door shows, never for a time: each key goes
out as soon as the screen it answers is there, long before the door's wait
for it runs out, which is what keeps the pictures' clock where it was.

Usage: scripts/make-pictures [--keep DIR]   (DIR keeps the .ANS files)
Not part of the test run: run it again after a change to the screens.
"""
import argparse
import os
import pty
import re
import select
import shutil
import struct
import subprocess
import sys
import tempfile
import termios
import time

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD = os.path.join(ROOT, "build-pictures")
# Blocks of the time-out bar grown when the question's picture is taken (a
# third of its 30 seconds).
BAR_BLOCKS = 10
FULL_BLOCK = b"\xdb"
DOCS = os.path.join(ROOT, "docs")

# A host's DOOR.SYS for a telnet caller: the port and speed lines mean
# nothing with STDIO; GR is ANSI.
DOOR_SYS = [
    "COM1:", "38400", "8", "1", "N", "Y", "N", "Y", "N", "Rita Modem",
    "SPRINGFIELD, IL", "217-555-0101", "217-555-0102", "SECRET", "110", "12", "12-24-2026",
    "3600", "60", "GR", "24", "N", "", "1", "12-31-2099", "7", "Z", "0", "0", "0", "0",
]

# The table the caller's game is ranked into.
TOP_TEN = [
    ("Night Owl", 512), ("Carrier Detect", 447), ("Zmodem Zoe", 395), ("The Sysop's Cat", 341),
    ("Baud Rate Bob", 298), ("Ansi Annie", 260), ("Hayes Compatible", 215), ("Dial Tone", 170),
    ("Lurker", 122),
]


def run(*args, **kw):
    subprocess.run(args, check=True, **kw)


def build():
    run("cmake", "-S", ROOT, "-B", BUILD, "-DCMAKE_BUILD_TYPE=Release", "-DFENQ_TESTS=OFF", "-DFENQ_PICTURES=ON",
        stdout=subprocess.DEVNULL)
    run("cmake", "--build", BUILD, "-j", str(min(8, os.cpu_count() or 2)), "--target", "fenqtrv", "fenqquest",
        "question_file")


def answers_by_question(folder):
    """The shipped questions' right answers, from their dumped source."""
    source = subprocess.run([os.path.join(BUILD, "tools", "questions", "fenqquest"), "dump",
                             os.path.join(folder, "FTRV1.DAT")], check=True, capture_output=True,
                            text=True).stdout
    right = {}
    for block in source.split("\n\n"):
        fields = dict(line.split(": ", 1) for line in block.splitlines() if ": " in line and not line.startswith("#"))
        if "Question" in fields:
            right[fields["Question"]] = fields["Correct"]
    return right


class Caller:
    """The caller's end of the door's pty: everything received, kept."""

    def __init__(self, folder):
        self.master, slave = pty.openpty()
        fcntl_winsize = struct.pack("HHHH", 25, 80, 0, 0)
        import fcntl
        fcntl.ioctl(slave, termios.TIOCSWINSZ, fcntl_winsize)
        self.door = subprocess.Popen([os.path.join(BUILD, "game", "fenqtrv"), "door.cfg", "DOORSYS", "STDIO"],
                                     cwd=folder, stdin=slave, stdout=slave, stderr=subprocess.DEVNULL,
                                     start_new_session=True)
        os.close(slave)
        self.got = b""

    def read(self, seconds):
        end = time.monotonic() + seconds
        while True:
            left = end - time.monotonic()
            if left <= 0:
                return
            ready, _, _ = select.select([self.master], [], [], left)
            if ready:
                try:
                    chunk = os.read(self.master, 65536)
                except OSError:
                    return
                if not chunk:
                    return
                self.got += chunk

    def wait_until(self, ready, what, seconds=40):
        end = time.monotonic() + seconds
        while not ready():
            if time.monotonic() > end:
                sys.exit("make-pictures: the door never showed %s" % what)
            self.read(0.02)

    def wait_for(self, text, seconds=10):
        self.wait_until(lambda: text in visible(self.got), repr(text), seconds)

    def settle(self):
        """Reads until the door has sent nothing for a moment: the rest of
        the write that brought the text waited for."""
        while True:
            before = len(self.got)
            self.read(0.3)
            if len(self.got) == before:
                return

    def send(self, keys):
        os.write(self.master, keys)


def visible(data):
    """What a terminal shows of the bytes: the text without its colour codes."""
    return re.sub(rb"\x1b\[[0-9;]*[A-Za-z]", b"", data)


def screens(stream):
    """The stream cut at each form feed; every screen starts in the default colours."""
    return [b"\x1b[0m" + part for part in stream.split(b"\f")]


def bar_blocks(stream):
    """The blocks the time-out bar of the last screen has grown."""
    last = stream.split(b"\f")[-1]
    at = last.find(b"Time-Out Bar")
    return 0 if at < 0 else last[at:].count(FULL_BLOCK)


def screen_with(parts, text):
    for part in parts:
        if text in visible(part):
            return part
    sys.exit("make-pictures: no screen holds %r" % text)


def render(ans_bytes, name, keep):
    ans = os.path.join(keep, name + ".ans")
    with open(ans, "wb") as f:
        f.write(ans_bytes)
    png = os.path.join(DOCS, name + ".png")
    run("ansilove", "-q", "-c", "80", "-o", png, ans, stdout=subprocess.DEVNULL)
    print("  " + os.path.relpath(png, ROOT))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--keep", help="folder for the .ANS files (default: a temporary one)")
    args = parser.parse_args()
    build()

    folder = tempfile.mkdtemp(prefix="fenq-pictures-")
    keep = args.keep or folder
    os.makedirs(keep, exist_ok=True)
    os.makedirs(DOCS, exist_ok=True)
    try:
        shutil.copy(os.path.join(BUILD, "FTRV1.DAT"), folder)
        with open(os.path.join(folder, "door.cfg"), "wb") as f:
            f.write(b"DOOR.SYS\r\nThe Midnight Modem BBS\r\nSam\r\nSysop\r\n")
        with open(os.path.join(folder, "DOOR.SYS"), "wb") as f:
            f.write("".join(line + "\r\n" for line in DOOR_SYS).encode())
        with open(os.path.join(folder, "Trv1.Dat"), "wb") as f:
            for name, score in TOP_TEN + [("", 0)] * (10 - len(TOP_TEN)):
                f.write(name.encode("cp437").ljust(41, b" ") + struct.pack("<i", score) + bytes(20))
        right = answers_by_question(folder)

        caller = Caller(folder)
        caller.wait_for(b"Press any key to continue.")
        caller.send(b" ")
        caller.wait_for(b"[Q] Quit Game")
        caller.send(b"2")
        caller.wait_for(b"Time-Out Bar")
        # The bar grown a third of the way; answered before it grows again.
        caller.wait_until(lambda: bar_blocks(caller.got) >= BAR_BLOCKS, "%d blocks of the bar" % BAR_BLOCKS)
        question = screens(caller.got)[-1]
        text = visible(question).decode("cp437")
        key = next((k for q, k in right.items() if q in " ".join(text.split())), None)
        if key is None:
            sys.exit("make-pictures: the question on screen is not in FTRV1.DAT")
        caller.send(key.encode())
        caller.wait_for(b"-= CORRECT =-")
        # The verdict stays two seconds, then the next question comes.
        caller.wait_until(lambda: b"Time-Out Bar" in visible(screens(caller.got)[-1]), "the next question")
        caller.send(b"Q")
        caller.wait_for(b"Press [ANY KEY] to continue:")
        caller.settle()
        parts = screens(caller.got)
        caller.send(b" ")
        caller.door.wait(timeout=10)

        print("Pictures, from %d bytes the caller received:" % len(caller.got))
        render(screen_with(parts, b"Press any key to continue."), "title", keep)
        render(screen_with(parts, b"Time-Out Bar"), "question", keep)
        render(screen_with(parts, b"-= CORRECT =-"), "verdict", keep)
        render(screen_with(parts, b"Press [ANY KEY] to continue:"), "top-ten", keep)
    finally:
        if not args.keep:
            shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
