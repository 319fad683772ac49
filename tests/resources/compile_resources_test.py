#!/usr/bin/env python3
"""The resource compiler: the tables it writes for good input, its errors for bad input."""
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
COMPILER = os.path.join(HERE, "..", "..", "resources", "compile_resources.py")


def compile_text(text):
    with tempfile.TemporaryDirectory() as d:
        src, out = os.path.join(d, "m.res"), os.path.join(d, "m.cpp")
        with open(src, "w", encoding="utf-8") as f:
            f.write(text)
        r = subprocess.run([sys.executable, COMPILER, src, out], capture_output=True, text=True)
        body = ""
        if os.path.exists(out):
            with open(out, encoding="ascii") as f:
                body = f.read()
        return r.returncode, r.stderr, body


ROW = "  " + "." * 32 + "\n"


class Compiler(unittest.TestCase):
    def test_texts_become_windows_1252_in_octal_escapes_and_styles_are_or_ed(self):
        rc, err, body = compile_text(
            'menu M\n  popup "&Datei"\n    item "Ö\\"ffnen" 10 grayed\n    separator\n  end\n  item "©" 32767\nend\n'
            'dialog D\n  caption "Größe"\n  at 1 2 size 30 40\n  style popup caption 0x4\n  font "Helv" 8\n'
            '  control button "&OK" id 1 at 5 6 size 7 8 style child visible tabstop defpushbutton\nend\n')
        self.assertEqual(rc, 0, err)
        self.assertIn('{"&Datei", 0, 0x10, 0}', body)
        self.assertIn('{"\\326\\042ffnen", 10, 0x1, 1}', body)
        self.assertIn('{"", 0, 0x800, 1}', body)
        self.assertIn('{"\\251", 32767, 0x0, 0}', body)
        self.assertIn('{"BUTTON", "&OK", 0x50010001u, 5, 6, 7, 8, 1}', body)
        self.assertIn('{"D", 0x80C00004u, 1, 2, 30, 40, "Gr\\366\\337e", "Helv", 8, nullptr, kItems_D, 1}', body)

    def test_icons_become_one_byte_a_pixel_and_system_icons_a_table_of_their_own(self):
        first = "  0123456789ABCDEF" + "." * 16 + "\n"
        rc, err, body = compile_text("icon Baum id 7\n" + first + ROW * 31 + "end\n"
                                     "sysicon HAND id 32513\n" + ROW * 32 + "end\n")
        self.assertEqual(rc, 0, err)
        self.assertIn('{"BAUM", 7,\n     "\\000\\001\\002\\003\\004\\005\\006\\007\\010\\011\\012\\013'
                      '\\014\\015\\016\\017' + "\\020" * 16 + '"', body)
        self.assertIn("const int kModuleIconCount = 1;", body)
        self.assertIn('const IconTemplate kSystemIcons[] = {\n    {"HAND", 32513,', body)
        self.assertIn("const int kSystemIconCount = 1;", body)

    def test_errors_name_the_line_and_write_nothing(self):
        cases = [
            ('menu M\n  item "x"\nend\n', "m.res:2", "identifier"),
            ('dialog D\n  style wobbly\nend\n', "m.res:2", "unknown style"),
            ('dialog D\n  caption "x\nend\n', "m.res:2", "closing quote"),
            ('menu M\n  item "x" 1\n', "m.res:1", "no 'end'"),
            ('menu M\nend\nmenu m\nend\n', "m.res:3", "twice"),
            ('dialog D\n  caption "€ ok ✓"\nend\n', "m.res:2", "outside Windows-1252"),
            ('dialog D\n  at 1 2 size 3 99999\nend\n', "m.res:2", "number"),
            ('', "m.res", "no resources"),
            ('icon I\n' + ROW * 31 + '  ' + '.' * 31 + '\nend\n', "m.res:33", "row of 32"),
            ('icon I\n' + ROW * 31 + '  ' + '.' * 31 + 'G\nend\n', "m.res:33", "no pixel"),
            ('icon I\n' + ROW * 31 + 'end\n', "m.res:1", "31 rows"),
            ('icon I\n' + ROW * 33 + 'end\n', "m.res:34", "more than 32"),
            ('icon I\n' + ROW * 32, "m.res:1", "no 'end'"),
            ('icon I id 3\n' + ROW * 32 + 'end\nicon J id 3\n' + ROW * 32 + 'end\n', "m.res:35", "number 3"),
            ('icon I\n' + ROW * 32 + 'end\nicon i\n' + ROW * 32 + 'end\n', "m.res:35", "twice"),
        ]
        for text, where, what in cases:
            with self.subTest(text=text):
                rc, err, body = compile_text(text)
                self.assertEqual(rc, 1)
                self.assertIn(where, err)
                self.assertIn(what, err)
                self.assertEqual(body, "")

    def test_cursors_become_four_kinds_of_pixel_with_their_hot_spot(self):
        first = "  0Ff.~" + "." * 27 + "\n"
        rc, err, body = compile_text("cursor Drucker id 1 hotspot 31 0\n" + first + ROW * 31 + "end\n"
                                     "syscursor ARROW id 32512 hotspot 0 5\n" + ROW * 32 + "end\n")
        self.assertEqual(rc, 0, err)
        self.assertIn('{"DRUCKER", 1, 31, 0,\n     "\\000\\001\\001\\002\\003' + "\\002" * 27 + '"', body)
        self.assertIn("const int kModuleCursorCount = 1;", body)
        self.assertIn('const CursorTemplate kSystemCursors[] = {\n    {"ARROW", 32512, 0, 5,', body)
        self.assertIn("const int kSystemCursorCount = 1;", body)

    def test_cursor_errors_name_the_line_and_write_nothing(self):
        pic = ROW * 32 + "end\n"
        cases = [
            ("cursor C hotspot 32 0\n" + pic, "m.res:1", "outside the 32 x 32"),
            ("cursor C hotspot 0 -1\n" + pic, "m.res:1", "outside the 32 x 32"),
            ("cursor C\n" + pic, "m.res:1", "hotspot X Y"),
            ("cursor C id 2 spot 1 1\n" + pic, "m.res:1", "hotspot X Y"),
            ("syscursor C hotspot 1 1\n" + pic, "m.res:1", "id N hotspot"),
            ("cursor C hotspot 1 1\n" + ROW * 31 + "  " + "." * 31 + "7\nend\n", "m.res:33", "no pixel"),
            ("cursor C hotspot 1 1\n" + ROW * 31 + "  " + "." * 33 + "\nend\n", "m.res:33", "row of 32"),
            ("cursor C hotspot 1 1\n" + ROW * 30 + "end\n", "m.res:1", "30 rows"),
            ("cursor C hotspot 1 1\n" + ROW * 33 + "end\n", "m.res:34", "more than 32"),
            ("cursor C hotspot 1 1\n" + ROW * 32, "m.res:1", "no 'end'"),
            ("cursor C hotspot 1 1\n" + pic + "syscursor c id 9 hotspot 1 1\n" + pic, "m.res:35", "twice"),
            ("cursor C id 9 hotspot 1 1\n" + pic + "syscursor D id 9 hotspot 1 1\n" + pic, "m.res:35", "number 9"),
        ]
        for text, where, what in cases:
            with self.subTest(text=text[:40]):
                rc, err, body = compile_text(text)
                self.assertEqual(rc, 1)
                self.assertIn(where, err)
                self.assertIn(what, err)
                self.assertEqual(body, "")

    def test_the_module_has_every_cursor_of_the_cursor_command(self):
        res = os.path.join(HERE, "..", "..", "resources")
        with tempfile.TemporaryDirectory() as d:
            out = os.path.join(d, "m.cpp")
            r = subprocess.run([sys.executable, COMPILER, os.path.join(res, "cursors.res"), out],
                               capture_output=True, text=True)
            self.assertEqual(r.returncode, 0, r.stderr)
            with open(out, encoding="ascii") as f:
                body = f.read()
        for name, ident in [("ARROW", 32512), ("IBEAM", 32513), ("WAIT", 32514), ("CROSS", 32515),
                            ("UPARROW", 32516), ("SIZE", 32640), ("ICON", 32641), ("SIZENWSE", 32642),
                            ("SIZENESW", 32643), ("SIZEWE", 32644), ("SIZENS", 32645), ("DRUCKER", 1)]:
            self.assertIn('{"%s", %d, ' % (name, ident), body)


if __name__ == "__main__":
    unittest.main()
