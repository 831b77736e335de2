#!/usr/bin/env bash
# Installs every Debian package the build, the tests and the tools need:
# scripts/install-deps.sh [--fuzz] [--browser]
#   --fuzz: clang and its fuzzer runtime too
#   --browser: Chromium and fonts with the metrics of Arial, Courier New and
#     Times New Roman, for scripts/browser-check.sh
# Safe to run again: it installs only what is missing. Runs as root, or
# through sudo when that is there.
set -euo pipefail

fuzz=false
browser=false
for arg in "$@"; do
  case "$arg" in
    --fuzz) fuzz=true ;;
    --browser) browser=true ;;
    *) echo "usage: scripts/install-deps.sh [--fuzz] [--browser]" >&2; exit 2 ;;
  esac
done

packages=(
  cmake ninja-build g++ pkg-config ccache
  qt6-base-dev qt6-svg-dev libgl-dev libx11-dev
  qt6-base-private-dev # a test turns Qt's accessibility on as a screen reader on the bus does, and hears what the program tells it
  libpugixml-dev libboost-filesystem-dev libzip-dev libstb-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  zip unzip locales
  fonts-liberation2 # the font faces of page texts, same metrics on every machine (foundation/qt/font_faces.h)
  xvfb xauth # xvfb-run: the main window checked on a machine without a display
  openbox # the small-screen test's window manager: the program's windows fit the screen with their frames on
  libxcb1-dev # a question reads the X server's order of events through xcb; the property dialogs' activation test reads X window properties
  libsm-dev # the end-request test speaks the session protocol (XSMP) as a desktop's session manager does
  xdotool x11-apps imagemagick # clicks and screen pictures (xwd, import) when the program is checked under xvfb
  qt6-translations-l10n # Qt's own dialog texts (buttons, file and colour dialogs) in the interface language
  poppler-utils # pdftotext, pdfimages and pdftoppm: the print tests read back the printed PDF
  dpkg-dev # dpkg-shlibdeps: the Debian package's dependencies (cpack -G DEB)
  lintian # the package test checks the Debian package with it
  desktop-file-utils appstream shared-mime-info # the install test validates the desktop entry, metadata and file type
  libglib2.0-bin xdg-utils # gio and xdg-mime: the install test asks for the page file's type
  weston qt6-wayland # the Wayland test: the tall dialogs fit a headless compositor's output at scale 2
  orca speech-dispatcher dbus-daemon at-spi2-core # the screen reader test: Orca reads the program on a session and accessibility bus of the test's own, speaking through speech-dispatcher's dummy output
  stress-ng # scripts/desktop-under-load.sh: CPU hogs beside the desktop tests, as a busy machine runs them
)
$fuzz && packages+=(clang)
$browser && packages+=(chromium fonts-liberation)

installed() { dpkg-query -W -f='${Status}' "$1" 2>/dev/null | grep -q "install ok installed"; }

# Commands that need root run directly as root, through sudo when that is
# there, or not at all: then one line says what to run as root.
if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  as_root=(missing)
fi
need_root() {
  if [ "${as_root[*]}" = missing ]; then
    echo "install-deps.sh: not root and no sudo; run as root: $1" >&2
    exit 1
  fi
}

updated=false
install_missing() {
  local missing=()
  for p in "$@"; do
    installed "$p" || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  need_root "apt-get update && apt-get install -y ${missing[*]}"
  echo "Installing: ${missing[*]}"
  if ! $updated; then
    "${as_root[@]}" apt-get update -qq
    updated=true
  fi
  "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

install_missing "${packages[@]}"

# The fuzzer runtime is the one of the clang version installed.
if $fuzz; then
  major=$(clang --version | sed -n 's/.*clang version \([0-9][0-9]*\).*/\1/p' | head -n 1)
  if [ -z "$major" ]; then
    echo "install-deps.sh: cannot tell the version of clang (clang --version)" >&2
    exit 1
  fi
  install_missing "libclang-rt-$major-dev"
fi

# The tests run number formatting under a Czech locale as well.
if ! locale -a 2>/dev/null | grep -qi '^cs_CZ\.utf-\?8$'; then
  if [ -f /etc/locale.gen ]; then
    need_root "echo 'cs_CZ.UTF-8 UTF-8' >> /etc/locale.gen && locale-gen"
    "${as_root[@]}" sed -i 's/^# *\(cs_CZ.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    grep -q '^cs_CZ.UTF-8 UTF-8' /etc/locale.gen || echo 'cs_CZ.UTF-8 UTF-8' | "${as_root[@]}" tee -a /etc/locale.gen >/dev/null
    "${as_root[@]}" locale-gen >/dev/null
  fi
fi
