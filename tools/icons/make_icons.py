#!/usr/bin/env python3
"""Writes the application's icon set.

  make_icons.py    write resources/icons and the .qrc from manifest.tsv

manifest.tsv has one row per icon file: the resource path, the file under
resources/icons/, the source ("adwaita:<name>" for a symbolic icon of
Debian's adwaita-icon-theme 43, "drawn:<shape>" for a simple picture drawn
here) and the colour name (an ApplicationColors entry) its fills get.
Fills are written as plain colours: Qt's SVG renderer ignores CSS classes
and currentColor. A designer can replace any file; the table says where
each came from.
"""

import os
import re
import sys
from xml.sax.saxutils import escape

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.normpath(os.path.join(HERE, "..", ".."))
MANIFEST = os.path.join(HERE, "manifest.tsv")
OUT = os.path.join(ROOT, "resources", "icons")
QRC = os.path.join(ROOT, "src", "ui", "icons.qrc")
ADWAITA = "/usr/share/icons/Adwaita/scalable"

COLOURS = {
    "Text": "#222222", "Background": "#ffffff", "Describe": "#7b7878", "DescribeDark": "#636976",
    "Blue": "#3498db", "BlueSemiDark": "#2980b9", "BlueDark": "#1265a0", "Green": "#16a849",
    "GreenSemiDark": "#507639", "Red": "#e74c3c", "Orange": "#e5841e", "Warning": "#fcbb39",
    "Disabled": "#cdcdcf", "DisabledDark": "#bfc2c8", "Inactive": "#aaaaaa", "GrayDark": "#383942",
}

def find_adwaita(icon):
    for folder in sorted(os.listdir(ADWAITA)) if os.path.isdir(ADWAITA) else []:
        candidate = os.path.join(ADWAITA, folder, icon + "-symbolic.svg")
        if os.path.exists(candidate):
            return candidate
    return None


def svg(body, size=16):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">\n%s\n</svg>\n'
            % (size, size, size, size, body))


def drawn(shape, colour):
    fill = COLOURS[colour]
    if shape.startswith("presence-"):
        parts = shape.split("-")
        own = COLOURS[parts[1]]
        ring = '<circle cx="8" cy="8" r="7.5" fill="#ffffff"/>' if len(parts) > 2 else ""
        return svg(ring + '<circle cx="8" cy="8" r="6" fill="%s"/>' % own)
    if shape.startswith("file-"):
        label = escape(shape[5:].upper()[:4])
        return svg('<path d="M3 1h7l4 4v10H3z" fill="%s"/><path d="M10 1v4h4z" fill="#ffffff" fill-opacity="0.6"/>'
                   '<text x="8.5" y="12.5" font-family="DejaVu Sans" font-size="4" font-weight="bold" '
                   'text-anchor="middle" fill="#ffffff">%s</text>' % (fill, label))
    if shape.startswith("digit-"):
        return svg('<text x="8" y="13" font-family="DejaVu Sans" font-size="13" text-anchor="middle" fill="%s">%s</text>'
                   % (fill, shape[6:]))
    if shape.startswith("badge-"):
        return svg('<rect x="1" y="1" width="14" height="14" rx="4" fill="%s"/>'
                   '<text x="8" y="11.5" font-family="DejaVu Sans" font-size="8" font-weight="bold" '
                   'text-anchor="middle" fill="#ffffff">%s</text>' % (COLOURS["Blue"], escape(shape[6:].upper())))
    if shape == "avatar":
        return ('<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">\n'
                '<circle cx="32" cy="32" r="32" fill="%s"/>\n<circle cx="32" cy="25" r="11" fill="#ffffff"/>\n'
                '<path d="M12 54c3-11 11-16 20-16s17 5 20 16c-5 5-12 8-20 8s-15-3-20-8z" fill="#ffffff"/>\n</svg>\n'
                % COLOURS["Inactive"])
    if shape == "radio":
        return svg('<path d="M8 1a7 7 0 1 0 0.001 0zm0 1.5a5.5 5.5 0 1 1-0.001 0z" fill="%s"/>'
                   '<circle cx="8" cy="8" r="3" fill="%s"/>' % (fill, fill))
    return svg('<circle cx="8" cy="8" r="5" fill="%s"/>' % fill)


def recoloured(icon, colour):
    with open(find_adwaita(icon), encoding="utf-8") as f:
        text = f.read()
    fill = COLOURS[colour]
    text = re.sub(r'fill="#[0-9a-fA-F]{3,6}"', 'fill="%s"' % fill, text)
    text = re.sub(r"fill:#[0-9a-fA-F]{3,6}", "fill:%s" % fill, text)
    text = re.sub(r'class="[^"]*"', "", text)
    # Drawing-editor properties have no effect on rendering: keep the files
    # to the plain SVG the renderer reads.
    text = re.sub(r"-inkscape-[a-z-]+:[^;\"]*;?", "", text)
    return text


def write_icons():
    rows = []
    with open(MANIFEST, encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            rows.append(line.rstrip("\n").split("\t"))
    # Files of rows that are gone leave with them.
    for folder, _, files in os.walk(OUT):
        for name in files:
            if name.endswith(".svg"):
                os.remove(os.path.join(folder, name))
    for path, file, source, colour in rows:
        target = os.path.join(OUT, file)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        kind, name = source.split(":", 1)
        content = recoloured(name, colour) if kind == "adwaita" else drawn(name, colour)
        with open(target, "w", encoding="utf-8") as f:
            f.write(content)
    with open(QRC, "w", encoding="utf-8") as f:
        f.write("<!DOCTYPE RCC>\n<!-- Written by tools/icons/make_icons.py from tools/icons/manifest.tsv. -->\n")
        f.write('<RCC version="1.0">\n  <qresource prefix="/">\n')
        f.write('    <file alias="icons/manifest.tsv">../../tools/icons/manifest.tsv</file>\n')
        for path, file, _, _ in rows:
            f.write('    <file alias="%s">../../resources/icons/%s</file>\n' % (escape(path[2:]), escape(file)))
        f.write("  </qresource>\n</RCC>\n")
    print("%d icon files written" % len(rows))


if __name__ == "__main__":
    write_icons()
