"""What the measuring scripts share: a node's folder and lines, the door and
C programs started on them, and reading their output, CPU time and traces.

A node is one program with the caller's line, a pseudo-terminal pair whose
door side is the folder's COM1 symlink, and, when asked for, an 80 x 25
console pty of its own, drained all the time as a sysop's screen would be;
without one the program has /dev/null there and draws nothing. The folder
holds a door configuration file, a DOOR.SYS for a caller on COM1: at 38400
in ANSI, and one question.
"""
import fcntl
import os
import re
import select
import struct
import subprocess
import termios
import time

QUESTION = b"Which river flows through Paris?"
BAR = b"Time-Out Bar"


def find_program(build, name):
    for root, dirs, files in os.walk(build):
        dirs[:] = [d for d in dirs if d != "CMakeFiles"]
        if name in files and os.access(os.path.join(root, name), os.X_OK):
            return os.path.join(root, name)
    return None


def fixed(text, width):
    return text[:width].ljust(width, b" ")


def question_record():
    # 537 bytes: episode (80), question (255), the right answer's number as a
    # little-endian int16, five answers of 40.
    answers = [b"Seine", b"Rhine", b"Loire", b"", b""]
    return (fixed(b"", 80) + fixed(QUESTION, 255) + struct.pack("<h", 1) +
            b"".join(fixed(a, 40) for a in answers))


def door_sys():
    lines = [b"COM1:", b"38400", b"8", b"1", b"N", b"Y", b"N", b"Y", b"N", b"MEASURE CALLER",
             b"SPRINGFIELD", b"555-0101", b"555-0102", b"SECRET", b"110", b"57", b"03-14-1994",
             b"36000", b"600", b"GR", b"24", b"N", b"ABC", b"2", b"12-31-1999", b"42", b"Z", b"5",
             b"11", b"128", b"2048"]
    return b"".join(line + b"\r\n" for line in lines)


def cpu_seconds(pid):
    try:
        with open(f"/proc/{pid}/schedstat") as f:
            return int(f.read().split()[0]) / 1e9
    except (OSError, ValueError, IndexError):
        with open(f"/proc/{pid}/stat") as f:
            fields = f.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def nonblocking(fd):
    fcntl.fcntl(fd, fcntl.F_SETFL, fcntl.fcntl(fd, fcntl.F_GETFL) | os.O_NONBLOCK)


def percentile(sorted_values, p):
    if not sorted_values:
        return float("nan")
    k = (len(sorted_values) - 1) * p / 100.0
    lo, hi = int(k), min(int(k) + 1, len(sorted_values) - 1)
    return sorted_values[lo] + (sorted_values[hi] - sorted_values[lo]) * (k - lo)


class Node:
    """One program with the caller's line, and a console when asked for. With
    reuse, a folder of that name from an earlier node is used again, as a BBS
    runs every call of a node in the same folder (its log there already):
    the drop file and the line are new, the rest stays."""

    def __init__(self, argv, root, name, console=True, trace=None, reuse=False):
        self.folder = os.path.join(root, name)
        os.makedirs(self.folder, exist_ok=reuse)
        with open(os.path.join(self.folder, "door.cfg"), "wb") as f:
            f.write(b"DOOR.SYS\r\nMeasure BBS\r\nAnn\r\nSysop\r\n")
        with open(os.path.join(self.folder, "DOOR.SYS"), "wb") as f:
            f.write(door_sys())
        with open(os.path.join(self.folder, "FTRV1.DAT"), "wb") as f:
            f.write(question_record())
        self.line, self.line_slave = os.openpty()  # the slave is held, so the line never reads as hung up
        self.line_path = os.ttyname(self.line_slave)
        if os.path.lexists(os.path.join(self.folder, "COM1")):
            os.unlink(os.path.join(self.folder, "COM1"))
        os.symlink(self.line_path, os.path.join(self.folder, "COM1"))
        argv = [a.replace("{line}", self.line_path) for a in argv]
        if trace:
            argv = ["strace", "-f", "-qq", "-ttt", "-y", "-s", "16384", "-o", trace] + argv
        env = {"PATH": "/usr/bin:/bin", "TERM": "xterm-256color", "LANG": "C.UTF-8", "HOME": self.folder}
        self.console = None
        if console:
            self.console, console_slave = os.openpty()
            fcntl.ioctl(console_slave, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
            ends = dict(stdin=console_slave, stdout=console_slave, stderr=console_slave)
        else:
            console_slave = None
            ends = dict(stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.started = time.perf_counter()  # just before the fork and exec
        self.proc = subprocess.Popen(argv, cwd=self.folder, env=env, start_new_session=True, **ends)
        if console_slave is not None:
            os.close(console_slave)
            nonblocking(self.console)
        nonblocking(self.line)
        self.received = b""
        self.shown = b""  # what the console was sent

    def fds(self):
        return [fd for fd in (self.line, self.console) if fd is not None]

    def pump(self, fd):
        try:
            data = os.read(fd, 65536)
        except (BlockingIOError, OSError):
            return b""
        if fd == self.line:
            self.received += data
        else:
            self.shown += data
        return data

    def stop(self):
        if self.proc.poll() is None:
            self.proc.kill()
        self.proc.wait()
        for fd in (self.line, self.line_slave, self.console):
            if fd is not None:
                try:
                    os.close(fd)
                except OSError:
                    pass


class Pump:
    """Drains every line and console of a set of nodes (poll, not select: a
    few hundred doors have descriptors past 1024)."""

    def __init__(self, nodes):
        self.by_fd = {}
        self.poller = select.poll()
        for n in nodes:
            for fd in n.fds():
                self.by_fd[fd] = n
                self.poller.register(fd, select.POLLIN)

    def skip(self, fd):
        self.poller.unregister(fd)

    def once(self, timeout):
        for fd, _ in self.poller.poll(int(timeout * 1000)):
            self.by_fd[fd].pump(fd)


def wait_for(nodes, text, since, timeout=30.0, where="received"):
    """Until every node has text after byte offset since[node], on its line
    (received) or on its console (shown)."""
    pump = Pump(nodes)
    end = time.monotonic() + timeout
    while True:
        missing = [n for n in nodes if getattr(n, where).find(text, since.get(n, 0)) < 0]
        if not missing:
            return
        if time.monotonic() > end:
            raise RuntimeError(f"no {text!r} from {len(missing)} program(s)")
        pump.once(0.05)


def to_question(nodes):
    wait_for(nodes, b"continue.", {}, timeout=120.0)
    for n in nodes:
        os.write(n.line, b" ")
    wait_for(nodes, b"Quit Game", {}, timeout=120.0)
    marks = {n: len(n.received) for n in nodes}
    for n in nodes:
        os.write(n.line, b"2")
    wait_for(nodes, BAR, marks, timeout=120.0)


def settle(node, seconds):
    settle_all([node], seconds)


def settle_all(nodes, seconds):
    """Drains the nodes for seconds: what they send meanwhile is taken."""
    pump = Pump(nodes)
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        pump.once(max(0.0, end - time.monotonic()))


def idle_cpu(nodes, seconds):
    """The CPU seconds the nodes used over seconds of waiting (after a
    second for their last screens to be drawn and taken), the seconds it
    was measured over, and how many still ran at the end."""
    settle_all(nodes, 1.0)
    pump = Pump(nodes)
    before = {n: cpu_seconds(n.proc.pid) for n in nodes}
    start = time.monotonic()
    while time.monotonic() - start < seconds:
        pump.once(0.5)
    elapsed = time.monotonic() - start
    used = sum(cpu_seconds(n.proc.pid) - before[n] for n in nodes)
    return used, elapsed, sum(1 for n in nodes if n.proc.poll() is None)


# Option words after door.cfg in every run of the door (--options).
DOOR_OPTIONS = []


def door_argv(program):
    return [program, "door.cfg"] + DOOR_OPTIONS


TRACE_LINE = re.compile(r"^(\d+)\s+(\d+\.\d+)\s+(\w+)\((.*)$")


def read_trace(path, start=None, end=None):
    """The calls of an strace -ttt file as (name, arguments), those made
    between start and end (time.time() seconds) when given."""
    calls = []
    with open(path, errors="replace") as f:
        for raw in f:
            m = TRACE_LINE.match(raw)
            if m and (start is None or start <= float(m.group(2)) <= end):
                calls.append((m.group(3), m.group(4)))
    return calls


FD_ARG = re.compile(r"(\d+)<([^>]*)>")


def on_fd(args, path):
    """The call's first argument is a descriptor of path (strace -y)."""
    m = FD_ARG.match(args)
    return m is not None and m.group(2) == path


def build_c(root, name, source):
    """A C program built here with cc -O2; its path."""
    path = os.path.join(root, name + ".c")
    binary = os.path.join(root, name)
    with open(path, "w") as f:
        f.write(source)
    subprocess.run(["cc", "-O2", "-o", binary, path], check=True)
    return binary
