"""Waiting with one upper bound, and the failure a test raises.

Every wait ends as soon as what it waits for is there; E2E_TIMEOUT (seconds, default 60) is only
the bound for slow, busy machines. A wait fails at once, naming the process, when a process the
test watches ends meanwhile (processes.watch).
"""
import os
import time

TIMEOUT = float(os.environ.get("E2E_TIMEOUT", "60"))
# How often a wait looks again, in seconds.
POLL = float(os.environ.get("E2E_POLL", "0.05"))


class Failure(AssertionError):
    """A check of the test failed; the text says which and what was seen."""


def fail(text):
    __tracebackhide__ = True  # the traceback ends in the test, not here
    raise Failure(text)


# Called before every look: raises Failure when a watched process has ended (set by processes).
_watchers = []


def add_watcher(check):
    _watchers.append(check)


def remove_watcher(check):
    if check in _watchers:
        _watchers.remove(check)


def check_watched(what):
    __tracebackhide__ = True
    for check in list(_watchers):
        check(what)


def wait_for(what, predicate, timeout=None):
    """Calls predicate until it gives a true value, and returns that value. Fails with
    "waited Ns in vain for WHAT" after timeout (default E2E_TIMEOUT) seconds, or at once when a
    watched process ends."""
    __tracebackhide__ = True
    bound = TIMEOUT if timeout is None else timeout
    deadline = time.monotonic() + bound
    while True:
        value = predicate()
        if value:
            return value
        check_watched(what)
        if time.monotonic() > deadline:
            fail(f"waited {bound:g}s in vain for {what}")
        time.sleep(POLL)


def wait_until_gone(what, predicate, timeout=None):
    """Waits until predicate gives a false value."""
    __tracebackhide__ = True
    return wait_for(what, lambda: not predicate(), timeout)
