#!/usr/bin/env python3
"""zarvek.exe under Wine with console input on a terminal of its own, which
Wine makes the program's console, and console output into a file, as
`zarvek.exe > console.txt` typed in a console window. Checks that:
  - with console output on that terminal too, a mistyped name holds the
    console until Enter: the terminal is a console of the program's own,
    so what follows is no check of a program without one;
  - with console output into a file, a run with a cut record writes the
    fixed dialogue alone, none of the lines for a person;
  - so a mistyped name ends the run at once, with exit status 2, nothing
    written after the prompt and no wait for Enter: no window is held.

Wine reads such a terminal raw (Enter is a CR) and drops what was typed
before it set the terminal up, which may come after the program's first
lines into a file: the answers are typed once the prompt stands and the
terminal is raw.

usage: redirected-output-check.py ZARVEK_EXE WORK_DIR, with Wine's
environment (WINEPREFIX, a running server) set; WORK_DIR must not exist.
"""
import fcntl
import os
import select
import subprocess
import sys
import termios
import time

START_SECONDS = 60  # a first start under Wine can be slow
END_SECONDS = 30
HELD_SECONDS = 2

PROMPT_A = " データＡ > ".encode("cp932")


def console_lines(*lines):
    """The lines, CP932 with CR LF line ends."""
    return "".join(line + "\r\n" for line in lines).encode("cp932")


# From the first prompt to the closing message: A holds one record, cut at
# 80 bytes, whose key joins B's one record.
FIXED_DIALOGUE = console_lines(
    " データＡ > ",
    "          → データＡは    1 行ありました。",
    "",
    "",
    " データＢ > ",
    "          → 結果は dataB.ZARVEK.csv  に保存されます．",
    "",
    "          → データＢは    1 行ありました。",
    "",
    "",
    "          終了しました。リターンしてください・・・・",
)


def fail(message):
    print("redirected-output check: " + message, file=sys.stderr)
    sys.exit(1)


def until(seconds, condition):
    end = time.monotonic() + seconds
    while not condition():
        if time.monotonic() > end:
            return False
        time.sleep(0.1)
    return True


class Run:
    """zarvek.exe in work with console input on a new terminal, the
    controlling one of a session of its own; console output on it too, or
    into work/console.txt."""

    def __init__(self, exe, work, output_on_terminal):
        self.work = work
        self.terminal, tool_end = os.openpty()
        self.shown = b""  # what the terminal shows
        env = dict(os.environ)
        env.pop("ZARVEK_NOTES", None)
        self.output_path = os.path.join(work, "console.txt")
        output = tool_end if output_on_terminal else open(self.output_path, "wb")

        def own_terminal():
            os.setsid()
            fcntl.ioctl(0, termios.TIOCSCTTY, 0)

        with open(os.path.join(work, "stderr.txt"), "wb") as diagnostics:
            self.process = subprocess.Popen(
                ["wine", exe], cwd=work, stdin=tool_end, stdout=output,
                stderr=diagnostics, preexec_fn=own_terminal, env=env)
        os.close(tool_end)
        if not output_on_terminal:
            output.close()

    def read_terminal(self):
        while select.select([self.terminal], [], [], 0)[0]:
            try:
                bytes_read = os.read(self.terminal, 4096)
            except OSError:  # the terminal's other end has gone
                return
            if not bytes_read:
                return
            self.shown += bytes_read

    def wait_for(self, seconds, condition):
        def done():
            self.read_terminal()
            return condition()
        return until(seconds, done)

    def ready(self):
        """Wine has set the terminal up: it reads it raw."""
        return not termios.tcgetattr(self.terminal)[3] & termios.ICANON

    def type(self, text):
        os.write(self.terminal, text.encode("ascii"))

    def running(self):
        return self.process.poll() is None

    def ended_within(self, seconds):
        return self.wait_for(seconds, lambda: not self.running())

    def console(self):
        with open(self.output_path, "rb") as output:
            return output.read()

    def diagnostics(self):
        with open(os.path.join(self.work, "stderr.txt"), "rb") as diagnostics:
            return diagnostics.read()

    def close(self):
        if self.running():
            self.process.kill()
            self.process.wait()
        os.close(self.terminal)


def main():
    if len(sys.argv) != 3:
        print(__doc__, file=sys.stderr)
        sys.exit(2)
    exe, work = sys.argv[1], sys.argv[2]
    os.mkdir(work)
    with open(os.path.join(work, "dataA.csv"), "wb") as a:
        a.write(b"K," + b"x" * 83 + b"\r\n")  # a line of 85 bytes
    with open(os.path.join(work, "dataB.csv"), "wb") as b:
        b.write(b"K,b\r\n")

    run = Run(exe, work, output_on_terminal=True)
    try:
        # No byte of Shift_JIS text is a '>': it is the prompt's.
        if not run.wait_for(START_SECONDS, lambda: b">" in run.shown and run.ready()):
            fail("console on the terminal: no prompt within %d s" % START_SECONDS)
        run.type("a.cvs\r")
        time.sleep(HELD_SECONDS)
        if not run.running():
            fail("console on the terminal: a mistyped name held nothing; "
                 "Wine did not make the terminal the program's console")
        # The hold drops what was typed before it waits, and under load it
        # may start after HELD_SECONDS: Enter is typed again until it ends.
        deadline = time.monotonic() + END_SECONDS
        while run.running() and time.monotonic() < deadline:
            run.type("\r")
            run.ended_within(1)
        if run.running() or run.process.returncode != 2:
            fail("console on the terminal: Enter did not end the held run with exit status 2")
    finally:
        run.close()
    print("console on the terminal: a mistyped name held it until Enter")

    def prompt_in_file():
        return run.console().endswith(PROMPT_A)

    def ready_at_prompt():
        return prompt_in_file() and run.ready()

    run = Run(exe, work, output_on_terminal=False)
    try:
        if not run.wait_for(START_SECONDS, ready_at_prompt):
            fail("output into a file: no prompt within %d s" % START_SECONDS)
        run.type("dataA.csv\rdataB.csv\r\r")
        if not run.ended_within(END_SECONDS):
            fail("output into a file: the run did not end")
        console = run.console()
        dialogue = console[console.find(PROMPT_A):]
        if run.process.returncode != 0 or run.diagnostics() or dialogue != FIXED_DIALOGUE:
            fail("output into a file: exit status %s, diagnostics %r, console from the prompt:\n%r"
                 % (run.process.returncode, run.diagnostics(), dialogue))
    finally:
        run.close()
    print("output into a file: the fixed dialogue alone")

    run = Run(exe, work, output_on_terminal=False)
    try:
        if not run.wait_for(START_SECONDS, ready_at_prompt):
            fail("output into a file: no prompt within %d s" % START_SECONDS)
        run.type("a.cvs\r")
        if not run.ended_within(END_SECONDS):
            fail("output into a file: a mistyped name held the run (console: %r)"
                 % run.console()[-200:])
        if (run.process.returncode != 2 or not prompt_in_file()
                or not run.diagnostics().endswith(b"File 'a.cvs' does not exist\n")):
            fail("output into a file: exit status %s, diagnostics %r, console's end %r"
                 % (run.process.returncode, run.diagnostics(), run.console()[-200:]))
    finally:
        run.close()
    print("output into a file: a mistyped name ended the run at once, nothing held")


main()
