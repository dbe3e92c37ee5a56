// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef VELENCODINGPROBER_P_H
#define VELENCODINGPROBER_P_H

// Not installed: what the tool needs beyond the public prober, with no
// compatibility promise. Inline, so that the library exports nothing for it.

#include "velencodingprober.h"

namespace Zanth
{
namespace ProberTypeNames
{

struct TypeName
{
    const char *source;
    const char *comment;
};

// Display names, indexed by prober type; null for the unnamed types.
inline constexpr TypeName names[] = {
    QT_TRANSLATE_NOOP3("VelEncodingProber", "Disabled", "@item Text character set"),
    QT_TRANSLATE_NOOP3("VelEncodingProber", "Universal", "@item Text character set"),
    QT_TRANSLATE_NOOP3("VelEncodingProber", "Arabic", "@item Text character set"),
    QT_TRANSLATE_NOOP3("VelEncodingProber", "Baltic", "@item Text character set"),
    QT_TRANSLATE_NOOP3("VelEncodingProber", "Central European", "@item Text character set"),
    QT_TRANSLATE_NOOP3("VelEncodingProber", "Chinese Simplified", "@item Text character set"),
    QT_TRANSLATE_NOOP3("VelEncodingProber", "Chinese Traditional", "@item Text character set"),
    QT_TRANSLATE_NOOP3("VelEncodingProber", "Cyrillic", "@item Text character set"),
    QT_TRANSLATE_NOOP3("VelEncodingProber", "Greek", "@item Text character set"),
    QT_TRANSLATE_NOOP3("VelEncodingProber", "Hebrew", "@item Text character set"),
    QT_TRANSLATE_NOOP3("VelEncodingProber", "Japanese", "@item Text character set"),
    QT_TRANSLATE_NOOP3("VelEncodingProber", "Korean", "@item Text character set"),
    {nullptr, nullptr},
    {nullptr, nullptr},
    {nullptr, nullptr},
    QT_TRANSLATE_NOOP3("VelEncodingProber", "Thai", "@item Text character set"),
    QT_TRANSLATE_NOOP3("VelEncodingProber", "Turkish", "@item Text character set"),
    QT_TRANSLATE_NOOP3("VelEncodingProber", "Unicode", "@item Text character set"),
    QT_TRANSLATE_NOOP3("VelEncodingProber", "Western European", "@item Text character set"),
};

/** The untranslated name of @p type, or null. */
inline const char *sourceName(VelEncodingProber::ProberType type)
{
    const int index = int(type);
    return index >= 0 && index < int(sizeof names / sizeof names[0]) ? names[index].source : nullptr;
}

/**
 * The display name of @p type before translation, the one that works in
 * every language; a null string for types without a name.
 */
inline QString untranslatedName(VelEncodingProber::ProberType type)
{
    return QString::fromLatin1(sourceName(type));
}

} // namespace ProberTypeNames
} // namespace Zanth

#endif
