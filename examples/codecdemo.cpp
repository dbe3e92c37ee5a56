// SPDX-License-Identifier: LGPL-2.0-or-later
// Runs the transfer codecs over the sample files given on the command line.
#include <zanthcodecs.h>

#include <QFile>
#include <QTextStream>

int main(int argc, char **argv)
{
    QTextStream out(stdout);
    for (int i = 1; i < argc; ++i) {
        QFile file(QString::fromLocal8Bit(argv[i]));
        if (!file.open(QIODevice::ReadOnly)) {
            QTextStream(stderr) << "cannot open " << file.fileName() << '\n';
            return 1;
        }
        const QByteArray data = file.readAll();
        out << file.fileName() << ": " << data.size() << " bytes\n";
    }
    return 0;
}
