// SPDX-License-Identifier: LGPL-2.0-or-later
// The README's examples of reporting and declared charsets, line for line,
// so that the build proves they compile; check-readme-snippets.cmake holds
// the README to this file.
#include <velencodingprober.h>
#include <zanthcodecs.h>

#include <QCoreApplication>
#include <QDebug>

#include <memory>

namespace
{

QString tr(const char *text)
{
    return QCoreApplication::translate("ReadmeSnippets", text);
}

void showWarning(const QString &)
{ }

void offerCharsetMenu()
{ }

} // namespace

// A mail part as a mail library hands it over.
struct Part
{
    QByteArray charset() const { return QByteArrayLiteral("iso-8859-1"); }
    QByteArray body() const { return QByteArrayLiteral("caf\xe9"); }
};

// Laid out as in the README, not as the formatter would.
// clang-format off
void reportDamagedAttachment(const QByteArray &part, const Zanth::Codec *codec)
{
    Zanth::DecodeProblems problems;
    const QByteArray body = Zanth::base64Decode(part, &problems);
    if (problems & Zanth::TruncatedInput)
        showWarning(tr("The attachment is incomplete."));
    else if (problems != Zanth::NoDecodeProblem)
        showWarning(tr("The attachment is damaged."));

    std::unique_ptr<Zanth::Decoder> dec(codec->makeDecoder());   // streamed: ask the decoder
    // ... decode() and finish() as above ...
    if (dec->problems() & Zanth::MalformedEscape) { /* ... */ }
    Q_UNUSED(body);
}

void reportHeader(const QByteArray &raw)
{
    Zanth::HeaderDecodeReport report;
    const QString subject = Zanth::decodeRFC2047String(raw, nullptr, "UTF-8", Zanth::PreferWordCharset, &report);
    if (report.problems & Zanth::UnknownWordCharset)
        offerCharsetMenu();                                  // decoded in the default; let the user choose
    Q_UNUSED(subject);
}
QByteArray declaredCharset(const Part &part)
{
    VelEncodingProber prober;
    prober.setDeclaredCharset(part.charset());              // "iso-8859-1", "ks_c_5601-1987", ...
    prober.feed(part.body());
    const QByteArray charset = prober.encoding();           // "windows-1252" if the body needs it
    if (!prober.declaredCharsetUsed())
        qInfo() << "the part is not in" << part.charset() << "but in" << charset;
    return charset;
}
// clang-format on
