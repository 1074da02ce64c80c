#!/usr/bin/env python3
r"""Writes C++ enumerations with their name tables from an enumeration table file.

Usage: gen_enums.py TABLE OUT_STEM INCLUDE_PATH
  TABLE         the table file (for example data/enums/item_types.txt)
  OUT_STEM      output path without extension; OUT_STEM.h and OUT_STEM.cpp are written
  INCLUDE_PATH  how code includes the header (for example data/enums/item_types.h)

Table format, one entry per line:
  # text                    a comment; comment lines right before an `enum` line document it
  enum NAME : TYPE [contiguous]
                            starts an enumeration; TYPE is int8, uint8, int16, uint16, int32 or
                            uint32; `contiguous` demands the values 0, 1, 2, ... in line order
  Name                      the next value (one above the previous, 0 for the first)
  Name = VALUE              an explicit value; later names count on from it
A name may hold letters of any script; one that looks like a Latin letter is best written as its
UTF-8 bytes, \xHH each (AE_Garbage_\xD0\xA1an is spelled with the Cyrillic Es), so that the
table shows what it holds. Blank lines are ignored; text after `#` on an entry line is a
comment. Values are binding where saves store them, so the generator refuses duplicate names,
duplicate values, values outside the underlying type and keywords as names, naming the file and
line.
"""

import os
import re
import sys

TYPES = {
    "int8": ("std::int8_t", -(1 << 7), (1 << 7) - 1),
    "uint8": ("std::uint8_t", 0, (1 << 8) - 1),
    "int16": ("std::int16_t", -(1 << 15), (1 << 15) - 1),
    "uint16": ("std::uint16_t", 0, (1 << 16) - 1),
    "int32": ("std::int32_t", -(1 << 31), (1 << 31) - 1),
    "uint32": ("std::uint32_t", 0, (1 << 32) - 1),
}

KEYWORDS = set("""alignas alignof and and_eq asm auto bitand bitor bool break case catch char char8_t
char16_t char32_t class compl concept const consteval constexpr constinit const_cast continue
co_await co_return co_yield decltype default delete do double dynamic_cast else enum explicit
export extern false float for friend goto if inline int long mutable namespace new noexcept not
not_eq nullptr operator or or_eq private protected public register reinterpret_cast requires
return short signed sizeof static static_assert static_cast struct switch template this
thread_local throw true try typedef typeid typename union unsigned using virtual void volatile
wchar_t while xor xor_eq""".split())

ENUM_LINE = re.compile(r"^enum\s+([A-Za-z_][A-Za-z0-9_]*)\s*:\s*(\w+)((?:\s+\w+)*)\s*$")
ENTRY_LINE = re.compile(r"^(\S+?)\s*(?:=\s*(-?\d+))?$")


class TableError(Exception):
    pass


def is_identifier(name):
    # Letters (any script), digits and underscores, not starting with a digit.
    return bool(name) and not name[0].isdigit() and all(c == "_" or c.isalnum() for c in name)


def decode_escapes(name, where):
    # \xHH byte escapes, read as UTF-8 together with the plain text around them.
    if "\\" not in name:
        return name
    out = bytearray()
    i = 0
    while i < len(name):
        if name[i] != "\\":
            out += name[i].encode("utf-8")
            i += 1
            continue
        m = re.match(r"\\x([0-9A-Fa-f]{2})", name[i:])
        if not m:
            raise TableError("%s: '%s' holds a backslash that is not a \\xHH escape" % (where, name))
        out.append(int(m.group(1), 16))
        i += 4
    try:
        return out.decode("utf-8")
    except UnicodeDecodeError:
        raise TableError("%s: the escapes of '%s' are not UTF-8" % (where, name))


def cpp_identifier(name):
    # Non-ASCII letters become universal character names, which every compiler accepts.
    return "".join(c if ord(c) < 128 else "\\u%04X" % ord(c) for c in name)


def cpp_string(text):
    # Octal escapes for bytes outside printable ASCII: unlike \x they stop after three digits.
    out = []
    for b in text.encode("utf-8"):
        if 32 <= b < 127 and chr(b) not in '"\\':
            out.append(chr(b))
        else:
            out.append("\\%03o" % b)
    return '"' + "".join(out) + '"'


def parse(path, display):
    enums = []
    current = None
    pending_doc = []
    with open(path, encoding="utf-8") as f:
        for lineno, raw in enumerate(f, 1):
            where = "%s:%d" % (display, lineno)
            line = raw.rstrip("\n").strip()
            if not line:
                pending_doc = []
                continue
            if line.startswith("#"):
                pending_doc.append(line[1:].strip())
                continue
            m = ENUM_LINE.match(line)
            if m:
                name, typ, flags = m.group(1), m.group(2), m.group(3).split()
                if typ not in TYPES:
                    raise TableError("%s: unknown underlying type '%s'" % (where, typ))
                for flag in flags:
                    if flag != "contiguous":
                        raise TableError("%s: unknown option '%s'" % (where, flag))
                if any(e["name"] == name for e in enums):
                    raise TableError("%s: enumeration %s is declared twice" % (where, name))
                current = {"name": name, "type": typ, "contiguous": "contiguous" in flags,
                           "doc": pending_doc, "entries": [], "where": where}
                enums.append(current)
                pending_doc = []
                continue
            pending_doc = []
            if current is None:
                raise TableError("%s: an entry before the first enum line" % where)
            entry = line.split("#", 1)[0].strip()
            m = ENTRY_LINE.match(entry)
            name = decode_escapes(m.group(1), where) if m else None
            if not m or not is_identifier(name):
                raise TableError("%s: '%s' is not a name or 'Name = value'" % (where, entry))
            if name in KEYWORDS:
                raise TableError("%s: '%s' is a C++ keyword" % (where, name))
            entries = current["entries"]
            if m.group(2) is not None:
                value = int(m.group(2))
            else:
                value = entries[-1]["value"] + 1 if entries else 0
            _, lo, hi = TYPES[current["type"]]
            if not lo <= value <= hi:
                raise TableError("%s: %s = %d is outside %s" % (where, name, value, current["type"]))
            for e in entries:
                if e["name"] == name:
                    raise TableError("%s: %s is declared twice (first at %s)" % (where, name, e["where"]))
                if e["value"] == value:
                    raise TableError("%s: %s has the value %d of %s" % (where, name, value, e["name"]))
            if current["contiguous"] and value != len(entries):
                raise TableError("%s: %s = %d, expected %d in a contiguous enumeration"
                                 % (where, name, value, len(entries)))
            entries.append({"name": name, "value": value, "where": where})
    for e in enums:
        if not e["entries"]:
            raise TableError("%s: enumeration %s has no values" % (e["where"], e["name"]))
    if not enums:
        raise TableError("%s: no enum line" % display)
    return enums


def write(enums, out_stem, include_path, display):
    banner = "// Generated by cmake/gen_enums.py from %s; edit the table, not this file.\n" % display
    h = [banner, "#pragma once\n\n#include <cstdint>\n#include <span>\n#include <string_view>\n\n",
         '#include "foundation/enum_traits.h"\n\nnamespace hw {\n']
    c = [banner, '#include "%s"\n\nnamespace hw {\nnamespace {\n' % include_path]
    for e in enums:
        name, ctype = e["name"], TYPES[e["type"]][0]
        h.append("\n")
        for d in e["doc"]:
            h.append(("// " + d).rstrip() + "\n")
        h.append("enum class %s : %s {\n" % (name, ctype))
        for x in e["entries"]:
            h.append("  %s = %d,\n" % (cpp_identifier(x["name"]), x["value"]))
        h.append("};\n\n")
        h.append("template <>\nstruct EnumTraits<%s> {\n" % name)
        h.append('  static constexpr std::string_view kTypeName = "%s";\n' % name)
        h.append("  static constexpr std::size_t kCount = %d;\n" % len(e["entries"]))
        h.append("  // Declared values with their names, in declaration order.\n")
        h.append("  static std::span<const EnumEntry<%s>> Entries();\n};\n" % name)
        c.append("\nconstexpr EnumEntry<%s> k%sEntries[] = {\n" % (name, name))
        for x in e["entries"]:
            c.append("    {%s::%s, %s},\n" % (name, cpp_identifier(x["name"]), cpp_string(x["name"])))
        c.append("};\n")
    c.append("\n}  // namespace\n")
    for e in enums:
        c.append("\nstd::span<const EnumEntry<%s>> EnumTraits<%s>::Entries() { return k%sEntries; }\n"
                 % (e["name"], e["name"], e["name"]))
    c.append("\n}  // namespace hw\n")
    h.append("\n}  // namespace hw\n")
    os.makedirs(os.path.dirname(out_stem) or ".", exist_ok=True)
    for ext, text in ((".h", h), (".cpp", c)):
        tmp = out_stem + ext + ".tmp"
        with open(tmp, "w", encoding="utf-8") as f:
            f.write("".join(text))
        os.replace(tmp, out_stem + ext)


def main(argv):
    if len(argv) != 4:
        sys.stderr.write(__doc__)
        return 2
    table, out_stem, include_path = argv[1], argv[2], argv[3]
    display = include_path[:-2] + ".txt" if include_path.endswith(".h") else table
    try:
        enums = parse(table, display)
    except (TableError, OSError, UnicodeDecodeError) as err:
        sys.stderr.write("gen_enums: %s\n" % err)
        return 1
    write(enums, out_stem, include_path, display)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
