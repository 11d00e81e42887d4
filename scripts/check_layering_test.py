#!/usr/bin/env python3
"""Tests of the layering check over small trees written to a scratch folder."""
import contextlib
import io
import os
import sys
import tempfile
import textwrap
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_layering  # noqa: E402

# A miniature of the real layers: a base library, two siblings above it, a top that
# uses one sibling, a test peer library, two test programs, a client program, a tool
# program whose header no target lists, and two fuzz programs sharing a header.
MAP = textwrap.dedent('''\
    library|low|folder|lib/low|fmt::fmt
    library|mid_a|folder|lib/mid_a|low
    library|mid_b|folder|lib/mid_b|low
    library|top|tree|lib/top|mid_a
    library|top_extra|folder|lib/top/extra|top
    library|test_peer|folder|tests/peers/web|low
    test|test_low|folder|tests/low|low
    test|test_top|folder|tests/top|top
    program|client|files|apps/client/main.cpp|top
    program|gen|files|apps/gen/main.cpp|low
    fuzz|fuzz_low|files|fuzz/low_fuzz.cpp|low
    fuzz|fuzz_top|files|fuzz/top_fuzz.cpp|top
    ''')


class LayeringCheckTest(unittest.TestCase):
    def run_check(self, files):
        """Writes `files` (path -> text) under a scratch root and runs the check;
        returns its exit status and its report."""
        with tempfile.TemporaryDirectory() as root:
            for rel, text in files.items():
                path = os.path.join(root, rel)
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, 'w', encoding='utf-8') as f:
                    f.write(text)
            map_path = os.path.join(root, 'build', 'layering_map.txt')
            os.makedirs(os.path.dirname(map_path))
            with open(map_path, 'w', encoding='utf-8') as f:
                f.write(MAP)
            err = io.StringIO()
            with contextlib.redirect_stderr(err):
                status = check_layering.main(['--root', root, '--map', map_path])
            return status, err.getvalue()

    def base_tree(self):
        return {
            'lib/low/Low.h': '#pragma once\n#include <string>\n#include <fmt/format.h>\n',
            'lib/low/Low.cpp': '#include "lib/low/Low.h"\n',
            'lib/mid_a/A.h': '#pragma once\n#include "lib/low/Low.h"\n',
            'lib/mid_b/B.h': '#pragma once\n#include "lib/low/Low.h"\n',
            'lib/top/Top.h': '#pragma once\n#include "lib/mid_a/A.h"\n',
            'lib/top/feature/Feature.cpp': '#include "../Top.h"\n#include "lib/low/Low.h"\n',
            'lib/top/extra/Extra.h': '#pragma once\n#include "lib/top/Top.h"\n',
            'tests/peers/web/Peer.h': '#pragma once\n#include "lib/low/Low.h"\n',
            'tests/support/Folder.h': '#pragma once\n',
            'tests/low/LowSupport.h': '#pragma once\n#include "tests/support/Folder.h"\n',
            'tests/low/LowTest.cpp': '#include "tests/low/LowSupport.h"\n',
            'tests/top/TopTest.cpp': '#include "tests/low/LowSupport.h"\n#include "lib/top/Top.h"\n',
            'apps/client/main.cpp': '#include "lib/top/Top.h"\n',
            'apps/gen/main.cpp': '#include "apps/gen/Writer.h"\n',
            'apps/gen/Writer.h': '#pragma once\n#include "lib/low/Low.h"\n',
            'apps/gen/Unused.h': '#pragma once\n#include "lib/low/Low.h"\n',
            'fuzz/low_fuzz.cpp': '#include "fuzz/Shared.h"\n',
            'fuzz/top_fuzz.cpp': '#include "fuzz/Shared.h"\n#include "lib/top/Top.h"\n',
            'fuzz/Shared.h': '#pragma once\n#include "fuzz/Inner.h"\n',
            'fuzz/Inner.h': '#pragma once\n#include "lib/low/Low.h"\n',
        }

    def test_a_tree_that_keeps_its_layers_passes(self):
        status, report = self.run_check(self.base_tree())
        self.assertEqual((status, report), (0, ''))

    def test_wrong_way_and_undeclared_includes_fail_with_file_line_and_targets(self):
        cases = [
            # (file, text, what the report must say)
            ('lib/low/Low.cpp', '#include "lib/low/Low.h"\n#include "lib/mid_a/A.h"\n',
             'lib/low/Low.cpp:2: includes "lib/mid_a/A.h" of mid_a, which low does not depend on'),
            ('lib/mid_a/A.cpp', '#include "lib/mid_b/B.h"\n',
             'lib/mid_a/A.cpp:1: includes "lib/mid_b/B.h" of mid_b, which mid_a does not depend on'),
            ('lib/top/feature/deep/Deep.h', '#pragma once\n#include "lib/top/extra/Extra.h"\n',
             'includes "lib/top/extra/Extra.h" of top_extra, which top does not depend on'),
            ('lib/mid_b/B.cpp', '  #  include "../top/Top.h"\n',
             'lib/mid_b/B.cpp:1: includes "../top/Top.h" of top'),
            ('lib/low/Angle.cpp', '#include <lib/mid_b/B.h>\n',
             'includes "lib/mid_b/B.h" of mid_b, which low does not depend on'),
            ('tests/low/PeerUser.cpp', '#include "tests/peers/web/Peer.h"\n',
             'of test_peer, which test_low does not depend on'),
        ]
        for rel, text, expected in cases:
            with self.subTest(rel=rel):
                files = self.base_tree()
                files[rel] = text
                status, report = self.run_check(files)
                self.assertEqual(status, 1)
                self.assertIn(expected, report)

    def test_nothing_outside_tests_includes_tests(self):
        for rel in ['lib/low/Low.cpp', 'apps/client/main.cpp', 'apps/tool/Unlisted.cpp']:
            with self.subTest(rel=rel):
                files = self.base_tree()
                files[rel] = '#include "tests/support/Folder.h"\n'
                status, report = self.run_check(files)
                self.assertEqual(status, 1)
                self.assertIn(f'{rel}:1: includes "tests/support/Folder.h", a test file', report)

    def test_includes_in_comments_and_of_outside_headers_are_not_checked(self):
        files = self.base_tree()
        files['lib/low/Low.cpp'] = textwrap.dedent('''\
            #include "lib/low/Low.h"
            // #include "lib/top/Top.h"
            /* an example:
            #include "lib/mid_b/B.h"
            */
            #include "gtest/gtest.h"
            #include "Missing.h"
            ''')
        self.assertEqual(self.run_check(files), (0, ''))


    def test_literals_do_not_open_comments(self):
        # Each text precedes a wrong-way include, which the check must still see.
        wrong = '#include "lib/mid_b/B.h"\n'
        cases = [
            ('a string holding "/*"', 'const char* accept = "Accept: */*";\n'),
            ('a line comment holding "/*"', '// libcurl\'s own "Accept: */*" stays away\n'),
            ('an escaped quote before "/*"', 'const char* s = "a \\"/*\\" b";\n'),
            ('a character literal of a quote', "char q = '\"'; const char* s = \"/*\";\n"),
            ('a multi-character literal of "/*"', "int tag = '/*';\n"),
            ('digit separators', "int n = 1'000'000; const char* s = \"/*\";\n"),
            ('a raw string holding quotes and "/*"', 'auto r = R"(say "hi" /* there)";\n'),
            ('a raw string with a delimiter', 'auto r = u8R"x(a )" b /* c)x";\n'),
            ('a raw string over lines', 'auto r = R"(\n/* not a comment\n)";\n'),
            ('a closed block comment', 'int a = 1; /* a note */ int b = 2;\n'),
        ]
        for name, text in cases:
            with self.subTest(name):
                files = self.base_tree()
                files['lib/low/Low.cpp'] = '#include "lib/low/Low.h"\n' + text + wrong
                status, report = self.run_check(files)
                self.assertEqual(status, 1, report)
                self.assertIn('includes "lib/mid_b/B.h" of mid_b, which low does not depend on', report)

    def test_includes_inside_raw_strings_are_not_checked(self):
        files = self.base_tree()
        files['lib/low/Low.cpp'] = ('#include "lib/low/Low.h"\n'
                                    'const char* example = R"cpp(\n#include "lib/top/Top.h"\n)cpp";\n')
        self.assertEqual(self.run_check(files), (0, ''))

    def test_files_no_target_owns_are_checked_as_part_of_the_targets_that_compile_them(self):
        cases = [
            # A header beside a program's sources, included by them.
            ('apps/gen/Writer.h', '#pragma once\n#include "lib/mid_a/A.h"\n',
             ['apps/gen/Writer.h:2: includes "lib/mid_a/A.h" of mid_a, which gen does not depend on']),
            # A header that nothing includes: its folder's program.
            ('apps/gen/Unused.h', '#pragma once\n#include "lib/top/Top.h"\n',
             ['apps/gen/Unused.h:2: includes "lib/top/Top.h" of top, which gen does not depend on']),
            # A header shared by two fuzz programs, reached through another one: it must
            # fit both.
            ('fuzz/Inner.h', '#pragma once\n#include "lib/mid_a/A.h"\n',
             ['fuzz/Inner.h:2: includes "lib/mid_a/A.h" of mid_a, which fuzz_low does not depend on '
              '(declared: low; fuzz/Inner.h is compiled as part of fuzz_low)']),
        ]
        for rel, text, expected in cases:
            with self.subTest(rel=rel):
                files = self.base_tree()
                files[rel] = text
                status, report = self.run_check(files)
                self.assertEqual(status, 1)
                for line in expected:
                    self.assertIn(line, report)
                self.assertNotIn('fuzz_top does not depend on', report)


class StaticHolderCheckTest(unittest.TestCase):
    """The rule that no static holds a service outside a slot, over planted files."""

    def holders(self, files):
        with tempfile.TemporaryDirectory() as root:
            for rel, text in files.items():
                path = os.path.join(root, rel)
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, 'w', encoding='utf-8') as f:
                    f.write(textwrap.dedent(text))
            return check_layering.static_holders(root)

    def test_a_static_that_holds_a_service_fails_with_file_and_line(self):
        cases = [
            # (what is planted, the file, the line reported)
            ('a function-local shared pointer',
             'Loader& Slot() {\n  static std::shared_ptr<Loader> loader;\n  return *loader;\n}\n', 2),
            ('a weak pointer in an anonymous namespace',
             'namespace a {\nnamespace {\nstd::weak_ptr<a::Service> g_service;\n}\n}\n', 3),
            ('a raw pointer at file scope', 'namespace a {\nService* g_bound = nullptr;\n}\n', 2),
            ('a pointer to a const service', 'const Style* boundBy = nullptr;\n', 1),
            ('a class static', 'class Util {\n public:\n  static std::shared_ptr<Handle> Current;\n};\n', 3),
            ('its definition', 'std::shared_ptr<Handle> Util::Current = std::make_shared<Handle>();\n', 1),
            ('a static reference', 'void F() {\n  if (true) {\n    static Service& s = Make();\n  }\n}\n', 3),
            ('a thread-local unique pointer', 'void F() {\n  thread_local std::unique_ptr<Player> player;\n}\n', 2),
            ('a brace-initialised holder', 'std::shared_ptr<Store> g_store{std::make_shared<Store>()};\n', 1),
            ('a constant that holds a service',
             'static const std::shared_ptr<Store> kStore = std::make_shared<Store>();\n', 1),
        ]
        for name, text, line in cases:
            with self.subTest(name):
                problems = self.holders({'game/feature/Planted.cpp': text})
                self.assertEqual(len(problems), 1, problems)
                self.assertTrue(problems[0].startswith(
                    f'game/feature/Planted.cpp:{line}: a static holds a service outside a slot'), problems[0])

    def test_slots_settings_tables_members_and_locals_pass(self):
        text = '\n'.join([
            '#include <memory>',
            '#define HOLDER static std::shared_ptr<Service> g_fromMacro',
            'namespace a {',
            'namespace {',
            'kiv::FacadeSlot<Service> g_slot{"Util.Service"};',
            'std::atomic<std::thread::id> g_mainThread{};',
            'bool g_logEnabled = false;',
            'std::uint32_t g_seed = 0;',
            'const char* kName = "name";',
            'constexpr std::array<std::string_view, 2> kTexts = {"A", "B"};',
            '// static std::shared_ptr<Service> commented;',
            'const char* kExample = "static Service* inString = nullptr;";',
            '}  // namespace',
            'struct Hooks {',
            '  static inline kiv::HookSlot<void()> Reboot{"Hooks.Reboot"};',
            '  static inline const std::shared_ptr<Setup> kNoSetup;',
            '  static std::shared_ptr<Service> Make();',
            '  std::shared_ptr<Service> service_;',
            '  Service* raw_ = nullptr;',
            '};',
            'std::shared_ptr<Service> Make(int count);',
            'std::shared_ptr<Service> Hooks::Make() {',
            '  std::shared_ptr<Service> made = std::make_shared<Service>();',
            '  static const std::unordered_map<int, std::string> kNames = {{1, "one"}};',
            '  static std::mutex* lock = nullptr;',
            '  Service* local = made.get();',
            '  return made;',
            '}',
            '}  // namespace a',
            ''])
        self.assertEqual(self.holders({'framework/core/Fine.cpp': text}), [])

    def test_layers_without_slots_are_not_checked(self):
        text = 'static std::shared_ptr<Service> g_service;\n'
        self.assertEqual(self.holders({'platform/engine/Engine.cpp': text, 'tests/game/Fixture.cpp': text,
                                       'bench/Bench.cpp': text}), [])

    def test_the_layering_check_reports_a_planted_holder(self):
        run = LayeringCheckTest('test_a_tree_that_keeps_its_layers_passes')
        files = run.base_tree()
        files['apps/client/Holder.cpp'] = 'namespace {\nService* g_service = nullptr;\n}\n'
        status, report = run.run_check(files)
        self.assertEqual(status, 1)
        self.assertIn('apps/client/Holder.cpp:2: a static holds a service outside a slot', report)


if __name__ == '__main__':
    unittest.main()
