// SPDX-License-Identifier: LGPL-2.0-or-later
#include "alphabetindex.h"
#include "zanth_debug.h"
#include "zanthcodecs.h"

namespace Zanth
{

namespace
{

constexpr char base45Alphabet[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ $%*+-./:";

// Index of each byte in the alphabet, -1 if it is not part of it.
constexpr AlphabetIndex<qint8, 256> base45Table(base45Alphabet, -1);

// The value of @p ch, 0 for a character outside the alphabet. Only the
// first of those is reported: one per character would let an input make
// dozens of times its size in log.
quint32 base45Value(char ch, DecodeProblems &problems)
{
    const qint8 v = base45Table.value[uchar(ch)];
    if (v < 0) {
        if (!(problems & InvalidCharacters)) {
            problems |= InvalidCharacters;
            qCWarning(ZANTH_LOG) << "invalid base45 character:" << ch;
        }
        return 0;
    }
    return quint32(v);
}

} // namespace

QByteArray base45Decode(const QByteArray &in)
{
    return base45Decode(in, nullptr);
}

QByteArray base45Decode(const QByteArray &in, DecodeProblems *problemsOut)
{
    QByteArray result;
    const int size = in.size();
    result.reserve((size / 3) * 2 + 2);
    DecodeProblems problems;

    // Groups of three give two bytes, a final pair one (or two if its value
    // exceeds 255); a lone trailing character is ignored.
    for (int i = 0; i + 1 < size; i += 3) {
        // One statement per character: the first invalid one in input order
        // is reported, which the operands of one expression would not
        // guarantee.
        quint32 v = base45Value(in[i], problems);
        v += base45Value(in[i + 1], problems) * 45;
        if (i + 2 < size) {
            v += base45Value(in[i + 2], problems) * 2025;
            if (v > 0xFFFF) {
                problems |= InvalidGroup;
            }
            result.append(char((v >> 8) & 0xFF));
            result.append(char(v & 0xFF));
        } else {
            if ((v >> 8) != 0) {
                problems |= InvalidGroup;
                result.append(char(v >> 8));
            }
            result.append(char(v & 0xFF));
        }
    }
    if (size % 3 == 1) {
        problems |= TruncatedInput;
    }
    if (problemsOut) {
        *problemsOut = problems;
    }
    return result;
}

} // namespace Zanth
