#!/usr/bin/env python3
"""Checks that every source file includes only what its unit may include.

Usage: check_layers.py [--root DIR] [--layers FILE]

The allowed edges come from scripts/layers.json. Every #include "x/..." of a project
folder is checked against the including file's unit; so are the headers of the
third-party libraries that only the platform layer may use, and the core's state
object outside the units that may still name it. Each offending include is
printed as FILE:LINE: the include and why it is refused; the exit status is 1 when there
is any.
"""
import argparse
import json
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
LINE_COMMENT = re.compile(r'//.*$')
SOURCE_EXTS = ('.h', '.hpp', '.cpp', '.cc', '.c', '.def', '.inc')


def load_layers(path):
    with open(path, encoding='utf-8') as f:
        layers = json.load(f)
    folder_unit = {}
    for unit, rule in layers['units'].items():
        for folder in rule['folders']:
            folder_unit[folder] = unit
    return layers, folder_unit


def check_file(path, rel, unit, layers, folder_unit):
    rule = layers['units'][unit]
    allowed = set(rule['may_include']) | {unit}
    third_party_ok = unit in layers['third_party_allowed']
    state_name = layers.get('core_state')
    state_ok = not state_name or unit in layers.get('core_state_allowed', [])
    state_word = re.compile(r'\b' + re.escape(state_name) + r'\b') if state_name else None
    problems = []
    with open(path, encoding='utf-8', errors='replace') as f:
        for number, line in enumerate(f, 1):
            if not state_ok and state_word.search(LINE_COMMENT.sub('', line)):
                problems.append(f'{rel}:{number}: uses {state_name}: {unit} reaches the core '
                                f'through core/api.h')
            m = INCLUDE.match(line)
            if not m:
                continue
            target = m.group(2)
            written = f'<{target}>' if m.group(1) == '<' else f'"{target}"'
            if m.group(1) == '"':
                top = target.split('/', 1)[0]
                target_unit = folder_unit.get(top)
                if '/' in target and target_unit and target_unit not in allowed:
                    problems.append(f'{rel}:{number}: #include {written}: '
                                    f'{unit} may not include {target_unit}')
            if not third_party_ok and any(target.startswith(p) for p in layers['third_party']):
                problems.append(f'{rel}:{number}: #include {written}: '
                                f'only the platform layer uses this library')
    return problems


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--root', default=os.path.dirname(here))
    parser.add_argument('--layers', default=os.path.join(here, 'layers.json'))
    opts = parser.parse_args()
    layers, folder_unit = load_layers(opts.layers)
    problems = []
    for folder, unit in sorted(folder_unit.items()):
        top = os.path.join(opts.root, folder)
        for dirpath, dirnames, filenames in os.walk(top):
            dirnames.sort()
            for name in sorted(filenames):
                if not name.endswith(SOURCE_EXTS):
                    continue
                path = os.path.join(dirpath, name)
                rel = os.path.relpath(path, opts.root)
                problems += check_file(path, rel, unit, layers, folder_unit)
    for p in problems:
        print(p, file=sys.stderr)
    if problems:
        print(f'check_layers: {len(problems)} forbidden include(s); the allowed edges are in '
              f'{os.path.relpath(opts.layers, opts.root)}', file=sys.stderr)
        return 1
    return 0


if __name__ == '__main__':
    sys.exit(main())
