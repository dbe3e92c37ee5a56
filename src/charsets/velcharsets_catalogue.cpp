// SPDX-License-Identifier: LGPL-2.0-or-later
#include "velcharsets.h"
#include "velcharsets_p.h"

#include "familynames_p.h"

#include <QCoreApplication>

#include <algorithm>
#include <iterator>

namespace
{

using Script = Zanth::FamilyNames::Name;
using namespace Zanth::FamilyNames;

// Holds the fixed table of offered encodings, each tied to a script, and answers queries from it:
// plain names, translated descriptions, the way back from a description to a name, and lists
// grouped by script. The table is constant and each query walks it from the top, so its order
// decides the order of the groups, while the two name lists are sorted. Only the grouped list is
// cached, behind a mutex.
struct CatalogueRow
{
    const char *encoding;
    const Script &script;
};

// Rows of one script need not be adjacent; grouping collects them under the
// script's first appearance.
const CatalogueRow catalogue[] = {
    {"ISO 8859-1", WesternEuropean},
    {"ISO 8859-15", WesternEuropean},
    {"ISO 8859-14", WesternEuropean},
    {"cp 1252", WesternEuropean},
    {"IBM850", WesternEuropean},
    {"ISO 8859-2", CentralEuropean},
    {"ISO 8859-3", CentralEuropean},
    {"ISO 8859-4", Baltic},
    {"ISO 8859-13", Baltic},
    {"ISO 8859-16", SouthEasternEurope},
    {"cp 1250", CentralEuropean},
    {"cp 1254", Turkish},
    {"cp 1257", Baltic},
    {"KOI8-R", Cyrillic},
    {"ISO 8859-5", Cyrillic},
    {"cp 1251", Cyrillic},
    {"KOI8-U", Cyrillic},
    {"IBM866", Cyrillic},
    {"Big5", ChineseTraditional},
    {"Big5-HKSCS", ChineseTraditional},
    {"GB18030", ChineseSimplified},
    {"GBK", ChineseSimplified},
    {"GB2312", ChineseSimplified},
    {"EUC-KR", Korean},
    {"windows-949", Korean},
    {"sjis", Japanese},
    {"ISO-2022-JP", Japanese},
    {"EUC-JP", Japanese},
    {"ISO 8859-7", Greek},
    {"cp 1253", Greek},
    {"ISO 8859-6", Arabic},
    {"cp 1256", Arabic},
    {"ISO 8859-8", Hebrew},
    {"ISO 8859-8-I", Hebrew},
    {"cp 1255", Hebrew},
    {"ISO 8859-9", Turkish},
    {"TIS620", Thai},
    {"ISO 8859-11", Thai},
    {"UTF-8", Unicode},
    {"UTF-16", Unicode},
    {"utf7", Unicode},
    {"ucs2", Unicode},
    {"ISO 10646-UCS-2", Unicode},
    {"windows-1258", Other},
    {"IBM874", Other},
    {"TSCII", Other},
};

QString translatedScript(const CatalogueRow &row)
{
    return translated(row.script);
}

} // namespace

QStringList VelCharsets::availableEncodingNames() const
{
    QStringList names;
    names.reserve(int(std::size(catalogue)));
    for (const CatalogueRow &row : catalogue) {
        names.append(QString::fromUtf8(row.encoding));
    }
    // Compares code units, so capitals come before small letters: "UTF-8" is listed ahead of "cp
    // 1250".
    names.sort(Qt::CaseSensitive);
    return names;
}

QStringList VelCharsets::descriptiveEncodingNames() const
{
    QStringList descriptions;
    descriptions.reserve(int(std::size(catalogue)));
    for (const CatalogueRow &row : catalogue) {
        // Both values go into one arg() call, which substitutes them in a single pass; a "%"
        // sequence inside the translated script is not taken for a placeholder.
        descriptions.append(QCoreApplication::translate("VelCharsets", "%1 ( %2 )",
                                                        "@item Text encoding: %1 character set, %2 encoding")
                                .arg(translatedScript(row), QString::fromUtf8(row.encoding)));
    }
    // Sorts by the translated text, so the order depends on the language and an index here does
    // not match one in availableEncodingNames().
    descriptions.sort(Qt::CaseSensitive);
    return descriptions;
}

// The match is exact and case-sensitive: "UTF-8" finds its row, while "utf-8" falls through to the
// "Other encoding" text. In the untranslated patterns the name stands in the last parentheses,
// where encodingForName() looks for it.
QString VelCharsets::descriptionForEncoding(const QString &encodingName) const
{
    const QByteArray wanted = encodingName.toUtf8();
    for (const CatalogueRow &row : catalogue) {
        if (wanted == row.encoding) {
            return QCoreApplication::translate("VelCharsets", "%1 ( %2 )", "@item %1 character set, %2 encoding")
                .arg(translatedScript(row), encodingName);
        }
    }
    return QCoreApplication::translate("VelCharsets", "Other encoding (%1)", "@item").arg(encodingName);
}

QString VelCharsets::encodingForName(const QString &descriptiveName) const
{
    // Searching from the end passes over parentheses earlier in the text, such as in a script
    // name. "Unicode ( UTF-8 )" leaves " UTF-8 )" after the cut and finally "UTF-8"; text without
    // "(" is taken as a bare name.
    const int open = descriptiveName.lastIndexOf(QLatin1Char('('));
    if (open < 0) {
        return descriptiveName.trimmed();
    }
    const QString inside = descriptiveName.mid(open + 1);
    const int close = inside.lastIndexOf(QLatin1Char(')'));
    if (close < 0) {
        return inside;
    }
    return inside.left(close).trimmed();
}

QList<VelCharsetsPrivate::CatalogueEntry> VelCharsetsPrivate::catalogueEntries()
{
    QList<CatalogueEntry> entries;
    for (const CatalogueRow &row : catalogue) {
        // Passes on the untranslated source text of the script, in table order.
        entries.append(CatalogueEntry {row.encoding, row.script.source});
    }
    return entries;
}

QList<QStringList> VelCharsetsPrivate::encodingsByScript()
{
    // Held through the check, the fill and the copy made for the return value, so no caller of
    // this method sees a half-built list. The script names stay as translated when the cache was
    // filled.
    std::lock_guard<std::mutex> locker(cacheMutex);
    if (encodingsByScriptCache.isEmpty()) {
        for (const CatalogueRow &row : catalogue) {
            const QString script = translatedScript(row);
            const QString encoding = QString::fromUtf8(row.encoding);
            // Groups are matched by their first element, the translated script, so scripts with
            // equal translations share a group. "ISO 8859-9" thus joins the Turkish group that "cp
            // 1254" opened many rows earlier. Each list is created with two elements, so first()
            // always has one to return.
            auto group = std::find_if(encodingsByScriptCache.begin(), encodingsByScriptCache.end(),
                                      [&script](const QStringList &list) { return list.first() == script; });
            if (group != encodingsByScriptCache.end()) {
                group->append(encoding);
            } else {
                encodingsByScriptCache.append(QStringList {script, encoding});
            }
        }
    }
    return encodingsByScriptCache;
}
