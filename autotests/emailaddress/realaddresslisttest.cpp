// SPDX-License-Identifier: LGPL-2.0-or-later
// Real-world address headers from data/realaddresses.json, made by
// tools/make_address_fixtures.py, with the results reviewed there.
#include "velemailaddress.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <utility>

using namespace VelEmailAddress;

namespace
{

// QString's == treats null and empty as equal, so a JSON null in the fixture matches either.
QString nullable(const QJsonValue &value)
{
    return value.isNull() ? QString() : value.toString();
}

// A value that is not an array gives an empty list; an element that is not a string becomes an
// empty one, so the count still matches.
QStringList toStringList(const QJsonValue &value)
{
    QStringList list;
    const QJsonArray array = value.toArray();
    for (const QJsonValue &v : array) {
        list.append(v.toString());
    }
    return list;
}

// The fixture holds the results under Qt 5. Qt 6 converts domains by UTS #46
// (IDNA 2008) where Qt 5 follows IDNA 2003, which rejects characters newer
// than Unicode 3.2; these are the results Qt 6 gives instead.
struct Qt6Result
{
    const char *header;
    const char *field;
    const char16_t *value;
};
// Of these five letters only U+04CF is newer than Unicode 3.2, which is enough for Qt 5 to reject
// the domain.
const Qt6Result qt6Results[] = {
    {"info@xn--80ak6aa92e.com", "normalizeAddressesAndDecodeIdn", u"info@\u0430\u0440\u0440\u04cf\u0435.com"},
};

// An override needs both header and field to match, so the encoded result for the same header
// still comes from the fixture.
QString expected(const QJsonObject &testCase, const char *field)
{
    if (QT_VERSION_MAJOR >= 6) {
        const QString header = testCase.value(QStringLiteral("header")).toString();
        for (const Qt6Result &r : qt6Results) {
            if (header == QLatin1String(r.header) && qstrcmp(field, r.field) == 0) {
                return QString::fromUtf16(r.value);
            }
        }
    }
    return testCase.value(QLatin1String(field)).toString();
}

} // namespace

// QTest runs initTestCase() first, then headers_data() to build the rows from m_cases, then
// headers() once for each row.
class RealAddressListTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        QFile file(QStringLiteral(ZANTH_TEST_DATA_DIR "/realaddresses.json"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QJsonParseError error;
        const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &error);
        QCOMPARE(error.error, QJsonParseError::NoError);
        m_cases = doc.object().value(QStringLiteral("cases")).toArray();
        // A missing or mistyped "cases" turns into an empty array without a parse error; this
        // check catches it. 20 cases fail, 21 pass.
        QVERIFY(m_cases.size() > 20);
    }

    void headers_data()
    {
        QTest::addColumn<QJsonObject>("testCase");
        int index = 0;
        // Without as_const the loop would take mutable iterators, which may detach the array.
        for (const QJsonValue &value : std::as_const(m_cases)) {
            const QJsonObject testCase = value.toObject();
            // The running index keeps row names distinct even when two cases have the same header.
            QTest::addRow("%d: %s", index++, qPrintable(testCase.value(QStringLiteral("header")).toString()))
                << testCase;
        }
    }

    void headers()
    {
        QFETCH(QJsonObject, testCase);
        const QString header = testCase.value(QStringLiteral("header")).toString();

        const QStringList entries = splitAddressList(header);
        QCOMPARE(entries, toStringList(testCase.value(QStringLiteral("splitAddressList"))));

        const QJsonArray expectedEntries = testCase.value(QStringLiteral("entries")).toArray();
        // Entries are paired by index below, so both lists must have the same length first.
        QCOMPARE(expectedEntries.size(), entries.size());
        for (int i = 0; i < entries.size(); ++i) {
            const QString &entry = entries.at(i);
            // Hides the function expected() inside the loop; the calls to it stand after the loop.
            const QJsonObject expected = expectedEntries.at(i).toObject();

            const QJsonObject split = expected.value(QStringLiteral("splitAddress")).toObject();
            QString displayName, addrSpec, comment;
            const EmailParseResult result = splitAddress(entry, displayName, addrSpec, comment);
            // The fixture stores enum values as numbers, so renumbering EmailParseResult
            // invalidates it.
            QCOMPARE(int(result), split.value(QStringLiteral("result")).toInt());
            // For a rejected entry only the result code is compared, not the three output strings.
            if (result == AddressValid) {
                QCOMPARE(displayName, nullable(split.value(QStringLiteral("displayName"))));
                QCOMPARE(addrSpec, nullable(split.value(QStringLiteral("addrSpec"))));
                QCOMPARE(comment, nullable(split.value(QStringLiteral("comment"))));
            }

            QCOMPARE(int(isValidAddress(entry)), expected.value(QStringLiteral("isValidAddress")).toInt());

            const QJsonObject extracted = expected.value(QStringLiteral("extractEmailAddressAndName")).toObject();
            QString mail, name;
            QCOMPARE(extractEmailAddressAndName(entry, mail, name), extracted.value(QStringLiteral("result")).toBool());
            // Unlike the parts above, mail and name are compared even when the extraction returns
            // false.
            QCOMPARE(mail, extracted.value(QStringLiteral("mail")).toString());
            QCOMPARE(name, extracted.value(QStringLiteral("name")).toString());
        }

        // Both functions get the whole header, not the split entries.
        QCOMPARE(normalizeAddressesAndDecodeIdn(header), expected(testCase, "normalizeAddressesAndDecodeIdn"));
        QCOMPARE(normalizeAddressesAndEncodeIdn(header), expected(testCase, "normalizeAddressesAndEncodeIdn"));
    }

private:
    QJsonArray m_cases;
};

QTEST_GUILESS_MAIN(RealAddressListTest)
#include "realaddresslisttest.moc"
