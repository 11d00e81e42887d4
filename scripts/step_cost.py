#!/usr/bin/env python3
"""Build-step recorder, the compiler and linker launcher of every build: runs the step's
command and appends one line to $KIV_STEP_LOG (tab-separated: CPU seconds of the step and
all it waited for, peak resident memory in MB of its largest process, wall seconds, exit
code, output file). ccache hits record small figures; the budget check reads the misses.

The log describes one build: the first step of a new build (another Ninja process than
the one that ran the last recorded step) moves the previous log to step_costs.prev.tsv
and starts a fresh one, so `scripts/build_budget.py` reads the figures of the last build
that ran any step.

Usage (as a launcher): step_cost.py <command>..."""
import fcntl
import os
import subprocess
import sys
import time


def _stat(pid):
    """(command name, parent pid, start time in clock ticks) of a process, or None."""
    try:
        with open(f'/proc/{pid}/stat', encoding='utf-8', errors='replace') as f:
            text = f.read()
    except OSError:
        return None
    name = text[text.index('(') + 1:text.rindex(')')]
    fields = text[text.rindex(')') + 2:].split()
    return name, int(fields[1]), fields[19]


def build_id():
    """Pid and start time of the Ninja process that runs this step ('' when none is
    found): one value per `cmake --build` or `ninja` run."""
    pid = os.getppid()
    for _ in range(16):
        st = _stat(pid)
        if st is None or pid <= 1:
            return ''
        name, parent, start = st
        if name.startswith('ninja'):
            return f'{pid}:{start}'
        pid = parent
    return ''


def start_build_log(log):
    """Starts a fresh log when this step belongs to another build than the log's."""
    build = build_id()
    if not build:
        return
    stamp = log + '.build'
    fd = os.open(stamp, os.O_RDWR | os.O_CREAT, 0o644)
    try:
        fcntl.flock(fd, fcntl.LOCK_EX)
        recorded = os.read(fd, 256).decode(errors='replace').strip()
        if recorded != build:
            if os.path.exists(log):
                root, ext = os.path.splitext(log)
                os.replace(log, root + '.prev' + ext)
            os.ftruncate(fd, 0)
            os.lseek(fd, 0, os.SEEK_SET)
            os.write(fd, build.encode())
    finally:
        os.close(fd)


def main():
    cmd = sys.argv[1:]
    log = os.environ.get('KIV_STEP_LOG')
    if log:
        start_build_log(log)
    start = time.monotonic()
    proc = subprocess.Popen(cmd)
    _, status, usage = os.wait4(proc.pid, 0)
    wall = time.monotonic() - start
    rc = os.waitstatus_to_exitcode(status)
    if log:
        out = ''
        for prev, a in zip([''] + cmd, cmd):
            if prev == '-o':
                out = a
        line = f'{usage.ru_utime + usage.ru_stime:.2f}\t{usage.ru_maxrss / 1024:.0f}\t{wall:.2f}\t{rc}\t{out}\n'
        fd = os.open(log, os.O_WRONLY | os.O_APPEND | os.O_CREAT, 0o644)
        try:
            os.write(fd, line.encode())
        finally:
            os.close(fd)
    return rc


if __name__ == '__main__':
    sys.exit(main())
