# Sourced by the install scripts: apt_install_missing PACKAGE... installs those of the Debian
# packages that are not installed yet (as root, or through sudo), and nothing when all are.
apt_install_missing() {
  local missing=() pkg
  for pkg in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
      missing+=("$pkg")
    fi
  done
  if [ ${#missing[@]} -eq 0 ]; then
    echo "$(basename "$0" .sh): all $# packages present"
    return 0
  fi
  echo "$(basename "$0" .sh): installing ${missing[*]}"
  as_root "${missing[@]}" || return 1
  export DEBIAN_FRONTEND=noninteractive
  "${AS_ROOT[@]}" apt-get update -q
  "${AS_ROOT[@]}" apt-get install -y -q --no-install-recommends "${missing[@]}"
}

# Sets AS_ROOT to the command prefix that runs a command as root (empty for root itself).
as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    AS_ROOT=()
  elif command -v sudo >/dev/null 2>&1; then
    AS_ROOT=(sudo)
  else
    echo "$(basename "$0" .sh): need root or sudo to install: $*" >&2
    return 1
  fi
}
