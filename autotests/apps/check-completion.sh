#!/usr/bin/env bash
# The bash completion, run against a built tool: what it offers for a few
# command lines a user would type.
#   check-completion.sh TOOL COMPLETION-FILE
set -uo pipefail
tool=$(realpath "$1")
# shellcheck source=/dev/null
source "$2"
failed=0

# expect WORD... : OFFER...
# Completes the words after "zanth" as typed, the last being the one under
# the cursor, and checks that the offers include each OFFER.
expect() {
    COMP_WORDS=("$tool")
    while (($# > 0)) && [[ $1 != : ]]; do
        COMP_WORDS+=("$1")
        shift
    done
    shift
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMPREPLY=()
    _zanth "$tool" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    local shown="zanth ${COMP_WORDS[*]:1}" want offer got
    if (($# == 0)) && ((${#COMPREPLY[@]} > 0)); then
        echo "'$shown': expected nothing, got: ${COMPREPLY[*]}" >&2
        failed=1
    fi
    for want in "$@"; do
        got=0
        for offer in "${COMPREPLY[@]}"; do
            [[ $offer == "$want" ]] && got=1
        done
        if ((!got)); then
            echo "'$shown': '$want' not offered (got: ${COMPREPLY[*]})" >&2
            failed=1
        fi
    done
}

dir=$(mktemp -d) || exit 1
trap 'rm -rf "$dir"' EXIT
cd "$dir" || exit 1
touch mail.txt

expect '' : detect convert decode-header encode-header decode-param encode decode address charsets entities
expect en : encode encode-header entities
expect --v : --version
expect encode --c : --codec --crlf
expect encode --codec '' : base64 quoted-printable
expect decode -c x- : x-uuencode
expect convert -- : --from --to --min-confidence --output --help
expect convert --from '' : auto UTF-8 KOI8-R
expect convert --to 'ISO\ 8859-1' : 'ISO\ 8859-1' 'ISO\ 8859-15'
expect detect --type '' : Cyrillic Japanese 'Western\ European'
expect detect -t Cy : Cyrillic
expect address '' : split validate normalize to-idn from-idn
expect address --ace n : normalize
expect convert -o ma : mail.txt
expect detect ma : mail.txt
# Values without a list, and words where nothing is known.
expect encode-header --offset '' :
expect address split '' :
expect frobnicate -- :

exit $failed
