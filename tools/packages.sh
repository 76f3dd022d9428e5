# SPDX-FileCopyrightText: 2026 The Tavrin developers
# SPDX-License-Identifier: GPL-3.0-or-later
#
# Sourced by play.sh, test.sh and benchmark/run.sh: installs Debian packages
# by name, as root or through sudo, and only those not installed yet.
install_packages() {
    local missing=()
    local package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local as_root=()
    if [ "$(id -u)" -ne 0 ]; then
        as_root=(sudo)
        # sudo must be there, and able to ask for a password (a terminal) or
        # need none; otherwise say at once what to do instead.
        if ! command -v sudo > /dev/null || { [ ! -t 0 ] && ! sudo -n true 2> /dev/null; }; then
            # A fresh system's apt knows no package yet: none is judged on
            # empty lists.
            apt_lists_read && packaged_here missing
            missing_packages "${missing[@]}"
            return 1
        fi
    fi
    "${as_root[@]}" apt-get update -q || { missing_packages "${missing[@]}"; return 1; }
    packaged_here missing
    [ ${#missing[@]} -eq 0 ] && return 0
    echo "Installing: ${missing[*]}"
    if ! DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -o DPkg::Lock::Timeout=600 -y -q \
        --no-install-recommends "${missing[@]}"; then
        missing_packages "${missing[@]}"
        return 1
    fi
}

# Leaves out of the named array the packages of WHERE_PACKAGED that apt does
# not know on this system, and says so.
packaged_here() {
    local -n packages=$1
    local kept=() package
    for package in "${packages[@]}"; do
        if [[ " ${WHERE_PACKAGED[*]} " == *" $package "* ]] && ! apt-cache madison "$package" 2> /dev/null | grep -q .; then
            echo "Not packaged on this system, so left out: $package"
        else
            kept+=("$package")
        fi
    done
    packages=("${kept[@]}")
}

# Whether apt has read its sources yet: a fresh system's lists are empty.
apt_lists_read() {
    compgen -G '/var/lib/apt/lists/*_Packages*' > /dev/null
}

# One line: what is missing and the command that installs it, on a fresh
# system too (its apt has to read its sources first).
missing_packages() {
    local sudo=sudo
    [ "$(id -u)" -ne 0 ] || sudo=
    echo "Missing packages: $*; install them with: ${sudo:+sudo }apt-get update && ${sudo:+sudo }apt-get install --no-install-recommends $*" >&2
}

# What the game needs to build and run.
GAME_PACKAGES=(g++ make cmake pkgconf qt6-base-dev qt6-base-dev-tools libgl-dev fonts-liberation libcanberra-dev)
# Qt's Wayland plugin, so that a Wayland session runs the game natively; Qt's
# private headers reach the Wayland window's toplevel, for the title
# window's empty title (and on Qt 6.4 the connection, to send a repaint
# before a wait), and libxcb's header the X11 window's name
# (platform/display_server.cpp).
GAME_PACKAGES+=(qt6-wayland qt6-base-private-dev libxcb1-dev)
# QtWaylandClient, which the game's own client buffer integration links on
# Qt 6.4 alone: there, no GL stack is loaded for windows drawn into shared
# memory (platform/raster_buffers.cpp); later Qt loads none by itself, and
# the build does not look for it. Its CMake files want Qt's Wayland plugins
# (qt6-wayland) there too. One list for every suite, as debian/control has.
GAME_PACKAGES+=(qt6-wayland-dev)
# Qt Linguist's tools and their CMake files, which build the game's
# translations into it; gettext's msgfmt translates the launcher and the
# metainfo.
GAME_PACKAGES+=(qt6-l10n-tools qt6-tools-dev gettext)
# What the game reads at run time in a player's language: Qt's own words
# (a text field's menu in the message box), and a font that draws Japanese
# and Chinese, as Debian gives those players. The package recommends both
# and builds with both, for its tests.
GAME_PACKAGES+=(qt6-translations-l10n fonts-noto-cjk)
# Of GAME_PACKAGES, those that debian/control's Build-Depends leaves out:
# build-essential's compiler and make (qt6-wayland, which only runs the game
# otherwise, is there for QtWaylandClient's CMake files). ctest -R
# packaging-build-depends checks the two lists against each other.
BUILD_DEPENDS_NOT=(g++ make)
# What the tests need besides: a virtual display, a mouse driver, screenshots.
# Qt's private headers (in GAME_PACKAGES) also let a test switch on
# accessibility events offscreen.
TEST_PACKAGES=(xvfb xauth xdotool x11-utils imagemagick strace time desktop-file-utils appstream)
# python3 draws the pictures again, to compare them with those in store/art.
TEST_PACKAGES+=(python3)
# The system's Python reads the game's accessibility tree through AT-SPI,
# through GObject's bindings and through pyatspi (which Debian 12's Orca
# brings and Debian 13's no longer does).
TEST_PACKAGES+=(python3-gi gir1.2-atspi-2.0 python3-pyatspi)
# git copies the tree for the package and the README's commands.
TEST_PACKAGES+=(git)
# The checks a distribution makes: licences (reuse), the metainfo (both
# AppStream validators), the manual page (man), the Debian package (built in
# a clean minimal chroot made by mmdebstrap, checked by lintian, piuparts and
# its own autopkgtest).
TEST_PACKAGES+=(reuse appstream-util man-db lintian mmdebstrap piuparts autopkgtest)
# What some Debian releases no longer package: installed where apt knows it,
# left out elsewhere. appstream-util, the appstream-glib tools' validator, is
# gone after Debian 13; the desktop-install check then has appstreamcli alone.
WHERE_PACKAGED=(appstream-util)
# A session bus of a test's own (dbus-run-session, dbus-send), and the
# launcher that libdbus would start a bus with where there is none (dbus-x11),
# for the test that the game leaves no bus daemon behind.
TEST_PACKAGES+=(dbus-daemon dbus-bin dbus-x11)
# The desktops the end-to-end tests play on besides the bare X server: a
# window manager (Openbox) and a Wayland compositor (Weston, nested on the
# virtual X display; qt6-wayland is in GAME_PACKAGES); pgrep finds the game
# under strace.
TEST_PACKAGES+=(openbox weston procps)
# GNOME's and Plasma's own: Mutter, as the X11 window manager and nested as a
# Wayland compositor, and KWin nested on Wayland, where players mostly meet
# the game, with the window frame Plasma draws (Breeze's, which Debian 13's
# KWin no longer brings); each gets a session bus of its own (dbus-daemon,
# above).
TEST_PACKAGES+=(mutter kwin-wayland kwin-style-breeze)
# A wall clock of the tests' own for the real program (libfaketime), and the
# clipboard, to read the seconds the completion message tells (xclip).
TEST_PACKAGES+=(faketime xclip)
# The layout of the C++ (.clang-format, tools/check-format.sh).
TEST_PACKAGES+=(clang-format)
# A screen reader for the end-to-end test that plays a game by ear: Orca,
# speaking through speech-dispatcher, whose output module the test points at
# a file (tests/e2e/orca.sh); Orca brings the accessibility bus (at-spi2-core).
TEST_PACKAGES+=(orca speech-dispatcher)
# Of TEST_PACKAGES, those the end-to-end tests do without: the package's
# e2e test (debian/tests/control) depends on all the others and on
# GAME_PACKAGES; ctest -R packaging-build-depends checks it.
E2E_DEPENDS_NOT=(git time desktop-file-utils appstream reuse appstream-util man-db lintian mmdebstrap piuparts autopkgtest clang-format)
# What tools/benchmark/run.sh needs besides the game's: a virtual display, a
# mouse driver, and the other stacks it measures on: Weston (tests/e2e/stack.sh
# starts it, and reads window names with xprop) and a session bus of its own.
BENCHMARK_PACKAGES=(xvfb xdotool x11-utils weston dbus-daemon dbus-bin)
