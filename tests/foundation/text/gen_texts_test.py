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
OTHER_LANGUAGES = ["Chinese", "French", "Japanese", "Italian", "Korean", "Spanish", "Russian", "German",
                   "Portuguese", "Turkish"]


def complete(language, **overrides):
    """Every non-neutral form of the small table, marked with the language, as one file."""
    forms = {
        "Text_Axe": f"Axe ({language})",
        "Text_QuickAttack": f"Quick ({language})",
        "Text_SecondsLeftFormat": f"{{0:F1}} s, {{1}} ({language})",
        "Text_QuickAttackDescription": f"{{0}}: fast ({language})",
        "Text_WatchAnAdToGet": f"Ad ({language})\\s",
    }
    forms.update(overrides)
    return "".join(f"{key}\t{form}\n" for key, form in forms.items())


def complete_table(**files):
    table = {f"{language}.tsv": complete(language) for language in OTHER_LANGUAGES}
    table.update(files)
    return table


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
        result, generated = self.run_generator(complete_table(**{"French.tsv": complete("French", Text_Axe="Hache")}))
        self.assertEqual(result.returncode, 0, result.stderr)
        self.assertIn('"Hache"sv', generated)
        self.assertIn('"Watch an ad to get "sv', generated)
        self.assertIn("ComposeForm(kEntries[4], Text_QuickAttack())", generated)

    def test_missing_forms_fail_with_a_count_per_language(self):
        self.assert_fails(complete_table(**{"French.tsv": "Text_Axe\tHache\n"}),
                          "error: text table: French: 4 of 5 forms missing")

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
        result, _ = self.run_generator(complete_table(
            **{"Japanese.tsv": complete("Japanese", Text_SecondsLeftFormat="{1}回、残り{0:F1}秒")}))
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
