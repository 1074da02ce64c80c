"""The text-table generator's checks, each on a small table of its own."""

import os
import subprocess
import sys
import tempfile
import unittest

GENERATOR = os.environ.get("HARLOWIN_GEN_TEXTS") or os.path.join(
    os.path.dirname(__file__), "..", "..", "..", "foundation", "text", "gen_texts.py")

ENGLISH = (
    "## Names\n"
    "Text_Axe\tAxe\n"
    "Text_AWM\tAWM\n"
    "Text_QuickAttack\tQuick Attack\n"
    "## Messages\n"
    "Text_SecondsLeftFormat\t{0:F1} seconds left, {1} tries\n"
    "Text_QuickAttackDescription\t{0}: faster\n"
    "Text_WatchAnAdToGet\tWatch an ad to get\\s\n"
)
KINDS = "Text_AWM\tneutral\nText_QuickAttackDescription\tcomposed\tText_QuickAttack\n"


class Generator(unittest.TestCase):
    def run_generator(self, files):
        with tempfile.TemporaryDirectory() as root:
            lang = os.path.join(root, "lang")
            os.makedirs(lang)
            for name, text in {"English.tsv": ENGLISH, "KINDS.tsv": KINDS, **files}.items():
                with open(os.path.join(lang, name), "w", encoding="utf-8") as f:
                    f.write(text)
            out = os.path.join(root, "out")
            result = subprocess.run([sys.executable, GENERATOR, lang, out], capture_output=True, text=True)
            data = os.path.join(out, "foundation", "text", "text_table_data.cpp")
            generated = open(data, encoding="utf-8").read() if os.path.exists(data) else None
            return result, generated

    def assert_fails(self, files, *fragments):
        result, generated = self.run_generator(files)
        self.assertEqual(result.returncode, 1, result.stderr)
        self.assertIsNone(generated)
        for fragment in fragments:
            self.assertIn(fragment, result.stderr)

    def test_a_complete_table_generates_every_form(self):
        result, generated = self.run_generator({"French.tsv": "Text_Axe\tHache\n"})
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn('"Hache"sv', generated)
        self.assertIn('"Watch an ad to get "sv', generated)
        self.assertIn("ComposeForm(kEntries[4], Text_QuickAttack())", generated)

    def test_missing_forms_are_counted_per_language_as_a_warning(self):
        result, _ = self.run_generator({"French.tsv": "Text_Axe\tHache\n"})
        self.assertIn("warning: text table: French: 4 of 5 forms missing", result.stderr)
        self.assertIn("warning: text table: Turkish: 5 of 5 forms missing", result.stderr)

    def test_a_key_not_in_english_fails(self):
        self.assert_fails({"French.tsv": "# c\nText_Hache\tHache\n"}, "French.tsv:2: Text_Hache: not a key of English.tsv")

    def test_a_key_given_twice_fails(self):
        self.assert_fails({"German.tsv": "Text_Axe\tAxt\nText_Axe\tBeil\n"},
                          "German.tsv:2: Text_Axe: key given twice (first on line 1)")

    def test_a_bad_escape_fails(self):
        self.assert_fails({"Italian.tsv": "Text_Axe\tAscia\\q\n"}, "Italian.tsv:1: Text_Axe: bad escape '\\q'")

    def test_placeholders_that_differ_from_the_english_form_fail(self):
        self.assert_fails({"Spanish.tsv": "Text_SecondsLeftFormat\tquedan {0} segundos, {1} intentos\n"},
                          "Spanish.tsv:1: Text_SecondsLeftFormat: placeholders")
        self.assert_fails({"Spanish.tsv": "Text_SecondsLeftFormat\tquedan {0:F1} segundos\n"},
                          "Spanish.tsv:1: Text_SecondsLeftFormat: placeholders")

    def test_placeholders_in_another_order_pass(self):
        result, _ = self.run_generator({"Japanese.tsv": "Text_SecondsLeftFormat\t{1}回、残り{0:F1}秒\n"})
        self.assertEqual(result.returncode, 0, result.stderr)

    def test_a_row_for_a_neutral_text_outside_english_fails(self):
        self.assert_fails({"Russian.tsv": "Text_AWM\tAWM\n"}, "Russian.tsv:1: Text_AWM: has one form for every language")

    def test_a_literal_blank_at_an_end_and_an_empty_form_fail(self):
        self.assert_fails({"Korean.tsv": "Text_Axe\t도끼 \n"}, "Korean.tsv:1: Text_Axe: a blank at the start or end")
        self.assert_fails({"Korean.tsv": "Text_Axe\t\n"}, "Korean.tsv:1: Text_Axe: empty form")

    def test_a_composed_text_must_embed_a_plain_text(self):
        self.assert_fails({"KINDS.tsv": "Text_AWM\tneutral\nText_QuickAttackDescription\tcomposed\tText_AWM\n"},
                          "Text_QuickAttackDescription: embeds Text_AWM")


if __name__ == "__main__":
    unittest.main()
