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

// The letter of a character's short escape, or 0 for none.
char shortEscape(char16_t c)
{
    switch (c) {
    case u'\\':
        return '\\';
    case u'\0':
        return '0';
    case u'\t':
        return 't';
    case u'\n':
        return 'n';
    case u'\r':
        return 'r';
    default:
        return 0;
    }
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
        if (!needsEscape(c)) {
            escaped += c;
            continue;
        }
        const char16_t u = c.unicode();
        escaped += QLatin1Char('\\');
        if (const char letter = shortEscape(u)) {
            escaped += QLatin1Char(letter);
        } else {
            // C1 controls are characters of their own in UTF-8 output, not
            // bytes: \u, so that \x always stands for a single byte.
            escaped += u < 0x80 ? QLatin1String("x") : QLatin1String("u00");
            escaped += QLatin1Char(hexDigit(u >> 4));
            escaped += QLatin1Char(hexDigit(u));
        }
    }
    return escaped;
}

QString escapingNote()
{
    return Text::tr("Control characters in the output are escaped as 'zanth --help' describes.");
}

} // namespace ZanthTool
