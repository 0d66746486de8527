# What the scripts share, sourced by them: running a command as root, and the project's version.

# Runs the command as root: itself when the user is root, through sudo otherwise.
as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  else
    sudo "$@"
  fi
}

# The version that CMake's project() gave the build configured in FOLDER.
project_version() {
  sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$1/CMakeCache.txt"
}
