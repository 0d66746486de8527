# What the scripts share, sourced by them: running a command as root, and the project's version.

# Runs the command as root: itself when the user is root, through sudo otherwise; where there is
# no sudo, says so in one line, and ends the script.
as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  elif command -v sudo >/dev/null; then
    sudo "$@"
  else
    echo "$(basename "$0") needs root for \"$*\", and this system has no sudo: run it as root, or with sudo installed and set up for you." >&2
    exit 1
  fi
}

# The version that CMake's project() gave the build configured in FOLDER.
project_version() {
  sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$1/CMakeCache.txt"
}
