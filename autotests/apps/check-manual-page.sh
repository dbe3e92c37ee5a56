#!/usr/bin/env bash
# The manual page against the tool's own help: every command, action and
# option that "zanth --help" and "zanth COMMAND --help" print must be in it,
# each command in a section of its own and the options that every command
# has under OPTIONS; and the page must render without a warning.
#   check-manual-page.sh TOOL PAGE
set -uo pipefail
tool=$1
page=$2
failed=0
export LC_ALL=C

fail() {
    echo "$page: $*" >&2
    failed=1
}

# The roff lines from ".SS NAME" or ".SH NAME" up to the next heading.
section() {
    awk -v heading="$1" '
        /^\.S[SH] / { on = $0 == heading; next }
        on { print }' "$page"
}

# Whether a word appears in roff text, its hyphens written \- as roff wants
# them, and not as the start of a longer word.
mentions() {
    local pattern
    pattern=$(sed 's/[.]/\\./g; s/-/\\\\-/g' <<<"$2")
    grep -Eq -- "${pattern}([^A-Za-z0-9\\\\]|\\\\[^-]|$)" <<<"$1"
}

# A command's options as printed by its help, one name per line.
options_of() {
    "$tool" "$1" --help | awk '
        /^  -/ {
            spec = substr($0, 3)
            end = index(spec, "  ")
            if (end > 0)
                spec = substr(spec, 1, end - 1)
            n = split(spec, names, ", ")
            for (i = 1; i <= n; ++i) {
                sub(/ .*/, "", names[i])
                print names[i]
            }
        }'
}

commands=$("$tool" --help | awk '/^Commands:/ { on = 1; next } on && NF == 0 { exit } on { print $1 }')
[[ -n $commands ]] || fail "no commands in '$tool --help'"

# Options every command has are described once, under OPTIONS.
common=
first=1
for command in $commands; do
    if ((first)); then
        common=$(options_of "$command" | sort)
        first=0
    else
        common=$(comm -12 <(echo "$common") <(options_of "$command" | sort))
    fi
done
options_section=$(section .SH\ OPTIONS)
for option in $common; do
    mentions "$options_section" "$option" || fail "OPTIONS does not describe $option"
done

for command in $commands; do
    text=$(section ".SS $(sed 's/-/\\-/g' <<<"$command")")
    if [[ -z $text ]]; then
        fail "no section .SS for the command $command"
        continue
    fi
    for option in $(comm -23 <(options_of "$command" | sort) <(echo "$common")); do
        mentions "$text" "$option" || fail "the section of $command does not describe $option"
    done
    # Actions, as in "address [options] split|validate|...".
    actions=$("$tool" "$command" --help | head -n 1 | tr ' ' '\n' | grep -m 1 '|' | tr '|' ' ')
    for action in $actions; do
        mentions "$text" "$action" || fail "the section of $command does not describe the action $action"
    done
done

for heading in ESCAPING '"OUTPUT FILES"'; do
    [[ -n $(section ".SH $heading") ]] || fail "no section $heading"
done
statuses=$(section '.SH "EXIT STATUS"')
for status in 0 1 2; do
    grep -A1 -x '\.TP' <<<"$statuses" | grep -qx "\.B $status" || fail "EXIT STATUS does not describe $status"
done

# Rendered as man would, every warning on.
if command -v groff >/dev/null; then
    warnings=$(groff -Tutf8 -mandoc -z -ww "$page" 2>&1)
    [[ -z $warnings ]] || fail "groff warns: $warnings"
fi
if command -v mandoc >/dev/null; then
    warnings=$(mandoc -T lint -W warning "$page" 2>&1)
    [[ -z $warnings ]] || fail "mandoc warns: $warnings"
fi

exit $failed
