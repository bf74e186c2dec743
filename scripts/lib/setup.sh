# Set-up shared by scripts/run-tests and scripts/demo (sourced, with $top set): system
# packages from apt, installed system-wide, and the Python virtual environment
# build/venv, into which every Python tool is installed and from which it runs.

step() { printf '\n== %s\n' "$*"; }
die() { printf 'error: %s\n' "$*" >&2; exit 1; }

# install_system_packages PACKAGE...: installs with apt-get the ones not installed yet.
install_system_packages() {
  local missing=() p sudo_cmd=""
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -gt 0 ] || return 0
  [ "$(id -u)" -ne 0 ] && sudo_cmd="sudo"
  # dpkg needs the sbin folders on the path, which the callers may have left out.
  PATH="/usr/sbin:/sbin:$PATH" $sudo_cmd apt-get update -qq
  PATH="/usr/sbin:/sbin:$PATH" DEBIAN_FRONTEND=noninteractive $sudo_cmd apt-get install -y -qq "${missing[@]}"
}

# python_is_suitable PYTHON MINOR: whether PYTHON is Python 3.MINOR or later and can make
# a virtual environment with pip (Debian's python3 needs python3-venv for that).
python_is_suitable() {
  "$1" -c "import sys, venv, ensurepip; sys.exit(sys.version_info < (3, $2))" >/dev/null 2>&1
}

# find_base_python MINOR: the interpreter that makes build/venv: $TOLVANE_PYTHON when
# set, else the first suitable python3 on the path.
find_base_python() {
  local minor=$1 candidate
  if [ -n "${TOLVANE_PYTHON:-}" ]; then
    python_is_suitable "$TOLVANE_PYTHON" "$minor" ||
      die "TOLVANE_PYTHON=$TOLVANE_PYTHON is not Python 3.$minor or later with venv and ensurepip"
    printf '%s\n' "$TOLVANE_PYTHON"
    return
  fi
  while read -r candidate; do
    if python_is_suitable "$candidate" "$minor"; then
      printf '%s\n' "$candidate"
      return
    fi
  done < <(type -ap python3)
  die "no python3 (3.$minor or later, with venv and ensurepip) on the path; name one with TOLVANE_PYTHON"
}

# make_venv REQUIREMENTS MINOR: makes build/venv from Python 3.MINOR or later (the
# oldest that every pinned tool of REQUIREMENTS supports; the module itself runs on
# 3.9 and later), anew when it was made by another interpreter, installs the pinned
# REQUIREMENTS into it, and puts its bin/ first on the path, so that python3, pip,
# pytest and every other tool below are the venv's.
make_venv() {
  local requirements=$1 venv="$top/build/venv" base base_exe
  base=$(find_base_python "$2")
  base_exe=$("$base" -c 'import os, sys; print(os.path.realpath(sys.executable))')
  if [ "$(cat "$venv/.base-python" 2>/dev/null)" != "$base_exe" ]; then
    rm -rf "$venv"
    "$base" -m venv "$venv"
    printf '%s\n' "$base_exe" >"$venv/.base-python"
  fi
  echo "python: $("$venv/bin/python" -c 'import sys; print(sys.version.split()[0])') ($base_exe) in $venv"
  "$venv/bin/python" -m pip install -q --disable-pip-version-check -r "$requirements"
  export VIRTUAL_ENV="$venv"
  export PATH="$venv/bin:$PATH"
  unset PYTHONHOME
  hash -r
}

# quiet LOG COMMAND...: runs COMMAND with its output in LOG, shown only when it fails.
quiet() {
  local log=$1
  shift
  mkdir -p "$(dirname "$log")"
  "$@" >"$log" 2>&1 || { tail -n 60 "$log"; die "failed: $* (whole output in $log)"; }
}
