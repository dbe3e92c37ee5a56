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
quint32 base45Value(char ch, bool &invalidSeen)
{
    const qint8 v = base45Table.value[uchar(ch)];
    if (v < 0) {
        if (!invalidSeen) {
            invalidSeen = true;
            qCWarning(ZANTH_LOG) << "invalid base45 character:" << ch;
        }
        return 0;
    }
    return quint32(v);
}

} // namespace

QByteArray base45Decode(const QByteArray &in)
{
    QByteArray result;
    const int size = in.size();
    result.reserve((size / 3) * 2 + 2);
    bool invalidSeen = false;

    // Groups of three give two bytes, a final pair one (or two if its value
    // exceeds 255); a lone trailing character is ignored.
    for (int i = 0; i + 1 < size; i += 3) {
        // One statement per character: the first invalid one in input order
        // is reported, which the operands of one expression would not
        // guarantee.
        quint32 v = base45Value(in[i], invalidSeen);
        v += base45Value(in[i + 1], invalidSeen) * 45;
        if (i + 2 < size) {
            v += base45Value(in[i + 2], invalidSeen) * 2025;
            result.append(char((v >> 8) & 0xFF));
            result.append(char(v & 0xFF));
        } else {
            if ((v >> 8) != 0) {
                result.append(char(v >> 8));
            }
            result.append(char(v & 0xFF));
        }
    }
    return result;
}

} // namespace Zanth
