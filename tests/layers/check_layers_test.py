#!/usr/bin/env python3
"""Runs scripts/check_layers.py over small source trees and checks what it says."""
import os
import subprocess
import sys
import tempfile
import unittest

CHECKER = sys.argv[1]
LAYERS = sys.argv[2]


def run_checker(files):
    """Writes {path: text} into a fresh tree and runs the checker over it."""
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            full = os.path.join(root, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, 'w', encoding='utf-8') as f:
                f.write(text)
        done = subprocess.run([sys.executable, CHECKER, '--root', root, '--layers', LAYERS],
                              capture_output=True, text=True)
        return done.returncode, done.stderr


class CheckLayers(unittest.TestCase):
    def test_allowed_includes_pass(self):
        rc, err = run_checker({
            'core/args.cpp': '#include "core/args.h"\n#include "platform/dos/file.h"\n#include <vector>\n',
            'functions/f.cpp': '#include "core/api.h"\n#include "functions/dispatch.h"\n',
            'ui/text/t.cpp': '#include "data/files/channels.h"\n#include "functions/sysvars.h"\n',
            'resources/dialogs.cpp': '#include "ui/window/main_window.h"\n',
            'data/tables/x.cpp': '#include "functions/dispatch.h"\n#include "platform/base/handles.h"\n',
            'platform/display/sdl.cpp': '#include <SDL.h>\n#include "platform/gdi/gdi.h"\n',
            'tests/core/t.cpp': '#include "ui/window/main_window.h"\n#include <SDL.h>\n',
            # A quoted include of no project folder is not a layer question.
            'core/tokens.cpp': '#include "tokens_local.h"\n',
        })
        self.assertEqual(rc, 0, err)
        self.assertEqual(err, '')

    def test_forbidden_includes_are_refused_with_file_and_line(self):
        cases = [
            ('core/interp.cpp', '#include "core/state.h"\n#include "ui/window/main_window.h"\n',
             'core/interp.cpp:2: #include "ui/window/main_window.h": core may not include ui'),
            ('core/tokens.h', '#include "functions/function_tokens.def"\n',
             'core/tokens.h:1: #include "functions/function_tokens.def": core may not include functions'),
            ('functions/f.cpp', '#include "data/files/channels.h"\n',
             'functions/f.cpp:1: #include "data/files/channels.h": functions may not include data'),
            ('data/files/x.cpp', '\n\n  #  include "ui/text/grid.h"\n',
             'data/files/x.cpp:3: #include "ui/text/grid.h": data may not include ui'),
            ('platform/user/u.cpp', '#include "core/errors.h"\n',
             'platform/user/u.cpp:1: #include "core/errors.h": platform may not include core'),
            ('resources/r.cpp', '#include "system/ports.h"\n',
             'resources/r.cpp:1: #include "system/ports.h": ui may not include system'),
            ('ui/window/w.cpp', '#include <SDL.h>\n',
             'ui/window/w.cpp:1: #include <SDL.h>: only the platform layer uses this library'),
            ('data/odbc/o.cpp', '#include <sql.h>\n',
             'data/odbc/o.cpp:1: #include <sql.h>: only the platform layer uses this library'),
        ]
        for path, text, expected in cases:
            with self.subTest(path=path):
                rc, err = run_checker({path: text, 'core/ok.cpp': '#include "core/state.h"\n'})
                self.assertEqual(rc, 1, err)
                lines = err.splitlines()
                self.assertEqual(lines[0], expected)
                self.assertEqual(len(lines), 2, err)  # the offence and the closing summary

    def test_the_core_state_is_named_only_where_allowed(self):
        rc, err = run_checker({
            'core/interp.cpp': 'void f() { g_core.handled = true; }\n',
            'tests/core/t.cpp': 'int x = core::g_core.line_count;\n',
            # A comment may name it; a longer identifier is another name.
            'functions/a.cpp': '// the core (core::g_core) owns it\nint my_g_core_copy;\n',
        })
        self.assertEqual(rc, 0, err)
        rc, err = run_checker({'data/files/c.cpp': '#include "core/api.h"\n\nint n = core::g_core.reg.i;\n'})
        self.assertEqual(rc, 1)
        self.assertEqual(err.splitlines()[0],
                         'data/files/c.cpp:3: uses g_core: data reaches the core through core/api.h')

    def test_every_offence_is_reported(self):
        rc, err = run_checker({
            'core/a.cpp': '#include "data/units.h"\n',
            'functions/b.cpp': '#include "ui/units.h"\n#include "system/units.h"\n',
        })
        self.assertEqual(rc, 1)
        self.assertIn('core/a.cpp:1:', err)
        self.assertIn('functions/b.cpp:1:', err)
        self.assertIn('functions/b.cpp:2:', err)
        self.assertIn('3 forbidden include(s)', err)


if __name__ == '__main__':
    unittest.main(argv=sys.argv[:1], verbosity=2)
