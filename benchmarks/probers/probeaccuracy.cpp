// SPDX-License-Identifier: LGPL-2.0-or-later
//
// Accuracy of the universal prober against ICU's and Chrome's detectors
// (compact_enc_det, "CED") on labelled documents built from held-out text.
//
//   probeaccuracy <held-out dir> [documents per cell] [--chunked] [--sparse <dir>] [--declared]
//
// The directory holds one UTF-8 file per language (<lang>.txt, documents
// separated by form feeds), as written by tools/gen_language_models.py and
// tools/export_heldout.py. Each language is converted with QTextCodec into
// every charset the engine names for it, cut into documents of about 200
// bytes, 1 KB and 10 KB, and given to all detectors in the same run. The
// "=" columns also count answers that read the document as the same text;
// "sure" is the share of those right answers given with confidence 0.9 or
// more.
//
// With --chunked every document is also fed in random chunks of 1 to 512
// bytes (fixed seed), and the "split" column gives the share of documents
// whose encoding, confidence or state differs from whole-buffer feeding.
// A calibration table follows: confidence bands against the share of
// answers in them that read the document as the right text.
//
// With --sparse the documents of tools/gen_sparse_set.py are scored too:
// mostly-ASCII mail with k words of a language (or k no-break spaces, or k
// full-width CJK punctuation marks), each encoded in the charsets of its
// language. That table gives, per charset and per k, the share of answers
// that read the document as the right text for the engine and each peer,
// the share of wrong answers given with confidence 0.9 or more, and the
// calibration of the engine on that set.
//
// With --declared every document is fed with a charset label too (only
// this table is printed): its true label, and for some charsets a label
// that mail commonly gets wrong for them. The columns give the share of
// answers that read the document as the right text without a label, with
// the label, and how often the label was used.

#include "cedpeer.h"
#include "velencodingprober.h"

#include <QCoreApplication>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QTextCodec>

#include <unicode/ucsdet.h>

#include <chrono>
#include <cstdio>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace
{
struct Target
{
    const char *lang;
    const char *charset; // QTextCodec name used to encode
    const char *label; // row of the table
    bool visual = false; // Hebrew stored in visual order
    bool bom = false; // UTF-16 with a byte-order mark
    bool noAscii = false; // every ASCII character removed first
};

const Target Targets[] = {
    {"ru", "windows-1251", "windows-1251"},
    {"ru", "KOI8-R", "KOI8-R"},
    {"ru", "ISO-8859-5", "ISO-8859-5"},
    {"ru", "IBM866", "IBM866"},
    {"ru", "IBM855", "IBM855"},
    {"ru", "x-mac-cyrillic", "x-mac-cyrillic"},
    {"bg", "windows-1251", "windows-1251 (bg)"},
    {"bg", "ISO-8859-5", "ISO-8859-5 (bg)"},
    {"el", "ISO-8859-7", "ISO-8859-7"},
    {"el", "windows-1253", "windows-1253"},
    {"he", "windows-1255", "windows-1255"},
    {"he", "ISO-8859-8", "ISO-8859-8 (visual)", true},
    {"uk", "KOI8-U", "KOI8-U"},
    {"uk", "windows-1251", "windows-1251 (uk)"},
    {"cs", "ISO-8859-2", "ISO-8859-2 (cs)"},
    {"cs", "windows-1250", "windows-1250 (cs)"},
    {"sk", "ISO-8859-2", "ISO-8859-2 (sk)"},
    {"sk", "windows-1250", "windows-1250 (sk)"},
    {"pl", "ISO-8859-2", "ISO-8859-2 (pl)"},
    {"pl", "windows-1250", "windows-1250 (pl)"},
    {"hu", "ISO-8859-2", "ISO-8859-2 (hu)"},
    {"hu", "windows-1250", "windows-1250 (hu)"},
    {"sl", "ISO-8859-2", "ISO-8859-2 (sl)"},
    {"sl", "windows-1250", "windows-1250 (sl)"},
    {"hr", "ISO-8859-2", "ISO-8859-2 (hr)"},
    {"hr", "windows-1250", "windows-1250 (hr)"},
    {"ro", "ISO-8859-2", "ISO-8859-2 (ro)"},
    {"ro", "windows-1250", "windows-1250 (ro)"},
    {"ro", "ISO-8859-16", "ISO-8859-16 (ro)"},
    {"lt", "windows-1257", "windows-1257 (lt)"},
    {"lt", "ISO-8859-13", "ISO-8859-13 (lt)"},
    {"lt", "ISO-8859-4", "ISO-8859-4 (lt)"},
    {"lv", "windows-1257", "windows-1257 (lv)"},
    {"lv", "ISO-8859-13", "ISO-8859-13 (lv)"},
    {"lv", "ISO-8859-4", "ISO-8859-4 (lv)"},
    {"et", "windows-1257", "windows-1257 (et)"},
    {"et", "ISO-8859-13", "ISO-8859-13 (et)"},
    {"et", "ISO-8859-4", "ISO-8859-4 (et)"},
    {"tr", "windows-1254", "windows-1254"},
    {"tr", "ISO-8859-9", "ISO-8859-9"},
    {"ar", "windows-1256", "windows-1256 (ar)"},
    {"ar", "ISO-8859-6", "ISO-8859-6"},
    {"fa", "windows-1256", "windows-1256 (fa)"},
    {"th", "TIS-620", "TIS-620"},
    {"vi", "windows-1258", "windows-1258 (vi)"},
    {"ja", "EUC-JP", "EUC-JP"},
    {"ja", "Shift_JIS", "Shift_JIS"},
    {"ja", "ISO-2022-JP", "ISO-2022-JP"},
    {"zh-cn", "GB18030", "GB18030"},
    {"zh-tw", "Big5", "Big5"},
    {"zh-cn", "HZ-GB-2312", "HZ-GB-2312"},
    {"ko", "EUC-KR", "EUC-KR"},
    {"ko", "ISO-2022-KR", "ISO-2022-KR"},
    {"fr", "windows-1252", "windows-1252"},
    {"de", "windows-1252", "windows-1252"},
    {"es", "windows-1252", "windows-1252"},
    {"pt", "windows-1252", "windows-1252"},
    {"it", "windows-1252", "windows-1252"},
    {"ja", "UTF-8", "UTF-8 (CJK)"},
    {"zh-cn", "UTF-8", "UTF-8 (CJK)"},
    {"zh-tw", "UTF-8", "UTF-8 (CJK)"},
    {"ko", "UTF-8", "UTF-8 (CJK)"},
    {"ru", "UTF-8", "UTF-8 (Cyrillic)"},
    {"bg", "UTF-8", "UTF-8 (Cyrillic)"},
    {"el", "UTF-8", "UTF-8 (Greek)"},
    {"he", "UTF-8", "UTF-8 (Hebrew)"},
    {"fr", "UTF-8", "UTF-8 (Western)"},
    {"de", "UTF-8", "UTF-8 (Western)"},
    {"es", "UTF-8", "UTF-8 (Western)"},
    {"pt", "UTF-8", "UTF-8 (Western)"},
    {"it", "UTF-8", "UTF-8 (Western)"},
    {"cs", "UTF-8", "UTF-8 (Central European)"},
    {"pl", "UTF-8", "UTF-8 (Central European)"},
    {"lt", "UTF-8", "UTF-8 (Baltic)"},
    {"tr", "UTF-8", "UTF-8 (Turkish)"},
    {"ar", "UTF-8", "UTF-8 (Arabic)"},
    {"th", "UTF-8", "UTF-8 (Thai)"},
    {"ru", "UTF-16LE", "UTF-16LE"},
    {"ja", "UTF-16LE", "UTF-16LE"},
    {"fr", "UTF-16LE", "UTF-16LE"},
    {"ru", "UTF-16BE", "UTF-16BE"},
    {"ja", "UTF-16BE", "UTF-16BE"},
    {"fr", "UTF-16BE", "UTF-16BE"},
    {"ko", "UTF-16LE", "UTF-16LE (ko, zh)"},
    {"zh-cn", "UTF-16LE", "UTF-16LE (ko, zh)"},
    {"zh-tw", "UTF-16LE", "UTF-16LE (ko, zh)"},
    {"ko", "UTF-16BE", "UTF-16BE (ko, zh)"},
    {"zh-cn", "UTF-16BE", "UTF-16BE (ko, zh)"},
    {"zh-tw", "UTF-16BE", "UTF-16BE (ko, zh)"},
    {"zh-cn", "UTF-16LE", "UTF-16LE (no ASCII)", false, false, true},
    {"ja", "UTF-16LE", "UTF-16LE (no ASCII)", false, false, true},
    {"ru", "UTF-16LE", "UTF-16LE (no ASCII)", false, false, true},
    {"zh-cn", "UTF-16BE", "UTF-16BE (no ASCII)", false, false, true},
    {"ja", "UTF-16BE", "UTF-16BE (no ASCII)", false, false, true},
    {"ru", "UTF-16BE", "UTF-16BE (no ASCII)", false, false, true},
    {"ru", "UTF-16LE", "UTF-16LE + BOM", false, true},
    {"ja", "UTF-16LE", "UTF-16LE + BOM", false, true},
    {"fr", "UTF-16LE", "UTF-16LE + BOM", false, true},
    {"ru", "UTF-16BE", "UTF-16BE + BOM", false, true},
    {"ja", "UTF-16BE", "UTF-16BE + BOM", false, true},
    {"fr", "UTF-16BE", "UTF-16BE + BOM", false, true},
};

// Sets of the sparse test set without a language of their own.
const Target SparseOnly[] = {
    {"nbsp", "windows-1252", "no-break spaces"},      {"fwpunct", "GB18030", "full-width GB18030"},
    {"fwpunct", "Big5", "full-width Big5"},           {"fwpunct", "EUC-JP", "full-width EUC-JP"},
    {"fwpunct", "Shift_JIS", "full-width Shift_JIS"}, {"fwpunct", "EUC-KR", "full-width EUC-KR"},
};

const int SparseKs[] = {1, 2, 5, 20, 100};
constexpr int SparseKCount = sizeof(SparseKs) / sizeof(SparseKs[0]);

const int Sizes[] = {200, 1000, 10000};

// Charsets that ICU's detector does not know.
const std::set<std::string> NotInIcu = {"IBM866",       "IBM855",      "x-mac-cyrillic", "HZ-GB-2312",  "KOI8-U",
                                        "windows-1257", "ISO-8859-13", "ISO-8859-4",     "ISO-8859-16", "TIS-620"};

// Names that stand for the same answer.
std::string normalised(std::string name, bool visualHebrew)
{
    for (char &c : name) {
        c = char(toupper(static_cast<unsigned char>(c)));
    }
    if (name == "ISO-8859-1" || name == "WINDOWS-1252" || name == "ISO-8859-15") {
        return "LATIN1";
    }
    if (name == "GB2312" || name == "GBK" || name == "GB18030") {
        return "GB";
    }
    if (name == "EUC-KR" || name == "WINDOWS-949" || name == "UHC") {
        return "EUC-KR";
    }
    if (name == "SJIS" || name == "WINDOWS-31J" || name == "SHIFT_JIS") {
        return "SHIFT_JIS";
    }
    if (name == "ISO-8859-8-I") {
        return "WINDOWS-1255";
    }
    if (name == "HZ") {
        return "HZ-GB-2312";
    }
    if (name == "ISO-8859-8" && !visualHebrew) {
        return "ISO-8859-8 (visual)";
    }
    return name;
}

QString readLanguage(const QString &dir, const char *lang)
{
    QFile file(dir + QLatin1Char('/') + QLatin1String(lang) + QStringLiteral(".txt"));
    if (!file.open(QIODevice::ReadOnly)) {
        return QString();
    }
    QString text = QString::fromUtf8(file.readAll());
    text.replace(QLatin1Char('\f'), QLatin1Char('\n'));
    return text;
}

QString reversedLines(const QString &text)
{
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString &line : lines) {
        std::reverse(line.begin(), line.end());
    }
    return lines.join(QLatin1Char('\n'));
}

// Qt's EUC-KR encoder writes Hangul syllables outside KS X 1001 (typing
// slips such as U+CB2D) in the two-byte extension of the Windows code page,
// whose trail bytes are ASCII letters: those bytes are not EUC-KR. Such a
// character becomes a question mark, as any character the charset lacks.
QString withinKsX1001(const QString &text, QTextCodec *codec)
{
    QString result = text;
    for (QChar &c : result) {
        if (c.unicode() < 0x80) {
            continue;
        }
        const QByteArray bytes = codec->fromUnicode(QString(c));
        const auto inRow = [](char b) {
            return static_cast<unsigned char>(b) >= 0xA1 && static_cast<unsigned char>(b) <= 0xFE;
        };
        if (bytes.size() != 2 || !inRow(bytes.at(0)) || !inRow(bytes.at(1))) {
            c = QLatin1Char('?');
        }
    }
    return result;
}

// Windows writes Vietnamese in windows-1258 with the precomposed letters the
// code page has; any other letter becomes its base letter composed with as
// many of its marks as the code page has a letter for, then the other marks
// as combining characters.
QString vietnameseForWindows1258(const QString &text, QTextCodec *codec)
{
    QString result;
    result.reserve(text.size() * 2);
    for (QChar c : text) {
        if (c.unicode() < 0x80 || codec->canEncode(c)) {
            result.append(c);
            continue;
        }
        const QString decomposed = QString(c).normalized(QString::NormalizationForm_D);
        const QString marks = decomposed.mid(1);
        QString best = decomposed;
        int bestKept = 0;
        for (int keep = 1; keep < (1 << marks.size()); ++keep) {
            QString kept = decomposed.left(1);
            QString rest;
            for (int i = 0; i < marks.size(); ++i) {
                ((keep >> i) & 1 ? kept : rest).append(marks.at(i));
            }
            const QString composed = kept.normalized(QString::NormalizationForm_C);
            const int count = kept.size() - 1;
            if (composed.size() == 1 && codec->canEncode(composed.at(0)) && count > bestKept) {
                best = composed + rest;
                bestKept = count;
            }
        }
        result.append(best);
    }
    return result;
}

// Romanian s and t with comma, and with cedilla.
const ushort RomanianCommaCedilla[][2] = {{0x0218, 0x015E}, {0x0219, 0x015F}, {0x021A, 0x0162}, {0x021B, 0x0163}};

// The text as a writer in the target charset has it: letters the charset
// lacks in the look-alikes that it has.
QString writerForm(const Target &target, const QString &text)
{
    QString result = text;
    const QLatin1String lang(target.lang);
    if (lang == QLatin1String("ro")) {
        // ISO-8859-16 has only the comma forms of s and t, the others only
        // the cedilla forms.
        const bool comma = qstrcmp(target.charset, "ISO-8859-16") == 0;
        for (const auto &pair : RomanianCommaCedilla) {
            result.replace(QChar(pair[comma ? 1 : 0]), QChar(pair[comma ? 0 : 1]));
        }
    } else if (lang == QLatin1String("fa") && qstrcmp(target.charset, "windows-1256") == 0) {
        result.replace(QChar(0x06CC), QChar(0x064A)); // no Farsi yeh
    } else if (qstrcmp(target.charset, "windows-1258") == 0) {
        result = vietnameseForWindows1258(result.normalized(QString::NormalizationForm_C),
                                          QTextCodec::codecForName(target.charset));
    }
    return result;
}

QByteArray encode(const Target &target, const QString &text)
{
    QTextCodec *codec = QTextCodec::codecForName(target.charset);
    QString source = writerForm(target, target.visual ? reversedLines(text) : text);
    if (target.noAscii) {
        source.remove(QRegularExpression(QStringLiteral("[\\x00-\\x7F]")));
    }
    if (qstrcmp(target.charset, "EUC-KR") == 0) {
        source = withinKsX1001(source, codec);
    }
    QByteArray bytes = codec->fromUnicode(source);
    // Qt writes a mark for UTF-16 and UTF-32; keep it only where wanted.
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        bytes.remove(0, 2);
    }
    // Qt's HZ encoder opens with a redundant "~}"; real HZ text does not.
    if (qstrcmp(target.charset, "HZ-GB-2312") == 0 && bytes.startsWith("~}")) {
        bytes.remove(0, 2);
    }
    if (target.bom) {
        bytes.prepend(qstrcmp(target.charset, "UTF-16LE") == 0 ? QByteArray("\xFF\xFE", 2) : QByteArray("\xFE\xFF", 2));
    }
    return bytes;
}

bool hasNonAscii(const QString &text)
{
    for (QChar c : text) {
        if (c.unicode() >= 0x80) {
            return true;
        }
    }
    return false;
}

// Documents of about `size` bytes, taken at evenly spread places of the text.
std::vector<QByteArray> documents(const Target &target, const QString &text, int size, int count)
{
    std::vector<QByteArray> docs;
    if (text.size() < 10) {
        return docs;
    }
    const int stride = std::max(1, int(text.size()) / (count + 1));
    for (int i = 0; i < count * 3 && int(docs.size()) < count; ++i) {
        const int start = int((qint64(i) * stride + (i / (count + 1)) * 7919) % text.size());
        int chars = size;
        QString window;
        QByteArray bytes;
        for (int attempt = 0; attempt < 4; ++attempt) {
            window = text.mid(start, chars);
            bytes = encode(target, window);
            if (bytes.isEmpty() || (bytes.size() > size * 9 / 10 && bytes.size() < size * 11 / 10)) {
                break;
            }
            chars = std::max(1, int(qint64(chars) * size / bytes.size()));
        }
        // Text that is ASCII once encoded (unencodable characters become
        // question marks) is no test of a charset.
        if (bytes.size() < size / 2 || !hasNonAscii(QTextCodec::codecForName(target.charset)->toUnicode(bytes))) {
            continue;
        }
        docs.push_back(bytes);
    }
    return docs;
}

// An answer that reads the document as the same text as the label does is
// not wrong, only undecidable: ISO-8859-7 and windows-1253 text without the
// one letter they encode differently, for example. Visual Hebrew is never
// the same as logical Hebrew, whatever the bytes.
// To a Romanian reader the cedilla and comma forms of s and t are one letter.
bool sameText(const QByteArray &doc, const Target &target, const char *answer)
{
    if (target.visual || !answer || !*answer) {
        return false;
    }
    QTextCodec *expected = QTextCodec::codecForName(target.charset);
    QTextCodec *answered = QTextCodec::codecForName(answer);
    if (!expected || !answered) {
        return false;
    }
    QString expectedText = expected->toUnicode(doc);
    QString answeredText = answered->toUnicode(doc);
    if (qstrcmp(target.lang, "ro") == 0) {
        for (const auto &pair : RomanianCommaCedilla) {
            expectedText.replace(QChar(pair[0]), QChar(pair[1]));
            answeredText.replace(QChar(pair[0]), QChar(pair[1]));
        }
    }
    return expectedText == answeredText;
}

struct Cell
{
    int docs = 0;
    int ours = 0;
    int icu = 0;
    int ced = 0;
    int oursSame = 0; // right or reading the same text
    int icuSame = 0;
    int cedSame = 0;
    int splitDiffers = 0; // chunked feeding changed the result
    int rightSure = 0; // right (same text) with confidence 0.9 or more
    double oursSeconds = 0;
    double icuSeconds = 0;
    double cedSeconds = 0;
};

struct Result
{
    QByteArray encoding;
    float confidence;
    VelEncodingProber::ProberState state;
    bool operator==(const Result &other) const
    {
        return encoding == other.encoding && confidence == other.confidence && state == other.state;
    }
};

Result probe(const QByteArray &doc, std::mt19937 *random)
{
    VelEncodingProber prober(VelEncodingProber::Universal);
    if (!random) {
        prober.feed(doc);
    } else {
        std::uniform_int_distribution<int> chunkSize(1, 512);
        for (int pos = 0; pos < doc.size();) {
            const int n = std::min(chunkSize(*random), int(doc.size()) - pos);
            prober.feed(doc.constData() + pos, n);
            pos += n;
        }
    }
    return {prober.encoding(), prober.confidence(), prober.state()};
}

// Confidence bands of the calibration table: [Bands[i], Bands[i + 1]).
const float Bands[] = {0.0f, 0.2f, 0.5f, 0.7f, 0.8f, 0.9f, 0.95f, 0.99f, 1.01f};
constexpr int BandCount = sizeof(Bands) / sizeof(Bands[0]) - 1;

struct Band
{
    int answers = 0;
    int right = 0; // reading the document as the right text
};

int bandOf(float confidence)
{
    for (int i = BandCount - 1; i > 0; --i) {
        if (confidence >= Bands[i]) {
            return i;
        }
    }
    return 0;
}

// The rows of a calibration table: per band, the share of right answers
// in each column.
template<std::size_t Columns>
void printBands(const Band (&columns)[Columns][BandCount])
{
    for (int b = 0; b < BandCount; ++b) {
        std::printf("%4.2f-%-7.2f", Bands[b], std::min(Bands[b + 1], 1.0f));
        for (const auto &column : columns) {
            const Band &band = column[b];
            char text[32] = "-";
            if (band.answers) {
                std::snprintf(text, sizeof(text), "%5.1f%% of %5d", 100.0 * band.right / band.answers, band.answers);
            }
            std::printf(" %15s", text);
        }
        std::printf("\n");
    }
}

using Clock = std::chrono::steady_clock;

struct PeerAnswer
{
    std::string name; // as normalised()
    const char *raw; // as the peer names it, for the same-text check
};

PeerAnswer icuAnswer(const QByteArray &doc)
{
    static UCharsetDetector *const icu = [] {
        UErrorCode status = U_ZERO_ERROR;
        UCharsetDetector *detector = ucsdet_open(&status);
        return U_SUCCESS(status) ? detector : nullptr;
    }();
    if (!icu) {
        return {std::string(), ""};
    }
    UErrorCode status = U_ZERO_ERROR;
    ucsdet_setText(icu, doc.constData(), doc.size(), &status);
    const UCharsetMatch *match = ucsdet_detect(icu, &status);
    const char *name = match && U_SUCCESS(status) ? ucsdet_getName(match, &status) : "";
    name = name ? name : "";
    return {normalised(name, false), name};
}

// The detectors the sparse table compares with, a column each.
struct Peer
{
    const char *name;
    PeerAnswer (*answer)(const QByteArray &doc);
    const std::set<std::string> *unknown; // charsets (table labels) it does not know
};

PeerAnswer cedAnswer(const QByteArray &doc)
{
    const char *name = cedDetect(doc.constData(), int(doc.size()));
    name = name ? name : "";
    return {normalised(name, false), name};
}

// Chrome's detector names every charset of the tables.
const std::set<std::string> NotInCed = {};

const Peer Peers[] = {
    {"ICU", &icuAnswer, &NotInIcu},
#ifdef ZANTH_HAVE_CED
    {"CED", &cedAnswer, &NotInCed},
#endif
};
constexpr int PeerCount = sizeof(Peers) / sizeof(Peers[0]);

struct SparseCell
{
    int docs = 0;
    int right = 0;
    int wrongSure = 0; // wrong with confidence 0.9 or more
    int splitDiffers = 0;
    int peerRight[PeerCount] = {};
};

// The documents of one set and k, encoded in the target's charset; those
// that are ASCII once encoded are left out.
std::vector<QByteArray> sparseDocuments(const QString &dir, const Target &target, int k)
{
    std::vector<QByteArray> docs;
    QFile file(dir + QStringLiteral("/%1.k%2.txt").arg(QLatin1String(target.lang)).arg(k));
    if (!file.open(QIODevice::ReadOnly)) {
        return docs;
    }
    QTextCodec *codec = QTextCodec::codecForName(target.charset);
    const QStringList texts = QString::fromUtf8(file.readAll()).split(QLatin1Char('\f'));
    for (const QString &text : texts) {
        const QByteArray bytes = encode(target, text);
        if (hasNonAscii(codec->toUnicode(bytes))) {
            docs.push_back(bytes);
        }
    }
    return docs;
}

// Mostly-ASCII documents: the engine and the peers per charset and per k.
void runSparse(const QString &dir, bool chunked, std::mt19937 *random)
{
    std::vector<const Target *> targets;
    for (const Target &target : Targets) {
        // UTF-16 has no ASCII frame, visual Hebrew no left-to-right one.
        if (!target.visual && !target.bom && !target.noAscii && !QByteArray(target.charset).startsWith("UTF-16")) {
            targets.push_back(&target);
        }
    }
    for (const Target &target : SparseOnly) {
        targets.push_back(&target);
    }
    QStringList order;
    QMap<QPair<QString, int>, SparseCell> cells;
    SparseCell totals[SparseKCount];
    Band bands[SparseKCount + 1][BandCount];
    const bool verbose = qEnvironmentVariableIsSet("PROBEACCURACY_VERBOSE");
    for (const Target *target : targets) {
        const QString label = QLatin1String(target->label);
        if (!order.contains(label)) {
            order.append(label);
        }
        const std::string expected = normalised(target->charset, false);
        for (int ki = 0; ki < SparseKCount; ++ki) {
            SparseCell &cell = cells[qMakePair(label, ki)];
            for (const QByteArray &doc : sparseDocuments(dir, *target, SparseKs[ki])) {
                const Result whole = probe(doc, nullptr);
                const bool right = normalised(whole.encoding.toStdString(), false) == expected
                                   || sameText(doc, *target, whole.encoding.constData());
                for (SparseCell *c : {&cell, &totals[ki]}) {
                    ++c->docs;
                    c->right += right;
                    c->wrongSure += !right && whole.confidence >= 0.9f;
                    for (int p = 0; p < PeerCount; ++p) {
                        const PeerAnswer peer = Peers[p].answer(doc);
                        c->peerRight[p] += peer.name == expected || sameText(doc, *target, peer.raw);
                    }
                }
                for (int at : {0, ki + 1}) {
                    Band &band = bands[at][bandOf(whole.confidence)];
                    ++band.answers;
                    band.right += right;
                }
                if (chunked && !(probe(doc, random) == whole)) {
                    ++cell.splitDiffers;
                    ++totals[ki].splitDiffers;
                }
                if (verbose && !right) {
                    std::printf("sparse miss %s k=%d: %s (%.3f)\n", target->label, SparseKs[ki],
                                whole.encoding.constData(), whole.confidence);
                    const QByteArray dump = qgetenv("PROBEACCURACY_DUMP");
                    if (!dump.isEmpty()) {
                        QFile out(QString::fromLocal8Bit(dump)
                                  + QStringLiteral("/sparse-%1-k%2-%3")
                                        .arg(QLatin1String(target->label))
                                        .arg(SparseKs[ki])
                                        .arg(cell.docs));
                        if (out.open(QIODevice::WriteOnly)) {
                            out.write(doc);
                        }
                    }
                }
            }
        }
    }

    std::printf("\nsparse set: answers reading the document as the right text, %% (ours");
    for (const Peer &peer : Peers) {
        std::printf(" / %s", peer.name);
    }
    std::printf("), per k\n%-22s", "charset");
    for (int k : SparseKs) {
        std::printf(" %*s%-3d", 8 + 6 * PeerCount, "k=", k);
    }
    std::printf("\n");
    const auto printCell = [](const SparseCell &cell, bool known[PeerCount]) {
        if (cell.docs == 0) {
            std::printf(" %*s", 11 + 6 * PeerCount, "-");
            return;
        }
        std::printf(" %5.1f", 100.0 * cell.right / cell.docs);
        for (int p = 0; p < PeerCount; ++p) {
            if (known[p]) {
                std::printf(" /%5.1f", 100.0 * cell.peerRight[p] / cell.docs);
            } else {
                std::printf(" /%5s", "n/a");
            }
        }
        std::printf(" (%3d)", cell.docs);
    };
    for (const QString &label : order) {
        const std::string charset = label.section(QLatin1Char(' '), 0, 0).toStdString();
        bool known[PeerCount];
        for (int p = 0; p < PeerCount; ++p) {
            known[p] = Peers[p].unknown->count(charset) == 0;
        }
        std::printf("%-22s", label.toUtf8().constData());
        for (int ki = 0; ki < SparseKCount; ++ki) {
            printCell(cells.value(qMakePair(label, ki)), known);
        }
        std::printf("\n");
    }
    bool allKnown[PeerCount];
    std::fill(std::begin(allKnown), std::end(allKnown), true);
    std::printf("%-22s", "all (peers: all rows)");
    for (const SparseCell &total : totals) {
        printCell(total, allKnown);
    }
    std::printf("\n%-22s", "wrong at >= 0.9 %");
    for (const SparseCell &total : totals) {
        std::printf(" %*.2f", 11 + 6 * PeerCount, total.docs ? 100.0 * total.wrongSure / total.docs : 0.0);
    }
    if (chunked) {
        std::printf("\n%-22s", "split %");
        for (const SparseCell &total : totals) {
            std::printf(" %*.2f", 11 + 6 * PeerCount, total.docs ? 100.0 * total.splitDiffers / total.docs : 0.0);
        }
    }
    std::printf("\n\nk = 1 cells below a peer:");
    int below = 0;
    for (const QString &label : order) {
        const std::string charset = label.section(QLatin1Char(' '), 0, 0).toStdString();
        const SparseCell &cell = cells.value(qMakePair(label, 0));
        for (int p = 0; p < PeerCount; ++p) {
            if (Peers[p].unknown->count(charset) == 0 && cell.right < cell.peerRight[p]) {
                std::printf("%s %s (%d < %d)", below++ ? "," : "", label.toUtf8().constData(), cell.right,
                            cell.peerRight[p]);
            }
        }
    }
    std::printf("%s\n", below ? "" : " none");

    std::printf("\nsparse calibration\n%-12s %15s", "confidence", "all k");
    for (int k : SparseKs) {
        std::printf(" %12s%-3d", "k=", k);
    }
    std::printf("\n");
    printBands(bands);
}
} // namespace

struct WrongLabel
{
    const char *charset; // of the text, as in Targets
    const char *label; // the label it is sent with
};

const WrongLabel WrongLabels[] = {
    {"UTF-8", "ISO-8859-1"},
    {"windows-1251", "KOI8-R"},
    {"KOI8-R", "windows-1251"},
    {"ISO-8859-2", "ISO-8859-1"},
    {"Shift_JIS", "ISO-2022-JP"},
    {"EUC-JP", "ISO-2022-JP"},
    {"windows-1252", "GB2312"},
    {"windows-1252", "UTF-8"},
    // Look-alike charsets, which the engine's name-givers tell apart.
    {"windows-1250", "ISO-8859-2"},
    {"ISO-8859-2", "windows-1250"},
    {"windows-1253", "ISO-8859-7"},
    {"ISO-8859-7", "windows-1253"},
    {"windows-1257", "ISO-8859-13"},
    {"ISO-8859-13", "windows-1257"},
    {"ISO-8859-4", "ISO-8859-13"},
    {"KOI8-U", "KOI8-R"},
    {"KOI8-R", "KOI8-U"},
};

bool readsRight(const QByteArray &doc, const Target &target, const QByteArray &answer)
{
    const std::string expected = target.visual ? std::string("ISO-8859-8 (visual)") : normalised(target.charset, false);
    return normalised(answer.toStdString(), false) == expected || sameText(doc, target, answer.constData());
}

QByteArray probeDeclared(const QByteArray &doc, const char *label, bool *used)
{
    VelEncodingProber prober(VelEncodingProber::Universal);
    if (label) {
        prober.setDeclaredCharset(label);
    }
    prober.feed(doc);
    *used = prober.declaredCharsetUsed();
    return prober.encoding();
}

struct DeclaredCell
{
    int docs = 0;
    int bare = 0; // right without a label
    int labelled = 0; // right with the label
    int used = 0; // the label was the answer
};

void printDeclaredRow(const std::string &row, int size, const DeclaredCell &cell)
{
    std::printf("%-40s %6d %5d %9.2f %9.2f %7.1f\n", row.c_str(), size, cell.docs, 100.0 * cell.bare / cell.docs,
                100.0 * cell.labelled / cell.docs, 100.0 * cell.used / cell.docs);
}

void runDeclared(const QString &dir, int perTarget)
{
    QMap<QString, QString> texts;
    std::printf("%-40s %6s %5s %9s %9s %7s\n", "charset, label", "size", "docs", "bare = %", "label = %", "used %");
    DeclaredCell trueTotal[sizeof(Sizes) / sizeof(Sizes[0])];
    const auto run = [&](const Target &target, const char *label, DeclaredCell &cell, int size) {
        const QString lang = QLatin1String(target.lang);
        if (!texts.contains(lang)) {
            texts.insert(lang, readLanguage(dir, target.lang));
        }
        for (const QByteArray &doc : documents(target, texts.value(lang), size, perTarget)) {
            bool used = false;
            ++cell.docs;
            cell.bare += readsRight(doc, target, probeDeclared(doc, nullptr, &used));
            const QByteArray answer = probeDeclared(doc, label, &used);
            const bool right = readsRight(doc, target, answer);
            cell.labelled += right;
            cell.used += used;
            if (!right && qEnvironmentVariableIsSet("PROBEACCURACY_VERBOSE")) {
                VelEncodingProber bare(VelEncodingProber::Universal);
                bare.feed(doc);
                std::printf("miss %s labelled %s %d: %s, engine %s (%.3f)\n", target.label, label, size,
                            answer.constData(), bare.encoding().constData(), bare.confidence());
            }
        }
    };
    for (const Target &target : Targets) {
        for (int sizeIndex = 0; sizeIndex < int(sizeof(Sizes) / sizeof(Sizes[0])); ++sizeIndex) {
            DeclaredCell cell;
            run(target, target.charset, cell, Sizes[sizeIndex]);
            if (cell.docs == 0) {
                continue;
            }
            DeclaredCell &total = trueTotal[sizeIndex];
            total.docs += cell.docs;
            total.bare += cell.bare;
            total.labelled += cell.labelled;
            total.used += cell.used;
            if (cell.labelled < cell.docs) {
                printDeclaredRow(std::string(target.label) + ", true label", Sizes[sizeIndex], cell);
            }
        }
    }
    for (int sizeIndex = 0; sizeIndex < int(sizeof(Sizes) / sizeof(Sizes[0])); ++sizeIndex) {
        printDeclaredRow("all charsets, true label", Sizes[sizeIndex], trueTotal[sizeIndex]);
    }
    for (const WrongLabel &wrong : WrongLabels) {
        for (int sizeIndex = 0; sizeIndex < int(sizeof(Sizes) / sizeof(Sizes[0])); ++sizeIndex) {
            DeclaredCell cell;
            for (const Target &target : Targets) {
                if (qstrcmp(target.charset, wrong.charset) == 0 && !target.bom && !target.noAscii) {
                    run(target, wrong.label, cell, Sizes[sizeIndex]);
                }
            }
            if (cell.docs) {
                printDeclaredRow(std::string(wrong.charset) + " labelled " + wrong.label, Sizes[sizeIndex], cell);
            }
        }
    }
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr,
                     "usage: %s <held-out dir> [documents per cell] [--chunked] [--sparse <dir>] [--declared]\n",
                     argv[0]);
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    int perTarget = 60;
    bool chunked = false;
    bool declared = false;
    QString sparseDir;
    for (int i = 2; i < argc; ++i) {
        if (qstrcmp(argv[i], "--chunked") == 0) {
            chunked = true;
        } else if (qstrcmp(argv[i], "--declared") == 0) {
            declared = true;
        } else if (qstrcmp(argv[i], "--sparse") == 0 && i + 1 < argc) {
            sparseDir = QString::fromLocal8Bit(argv[++i]);
        } else {
            perTarget = std::atoi(argv[i]);
        }
    }
    if (declared) {
        runDeclared(dir, perTarget);
        return 0;
    }
    std::mt19937 random(13);
    // Calibration, per size; index 0 counts all sizes.
    Band bands[sizeof(Sizes) / sizeof(Sizes[0]) + 1][BandCount];
    int rightAt[sizeof(Sizes) / sizeof(Sizes[0]) + 1] = {};
    int rightSureAt[sizeof(Sizes) / sizeof(Sizes[0]) + 1] = {};

    UErrorCode status = U_ZERO_ERROR;
    UCharsetDetector *icu = ucsdet_open(&status);
    if (U_FAILURE(status)) {
        std::fprintf(stderr, "ICU detector unavailable\n");
        return 1;
    }

    QMap<QString, QString> texts;
    QMap<QPair<QString, int>, Cell> cells;
    QStringList order;
    bool verbose = qEnvironmentVariableIsSet("PROBEACCURACY_VERBOSE");
    for (const Target &target : Targets) {
        const QString lang = QLatin1String(target.lang);
        if (!texts.contains(lang)) {
            texts.insert(lang, readLanguage(dir, target.lang));
        }
        const QString label = QLatin1String(target.label);
        if (!order.contains(label)) {
            order.append(label);
        }
        std::string expected = normalised(target.charset, target.visual);
        if (target.visual) {
            expected = "ISO-8859-8 (visual)";
        }
        for (int sizeIndex = 0; sizeIndex < int(sizeof(Sizes) / sizeof(Sizes[0])); ++sizeIndex) {
            const int size = Sizes[sizeIndex];
            Cell &cell = cells[qMakePair(label, size)];
            for (const QByteArray &doc : documents(target, texts.value(lang), size, perTarget)) {
                ++cell.docs;
                auto t0 = Clock::now();
                const Result whole = probe(doc, nullptr);
                const std::string ours = normalised(whole.encoding.toStdString(), false);
                auto t1 = Clock::now();
                status = U_ZERO_ERROR;
                ucsdet_setText(icu, doc.constData(), doc.size(), &status);
                const UCharsetMatch *match = ucsdet_detect(icu, &status);
                const char *icuName = match && U_SUCCESS(status) ? ucsdet_getName(match, &status) : "";
                const std::string theirs = normalised(icuName ? icuName : "", false);
                auto t2 = Clock::now();
                const char *cedName = cedDetect(doc.constData(), int(doc.size()));
                auto t3 = Clock::now();
                const std::string ced = normalised(cedName ? cedName : "", false);
                cell.oursSeconds += std::chrono::duration<double>(t1 - t0).count();
                cell.icuSeconds += std::chrono::duration<double>(t2 - t1).count();
                cell.cedSeconds += std::chrono::duration<double>(t3 - t2).count();
                cell.ced += ced == expected;
                cell.cedSame += ced == expected || sameText(doc, target, cedName);
                cell.ours += ours == expected;
                cell.icu += theirs == expected;
                const bool right = ours == expected || sameText(doc, target, whole.encoding.constData());
                cell.oursSame += right;
                cell.rightSure += right && whole.confidence >= 0.9f;
                cell.icuSame += theirs == expected || sameText(doc, target, icuName);
                for (int at : {0, sizeIndex + 1}) {
                    Band &band = bands[at][bandOf(whole.confidence)];
                    ++band.answers;
                    band.right += right;
                    rightAt[at] += right;
                    rightSureAt[at] += right && whole.confidence >= 0.9f;
                }
                if (chunked) {
                    const Result split = probe(doc, &random);
                    if (!(split == whole)) {
                        ++cell.splitDiffers;
                        if (verbose) {
                            std::printf("split %s %d: %s (%.3f, %d) whole %s (%.3f, %d)\n", target.label, size,
                                        split.encoding.constData(), split.confidence, int(split.state),
                                        whole.encoding.constData(), whole.confidence, int(whole.state));
                        }
                    }
                }
                if (verbose && !right) {
                    std::printf("miss %s %d: %s (%.3f)\n", target.label, size, ours.c_str(), whole.confidence);
                    const QByteArray dump = qgetenv("PROBEACCURACY_DUMP");
                    if (!dump.isEmpty()) {
                        QFile out(
                            QString::fromLocal8Bit(dump)
                            + QStringLiteral("/%1-%2-%3").arg(QLatin1String(target.label)).arg(size).arg(cell.docs));
                        if (out.open(QIODevice::WriteOnly)) {
                            out.write(doc);
                        }
                    }
                }
            }
        }
    }

    std::printf("%-22s %6s %5s %8s %8s %8s %10s %10s %10s %9s %9s %9s %7s %7s\n", "charset", "size", "docs", "ours %",
                "ICU %", "CED %", "ours us", "ICU us", "CED us", "ours = %", "ICU = %", "CED = %", "split %", "sure %");
    Cell all;
    Cell bothOurs;
    Cell bothIcu;
    Cell withoutBare16;
    Cell totalSplit;
    for (const QString &label : order) {
        for (int size : Sizes) {
            const Cell &cell = cells.value(qMakePair(label, size));
            if (cell.docs == 0) {
                continue;
            }
            const std::string charset = label.section(QLatin1Char(' '), 0, 0).toStdString();
            const bool icuKnows = NotInIcu.count(charset) == 0;
            char icuColumn[16] = "n/a";
            char icuSameColumn[16] = "n/a";
            if (icuKnows) {
                std::snprintf(icuColumn, sizeof(icuColumn), "%.1f", 100.0 * cell.icu / cell.docs);
                std::snprintf(icuSameColumn, sizeof(icuSameColumn), "%.1f", 100.0 * cell.icuSame / cell.docs);
                bothOurs.docs += cell.docs;
                bothOurs.ours += cell.ours;
                bothIcu.icu += cell.icu;
                // Also without UTF-16 lacking a mark, the hardest cells,
                // for comparison with runs that did not detect it at all.
                if (!(label.startsWith(QLatin1String("UTF-16")) && !label.contains(QLatin1String("BOM")))) {
                    withoutBare16.docs += cell.docs;
                    withoutBare16.ours += cell.ours;
                    withoutBare16.icu += cell.icu;
                }
            }
            char splitColumn[16] = "-";
            if (chunked) {
                std::snprintf(splitColumn, sizeof(splitColumn), "%.1f", 100.0 * cell.splitDiffers / cell.docs);
            }
            std::printf("%-22s %6d %5d %8.1f %8s %8.1f %10.1f %10.1f %10.1f %9.1f %9s %9.1f %7s %7.1f\n",
                        label.toUtf8().constData(), size, cell.docs, 100.0 * cell.ours / cell.docs, icuColumn,
                        100.0 * cell.ced / cell.docs, 1e6 * cell.oursSeconds / cell.docs,
                        1e6 * cell.icuSeconds / cell.docs, 1e6 * cell.cedSeconds / cell.docs,
                        100.0 * cell.oursSame / cell.docs, icuSameColumn, 100.0 * cell.cedSame / cell.docs, splitColumn,
                        cell.oursSame ? 100.0 * cell.rightSure / cell.oursSame : 0.0);
            all.docs += cell.docs;
            all.oursSame += cell.oursSame;
            all.cedSame += cell.cedSame;
            all.oursSeconds += cell.oursSeconds;
            all.cedSeconds += cell.cedSeconds;
            totalSplit.docs += cell.docs;
            totalSplit.splitDiffers += cell.splitDiffers;
        }
    }
    if (bothOurs.docs) {
        std::printf("\non charsets both detectors know: ours %.1f %%, ICU %.1f %% of %d documents\n",
                    100.0 * bothOurs.ours / bothOurs.docs, 100.0 * bothIcu.icu / bothOurs.docs, bothOurs.docs);
    }
    if (withoutBare16.docs) {
        std::printf("the same without UTF-16 lacking a mark: ours %.1f %%, ICU %.1f %% of %d documents\n",
                    100.0 * withoutBare16.ours / withoutBare16.docs, 100.0 * withoutBare16.icu / withoutBare16.docs,
                    withoutBare16.docs);
    }
    if (HaveCed && all.docs) {
        std::printf("on all documents, reading the same text: ours %.1f %%, CED %.1f %% of %d documents; "
                    "%.1f us against %.1f us per document\n",
                    100.0 * all.oursSame / all.docs, 100.0 * all.cedSame / all.docs, all.docs,
                    1e6 * all.oursSeconds / all.docs, 1e6 * all.cedSeconds / all.docs);
    }
    if (chunked && totalSplit.docs) {
        std::printf("chunked feeding changed %d of %d results\n", totalSplit.splitDiffers, totalSplit.docs);
    }

    // Calibration: how often an answer in each confidence band is right.
    std::printf("\n%-12s", "confidence");
    std::printf(" %15s", "all sizes");
    for (int size : Sizes) {
        std::printf(" %15d", size);
    }
    std::printf("\n");
    printBands(bands);
    std::printf("%-12s", "right >= 0.9");
    for (int at = 0; at <= int(sizeof(Sizes) / sizeof(Sizes[0])); ++at) {
        char column[32] = "-";
        if (rightAt[at]) {
            std::snprintf(column, sizeof(column), "%5.1f%%", 100.0 * rightSureAt[at] / rightAt[at]);
        }
        std::printf(" %15s", column);
    }
    std::printf("\n");

    ucsdet_close(icu);
    if (!sparseDir.isEmpty()) {
        runSparse(sparseDir, chunked, &random);
    }
    return 0;
}
