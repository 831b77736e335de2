#!/usr/bin/env bash
# Opens the sample page's HTML export in headless Chromium and checks that the
# web runtime stand-ins (resources/runtime/viz.js, viz.css) lay it out as the
# page file says: scripts/browser-check.sh [PAGE.qvb]
#
# Writes into build/browser-check/: canvas.png (the page canvas's own picture
# of the page), browser.png (Chromium's screenshot of the exported page) and
# boxes.txt (each element's box in the page file and in the browser). Fails
# when an element's box is more than 1 pixel off. Not part of the tests.
set -euo pipefail
cd "$(dirname "$0")/.."

page=${1:-samples/pages/sample.qvb}

bash scripts/install-deps.sh --browser
source scripts/build-env.sh

build=${QV_BUILD:-build/release}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DQV_TESTS=OFF "${qv_launcher[@]}" >/dev/null
cmake --build "$build" --target qv_export_page webexport_runtime lang_bundles

out=build/browser-check
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

export QT_QPA_PLATFORM=offscreen
"$build/tools/qv_export_page" "$page" "$work/export" "$out/canvas.png"

# The page's size from the body's "xp" (refresh;width;height;...).
read -r width height < <(sed -n 's/.*<body xp="[0-9]*;\([0-9]*\);\([0-9]*\);.*/\1 \2/p' "$work/export/index.html")
url="file://$work/export/index.html"
chrome=(chromium --headless --no-sandbox --disable-gpu --hide-scrollbars --force-device-scale-factor=1
        --user-data-dir="$work/profile" --virtual-time-budget=3000)

"${chrome[@]}" --window-size="$width,$height" --screenshot="$out/browser.png" "$url" 2>"$work/chrome.log" \
  || { cat "$work/chrome.log" >&2; exit 1; }
"${chrome[@]}" --window-size="$width,$height" --dump-dom "$url#kvcheck" >"$work/dom.html" 2>>"$work/chrome.log" \
  || { cat "$work/chrome.log" >&2; exit 1; }

python3 - "$page" "$work/dom.html" "$out/boxes.txt" <<'PY'
import html.parser, re, sys

# The widgets of the page file in their order (the export writes one element
# per widget in the same order): type and rectangle from POSITION.
WIDGETS = {"uml_label", "uml_monitor", "uml_inputbox", "uml_button", "uml_buttonURL", "uml_nstate",
           "uml_labelmulty", "uml_bitarray", "uml_radiobutton", "uml_slider", "uml_note", "uml_dstring",
           "uml_spin", "uml_rtc", "uml_kalendar"}
placed = []
for line in open(sys.argv[1], encoding="utf-8", errors="replace").read().splitlines()[1:]:
    kind = line.split("$", 1)[0]
    m = re.search(r"POSITION#\d+,(-?[\d.]+),(-?[\d.]+),(-?[\d.]+),(-?[\d.]+),", line)
    if kind in WIDGETS and m:
        l, t, r, b = (int(float(v)) for v in m.groups())
        placed.append((kind, [l, t, r - l, b - t]))

class Boxes(html.parser.HTMLParser):
    def __init__(self):
        super().__init__()
        self.ready = False
        self.rows = []
    def handle_starttag(self, tag, attrs):
        a = dict(attrs)
        if tag == "body" and a.get("data-kvready") == "1":
            self.ready = True
        if tag == "div" and "kv" in (a.get("class") or "").split():
            self.rows.append((a.get("class"), a.get("data-kvbox")))

parser = Boxes()
parser.feed(open(sys.argv[2], encoding="utf-8").read())
if not parser.ready:
    print("browser-check: the runtime did not lay out the page (KvIni did not run)")
    sys.exit(1)
if not parser.rows or len(parser.rows) != len(placed):
    print("browser-check: %d widgets in the page file, %d elements in the browser" % (len(placed), len(parser.rows)))
    sys.exit(1)
lines, bad = [], 0
for (kind, want), (cls, box) in zip(placed, parser.rows):
    got = [int(v) for v in box.split(";")] if box else None
    ok = got is not None and all(abs(w - g) <= 1 for w, g in zip(want, got))
    bad += 0 if ok else 1
    lines.append("%-4s %-16s %-8s page file %-18s browser %s" % ("ok" if ok else "BAD", kind, cls.split()[-1],
                 ";".join(map(str, want)), box or "-"))
open(sys.argv[3], "w").write("\n".join(lines) + "\n")
print("\n".join(lines))
print("browser-check: %d elements, %d off by more than 1 px" % (len(parser.rows), bad))
sys.exit(1 if bad else 0)
PY
echo "browser-check: pictures in $out/canvas.png and $out/browser.png"
