"""How the monkey draws its actions and shortens a failing list, without an X server: a seed
gives the same actions in every process, every drawn action fits the state it was drawn in (so
that a replay plays it), an actions file gives back what was written, and delta debugging keeps
what the failure needs."""
import os
import random
import subprocess
import sys

import pytest

from harness.monkey_actions import State, draw, fits, paste_token
from harness.monkey_run import shorten

KEYPAD = ["M+", "MR", "7", "+", "="]  # any captions will do: the monkey takes them from the key driver


def simulate(seed, steps):
    """Drawn actions and the states they were drawn in, the states following the actions the way
    the window goes (Send to Tray with a host hides it, without one minimizes it)."""
    rng, state, drawn = random.Random(seed), State(icon=False), []
    for _ in range(steps):
        before = State(state.window, state.info, state.host, state.icon)
        action = draw(rng, state, KEYPAD)
        drawn.append((action, before))
        if action == "menu info":
            state.info = "open"
        elif action in ("info ok", "info close"):
            state.info = "closed"
        elif action == "info minimize":
            state.info, state.window = "minimized", "minimized"
        elif action == "info restore":
            state.info, state.window = "open", "shown"
        elif action == "menu tray":
            state.window = "tray" if state.host == "up" else "minimized"
            state.icon = state.icon or state.host == "up"
        elif action in ("menu minimize", "wm minimize"):
            state.window = "minimized"
        elif action in ("wm restore", "back click", "back menu"):
            state.window = "shown"
        elif action == "host kill":
            state.host, state.icon = "down", False
            state.window = "minimized" if state.window == "tray" else state.window
        elif action == "host start":
            state.host = "up"
    return drawn


def actions_in_a_new_process(seed, hash_seed):
    code = ("import sys; from tests.e2e.test_monkey_actions import simulate; "
            f"sys.stdout.write(''.join(a + chr(10) for a, _ in simulate({seed}, 2000)))")
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    env = dict(os.environ, PYTHONHASHSEED=str(hash_seed),
               PYTHONPATH=os.pathsep.join([root, os.path.join(root, "tests")]), PYTHONDONTWRITEBYTECODE="1")
    return subprocess.run([sys.executable, "-c", code], env=env, cwd=root, capture_output=True, text=True,
                          check=True).stdout


def test_a_seed_gives_the_same_actions_in_every_process():
    # Another hash seed in each process: nothing may depend on the order of a set or on id().
    first, second = actions_in_a_new_process(20261216, 1), actions_in_a_new_process(20261216, 2)
    assert first == second
    assert first != actions_in_a_new_process(20261217, 1)
    kinds = {line.split(" ")[0] for line in first.splitlines()}
    assert kinds == {"key", "click", "paste", "menu", "link", "wm", "back", "info", "host"}


def test_every_drawn_action_fits_the_state_it_was_drawn_in():
    for seed in range(20):
        for action, state in simulate(seed, 500):
            assert fits(action, state), f"seed {seed}: {action!r} drawn in {state}"


@pytest.mark.parametrize("action, state", [
    ("key 7", State(info="open")),
    ("host kill", State(info="open")),
    ("info restore", State(window="minimized", info="minimized")),
    ("back click", State(window="tray")),
    ("back menu", State(window="minimized")),
    ("wm restore", State(window="minimized")),
    ("host start", State(window="tray", host="down")),
])
def test_a_replay_plays_what_fits(action, state):
    assert fits(action, state)


@pytest.mark.parametrize("action, state", [
    ("key plus", State(info="open")),           # the dialog has the keyboard: digits only
    ("click 7", State(info="open")),
    ("key 7", State(window="minimized", info="minimized")),
    ("host kill", State(host="down")),
    ("host start", State(host="up")),
    ("back click", State(window="tray", icon=False)),
    ("back click", State(window="tray", host="down")),
    ("wm restore", State()),
    ("menu info", State(window="tray")),
    ("info ok", State()),
])
def test_a_replay_leaves_out_what_does_not_fit(action, state):
    assert not fits(action, state)


def test_an_actions_file_gives_back_every_drawn_action(tmp_path):
    drawn = [action for seed in range(5) for action, _ in simulate(seed, 400)]
    drawn += ["paste ", "paste  7", "paste 7 "]  # blanks that a paste must keep
    path = tmp_path / "actions"
    path.write_text("".join(a + "\n" for a in drawn), encoding="utf-8")
    with open(path, encoding="utf-8") as f:
        assert [line.rstrip("\n") for line in f] == drawn


@pytest.mark.parametrize("text, token", [
    ("12.5", "Paste:12.5"), ("1,5", "Paste:1,5"), ("", "Paste:"), (" 7", "Paste:%207"),
    ("7%", "Paste:7%25"), ("ä", "Paste:%C3%A4"), ("1e5", "Paste:1e5"),
])
def test_a_paste_reaches_the_key_driver_byte_for_byte(text, token):
    assert paste_token(text) == token


@pytest.mark.parametrize("needed", [["a17"], ["a3", "a40"], ["a0", "a63"], ["a5", "a6", "a7"]])
def test_shortening_keeps_what_the_failure_needs(needed):
    actions = [f"a{i}" for i in range(64)]
    plays = []

    def still_fails(candidate):
        plays.append(candidate)
        return all(a in candidate for a in needed)

    shortened, tried = shorten(actions, still_fails, 500)
    assert shortened == needed
    assert tried == len(plays)


def test_shortening_stops_at_its_budget():
    actions = [f"a{i}" for i in range(64)]
    _, tried = shorten(actions, lambda candidate: "a5" in candidate and "a60" in candidate, 7)
    assert tried == 7
