"""The processes a test starts: each writes its output to a log of its own, can be watched (a wait
then fails at once when it ends, naming it) and is ended, newest first, when the test ends."""
import contextlib
import os
import signal
import subprocess

from . import waiting


class Process:
    def __init__(self, name, argv, log, env=None, watched=True, **popen):
        self.name = name
        self.argv = [str(a) for a in argv]
        self.log = log
        with open(log, "ab") as out:
            self.popen = subprocess.Popen(self.argv, env=env, stdin=subprocess.DEVNULL, stdout=out,
                                          stderr=subprocess.STDOUT, **popen)
        self.pid = self.popen.pid
        self.watched = False
        if watched:
            self.watch()

    def __repr__(self):
        return f"<{self.name} {self.pid}>"

    def _check(self, what):
        __tracebackhide__ = True
        status = self.popen.poll()
        if status is not None:
            self.unwatch()
            waiting.fail(f"{self.name} ended (status {status}) while the test waited for {what}"
                         + self.tail(20))

    def watch(self):
        if not self.watched:
            self.watched = True
            waiting.add_watcher(self._check)

    def unwatch(self):
        if self.watched:
            self.watched = False
            waiting.remove_watcher(self._check)

    @contextlib.contextmanager
    def may_end(self):
        """Its end fails no wait within: for a step that may end it (a menu's Beenden), whose
        status the test looks at afterwards. Watched again after, an end the test did not wait
        for fails its next wait."""
        was = self.watched
        self.unwatch()
        try:
            yield
        finally:
            if was:
                self.watch()

    def running(self):
        return self.popen.poll() is None

    @property
    def status(self):
        return self.popen.poll()

    def tail(self, lines=60):
        """The end of its log, for a failure's text ("" if it is empty)."""
        try:
            with open(self.log, errors="replace") as f:
                text = f.read().splitlines()[-lines:]
        except OSError:
            return ""
        return f"\n--- {os.path.basename(self.log)} (last {lines} lines):\n" + "\n".join(text) if text else ""

    def wait_for_exit(self, timeout=None):
        """Waits until it has ended on its own and returns its status."""
        __tracebackhide__ = True
        self.unwatch()
        waiting.wait_for(f"{self.name} to end", lambda: not self.running(), timeout)
        return self.popen.returncode

    def stop(self, grace=10):
        """Ends it (TERM, then KILL after grace seconds) and waits until it has ended."""
        self.unwatch()
        if self.running():
            self.popen.send_signal(signal.SIGTERM)
            try:
                self.popen.wait(grace)
            except subprocess.TimeoutExpired:
                self.popen.kill()
                self.popen.wait()
        return self.popen.returncode


class Processes:
    """What one test started; end_all ends them newest first."""

    def __init__(self, log_dir, env):
        self.log_dir = log_dir
        self.env = env
        self.started = []

    def start(self, name, argv, log=None, env=None, watched=True, **popen):
        """Starts argv with the test's environment (env: more variables, a value None unsets
        one); its output goes to LOG_DIR/log (default: the name's first word + .log)."""
        full = dict(self.env)
        for key, value in (env or {}).items():
            if value is None:
                full.pop(key, None)
            else:
                full[key] = str(value)
        log = os.path.join(self.log_dir, log or name.split()[-1] + ".log")
        process = Process(name, argv, log, env=full, watched=watched, **popen)
        self.started.append(process)
        return process

    def end_all(self):
        for process in reversed(self.started):
            process.stop()
        self.started.clear()
