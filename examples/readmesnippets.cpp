// SPDX-License-Identifier: LGPL-2.0-or-later
// The README's examples of reporting and declared charsets, line for line,
// so that the build proves they compile; check-readme-snippets.cmake holds
// the README to this file.
#include <velencodingprober.h>
#include <zanthcodecs.h>

#include <QCoreApplication>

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
// clang-format on
