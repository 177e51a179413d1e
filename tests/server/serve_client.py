"""The real server on a free loopback port, for the tests beside it: started
with `quorvale serve --listen 127.0.0.1:0`, its start line read for the port,
its log lines kept, stopped with a signal."""
import http.client
import json
import queue
import signal
import subprocess
import threading
import time

START_SECONDS = 20


class Server:
    def __init__(self, binary, *arguments):
        self.process = subprocess.Popen(
            [binary, "serve", "--listen", "127.0.0.1:0", *arguments],
            stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        self.lines = queue.Queue()
        self.log = []
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()
        first = self.lines.get(timeout=START_SECONDS)
        self.port = int(json.loads(first)["listening"].rsplit(":", 1)[1])

    def _read(self):
        for raw in self.process.stderr:
            line = raw.decode("utf-8", "replace").rstrip("\n")
            self.log.append(line)
            self.lines.put(line)

    def connection(self, timeout=30):
        return http.client.HTTPConnection("127.0.0.1", self.port, timeout=timeout)

    def get(self, target, headers=None, connection=None, method="GET"):
        """(status, headers as a dict of lower-case names, body bytes)."""
        own = connection is None
        connection = connection or self.connection()
        try:
            connection.request(method, target, headers=headers or {})
            response = connection.getresponse()
            body = response.read()
            return response.status, {k.lower(): v for k, v in response.getheaders()}, body
        finally:
            if own:
                connection.close()

    def log_lines(self):
        """The request lines logged so far, as JSON."""
        return [json.loads(line) for line in list(self.log) if line.startswith('{"bytes"')]

    def wait_for_log(self, wanted, timeout=10):
        """The request lines once one of them is wanted (the server writes
        them together every 100 ms), or all of them after timeout seconds."""
        deadline = time.monotonic() + timeout
        while True:
            lines = self.log_lines()
            if any(wanted(line) for line in lines) or time.monotonic() > deadline:
                return lines
            time.sleep(0.05)

    def stop(self, sig=signal.SIGINT, timeout=20):
        if sig is not None and self.process.poll() is None:
            self.process.send_signal(sig)
        try:
            return self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
            raise
        finally:
            self.reader.join(5)
            self.process.stderr.close()
