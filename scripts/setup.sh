#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need (poppler-utils reads the
# printed PDF files back; xvfb is the X server of the tests that need X11's primary selection or
# a window manager's frame, and openbox, fluxbox, icewm, xfwm4 (with the settings daemon and
# the session bus it reads them over), twm and the tiling i3 (i3-wm) the window managers the main
# window is tried under; libxcb1-dev and xdotool let those tests ask them to maximise and restore
# it and press their keys, and let the program hear what a window manager tells that Qt does not
# pass on; weston, on its headless back end, is the Wayland compositor the main window is started
# under natively, through Qt's Wayland plugin (qt6-wayland), which draws the window's title bar
# itself only with Mesa's EGL (libegl-mesa0); bindfs,
# and fusefat over a FAT image that dosfstools makes, mount file systems that keep no extended
# attributes, and unionfs-fuse one that numbers files as they are looked up; xfsprogs makes the
# XFS sticks, whose file system has no identity of its own; Qt's private headers
# let the tests put an input method of their own in the platform's place and tell a window what
# a window manager would), when any is missing. qt6-gtk-platformtheme gives Qt the GTK desktops'
# own file chooser, under which the save chooser is tried. The user's guide is made with the fonts of
# fonts-liberation, fonts-noto-cjk and fonts-droid-fallback alone, whatever other fonts the machine
# has (tools/guide/CMakeLists.txt); fonts-droid-fallback draws the full-width tilde apart from the
# wave dash (the Japanese fonts draw them alike). Works as root without sudo, and as a user with
# sudo.
set -euo pipefail

packages=(
  cmake ninja-build g++ ccache pkg-config lld
  clang libclang-rt-14-dev
  qt6-base-dev qt6-base-private-dev qt6-qpa-plugins qt6-serialport-dev qt6-multimedia-dev
  qt6-gtk-platformtheme
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-liberation fonts-noto-cjk fonts-droid-fallback
  poppler-utils xvfb openbox fluxbox icewm xfwm4 twm i3-wm xfconf dbus-daemon libxcb1-dev xdotool
  bindfs fusefat dosfstools unionfs-fuse xfsprogs weston qt6-wayland libegl-mesa0
  libgl-dev locales
)

# The tests also run the number texts under a locale whose decimal point is a comma.
comma_locale=de_DE.UTF-8
has_comma_locale() { locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; }

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ] && has_comma_locale; then
  exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "These packages are missing and there is no sudo to install them: ${missing[*]}" >&2
  exit 1
fi

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  "${as_root[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq "${missing[@]}"
fi

if ! has_comma_locale; then
  "${as_root[@]}" localedef -i de_DE -c -f UTF-8 "$comma_locale"
fi
