// SPDX-License-Identifier: LGPL-2.0-or-later
// Every command of the zanth tool comes with what adding one asks for: a
// row in the tool test's data tables, a line in the README's tool section,
// and its texts translated in every catalogue.
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <QXmlStreamReader>

#include <utility>

namespace
{

// The paths are relative to ZANTH_SOURCE_DIR. The same constants are printed in the failure
// messages, so a moved file needs a change here and nowhere else in this test.
const char commandTable[] = "apps/zanth/main.cpp";
const char toolTest[] = "autotests/apps/zanthtooltest.cpp";
const char readme[] = "README.md";

// A file that cannot be read gives an empty string rather than an error, so it shows up later as
// an empty command table or as commands without a row or a description.
QString sourceText(const QString &relative)
{
    QFile file(QStringLiteral(ZANTH_SOURCE_DIR "/") + relative);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The part of @p text from @p begin up to @p end (or its end).
QString between(const QString &text, const QString &begin, const QString &end)
{
    const int from = text.indexOf(begin);
    if (from < 0) {
        return QString();
    }
    // The search for the end starts behind the begin marker, so the marker cannot match inside it.
    // The result still includes the begin marker. With no end marker, the length -1 makes mid()
    // return the rest of the text.
    const int to = text.indexOf(end, from + begin.size());
    return text.mid(from, to < 0 ? -1 : to - from);
}

QStringList captures(const QString &text, const QString &pattern, int group = 1)
{
    QStringList found;
    auto match = QRegularExpression(pattern).globalMatch(text);
    while (match.hasNext()) {
        found.append(match.next().captured(group));
    }
    return found;
}

struct Command
{
    QString name;
    QString summary;
};

// The rows of commands[]: name and the untranslated one-line summary.
QList<Command> commands()
{
    const QString table =
        between(sourceText(QLatin1String(commandTable)), QStringLiteral("commands[] = {"), QStringLiteral("\n};"));
    // A row has to keep its summary in one string literal without a double quote: the pattern
    // reads up to the next quote and then wants the closing parenthesis. A row written otherwise
    // is skipped.
    const QRegularExpression row(
        QStringLiteral("\\{\"([a-z0-9-]+)\",\\s*QT_TRANSLATE_NOOP\\(\"zanth\",\\s*\"([^\"]*)\"\\)"));
    QList<Command> found;
    auto match = row.globalMatch(table);
    while (match.hasNext()) {
        const QRegularExpressionMatch m = match.next();
        found.append({m.captured(1), m.captured(2)});
    }
    return found;
}

// Source texts of the tool's context with a finished translation, and
// those without one, in one catalogue.
void readCatalogue(const QString &path, QStringList &translated, QStringList &unfinished)
{
    // Both lists are appended to, so the caller passes fresh ones. An unreadable catalogue leaves
    // them empty, and the test then reports each command's summary as untranslated.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return;
    }
    QXmlStreamReader xml(&file);
    QString context;
    QString source;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) {
            continue;
        }
        // The reader keeps the last context name and source text it saw, because a catalogue gives
        // them before the translation they belong to.
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("source")) {
            source = xml.readElementText();
        } else if (xml.name() == QLatin1String("translation") && context == QLatin1String("zanth")) {
            const QString type = xml.attributes().value(QLatin1String("type")).toString();
            // Entries marked like this belong to texts the sources no longer use, so they count
            // neither as done nor as open.
            if (type == QLatin1String("vanished") || type == QLatin1String("obsolete")) {
                continue;
            }
            // Plural translations sit in child elements, which readElementText() would treat as an
            // error by default. A translation is finished when it has text and no type attribute.
            const QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            (type.isEmpty() && !text.isEmpty() ? translated : unfinished).append(source);
        }
    }
}

} // namespace

class ToolRecipeTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void everyCommandHasItsCompanions()
    {
        const QList<Command> table = commands();
        // Without this check an empty table would let the loops below pass without testing a
        // single command.
        QVERIFY2(!table.isEmpty(), commandTable);

        // Rows of commands_data() or of a command's own table.
        const QStringList tested =
            captures(sourceText(QLatin1String(toolTest)), QStringLiteral("QStringList\\s*\\{\\s*\"([a-z0-9-]+)\""));
        QStringList documented;
        const QString toolSection =
            between(sourceText(QLatin1String(readme)), QStringLiteral("## The `zanth` tool"), QStringLiteral("\n## "));
        // One mention can cover several commands: "zanth encode|decode" is captured as
        // "encode|decode" and split into two names.
        for (const QString &names : captures(toolSection, QStringLiteral("\\bzanth ([a-z0-9|-]+)"))) {
            documented += names.split(QLatin1Char('|'));
        }
        const QDir translations(QStringLiteral(ZANTH_SOURCE_DIR "/translations"));
        const QStringList catalogues = translations.entryList({QStringLiteral("*.ts")});
        QVERIFY(!catalogues.isEmpty());

        // Gaps are collected instead of failing at the first, so one run names them together.
        QStringList missing;
        for (const Command &command : table) {
            // A name counts as tested when it is the first string of a braced QStringList in the
            // tool test. The plain list of names in helpAndVersion_data() does not match that
            // pattern.
            if (!tested.contains(command.name)) {
                missing.append(QStringLiteral("command \"%1\" has no row in the data tables of %2")
                                   .arg(command.name, QLatin1String(toolTest)));
            }
            if (!documented.contains(command.name)) {
                missing.append(QStringLiteral("command \"%1\" is not described in the tool section of %2")
                                   .arg(command.name, QLatin1String(readme)));
            }
        }
        for (const QString &catalogue : catalogues) {
            QStringList translated;
            QStringList unfinished;
            readCatalogue(translations.filePath(catalogue), translated, unfinished);
            for (const Command &command : table) {
                if (!translated.contains(command.summary)) {
                    missing.append(QStringLiteral("the summary of command \"%1\" has no finished translation in %2")
                                       .arg(command.name, catalogue));
                }
            }
            // This covers the tool's other texts too, so an untranslated command summary can be
            // reported twice, once by command and once by its text.
            for (const QString &source : std::as_const(unfinished)) {
                missing.append(
                    QStringLiteral("the tool's text \"%1\" has no finished translation in %2").arg(source, catalogue));
            }
        }
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QLatin1String("; "))));
    }
};

QTEST_GUILESS_MAIN(ToolRecipeTest)

#include "toolrecipetest.moc"
