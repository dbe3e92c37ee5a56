# Sourced by the checks of the built library: installs the build tree
# "$build" into a temporary prefix, removed at exit, and sets
#   work       the temporary folder
#   library    the installed shared library (libZanthN.so.X.Y.Z)
#   major      its Qt major
#   headers    its installed header folder
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cmake --install "$build" --prefix "$work/prefix" >/dev/null
library=$(compgen -G "$work/prefix/lib*/libZanth[0-9].so.*.*.*" | head -1)
major=$(basename "$library" | sed 's/^libZanth\([0-9]\).*/\1/')
headers="$work/prefix/include/Zanth$major"
