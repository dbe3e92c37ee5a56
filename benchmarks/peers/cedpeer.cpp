// SPDX-License-Identifier: LGPL-2.0-or-later
#include "cedpeer.h"

#include "compact_enc_det/compact_enc_det.h"
#include "util/encodings/encodings.h"

// Asks CED for a single guess over the whole buffer, without hints, and returns its MIME name;
// consumed and reliable are required outputs, discarded here.
const char *cedDetect(const char *data, int length)
{
    int consumed = 0;
    bool reliable = false;
    const Encoding encoding =
        CompactEncDet::DetectEncoding(data, length, nullptr, nullptr, nullptr, UNKNOWN_ENCODING, UNKNOWN_LANGUAGE,
                                      CompactEncDet::QUERY_CORPUS, true, &consumed, &reliable);
    return MimeEncodingName(encoding);
}
