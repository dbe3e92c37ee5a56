// SPDX-License-Identifier: LGPL-2.0-or-later
#include "probergroup.h"
#include "sampletext.h"
#include "sbcsgroupprober.h"
#include "streamfilters.h"
#include "unicodegroupprober.h"
#include "velencodingprober.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QTextCodec>

#include <algorithm>
#include <cstdlib>
#include <memory>

using namespace velencodingprober;

Q_DECLARE_METATYPE(VelEncodingProber::ProberType)

namespace
{
// A member with a scripted verdict and confidence that counts what it sees.
class FakeProber : public csCharSetProber
{
public:
    FakeProber(const char *name, ProbingState verdict, float conf)
        : m_name(name)
        , m_verdict(verdict)
        , m_confidence(conf)
    { }
    const char *charsetName() const override { return m_name; }
    ProbingState feed(const char *, unsigned int length) override
    {
        ++feeds;
        bytes += length;
        m_state = m_verdict;
        return m_state;
    }
    ProbingState state() const override { return m_state; }
    void reset() override { m_state = Detecting; }
    float confidence() const override { return m_confidence; }

    int feeds = 0;
    unsigned int bytes = 0;

private:
    const char *m_name;
    ProbingState m_verdict;
    ProbingState m_state = Detecting;
    float m_confidence;
};

// Visual Hebrew: each line stored in reading order reversed.
QByteArray visualHebrew()
{
    QByteArray visual;
    const QByteArray logical = encoded(sample("he"), "ISO-8859-8");
    for (const QByteArray &line : logical.split('\n')) {
        QByteArray reversed(line.size(), 0);
        std::reverse_copy(line.begin(), line.end(), reversed.begin());
        visual += reversed + '\n';
    }
    return visual;
}

QByteArray utf16(const QString &text, bool littleEndian, bool bom)
{
    QByteArray out = bom ? (littleEndian ? QByteArray("\xFF\xFE", 2) : QByteArray("\xFE\xFF", 2)) : QByteArray();
    for (QChar c : text) {
        const char lo = char(c.unicode() & 0xFF);
        const char hi = char(c.unicode() >> 8);
        out += littleEndian ? lo : hi;
        out += littleEndian ? hi : lo;
    }
    return out;
}

// The language's text as a writer in the charset has it: Romanian in
// ISO-8859-16 uses s and t with comma below, in the other charsets the
// cedilla forms; Persian in windows-1256 the Arabic yeh. (The Vietnamese
// sample is written as Windows writes windows-1258 already.)
QString writerForm(const char *lang, const char *charset = "")
{
    QString text = sample(lang);
    if (qstrcmp(lang, "ro") == 0) {
        const ushort commaCedilla[][2] = {{0x0218, 0x015E}, {0x0219, 0x015F}, {0x021A, 0x0162}, {0x021B, 0x0163}};
        const bool comma = qstrcmp(charset, "ISO-8859-16") == 0;
        for (const auto &pair : commaCedilla) {
            text.replace(QChar(pair[comma ? 1 : 0]), QChar(pair[comma ? 0 : 1]));
        }
    } else if (qstrcmp(lang, "fa") == 0) {
        text.replace(QChar(0x06CC), QChar(0x064A));
    }
    return text;
}

// The languages of the Central European, Baltic, Turkish, Arabic, Thai,
// Cyrillic, Western European and Vietnamese rows, in each of their charsets. (Italian
// sets too few accented letters side by side for a model to be sure of; the
// Latin-1 prober answers it.)
struct LanguageCharset
{
    const char *lang;
    const char *charset;
    VelEncodingProber::ProberType family;
};
const LanguageCharset LanguageCharsets[] = {
    {"uk", "KOI8-U", VelEncodingProber::Cyrillic},
    {"uk", "windows-1251", VelEncodingProber::Cyrillic},
    {"cs", "ISO-8859-2", VelEncodingProber::CentralEuropean},
    {"cs", "windows-1250", VelEncodingProber::CentralEuropean},
    {"sk", "ISO-8859-2", VelEncodingProber::CentralEuropean},
    {"sk", "windows-1250", VelEncodingProber::CentralEuropean},
    {"pl", "ISO-8859-2", VelEncodingProber::CentralEuropean},
    {"pl", "windows-1250", VelEncodingProber::CentralEuropean},
    {"hu", "ISO-8859-2", VelEncodingProber::CentralEuropean},
    {"hu", "windows-1250", VelEncodingProber::CentralEuropean},
    {"sl", "ISO-8859-2", VelEncodingProber::CentralEuropean},
    {"sl", "windows-1250", VelEncodingProber::CentralEuropean},
    {"hr", "ISO-8859-2", VelEncodingProber::CentralEuropean},
    {"hr", "windows-1250", VelEncodingProber::CentralEuropean},
    {"ro", "ISO-8859-2", VelEncodingProber::CentralEuropean},
    {"ro", "windows-1250", VelEncodingProber::CentralEuropean},
    {"ro", "ISO-8859-16", VelEncodingProber::CentralEuropean},
    {"lt", "windows-1257", VelEncodingProber::Baltic},
    {"lt", "ISO-8859-13", VelEncodingProber::Baltic},
    {"lt", "ISO-8859-4", VelEncodingProber::Baltic},
    {"lv", "windows-1257", VelEncodingProber::Baltic},
    {"lv", "ISO-8859-13", VelEncodingProber::Baltic},
    {"lv", "ISO-8859-4", VelEncodingProber::Baltic},
    {"et", "windows-1257", VelEncodingProber::Baltic},
    {"et", "ISO-8859-13", VelEncodingProber::Baltic},
    {"et", "ISO-8859-4", VelEncodingProber::Baltic},
    {"tr", "windows-1254", VelEncodingProber::Turkish},
    {"tr", "ISO-8859-9", VelEncodingProber::Turkish},
    {"ar", "windows-1256", VelEncodingProber::Arabic},
    {"ar", "ISO-8859-6", VelEncodingProber::Arabic},
    {"fa", "windows-1256", VelEncodingProber::Arabic},
    {"th", "TIS-620", VelEncodingProber::Thai},
    {"fr", "windows-1252", VelEncodingProber::WesternEuropean},
    {"de", "windows-1252", VelEncodingProber::WesternEuropean},
    {"es", "windows-1252", VelEncodingProber::WesternEuropean},
    {"pt", "windows-1252", VelEncodingProber::WesternEuropean},
    // No family lists windows-1258: only the universal detector reads it.
    {"vi", "windows-1258", VelEncodingProber::Universal},
};

const VelEncodingProber::ProberType SingleByteFamilies[] = {
    VelEncodingProber::Arabic,   VelEncodingProber::Baltic,  VelEncodingProber::CentralEuropean,
    VelEncodingProber::Cyrillic, VelEncodingProber::Greek,   VelEncodingProber::Hebrew,
    VelEncodingProber::Thai,     VelEncodingProber::Turkish, VelEncodingProber::WesternEuropean,
};

// Right when the answer reads the bytes as the same text: look-alike
// charsets that agree on every byte of a text cannot be told apart.
bool readsTheSame(const QByteArray &bytes, const char *charset, const QByteArray &answer)
{
    QTextCodec *expected = QTextCodec::codecForName(charset);
    QTextCodec *answered = QTextCodec::codecForName(answer);
    return expected && answered && expected->toUnicode(bytes) == answered->toUnicode(bytes);
}

struct Answer
{
    ProbingState state;
    QByteArray name;
    bool operator==(const Answer &other) const { return state == other.state && name == other.name; }
};

Answer probe(UnicodeGroupProber &prober, const QByteArray &doc)
{
    prober.feed(doc.constData(), doc.size());
    return {prober.state(), QByteArray(prober.charsetName())};
}
} // namespace

class GroupProberTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void groupPicksMostConfidentMember()
    {
        auto *a = new FakeProber("A", Detecting, 0.3f);
        auto *b = new FakeProber("B", Detecting, 0.6f);
        auto *c = new FakeProber("C", Detecting, 0.6f); // ties keep the earlier member
        csCharSetProber *const members[] = {a, b, c};
        ProberGroup group(members, 3, 0);
        QCOMPARE(group.feedMembers("x", 1), Detecting);
        QCOMPARE(group.confidence(), 0.6f);
        QCOMPARE(QByteArray(group.charsetName()), QByteArray("B"));
    }

    // A member that found makes the group find only where the group
    // settles, at a fixed offset of the stream; until then every member is
    // fed, and the group answers as any other time.
    void foundMemberWaitsForTheSettlingPoint()
    {
        auto *a = new FakeProber("A", Detecting, 0.1f);
        auto *b = new FakeProber("B", Found, 0.95f);
        auto *c = new FakeProber("C", Detecting, 0.9f);
        csCharSetProber *const members[] = {a, b, c};
        ProberGroup group(members, 3, 0);
        QCOMPARE(group.feedMembers("xy", 2), Detecting);
        QCOMPARE(c->feeds, 1);
        group.settle();
        QCOMPARE(group.state(), Found);
        QCOMPARE(group.confidence(), 0.99f);
        QCOMPARE(QByteArray(group.charsetName()), QByteArray("B"));
    }

    void feedStreamSettlesAtFixedOffsets_data()
    {
        QTest::addColumn<int>("chunk");
        QTest::newRow("whole") << 5000;
        QTest::newRow("1000") << 1000;
        QTest::newRow("7") << 7;
    }

    void feedStreamSettlesAtFixedOffsets()
    {
        QFETCH(int, chunk);
        auto *a = new FakeProber("A", Found, 0.5f);
        csCharSetProber *const members[] = {a};
        ProberGroup group(members, 1, 0);
        const QByteArray bytes(5000, 'x');
        unsigned int fed = 0;
        for (int i = 0; i < bytes.size(); i += chunk) {
            const int n = std::min(chunk, int(bytes.size()) - i);
            group.feedStream(bytes.constData() + i, n, [&](const char *data, unsigned int length) {
                fed += length;
                group.feedMembers(data, length);
            });
        }
        // Found at the first settling point; the rest is ignored.
        QCOMPARE(group.state(), Found);
        QCOMPARE(fed, DecisionInterval);
    }

    void bestFitAmongMembersThatFound_data()
    {
        QTest::addColumn<float>("confidenceB");
        QTest::addColumn<float>("confidenceD");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("later fits better") << 0.96f << 0.99f << QByteArray("D");
        QTest::newRow("earlier fits better") << 0.99f << 0.96f << QByteArray("B");
        QTest::newRow("tie keeps the earlier") << 0.99f << 0.99f << QByteArray("B");
        // A member that has not found but fits as well keeps it open.
        QTest::newRow("open member fits as well") << 0.9f << 0.9f << QByteArray();
    }

    void bestFitAmongMembersThatFound()
    {
        QFETCH(float, confidenceB);
        QFETCH(float, confidenceD);
        QFETCH(QByteArray, expected);
        auto *c = new FakeProber("C", Detecting, 0.9f); // not found: not a candidate
        auto *e = new FakeProber("E", Rejected, 1.0f); // rejected: not a candidate
        csCharSetProber *const members[] = {new FakeProber("A", Detecting, 0.1f),
                                            new FakeProber("B", Found, confidenceB), c,
                                            new FakeProber("D", Found, confidenceD), e};
        ProberGroup group(members, 5, 0);
        QCOMPARE(group.feedMembers("xy", 2), Detecting);
        group.settle();
        QCOMPARE(group.state(), expected.isEmpty() ? Detecting : Found);
        if (!expected.isEmpty()) {
            QCOMPARE(QByteArray(group.charsetName()), expected);
        }
    }

    // The Russian models share one pair matrix and pass the bar for a
    // verdict on the same chunk; the Mac model must not lose to the
    // windows-1251 one, which reads the same lower-case letters.
    void singleByteGroupSettlesOnBestFit()
    {
        const QByteArray bytes = encoded(sample("ru").repeated(4), "x-mac-cyrillic");
        csSBCSGroupProber group;
        QCOMPARE(group.feed(bytes.constData(), bytes.size()), Found);
        QCOMPARE(QByteArray(group.charsetName()), QByteArray("x-mac-cyrillic"));
    }

    void allMembersRejecting()
    {
        auto *a = new FakeProber("A", Rejected, 0.5f);
        auto *b = new FakeProber("B", Rejected, 0.7f);
        csCharSetProber *const members[] = {a, b};
        ProberGroup group(members, 2, 1);
        QCOMPARE(group.feedMembers("xy", 2), Rejected);
        QCOMPARE(group.confidence(), 0.01f);
        QCOMPARE(QByteArray(group.charsetName()), QByteArray("B")); // the fallback
        // A reset revives every member.
        group.reset();
        QCOMPARE(group.state(), Detecting);
        QCOMPARE(group.confidence(), 0.7f);
    }

    void rejectedMemberIsNotFedAgain()
    {
        auto *a = new FakeProber("A", Rejected, 0.9f);
        auto *b = new FakeProber("B", Detecting, 0.2f);
        csCharSetProber *const members[] = {a, b};
        ProberGroup group(members, 2, 0);
        group.feedMembers("xy", 2);
        group.feedMembers("xy", 2);
        QCOMPARE(a->feeds, 1);
        QCOMPARE(b->feeds, 2);
        QCOMPARE(QByteArray(group.charsetName()), QByteArray("B"));
    }

    void highByteFilter_data()
    {
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("empty") << QByteArray() << QByteArray();
        QTest::newRow("leading ASCII run keeps its first two bytes")
            << QByteArray("abc\xA4\xA2") << QByteArray("ab\xA4\xA2");
        QTest::newRow("ASCII run after a high byte") << QByteArray("\xA4xyz\xA2 q") << QByteArray("\xA4xy\xA2 q");
        QTest::newRow("one ASCII byte stays apart from a run") << QByteArray("\xD7"
                                                                             "1\xD7"
                                                                             "11, 15\xD7"
                                                                             "11")
                                                               << QByteArray("\xD7"
                                                                             "1\xD7"
                                                                             "11\xD7"
                                                                             "11");
        QTest::newRow("only high bytes") << QByteArray("\x81\x82\x83") << QByteArray("\x81\x82\x83");
    }

    void highByteFilter()
    {
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, expected);
        HighByteRunFilter filter;
        QByteArray out(int(streamfilter::outputSize(input.size())), Qt::Uninitialized);
        const unsigned int length = filter.filter(input.constData(), input.size(), out.data());
        QCOMPARE(out.left(int(length)), expected);
    }

    void singleByteGroup_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("expected");
        for (const char *charset : {"windows-1251", "KOI8-R", "ISO-8859-5", "x-mac-cyrillic", "IBM866", "IBM855"}) {
            QTest::newRow(charset) << encoded(sample("ru"), charset) << QByteArray(charset);
        }
        // In lower case the two charsets that share those letters differ in
        // ya only; with a single ya both models reach certainty alike, and
        // it alone names the charset.
        QString lower = sample("ru").toLower();
        lower.replace(QStringLiteral("\u044f"), QStringLiteral("\u0430")).append(QStringLiteral(" \u043c\u043e\u044f"));
        QTest::newRow("x-mac-cyrillic, one ya") << encoded(lower, "x-mac-cyrillic") << QByteArray("x-mac-cyrillic");
        QTest::newRow("windows-1251, one ya") << encoded(lower, "windows-1251") << QByteArray("windows-1251");
        // Both the Russian and the Ukrainian model are sure of these few
        // words; only the Ukrainian one reads є and і as letters, not as
        // KOI8-R box drawing.
        QTest::newRow("uk KOI8-U, mostly ASCII")
            << encoded(QStringLiteral("lsmem є частиною пакунка util-linux, який можна отримати з Linux Kernel "
                                      "Archive <https://www.kernel.org/pub/linux/utils/util-linux/>."),
                       "KOI8-U")
            << QByteArray("KOI8-U");
        QTest::newRow("bg windows-1251") << encoded(sample("bg"), "windows-1251") << QByteArray("windows-1251");
        QTest::newRow("bg ISO-8859-5") << encoded(sample("bg"), "ISO-8859-5") << QByteArray("ISO-8859-5");
        QTest::newRow("ISO-8859-7") << encoded(sample("el"), "ISO-8859-7") << QByteArray("ISO-8859-7");
        QTest::newRow("windows-1255") << encoded(sample("he"), "windows-1255") << QByteArray("windows-1255");
        QTest::newRow("visual ISO-8859-8") << visualHebrew() << QByteArray("ISO-8859-8");
        // Latvian reads the same in windows-1257 and ISO-8859-13 but for the
        // quotes, and differently in ISO-8859-4 at every other letter: a
        // quote after many such letters still names the charset.
        const QString latvian = sample("lv").remove(QChar(0x201C)).remove(QChar(0x201D));
        QTest::newRow("lv ISO-8859-13, late quotes")
            << encoded(latvian + QStringLiteral(" “vārds”"), "ISO-8859-13") << QByteArray("ISO-8859-13");
        QTest::newRow("lv, no quotes") << encoded(latvian, "ISO-8859-13") << QByteArray("windows-1257");
    }

    void singleByteGroup()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, expected);
        csSBCSGroupProber group;
        group.feed(bytes.constData(), bytes.size());
        QVERIFY(group.confidence() > 0.5f);
        QCOMPARE(QByteArray(group.charsetName()), expected);
        // The same bytes in small chunks give the same answer.
        group.reset();
        for (int i = 0; i < bytes.size(); i += 7) {
            const QByteArray chunk = bytes.mid(i, 7);
            group.feed(chunk.constData(), chunk.size());
        }
        QCOMPARE(QByteArray(group.charsetName()), expected);
    }

    // Two Lithuanian words that a Croatian model in ISO-8859-2 reads as
    // well as the Lithuanian one (š as đ): the answer is a guess between two
    // readings. A tie that the telling bytes break, or that reads alike,
    // is none.
    void answerShareAmongTies_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<float>("share");
        QTest::newRow("two readings") << encoded(QStringLiteral("skaičiaus dešimtainis"), "windows-1257") << 0.5f;
        QTest::newRow("uk KOI8-U, telling bytes")
            << encoded(QStringLiteral("lsmem є частиною пакунка util-linux, який можна отримати"), "KOI8-U") << 1.0f;
        QTest::newRow("ru, no tie") << encoded(sample("ru"), "KOI8-R") << 1.0f;
    }

    void answerShareAmongTies()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(float, share);
        csSBCSGroupProber group;
        group.feed(bytes.constData(), bytes.size());
        QCOMPARE(group.answerShareAmongTies(), share);
    }

    void singleByteGroupReadsEveryLanguage_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("charset");
        QTest::addColumn<VelEncodingProber::ProberType>("family");
        for (const LanguageCharset &row : LanguageCharsets) {
            const QString text = writerForm(row.lang, row.charset);
            QTest::addRow("%s %s", row.lang, row.charset)
                << encoded(text, row.charset) << QByteArray(row.charset) << row.family;
        }
    }

    void singleByteGroupReadsEveryLanguage()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, charset);
        csSBCSGroupProber group;
        group.feed(bytes.constData(), bytes.size());
        QVERIFY2(group.confidence() > 0.5f, qPrintable(QString::number(group.confidence())));
        QVERIFY2(readsTheSame(bytes, charset, group.charsetName()), group.charsetName());
        group.reset();
        for (int i = 0; i < bytes.size(); i += 7) {
            const QByteArray chunk = bytes.mid(i, 7);
            group.feed(chunk.constData(), chunk.size());
        }
        QVERIFY2(readsTheSame(bytes, charset, group.charsetName()), group.charsetName());
        // The public prober finds it as well, looking for every charset or
        // for the family's.
        QFETCH(VelEncodingProber::ProberType, family);
        for (const VelEncodingProber::ProberType type : {VelEncodingProber::Universal, family}) {
            VelEncodingProber prober(type);
            prober.feed(bytes);
            QVERIFY2(readsTheSame(bytes, charset, prober.encoding()), prober.encoding().constData());
            QVERIFY(prober.confidence() > 0.5f);
        }
    }

    // The Latin-1 prober alone cannot be sure of anything; backed by a
    // Western model that fits, windows-1252 text is answered surely, while
    // Central European text the Latin-1 prober also finds plausible keeps
    // its own answer.
    void westernTextIsAnsweredSurely_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("charset");
        QTest::addColumn<bool>("sure");
        for (const char *lang : {"fr", "de", "es", "pt"}) {
            QTest::addRow("%s", lang) << encoded(writerForm(lang), "windows-1252") << QByteArray("windows-1252")
                                      << true;
        }
        QTest::newRow("hu") << encoded(writerForm("hu"), "ISO-8859-2") << QByteArray("ISO-8859-2") << false;
    }

    void westernTextIsAnsweredSurely()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, charset);
        QFETCH(bool, sure);
        VelEncodingProber prober(VelEncodingProber::Universal);
        prober.feed(bytes);
        QVERIFY2(readsTheSame(bytes, charset, prober.encoding()), prober.encoding().constData());
        if (sure) {
            QVERIFY2(prober.confidence() >= 0.9f, qPrintable(QString::number(prober.confidence())));
        }
    }

    // A family's type builds its own rows only, addressed by charset name.
    void familyTypeBuildsItsOwnRows_data()
    {
        QTest::addColumn<QByteArray>("charset");
        QTest::addColumn<VelEncodingProber::ProberType>("family");
        const std::pair<const char *, VelEncodingProber::ProberType> rows[] = {
            {"KOI8-R", VelEncodingProber::Cyrillic},
            {"KOI8-U", VelEncodingProber::Cyrillic},
            {"windows-1253", VelEncodingProber::Greek},
            {"windows-1255", VelEncodingProber::Hebrew},
            {"windows-1252", VelEncodingProber::WesternEuropean},
            {"windows-1250", VelEncodingProber::CentralEuropean},
            {"ISO-8859-16", VelEncodingProber::CentralEuropean},
            {"windows-1258", VelEncodingProber::Universal},
            {"ISO-8859-13", VelEncodingProber::Baltic},
            {"ISO-8859-9", VelEncodingProber::Turkish},
            {"windows-1256", VelEncodingProber::Arabic},
            {"TIS-620", VelEncodingProber::Thai},
        };
        for (const auto &row : rows) {
            QTest::newRow(row.first) << QByteArray(row.first) << row.second;
        }
    }

    void familyTypeBuildsItsOwnRows()
    {
        QFETCH(QByteArray, charset);
        QFETCH(VelEncodingProber::ProberType, family);
        QVERIFY(csSBCSGroupProber(VelEncodingProber::Universal).member(charset));
        for (const VelEncodingProber::ProberType type : SingleByteFamilies) {
            const csSBCSGroupProber group(type);
            QCOMPARE(group.member(charset) != nullptr, type == family);
        }
    }

    // Text of one family never gets that charset from another family's type.
    void familyTypeLeavesOtherFamilies_data() { singleByteGroupReadsEveryLanguage_data(); }

    void familyTypeLeavesOtherFamilies()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, charset);
        QFETCH(VelEncodingProber::ProberType, family);
        for (const VelEncodingProber::ProberType type : SingleByteFamilies) {
            if (type == family) {
                continue;
            }
            VelEncodingProber prober(type);
            prober.feed(bytes);
            QVERIFY2(prober.encoding() != charset, qPrintable(VelEncodingProber::nameForProberType(type)));
        }
    }

    // Nor does an East Asian family answer a charset of another one.
    void eastAsianFamilyLeavesOtherFamilies_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("charset");
        QTest::addColumn<VelEncodingProber::ProberType>("family");
        const struct
        {
            const char *text;
            const char *charset;
            VelEncodingProber::ProberType family;
        } rows[] = {
            {"ja", "Shift_JIS", VelEncodingProber::Japanese},
            {"ja", "EUC-JP", VelEncodingProber::Japanese},
            {"zh_CN", "gb18030", VelEncodingProber::ChineseSimplified},
            {"zh_TW", "Big5", VelEncodingProber::ChineseSimplified}, // one group for both
            {"ko", "EUC-KR", VelEncodingProber::Korean},
        };
        for (const auto &row : rows) {
            QFile file(QStringLiteral(ZANTH_TEST_DATA_DIR "/%1.txt").arg(QLatin1String(row.text)));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QTest::newRow(row.charset) << encoded(QString::fromUtf8(file.readAll()), row.charset)
                                       << QByteArray(row.charset) << row.family;
        }
    }

    void eastAsianFamilyLeavesOtherFamilies()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, charset);
        QFETCH(VelEncodingProber::ProberType, family);
        for (const auto type :
             {VelEncodingProber::ChineseSimplified, VelEncodingProber::Japanese, VelEncodingProber::Korean}) {
            if (type == family) {
                continue;
            }
            VelEncodingProber prober(type);
            prober.feed(bytes);
            QVERIFY2(prober.encoding() != charset, qPrintable(VelEncodingProber::nameForProberType(type)));
        }
    }

    // The two Greek charsets differ in the byte of capital alpha with tonos
    // only; text long enough to settle a model in one chunk must still be
    // named by that byte.
    void greekCharsetNamedByTheDifferingLetter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("charset");
        QTest::addColumn<QByteArray>("expected");
        const QString body = sample("el").repeated(3);
        const QString alpha = QStringLiteral("\u0386\u03bd\u03bf\u03b9\u03b3\u03bc\u03b1 ");
        // Elision: a right quote after a letter is no capital alpha.
        const QString elision = QStringLiteral("\u03b1\u03c0\u2019 \u03c4\u03bf ");
        QTest::newRow("windows-1253, short")
            << alpha + body.left(300) << QByteArray("windows-1253") << QByteArray("windows-1253");
        QTest::newRow("windows-1253, settles")
            << alpha + body << QByteArray("windows-1253") << QByteArray("windows-1253");
        QTest::newRow("ISO-8859-7, settles") << alpha + body << QByteArray("ISO-8859-7") << QByteArray("ISO-8859-7");
        QTest::newRow("ISO-8859-7, elision")
            << elision.repeated(3) + body << QByteArray("ISO-8859-7") << QByteArray("ISO-8859-7");
        // The same bytes in both: the first Greek model answers.
        QTest::newRow("no differing letter") << body << QByteArray("windows-1253") << QByteArray("ISO-8859-7");
    }

    void greekCharsetNamedByTheDifferingLetter()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, charset);
        QFETCH(QByteArray, expected);
        const QByteArray bytes = encoded(text, charset.constData());
        csSBCSGroupProber group;
        group.feed(bytes.constData(), bytes.size());
        QCOMPARE(QByteArray(group.charsetName()), expected);
        group.reset();
        for (int i = 0; i < bytes.size(); i += 5) {
            const QByteArray chunk = bytes.mid(i, 5);
            group.feed(chunk.constData(), chunk.size());
        }
        QCOMPARE(QByteArray(group.charsetName()), expected);
    }

    // Once the Greek rows are sure and only the name is open, the rows stop
    // and the name-giver alone reads on: a capital alpha with tonos that
    // comes later still names windows-1253.
    void namingReadsOnOnceTheRowsAreSure()
    {
        const QByteArray sure = encoded(sample("el").repeated(6), "windows-1253");
        const QByteArray late =
            encoded(QStringLiteral(" \u0386\u03bd\u03bf\u03b9\u03b3\u03bc\u03b1 ") + sample("el"), "windows-1253");
        csSBCSGroupProber group;
        group.feed(sure.constData(), sure.size());
        QVERIFY(group.naming());
        QCOMPARE(group.state(), Detecting);
        QCOMPARE(QByteArray(group.charsetName()), QByteArray("ISO-8859-7"));
        group.feed(late.constData(), late.size());
        QCOMPARE(QByteArray(group.charsetName()), QByteArray("windows-1253"));
        group.reset();
        QVERIFY(!group.naming());
    }

    void singleByteGroupIgnoresAsciiWords()
    {
        csSBCSGroupProber group;
        const QByteArray ascii = QByteArrayLiteral("only plain words, 42 of them; nothing else");
        QCOMPARE(group.feed(ascii.constData(), ascii.size()), Detecting);
        // Nothing reached the members: the Unicode member would have
        // settled on UTF-8 bytes otherwise, and no model counted a pair.
        for (int i = 0; i < group.members().count(); ++i) {
            QCOMPARE(group.members().member(i)->state(), Detecting);
        }
        QCOMPARE(group.member("windows-1251")->confidence(), 0.01f);
    }

    void singleByteRowStopsAtAnImpossibleByte_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QByteArray>("charset");
        QTest::addColumn<bool>("stops");
        const QByteArray hebrew = QByteArrayLiteral("\xf9\xec\xe5\xed \xf2\xe5\xec\xed");
        const QByteArray czech = QByteArrayLiteral("p\xf8\xedli\xb9 \xbelu\xbbou\xe8k\xfd k\xf9\xf2");
        QTest::newRow("Hebrew") << hebrew << QByteArray("windows-1255") << false;
        QTest::newRow("undefined in windows-1255") << hebrew + " \xff" << QByteArray("windows-1255") << true;
        QTest::newRow("Czech") << czech << QByteArray("ISO-8859-2") << false;
        QTest::newRow("C1 control in ISO-8859-2") << czech + " \x96" << QByteArray("ISO-8859-2") << true;
        QTest::newRow("dash in windows-1250") << czech + " \x96" << QByteArray("windows-1250") << false;
        QTest::newRow("undefined in windows-1252") << QByteArray("caf\xe9 \x81") << QByteArray("windows-1252") << true;
    }

    void singleByteRowStopsAtAnImpossibleByte()
    {
        QFETCH(QByteArray, text);
        QFETCH(QByteArray, charset);
        QFETCH(bool, stops);
        csSBCSGroupProber group;
        group.feed(text.constData(), text.size());
        const csCharSetProber *row = group.member(charset.constData());
        QVERIFY(row);
        for (int i = 0; i < group.members().count(); ++i) {
            if (group.members().member(i) == row) {
                QCOMPARE(!group.members().isActive(i), stops);
                return;
            }
        }
        QFAIL("the row is no member");
    }

    void unicodeFindsUtf16WithMark_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("BE with mark, short") << QByteArray("\xFE\xFF\x00\x41\x00\x42", 6) << QByteArray("UTF-16BE");
        QTest::newRow("BE with mark, text")
            << utf16(QStringLiteral("Hello, UTF-16 world"), false, true) << QByteArray("UTF-16BE");
    }

    void unicodeFindsUtf16WithMark()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QByteArray, expected);
        UnicodeGroupProber prober;
        QCOMPARE(prober.feed(bytes.constData(), bytes.size()), Found);
        QCOMPARE(QByteArray(prober.charsetName()), expected);
        QCOMPARE(prober.confidence(), 0.99f);
    }

    void unicodeInvalidUtf8IsRejected()
    {
        UnicodeGroupProber prober;
        const QByteArray bytes("\xC3\x28 not UTF-8 at all, and odd");
        QCOMPARE(prober.feed(bytes.constData(), bytes.size()), Rejected);
    }

    // The byte order kept by the UTF-16 pruning follows the whole chunk,
    // not its first code unit.
    void unicodeKeepsTheByteOrderOfTheText_data()
    {
        QTest::addColumn<QString>("text");
        const QString japanese = QStringLiteral("\u30d5\u30a1\u30a4\u30eb File \u3092\u958b\u304f: Ctrl+O. ");
        QTest::newRow("Cyrillic capital first") << sample("ru");
        QTest::newRow("CJK first") << japanese.repeated(8);
        QTest::newRow("ASCII first") << QStringLiteral("Writer: ") + sample("ru");
        // Only the line ends give small bytes: too few for the share of
        // small bytes, but every NUL sits at the same parity.
        // No ASCII at all: the high bytes of one script repeat at one
        // parity.
        QTest::newRow("Han without ASCII") << QStringLiteral("\u6587\u4ef6\u7f16\u8f91\u5668\u662f\u4e00\u4e2a\u7528"
                                                             "\u4e8e\u7f16\u5199\u6587\u5b57\u7684\u7a0b\u5e8f\uff0c")
                                                  .repeated(4);
        QTest::newRow("Thai without ASCII") << QStringLiteral("\u0e20\u0e32\u0e29\u0e32\u0e44\u0e17\u0e22\u0e40\u0e1b"
                                                              "\u0e47\u0e19\u0e20\u0e32\u0e29\u0e32\u0e17\u0e35\u0e48")
                                                   .repeated(4);
        QTest::newRow("Cyrillic without ASCII")
            << sample("ru").remove(QRegularExpression(QStringLiteral("[\\x00-\\x7F]")));
        // A space every few syllables: Hangul counts beside the spaces.
        QTest::newRow("Korean") << QStringLiteral("그라데이션을 이렇게 대화식으로 정의하십시오\n"
                                                  "마우스를 사용하여 그리기 개체의 투명도 및 그라디언트의 속성을 "
                                                  "조절할 수 있습니다.\n그리기 개체의 그라디언트 조정:\n"
                                                  "그라디언트를 수정할 그리기 개체를 선택합니다.\n")
                                       .repeated(2);
        QTest::newRow("CJK lines without Latin letters")
            << QStringLiteral("\u30d5\u30a1\u30a4\u30eb\u3092\u958b\u3044\u3066\u7de8\u96c6\u3057\u307e\u3059\n")
                   .repeated(40);
    }

    void unicodeKeepsTheByteOrderOfTheText()
    {
        QFETCH(QString, text);
        for (const bool littleEndian : {true, false}) {
            UnicodeGroupProber prober;
            const QByteArray bytes = utf16(text, littleEndian, false);
            // Long enough text of an alphabet proves UTF-16 at a decision point.
            QVERIFY(prober.feed(bytes.constData(), bytes.size()) != Rejected);
            QCOMPARE(QByteArray(prober.charsetName()), QByteArray(littleEndian ? "UTF-16LE" : "UTF-16BE"));
            // Han alone leaves room for the East Asian multi-byte probers.
            QVERIFY2(prober.confidence() >= 0.95f, qPrintable(QString::number(prober.confidence())));
        }
    }

    // Text of other charsets whose bytes look like Hangul or an alphabet at
    // one parity is not answered UTF-16.
    void unicodeLeavesOtherCharsetsAlone_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QFile korean(QStringLiteral(ZANTH_TEST_DATA_DIR "/ko.txt"));
        QVERIFY(korean.open(QIODevice::ReadOnly));
        const QString ko = QString::fromUtf8(korean.readAll());
        QTest::newRow("Korean UTF-8") << ko.toUtf8();
        QTest::newRow("Korean EUC-KR") << encoded(ko, "EUC-KR");
        QTest::newRow("Russian UTF-8") << sample("ru").toUtf8();
        QTest::newRow("Persian windows-1256") << encoded(writerForm("fa"), "windows-1256");
        QTest::newRow("Arabic windows-1256") << encoded(sample("ar"), "windows-1256");
        // Letters before spaces, and spaces in pairs, at one parity.
        QTest::newRow("Ukrainian KOI8-U, table markup")
            << encoded(QStringLiteral("код виходу або сигнал T}:T{   T}:T{ X T}:T{ X T}:T{   T}:T{   T}:T{   T}:T{"
                                      "   T} T{\nПроблемний код виходу T}:T{   T}:T{ X T}:T{   T}:T{ X T}:T{   "
                                      "T}:T{   T}:T{   T} T{ Проблемний сигнал T}:T{   T}:T{ "),
                       "KOI8-U");
    }

    void unicodeLeavesOtherCharsetsAlone()
    {
        QFETCH(QByteArray, bytes);
        for (int chunk : {int(bytes.size()), 7}) {
            VelEncodingProber prober(VelEncodingProber::Universal);
            for (int i = 0; i < bytes.size(); i += chunk) {
                prober.feed(bytes.mid(i, chunk));
            }
            QVERIFY2(!prober.encoding().startsWith("UTF-16"), prober.encoding().constData());
        }
    }

    // The UTF-16 pruning decision belongs to each prober, so a document's
    // answer does not depend on what was probed before it, by another
    // prober or by the same one before a reset.
    void unicodeAnswerIndependentOfHistory()
    {
        const QString text = QStringLiteral("Grüße aus Köln, naïve café, mañana. ") + sample("ru").left(200);
        const QList<QByteArray> docs = {
            QByteArray("caf\xE9 au lait, cr\xE8me br\xFBl\xE9"), // Latin-1
            utf16(text, true, false),
            utf16(text, false, false),
            utf16(text, false, true),
            text.toUtf8(),
        };
        QList<Answer> alone;
        for (const QByteArray &doc : docs) {
            UnicodeGroupProber prober;
            alone.append(probe(prober, doc));
        }
        QCOMPARE(alone.at(2).name, QByteArray("UTF-16BE"));
        QCOMPARE(alone.at(3).state, Found);
        QCOMPARE(alone.at(4).name, QByteArray("UTF-8"));
        for (int first = 0; first < docs.size(); ++first) {
            UnicodeGroupProber reused;
            probe(reused, docs.at(first));
            for (int second = 0; second < docs.size(); ++second) {
                UnicodeGroupProber other;
                probe(other, docs.at(first));
                UnicodeGroupProber fresh;
                QVERIFY(probe(fresh, docs.at(second)) == alone.at(second));
                reused.reset();
                QVERIFY2(probe(reused, docs.at(second)) == alone.at(second),
                         qPrintable(QStringLiteral("%1 after %2").arg(second).arg(first)));
            }
        }
    }

    void unicodeUtf8ConfidenceGrowsWithCharacters_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<float>("minimum");
        QTest::addColumn<float>("maximum");
        QTest::newRow("ASCII only") << QStringLiteral("plain words only") << 0.0f << 0.0f;
        QTest::newRow("one character") << QStringLiteral("caf\u00e9 au lait") << 0.5f << 0.5f;
        QTest::newRow("three characters") << QStringLiteral("cr\u00e8me br\u00fbl\u00e9e") << 0.86f << 0.87f;
        QTest::newRow("ten characters") << QStringLiteral(
            "\u00e9\u00e8\u00ea\u00eb\u00e0\u00e2\u00e4\u00f4\u00f6\u00fc")
                                        << 0.99f << 0.99f;
        QTest::newRow("many characters") << sample("ru").left(200) << 0.99f << 0.99f;
    }

    void unicodeUtf8ConfidenceGrowsWithCharacters()
    {
        QFETCH(QString, text);
        QFETCH(float, minimum);
        QFETCH(float, maximum);
        UnicodeGroupProber prober;
        const QByteArray bytes = text.toUtf8();
        // Many valid characters prove UTF-8 at a decision point.
        const ProbingState st = prober.feed(bytes.constData(), bytes.size());
        QCOMPARE(st, bytes.size() >= 256 ? Found : Detecting);
        QVERIFY2(prober.confidence() >= minimum && prober.confidence() <= maximum,
                 qPrintable(QString::number(prober.confidence())));
        // An invalid sequence ends the UTF-8 evidence.
        prober.feed("\xC3\x28", 2);
        QVERIFY(prober.confidence() == 0.0f || prober.state() == Found);
    }

    void unicodeShortChunksAreFed()
    {
        // One-byte chunks are examined like longer ones instead of
        // rejecting the text.
        const QByteArray doc = QStringLiteral("Привет, мир").toUtf8();
        UnicodeGroupProber prober;
        ProbingState st = Rejected;
        for (char c : doc) {
            st = prober.feed(&c, 1);
        }
        QCOMPARE(st, Detecting);
        QCOMPARE(QByteArray(prober.charsetName()), QByteArray("UTF-8"));
    }
};

QTEST_GUILESS_MAIN(GroupProberTest)
#include "grouptest.moc"
