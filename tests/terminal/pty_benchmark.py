#!/usr/bin/env python3
"""Bytes sent and time taken per key press of the terminal frontend.

Runs quorvale in a pseudo-terminal of 80 x 25 and plays a scripted session:
moving the menu cursor, typing a date into a field, drawing a chart and
going back to the menu. For each key it records the bytes the program wrote
and the time from the key to the last byte of the answer. Not a timed test:
it prints a table.   Usage: pty_benchmark.py path/to/quorvale
"""
import fcntl
import os
import pty
import select
import shutil
import statistics
import struct
import sys
import tempfile
import termios
import time

QUIET_S = 0.15  # no output for this long: the answer to a key is complete

UP, DOWN, ENTER, ESC, BACKSPACE = b"\x1b[A", b"\x1b[B", b"\r", b"\x1b", b"\x7f"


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


def main():
    program = sys.argv[1]
    data = tempfile.mkdtemp()
    with open(os.path.join(data, "LOCFILE.DAT"), "wb") as f:
        f.write(b"Dallas\r\n 32.8 \r\n-96.8 \r\nN\r\nNo\r\n")
    pid, fd = pty.fork()
    if pid == 0:
        fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
        env = dict(os.environ, TERM="xterm-256color", COLORTERM="truecolor", LANG="C.UTF-8")
        env.pop("TMUX", None)
        os.execve(program, [program, "--dir", data], env)
    fcntl.ioctl(fd, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    # The start waits up to 300 ms for a terminal's answer about images,
    # which a bare pseudo-terminal never gives.
    start_bytes, start_s = read_answer(fd, time.monotonic(), quiet_s=1.0)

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

    print(f"start-up screen: {start_bytes} bytes in {start_s * 1000:.0f} ms")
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
