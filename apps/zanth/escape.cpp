// SPDX-License-Identifier: LGPL-2.0-or-later
// Fields of line- and tab-separated output, made safe to split on TAB and LF.
#include "tool.h"

#include <algorithm>

namespace ZanthTool
{

namespace
{
bool isControl(char16_t c)
{
    return c < 0x20 || (c >= 0x7f && c <= 0x9f);
}

char hexDigit(int value)
{
    return "0123456789abcdef"[value & 0xf];
}
} // namespace

QString escapedField(const QString &text)
{
    // Most fields hold nothing to escape: no copy for them.
    const auto needsEscape = [](QChar c) { return c == QLatin1Char('\\') || isControl(c.unicode()); };
    if (std::none_of(text.cbegin(), text.cend(), needsEscape)) {
        return text;
    }
    QString escaped;
    escaped.reserve(text.size() + 8);
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (!needsEscape(c)) {
            escaped += c;
            continue;
        }
        escaped += QLatin1Char('\\');
        switch (u) {
        case u'\\':
            escaped += QLatin1Char('\\');
            break;
        case u'\0':
            escaped += QLatin1Char('0');
            break;
        case u'\t':
            escaped += QLatin1Char('t');
            break;
        case u'\n':
            escaped += QLatin1Char('n');
            break;
        case u'\r':
            escaped += QLatin1Char('r');
            break;
        default:
            // C1 controls are characters of their own in UTF-8 output, not
            // bytes: \u, so that \x always stands for a single byte.
            if (u < 0x80) {
                escaped += QLatin1Char('x');
            } else {
                escaped += QLatin1String("u00");
            }
            escaped += QLatin1Char(hexDigit(u >> 4));
            escaped += QLatin1Char(hexDigit(u));
            break;
        }
    }
    return escaped;
}

QString escapingNote()
{
    return Text::tr("Control characters in the output are escaped as 'zanth --help' describes.");
}

} // namespace ZanthTool
