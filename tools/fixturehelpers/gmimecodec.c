// SPDX-License-Identifier: LGPL-2.0-or-later
// Encodes or decodes stdin with GMime's transfer codecs, for fixture
// generation only:  gmimecodec encode|decode base64|qp < in > out
#include <gmime/gmime.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

// Reads all of stdin into a growing buffer, converts it with one GMime encoding state in a single
// call, and writes the result to stdout.
int main(int argc, char **argv)
{
    if (argc != 3) {
        fprintf(stderr, "usage: %s encode|decode base64|qp\n", argv[0]);
        return 2;
    }
    g_mime_init();
    const GMimeContentEncoding encoding =
        strcmp(argv[2], "qp") == 0 ? GMIME_CONTENT_ENCODING_QUOTEDPRINTABLE : GMIME_CONTENT_ENCODING_BASE64;
    GMimeEncoding state;
    if (strcmp(argv[1], "encode") == 0) {
        g_mime_encoding_init_encode(&state, encoding);
    } else {
        g_mime_encoding_init_decode(&state, encoding);
    }

    size_t size = 0, capacity = 1 << 16;
    char *in = malloc(capacity);
    size_t n;
    while ((n = fread(in + size, 1, capacity - size, stdin)) > 0) {
        size += n;
        // Growing as soon as the buffer is full, from 65536 to 131072 and so on, keeps the next
        // request above zero bytes; a zero-byte request would end the loop early.
        if (size == capacity) {
            capacity *= 2;
            in = realloc(in, capacity);
        }
    }
    char *out = malloc(g_mime_encoding_outlen(&state, size) + 16);
    // Flush takes the whole input and also writes what the state still holds, such as base64
    // padding.
    const size_t written = g_mime_encoding_flush(&state, in, size, out);
    fwrite(out, 1, written, stdout);
    free(in);
    free(out);
    g_mime_shutdown();
    return 0;
}
