// SPDX-License-Identifier: LGPL-2.0-or-later
// Accuracy of the multi-byte probers on held-out text.
//
//   cjkaccuracy <test-split-folder>
//
// The folder holds <language>/*.txt in UTF-8, as written by
// tools/gen_cjk_tables.py (documents never used for the statistics). Each
// document is converted with QTextCodec and cut into pieces of about 1 KB
// (whole lines; short documents are joined with the following ones), which
// are fed to the five multi-byte probers in one chunk. A piece counts as recognised
// when its own prober found, or is not rejected and has the highest
// confidence among the probers that are not rejected.

#include "multibyterows.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTextCodec>
#include <QTextStream>

#include <cstdio>
#include <memory>
#include <vector>

using namespace velencodingprober;

namespace
{

constexpr int PieceSize = 1024;
constexpr int MaxPiecesPerDocument = 8;

struct Target
{
    const char *language;
    const char *codecName;
    const char *proberName; // the member that should find it
};

// Members in the order in which the multi-byte group feeds them.
std::vector<std::unique_ptr<csCharSetProber>> makeProbers()
{
    std::vector<std::unique_ptr<csCharSetProber>> probers;
    for (int i = 0; i < MultiByteRowCount; ++i) {
        probers.push_back(MultiByteRows[i].make(MultiByteRows[i].charsetName));
    }
    return probers;
}

// Cuts the text into pieces of about PieceSize bytes at line ends; what is
// left over is returned through carry, so that short documents are joined
// with the next ones instead of being dropped.
QList<QByteArray> pieces(const QString &text, QTextCodec *codec, QByteArray &carry)
{
    QList<QByteArray> result;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        carry += codec->fromUnicode(line + QLatin1Char('\n'));
        if (carry.size() >= PieceSize) {
            result.append(carry);
            carry.clear();
            if (result.size() == MaxPiecesPerDocument) {
                break;
            }
        }
    }
    return result;
}

struct Tally
{
    int pieces = 0;
    int recognised = 0;
    int found = 0;
    int groupPick = 0; // what the multi-byte group alone would choose
    int wrong[5] = {};
};

int memberIndex(const std::vector<std::unique_ptr<csCharSetProber>> &probers, const char *name)
{
    for (int i = 0; i < int(probers.size()); ++i) {
        if (qstrcmp(probers[i]->charsetName(), name) == 0) {
            return i;
        }
    }
    return 0;
}

void judge(std::vector<std::unique_ptr<csCharSetProber>> &probers, const QByteArray &piece, int own, Tally &tally)
{
    for (auto &p : probers) {
        p->reset();
        p->feed(piece.constData(), static_cast<unsigned int>(piece.size()));
    }
    ++tally.pieces;
    const bool ownFound = probers[own]->state() == Found;
    tally.found += ownFound;

    int best = -1;
    float bestConfidence = 0.0f;
    int firstFound = -1;
    for (int i = 0; i < int(probers.size()); ++i) {
        if (probers[i]->state() == Found && firstFound < 0) {
            firstFound = i;
        }
        if (probers[i]->state() == Rejected) {
            continue;
        }
        const float c = probers[i]->confidence();
        if (c > bestConfidence) {
            bestConfidence = c;
            best = i;
        }
    }
    const bool ownHighest =
        probers[own]->state() != Rejected && best >= 0 && probers[own]->confidence() >= bestConfidence;
    if (ownFound || ownHighest) {
        ++tally.recognised;
    }
    const int pick = firstFound >= 0 ? firstFound : best;
    if (pick == own) {
        ++tally.groupPick;
    } else if (pick >= 0) {
        ++tally.wrong[pick];
    }
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <CJK test split written by tools/gen_cjk_tables.py --testsplit>\n", argv[0]);
        return 2;
    }
    const QString root = QString::fromLocal8Bit(argv[1]);
    const Target targets[] = {
        {"ja", "Shift_JIS", "Shift_JIS"}, {"ja", "EUC-JP", "EUC-JP"}, {"zh_CN", "GB18030", "gb18030"},
        {"ko", "EUC-KR", "EUC-KR"},       {"zh_TW", "Big5", "Big5"},
    };
    auto probers = makeProbers();
    int totalPieces = 0;
    int totalRecognised = 0;
    std::printf("%-10s %-6s %7s %7s %7s %10s  %s\n", "charset", "lang", "pieces", "found", "recog", "recog %",
                "group pick % (wrong picks)");
    for (const Target &t : targets) {
        QTextCodec *codec = QTextCodec::codecForName(t.codecName);
        if (!codec) {
            std::fprintf(stderr, "no codec %s\n", t.codecName);
            return 1;
        }
        QDir dir(root + QLatin1Char('/') + QLatin1String(t.language));
        const QStringList files = dir.entryList({QStringLiteral("*.txt")}, QDir::Files, QDir::Name);
        if (files.isEmpty()) {
            std::fprintf(stderr, "no documents in %s\n", qPrintable(dir.path()));
            return 1;
        }
        Tally tally;
        QByteArray carry;
        for (const QString &name : files) {
            QFile f(dir.filePath(name));
            if (!f.open(QIODevice::ReadOnly)) {
                continue;
            }
            const QString text = QString::fromUtf8(f.readAll());
            for (const QByteArray &piece : pieces(text, codec, carry)) {
                judge(probers, piece, memberIndex(probers, t.proberName), tally);
            }
        }
        totalPieces += tally.pieces;
        totalRecognised += tally.recognised;
        std::printf("%-10s %-6s %7d %7d %7d %9.2f%%  %6.2f%% (", t.codecName, t.language, tally.pieces, tally.found,
                    tally.recognised, 100.0 * tally.recognised / qMax(1, tally.pieces),
                    100.0 * tally.groupPick / qMax(1, tally.pieces));
        for (int i = 0; i < 5; ++i) {
            if (tally.wrong[i]) {
                std::printf(" %s:%d", probers[i]->charsetName(), tally.wrong[i]);
            }
        }
        std::printf(" )\n");
    }
    std::printf("all: %d of %d pieces recognised (%.2f%%)\n", totalRecognised, totalPieces,
                100.0 * totalRecognised / qMax(1, totalPieces));
    return 0;
}
