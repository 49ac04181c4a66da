#!/usr/bin/env python3
"""Applies a unified diff to one JUCE file, strictly.

    apply_juce_patch.py ORIGINAL DIFF OUTPUT

Every hunk's old text (its context and removed lines) must occur exactly
once in ORIGINAL (line ends read as "\\n"); otherwise nothing is written and
the text that did not match is printed, so a JUCE update that moves or
changes the patched code stops the build instead of dropping a fix. OUTPUT is
rewritten only when its content changes, so an unchanged copy keeps its time
stamp and is not compiled again.
"""
import sys


def hunks(diff_text):
    """(old, new) line lists, one pair per hunk. Text before the first hunk
    (the explanation and the file names) is not part of any."""
    result = []
    for line in diff_text.rstrip("\n").split("\n"):
        if line.startswith("@@"):
            result.append(([], []))
        elif not result or line.startswith("\\"):
            continue
        elif line.startswith("-"):
            result[-1][0].append(line[1:])
        elif line.startswith("+"):
            result[-1][1].append(line[1:])
        else:  # context, a blank context line may have lost its space
            result[-1][0].append(line[1:])
            result[-1][1].append(line[1:])
    return result


def main(original_path, diff_path, output_path):
    with open(original_path, encoding="utf-8", newline="") as f:
        text = f.read().replace("\r\n", "\n")
    with open(diff_path, encoding="utf-8") as f:
        diff_text = f.read()

    for old, new in hunks(diff_text):
        before = "\n".join(old) + "\n"
        after = "\n".join(new) + "\n"
        if text.count(before) != 1:
            sys.stderr.write(f"{diff_path}: this text is not found exactly once in {original_path}:\n{before}")
            return 1
        text = text.replace(before, after)

    try:
        with open(output_path, encoding="utf-8", newline="") as f:
            if f.read() == text:
                return 0
    except FileNotFoundError:
        pass
    with open(output_path, "w", encoding="utf-8", newline="") as f:
        f.write(text)
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.stderr.write(__doc__)
        sys.exit(2)
    sys.exit(main(*sys.argv[1:]))
