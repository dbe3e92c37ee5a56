// SPDX-License-Identifier: LGPL-2.0-or-later
// Charset objects made and destroyed while another thread looks names up.
// Every object must answer each name as the shared instance does, whatever
// spellings either of them saw before.
#include "velcharsets.h"
#include "warningbudget.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QTextCodec>

#include <cstdint>
#include <cstdlib>
#include <thread>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const WarningBudget budget;
    // Names, one per line; a few of them are enough to race on.
    const QList<QByteArray> names = QByteArray(reinterpret_cast<const char *>(data), int(size)).split('\n').mid(0, 16);
    VelCharsets *const shared = VelCharsets::charsets();

    std::thread lookups([&] {
        for (int round = 0; round < 4; ++round) {
            for (const QByteArray &name : names) {
                QTextCodec::codecForName(name);
                shared->codecForNameOrNull(name);
                bool ok = false;
                shared->codecForName(QString::fromLatin1(name), ok);
            }
        }
    });
    for (int i = 0; i < 8; ++i) {
        VelCharsets charsets;
        for (const QByteArray &name : names) {
            const QString text = QString::fromLatin1(name);
            bool ok = false;
            bool sharedOk = false;
            if (charsets.codecForName(text, ok) != shared->codecForName(text, sharedOk) || ok != sharedOk) {
                abort();
            }
            if (charsets.codecForNameOrNull(name) != shared->codecForNameOrNull(name)) {
                abort();
            }
        }
    }
    lookups.join();
    return 0;
}
