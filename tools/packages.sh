# Sourced by play.sh and test.sh: installs Debian packages by name, as root
# or through sudo, and only those not installed yet.
install_packages() {
    local missing=()
    local package
    for package in "$@"; do
        dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local as_root=()
    [ "$(id -u)" -eq 0 ] || as_root=(sudo)
    echo "Installing: ${missing[*]}"
    "${as_root[@]}" apt-get update -q
    DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# What the game needs to build and run.
GAME_PACKAGES=(g++ make cmake pkgconf qt6-base-dev qt6-base-dev-tools libgl-dev fonts-liberation libcanberra-dev)
# What the tests need besides: a virtual display, a mouse driver, screenshots.
# Qt's private headers let a test switch on accessibility events offscreen.
TEST_PACKAGES=(qt6-base-private-dev xvfb xauth xdotool x11-utils imagemagick strace time desktop-file-utils appstream)
