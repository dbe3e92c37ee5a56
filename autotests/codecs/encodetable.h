// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef ZANTH_TEST_ENCODETABLE_H
#define ZANTH_TEST_ENCODETABLE_H

#include "messagecapture.h"
#include "zanthcodecs.h"

#include <QTest>

// The whole-buffer encode tests of the codecs share one table: the codec's
// registry name, whether it writes CR LF, the input and the exact output.
inline void addEncodeColumns()
{
    QTest::addColumn<QByteArray>("codec");
    QTest::addColumn<bool>("crlf");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("expected");
}

// The current row: the codec gives exactly the expected bytes, silently.
inline void checkEncodeRow()
{
    QFETCH(QByteArray, codec);
    QFETCH(bool, crlf);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, expected);
    MessageCapture capture;
    const Zanth::Codec::NewlineType newline = crlf ? Zanth::Codec::NewlineCRLF : Zanth::Codec::NewlineLF;
    QCOMPARE(Zanth::Codec::codecForName(codec)->encode(input, newline), expected);
    QVERIFY(capture.messages().isEmpty());
}

#endif
