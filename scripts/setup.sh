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
# wave dash (the Japanese fonts draw them alike). It also makes the locales the tests run under.
# Works as root without sudo, and as a user with sudo; a user with neither is told what is missing
# and the commands that install it.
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

# The tests also run the number texts under a locale whose decimal point is a comma (German),
# and the printed date under the Japanese one, which CI runs the tests under too.
locales=(de_DE ja_JP)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
missing_locales=()
for name in "${locales[@]}"; do
  if ! locale -a 2>/dev/null | grep -qi "^$name\.utf-\?8\$"; then
    missing_locales+=("$name")
  fi
done

if [ ${#missing[@]} -eq 0 ] && [ ${#missing_locales[@]} -eq 0 ]; then
  exit 0
fi

# apt-get is given its settings on its own command line: sudo does not pass the environment on.
install_command=(env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq)

if [ "$(id -u)" -eq 0 ]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1; then
  as_root=(sudo)
else
  echo "Missing, and there is no sudo here to set it up; as root:" >&2
  if [ ${#missing[@]} -gt 0 ]; then
    echo "- the packages ${missing[*]}; install them with" >&2
    echo "    apt-get update && ${install_command[*]} ${missing[*]}" >&2
  fi
  for name in "${missing_locales[@]}"; do
    echo "- the locale $name.UTF-8; make it with" >&2
    echo "    localedef -i $name -c -f UTF-8 $name.UTF-8" >&2
  done
  exit 1
fi

if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  "${as_root[@]}" apt-get update -qq
  "${as_root[@]}" "${install_command[@]}" "${missing[@]}"
fi

for name in "${missing_locales[@]}"; do
  echo "Making the locale $name.UTF-8"
  "${as_root[@]}" localedef -i "$name" -c -f UTF-8 "$name.UTF-8"
done
