# Sourced by play and test: installs the Debian packages the build needs.
# Everything comes from Debian; nothing is downloaded at build time.
HARLOWIN_PACKAGES=(
  cmake ninja-build ccache g++ python3
  libglm-dev nlohmann-json3-dev libcereal-dev libtbb-dev libcli11-dev
  libbullet-dev librecast-dev
  googletest libgtest-dev libgmock-dev libbenchmark-dev libnanoflann-dev
)

harlowin_install_deps() {
  local missing=()
  local p
  for p in "${HARLOWIN_PACKAGES[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq && apt-get install -y -qq "${missing[@]}" >/dev/null
  else
    echo "Missing packages. Run:" >&2
    echo "  sudo apt-get install -y ${missing[*]}" >&2
    return 1
  fi
}

harlowin_jobs() {
  nproc 2>/dev/null || echo 4
}
