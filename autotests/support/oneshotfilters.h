// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef VELENCODINGPROBER_ONESHOTFILTERS_H
#define VELENCODINGPROBER_ONESHOTFILTERS_H

namespace velencodingprober
{

// The byte filters over a whole input at once: the plain reference that the
// stream filters (streamfilters.h) are held to. Both split the input into
// segments at delimiters (any byte below 0x80 that is not an ASCII letter)
// and write each kept segment followed by one space in place of its
// delimiter.
//
// *out receives a malloc'ed buffer at least as large as the input, which
// the caller releases with free(); it is null if the allocation failed.
// Returns false only on allocation failure; *outLength is written only on
// success.

// Keeps only the segments that contain a byte of 0x80 or more.
bool keepHighByteSegments(const char *data, unsigned int length, char **out, unsigned int *outLength);
// Keeps the segments outside "<...>" mark-up, plus the last word before
// each ">".
bool keepSegmentsOutsideTags(const char *data, unsigned int length, char **out, unsigned int *outLength);

} // namespace velencodingprober

#endif
