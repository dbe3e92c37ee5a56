// SPDX-License-Identifier: LGPL-2.0-or-later
// Runs the installed zanth tool the way a user or a script would.
//   ZANTH_TOOL=/path/to/zanth        test another installation
//   ZANTH_TOOL_HAS_CATALOGUES=1      that installation's catalogues are in place
#include "zanth_version.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCodec>

#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

#if defined(__SANITIZE_ADDRESS__)
// GCC announces AddressSanitizer with a macro of its own, Clang through __has_feature. The second
// test is nested because a preprocessor without __has_feature could not parse the call. The result
// switches off the memory limit in largeStreamRunsInConstantMemory().
#define ZANTH_TEST_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZANTH_TEST_ASAN 1
#endif
#endif

namespace
{
// An exit code of -1 means that the process did not start, ran out of time or was ended by a
// signal. The tests expect 0, 1 or 2, so such a run fails the comparison of exit codes.
struct Result
{
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

QString toolPath()
{
    // A ZANTH_TOOL that is set but empty counts as not set, and the path compiled in is used.
    const QString fromEnv = qEnvironmentVariable("ZANTH_TOOL");
    return fromEnv.isEmpty() ? QStringLiteral(ZANTH_INSTALLED_TOOL) : fromEnv;
}

QProcessEnvironment environment(const QString &locale)
{
    // LC_ALL outranks LANG and the other LC_ variables, but LANGUAGE is a separate list of
    // preferred languages that could still pick another translation, so it is removed. The rest of
    // the caller's environment, such as PATH, is kept.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LC_ALL"), locale);
    env.remove(QStringLiteral("LANGUAGE"));
    return env;
}

QString sample(const char *name)
{
    return QStringLiteral(ZANTH_SAMPLES_DIR "/") + QLatin1String(name);
}

// Shared by run() and by the tests that drive a QProcess themselves because they need a working
// directory, a redirected stream, or a process that is still running.
void configure(QProcess &p, const QString &locale)
{
    p.setProcessEnvironment(environment(locale));
    p.setProgram(toolPath());
}

// The default locale gives the untranslated messages the tests compare with, and UTF-8 for
// arguments and output.
Result run(const QStringList &args, const QByteArray &input = QByteArray(),
           const QString &locale = QStringLiteral("C.UTF-8"))
{
    QProcess p;
    configure(p, locale);
    p.setArguments(args);
    p.start();
    Result r;
    if (!p.waitForStarted()) {
        return r;
    }
    // write() only queues the bytes. waitForFinished() sends them while it also collects the
    // output, so a large input cannot block against a tool that is itself waiting to write. The
    // channel is closed once the queue is empty, which gives the tool its end of input.
    p.write(input);
    p.closeWriteChannel();
    // A crash is treated like a timeout: the result keeps its -1 and the output is dropped. The
    // second wait lets the killed process end before the QProcess is destroyed.
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.exitCode = p.exitCode();
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

// Runs @p script with /bin/sh in @p dir, the tool as "$ZANTH".
Result runShell(const QString &script, const QString &dir = QString())
{
    // Used where a test needs pipes, redirections or file names with bytes that a QString argument
    // cannot carry; the script makes those with printf. An empty directory leaves the working
    // directory as it is.
    QProcess sh;
    QProcessEnvironment env = environment(QStringLiteral("C.UTF-8"));
    env.insert(QStringLiteral("ZANTH"), toolPath());
    sh.setProcessEnvironment(env);
    sh.setWorkingDirectory(dir);
    sh.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), script});
    Result r;
    // The limit is five minutes instead of one because the scripts include the 100 MiB streams. A
    // shell that fails to start also ends up here, as waitForFinished() then returns false.
    if (!sh.waitForFinished(300000) || sh.exitStatus() != QProcess::NormalExit) {
        sh.kill();
        sh.waitForFinished();
        return r;
    }
    r.exitCode = sh.exitCode();
    r.out = sh.readAllStandardOutput();
    r.err = sh.readAllStandardError();
    return r;
}

// Bytes no charset reads as text, without NUL (the same on every run).
QByteArray binaryNoise()
{
    // The fixed seed gives the same bytes in each run. The upper bound of bounded() is exclusive,
    // so the values run from 1 to 255. NUL has to stay out because the tool refuses it with a
    // message of its own, which has separate rows.
    QRandomGenerator generator(21);
    QByteArray bytes(4096, Qt::Uninitialized);
    for (char &c : bytes) {
        c = char(generator.bounded(1, 256));
    }
    return bytes;
}

// This is a macro because QCOMPARE returns from the function it stands in, and that has to be the
// test itself. It declares the result in the caller's scope and expands to several statements, so
// it cannot be the unbraced body of an if. Arguments with a comma between braces need parentheses
// around them, since the preprocessor splits at such commas.
#define RUN_AND_CHECK_EXIT(result, args, input, code)                                                                  \
    const Result result = run(args, input);                                                                            \
    if (result.exitCode != (code))                                                                                     \
        qWarning().noquote() << "stderr:" << result.err;                                                               \
    QCOMPARE(result.exitCode, code)
} // namespace

class ZanthToolTest : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // When initTestCase() fails, Qt Test runs none of the test functions, so a wrong path gives
    // one clear failure instead of one for each row.
    void initTestCase() { QVERIFY2(QFileInfo(toolPath()).isExecutable(), qPrintable(toolPath())); }

    void helpAndVersion_data()
    {
        QTest::addColumn<QString>("command");
        // The empty string stands for the tool without a command; its row is named "zanth" so that
        // it can be told apart in the log. A new command has to be added to this list by hand.
        for (const char *c : {"", "detect", "decode-header", "encode-header", "decode-param", "encode", "decode",
                              "address", "convert", "charsets", "entities"}) {
            QTest::newRow(*c ? c : "zanth") << QString::fromLatin1(c);
        }
    }

    void helpAndVersion()
    {
        QFETCH(QString, command);
        const QStringList prefix = command.isEmpty() ? QStringList() : QStringList {command};

        RUN_AND_CHECK_EXIT(help, prefix + QStringList {"--help"}, QByteArray(), 0);
        // trimmed() serves the row without a command: "Usage: zanth " loses its trailing space and
        // so matches whatever follows the tool's name.
        QVERIFY2(help.out.startsWith(("Usage: zanth " + command).trimmed().toUtf8()), help.out.constData());
        QVERIFY(help.err.isEmpty());

        if (!command.isEmpty()) {
            // QCommandLineParser offers --help-all beside --help, for Qt's generic options as
            // well. For a command the two have to print the same text. The bare tool is left out
            // of this comparison.
            RUN_AND_CHECK_EXIT(helpAll, prefix + QStringList {"--help-all"}, QByteArray(), 0);
            QCOMPARE(helpAll.out, help.out);
        }

        RUN_AND_CHECK_EXIT(version, prefix + QStringList {"--version"}, QByteArray(), 0);
        // The whole output is compared, so a command has to print the tool's name and version
        // without its own name.
        QCOMPARE(version.out, QByteArray("zanth " ZANTH_VERSION_STRING "\n"));
    }

    // Each command on input a user would give it; stdout compared exactly.
    void commands_data()
    {
        // Rows with an empty input mostly pass their texts as arguments, the others through
        // standard input, so both ways into the commands are covered. The expected output is
        // compared byte for byte.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("output");

        // The text is 13 bytes in UTF-8, because ü and ß take two each. That makes four groups of
        // three and one byte left over, hence 20 characters ending in "==". The line break is the
        // tool's addition.
        QTest::newRow("encode base64") << QStringList {"encode", "--codec", "base64"} << QByteArray("Hello Grüße")
                                       << QByteArray("SGVsbG8gR3LDvMOfZQ==\n");
        // The line break between the two base64 groups is skipped, and the decoded text gets no
        // line break added, unlike encoded output.
        QTest::newRow("decode base64, any case") << QStringList {"decode", "-c", "BASE64"}
                                                 << QByteArray("SGVsbG8g\nR3LDvMOfZQ==\n") << QByteArray("Hello Grüße");
        // A "=" too many: the decoder consumes it without output and goes on.
        QTest::newRow("decode base64, extra padding")
            << QStringList {"decode", "-c", "base64"} << QByteArray("aGk==\n") << QByteArray("hi");
        // The character after the padding carries six bits, too few for a byte, so nothing is
        // added to "hi".
        QTest::newRow("decode b, extra padding")
            << QStringList {"decode", "-c", "b"} << QByteArray("aGk===x") << QByteArray("hi");
        // Each LF of the input becomes CR LF in the output, and the two UTF-8 bytes of é are
        // written as =C3=A9.
        QTest::newRow("encode quoted-printable crlf")
            << QStringList {"encode", "--codec", "quoted-printable", "--crlf"} << QByteArray("caf\xc3\xa9\nau lait\n")
            << QByteArray("caf=C3=A9\r\nau lait\r\n");
        // A "=" at the end of a line is a soft line break: it disappears together with the line
        // break, and "au " and "lait" end up on one line.
        QTest::newRow("decode quoted-printable") << QStringList {"decode", "--codec", "quoted-printable"}
                                                 << QByteArray("caf=C3=A9 au =\nlait") << QByteArray("café au lait");
        // The "#" at the start of the data line is its length: character code 35 less 32 gives 3
        // bytes. The four characters after it hold 26, 6, 36 and 10, six bits each, which join to
        // the bytes 68 69 0A, "hi" and a line break.
        QTest::newRow("decode uuencode") << QStringList {"decode", "--codec", "x-uuencode"}
                                         << QByteArray("begin 644 hi.txt\n#:&D*\n`\nend\n") << QByteArray("hi\n");
        // Even without input the encoder ends its output with a line break.
        QTest::newRow("empty input") << QStringList {"encode", "--codec", "base64"} << QByteArray() << QByteArray("\n");

        // A record holds the charset, a TAB and the decoded text. "-" stands for a header without
        // an encoded word, so the column is never empty and the fields stay countable.
        QTest::newRow("decode-header args")
            << QStringList {"decode-header", "=?ISO-8859-1?Q?Gr=FC=DFe?= aus =?ISO-8859-1?Q?K=F6ln?=", "plain"}
            << QByteArray() << QByteArray("ISO-8859-1\tGrüße aus Köln\n-\tplain\n");
        // One line ends in CR LF and the other in LF; neither ending may show up in the text. The
        // charset is reported in upper case, although the second line spells it "utf-8".
        QTest::newRow("decode-header stdin lines")
            << QStringList {"decode-header"} << QByteArray("=?UTF-8?B?0J/RgNC40LLQtdGC?=\r\n=?utf-8?q?caf=C3=A9?=\n")
            << QByteArray("UTF-8\tПривет\nUTF-8\tcafé\n");
        // With a charset the library does not know, the one from --charset takes its place: byte
        // E9 is read as ISO-8859-1, and that name is what the first column reports.
        QTest::newRow("decode-header default charset")
            << QStringList {"decode-header", "--charset", "ISO-8859-1"} << QByteArray("=?x-unknown?q?caf=E9?=\n")
            << QByteArray("ISO-8859-1\tcafé\n");
        // In both words the shorter encoding is used. "Grüße" takes 8 characters in base64 and 9
        // as Gr=FC=DFe, while "Köln" takes 6 as K=F6ln and would take 8 in base64. The ASCII word
        // between them stays as it is.
        QTest::newRow("encode-header fold")
            << QStringList {"encode-header",
                            "--fold",
                            "--offset",
                            "9",
                            "--charset",
                            "ISO-8859-1",
                            "Gr\u00fc\u00dfe aus K\u00f6ln"}
            << QByteArray() << QByteArray("=?ISO-8859-1?B?R3L832U=?= aus =?ISO-8859-1?Q?K=F6ln?=\n");
        // The two parts of filename arrive in the wrong order and are joined by their numbers:
        // part 0 gives П, part 1 gives р.txt. The fields are name, charset, language, a remark and
        // the value, with "-" for what is absent. An unknown charset is remarked on in the fourth
        // field, and the command still succeeds.
        QTest::newRow("decode-param")
            << QStringList {"decode-param",
                            "attachment; filename*1*=%D1%80.txt; filename*0*=utf-8'ru'%D0%9F; x=\"a b\"",
                            "inline; n*=x-nope''%41"}
            << QByteArray()
            << QByteArray("filename\tutf-8\tru\t-\tПр.txt\nx\t-\t-\t-\ta b\nn\tx-nope\t-\tunknown-charset\tA\n");
        QTest::newRow("encode-header plain")
            << QStringList {"encode-header", "plain text"} << QByteArray() << QByteArray("plain text\n");

        QTest::newRow("address split") << QStringList {"address", "split", "a@example.org, \"Doe, J.\" <j@example.org>"}
                                       << QByteArray() << QByteArray("a@example.org\n\"Doe, J.\" <j@example.org>\n");
        QTest::newRow("address validate ok") << QStringList {"address", "validate"} << QByteArray("a@example.org\n")
                                             << QByteArray("a@example.org: The email address you entered is valid.\n");

        // The encoded name holds =2C, a comma. Once decoded, the name has to be put in quotes, or
        // the comma would split the address in two. The domain is shown in its Unicode form.
        QTest::newRow("address normalize")
            << QStringList {"address", "normalize"}
            << QByteArray("=?UTF-8?Q?M=C3=BCller=2C_J=C3=BCrgen?= <j@xn--mller-kva.de>\n")
            << QByteArray("\"Müller, Jürgen\" <j@müller.de>\n");
        // With --ace the domain goes the other way, into its ASCII form. The name has nothing in
        // it that needs quoting and stays without quotes.
        QTest::newRow("address normalize ace") << QStringList {"address", "normalize", "--ace", "Jürgen <j@müller.de>"}
                                               << QByteArray() << QByteArray("Jürgen <j@xn--mller-kva.de>\n");
        // Text without an "@" has no domain to convert and is passed through unchanged, without an
        // error.
        QTest::newRow("address to-idn") << QStringList {"address", "to-idn", "user@bücher.de", "no-at-sign"}
                                        << QByteArray() << QByteArray("user@xn--bcher-kva.de\nno-at-sign\n");
        QTest::newRow("address from-idn") << QStringList {"address", "from-idn"}
                                          << QByteArray("user@xn--bcher-kva.de\n") << QByteArray("user@bücher.de\n");
        // A named and a numeric entity are replaced; a name that is not known stays in the text as
        // it was.
        QTest::newRow("entities") << QStringList {"entities", "caf&eacute; &amp; cr&#232;me &nope;"} << QByteArray()
                                  << QByteArray("café & crème &nope;\n");
        // The length is given because the literal holds NUL bytes, at which the constructor would
        // otherwise stop: a, NUL, b, the five characters of &amp;, CR, LF, NUL, LF and c make 13.
        // The last line has no line end and is still answered.
        QTest::newRow("NUL bytes in input lines")
            << QStringList {"entities"} << QByteArray("a\0b&amp;\r\n\0\nc", 13) << QByteArray("a\\0b&\n\\0\nc\n");
        // Decoded controls would shift columns or start records: escaped,
        // and so is the backslash, which keeps the escaping reversible.
        QTest::newRow("decode-header controls")
            << QStringList {"decode-header", "=?utf-8?q?a=09b=0D=0Ac=00d=01=7F=C2=85?= \\"} << QByteArray()
            << QByteArray("UTF-8\ta\\tb\\r\\nc\\0d\\x01\\x7f\\u0085 \\\\\n");
        QTest::newRow("decode-param controls")
            << QStringList {"decode-param", "attachment; filename*=utf-8''a%09b%0Ac.txt"} << QByteArray()
            << QByteArray("filename\tutf-8\t-\t-\ta\\tb\\nc.txt\n");
        // The three numeric entities decode to LF, TAB and CR. Written raw, they would turn one
        // answer into several lines.
        QTest::newRow("entities controls") << QStringList {"entities", "one&#10;two&#9;three&#13;"} << QByteArray()
                                           << QByteArray("one\\ntwo\\tthree\\r\n");
        // The TAB behind the comma is white space between two addresses and is dropped; the
        // control character at the end belongs to the second address and comes out escaped.
        QTest::newRow("address split, controls in an argument")
            << QStringList {"address", "split", "a@example.org,\tb@example.org\x01"} << QByteArray()
            << QByteArray("a@example.org\nb@example.org\\x01\n");
        // An unknown charset is described in general words with its name, and does not make the
        // command fail.
        QTest::newRow("charsets describe") << QStringList {"charsets", "--describe", "KOI8-R", "x-foo"} << QByteArray()
                                           << QByteArray("Cyrillic ( KOI8-R )\nOther encoding (x-foo)\n");
    }

    void commands()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, output);
        RUN_AND_CHECK_EXIT(r, args, input, 0);
        QCOMPARE(r.out, output);
        // These rows are successful runs, so a warning on standard error fails them even when the
        // output is right.
        QCOMPARE(r.err, QByteArray());
    }

    // Usage errors exit 2, failed jobs 1; both explain themselves on stderr
    // and print nothing on stdout.
    void errors_data()
    {
        // The exit codes are those of ExitCode in tool.h. The message is searched for within
        // standard error, so a row may give just the telling part of it.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");

        QTest::newRow("no command") << QStringList() << QByteArray() << 2 << "Usage: zanth COMMAND";
        QTest::newRow("unknown command") << QStringList {"frobnicate"} << QByteArray() << 2
                                         << "zanth: unknown command 'frobnicate'";
        QTest::newRow("unknown option") << QStringList {"encode", "--bogus"} << QByteArray() << 2
                                        << "zanth encode: Unknown option 'bogus'";
        QTest::newRow("missing codec") << QStringList {"encode"} << QByteArray() << 2
                                       << "zanth encode: missing --codec";
        QTest::newRow("unknown codec") << QStringList {"decode", "--codec", "rot13"} << QByteArray("x") << 2
                                       << "zanth decode: unknown codec 'rot13'";
        // The codec's name is known, so this is not a usage error: the command line is in order,
        // but the job cannot be done, and the exit code is 1.
        QTest::newRow("codec without encoder") << QStringList {"encode", "--codec", "x-uuencode"} << QByteArray("x")
                                               << 1 << "zanth encode: the codec 'x-uuencode' cannot encode";
        QTest::newRow("stray argument") << QStringList {"encode", "-c", "base64", "file.txt"} << QByteArray() << 2
                                        << "unexpected argument 'file.txt'";
        QTest::newRow("unknown charset") << QStringList {"encode-header", "--charset", "no-such-charset", "x"}
                                         << QByteArray() << 2 << "unknown charset 'no-such-charset'";
        // The comma at the end of the expected text shows that the list of families goes on; the
        // row ties down just its first two entries.
        QTest::newRow("unknown family") << QStringList {"detect", "--type", "Martian"} << QByteArray() << 2
                                        << "unknown encoding family 'Martian'; choose one of: Disabled, Universal,";
        QTest::newRow("declared with a named charset")
            << QStringList {"convert", "--from", "utf-8", "--declared", "latin1"} << QByteArray() << 2
            << "--declared only applies to --from auto";
        // 17 MiB without a line break is 1 MiB more than a line may have. The command has to give
        // up with the line's number instead of collecting input for as long as it comes.
        QTest::newRow("line without end") << QStringList {"decode-header"} << QByteArray(17 * 1024 * 1024, 'a') << 1
                                          << "zanth decode-header: line 1 of standard input is longer than 16 MiB";
        QTest::newRow("offset without fold")
            << QStringList {"encode-header", "--offset", "9", "x"} << QByteArray() << 2 << "--offset needs --fold";
        // "-1" looks like an option but is taken as the value of --offset, because the parser
        // hands the argument after such an option to it unseen. The tool's own range check then
        // refuses it.
        QTest::newRow("bad offset") << QStringList {"encode-header", "--fold", "--offset", "-1", "x"} << QByteArray()
                                    << 2 << "invalid offset '-1'";
        QTest::newRow("address without action") << QStringList {"address"} << QByteArray() << 2 << "missing action";
        QTest::newRow("unknown address action")
            << QStringList {"address", "explode", "a@b.org"} << QByteArray() << 2 << "unknown action 'explode'";
    }

    void errors()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, input);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        RUN_AND_CHECK_EXIT(r, args, input, exitCode);
        QVERIFY2(QString::fromUtf8(r.err).contains(message), r.err.constData());
        // The tool reports an unknown codec itself; the registry's own warning stays out.
        QVERIFY2(!r.err.contains("requested!"), r.err.constData());
        QCOMPARE(r.out, QByteArray());
    }

    void listCharsets()
    {
        // The extra parentheses around the list keep the preprocessor from splitting the macro's
        // arguments at its commas.
        RUN_AND_CHECK_EXIT(all, (QStringList {"detect", "--list-charsets"}), QByteArray(), 0);
        RUN_AND_CHECK_EXIT(cyrillic, (QStringList {"detect", "--list-charsets", "--type", "cyrillic"}), QByteArray(),
                           0);
        // The output ends with a line break, so the last element of the split is empty. That does
        // not matter here, because the names are only looked up.
        const QList<QByteArray> allNames = all.out.split('\n');
        const QList<QByteArray> cyrillicNames = cyrillic.out.split('\n');
        // Picking a family narrows the list but keeps the Unicode charsets in it, so UTF-8 and
        // UTF-16LE appear beside KOI8-R. Shift_JIS, checked below, is in the full list and not in
        // the Cyrillic one.
        for (const char *name : {"KOI8-R", "UTF-8", "UTF-16LE"}) {
            QVERIFY(allNames.contains(name));
            QVERIFY(cyrillicNames.contains(name));
        }
        QVERIFY(allNames.contains("Shift_JIS"));
        QVERIFY(!cyrillicNames.contains("Shift_JIS"));
    }

    // The codecs each command lists are the ones it can use.
    void listedCodecsWork()
    {
        for (const char *command : {"encode", "decode"}) {
            RUN_AND_CHECK_EXIT(listed, (QStringList {command, "--list-codecs"}), QByteArray(), 0);
            // trimmed() drops the final line break first. Otherwise the split would end in an
            // empty name, and the loop below would run the command with an empty --codec.
            const QList<QByteArray> names = listed.out.trimmed().split('\n');
            QVERIFY2(names.contains("base64"), listed.out.constData());
            // uuencoded data can be read, not written.
            QCOMPARE(names.contains("x-uuencode"), QByteArray(command) == "decode");
            // One byte of input is enough, since this loop is about whether the tool accepts the
            // codec; what it prints is not compared.
            for (const QByteArray &name : names) {
                RUN_AND_CHECK_EXIT(r, (QStringList {command, "--codec", QString::fromLatin1(name)}), QByteArray("x"),
                                   0);
            }
        }
    }

    // The names of the "declared" rows are part of the test: detect() expects the declared charset
    // to be used when a row's name ends in "used" or "superset". Renaming such a row changes what
    // is checked.
    void detect_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("encoding");
        QTest::newRow("koi8-r") << sample("russian-koi8-r.txt") << QStringList() << "KOI8-R";
        QTest::newRow("koi8-r, cyrillic family")
            << sample("russian-koi8-r.txt") << QStringList {"-t", "cyrillic"} << "KOI8-R";
        QTest::newRow("windows-1251") << sample("russian-windows-1251.txt") << QStringList {"--type", "Cyrillic"}
                                      << "windows-1251";
        QTest::newRow("shift_jis") << sample("japanese-shift_jis.txt") << QStringList() << "Shift_JIS";
        QTest::newRow("euc-kr") << sample("korean-euc-kr.txt") << QStringList {"--type", "korean"} << "EUC-KR";
        QTest::newRow("utf-8") << sample("mixed-utf-8.txt") << QStringList {"--type", "Unicode"} << "UTF-8";
        QTest::newRow("greek") << sample("greek-iso-8859-7.txt") << QStringList() << "ISO-8859-7";
        // The charset is declared under another spelling and reported under its usual name,
        // KOI8-R.
        QTest::newRow("declared, used") << sample("russian-koi8-r.txt") << QStringList {"--declared", "koi8r"}
                                        << "KOI8-R";
        // Here the answer has another name than the charset declared, and the declaration still
        // counts as used.
        QTest::newRow("declared, superset")
            << sample("korean-euc-kr.txt") << QStringList {"--declared", "ks_c_5601-1987"} << "EUC-KR";
        // The sample's bytes do not fit the declared charset, so the detector's own answer is
        // expected, and the "declared" field has to be false.
        QTest::newRow("declared, not valid")
            << sample("japanese-shift_jis.txt") << QStringList {"--declared", "ISO-2022-JP"} << "Shift_JIS";
        // An unknown name is left out with a warning: the result is the one without --declared,
        // and the JSON has no "declared" field.
        QTest::newRow("declared, unknown")
            << sample("greek-iso-8859-7.txt") << QStringList {"--declared", "martian"} << "ISO-8859-7";
    }

    void detect()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, options);
        QFETCH(QString, encoding);
        // The JSON output is an array with an object for each input, so a single file gives an
        // array of one.
        RUN_AND_CHECK_EXIT(r, (QStringList {"detect", "--json"} + options + QStringList {file}), QByteArray(), 0);
        const QJsonArray results = QJsonDocument::fromJson(r.out).array();
        QCOMPARE(results.size(), 1);
        const QJsonObject result = results.first().toObject();
        QCOMPARE(result.value(QStringLiteral("file")).toString(), file);
        QCOMPARE(result.value(QStringLiteral("encoding")).toString(), encoding);
        // Short texts end before the prober is sure: its best guess counts.
        QVERIFY(result.value(QStringLiteral("state")).toString() != QLatin1String("excluded"));
        const double confidence = result.value(QStringLiteral("confidence")).toDouble();
        QVERIFY(confidence > 0.5 && confidence <= 1.0);
        // indexOf() gives -1 when the row declares nothing. Otherwise the charset's name is the
        // element after the option.
        const int declared = options.indexOf(QStringLiteral("--declared"));
        if (declared < 0) {
            QVERIFY(!result.contains(QStringLiteral("declared")));
        } else if (options.at(declared + 1) == QLatin1String("martian")) {
            QVERIFY2(r.err.contains("ignoring the unknown declared charset 'martian'"), r.err.constData());
            QVERIFY(!result.contains(QStringLiteral("declared")));
        } else {
            const bool used = result.value(QStringLiteral("declared")).toBool();
            QCOMPARE(used, QString::fromLatin1(QTest::currentDataTag()).endsWith(QLatin1String("used"))
                               || QString::fromLatin1(QTest::currentDataTag()).endsWith(QLatin1String("superset")));
        }

        // The same from standard input, for people.
        QFile in(file);
        QVERIFY(in.open(QIODevice::ReadOnly));
        // The second run gets the same bytes without a file name, so the line starts with "-". It
        // has to name the same encoding as the JSON did.
        RUN_AND_CHECK_EXIT(plain, (QStringList {"detect"} + options), in.readAll(), 0);
        QVERIFY2(plain.out.startsWith("-: " + encoding.toLatin1() + " ("), plain.out.constData());
    }

    // A file name with quotes, a backslash, control characters and a byte
    // that is not UTF-8: the file is still read, the JSON stays valid and
    // the line for people stays one line.
    void detectWithAwkwardFileName()
    {
        QTemporaryDir dir;
        // The JSON goes to standard output and the line for people is sent to standard error, so
        // one script gives both separately. The exit code is saved before rm, which would replace
        // it. The script removes the file itself because its name cannot be expressed as a
        // QString, which the temporary directory's clean-up works with.
        const Result r = runShell(
            QStringLiteral(
                "f=$(printf 'a\"b\\\\c\\001\\n\\377.txt') && printf 'Gr\\303\\274\\303\\237e' > \"$f\" && "
                "\"$ZANTH\" detect --json \"$f\" && \"$ZANTH\" detect \"$f\" >&2; rc=$?; rm -f \"$f\"; exit $rc"),
            dir.path());
        // In the line for people the backslash is doubled, byte 01 becomes \x01 and the line break
        // \n, while the byte 377 (octal) turns into the replacement character U+FFFD. The quote
        // needs no escape there.
        QVERIFY2(r.err.startsWith("a\"b\\\\c\\x01\\n\xef\xbf\xbd.txt: UTF-8 (confidence "), r.err.constData());
        QCOMPARE(r.err.count('\n'), 1);
        QCOMPARE(r.exitCode, 0);
        QJsonParseError error {};
        const QJsonArray results = QJsonDocument::fromJson(r.out, &error).array();
        QCOMPARE(error.error, QJsonParseError::NoError);
        QCOMPARE(results.size(), 1);
        const QJsonObject result = results.first().toObject();
        // Once parsed, the JSON gives back the real control characters and a single backslash. The
        // invalid byte is again U+FFFD, since JSON text cannot hold it.
        QCOMPARE(result.value(QStringLiteral("file")).toString(), QString::fromUtf8("a\"b\\c\x01\n\xef\xbf\xbd.txt"));
        QCOMPARE(result.value(QStringLiteral("encoding")).toString(), QStringLiteral("UTF-8"));
    }

    void detectGoesOnAfterAMissingFile()
    {
        // The file that does not exist comes first, so the answer for the second one shows that
        // the command went on. The exit code still reports the failure.
        RUN_AND_CHECK_EXIT(r, (QStringList {"detect", "no-such-file.txt", sample("russian-koi8-r.txt")}), QByteArray(),
                           1);
        QVERIFY2(r.err.startsWith("zanth detect: cannot open 'no-such-file.txt': "), r.err.constData());
        QVERIFY(r.out.contains("russian-koi8-r.txt: KOI8-R"));
    }

    // Once the prober has decided, the rest of the input is not read: an
    // endless stream that starts with a byte-order mark ends at once.
    void detectStopsReadingOnceIdentified()
    {
        // The three octal bytes are the UTF-8 byte-order mark EF BB BF. "yes" ends when the tool
        // stops reading and the pipe closes. A tool that read on would run into the time limit of
        // runShell(), and the exit code would be -1.
        const Result r = runShell(QStringLiteral("(printf '\\357\\273\\277Hello\\n'; yes) | \"$ZANTH\" detect"));
        QCOMPARE(r.exitCode, 0);
        QVERIFY2(r.out.startsWith("-: "), "no result");
    }

    // The converted bytes exactly, and what standard error says about them.
    void convert_data()
    {
        // An empty message means that standard error has to be empty as well; convert() tells the
        // two cases apart by that.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("input");
        QTest::addColumn<QByteArray>("output");
        QTest::addColumn<QString>("message");

        // The same sentence in UTF-8 here and in ISO-8859-2 below serves as input and as expected
        // output, so the two "named" rows check both directions.
        const QByteArray czech =
            "P\xc5\x99\xc3\xadli\xc5\xa1 \xc5\xbelu\xc5\xa5ou\xc4\x8dk\xc3\xbd k\xc5\xaf\xc5\x88\n";
        const QByteArray czechLatin2 = "P\xf8\xedli\xb9 \xbelu\xbbou\xe8k\xfd k\xf9\xf2\n";
        // The literals are split after \x9f and \xdf because the "e" that follows is a hexadecimal
        // digit and would be read as part of the escape. The message stops after "0." so that the
        // row does not depend on the exact confidence.
        QTest::newRow("detected, to latin-1") << QStringList {"convert", "--to", "ISO-8859-1"}
                                              << QByteArray("Gr\xc3\xbc\xc3\x9f"
                                                            "e aus K\xc3\xb6ln\n")
                                              << QByteArray("Gr\xfc\xdf"
                                                            "e aus K\xf6ln\n")
                                              << "zanth convert: detected UTF-8 (confidence 0.";
        // "-" names standard input explicitly. The byte-order mark makes the detector sure enough
        // for the floor of 0.9, and the mark itself is not carried over into the output.
        QTest::newRow("detected, sure enough")
            << QStringList {"convert", "--min-confidence", "0.9", "-"} << QByteArray("\xef\xbb\xbfJ\xc3\xa1")
            << QByteArray("J\xc3\xa1") << "detected UTF-8 (confidence 0.99)";
        QTest::newRow("named") << QStringList {"convert", "--from", "ISO-8859-2"} << czechLatin2 << czech << "";
        QTest::newRow("named, both ways")
            << QStringList {"convert", "-f", "utf-8", "-t", "iso-8859-2"} << czech << czechLatin2 << "";
        // "UTF-16" leaves the byte order open, so the output starts with the mark FF FE and é
        // follows as E9 00. The length 4 keeps the final NUL in the expected bytes.
        QTest::newRow("mark where the byte order is open")
            << QStringList {"convert", "-f", "latin1", "-t", "UTF-16"} << QByteArray("\xe9")
            << QByteArray("\xff\xfe\xe9\0", 4) << "";
        // UTF-16BE names the byte order, so there is no mark, just 00 E9.
        QTest::newRow("no mark where it is named") << QStringList {"convert", "-f", "latin1", "-t", "UTF-16BE"}
                                                   << QByteArray("\xe9") << QByteArray("\0\xe9", 2) << "";
        QTest::newRow("empty input") << QStringList {"convert", "--from", "utf-8"} << QByteArray() << QByteArray()
                                     << "";
        // The byte FF cannot occur in UTF-8 and becomes U+FFFD, EF BF BD. The conversion goes
        // through with exit code 0, and the loss is told on standard error.
        QTest::newRow("invalid input") << QStringList {"convert", "--from", "utf-8"} << QByteArray("a\xff")
                                       << QByteArray("a\xef\xbf\xbd") << "are not valid UTF-8; they were replaced";
        // C3 starts a character of two bytes whose second byte does not come. Such an end has a
        // message of its own and also leaves U+FFFD in the output.
        QTest::newRow("input ends inside a character")
            << QStringList {"convert", "--from", "utf-8"} << QByteArray("caf\xc3") << QByteArray("caf\xef\xbf\xbd")
            << "the input ends inside a character";
        // What the detector cannot tell is converted only when asked to.
        const QByteArray noise = binaryNoise();
        // A floor of 0 accepts even an answer of confidence 0.20. The expected text is computed
        // with Qt's codec because the noise is generated. convertFailureLeavesNoFile_data() has
        // the same bytes without the option, where they are refused.
        QTest::newRow("noise, any answer accepted")
            << QStringList {"convert", "--min-confidence", "0"} << noise
            << QTextCodec::codecForName("windows-1252")->toUnicode(noise).toUtf8()
            << "detected windows-1252 (confidence 0.20)";
        // The floor of 0 also lifts the refusal of NUL bytes, which then pass through unchanged.
        // The length 3 keeps the NUL in both literals.
        QTest::newRow("NUL bytes, any answer accepted")
            << QStringList {"convert", "--min-confidence", "0"} << QByteArray("a\0b", 3) << QByteArray("a\0b", 3)
            << "zanth convert: detected";
        // "latin1" is reported as ISO-8859-1. The bytes E9 and E8 become the pairs C3 A9 and C3
        // A8.
        QTest::newRow("declared, used") << QStringList {"convert", "--declared", "latin1"}
                                        << QByteArray("caf\xe9 cr\xe8me") << QByteArray("caf\xc3\xa9 cr\xc3\xa8me")
                                        << "zanth convert: using the declared charset ISO-8859-1";
        // The input would also decode as Latin-1, where each byte has a character, but it is valid
        // UTF-8. The detector's answer goes before the declaration, and the bytes come out
        // unchanged.
        QTest::newRow("declared, overridden")
            << QStringList {"convert", "--declared", "latin1"} << QByteArray("caf\xc3\xa9 cr\xc3\xa8me")
            << QByteArray("caf\xc3\xa9 cr\xc3\xa8me") << "overriding the declared charset ISO-8859-1";
        QTest::newRow("declared, unknown")
            << QStringList {"convert", "--declared", "martian"} << QByteArray("J\xc3\xa1 J\xc3\xa1")
            << QByteArray("J\xc3\xa1 J\xc3\xa1") << "ignoring the unknown declared charset 'martian'";
        // Half the bytes of ASCII text in UTF-16 are NUL, so they must not lead to a refusal once
        // the byte-order mark FF FE has named the charset. The literal is split because "a" is a
        // hexadecimal digit.
        QTest::newRow("NUL bytes in UTF-16") << QStringList {"convert"}
                                             << QByteArray("\xff\xfe"
                                                           "a\0b\0",
                                                           6)
                                             << QByteArray("ab") << "detected UTF-16LE (confidence 0.99)";
        // The input is the Cyrillic letter Ж, which ISO-8859-1 does not have. It is written as
        // "?", with a warning and exit code 0.
        QTest::newRow("unrepresentable") << QStringList {"convert", "--from", "utf-8", "--to", "ISO-8859-1"}
                                         << QByteArray("\xd0\x96") << QByteArray("?")
                                         << "ISO-8859-1 cannot represent some of the characters";
    }

    void convert()
    {
        QFETCH(QStringList, args);
        QFETCH(QByteArray, input);
        QFETCH(QByteArray, output);
        QFETCH(QString, message);
        RUN_AND_CHECK_EXIT(r, args, input, 0);
        QCOMPARE(r.out, output);
        if (message.isEmpty()) {
            QCOMPARE(r.err, QByteArray());
        } else {
            QVERIFY2(QString::fromUtf8(r.err).contains(message), r.err.constData());
        }
    }

    // The bundled samples, read as their names say, come out as the same
    // text in UTF-8 whether the charset is named or detected.
    void convertSamples_data()
    {
        // With "detect" true the tool gets no --from and has to find the charset itself; the
        // charset in the row is then used just to work out the expected text.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("charset");
        QTest::addColumn<bool>("detect");
        QTest::newRow("czech") << sample("czech-iso-8859-2.txt") << "ISO-8859-2" << false;
        QTest::newRow("thai") << sample("thai-tis-620.txt") << "TIS-620" << false;
        QTest::newRow("koi8-r") << sample("russian-koi8-r.txt") << "KOI8-R" << true;
        QTest::newRow("shift_jis") << sample("japanese-shift_jis.txt") << "Shift_JIS" << true;
        QTest::newRow("utf-16") << sample("french-utf-16-bom.txt") << "UTF-16" << true;
    }

    void convertSamples()
    {
        QFETCH(QString, file);
        QFETCH(QString, charset);
        QFETCH(bool, detect);
        QFile in(file);
        QVERIFY(in.open(QIODevice::ReadOnly));
        const QTextCodec *codec = QTextCodec::codecForName(charset.toLatin1());
        QVERIFY(codec);
        const QByteArray expected = codec->toUnicode(in.readAll()).toUtf8();
        // An empty or cut-off sample could otherwise make the comparison below succeed without
        // testing much.
        QVERIFY(expected.size() > 100);
        const QStringList from = detect ? QStringList() : QStringList {"--from", charset};
        RUN_AND_CHECK_EXIT(r, QStringList {"convert"} + from + QStringList {file}, QByteArray(), 0);
        QCOMPARE(r.out, expected);
    }

    // The input is read to the end before the output replaces anything:
    // converting a file into itself works.
    void convertInPlace()
    {
        QTemporaryDir dir;
        // The octal bytes 374 and 337 are ü and ß in Latin-1. The input and the output are the
        // same file, and cat shows what it holds after the conversion.
        const Result r = runShell(QLatin1String("printf 'Gr\\374\\337e\\n' > f && \"$ZANTH\" convert --from latin1 f "
                                                "-o f && cat f"),
                                  dir.path());
        QVERIFY2(r.err.isEmpty(), r.err.constData());
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, QByteArray("Gr\xc3\xbc\xc3\x9f"
                                   "e\n"));
    }

    // A conversion that fails or is refused leaves no file, not even an
    // empty one, and an existing file as it was.
    void convertFailureLeavesNoFile_data()
    {
        // The arguments of a row are added behind "convert -o TARGET", so they hold what differs.
        // Exit code 2 is for arguments that make no sense, 1 for input that cannot be converted.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QByteArray>("input");
        // Latin-1 text reads as any of several charsets: not a sure answer.
        const QByteArray latin1("Caf\xe9 cr\xe8me\n");
        QTest::newRow("below the confidence floor")
            << QStringList {"--min-confidence", "0.99"} << 1
            << "not converting: the confidence is below 0.99; name the charset with --from" << latin1;
        // No floor is given here, so this row covers the default one.
        QTest::newRow("noise") << QStringList() << 1
                               << "not converting: the detector cannot tell the charset; name it with --from"
                               << binaryNoise();
        QTest::newRow("NUL bytes") << QStringList() << 1 << "not converting: the input holds NUL bytes, which text in "
                                   << latin1 + '\0';
        // A lower floor alone does not let NUL bytes through: at 0.1 they are still refused, while
        // the floor of 0 in convert_data() accepts them. The length 11 counts the NUL between
        // "plain" and "text".
        QTest::newRow("NUL bytes, below the confidence floor")
            << QStringList {"--min-confidence", "0.1"} << 1 << "name its charset with --from"
            << QByteArray("plain\0text\n", 11);
        QTest::newRow("unknown charset") << QStringList {"--from", "x-klingon"} << 2 << "unknown charset 'x-klingon'"
                                         << latin1;
        QTest::newRow("unknown target charset")
            << QStringList {"--to", "utf-9"} << 2 << "unknown charset 'utf-9'" << latin1;
        QTest::newRow("missing file") << QStringList {"no-such-file"} << 1
                                      << "cannot open 'no-such-file': No such file or directory" << latin1;
        // The expected message ends before the reason, so the row does not fix its wording.
        QTest::newRow("a directory") << QStringList {"."} << 1 << "cannot open '.': " << latin1;
        QTest::newRow("bad confidence") << QStringList {"--min-confidence", "high"} << 2
                                        << "invalid confidence 'high'; give a number from 0 to 1" << latin1;
        QTest::newRow("confidence without detection") << QStringList {"--from", "utf-8", "--min-confidence", "0.5"} << 2
                                                      << "--min-confidence only applies to --from auto" << latin1;
        QTest::newRow("two files") << QStringList {"a", "b"} << 2 << "unexpected argument 'b'" << latin1;
    }

    void convertFailureLeavesNoFile()
    {
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        QFETCH(QByteArray, input);
        QTemporaryDir dir;
        // Each row runs twice, first with a target that does not exist and then with one that
        // does. The first run has to leave the directory empty for the second one's listing to be
        // right.
        for (const char *target : {"new.txt", "old.txt"}) {
            QProcess p;
            configure(p, QStringLiteral("C.UTF-8"));
            p.setWorkingDirectory(dir.path());
            const bool existing = QByteArray(target) == "old.txt";
            if (existing) {
                // The inner block matters: the file is flushed and closed when "old" goes out of
                // scope, before the tool is started.
                QFile old(dir.filePath(QString::fromLatin1(target)));
                QVERIFY(old.open(QIODevice::WriteOnly));
                old.write("old\n");
            }
            p.setArguments(QStringList {"convert", "-o", QString::fromLatin1(target)} + args);
            p.start();
            p.write(input);
            p.closeWriteChannel();
            QVERIFY(p.waitForFinished(60000));
            const QByteArray err = p.readAllStandardError();
            QCOMPARE(p.exitCode(), exitCode);
            QVERIFY2(QString::fromUtf8(err).contains(message), err.constData());
            QCOMPARE(p.readAllStandardOutput(), QByteArray());
            // Hidden files are listed too, because the temporary file's name starts with a dot, as
            // stoppedWhileWritingAFile_data() shows.
            const QStringList left = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
            QCOMPARE(left, existing ? QStringList {"old.txt"} : QStringList());
            if (existing) {
                QFile old(dir.filePath(QString::fromLatin1(target)));
                QVERIFY(old.open(QIODevice::ReadOnly));
                QCOMPARE(old.readAll(), QByteArray("old\n"));
            }
        }
    }

    // A device node given to -o is written into, never replaced: /dev/null
    // swallows the output, /dev/full fails with the reason.
    void outputIntoDeviceNode_data()
    {
        // The device column holds the last arguments of mknod: a character device with its major
        // and minor number. On Linux 1 3 is the null device and 1 7 the full one.
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("device");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        QTest::newRow("encode, null") << "encode -c base64"
                                      << "c 1 3" << 0 << "";
        QTest::newRow("convert, null") << "convert"
                                       << "c 1 3" << 0 << "detected UTF-8";
        QTest::newRow("encode, full") << "encode -c base64"
                                      << "c 1 7" << 1
                                      << "zanth encode: cannot write the output: No space left on device";
        QTest::newRow("convert, full") << "convert --from utf-8"
                                       << "c 1 7" << 1
                                       << "zanth convert: cannot write the output: No space left on device";
    }

    void outputIntoDeviceNode()
    {
        QFETCH(QString, command);
        QFETCH(QString, device);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        // A node of our own: a tool that replaced it cannot harm the system's.
        QTemporaryDir dir;
        // Making a device node takes privileges that a normal user or a container may lack, so the
        // test is skipped when mknod fails.
        if (runShell(QLatin1String("mknod node ") + device, dir.path()).exitCode != 0) {
            QSKIP("cannot make device nodes here");
        }
        // The exit code is saved before "test", which would replace it. If the node is no longer a
        // character device, the script prints "replaced", and the check for empty standard output
        // fails.
        const Result r = runShell(QLatin1String("printf 'Gr\\303\\274\\303\\237e' | \"$ZANTH\" ") + command
                                      + QLatin1String(" -o node; rc=$?; test -c node || echo replaced; exit $rc"),
                                  dir.path());
        QCOMPARE(r.exitCode, exitCode);
        QCOMPARE(r.out, QByteArray());
        QVERIFY2(message.isEmpty() ? r.err.isEmpty() : QString::fromUtf8(r.err).contains(message), r.err.constData());
        // QDir leaves out devices unless QDir::System is given. The listing has to be the node
        // alone, so a temporary file beside it would be noticed.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::System | QDir::Hidden), QStringList {"node"});
    }

    void validateReportsEachInvalidAddress()
    {
        // One invalid address makes the exit code 1, but both addresses get their line on standard
        // output.
        RUN_AND_CHECK_EXIT(r, (QStringList {"address", "validate", "ok@example.org", "john@@example.org"}),
                           QByteArray(), 1);
        const QList<QByteArray> lines = r.out.split('\n');
        // Two lines that each end in a line break split into three pieces, the last one empty.
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines.at(0), QByteArray("ok@example.org: The email address you entered is valid."));
        QVERIFY2(lines.at(1).startsWith("john@@example.org: The email address you entered is not valid because it "
                                        "contains more than one @."),
                 lines.at(1).constData());
    }

    void headerRoundTrip_data()
    {
        QTest::addColumn<QString>("charset");
        QTest::addColumn<QString>("text");
        QTest::newRow("utf-8") << "UTF-8"
                               << "Grüße aus Köln, привет, こんにちは";
        QTest::newRow("latin-1") << "ISO-8859-1"
                                 << "Grüße aus Köln";
        // ISO-8859-1 has no Cyrillic letters, yet the text has to come back whole, so the encoder
        // cannot keep to the charset it was asked for.
        QTest::newRow("cannot hold it") << "ISO-8859-1"
                                        << "Привет, мир";
    }

    void headerRoundTrip()
    {
        QFETCH(QString, charset);
        QFETCH(QString, text);
        RUN_AND_CHECK_EXIT(encoded, (QStringList {"encode-header", "--charset", charset}), text.toUtf8() + '\n', 0);
        // C3 is the first UTF-8 byte of ü, ß and ö. Finding it would mean that the text went out
        // raw instead of as encoded words.
        QVERIFY(!encoded.out.contains("\xc3"));
        RUN_AND_CHECK_EXIT(decoded, QStringList {"decode-header"}, encoded.out, 0);
        // The decoded record starts with the charset and a TAB, so the comparison begins behind
        // the first TAB. The charset is left out because the encoder may have chosen another one.
        QCOMPARE(QString::fromUtf8(decoded.out.mid(decoded.out.indexOf('\t') + 1)), text + QLatin1Char('\n'));
    }

    // The user's language, through the installed catalogues.
    void translatedOutput_data()
    {
        // The rows for fr_BE and de_CH check that a regional locale gets the translation of its
        // language. Just the start of the output is compared, so the expected texts can be cut
        // short.
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("output");

        const QStringList validate {"address", "validate", "john@@example.org"};
        QTest::newRow("de validate") << "de_DE.UTF-8" << validate << 1
                                     << "john@@example.org: Die eingegebene E-Mail-Adresse ist ungültig, weil sie mehr "
                                        "als ein @ enthält.";
        QTest::newRow("fr validate") << "fr_FR.UTF-8" << validate << 1
                                     << "john@@example.org: L'adresse électronique saisie n'est pas valide car elle "
                                        "contient plus d'un @.";
        QTest::newRow("de describe") << "de_DE.UTF-8" << QStringList {"charsets", "--describe", "KOI8-R"} << 0
                                     << "Kyrillisch ( KOI8-R )";
        QTest::newRow("fr charsets") << "fr_BE.UTF-8" << QStringList {"charsets"} << 0 << "Europe occidentale:";
        QTest::newRow("de family") << "de_CH.UTF-8" << QStringList {"detect", "--list-types"} << 0 << "Deaktiviert";
        QTest::newRow("de help") << "de_DE.UTF-8" << QStringList {"--help"} << 0 << "Aufruf: zanth BEFEHL";
        QTest::newRow("fr command help") << "fr_FR.UTF-8" << QStringList {"encode", "--help"} << 0
                                         << "Utilisation : zanth encode [options]";
        QTest::newRow("de convert help") << "de_DE.UTF-8" << QStringList {"convert", "--help"} << 0
                                         << "Aufruf: zanth convert [Optionen] [Datei]\nWandelt eine Datei";
    }

    void translatedOutput()
    {
        if (qEnvironmentVariableIsEmpty("ZANTH_TOOL_HAS_CATALOGUES")) {
            QSKIP("the tool's catalogues are only in place in a real installation (scripts/check-package.sh)");
        }
        QFETCH(QString, locale);
        QFETCH(QStringList, args);
        QFETCH(int, exitCode);
        QFETCH(QString, output);
        // run() is called directly because RUN_AND_CHECK_EXIT has no argument for the locale.
        const Result r = run(args, QByteArray(), locale);
        QCOMPARE(r.exitCode, exitCode);
        QVERIFY2(QString::fromUtf8(r.out).startsWith(output), r.out.constData());

        // A translated family name is understood.
        if (args.constFirst() == QLatin1String("detect")) {
            // Reached by the row that lists the families. "Sicherheit" in the answer shows that
            // the output stays in German, whichever language the family was named in.
            const Result typed = run({QStringLiteral("detect"), QStringLiteral("--type"), QStringLiteral("Kyrillisch"),
                                      sample("russian-koi8-r.txt")},
                                     QByteArray(), locale);
            QCOMPARE(typed.exitCode, 0);
            QVERIFY2(typed.out.contains("KOI8-R (Sicherheit "), typed.out.constData());
            // So is the English one, the spelling scripts use.
            const Result english = run({QStringLiteral("detect"), QStringLiteral("--type"), QStringLiteral("cyrillic"),
                                        sample("russian-koi8-r.txt")},
                                       QByteArray(), locale);
            QCOMPARE(english.exitCode, 0);
            QVERIFY2(english.out.contains("KOI8-R (Sicherheit "), english.out.constData());
        }
    }

    void outputFileOnlyOnSuccess()
    {
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("out.bin"));
        {
            // Reading a directory fails after the output was opened.
            QProcess p;
            configure(p, QStringLiteral("C.UTF-8"));
            p.setArguments({QStringLiteral("decode"), QStringLiteral("-c"), QStringLiteral("base64"),
                            QStringLiteral("-o"), target});
            // A directory can be opened as standard input, but reading from it fails. That puts
            // the failure after the start of the job, which a file that does not exist would not
            // do.
            p.setStandardInputFile(dir.path());
            p.start();
            QVERIFY(p.waitForFinished(60000));
            QCOMPARE(p.exitCode(), 1);
            QVERIFY(p.readAllStandardError().contains("cannot read standard input"));
            QVERIFY(!QFile::exists(target));
            QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList());
        }
        // The same target then works with proper input, so the file's absence above was due to the
        // failure and not to the path.
        RUN_AND_CHECK_EXIT(r, (QStringList {"decode", "-c", "base64", "-o", target}), QByteArray("aGk="), 0);
        QFile f(target);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray("hi"));
    }

    // Every way output can fail is reported: a full disk for any command,
    // for help and version texts too.
    void fullOutputIsReported_data()
    {
        // Short outputs sit in a buffer and fail when it is flushed at the end; the long ones,
        // such as 200000 bytes to encode, can also fail on the way. Both have to give the same
        // message and exit code.
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QByteArray>("input");
        QTest::newRow("zanth --help") << QStringList {"--help"} << QByteArray();
        QTest::newRow("zanth --version") << QStringList {"--version"} << QByteArray();
        QTest::newRow("command --help") << QStringList {"charsets", "--help"} << QByteArray();
        QTest::newRow("command --version") << QStringList {"detect", "--version"} << QByteArray();
        QTest::newRow("encode") << QStringList {"encode", "-c", "base64"} << QByteArray(200000, 'x');
        QTest::newRow("detect --list-types") << QStringList {"detect", "--list-types"} << QByteArray();
        QTest::newRow("detect --list-charsets") << QStringList {"detect", "--list-charsets"} << QByteArray();
        QTest::newRow("detect") << QStringList {"detect"} << QByteArray("Gr\xc3\xbc\xc3\x9f");
        QTest::newRow("charsets") << QStringList {"charsets"} << QByteArray();
        QTest::newRow("decode-header") << QStringList {"decode-header"} << QByteArray("=?utf-8?q?a?=\n");
        QTest::newRow("address split") << QStringList {"address", "split", "a@b.org"} << QByteArray();
        QTest::newRow("entities") << QStringList {"entities", "&amp;"} << QByteArray();
        QTest::newRow("convert") << QStringList {"convert", "--from", "latin1"} << QByteArray(100000, '\xe9');
    }

    void fullOutputIsReported()
    {
        // This device can be opened, but writes to it fail as on a full disk.
        if (!QFile::exists(QStringLiteral("/dev/full"))) {
            QSKIP("no /dev/full");
        }
        QFETCH(QStringList, args);
        QFETCH(QByteArray, input);
        QProcess p;
        configure(p, QStringLiteral("C.UTF-8"));
        p.setArguments(args);
        p.setStandardOutputFile(QStringLiteral("/dev/full"));
        p.start();
        p.write(input);
        p.closeWriteChannel();
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 1);
        const QByteArray err = p.readAllStandardError();
        QVERIFY2(err.contains("cannot write the output: No space left on device"), err.constData());
    }

    // Started without standard input or output: said so, not a random
    // error of whatever took the descriptor.
    void closedStandardStream_data()
    {
        // In the shell "<&-" closes standard input and ">&-" standard output before the tool
        // starts.
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("message");
        const QString noInput = QStringLiteral("standard input is closed");
        QTest::newRow("decode-header") << "decode-header <&-" << noInput;
        QTest::newRow("encode") << "encode -c base64 <&-" << noInput;
        QTest::newRow("detect") << "detect <&-" << noInput;
        QTest::newRow("detect -") << "detect - <&-" << noInput;
        QTest::newRow("convert") << "convert <&-" << noInput;
        QTest::newRow("no output") << "detect --list-types >&-"
                                   << "cannot write the output: standard output is closed";
        // With standard output closed, the output file could be given its descriptor, as the
        // lowest free one is used. The command has to succeed all the same, since nothing is meant
        // for standard output. The empty message marks that.
        QTest::newRow("no output, to a file") << "encode -c base64 -o out </dev/null >&-" << QString();
    }

    void closedStandardStream()
    {
        QFETCH(QString, command);
        QFETCH(QString, message);
        QTemporaryDir dir;
        const Result r = runShell(QLatin1String("\"$ZANTH\" ") + command, dir.path());
        if (message.isEmpty()) {
            QCOMPARE(r.exitCode, 0);
            QCOMPARE(r.err, QByteArray());
            QVERIFY(QFile::exists(dir.filePath(QStringLiteral("out"))));
            return;
        }
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(QString::fromUtf8(r.err).contains(message), r.err.constData());
    }

    // -o on a FIFO (as on a device) writes into it; it stays a FIFO.
    void outputIntoSpecialFile_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("fifo") << "fifo";
        QTest::newRow("link to a fifo") << "link";
    }

    void outputIntoSpecialFile()
    {
        QFETCH(QString, target);
        QTemporaryDir dir;
        // Opening a FIFO for writing waits for a reader, so cat runs in the background first.
        // "timeout" ends it if the tool does not write into the FIFO, and "wait" makes sure that
        // "got" is complete before it is shown.
        const Result r = runShell(QLatin1String("mkfifo fifo && ln -s fifo link && { timeout 20 cat fifo > got & } && "
                                                "printf hi | \"$ZANTH\" encode -c base64 -o ")
                                      + target + QLatin1String(" && wait && test -p fifo && test -L link && cat got"),
                                  dir.path());
        QVERIFY2(r.err.isEmpty(), r.err.constData());
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, QByteArray("aGk=\n"));
        // QDir::System is needed for the FIFO to be listed. A temporary file left behind would be
        // a fourth entry.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::System | QDir::Hidden),
                 (QStringList {"fifo", "got", "link"}));
    }

    // The name given, byte for byte, even if it is not valid UTF-8; written
    // through a symbolic link, keeping the target's permissions.
    void outputFileName_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("check");
        // The byte 377 (octal) does not occur in UTF-8, so the name has to reach the tool and the
        // file system without passing through a QString. The expected content is "hi" in base64;
        // the shell drops the line break behind it.
        const QString byteName = QStringLiteral("test \"$(cat \"$(printf 'out-\\377')\")\" = aGk=");
        // The four spellings of the option carry the name in different places: in the next
        // argument, or in the same one behind "-o" or "=". The raw bytes have to be found in each.
        QTest::newRow("-o NAME") << "-o \"$(printf 'out-\\377')\"" << byteName;
        QTest::newRow("-oNAME") << "-o\"$(printf 'out-\\377')\"" << byteName;
        QTest::newRow("--output NAME") << "--output \"$(printf 'out-\\377')\"" << byteName;
        QTest::newRow("--output=NAME") << "--output=\"$(printf 'out-\\377')\"" << byteName;
        // Its temporary file's name is cut to fit.
        QTest::newRow("longest name") << "-o \"$(printf %0255d 0)\""
                                      << "test \"$(cat \"$(printf %0255d 0)\")\" = aGk=";
        QTest::newRow("same name as an argument") << "-o \"$(printf 'out-\\377')\" -c base64" << byteName;
        // The content is replaced through the link, while the link stays a link and the target
        // keeps its unusual mode 604, which a newly created file would hardly get by chance.
        QTest::newRow("symbolic link")
            << "-o link"
            << "test -L link && test \"$(cat target)\" = aGk= && test \"$(stat -c %a target)\" = 604";
    }

    void outputFileName()
    {
        QFETCH(QString, option);
        QFETCH(QString, check);
        QTemporaryDir dir;
        // Each row starts with "target" and "link" in place. The script removes the file with the
        // undecodable name itself, after it has saved the exit code.
        const Result r =
            runShell(QLatin1String("echo old > target && chmod 604 target && ln -s target link && "
                                   "printf hi | \"$ZANTH\" encode -c base64 ")
                         + option + QLatin1String(" && ") + check
                         + QLatin1String(" && ls -A | wc -l; rc=$?; rm -f \"$(printf 'out-\\377')\"; exit $rc"),
                     dir.path());
        QVERIFY2(r.err.isEmpty(), r.err.constData());
        QCOMPARE(r.exitCode, 0);
        // ls counts hidden files too. Writing through the link leaves the two files that were
        // there, and the other rows add one. A temporary file left behind would raise the number.
        QCOMPARE(r.out.trimmed(), option == QLatin1String("-o link") ? QByteArray("2") : QByteArray("3"));
    }

    // A write-protected file stays as it was, although its directory would
    // let a new file take its place.
    void outputKeepsWriteProtection()
    {
        QTemporaryDir dir;
        // The four hexadecimal digits are Qt's groups of permission bits, all set to 7. A
        // temporary directory is private to its owner, so without this the other user could not
        // work in it.
        QVERIFY(QFile::setPermissions(dir.path(), QFileDevice::Permissions(0x7777)));
        // The superuser may write anything: run as nobody.
        const QString asUser =
            geteuid() == 0 ? QStringLiteral("setpriv --reuid=65534 --regid=65534 --clear-groups ") : QString();
        // A trial run finds out whether setpriv exists and whether the other user can reach the
        // tool. Otherwise a failure below could come from that instead of from the write
        // protection.
        if (runShell(asUser + QLatin1String("\"$ZANTH\" --version"), dir.path()).exitCode != 0) {
            QSKIP("the tool is out of an unprivileged user's reach here");
        }
        // Just the tool runs as the other user; the file belongs to the user running the test. The
        // file is shown after the attempt, and the exit code is the tool's.
        const Result r = runShell(QLatin1String("echo old > ro && chmod 444 ro && printf hi | ") + asUser
                                      + QLatin1String("\"$ZANTH\" encode -c base64 -o ro; rc=$?; cat ro; exit $rc"),
                                  dir.path());
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains("zanth encode: cannot write 'ro': Permission denied"), r.err.constData());
        QCOMPARE(r.out, QByteArray("old\n"));
    }

    // A write the system refuses names the reason, and leaves no file; a
    // write past the file-size limit is such a write, not a signal that
    // kills the tool.
    void writeErrorNamesTheCause_data()
    {
        // The second row lets the shell open the file, so the tool hits the limit on standard
        // output and not in a file of its own.
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("output");
        QTest::newRow("encode -o") << "encode -c base64"
                                   << "-o big";
        QTest::newRow("encode, standard output") << "encode -c base64"
                                                 << "> big";
        QTest::newRow("convert -o") << "convert --from latin1"
                                    << "-o big";
    }

    void writeErrorNamesTheCause()
    {
        QFETCH(QString, command);
        QFETCH(QString, output);
        QTemporaryDir dir;
        // The limit of 8 blocks comes to a few KiB, far less than 100000 input bytes need, so the
        // write fails partway. By default the system would send SIGXFSZ and end the process, and
        // the exit code would not be 1.
        const Result r = runShell(QLatin1String("ulimit -f 8 && head -c 100000 /dev/zero | \"$ZANTH\" ") + command
                                      + QLatin1Char(' ') + output,
                                  dir.path());
        QCOMPARE(r.exitCode, 1);
        // The first word of the command is its name, with which the error message has to start.
        const QString name = command.section(QLatin1Char(' '), 0, 0);
        QVERIFY2(r.err.contains("zanth " + name.toLatin1() + ": cannot write the output: File too large"),
                 r.err.constData());
        // For the row with a redirection the shell itself made "big", so it is expected to stay
        // and the directory is not checked.
        if (output.startsWith(QLatin1String("-o"))) {
            QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList());
        }
    }

    // Stopped while writing a file: the usual signals take the temporary
    // file with them; one that cannot be caught leaves it, named after its
    // target so that it can be found.
    void stoppedWhileWritingAFile_data()
    {
        QTest::addColumn<int>("signal");
        QTest::addColumn<QString>("left");
        QTest::newRow("TERM") << int(SIGTERM) << QString();
        QTest::newRow("INT") << int(SIGINT) << QString();
        QTest::newRow("HUP") << int(SIGHUP) << QString();
        // The pattern is a dot, the target's name, ".zanth-" and six characters that differ from
        // run to run. SIGKILL cannot be caught, so no handler gets to remove the file.
        QTest::newRow("KILL") << int(SIGKILL) << "^\\.out\\.txt\\.zanth-......$";
    }

    void stoppedWhileWritingAFile()
    {
        QFETCH(int, signal);
        QFETCH(QString, left);
        QTemporaryDir dir;
        QProcess p;
        configure(p, QStringLiteral("C.UTF-8"));
        p.setWorkingDirectory(dir.path());
        p.setArguments({QStringLiteral("encode"), QStringLiteral("-c"), QStringLiteral("base64"), QStringLiteral("-o"),
                        QStringLiteral("out.txt")});
        p.start();
        QVERIFY(p.waitForStarted());
        // Waiting for more input, with its temporary file open.
        p.write(QByteArray(100000, 'x'));
        const auto files = [&]() { return QDir(dir.path()).entryList(QDir::Files | QDir::Hidden); };
        // The waiting runs the event loop, and that is also what sends the queued input to the
        // tool. It ends as soon as the temporary file shows up in the directory.
        QTRY_VERIFY(!files().isEmpty());
        QCOMPARE(::kill(pid_t(p.processId()), signal), 0);
        QVERIFY(p.waitForFinished(60000));
        // QProcess reports a process ended by a signal as crashed. The tool therefore has to end
        // by the signal after its clean-up; an ordinary exit would be a normal end and fail here.
        QCOMPARE(p.exitStatus(), QProcess::CrashExit);
        if (left.isEmpty()) {
            QCOMPARE(files(), QStringList());
        } else {
            QCOMPARE(files().size(), 1);
            QVERIFY2(QRegularExpression(left).match(files().constFirst()).hasMatch(), qPrintable(files().constFirst()));
        }
    }

    // 100 MiB through encode | decode: the bytes come back unchanged and
    // neither process grows with the input.
    void largeStreamRunsInConstantMemory_data()
    {
        // The two columns are the halves of a pipeline, and the second has to undo the first
        // exactly. That suits charsets such as windows-1250, which has the umlauts and the ß of
        // the input.
        QTest::addColumn<QString>("there");
        QTest::addColumn<QString>("back");
        QTest::newRow("base64") << "encode -c base64"
                                << "decode -c base64";
        QTest::newRow("quoted-printable") << "encode -c quoted-printable"
                                          << "decode -c quoted-printable";
        // Detected on the first 64 KiB, converted whole.
        QTest::newRow("convert, detected") << "convert --to UTF-16"
                                           << "convert";
        QTest::newRow("convert, named") << "convert --from utf-8 --to windows-1250"
                                        << "convert --from windows-1250";
    }

    void largeStreamRunsInConstantMemory()
    {
        QFETCH(QString, there);
        QFETCH(QString, back);
        // A line is 48 bytes in UTF-8, so 104857600 bytes end 16 bytes into one, behind "Grüße aus
        // Köl" and not inside a character. Keep that in mind when changing the text: the convert
        // rows could not give back half a character.
        const QString input = QStringLiteral("yes 'Grüße aus Köln = 0123456789 \t ÄÖÜ ... end' | head -c 104857600");
        // The input is generated twice instead of being stored. The first cksum sees it directly,
        // the second after the round trip.
        const Result r = runShell(input + QLatin1String(" | cksum; ") + input + QLatin1String(" | \"$ZANTH\" ") + there
                                  + QLatin1String(" | \"$ZANTH\" ") + back + QLatin1String(" | cksum"));
        // A pipeline's exit code is that of its last command, here cksum. A failure of the tool
        // shows up in the sums instead.
        QCOMPARE(r.exitCode, 0);
        const QList<QByteArray> sums = r.out.trimmed().split('\n');
        QCOMPARE(sums.size(), 2);
        // cksum prints the checksum and the byte count. This makes sure that the input really had
        // its full size, since two sums of a short input would also agree.
        QVERIFY(sums.at(0).endsWith(" 104857600"));
        QCOMPARE(sums.at(1), sums.at(0));

        // The largest resident size of any child waited for so far (KiB).
        rusage usage {};
        // The figure covers the children of earlier tests in this process too, and those their
        // shells waited for. A large value may therefore come from another test, such as the one
        // with the 17 MiB line.
        QCOMPARE(getrusage(RUSAGE_CHILDREN, &usage), 0);
        qInfo("largest child: %ld KiB", usage.ru_maxrss);
#ifndef ZANTH_TEST_ASAN // its shadow memory and quarantine are no measure
        // The limit of 64 MiB is below the 100 MiB of the stream, so a process that kept its whole
        // input in memory would exceed it.
        QVERIFY2(usage.ru_maxrss < 64 * 1024, qPrintable(QString::number(usage.ru_maxrss)));
#endif
    }
};

QTEST_GUILESS_MAIN(ZanthToolTest)
#include "zanthtooltest.moc"
