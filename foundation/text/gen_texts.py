#!/usr/bin/env python3
"""Builds the text table's C++ sources from the language files in lang/.

Usage: gen_texts.py LANG_DIR OUT_DIR

Reads English.tsv (the key list and groups), KINDS.tsv and one file per other language, checks
them, and writes into OUT_DIR/foundation/text/:
  text_getters.inc       the getter declarations, included inside class TextTable
  text_table_data.cpp    the forms of every text and the getter definitions
  text_table_config.h    constants the tests read (REQUIRE_COMPLETE)
Any problem in a language file stops the build with "file:line: key: problem". Outputs are
rewritten only when their contents change, so an unchanged table rebuilds nothing.
"""

import os
import re
import sys

# While translations are being written a language may lack forms: each gap is counted and
# reported as a warning, and the getter serves the English form there. Switch this on once
# every language is complete; from then on a missing form fails the build, and the test that
# checks completeness turns from a reported skip into a hard check.
REQUIRE_COMPLETE = True

# In the order of hw::Language values 1..11; forms are stored in this order.
LANGUAGES = ["Chinese", "English", "French", "Japanese", "Italian", "Korean", "Spanish",
             "Russian", "German", "Portuguese", "Turkish"]

KEY_RE = re.compile(r"^Text_[A-Za-z0-9_]+$")
# A composite-format item: {index[,alignment][:format]}; "{{" and "}}" are literal braces.
PLACEHOLDER_RE = re.compile(r"\{(\d+)\s*(,\s*-?\d+\s*)?(:[^{}]*)?\}")
MAX_PLACEHOLDER = 15


class TableError(Exception):
    pass


def fail(path, line, key, problem):
    where = f"{path}:{line}: " if line else f"{path}: "
    raise TableError(where + (f"{key}: " if key else "") + problem)


def unescape(text, path, line, key):
    out = []
    i = 0
    while i < len(text):
        c = text[i]
        if c == "\\":
            nxt = text[i + 1] if i + 1 < len(text) else ""
            mapped = {"n": "\n", "t": "\t", "\\": "\\", "s": " "}.get(nxt)
            if mapped is None:
                fail(path, line, key, f"bad escape '\\{nxt}' (only \\n, \\t, \\\\ and \\s)")
            out.append(mapped)
            i += 2
        else:
            out.append(c)
            i += 1
    return "".join(out)


def placeholders(form):
    stripped = form.replace("{{", "").replace("}}", "")
    items = set()
    for m in PLACEHOLDER_RE.finditer(stripped):
        items.add(re.sub(r"\s+", "", m.group(0)))
    return items


def placeholder_index_ok(items):
    return all(int(re.match(r"\{(\d+)", it).group(1)) <= MAX_PLACEHOLDER for it in items)


def read_rows(path, groups=None):
    """Yields (line, key, form) for the rows of a language file; records '## ' group markers."""
    rows = []
    seen = {}
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            text = raw.rstrip("\n").rstrip("\r")
            if text.startswith("## "):
                if groups is not None:
                    groups.append([text[3:].strip(), len(rows)])
                continue
            if not text.strip() or text.startswith("#"):
                continue
            if "\t" not in text:
                fail(path, number, None, "a row is Key<TAB>Form")
            key, written = text.split("\t", 1)
            if not KEY_RE.match(key):
                fail(path, number, key, "a key is Text_ followed by letters, digits or _")
            if key in seen:
                fail(path, number, key, f"key given twice (first on line {seen[key]})")
            seen[key] = number
            if written != written.strip(" "):
                fail(path, number, key, "a blank at the start or end of a form is written \\s")
            form = unescape(written, path, number, key)
            if not form:
                fail(path, number, key, "empty form")
            rows.append((number, key, form))
    return rows


def read_kinds(path, english):
    kinds = {}
    with open(path, encoding="utf-8") as f:
        for number, raw in enumerate(f, 1):
            text = raw.rstrip("\n")
            if not text.strip() or text.startswith("#"):
                continue
            cells = text.split("\t")
            key = cells[0]
            if key not in english:
                fail(path, number, key, "not a key of English.tsv")
            if key in kinds:
                fail(path, number, key, "key given twice")
            if cells[1:] == ["neutral"]:
                kinds[key] = ("neutral", None)
            elif len(cells) == 3 and cells[1] == "composed":
                kinds[key] = ("composed", cells[2])
            else:
                fail(path, number, key, "expected Key<TAB>neutral or Key<TAB>composed<TAB>RefKey")
    for key, (kind, ref) in kinds.items():
        if kind != "composed":
            continue
        if ref not in english or kinds.get(ref, ("plain",))[0] != "plain":
            fail(path, None, key, f"embeds {ref}, which is not a plain text of English.tsv")
        if placeholders(english[key][1]) != {"{0}"}:
            fail(path, None, key, "a composed text's format holds the one placeholder {0}")
    return kinds


def load(lang_dir):
    english_path = os.path.join(lang_dir, "English.tsv")
    groups = []
    english_rows = read_rows(english_path, groups)
    if not english_rows:
        fail(english_path, None, None, "no texts")
    if not groups or groups[0][1] != 0:
        fail(english_path, english_rows[0][0], english_rows[0][1], "a row stands before the first '## group'")
    english = {key: (line, form) for line, key, form in english_rows}
    order = [key for _, key, _ in english_rows]
    for _, key, form in english_rows:
        items = placeholders(form)
        if not placeholder_index_ok(items):
            fail(english_path, english[key][0], key, f"placeholders run from {{0}} to {{{MAX_PLACEHOLDER}}}")
    kinds = read_kinds(os.path.join(lang_dir, "KINDS.tsv"), english)

    forms = {key: {"English": english[key][1]} for key in order}
    missing = {}
    for lang in LANGUAGES:
        if lang == "English":
            continue
        path = os.path.join(lang_dir, lang + ".tsv")
        rows = read_rows(path) if os.path.exists(path) else []
        for line, key, form in rows:
            if key not in english:
                fail(path, line, key, "not a key of English.tsv")
            kind = kinds.get(key, ("plain", None))[0]
            if kind == "neutral":
                fail(path, line, key, "has one form for every language: its row stands in English.tsv only")
            want = placeholders(english[key][1])
            got = placeholders(form)
            if got != want:
                fail(path, line, key,
                     f"placeholders {sorted(got) or 'none'} differ from the English form's {sorted(want) or 'none'}")
            forms[key][lang] = form
        gaps = [key for key in order
                if kinds.get(key, ("plain",))[0] != "neutral" and lang not in forms[key]]
        if gaps:
            missing[lang] = gaps
    group_spans = []
    for i, (title, first) in enumerate(groups):
        end = groups[i + 1][1] if i + 1 < len(groups) else len(order)
        group_spans.append((title, first, end - first))
    return order, kinds, forms, group_spans, missing


def cpp_string(text):
    out = []
    for byte in text.encode("utf-8"):
        c = chr(byte)
        if c == "\\":
            out.append("\\\\")
        elif c == '"':
            out.append('\\"')
        elif c == "\n":
            out.append("\\n")
        elif c == "\t":
            out.append("\\t")
        elif 32 <= byte < 127:
            out.append(c)
        else:
            out.append("\\%03o" % byte)  # octal: never swallows the digits that follow
    return '"' + "".join(out) + '"sv'


def render(order, kinds, forms, groups):
    index = {key: i for i, key in enumerate(order)}
    group_of = []
    for g, (_, first, count) in enumerate(groups):
        group_of += [g] * count
    getters = ["// Generated by foundation/text/gen_texts.py from foundation/text/lang/: do not edit.",
               "// One getter per text, returning it in the current language."]
    data = ["// Generated by foundation/text/gen_texts.py from foundation/text/lang/: do not edit.",
            '#include "foundation/text/text_table.h"',
            '#include "foundation/text/text_entries.h"',
            "",
            "namespace hw {",
            "namespace {",
            "using namespace std::string_view_literals;",
            "",
            "constexpr TextEntry kEntries[] = {"]
    kind_names = {"plain": "TextKind::Plain", "composed": "TextKind::Composed", "neutral": "TextKind::Neutral"}
    for i, key in enumerate(order):
        kind, ref = kinds.get(key, ("plain", None))
        if kind == "neutral":
            cells = [cpp_string(forms[key]["English"])] * len(LANGUAGES)
        else:
            cells = [cpp_string(forms[key][lang]) if lang in forms[key] else "{}" for lang in LANGUAGES]
        data.append(f'    {{"{key}"sv, {kind_names[kind]}, {index[ref] if ref else -1}, {group_of[i]},')
        data.append("     {{" + ", ".join(cells) + "}}},")
        if kind == "composed":
            getters.append(f"static std::string {key}();")
        else:
            getters.append(f"static std::string_view {key}();")
    data += ["};", "", "constexpr TextGroup kGroups[] = {"]
    for title, first, count in groups:
        data.append(f"    {{{cpp_string(title)}, {first}, {count}}},")
    data += ["};", "", "}  // namespace", "",
             "std::span<const TextEntry> TextEntries() { return kEntries; }",
             "std::span<const TextGroup> TextGroups() { return kGroups; }", ""]
    for i, key in enumerate(order):
        kind, ref = kinds.get(key, ("plain", None))
        if kind == "composed":
            data.append(f"std::string TextTable::{key}() {{ return ComposeForm(kEntries[{i}], {ref}()); }}")
        else:
            data.append(f"std::string_view TextTable::{key}() {{ return SelectForm(kEntries[{i}]); }}")
    data += ["", "}  // namespace hw", ""]
    config = ["// Generated by foundation/text/gen_texts.py: do not edit.",
              "#pragma once", "",
              "#include <cstddef>", "",
              "namespace hw {", "",
              "// On once every language has a form of every text; then a gap fails the build.",
              f"inline constexpr bool kTextTableRequiresComplete = {'true' if REQUIRE_COMPLETE else 'false'};",
              f"inline constexpr std::size_t kTextCount = {len(order)};", "",
              "}  // namespace hw", ""]
    return {"text_getters.inc": "\n".join(getters) + "\n",
            "text_table_data.cpp": "\n".join(data),
            "text_table_config.h": "\n".join(config)}


def write_if_changed(path, text):
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            if f.read() == text:
                return
    tmp = path + ".tmp"
    with open(tmp, "w", encoding="utf-8") as f:
        f.write(text)
    os.replace(tmp, path)


def main(argv):
    if len(argv) != 3:
        print("usage: gen_texts.py LANG_DIR OUT_DIR", file=sys.stderr)
        return 2
    lang_dir, out_dir = argv[1], argv[2]
    try:
        order, kinds, forms, groups, missing = load(lang_dir)
    except TableError as e:
        print(f"error: text table: {e}", file=sys.stderr)
        return 1
    except OSError as e:
        print(f"error: text table: {e}", file=sys.stderr)
        return 1
    needed = sum(1 for key in order if kinds.get(key, ("plain",))[0] != "neutral")
    for lang in LANGUAGES:
        if lang in missing:
            gaps = missing[lang]
            level = "error" if REQUIRE_COMPLETE else "warning"
            print(f"{level}: text table: {lang}: {len(gaps)} of {needed} forms missing"
                  + ("" if REQUIRE_COMPLETE else " (the English form is served there)")
                  + f", first {gaps[0]}", file=sys.stderr)
    if REQUIRE_COMPLETE and missing:
        return 1
    target = os.path.join(out_dir, "foundation", "text")
    os.makedirs(target, exist_ok=True)
    for name, text in render(order, kinds, forms, groups).items():
        write_if_changed(os.path.join(target, name), text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
