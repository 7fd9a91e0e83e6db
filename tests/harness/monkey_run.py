"""The monkey (harness.monkey) beside both kinds of notification area in turn, each play in a
process and on an X server of its own: MONKEY_STEPS actions in all (default 3000), half beside
each, drawn from MONKEY_SEED (default: from the clock; printed first):

    python3 -m harness.monkey_run PROGRAM KEY_DRIVER

When a play fails, its actions are played again on a new X server: if the same check fails
again, the list is shortened (delta debugging: parts are left out as long as the same check
still fails) and printed with the command that plays it. MONKEY_REDUCE_TRIALS (default 60)
bounds the number of plays spent shortening; 0 only prints the whole list. MONKEY_KEEP_DIR
(default: the current folder) receives the failing list as monkey-DESKTOP-SEED.actions.
"""
import os
import re
import shlex
import subprocess
import sys
import tempfile
import time

from .monkey import DESKTOPS

FAILURE = re.compile(r"^monkey failure: ([^:]*):", re.M)
HERE = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


def play_command(program, key_driver, desktop, actions=None):
    return [sys.executable, "-B", "-m", "harness.monkey", program, key_driver, desktop, *([actions] if actions else [])]


class Player:
    """Plays on a new X server each time; remembers the output of the last play."""

    def __init__(self, program, key_driver, work):
        self.program, self.key_driver, self.work = program, key_driver, work
        self.output = ""

    def play(self, desktop, actions_file=None, record=None):
        """Plays (drawn, or from actions_file); the actions taken go to record. The failed
        check's name, or None when the play passed."""
        env = dict(os.environ, MONKEY_ACTIONS=record or os.path.join(self.work, "played"),
                   PYTHONPATH=HERE + os.pathsep + os.environ.get("PYTHONPATH", ""), PYTHONDONTWRITEBYTECODE="1")
        if actions_file:
            env.pop("MONKEY_TRACE", None)  # replays while shortening are many and quiet
        trace = bool(env.get("MONKEY_TRACE"))
        lines = []
        with subprocess.Popen(play_command(self.program, self.key_driver, desktop, actions_file), env=env,
                              stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, errors="replace") as play:
            for line in play.stdout:
                lines.append(line)
                if trace and line.startswith("step "):
                    sys.stderr.write(f"{desktop}: {line}")
        self.output = "".join(lines)
        self.status = play.returncode
        if play.returncode == 0:
            return None
        found = FAILURE.search(self.output)
        return found.group(1) if found else f"status {play.returncode}"


def shorten(actions, still_fails, trials):
    """Delta debugging (complements only): leaves out parts of actions as long as still_fails
    says the shorter list fails the same way, within trials plays. The shortest list found and
    the number of plays spent."""
    parts, tried = 2, 0
    while len(actions) >= 2 and tried < trials:
        size = -(-len(actions) // parts)
        reduced = False
        for i in range(parts):
            if tried >= trials:
                break
            candidate = actions[:i * size] + actions[(i + 1) * size:]
            if not candidate:
                continue
            tried += 1
            if still_fails(candidate):
                actions, parts, reduced = candidate, max(parts - 1, 2), True
                break
        if not reduced:
            if parts >= len(actions):
                break
            parts = min(parts * 2, len(actions))
    return actions, tried


def main(argv):
    if len(argv) != 2:
        print("usage: python3 -m harness.monkey_run PROGRAM KEY_DRIVER", file=sys.stderr)
        return 2
    program, key_driver = (os.path.abspath(a) for a in argv)
    steps = os.environ.get("MONKEY_STEPS", "3000")
    seed = os.environ.get("MONKEY_SEED") or str(int(time.time()))
    trials = os.environ.get("MONKEY_REDUCE_TRIALS", "60")
    if not (steps.isdigit() and seed.isdigit() and trials.isdigit()):
        print("monkey: MONKEY_STEPS, MONKEY_SEED and MONKEY_REDUCE_TRIALS are whole numbers", file=sys.stderr)
        return 2
    half = (int(steps) + 1) // 2
    os.environ.update(MONKEY_SEED=seed, MONKEY_STEPS=str(half))
    print(f"monkey: seed {seed}, {half} actions on each desktop "
          f"(MONKEY_SEED={seed} MONKEY_STEPS={steps} repeats this run)", flush=True)
    status = 0
    with tempfile.TemporaryDirectory(prefix="valkaro-monkey-run-") as work:
        player = Player(program, key_driver, work)
        for desktop in DESKTOPS:
            drawn = os.path.join(work, desktop + ".actions")
            check = player.play(desktop, record=drawn)
            if player.status == 0:
                print("".join(line + "\n" for line in player.output.splitlines() if line.startswith("monkey:")),
                      end="", flush=True)
                continue
            if player.status == 77:
                print(player.output, end="")
                status = status or 77
                continue
            status = 1
            print(player.output, end="")
            print(f"monkey: FAILED on {desktop} with seed {seed} (status {player.status}), check '{check}'", flush=True)
            with open(drawn, encoding="utf-8") as f:
                failing = f.read().splitlines()
            if int(trials) > 0 and check:
                failing = reduce(player, desktop, failing, check, int(trials))
            kept = os.path.join(os.environ.get("MONKEY_KEEP_DIR", "."), f"monkey-{desktop}-{seed}.actions")
            try:
                with open(kept, "w", encoding="utf-8") as f:
                    f.write("".join(a + "\n" for a in failing))
            except OSError:
                kept = None
            print(f"--- actions that fail (one a line{', kept in ' + kept if kept else ''}):")
            print("\n".join(failing))
            print("---")
            if kept:
                print("play them again: PYTHONPATH=tests /usr/bin/python3 -m harness.monkey "
                      + shlex.join([program, key_driver, desktop, os.path.abspath(kept)]), flush=True)
    return status


def reduce(player, desktop, actions, check, trials):
    """The failing list, shortened if playing it again fails the same check."""
    candidate = os.path.join(player.work, "candidate")

    def fails_the_same(shorter):
        with open(candidate, "w", encoding="utf-8") as f:
            f.write("".join(a + "\n" for a in shorter))
        return player.play(desktop, candidate) == check

    if not fails_the_same(actions):
        again = FAILURE.search(player.output)
        print(f"monkey: played again, the {len(actions)} actions gave '{again.group(1) if again else 'no failure'}'"
              f": the whole list follows")
        # How the play that passed went: its rate and the program's memory.
        print("".join(line + "\n" for line in player.output.splitlines() if line.startswith("monkey:")), end="")
        return actions
    shortened, tried = shorten(actions, fails_the_same, trials)
    print(f"monkey: shortened to {len(shortened)} actions in {tried} plays", flush=True)
    return shortened


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
