// SPDX-License-Identifier: LGPL-2.0-or-later
#include "zanth_version.h"

#include <QTest>

class VersionTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The library a test links is the one built with these headers.
    void runTimeMatchesHeaders()
    {
        QCOMPARE(QByteArray(Zanth::versionString()), QByteArray(ZANTH_VERSION_STRING));
        const QByteArray parts = QByteArray::number(ZANTH_VERSION_MAJOR) + '.' + QByteArray::number(ZANTH_VERSION_MINOR)
                                 + '.' + QByteArray::number(ZANTH_VERSION_PATCH);
        QCOMPARE(parts, QByteArray(ZANTH_VERSION_STRING));
    }

    // Each part outweighs all parts after it, whatever their size.
    void versionsCompareAsNumbers()
    {
        static_assert(ZANTH_VERSION
                      == ZANTH_VERSION_CHECK(ZANTH_VERSION_MAJOR, ZANTH_VERSION_MINOR, ZANTH_VERSION_PATCH));
        static_assert(ZANTH_VERSION_CHECK(1, 0, 255) < ZANTH_VERSION_CHECK(1, 1, 0));
        static_assert(ZANTH_VERSION_CHECK(1, 255, 255) < ZANTH_VERSION_CHECK(2, 0, 0));
        static_assert(ZANTH_VERSION_CHECK(1, 2, 3) == 0x010203);
    }
};

QTEST_GUILESS_MAIN(VersionTest)
#include "versiontest.moc"
