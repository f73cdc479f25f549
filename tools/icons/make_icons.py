#!/usr/bin/env python3
"""Writes the application's icon set.

  make_icons.py manifest RESOURCE_LIST SPEC_DIR   rebuild manifest.tsv
  make_icons.py                                   write resources/icons and the .qrc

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

# The order in which state suffixes combine (checked first), as the icon
# data of the toolkit derives variant file names.
STATE_ORDER = ["checked", "disabled", "pressed", "hover"]

# Name fragments to symbolic icons; the first match wins.
KEYWORDS = [
    ("answer_video", "camera-video"), ("answer", "call-start"), ("call_end", "call-stop"), ("decline", "call-stop"),
    ("disconnect", "call-stop"), ("end", "call-stop"), ("hold", "media-playback-pause"),
    ("incoming_missed", "call-missed"), ("missed", "call-missed"), ("incoming", "call-incoming"),
    ("outgoing", "call-outgoing"), ("senttovm", "mail-send"), ("send_to_vm", "mail-send"),
    ("voicemail", "mail-unread"), ("vm_", "mail-unread"), ("greetings", "audio-speakers"),
    ("mute", "microphone-sensitivity-muted"), ("video", "camera-video"), ("camera", "camera-video"),
    ("keypad", "input-dialpad"), ("dial", "input-dialpad"), ("transfer", "mail-forward"),
    ("forward", "go-next"), ("park", "view-pin"), ("pin", "view-pin"), ("record", "media-record"),
    ("transcr", "format-text-plaintext"), ("caption", "media-view-subtitles"), ("typing", "document-edit"),
    ("participants", "system-users"), ("members", "system-users"), ("conference", "system-users"),
    ("group", "system-users"), ("agent", "avatar-default"), ("buddy", "avatar-default"),
    ("contact", "x-office-address-book"), ("user", "avatar-default"), ("owner", "avatar-default"),
    ("admin", "emblem-system"), ("avatar", "avatar-default"), ("chat", "chat-message-new"),
    ("sms", "chat-message-new"), ("message", "chat-message-new"), ("mail", "mail-message-new"),
    ("invite", "contact-new"), ("link", "insert-link"), ("attach", "mail-attachment"),
    ("file", "text-x-generic"), ("document", "x-office-document"), ("copy", "edit-copy"),
    ("delete", "edit-delete"), ("clear", "edit-clear"), ("close", "window-close"), ("cancel", "process-stop"),
    ("stop", "media-playback-stop"), ("pause", "media-playback-pause"), ("play", "media-playback-start"),
    ("replay", "media-playlist-repeat"), ("refresh", "view-refresh"), ("regenerate", "view-refresh"),
    ("retry", "view-refresh"), ("update", "view-refresh"), ("rotate", "object-rotate-right"),
    ("search", "edit-find"), ("filter", "view-list"), ("settings", "emblem-system"),
    ("preference", "emblem-system"), ("help", "help-browser"), ("info", "dialog-information"),
    ("warning", "dialog-warning"), ("error", "dialog-error"), ("alert", "dialog-warning"),
    ("urgent", "mail-mark-important"), ("bell", "preferences-system-notifications"),
    ("notification", "preferences-system-notifications"), ("edit", "document-edit"), ("add", "list-add"),
    ("plus", "list-add"), ("minus", "list-remove"), ("check", "object-select"), ("accept", "object-select"),
    ("more", "view-more"), ("menu", "open-menu"), ("expand", "go-down"), ("down", "go-down"),
    ("up", "go-up"), ("left", "go-previous"), ("back", "go-previous"), ("prev", "go-previous"),
    ("right", "go-next"), ("next", "go-next"), ("home", "go-home"), ("exit", "system-log-out"),
    ("logoff", "system-log-out"), ("leave", "system-log-out"), ("join", "list-add"),
    ("maximize", "view-fullscreen"), ("full", "view-fullscreen"), ("restore", "view-restore"),
    ("minimize", "go-bottom"), ("zoom_in", "zoom-in"), ("zoom_out", "zoom-out"), ("volume", "audio-volume-high"),
    ("speaker", "audio-speakers"), ("audio", "audio-headphones"), ("headset", "audio-headset"),
    ("bluetooth", "bluetooth"), ("calendar", "x-office-calendar"), ("schedule", "x-office-calendar"),
    ("recent", "document-open-recent"), ("call_log", "document-open-recent"), ("history", "document-open-recent"),
    ("location", "mark-location"), ("global", "web-browser"), ("browser", "web-browser"), ("web", "web-browser"),
    ("public", "web-browser"), ("private", "changes-prevent"), ("password", "dialog-password"),
    ("show", "view-reveal"), ("hide", "view-conceal"), ("view", "view-grid"), ("grid", "view-grid"),
    ("tabbed", "view-paged"), ("share", "emblem-shared"), ("present", "video-display"), ("screen", "video-display"),
    ("download", "folder-download"), ("upload", "send-to"), ("export", "document-save-as"), ("open", "document-open"),
    ("storage", "drive-harddisk"), ("mobile", "phone"), ("phone", "phone"), ("softphone", "phone"),
    ("call", "call-start"), ("fax", "printer"), ("queue", "view-list-ordered"), ("move", "object-flip-horizontal"),
    ("resize", "view-fullscreen"), ("handle", "view-more"), ("star", "starred"), ("smile", "face-smile"),
    ("id", "user-info"), ("image", "image-x-generic"), ("emergency", "dialog-warning"),
    ("application", "view-app-grid"), ("note", "document-edit"), ("loading", "content-loading"), ("no_connection", "network-offline"),
    ("offline", "network-offline"), ("connect", "network-wired"), ("read", "mail-read"),
    ("unread", "mail-unread"), ("send", "mail-send"), ("suggestion", "dialog-question"),
    ("service", "emblem-system"), ("bind", "insert-link"), ("lattice", "view-grid"),
]

PRESENCE = {
    "online": "Green", "active": "Green", "busy": "Red", "onthephone": "Red", "inameeting": "Red",
    "notavailable": "Red", "berightback": "Orange", "atlunch": "Orange", "wrapup": "Warning",
    "offline": "Inactive", "unavailable": "Inactive", "presence_note": "Blue",
}

FILE_TYPES = {"avi", "csv", "dmg", "doc", "docx", "exe", "jpg", "pdf", "png", "ppt", "rar", "rtf", "txt", "vcf",
              "xls", "xlsx", "zip", "unknown"}

ACTIVITY_NAMES = ["call", "call_incoming", "call_outgoing", "call_incoming_missed", "call_incoming_senttovm",
                  "call_outgoing_senttovm", "call_incoming_missed_senttovm", "conference", "conference_missed",
                  "fax", "chat", "sms", "video", "image", "file"]


def expand_patterns(path):
    if path == ":/Activity/%1.svg":
        return [":/Activity/%s.svg" % name for name in ACTIVITY_NAMES]
    if path == ":/UIStyle/drop_%1_arrow.svg":
        return [":/UIStyle/drop_%s_arrow.svg" % d for d in ("down", "right", "up", "left")]
    return [path]


def states_named(path, text):
    """The state words the specification gives an icon's variant files, and
    whether it is used in the alternative icon theme."""
    found = set()
    alternative = False
    for match in re.finditer(re.escape('"' + path + '"'), text):
        tail = text[match.end():match.end() + 160]
        tail = tail.split('":/', 1)[0]  # stop at the next resource path
        for state in STATE_ORDER:
            if re.search(r"\b" + state + r"\b", tail):
                found.add(state)
        if re.search(r"alternative icon theme|theme 1\b", tail):
            alternative = True
    return found, alternative


def append_suffix(path, suffix):
    dot = path.rfind(".")
    return path[:dot] + suffix + path[dot:]


def variants(path, states):
    """Variant paths of the base path, as the toolkit's icon data names them."""
    if not states:
        return {(): path}
    result = {}
    for state in STATE_ORDER:
        if state not in states:
            continue
        if ("checked",) in result and state != "checked":
            result.setdefault(("checked", state), append_suffix(result[("checked",)], "_" + state))
        result.setdefault((state,), append_suffix(path, "_" + state))
    result[()] = path
    return result


def base_colour(name):
    lower = name.lower()
    if "white" in lower or lower.endswith("_alt") or "_alt_" in lower:
        return "Background"
    if "red" in lower or "missed" in lower or "decline" in lower or lower.endswith("_end") or "error" in lower:
        return "Red"
    if "green" in lower or "answer" in lower or "accept" in lower:
        return "Green"
    if "blue" in lower:
        return "Blue"
    if "yellow" in lower or "warning" in lower:
        return "Warning"
    if "gray" in lower or "describe" in lower:
        return "Describe"
    return "GrayDark"


def state_colour(base, states):
    if "disabled" in states:
        return "DisabledDark" if "checked" in states else "Disabled"
    if "checked" in states:
        return "BlueSemiDark" if "hover" in states else "Blue"
    if "pressed" in states:
        return "BlueDark"
    if "hover" in states:
        return "Blue" if base == "GrayDark" else base
    return base


def source_for(name):
    lower = name.lower()
    plain = re.sub(r"_(bordered|large|dark|white|black|gray|blue|green|red|simple|small|extra|alt)$", "", lower)
    key = plain.replace("_", "")
    if key in PRESENCE or plain in PRESENCE:
        return "drawn:presence-" + PRESENCE.get(key, PRESENCE.get(plain)) + ("-ring" if "bordered" in lower else "")
    if lower in FILE_TYPES:
        return "drawn:file-" + lower
    if re.fullmatch(r"[0-9]", lower):
        return "drawn:digit-" + lower
    if plain in ("logo", "vesto", "vesto_mac", "vesto_offline_mac", "apple", "outlook", "kiv", "cad", "rire"):
        return "drawn:badge-" + plain[:2]
    if plain == "avatar_placeholder":
        return "drawn:avatar"
    if plain.startswith("radiobutton"):
        return "drawn:radio"
    for fragment, icon in KEYWORDS:
        if fragment in lower and os.path.exists(find_adwaita(icon) or ""):
            return "adwaita:" + icon
    return "drawn:dot"


def find_adwaita(icon):
    for folder in sorted(os.listdir(ADWAITA)) if os.path.isdir(ADWAITA) else []:
        candidate = os.path.join(ADWAITA, folder, icon + "-symbolic.svg")
        if os.path.exists(candidate):
            return candidate
    return None


def make_manifest(resource_list, spec_dir):
    text = ""
    for name in sorted(os.listdir(spec_dir)):
        if name.endswith(".md"):
            with open(os.path.join(spec_dir, name), encoding="utf-8") as f:
                text += f.read()
    paths = []
    with open(resource_list, encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or line.startswith("path\t"):
                continue
            path = line.split("\t", 1)[0].strip()
            if path.endswith(".svg"):
                paths.extend(expand_patterns(path))
    rows = {}
    for path in paths:
        name = path.rsplit("/", 1)[1][:-4]
        base = base_colour(name)
        source = source_for(name)
        states, alternative = states_named(path, text)
        for states_set, variant in variants(path, states).items():
            rows.setdefault(variant, (source, state_colour(base, states_set)))
        if alternative and not re.search(r"_(alt|checked|disabled|hover|pressed)(_|$)", name):
            for states_set, variant in variants(append_suffix(path, "_alt"), states).items():
                rows.setdefault(variant, (source, state_colour("Background", states_set)))
    with open(MANIFEST, "w", encoding="utf-8") as f:
        f.write("# resource path\tfile under resources/icons\tsource\tcolour\n")
        for path in sorted(rows):
            source, colour = rows[path]
            f.write("%s\t%s\t%s\t%s\n" % (path, path[2:], source, colour))
    print("%d icon files in %s" % (len(rows), MANIFEST))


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
    if len(sys.argv) > 1 and sys.argv[1] == "manifest":
        make_manifest(sys.argv[2], sys.argv[3])
    else:
        write_icons()
