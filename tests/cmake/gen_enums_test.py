#!/usr/bin/env python3
"""The enumeration generator writes what the table says and refuses tables that would shift or
duplicate stored values."""

import os
import subprocess
import sys
import tempfile
import unittest

GENERATOR = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "cmake", "gen_enums.py")


def run(table_text):
    with tempfile.TemporaryDirectory() as d:
        table = os.path.join(d, "t.txt")
        with open(table, "w", encoding="utf-8") as f:
            f.write(table_text)
        out = os.path.join(d, "gen", "t")
        r = subprocess.run([sys.executable, GENERATOR, table, out, "x/t.h"], capture_output=True, text=True)
        header = source = None
        if r.returncode == 0:
            with open(out + ".h", encoding="utf-8") as f:
                header = f.read()
            with open(out + ".cpp", encoding="utf-8") as f:
                source = f.read()
        return r.returncode, r.stderr, header, source


class GenEnumsTest(unittest.TestCase):
    def test_values_count_on_from_explicit_ones(self):
        code, err, header, source = run("# Doc line\nenum E : int32\nNone\nA = 5\nB\nC = -1\n")
        self.assertEqual(code, 0, err)
        self.assertIn("// Doc line\nenum class E : std::int32_t {", header)
        for line in ("None = 0,", "A = 5,", "B = 6,", "C = -1,"):
            self.assertIn(line, header)
        self.assertIn('{E::B, "B"}', source)

    def test_non_ascii_names_become_escapes(self):
        code, err, header, source = run("enum P : int32\nGarbage_\u0421an\n")
        self.assertEqual(code, 0, err)
        self.assertIn("Garbage_\\u0421an = 0", header)
        self.assertIn('"Garbage_\\320\\241an"', source)

    def test_utf8_byte_escapes_spell_the_letter_they_encode(self):
        code, err, header, source = run("enum P : int32\nGarbage_\\xD0\\xA1an\n")
        self.assertEqual(code, 0, err)
        self.assertIn("Garbage_\\u0421an = 0", header)
        self.assertIn('"Garbage_\\320\\241an"', source)

    def test_bad_tables_are_refused_naming_the_line(self):
        cases = {
            "duplicate name": ("enum E : int32\nA\nA\n", "x/t.txt:3"),
            "duplicate value": ("enum E : int32\nA\nB = 0\n", "B has the value 0 of A"),
            "gap in a contiguous enumeration": ("enum E : int32 contiguous\nA\nB = 2\n", "expected 1"),
            "value outside the type": ("enum E : uint8\nA = 256\n", "outside uint8"),
            "keyword": ("enum E : int32\nclass\n", "keyword"),
            "entry before enum": ("A\n", "before the first enum"),
            "unknown type": ("enum E : int64\nA\n", "unknown underlying type"),
            "empty enumeration": ("enum E : int32\n", "has no values"),
            "escape that is not a byte": ("enum E : int32\nA\\u0421\n", "not a \\xHH escape"),
            "escapes that are not UTF-8": ("enum E : int32\nA\\xD0\n", "not UTF-8"),
        }
        for what, (text, message) in cases.items():
            code, err, _, _ = run(text)
            self.assertNotEqual(code, 0, what)
            self.assertIn(message, err, what)


if __name__ == "__main__":
    unittest.main()
