#!/usr/bin/env python3
"""Tests of the build's budget check on planted step logs, and of the step recorder's
one-log-per-build rule on two runs of a small Ninja build."""
import contextlib
import io
import os
import shutil
import subprocess
import sys
import tempfile
import textwrap
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import build_budget  # noqa: E402


def log_line(cpu, peak, output, rc=0, wall=None):
    return f'{cpu:.2f}\t{peak}\t{wall if wall is not None else cpu:.2f}\t{rc}\t{output}\n'


class BudgetCheckTest(unittest.TestCase):
    def check(self, text, *args):
        """Runs the check on a build folder whose step log is `text`; returns the exit
        status and the report."""
        with tempfile.TemporaryDirectory() as build:
            if text is not None:
                with open(os.path.join(build, 'step_costs.tsv'), 'w', encoding='utf-8') as f:
                    f.write(text)
            out = io.StringIO()
            with contextlib.redirect_stdout(out), contextlib.redirect_stderr(out):
                rc = build_budget.main([build, *args])
            return rc, out.getvalue()

    def test_steps_within_budget_pass_and_totals_split_compile_from_link(self):
        text = (log_line(40.0, 900, 'lib/CMakeFiles/a.dir/A.cpp.o')
                + log_line(12.5, 600, 'lib/CMakeFiles/a.dir/cmake_pch.hxx.gch')
                + log_line(0.05, 12, 'lib/CMakeFiles/a.dir/Hit.cpp.o')  # a ccache hit
                + log_line(3.0, 1200, 'tests/test_a'))
        rc, out = self.check(text)
        self.assertEqual(rc, 0, out)
        self.assertIn('compile CPU: 53 s', out)
        self.assertIn('link CPU: 3 s, link peak: 1200 MB', out)
        self.assertNotIn('over budget', out)
        # Costliest first.
        self.assertLess(out.index('A.cpp.o'), out.index('cmake_pch.hxx.gch'))

    def test_each_step_over_budget_fails_with_its_name_and_peak(self):
        cases = [
            ('a compile', log_line(85.0, 2500, 'framework/boot/Heavy.cpp.o'),
             'framework/boot/Heavy.cpp.o: 2500 MB'),
            ('a link', log_line(9.0, 1700, 'tests/game/test_game_big'), 'tests/game/test_game_big: 1700 MB'),
            ('a failed step', log_line(30.0, 1600, 'x/Killed.cpp.o', rc=1), 'x/Killed.cpp.o: 1600 MB'),
        ]
        for label, line, named in cases:
            with self.subTest(label):
                rc, out = self.check(log_line(1.0, 300, 'ok/Light.cpp.o') + line)
                self.assertEqual(rc, 1, out)
                self.assertIn(f'over budget: {named}', out)
                self.assertNotIn('over budget: ok/Light.cpp.o', out)

    def test_the_budget_is_a_bound_that_a_step_may_reach(self):
        line = log_line(10.0, 1536, 'a/AtBudget.cpp.o')
        self.assertEqual(self.check(line)[0], 0)
        self.assertEqual(self.check(line, '--budget-mb', '1000')[0], 1)

    def test_malformed_lines_are_skipped_and_a_missing_log_passes(self):
        rc, out = self.check('garbage\n1\t2\n' + log_line(2.0, 100, 'a/A.cpp.o'))
        self.assertEqual(rc, 0, out)
        self.assertIn('steps: 1 ', out)
        rc, out = self.check(None)
        self.assertEqual(rc, 0)
        self.assertIn('no step log', out)


@unittest.skipUnless(shutil.which('ninja'), 'needs ninja')
class OneLogPerBuildTest(unittest.TestCase):
    def test_a_second_build_starts_a_fresh_log_and_keeps_the_previous_one(self):
        with tempfile.TemporaryDirectory() as build:
            log = os.path.join(build, 'step_costs.tsv')
            recorder = f'{sys.executable} {os.path.join(HERE, "step_cost.py")}'
            with open(os.path.join(build, 'build.ninja'), 'w', encoding='utf-8') as f:
                f.write(textwrap.dedent(f'''\
                    rule step
                      command = env KIV_STEP_LOG={log} {recorder} {sys.executable} -c "import sys; open(sys.argv[-1], 'w').close()" -o $out
                    build a.o: step
                    build b.o: step
                    build c.o: step
                    '''))
            subprocess.run(['ninja', '-C', build], check=True, capture_output=True)
            os.remove(os.path.join(build, 'c.o'))
            subprocess.run(['ninja', '-C', build], check=True, capture_output=True)
            with open(log, encoding='utf-8') as f:
                last = [line.split('\t')[4].strip() for line in f]
            with open(os.path.join(build, 'step_costs.prev.tsv'), encoding='utf-8') as f:
                previous = sorted(line.split('\t')[4].strip() for line in f)
            self.assertEqual(last, ['c.o'])
            self.assertEqual(previous, ['a.o', 'b.o', 'c.o'])


if __name__ == '__main__':
    unittest.main()
