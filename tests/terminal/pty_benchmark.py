#!/usr/bin/env python3
"""Bytes sent and time taken per key press of the terminal frontend.

Runs quorvale in a pseudo-terminal of 80 x 25 and plays a scripted session:
moving the menu cursor, typing a date into a field, drawing a chart and
going back to the menu. For each key it records the bytes the program wrote
and the time from the key to the last byte of the answer. Before that, the
start-up to the first key wait (the cursor shown on the splash screen), as
a median of several starts, in a terminal that answers the program's
queries and in a bare one that never does. Not a timed test: it prints a
table.   Usage: pty_benchmark.py path/to/quorvale [starts]
"""
import fcntl
import os
import pty
import select
import signal
import shutil
import statistics
import struct
import sys
import tempfile
import termios
import time

QUIET_S = 0.15  # no output for this long: the answer to a key is complete

UP, DOWN, ENTER, ESC, BACKSPACE = b"\x1b[A", b"\x1b[B", b"\r", b"\x1b", b"\x7f"
CURSOR_SHOWN = b"\x1b[?25h"  # the last thing written before a key wait
DEVICE_ATTRIBUTES = b"\x1b[c"
LOCATION = b"Dallas\r\n 32.8 \r\n-96.8 \r\nN\r\nNo\r\n"
ENVIRONMENT = {"PATH": "/usr/bin:/bin", "TERM": "xterm-256color", "COLORTERM": "truecolor",
               "LANG": "C.UTF-8"}


def read_answer(fd, started, quiet_s=QUIET_S):
    """Reads until the program has been quiet for quiet_s; bytes and seconds to the last byte."""
    total, last = 0, started
    while True:
        ready, _, _ = select.select([fd], [], [], quiet_s)
        if not ready:
            return total, last - started
        try:
            chunk = os.read(fd, 65536)
        except OSError:
            return total, last - started
        if not chunk:
            return total, last - started
        total += len(chunk)
        last = time.monotonic()


def start_once(program, data, answer):
    """Milliseconds from the start to the first key wait, and to the end after Up Enter."""
    # posix_spawn rather than a fork of this Python, whose own milliseconds
    # would count as the program's.
    master, slave = os.openpty()
    fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    actions = [(os.POSIX_SPAWN_OPEN, 0, os.ttyname(slave), os.O_RDWR, 0),
               (os.POSIX_SPAWN_DUP2, 0, 1), (os.POSIX_SPAWN_DUP2, 0, 2)]
    env = dict(ENVIRONMENT, HOME=data)
    started = time.perf_counter()
    pid = os.posix_spawn(program, [program, "--dir", data], env, file_actions=actions, setsid=True)
    os.close(slave)
    output, ready_s = b"", None
    while ready_s is None:
        if not select.select([master], [], [], 5.0)[0]:
            os.kill(pid, signal.SIGKILL)
            raise RuntimeError("the program showed no screen")
        chunk = os.read(master, 65536)
        if answer and DEVICE_ATTRIBUTES in chunk:
            os.write(master, b"\x1b[?62;22c")  # a VT220 without images
        output += chunk
        if CURSOR_SHOWN in output:
            ready_s = time.perf_counter() - started
    asked = time.perf_counter()
    os.write(master, UP + ENTER)  # EXIT TO DOS
    while os.waitpid(pid, os.WNOHANG) == (0, 0):
        if select.select([master], [], [], 0.01)[0]:
            try:
                os.read(master, 65536)
            except OSError:
                pass
    os.close(master)
    return ready_s * 1000, (time.perf_counter() - asked) * 1000


def start_up(program, data, answer, starts):
    times = [start_once(program, data, answer) for _ in range(starts)]
    return (statistics.median(t for t, _ in times), min(t for t, _ in times),
            statistics.median(e for _, e in times))


def main():
    program = sys.argv[1]
    starts = int(sys.argv[2]) if len(sys.argv) > 2 else 15
    data = tempfile.mkdtemp()
    with open(os.path.join(data, "LOCFILE.DAT"), "wb") as f:
        f.write(LOCATION)
    print(f"{'start-up to the first key wait':34} {'median':>7} {'min':>6} {'exit':>6}")
    for name, answer in (("terminal that answers", True), ("bare pseudo-terminal", False)):
        median_ms, min_ms, exit_ms = start_up(program, data, answer, starts)
        print(f"{name:34} {median_ms:5.1f}ms {min_ms:4.1f}ms {exit_ms:4.0f}ms")
    # The floor under those figures: loading the program and its shared
    # libraries, and nothing else.
    version = []
    quiet = [(os.POSIX_SPAWN_OPEN, 1, os.devnull, os.O_WRONLY, 0)]
    for _ in range(starts):
        started = time.perf_counter()
        pid = os.posix_spawn(program, [program, "--version"], ENVIRONMENT, file_actions=quiet)
        os.waitpid(pid, 0)
        version.append((time.perf_counter() - started) * 1000)
    print(f"{'--version (loading alone)':34} {statistics.median(version):5.1f}ms "
          f"{min(version):4.1f}ms")

    pid, fd = pty.fork()
    if pid == 0:
        fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
        env = dict(os.environ, TERM="xterm-256color", COLORTERM="truecolor", LANG="C.UTF-8")
        env.pop("TMUX", None)
        os.execve(program, [program, "--dir", data], env)
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    start_bytes, _ = read_answer(fd, time.monotonic(), quiet_s=1.0)

    script = [
        ("menu cursor", [DOWN] * 12 + [UP] * 12),
        ("open date entry", [ENTER]),
        ("typing in a field", [bytes([c]) for c in b"10/6/90"]),
        ("backspace in a field", [BACKSPACE] * 2),
        ("typing in a field", [b"9", b"0"]),
        ("date label", [ENTER]),
        ("drawing a chart", [b"x"]),
        ("chart back to the menu", [ESC]),
        ("exit", [UP, ENTER]),
    ]
    rows = []
    for name, keys in script:
        for key in keys:
            started = time.monotonic()
            os.write(fd, key)
            n, seconds = read_answer(fd, started)
            rows.append((name, n, seconds))
    os.waitpid(pid, 0)
    shutil.rmtree(data)

    print(f"start-up screen: {start_bytes} bytes")
    print(f"{'step':26} {'keys':>4} {'bytes/key':>10} {'max':>6} {'ms/key':>7}")
    seen = []
    for name, _, _ in rows:
        if name not in seen:
            seen.append(name)
    for name in seen:
        sample = [(n, s) for (m, n, s) in rows if m == name]
        byte_counts = [n for n, _ in sample]
        times = [s * 1000 for _, s in sample]
        print(f"{name:26} {len(sample):4} {statistics.mean(byte_counts):10.1f} "
              f"{max(byte_counts):6} {statistics.mean(times):7.2f}")


if __name__ == "__main__":
    main()
