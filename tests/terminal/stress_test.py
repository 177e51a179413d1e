#!/usr/bin/env python3
"""The program in a pseudo-terminal under stress.

SIGTERM, SIGHUP and SIGINT (and Ctrl+C typed) in every screen, the
terminal closed under the program, a storm of resizes through a block of
charts, and the answer about images arriving late. After every end the
program must have ended by itself within seconds (no hang), of the signal
that ended it or with its own status (no crash, nothing on stderr), with
LOCFILE.DAT untouched, and the terminal must be as it was: the same
settings, the cursor shown with its usual shape, autowrap on, the alternate
screen left, and nothing written after that.

Usage: stress_test.py path/to/quorvale path/to/CITY_LOC.DAT
Exits 0 when all pass, 1 on a failure.
"""
import fcntl
import os
import re
import select
import shutil
import resource
import signal
import struct
import sys
import tempfile
import termios
import time

LOCATION = b"Lakeside\r\n 44.5 \r\n-93.25 \r\nY\r\nYes\r\n"
UP, DOWN, RIGHT, ENTER, ESC, END_KEY = b"\x1b[A", b"\x1b[B", b"\x1b[C", b"\r", b"\x1b", b"\x1b[F"
DEVICE_ATTRIBUTES = b"\x1b[c"
PLAIN_TERMINAL = b"\x1b[?62;22c"  # a VT220 without images
SIXEL_TERMINAL = b"\x1b[?62;4;22c"
# One that also says it has the sixel display mode (80), reset.
SIXEL_DISPLAY_MODE_TERMINAL = b"\x1b[?80;2$y\x1b[?62;4;22c"
LEAVE = b"\x1b[0m\x1b[?25h\x1b[0 q\x1b]2;\x07\x1b[23;2t\x1b[?7h\x1b[?1049l"
END_WAIT_S = 3.0


class Screen:
    """Just enough of a terminal for what the program sends: cursor moves,
    clears, text in UTF-8, private modes; pictures counted, not drawn."""

    def __init__(self, rows, columns):
        self.rows, self.columns = rows, columns
        self.cells = [[" "] * columns for _ in range(rows)]
        self.row = self.column = 0
        self.modes = {}
        self.pictures = 0
        self.sixel_sizes = []  # (width, height) of each sixel picture, from its raster attributes
        self.sixel_display = []  # whether the sixel display mode was set as each was drawn
        self.state, self.sequence, self.utf8 = "ground", bytearray(), bytearray()

    def resize(self, rows, columns):
        cells = [[" "] * columns for _ in range(rows)]
        for r in range(min(rows, self.rows)):
            cells[r][: min(columns, self.columns)] = self.cells[r][: min(columns, self.columns)]
        self.rows, self.columns, self.cells = rows, columns, cells
        self.row, self.column = min(self.row, rows - 1), min(self.column, columns - 1)

    def text(self):
        return "\n".join("".join(r) for r in self.cells)

    def put(self, ch):
        self.cells[self.row][self.column] = ch
        self.column = min(self.column + 1, self.columns - 1)

    def feed(self, data):
        for b in data:
            if self.state == "ground":
                if b == 0x1B:
                    self.state = "escape"
                elif b == 0x0D:
                    self.column = 0
                elif b == 0x0A:
                    self.row = min(self.row + 1, self.rows - 1)
                elif b >= 0x80:
                    self.utf8.append(b)
                    lead = self.utf8[0]
                    length = 4 if lead >= 0xF0 else 3 if lead >= 0xE0 else 2
                    if len(self.utf8) == length:
                        self.put(self.utf8.decode("utf-8", "replace"))
                        self.utf8.clear()
                elif b >= 0x20:
                    self.put(chr(b))
            elif self.state == "escape":
                self.sequence.clear()
                if b == ord("["):
                    self.state = "csi"
                elif b in b"P_]^X":
                    self.state, self.kind = "string", b
                else:
                    self.state = "ground"
            elif self.state == "csi":
                if 0x40 <= b <= 0x7E:
                    self.csi(bytes(self.sequence), chr(b))
                    self.state = "ground"
                else:
                    self.sequence.append(b)
            elif self.state in ("string", "string-escape"):
                if b == 0x07 or (self.state == "string-escape" and b == ord("\\")):
                    self.string(bytes(self.sequence))
                    self.state = "ground"
                else:
                    self.state = "string-escape" if b == 0x1B else "string"
                    self.sequence.append(b)

    def string(self, content):
        # A sixel image (DCS ... q) or a kitty image that is shown, not asked about.
        sixel = self.kind == ord("P") and content.lstrip(b"0123456789;").startswith(b"q")
        kitty = self.kind == ord("_") and content.startswith(b"G") and b"a=q" not in content
        self.pictures += sixel or kitty
        if sixel and b'"' in content:
            raster = content.split(b'"', 1)[1].split(b"#", 1)[0].split(b";")
            self.sixel_sizes.append((int(raster[2]), int(raster[3])))
            self.sixel_display.append(self.modes.get(80, False))

    def csi(self, parameters, final):
        if parameters.startswith(b"?") and final in "hl":
            for mode in parameters[1:].split(b";"):
                self.modes[int(mode)] = final == "h"
            return
        numbers = [int(n) if n.isdigit() else 0 for n in parameters.split(b";")]
        if final == "H":
            self.row = min(max(numbers[0], 1), self.rows) - 1
            self.column = min(max(numbers[1] if len(numbers) > 1 else 1, 1), self.columns) - 1
        elif final == "C":
            self.column = min(self.column + max(numbers[0], 1), self.columns - 1)
        elif final == "J" and numbers[0] == 2:
            self.cells = [[" "] * self.columns for _ in range(self.rows)]


class Failure(Exception):
    pass


class Program:
    """quorvale in a pseudo-terminal of its own, as a terminal emulator runs it."""

    def __init__(self, binary, data, answer=PLAIN_TERMINAL, rows=25, columns=80, args=()):
        self.master, self.slave = os.openpty()
        self.set_size(rows, columns, signal_it=False)
        self.before = termios.tcgetattr(self.slave)
        self.screen = Screen(rows, columns)
        self.output = bytearray()
        self.answer, self.answered = answer, 0
        self.stderr_path = os.path.join(data, "stderr.txt")
        actions = [(os.POSIX_SPAWN_OPEN, 0, os.ttyname(self.slave), os.O_RDWR, 0),
                   (os.POSIX_SPAWN_DUP2, 0, 1),
                   (os.POSIX_SPAWN_OPEN, 2, self.stderr_path,
                    os.O_WRONLY | os.O_CREAT | os.O_TRUNC, 0o644)]
        env = {"PATH": "/usr/bin:/bin", "HOME": data, "TERM": "xterm-256color",
               "LANG": "C.UTF-8"}
        # A sanitizer build's reports go where its run asked for them.
        env.update({k: v for k, v in os.environ.items() if k.endswith("SAN_OPTIONS")})
        # setsid first: the terminal opened after it becomes the program's
        # controlling terminal, so that it gets SIGWINCH and the hang-up.
        # SIGPIPE as a terminal emulator leaves it (Python ignores it).
        self.pid = os.posix_spawn(binary, [binary, "--dir", data, *args], env,
                                  file_actions=actions, setsid=True,
                                  setsigdef=(signal.SIGPIPE,))
        self.status = None
        self.end_s = 0.0  # from the end asked for to the end

    def set_size(self, rows, columns, signal_it=True):
        # The kernel sends SIGWINCH to the terminal's foreground group.
        fcntl.ioctl(self.master, termios.TIOCSWINSZ, struct.pack("HHHH", rows, columns, 0, 0))
        if signal_it:
            self.screen.resize(rows, columns)

    def pump(self, timeout):
        """Reads what the program wrote within timeout; False when nothing came."""
        if self.master < 0 or not select.select([self.master], [], [], timeout)[0]:
            return False
        try:
            chunk = os.read(self.master, 65536)
        except OSError:
            return False
        self.output += chunk
        self.screen.feed(chunk)
        if self.answer is not None:
            asked = self.output.count(DEVICE_ATTRIBUTES)
            for _ in range(asked - self.answered):
                os.write(self.master, self.answer)
            self.answered = asked
        return bool(chunk)

    def settle(self, quiet_s=0.03):
        while self.pump(quiet_s):
            pass

    def wait_for(self, text, timeout=5.0):
        deadline = time.monotonic() + timeout
        while text not in self.screen.text():
            if time.monotonic() > deadline or self.exited():
                raise Failure(f"waited in vain for {text!r}; the screen:\n{self.screen.text()}")
            self.pump(0.02)
        self.settle()

    def type(self, *keys):
        for key in keys:
            os.write(self.master, key)

    def exited(self):
        if self.status is None:
            pid, status = os.waitpid(self.pid, os.WNOHANG)
            if pid:
                self.status = status
        return self.status is not None

    def wait_end(self, timeout=END_WAIT_S):
        """Seconds until the program ended by itself; it is killed when it does not."""
        started = time.monotonic()
        while not self.exited():
            if time.monotonic() - started > timeout:
                os.kill(self.pid, signal.SIGKILL)
                self.status = os.waitpid(self.pid, 0)[1]
                raise Failure(f"still running {timeout} s after its end was asked for")
            if not self.pump(0.01) and self.master < 0:
                time.sleep(0.01)
        self.end_s = time.monotonic() - started
        self.settle(0.01)

    def check_clean_exit(self, *ends):
        """The program ended in one of the ways given: an exit status, or
        the signal it was ended by (raised again once the terminal is back)."""
        ended = (f"signal {os.WTERMSIG(self.status)}" if os.WIFSIGNALED(self.status)
                 else f"exit {os.WEXITSTATUS(self.status)}")
        if ended not in ends:
            raise Failure(f"ended with {ended}, expected {' or '.join(ends)}")
        with open(self.stderr_path, "rb") as f:
            err = f.read()
        # The end-of-run report of a failure the error screen showed is the
        # only thing the program may write there.
        report = re.compile(rb"quorvale: [^\n]* \(error \d+ at \d+(, \d+ times)?\)\n")
        if err and not re.fullmatch(rb"(?:" + report.pattern + rb")+", err):
            raise Failure(f"wrote on stderr: {err[:500]!r}")

    def check_terminal_restored(self):
        if termios.tcgetattr(self.slave) != self.before:
            raise Failure("terminal settings not restored")
        modes = self.screen.modes
        for mode, wanted, what in ((1049, False, "alternate screen"), (25, True, "cursor shown"),
                                   (7, True, "autowrap")):
            if modes.get(mode) != wanted:
                raise Failure(f"{what}: mode {mode} left {'on' if modes.get(mode) else 'off'}")
        if not self.output.endswith(LEAVE):
            tail = bytes(self.output[-80:])
            raise Failure(f"the terminal is not given back last; the output ends {tail!r}")

    def close(self):
        for fd in (self.master, self.slave):
            if fd >= 0:
                os.close(fd)
        self.master = self.slave = -1


# The screens, each as the keys that reach it from the menu and a text it shows.
DATE = [b"1", b"0", b"/", b"6", b"/", b"9", b"0", ENTER]
SCREENS = [
    ("menu", [], "--:MENU:--"),
    ("date entry field", [ENTER], "ENTER DATE"),
    ("date confirmation", [ENTER] + DATE, "ANY OTHER KEY TO PROCEED"),
    ("chart", [ENTER] + DATE + [b"x"], "For Sat - Oct 6"),
    ("table wait", [DOWN, RIGHT, ENTER, b"n", ENTER, b"n", ENTER] + DATE + [b"x"],
     "Central Daylight"),
    ("location question", [DOWN, ENTER], "<E>dit or <N>ew"),
    ("location form", [DOWN, ENTER, b"E"], "PRESS <END> TO FILE SCREEN"),
    ("city list", [RIGHT, RIGHT, ENTER], "from the following list."),
    ("message pause", [ENTER, b"9", b"9", ENTER], "DATE ERROR"),
    ("error screen pause", [RIGHT, RIGHT, ENTER], "ERROR-"),
]


def data_directory(city_file, with_cities=True):
    data = tempfile.mkdtemp(prefix="quorvale-stress-")
    with open(os.path.join(data, "LOCFILE.DAT"), "wb") as f:
        f.write(LOCATION)
    if with_cities:
        shutil.copy(city_file, os.path.join(data, "CITY_LOC.DAT"))
    return data


def type_slowly(p, keys):
    for key in keys:
        p.type(key)
        # Each key is given time to be answered, so that an Esc starts no sequence.
        p.settle(0.005)


def reach(p, keys, marker):
    p.wait_for("--:MENU:--")
    type_slowly(p, keys)
    p.wait_for(marker)


def leave_through_menu(p):
    """Esc back to the menu and Up Enter there: the program exits 0 and
    gives the terminal back."""
    p.type(ESC)
    p.wait_for("--:MENU:--")
    p.type(UP, ENTER)
    p.wait_end()
    p.check_clean_exit("exit 0")
    p.check_terminal_restored()


def run_case(name, binary, city_file, body, with_cities=True, answer=PLAIN_TERMINAL,
             args=lambda data: ()):
    """A failure, or None; and the seconds the program took to end."""
    data = data_directory(city_file, with_cities)
    p = Program(binary, data, answer, args=args(data))
    try:
        body(p)
        # The location is the one file the program writes: an end in any
        # screen leaves it whole.
        with open(os.path.join(data, "LOCFILE.DAT"), "rb") as f:
            if (location := f.read()) != LOCATION:
                raise Failure(f"LOCFILE.DAT is now {location!r}")
        return None, p.end_s
    except Failure as failure:
        return f"{name}: {failure}", p.end_s
    finally:
        if not p.exited():
            os.kill(p.pid, signal.SIGKILL)
            os.waitpid(p.pid, 0)
        p.close()
        shutil.rmtree(data)


# How the program is told to end, and how it then ends: after giving the
# terminal back it dies of the same signal, so that a shell loop around it
# stops too; only Ctrl+\, whose default would dump core, exits with 128 + 3.
HOWS = {
    "SIGTERM": ([signal.SIGTERM], f"signal {int(signal.SIGTERM)}"),
    "SIGHUP": ([signal.SIGHUP], f"signal {int(signal.SIGHUP)}"),
    "SIGINT": ([signal.SIGINT], f"signal {int(signal.SIGINT)}"),
    "Ctrl+C": ([b"\x03"], f"signal {int(signal.SIGINT)}"),
    "Ctrl+\\": ([b"\x1c"], "exit 131"),
    "SIGTERM twice": ([signal.SIGTERM, signal.SIGTERM], f"signal {int(signal.SIGTERM)}"),
}


def end_by(p, how):
    """Tells the program to end in one of the HOWS, and checks that it ended so."""
    ways, end = HOWS[how]
    for way in ways:
        if isinstance(way, bytes):
            p.type(way)
        else:
            os.kill(p.pid, way)
    p.wait_end()
    p.check_clean_exit(end)
    p.check_terminal_restored()


def signal_in(keys, marker, how):
    def body(p):
        reach(p, keys, marker)
        end_by(p, how)
    return body


# The other signals whose default ends a program: the terminal is given
# back first, then the program dies of the signal (with its core dump for
# those that dump one).
OTHER_ENDS = [signal.SIGUSR1, signal.SIGUSR2, signal.SIGALRM, signal.SIGVTALRM, signal.SIGPROF,
              signal.SIGPIPE, signal.SIGPOLL, signal.SIGPWR, signal.SIGXCPU, signal.SIGSYS,
              signal.SIGTRAP, signal.SIGRTMIN, signal.SIGRTMAX]


def other_end_in(keys, marker, sig):
    def body(p):
        reach(p, keys, marker)
        os.kill(p.pid, sig)
        p.wait_end()
        p.check_clean_exit(f"signal {int(sig)}")
        p.check_terminal_restored()
    return body


# The prime-times table on paper, through a print command that does not end
# by itself: it notes its process, then sleeps.
PRINT_JOB = [DOWN, DOWN, DOWN, ENTER, b"y", ENTER, b"n", ENTER, b" "] + DATE + [ENTER, b" "]


def print_command(data):
    pid_file = os.path.join(data, "command.pid")
    return ("--printer", f"|echo $$ > {pid_file}; exec sleep 30")


def end_during_print_job(how):
    def body(p):
        reach(p, [], "--:MENU:--")
        pid_file = os.path.join(os.path.dirname(p.stderr_path), "command.pid")
        type_slowly(p, PRINT_JOB)
        started = time.monotonic()
        while not (os.path.exists(pid_file) and os.path.getsize(pid_file) > 0):
            if time.monotonic() - started > 5:
                raise Failure("the print command never ran")
            p.pump(0.01)
        with open(pid_file) as f:
            command = int(f.read())
        end_by(p, how)
        # The end-of-run report is printed before the end by the signal.
        with open(p.stderr_path, "rb") as f:
            if b"': ended with the program (error " not in f.read():
                raise Failure("no end-of-run report of the print command on stderr")
        try:
            os.kill(command, 0)
            raise Failure("the print command is still running")
        except ProcessLookupError:
            pass
    return body


def terminal_closed(keys, marker):
    def body(p):
        reach(p, keys, marker)
        os.close(p.master)
        os.close(p.slave)
        p.master = p.slave = -1
        p.wait_end()
        # Ended by the hang-up, or by the end of its input that came first.
        p.check_clean_exit(f"signal {int(signal.SIGHUP)}", "exit 0")
    return body


def resize_storm(p):
    """A block of five charts, each shown through a storm of resizes, then the menu."""
    sizes = [(25, 80), (30, 100), (20, 60), (24, 80), (25, 79), (50, 200), (25, 80)]
    reach(p, [RIGHT, ENTER] + DATE + [b"x", b"1", b"0", b"/", b"1", b"0", b"/", b"9", b"0",
                                        ENTER], "Wed - Oct 10, 1990")
    p.type(b"x")
    for day in range(6, 11):
        title = f"Oct {day}, 1990"
        p.wait_for(title)
        for i in range(60):
            rows, columns = sizes[i % len(sizes)]
            p.set_size(rows, columns)
            if i % 8 == 0:
                p.pump(0)
        p.set_size(25, 80)
        p.settle(0.05)
        text = p.screen.text()
        if title not in text or "Central Daylight" not in text:
            raise Failure(f"chart of Oct {day} not whole after the storm:\n{text}")
        p.type(b"x")
    p.wait_for("--:MENU:--")
    # A storm during a message pause, then the way out.
    p.type(ENTER, b"9", ENTER)
    p.wait_for("DATE ERROR")
    for i in range(100):
        p.set_size(*sizes[i % len(sizes)])
    p.set_size(25, 80)
    p.wait_for("ENTER DATE")
    leave_through_menu(p)


def late_image_answer(p):
    """The answer about images comes after the first chart is drawn: that
    chart is in cells, then shown again as a picture; so is the next one."""
    held = p.answer
    p.answer = None
    reach(p, [ENTER] + DATE + [b"x"], "For Sat")
    if p.screen.pictures:
        raise Failure("a picture before the terminal said it shows one")
    p.type(held)
    p.settle(0.1)
    if p.screen.pictures != 1:
        raise Failure(f"{p.screen.pictures} pictures after the answer, expected 1")
    leave_through_menu(p)


def sixel_whole_chart(p):
    """Where a row of the terminal is left below the screen, the sixel picture
    is the whole chart, its zone label included; where it would reach the
    last row of a terminal that says nothing of the sixel display mode, whose
    cursor would scroll the terminal, it stops a row short and that row stays
    in cells. (No cell size is told: 8 x 16 is taken.)"""
    reach(p, [ENTER] + DATE + [b"x"], "Central Daylight")
    p.settle(0.1)
    if p.screen.sixel_sizes[-1:] != [(640, 384)]:
        raise Failure(f"at 80 x 25 the pictures were {p.screen.sixel_sizes}, expected 640 x 384")
    p.set_size(24, 80)
    p.settle(0.2)
    if p.screen.sixel_sizes[-1:] != [(640, 368)]:
        raise Failure(f"at 80 x 24 the pictures were {p.screen.sixel_sizes}, expected 640 x 368")
    p.set_size(27, 80)
    p.settle(0.2)
    if p.screen.sixel_sizes[-1:] != [(640, 400)]:
        raise Failure(f"at 80 x 27 the pictures were {p.screen.sixel_sizes}, expected 640 x 400")
    leave_through_menu(p)


def sixel_display_mode(p):
    """A terminal that has the sixel display mode, and says it is reset, gets
    the whole chart as the picture where it reaches the last row too: drawn
    in that mode, which scrolls nothing and starts at the top left cell, with
    the mode reset after it, and no row left in cells. Where the screen does
    not start at the terminal's top left cell (100 columns) or has a row
    below it (27 rows), the picture is drawn at the cursor as before."""
    def expect(size, display, what):
        got = (p.screen.sixel_sizes[-1:], p.screen.sixel_display[-1:])
        if got != ([size], [display]):
            raise Failure(f"{what}: pictures {p.screen.sixel_sizes}, display mode"
                          f" {p.screen.sixel_display}; expected {size}, {display}")
        if p.screen.modes.get(80):
            raise Failure(f"{what}: the sixel display mode left set")

    p.set_size(25, 100)
    reach(p, [ENTER] + DATE + [b"x"], "Central Daylight")
    p.settle(0.1)
    expect((640, 384), False, "at 100 x 25")
    for rows, size in ((25, (640, 400)), (24, (640, 384))):
        p.set_size(rows, 80)
        p.settle(0.2)
        expect(size, True, f"at 80 x {rows}")
        if p.screen.text().strip():
            raise Failure(f"at 80 x {rows} cells beside the picture:\n{p.screen.text()}")
    p.set_size(27, 80)
    p.settle(0.2)
    expect((640, 400), False, "at 80 x 27")
    leave_through_menu(p)


def main():
    binary, city_file = sys.argv[1], sys.argv[2]
    # The signals that dump a core would leave one for each case.
    resource.setrlimit(resource.RLIMIT_CORE, (0, 0))
    cases = []
    for screen, keys, marker in SCREENS:
        hows = ["SIGTERM", "SIGHUP", "SIGINT"]
        if screen in ("date entry field", "chart"):
            hows += ["Ctrl+C", "Ctrl+\\"]
        if screen in ("chart", "message pause"):
            hows.append("SIGTERM twice")
        for how in hows:
            cases.append((f"{how} in the {screen}", signal_in(keys, marker, how),
                          screen != "error screen pause", PLAIN_TERMINAL))
    for screen, keys, marker in SCREENS:
        if screen in ("menu", "chart", "city list"):
            for sig in OTHER_ENDS:
                cases.append((f"{signal.Signals(sig).name} in the {screen}",
                              other_end_in(keys, marker, sig), True, PLAIN_TERMINAL))
    for how in ("SIGTERM", "SIGINT", "Ctrl+C", "SIGHUP"):
        cases.append((f"{how} during a print command", end_during_print_job(how), True,
                      PLAIN_TERMINAL, print_command))
    for screen, keys, marker in SCREENS:
        if screen in ("menu", "chart", "location form", "message pause", "error screen pause"):
            cases.append((f"terminal closed in the {screen}", terminal_closed(keys, marker),
                          screen != "error screen pause", PLAIN_TERMINAL))
    cases.append(("resize storm through a date block", resize_storm, True, PLAIN_TERMINAL))
    cases.append(("late answer about images", late_image_answer, True, SIXEL_TERMINAL))
    cases.append(("sixel picture of the whole chart", sixel_whole_chart, True, SIXEL_TERMINAL))
    cases.append(("sixel picture in the display mode", sixel_display_mode, True,
                  SIXEL_DISPLAY_MODE_TERMINAL))

    failures, slowest = 0, (0.0, "")
    started = time.monotonic()
    for name, body, with_cities, answer, *args in cases:
        failure, end_s = run_case(name, binary, city_file, body, with_cities, answer, *args)
        slowest = max(slowest, (end_s, name))
        if failure:
            failures += 1
            print("FAIL:", failure)
    print(f"{len(cases) - failures} of {len(cases)} passed in {time.monotonic() - started:.1f} s;"
          f" the slowest end took {slowest[0] * 1000:.0f} ms ({slowest[1]})")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
