#!/usr/bin/env python3
"""Writes src/parameter/standard/icon_catalogue_data.inc, the glyph tables
behind the icon catalogue (`iconOptions`).

Material icons: read from the code point table of the Debian package
fonts-material-design-icons-iconfont (the font the toolkit loads). Each name
becomes the identifier the generated app's `Icons` class uses for it, with
the styles that class declares for it.

Ionicons: the set's name map, given as a JSON object of name to code point
(or to a "\\uXXXX"/hex text) with --ionicons, for example the glyph map
glyphmaps/Ionicons.json of the npm package @react-native-vector-icons/ionicons
(hyphens in its names become underscores); without it the table is empty and
every key is a Material one.

The set's icon font (fonts/Ionicons.ttf of the same package) is embedded with
--ionicons-font into src/parameter/standard/ionicons_font.inc, so the preview
draws the set's glyphs without an installed font.

Usage: scripts/generate_icon_catalogue.py [--ionicons MAP.json] [--ionicons-font TTF] [--output FILE]
"""

import argparse
import base64
import json
import os
import re
import sys

MATERIAL_TABLE = "/usr/share/fonts-material-design-icons-iconfont/scss/_variables.scss"

# Dart identifiers cannot begin with a digit: the leading number is spelled.
NUMBER_WORDS = {
    1: "one", 2: "two", 3: "three", 4: "four", 5: "five", 6: "six", 7: "seven", 8: "eight", 9: "nine",
    10: "ten", 11: "eleven", 12: "twelve", 13: "thirteen", 14: "fourteen", 15: "fifteen", 16: "sixteen",
    17: "seventeen", 18: "eighteen", 19: "nineteen", 20: "twenty", 21: "twenty_one", 22: "twenty_two",
    23: "twenty_three", 24: "twenty_four", 30: "thirty", 60: "sixty",
}
# Digit names whose identifiers are not the spelled number plus the rest.
DIGIT_NAME_EXCEPTIONS = {"123": "onetwothree", "360": "threesixty", "3d_rotation": "threed_rotation"}

DART_RESERVED = {
    "assert", "break", "case", "catch", "class", "const", "continue", "default", "do", "else", "enum",
    "extends", "false", "final", "finally", "for", "if", "in", "is", "new", "null", "rethrow", "return",
    "super", "switch", "this", "throw", "true", "try", "var", "void", "while", "with",
}

# Names declared without an outlined style.
NO_OUTLINED = {"info_outline", "label_important_outline", "label_outline", "lightbulb_outline", "lock_outline",
               "pie_chart"}
# Names declared in the filled style only.
FILLED_ONLY = {
    "add_call", "assignment_add", "assistant_navigation", "barcode_reader", "block_flipped", "cloudy_snowing",
    "conveyor_belt", "dew_point", "drive_file_move_outline", "edit_document", "edit_square", "file_upload_off",
    "filter_list_alt", "fire_hydrant", "foggy", "forklift", "format_list_bulleted_add", "front_loader",
    "home_filled", "location_pin", "movie_edit", "no_meals_ouline", "outgoing_mail", "pallet", "rebase_edit",
    "shelves", "snowing", "sunny", "sunny_snowing", "trolley", "volume_down_alt", "wb_twighlight",
    "workspaces_filled", "workspaces_outline",
}
# Names declared in the three other styles but not filled.
NO_FILLED = {"face_unlock"}

FILLED, SHARP, ROUNDED, OUTLINED = 1, 2, 4, 8


def identifier(name):
    if name in DIGIT_NAME_EXCEPTIONS:
        return DIGIT_NAME_EXCEPTIONS[name]
    m = re.match(r"^(\d+)(.*)$", name)
    if m:
        number = int(m.group(1))
        if number not in NUMBER_WORDS:
            raise SystemExit("no spelling for the icon name " + name)
        rest = m.group(2).lstrip("_")
        return NUMBER_WORDS[number] + ("_" + rest if rest else "")
    if name in DART_RESERVED:
        return name + "_"
    return name


def styles(name):
    if name in FILLED_ONLY:
        return FILLED
    mask = FILLED | SHARP | ROUNDED | OUTLINED
    if name in NO_OUTLINED:
        mask &= ~OUTLINED
    if name in NO_FILLED:
        mask &= ~FILLED
    return mask


def read_material(path):
    entry = re.compile(r'^\s*"([a-z0-9_]+)"\s*:\s*([0-9a-fA-F]{4,6})\s*,?\s*$')
    result = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            m = entry.match(line)
            if m:
                result.append((m.group(1), int(m.group(2), 16)))
    if not result:
        raise SystemExit("no icon names in " + path)
    # The generated app declares the digit names first, then the rest, each
    # group in the order of the original names.
    result.sort(key=lambda e: (not e[0][0].isdigit(), e[0]))
    return result


def read_ionicons(path):
    with open(path, encoding="utf-8") as f:
        data = json.load(f)
    result = []
    for name, value in data.items():
        if isinstance(value, str):
            value = int(value.replace("\\u", "").replace("0x", ""), 16)
        # Glyph maps that spell names with hyphens ("add-circle-outline")
        # give the identifiers of the generated app ("add_circle_outline").
        result.append((name.replace("-", "_"), int(value)))
    # The name map's ascending order, by code units of the identifiers.
    result.sort(key=lambda e: e[0].encode("utf-16-be"))
    return result


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--ionicons")
    parser.add_argument("--ionicons-font")
    parser.add_argument("--material", default=MATERIAL_TABLE)
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    parser.add_argument("--output", default=os.path.join(root, "src/parameter/standard/icon_catalogue_data.inc"))
    args = parser.parse_args()

    material = read_material(args.material)
    ionicons = read_ionicons(args.ionicons) if args.ionicons else []

    out = []
    out.append("// Generated by scripts/generate_icon_catalogue.py; do not edit.")
    out.append("// Material names from the code point table of fonts-material-design-icons-iconfont.")
    out.append("// clang-format off")
    out.append("inline constexpr IoniconGlyph kIoniconGlyphs[] = {")
    if not ionicons:
        out.append("    {nullptr, 0}, // no Ionicons name map was given")
    for name, code in ionicons:
        out.append('    {"%s", 0x%x},' % (name, code))
    out.append("};")
    out.append("inline constexpr MaterialGlyph kMaterialGlyphs[] = {")
    for name, code in material:
        out.append('    {"%s", 0x%x, %d},' % (identifier(name), code, styles(name)))
    out.append("};")
    out.append("// clang-format on")
    with open(args.output, "w", encoding="utf-8") as f:
        f.write("\n".join(out) + "\n")
    print("%d Material names, %d Ionicons names -> %s" % (len(material), len(ionicons), args.output), file=sys.stderr)
    if args.ionicons_font:
        write_font(args.ionicons_font, os.path.join(root, "src/parameter/standard/ionicons_font.inc"))


def write_font(path, output):
    with open(path, "rb") as f:
        encoded = base64.b64encode(f.read()).decode("ascii")
    lines = ["// Generated by scripts/generate_icon_catalogue.py; do not edit.",
             "// The Ionicons icon font (MIT licence, see docs/THIRD_PARTY_NOTICES.md), base64.",
             "// clang-format off",
             "inline constexpr const char kIoniconsFontBase64[] ="]
    for i in range(0, len(encoded), 100):
        lines.append('    "%s"' % encoded[i:i + 100])
    lines[-1] += ";"
    lines.append("// clang-format on")
    with open(output, "w", encoding="ascii") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
