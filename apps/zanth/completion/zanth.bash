# SPDX-License-Identifier: LGPL-2.0-or-later
# bash completion for zanth (zanth6 is the same tool built with Qt 6).
# Commands, options and their values are asked of the tool being completed,
# in the C locale, so they always match it: the commands from "zanth --help",
# a command's options and what they take from "zanth COMMAND --help", codec
# names from "--list-codecs", families from "detect --list-types" and
# charsets from "charsets --names".

# Runs the tool being completed, quietly and in English.
_zanth_run()
{
    LC_ALL=C "$_zanth_tool" "$@" 2>/dev/null
}

# Offers the lines of standard input (not a pipe: the offers must land in
# this shell's COMPREPLY) that start with the word being
# completed, quoted for the shell (charset names hold blanks).
_zanth_offer_lines()
{
    local word=$1 line
    # The word as typed may carry quotes or backslashes of its own.
    word=${word#[\"\']}
    word=${word//\\/}
    while IFS= read -r line; do
        if [[ -n $line && $line == "$word"* ]]; then
            COMPREPLY+=("$(printf '%q' "$line")")
        fi
    done
}

# File names, through bash-completion's own function where it is loaded
# (it reads the caller's $cur).
_zanth_files()
{
    if declare -F _filedir >/dev/null; then
        _filedir
    else
        mapfile -t COMPREPLY < <(compgen -f -- "$cur")
    fi
}

# The options of a command's help, one per line as "NAME PLACEHOLDER",
# the placeholder empty for an option that takes no value.
_zanth_options()
{
    _zanth_run "$1" --help | awk '
        /^  -/ {
            spec = substr($0, 3)
            end = index(spec, "  ")
            if (end > 0)
                spec = substr(spec, 1, end - 1)
            value = ""
            if (match(spec, /<[^>]*>/))
                value = substr(spec, RSTART + 1, RLENGTH - 2)
            n = split(spec, names, ", ")
            for (i = 1; i <= n; ++i) {
                sub(/ .*/, "", names[i])
                print names[i], value
            }
        }'
}

_zanth()
{
    local _zanth_tool=$1 cur=${COMP_WORDS[COMP_CWORD]} prev=
    ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}
    [[ $_zanth_tool == "~/"* ]] && _zanth_tool=$HOME/${_zanth_tool#"~/"}
    COMPREPLY=()

    if ((COMP_CWORD == 1)); then
        _zanth_offer_lines "$cur" < <(
            _zanth_run --help | awk '/^Commands:/ { on = 1; next } on && NF == 0 { exit } on { print $1 }'
            printf '%s\n' --help --version
        )
        return
    fi

    local command=${COMP_WORDS[1]} options value
    options=$(_zanth_options "$command") || return
    [[ -n $options ]] || return

    # The value of the option before the word, by the kind its help names.
    if [[ $prev == -* ]]; then
        value=$(awk -v name="$prev" '$1 == name { print $2 }' <<<"$options")
        case $value in
        '') ;;
        charset)
            _zanth_offer_lines "$cur" < <(
                [[ $prev == -f || $prev == --from ]] && echo auto
                _zanth_run charsets --names
            )
            return
            ;;
        name)
            _zanth_offer_lines "$cur" < <(_zanth_run "$command" --list-codecs)
            return
            ;;
        family)
            _zanth_offer_lines "$cur" < <(_zanth_run detect --list-types)
            return
            ;;
        file)
            _zanth_files
            return
            ;;
        *)
            return # a number or some other free value
            ;;
        esac
    fi

    if [[ $cur == -* ]]; then
        _zanth_offer_lines "$cur" < <(awk '{ print $1 }' <<<"$options")
        return
    fi

    # Positional arguments: the action of a command whose usage line lists
    # them ("split|validate|..."), else files for the commands that read them.
    local usage actions i positional=0
    usage=$(_zanth_run "$command" --help | head -n 1)
    actions=$(tr ' ' '\n' <<<"$usage" | grep -m 1 '|')
    for ((i = 2; i < COMP_CWORD; ++i)); do
        [[ ${COMP_WORDS[i]} == -* ]] || ((++positional))
    done
    if [[ -n $actions ]]; then
        ((positional == 0)) && _zanth_offer_lines "$cur" < <(tr '|' '\n' <<<"$actions")
        return
    fi
    [[ $usage == *'[file'* ]] && _zanth_files
}

complete -F _zanth zanth zanth6
