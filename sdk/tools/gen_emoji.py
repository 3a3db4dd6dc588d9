#!/usr/bin/env python3
"""Generates sdk/src/emoji/EmojiTable.cpp, the compiled-in emoji table.

Input: emoji-test.txt (Debian's unicode-data package ships it under
/usr/share/unicode/emoji/) and DerivedAge.txt from the same package.
The table is the Unicode 9 / Emoji 4.0 generation laid out for a picker
with seven sections; see select() and SECTION_RULES for what is kept and
where it goes. The output is committed, so the build never runs this.

    python3 sdk/tools/gen_emoji.py [--unicode-dir DIR] [--output FILE] [--check]

--check regenerates into memory and fails when the committed file differs.
"""

import argparse
import collections
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
DEFAULT_OUTPUT = os.path.join(HERE, '..', 'src', 'emoji', 'EmojiTable.cpp')

VS16 = 0xFE0F
ZWJ = 0x200D
SKIN_TONES = (0x1F3FB, 0x1F3FC, 0x1F3FD, 0x1F3FE, 0x1F3FF)
GRID_COLUMNS = 40

MAX_EMOJI_VERSION = 4.0
MAX_CODE_POINT = 0x1F9C0
TONES_VERSION = 3.0

SECTIONS = ('People', 'Nature', 'Food', 'Activity', 'Travel', 'Objects', 'Symbols')
PEOPLE, NATURE, FOOD, ACTIVITY, TRAVEL, OBJECTS, SYMBOLS = range(7)


def seq(text):
    return tuple(int(x, 16) for x in text.split())


# Pair forms whose picture already has a code point of its own (kiss,
# couple with heart, family): the picker shows the single code point.
HAS_OWN_CODE_POINT = {
    seq('1F469 200D 2764 FE0F 200D 1F48B 200D 1F468'),
    seq('1F469 200D 2764 FE0F 200D 1F468'),
    seq('1F468 200D 1F469 200D 1F466'),
}

# Left out so that the table keeps its 1433 base entries: the gender and
# staff signs, which Emoji 4.0 lists alone but this generation uses only
# inside sequences, and the eye in a speech bubble.
LEFT_OUT = {
    seq('2640 FE0F'),
    seq('2642 FE0F'),
    seq('2695 FE0F'),
    seq('1F441 FE0F 200D 1F5E8 FE0F'),
}

# Region codes without a flag of their own in this generation: ISO 3166
# codes that are exceptionally reserved or user-assigned rather than
# countries, and uninhabited territories that fly another country's flag.
FLAGS_LEFT_OUT = {'AC', 'CP', 'DG', 'EA', 'EU', 'TA', 'UN', 'XK', 'BV', 'HM', 'UM'}

# Picker section of each emoji-test subgroup ('*': the rest of the group).
SECTION_RULES = {
    'Smileys & Emotion': {'heart': SYMBOLS, 'emotion': SYMBOLS, '*': PEOPLE},
    'People & Body': {'person-sport': ACTIVITY, '*': PEOPLE},
    'Animals & Nature': {'*': NATURE},
    'Food & Drink': {'*': FOOD},
    'Travel & Places': {'time': OBJECTS, 'sky & weather': NATURE, '*': TRAVEL},
    'Activities': {'event': OBJECTS, '*': ACTIVITY},
    'Objects': {'clothing': PEOPLE, 'musical-instrument': ACTIVITY, '*': OBJECTS},
    'Symbols': {'*': SYMBOLS},
    'Flags': {'*': SYMBOLS},
}

# Single emoji that the picker files elsewhere than their subgroup.
OVERRIDES = {
    PEOPLE: '2602',
    NATURE: '1F4A5 1F4AB 1F4A6 1F4A8 1F30D 1F30E 1F30F 1F330 1F344 1F38D 2728',
    ACTIVITY: '1F3AA 1F39F 1F3AB 1F3A4 1F3A7 1F3BC',
    TRAVEL: '1F391 1F386 1F387',
    OBJECTS: '1F48C 1F573 1F6C0 1F52A 1F3FA 1F37C 1F48E 1F4FF 26D1 1F488 1F373',
    SYMBOLS: '1F550 1F55C 1F551 1F55D 1F552 1F55E 1F553 1F55F 1F554 1F560 '
             '1F555 1F561 1F556 1F562 1F557 1F563 1F558 1F564 1F559 1F565 '
             '1F55A 1F566 1F55B 1F567 2660 2665 2666 2663 1F0CF 1F004 1F3B4 '
             '1F507 1F508 1F509 1F50A 1F4E2 1F4E3 1F514 1F515 1F3B5 1F3B6 '
             '1F4B9 1F4AE 2668 2696',
}

# Entries that open or close their section in the picker.
SECTION_HEADS = {NATURE: '1F436', FOOD: '1F34F', ACTIVITY: '26BD', TRAVEL: '1F697',
                 OBJECTS: '231A', SYMBOLS: '2764'}
SECTION_TAILS = {PEOPLE: '2602', NATURE: '2614', FOOD: '1F37D', ACTIVITY: '1F3B0',
                 TRAVEL: '1F301', OBJECTS: '1F513'}
# Flags close the table: the flag symbols, then the country flags, with the
# crossed Japanese flags beside Japan's.
FLAG_SYMBOLS = '1F3F3 1F3F4 1F3C1 1F6A9 1F3F3_FE0F_200D_1F308'
CROSSED_FLAGS_AFTER = '1F1EF_1F1F5'

# Expected shape of the result; generation fails when a structural one is off.
EXPECTED = {
    'entries': 2168,
    'bases': 1433,
    'with_variants': 147,
    'section_sizes': (291, 159, 86, 80, 119, 173, 525),
    'section_variants': (121, 0, 0, 25, 0, 1, 0),
    'section_ends': (('1F600', '2602'), ('1F436', '2614'), ('1F34F', '1F37D'), ('26BD', '1F3B0'),
                     ('1F697', '1F301'), ('231A', '1F513'), ('2764', '1F1FF 1F1FC')),
    'country_flags': 247,
}
# Content figures reported for comparison only.
REFERENCE = {
    'with_fe0f': 278,
    'with_zwj': 447,
    'postfixed': 131,
    'code_units': 7584,
    'lengths': {1: 163, 2: 909, 3: 42, 4: 607, 5: 74, 6: 4, 7: 330, 8: 28, 11: 11},
}


def key_of(text):
    """Override notation: code points joined by '_' or a single code point."""
    return seq(text.replace('_', ' '))


class Row:
    def __init__(self, cps, version, group, subgroup):
        self.cps = cps
        self.version = version
        self.group = group
        self.subgroup = subgroup

    @property
    def bare(self):
        return tuple(c for c in self.cps if c != VS16)


def parse_test_file(path):
    rows = []
    group = subgroup = None
    pattern = re.compile(r'^([0-9A-F ]+?)\s*;\s*([a-z-]+)\s*#\s*\S+\s+E(\d+\.\d+)\s')
    with open(path, encoding='utf-8') as f:
        for number, line in enumerate(f, 1):
            line = line.rstrip('\n')
            if line.startswith('# group:'):
                group = line.split(':', 1)[1].strip()
                continue
            if line.startswith('# subgroup:'):
                subgroup = line.split(':', 1)[1].strip()
                continue
            if not line or line.startswith('#'):
                continue
            m = pattern.match(line)
            if not m:
                sys.exit('%s:%d: unreadable line' % (path, number))
            if m.group(2) != 'fully-qualified':
                continue
            rows.append(Row(seq(m.group(1)), float(m.group(3)), group, subgroup))
    if not rows:
        sys.exit('%s: no emoji found' % path)
    return rows


def parse_ages(path):
    ages = {}
    with open(path, encoding='utf-8') as f:
        for line in f:
            line = line.split('#', 1)[0].strip()
            if not line:
                continue
            span, version = (x.strip() for x in line.split(';'))
            first, _, last = span.partition('..')
            for cp in range(int(first, 16), int(last or first, 16) + 1):
                ages[cp] = float(version)
    return ages


def region_code(cps):
    return ''.join(chr(c - 0x1F1E6 + ord('A')) for c in cps)


def select(rows):
    """Returns (bases in test-file order, set of bare keys that take skin tones)."""
    bases = []
    toned = set()
    versions = {}
    for r in rows:
        if r.version > MAX_EMOJI_VERSION or max(r.cps) > MAX_CODE_POINT:
            continue
        if r.subgroup in ('skin-tone', 'hair-style'):
            continue
        if any(c in SKIN_TONES for c in r.cps):
            key = tuple(c for c in r.bare if c not in SKIN_TONES)
            # Tones that Emoji 4.0 gave to older text-style people belong to
            # the next generation.
            base_version, text_style = versions.get(key, (0.0, False))
            if r.version <= max(TONES_VERSION, base_version) or not text_style:
                toned.add(key)
            continue
        versions[r.bare] = (r.version, VS16 in r.cps)
        if r.cps[-3:] == (ZWJ, 0x2642, VS16):
            continue  # one gendered form per role: the women's
        if r.cps in HAS_OWN_CODE_POINT or r.cps in LEFT_OUT:
            continue
        if r.subgroup == 'country-flag' and region_code(r.cps) in FLAGS_LEFT_OUT:
            continue
        bases.append(r)
    return bases, toned


def stored_form(r):
    # A single code point is stored bare; the recogniser takes an optional
    # U+FE0F after it anyway.
    if len(r.bare) == 1:
        return r.bare
    return r.cps


def section_of(r, overrides):
    if r.bare in overrides:
        return overrides[r.bare]
    rules = SECTION_RULES[r.group]
    return rules.get(r.subgroup, rules['*'])


def pin(items, key, head):
    for i, r in enumerate(items):
        if r.bare == key:
            items.insert(0 if head else len(items), items.pop(i))
            return
    sys.exit('pinned entry %s is not in its section' % ' '.join('%04X' % c for c in key))


def arrange(bases):
    overrides = {}
    for section, keys in OVERRIDES.items():
        for k in keys.split():
            bare = tuple(c for c in key_of(k) if c != VS16)
            if bare in overrides:
                sys.exit('%s is overridden twice' % k)
            overrides[bare] = section
    known = {r.bare for r in bases}
    for bare in overrides:
        if bare not in known:
            sys.exit('override %s names no selected emoji' % ' '.join('%04X' % c for c in bare))

    sections = [[] for _ in SECTIONS]
    for r in bases:
        sections[section_of(r, overrides)].append(r)
    for s, k in SECTION_HEADS.items():
        pin(sections[s], key_of(k), True)
    for s, k in SECTION_TAILS.items():
        pin(sections[s], key_of(k), False)

    symbols = sections[SYMBOLS]
    flag_keys = [tuple(c for c in key_of(k) if c != VS16) for k in FLAG_SYMBOLS.split()]
    flags = [r for r in symbols if r.bare in flag_keys]
    flags.sort(key=lambda r: flag_keys.index(r.bare))
    countries = [r for r in symbols if r.subgroup == 'country-flag']
    crossed = [r for r in symbols if r.bare == (0x1F38C,)]
    rest = [r for r in symbols if r not in flags and r not in countries and r not in crossed]
    after = key_of(CROSSED_FLAGS_AFTER)
    at = next(i for i, r in enumerate(countries) if r.bare == after) + 1
    countries[at:at] = crossed
    sections[SYMBOLS] = rest + flags + countries
    return sections


class Entry:
    def __init__(self, units_cps, base_index, postfixed, has_variants):
        self.cps = units_cps
        self.base_index = base_index
        self.postfixed = postfixed
        self.has_variants = has_variants

    @property
    def units(self):
        out = []
        for c in self.cps:
            if c > 0xFFFF:
                c -= 0x10000
                out += [0xD800 + (c >> 10), 0xDC00 + (c & 0x3FF)]
            else:
                out.append(c)
        return out


def build(sections, toned, ages):
    entries = []
    section_indices = []
    for members in sections:
        indices = []
        for r in members:
            cps = stored_form(r)
            has_variants = r.bare in toned
            postfixed = len(cps) == 1 and ages.get(cps[0], 99) < 6.0
            index = len(entries)
            indices.append(index)
            entries.append(Entry(cps, None, postfixed, has_variants))
            if has_variants:
                for tone in SKIN_TONES:
                    entries.append(Entry((cps[0], tone) + cps[1:], index, False, False))
        section_indices.append(indices)
    return entries, section_indices


def check(entries, section_indices, sections):
    problems = []

    def expect(what, got, want):
        if got != want:
            problems.append('%s: %s, expected %s' % (what, got, want))

    expect('entries', len(entries), EXPECTED['entries'])
    bases = [i for i, e in enumerate(entries) if e.base_index is None]
    expect('bases', len(bases), EXPECTED['bases'])
    expect('bases with variants', sum(e.has_variants for e in entries), EXPECTED['with_variants'])
    expect('section sizes', tuple(len(s) for s in section_indices), EXPECTED['section_sizes'])
    expect('section variants', tuple(sum(entries[i].has_variants for i in s) for s in section_indices),
           EXPECTED['section_variants'])
    expect('section ends', tuple(
        tuple(' '.join('%X' % c for c in entries[s[i]].cps) for i in (0, -1)) for s in section_indices),
        EXPECTED['section_ends'])
    expect('country flags', sum(r.subgroup == 'country-flag' for r in sections[SYMBOLS]),
           EXPECTED['country_flags'])
    expect('sections cover the bases', sorted(i for s in section_indices for i in s), bases)
    for s in section_indices:
        if s != sorted(s):
            problems.append('section members out of order')

    seen = {}
    for i, e in enumerate(entries):
        units = e.units
        if not 1 <= len(units) <= 63:
            problems.append('entry %d: %d code units' % (i, len(units)))
        if max(e.cps) > MAX_CODE_POINT:
            problems.append('entry %d: code point above U+%X' % (i, MAX_CODE_POINT))
        if e.cps[0] in (VS16, ZWJ) or e.cps[0] in SKIN_TONES:
            problems.append('entry %d starts with a joiner, selector or modifier' % i)
        if len(e.cps) == 1 and (e.cps[0] in SKIN_TONES or 0x1F1E6 <= e.cps[0] <= 0x1F1FF):
            problems.append('entry %d: lone modifier or regional indicator' % i)
        if any(0xE0000 <= c <= 0xE007F for c in e.cps):
            problems.append('entry %d: tag sequence' % i)
        if e.postfixed and (len(e.cps) != 1):
            problems.append('entry %d: postfixed but not a single code point' % i)
        bare = tuple(u for u in units if u != VS16)
        if bare in seen:
            problems.append('entries %d and %d differ only in U+FE0F' % (seen[bare], i))
        seen[bare] = i
        if e.base_index is not None:
            base = entries[e.base_index]
            if not base.has_variants or not e.base_index < i <= e.base_index + 5:
                problems.append('entry %d: bad base' % i)
        if e.has_variants:
            tones = [entries[i + k].cps[1] for k in range(1, 6)]
            if tones != list(SKIN_TONES) or any(entries[i + k].base_index != i for k in range(1, 6)):
                problems.append('entry %d: variants not in place' % i)
    if entries and entries[0].cps != (0x1F600,):
        problems.append('first entry is not U+1F600')
    if entries and entries[-1].cps != (0x1F1FF, 0x1F1FC):
        problems.append('last entry is not U+1F1FF U+1F1FC')
    if len(entries) > 4096 or (len(entries) - 1) // GRID_COLUMNS >= 64:
        problems.append('table does not fit the packed record')
    return problems


def report(entries, section_indices):
    print('entries     %d (%d bases, %d with skin tones, %d tone variants)' % (
        len(entries), sum(e.base_index is None for e in entries),
        sum(e.has_variants for e in entries), sum(e.base_index is not None for e in entries)),
        file=sys.stderr)
    print('sections    %s' % ', '.join(
        '%s %d' % (name, len(s)) for name, s in zip(SECTIONS, section_indices)), file=sys.stderr)
    lengths = collections.Counter(len(e.units) for e in entries)
    figures = {
        'with_fe0f': sum(VS16 in e.cps for e in entries),
        'with_zwj': sum(ZWJ in e.cps for e in entries),
        'postfixed': sum(e.postfixed for e in entries),
        'code_units': sum(len(e.units) for e in entries),
        'lengths': dict(sorted(lengths.items())),
    }
    for name, value in figures.items():
        ref = REFERENCE[name]
        mark = '' if value == ref else '   (reference %s)' % (ref,)
        print('%-11s %s%s' % (name, value, mark), file=sys.stderr)


class Trie:
    def __init__(self):
        self.children = {}
        self.index = None


def build_trie(entries):
    root = Trie()
    for i, e in enumerate(entries):
        node = root
        for u in e.units:
            if u == VS16:
                continue
            node = node.children.setdefault(u, Trie())
        node.index = i
    return root


# Subtrees at these depths get functions of their own: one huge function
# takes the optimiser far longer than many small ones.
SPLIT_DEPTHS = (1, 2)


def emit_body(out, node, depth, pad, path, functions):
    """Code for a node whose code unit was just consumed."""
    out.append('%sSkipVariationSelector(c);' % pad)
    if node.index is not None:
        out.append('%sc.found = %d;' % (pad, node.index))
        out.append('%sc.foundEnd = c.ch;' % pad)
    if node.children:
        out.append('%sif (c.ch != c.end) switch ((c.ch++)->unicode()) {' % pad)
        emit_cases(out, node, depth, pad, path, functions)
        out.append('%s}' % pad)


def emit_cases(out, node, depth, pad, path, functions):
    for unit in sorted(node.children):
        child = node.children[unit]
        child_path = path + [unit]
        if child.children and depth + 1 in SPLIT_DEPTHS:
            name = emit_function(child, depth + 1, child_path, functions)
            out.append('%scase 0x%04X: %s(c); break;' % (pad, unit, name))
            continue
        out.append('%scase 0x%04X: {' % (pad, unit))
        emit_body(out, child, depth + 1, pad + '\t', child_path, functions)
        out.append('%s} break;' % pad)


def emit_function(node, depth, path, functions):
    name = 'Find' + '_'.join('%04X' % u for u in path)
    body = ['void %s(Cursor &c) {' % name]
    emit_body(body, node, depth, '\t', path, functions)
    body.append('}')
    body.append('')
    functions.append(body)  # children were appended first: defined before use
    return name


def emit_tree(out, root):
    functions = []
    cases = []
    emit_cases(cases, root, 0, '\t', [], functions)
    for body in functions:
        out.extend(body)
    return cases


def emit_array(out, values, per_line, fmt):
    for i in range(0, len(values), per_line):
        out.append('\t' + ', '.join(fmt % v for v in values[i:i + per_line]) + ',')


def render(entries, section_indices):
    out = []
    out.append('// Generated by sdk/tools/gen_emoji.py from emoji-test.txt; do not edit.')
    out.append('// Regenerate with: python3 sdk/tools/gen_emoji.py')
    out.append('')
    out.append('#include "EmojiTable.h"')
    out.append('')
    out.append('namespace marlo::Emoji::internal {')
    out.append('')
    ids = [u for e in entries for u in e.units]
    out.append('const char16_t IdData[%d] = {' % len(ids))
    emit_array(out, ids, 12, '0x%04X')
    out.append('};')
    out.append('')
    out.append('const int IdDataSize = %d;' % len(ids))
    out.append('')
    out.append('// base index + 1, length, column, row, postfixed, has variants')
    out.append('const DataStruct Data[%d] = {' % len(entries))
    records = []
    for i, e in enumerate(entries):
        base = 0 if e.base_index is None else e.base_index + 1
        records.append('{ %d, %d, %d, %d, %d, %d }' % (
            base, len(e.units), i % GRID_COLUMNS, i // GRID_COLUMNS, int(e.postfixed),
            int(e.has_variants)))
    for i in range(0, len(records), 4):
        out.append('\t' + ', '.join(records[i:i + 4]) + ',')
    out.append('};')
    out.append('')
    out.append('const int DataSize = %d;' % len(entries))
    out.append('')
    members = [i for s in section_indices for i in s]
    out.append('const std::uint16_t SectionData[%d] = {' % len(members))
    emit_array(out, members, 16, '%d')
    out.append('};')
    out.append('const int SectionDataSize = %d;' % len(members))
    out.append('')
    out.append('const int SectionSizes[kSectionCount] = {%s};' % ', '.join(
        str(len(s)) for s in section_indices))
    out.append('')
    out.append('namespace {')
    out.append('')
    out.append('struct Cursor {')
    out.append('\tconst QChar *ch;')
    out.append('\tconst QChar *end;')
    out.append('\tconst QChar *foundEnd;')
    out.append('\tint found;')
    out.append('};')
    out.append('')
    out.append('inline void SkipVariationSelector(Cursor &c) {')
    out.append('\tif (c.ch != c.end && c.ch->unicode() == 0xFE0F) {')
    out.append('\t\t++c.ch;')
    out.append('\t}')
    out.append('}')
    out.append('')
    cases = emit_tree(out, build_trie(entries))
    out.append('} // namespace')
    out.append('')
    out.append('// One switch per code unit: the longest entry wins, U+FE0F after any')
    out.append('// matched unit is passed over.')
    out.append('int FindIndex(const QChar *begin, const QChar *end, int *outLength) {')
    out.append('\tif (begin == end) {')
    out.append('\t\treturn -1;')
    out.append('\t}')
    out.append('\tCursor c{begin, end, begin, -1};')
    out.append('\tswitch ((c.ch++)->unicode()) {')
    out.extend(cases)
    out.append('\t}')
    out.append('\tif (c.found >= 0 && outLength) {')
    out.append('\t\t*outLength = int(c.foundEnd - begin);')
    out.append('\t}')
    out.append('\treturn c.found;')
    out.append('}')
    out.append('')
    out.append('} // namespace marlo::Emoji::internal')
    out.append('')
    return '\n'.join(out)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--unicode-dir', default='/usr/share/unicode')
    parser.add_argument('--output', default=DEFAULT_OUTPUT)
    parser.add_argument('--check', action='store_true')
    args = parser.parse_args()

    rows = parse_test_file(os.path.join(args.unicode_dir, 'emoji', 'emoji-test.txt'))
    ages = parse_ages(os.path.join(args.unicode_dir, 'DerivedAge.txt'))
    bases, toned = select(rows)
    sections = arrange(bases)
    entries, section_indices = build(sections, toned, ages)
    problems = check(entries, section_indices, sections)
    report(entries, section_indices)
    if problems:
        for p in problems:
            print('gen_emoji: ' + p, file=sys.stderr)
        sys.exit(1)
    text = render(entries, section_indices)
    if args.check:
        with open(args.output, encoding='utf-8') as f:
            if f.read() != text:
                sys.exit('gen_emoji: %s is out of date' % args.output)
        return
    with open(args.output, 'w', encoding='utf-8') as f:
        f.write(text)


if __name__ == '__main__':
    main()
