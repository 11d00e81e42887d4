#!/usr/bin/env python3
"""The build's budget check, over the step log that scripts/step_cost.py writes
(<build-dir>/step_costs.tsv, one build's steps): prints the total compile and link CPU,
the ten costliest steps (CPU seconds and peak MB) and fails,
naming each step and its peak, when any step's peak memory exceeds the budget.

A step that was a ccache hit records small figures and passes. A failed step (non-zero
exit) is listed as such; its figures count like any other.

Usage: build_budget.py <build-dir> [--budget-mb 1536] [--top 10]"""
import argparse
import os
import sys

COMPILE_SUFFIXES = ('.o', '.gch', '.pch')


class Step:
    def __init__(self, cpu, peak_mb, wall, rc, output):
        self.cpu, self.peak_mb, self.wall, self.rc, self.output = cpu, peak_mb, wall, rc, output

    @property
    def kind(self):
        return 'compile' if self.output.endswith(COMPILE_SUFFIXES) else 'link'


def read_log(path):
    """The steps of a step log; a line that is not five tab-separated fields is skipped."""
    steps = []
    with open(path, encoding='utf-8', errors='replace') as f:
        for line in f:
            fields = line.rstrip('\n').split('\t')
            if len(fields) != 5:
                continue
            try:
                steps.append(Step(float(fields[0]), float(fields[1]), float(fields[2]),
                                  int(fields[3]), fields[4]))
            except ValueError:
                continue
    return steps


def report(steps, budget_mb, top, out):
    """Writes the report; returns the steps over the budget."""
    compile_cpu = sum(s.cpu for s in steps if s.kind == 'compile')
    link_cpu = sum(s.cpu for s in steps if s.kind == 'link')
    links = [s for s in steps if s.kind == 'link']
    out.write(f'steps: {len(steps)} ({len(steps) - len(links)} compile, {len(links)} link)\n')
    out.write(f'compile CPU: {compile_cpu:.0f} s\n')
    out.write(f'link CPU: {link_cpu:.0f} s')
    if links:
        out.write(f', link peak: {max(s.peak_mb for s in links):.0f} MB, '
                  f'longest link: {max(s.wall for s in links):.1f} s')
    out.write('\n')
    out.write(f'costliest {top} steps (CPU s, peak MB, wall s):\n')
    for s in sorted(steps, key=lambda s: s.cpu, reverse=True)[:top]:
        failed = '' if s.rc == 0 else f'  (exit {s.rc})'
        out.write(f'  {s.cpu:8.1f} {s.peak_mb:6.0f} {s.wall:7.1f}  {s.output}{failed}\n')
    over = [s for s in steps if s.peak_mb > budget_mb]
    for s in sorted(over, key=lambda s: s.peak_mb, reverse=True):
        out.write(f'over budget: {s.output}: {s.peak_mb:.0f} MB peak '
                  f'(budget {budget_mb} MB, {s.cpu:.1f} s CPU)\n')
    return over


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('build_dir')
    parser.add_argument('--budget-mb', type=int, default=1536)
    parser.add_argument('--top', type=int, default=10)
    args = parser.parse_args(argv)
    log = os.path.join(args.build_dir, 'step_costs.tsv')
    if not os.path.exists(log):
        sys.stderr.write(f'build_budget: no step log at {log} (the build ran no step)\n')
        return 0
    steps = read_log(log)
    sys.stdout.write(f'build budget of {args.build_dir} (peak at most {args.budget_mb} MB a step)\n')
    over = report(steps, args.budget_mb, args.top, sys.stdout)
    if over:
        sys.stdout.write(f'build_budget: {len(over)} step(s) over {args.budget_mb} MB\n')
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
