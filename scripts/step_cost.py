#!/usr/bin/env python3
"""Build-step recorder, the compiler and linker launcher of every build: runs the step's
command and appends one line to $KIV_STEP_LOG (tab-separated: CPU seconds of the step and
all it waited for, peak resident memory in MB of its largest process, wall seconds, exit
code, output file). ccache hits record small figures; the budget check reads the misses.

Usage (as a launcher): step_cost.py <command>..."""
import os
import subprocess
import sys
import time


def main():
    cmd = sys.argv[1:]
    start = time.monotonic()
    proc = subprocess.Popen(cmd)
    _, status, usage = os.wait4(proc.pid, 0)
    wall = time.monotonic() - start
    rc = os.waitstatus_to_exitcode(status)
    log = os.environ.get('KIV_STEP_LOG')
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
