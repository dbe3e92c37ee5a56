#!/usr/bin/env bash
# Fails if the shared library exports a symbol that its installed headers do
# not declare: internal code reachable by programs is ABI nobody promised.
#   check-exports.sh [BUILD_DIR]      (default build/)
# The headers are those "cmake --install" puts in place; clang lists what
# they declare, with the mangled name of every function and variable.
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
bash scripts/install-deps.sh --abi

source scripts/installed-library.sh
qt_modules="Qt${major}Core"
[[ "$major" == 5 ]] || qt_modules+=" Qt${major}Core5Compat"

for header in "$headers"/*.h; do
    echo "#include \"$header\""
done >"$work/all.cpp"
# shellcheck disable=SC2086
clang++ -std=c++17 -fPIC -fsyntax-only -I"$headers" $(pkg-config --cflags $qt_modules) \
    -Xclang -ast-dump=json "$work/all.cpp" | grep -E '"(file|mangledName|includedFrom)"' >"$work/ast.json"
nm -D --defined-only "$library" | awk '{ print $3 }' | sort -u >"$work/exported"

python3 - "$work/ast.json" "$headers" "$work/exported" <<'PY'
import re
import subprocess
import sys

ast, includedir, exported = sys.argv[1:4]

# The dump names a declaration's file only where it changes from the one
# before; "includedFrom" names the includer, not the declaration.
declared = set()
current = ""
skip_next_file = False
with open(ast) as f:
    for line in f:
        if '"includedFrom"' in line:
            skip_next_file = True
            continue
        m = re.search(r'"file": "([^"]*)"', line)
        if m:
            if skip_next_file:
                skip_next_file = False
            else:
                current = m.group(1)
            continue
        m = re.search(r'"mangledName": "([^"]*)"', line)
        if m and current.startswith(includedir + "/"):
            declared.add(m.group(1))

# One declared constructor or destructor stands for all its emitted variants.
def normalised(symbol):
    return re.sub(r"([CD])[0-9]E", r"\1E", symbol)

declared_normalised = {normalised(s) for s in declared}

def class_declared(encoding):
    # _ZTV/_ZTI/_ZTS of a class whose members the headers declare.
    inner = encoding[1:-1] if encoding.startswith("N") and encoding.endswith("E") else encoding
    return any(s.startswith("_ZN" + inner) or s.startswith("_ZNK" + inner) for s in declared)

undeclared = []
for symbol in open(exported).read().split():
    target = re.sub(r"^_ZT(?:h|v)[^_]*_(?:n?\d+_)?", "_Z", symbol)
    if normalised(target) in declared_normalised:
        continue
    m = re.match(r"_ZT[VIS](.*)$", symbol)
    if m and class_declared(m.group(1)):
        continue
    undeclared.append(symbol)

if undeclared:
    names = subprocess.run(["c++filt"], input="\n".join(undeclared), capture_output=True, text=True).stdout
    print("exported but not declared by the installed headers:", file=sys.stderr)
    for symbol, name in zip(undeclared, names.splitlines()):
        print(f"  {name}  ({symbol})", file=sys.stderr)
    sys.exit(1)
print(f"exports: {len(open(exported).read().split())} symbols, all declared by the installed headers")
PY
