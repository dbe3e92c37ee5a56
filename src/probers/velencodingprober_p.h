// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef VELENCODINGPROBER_P_H
#define VELENCODINGPROBER_P_H

// Not installed: the prober families, for the library and for what the tool
// needs beyond the public prober, with no compatibility promise. Inline, so
// that the library exports nothing for it.

#include "familynames_p.h"
#include "velencodingprober.h"

namespace Zanth
{
namespace ProberFamilies
{

// What the detector of a family runs. The single-byte and multi-byte rows
// name their family in singlebyterows.cpp and multibyterows.cpp.
enum class Detector {
    None, // no detector: feeding changes nothing
    Everything, // the universal detector: every group, Latin-1, escape sequences
    SingleByte, // the single-byte group, with the family's own rows only
    Chinese, // Unicode and the multi-byte rows of both Chinese families
    Japanese, // Unicode and the Japanese multi-byte rows
    Korean, // Unicode and the Korean multi-byte row
    Unicode, // UTF-8 and UTF-16 only
};

struct Family
{
    VelEncodingProber::ProberType type;
    const FamilyNames::Name &name;
    Detector detector;
};

// One row per family, in the order in which proberTypeForName() compares
// the names. A family looks for its own charsets only, so text of another
// family is not answered with a look-alike of one of its charsets: Korean
// runs EUC-KR and Unicode, not the whole East Asian group.
inline constexpr Family families[] = {
    {VelEncodingProber::Disabled, FamilyNames::Disabled, Detector::None},
    {VelEncodingProber::Universal, FamilyNames::Universal, Detector::Everything},
    {VelEncodingProber::Unicode, FamilyNames::Unicode, Detector::Unicode},
    {VelEncodingProber::Cyrillic, FamilyNames::Cyrillic, Detector::SingleByte},
    {VelEncodingProber::WesternEuropean, FamilyNames::WesternEuropean, Detector::SingleByte},
    {VelEncodingProber::CentralEuropean, FamilyNames::CentralEuropean, Detector::SingleByte},
    {VelEncodingProber::Greek, FamilyNames::Greek, Detector::SingleByte},
    {VelEncodingProber::Hebrew, FamilyNames::Hebrew, Detector::SingleByte},
    {VelEncodingProber::Turkish, FamilyNames::Turkish, Detector::SingleByte},
    {VelEncodingProber::Japanese, FamilyNames::Japanese, Detector::Japanese},
    {VelEncodingProber::Baltic, FamilyNames::Baltic, Detector::SingleByte},
    {VelEncodingProber::ChineseTraditional, FamilyNames::ChineseTraditional, Detector::Chinese},
    {VelEncodingProber::ChineseSimplified, FamilyNames::ChineseSimplified, Detector::Chinese},
    {VelEncodingProber::Korean, FamilyNames::Korean, Detector::Korean},
    {VelEncodingProber::Thai, FamilyNames::Thai, Detector::SingleByte},
    {VelEncodingProber::Arabic, FamilyNames::Arabic, Detector::SingleByte},
};

/** The row of @p type, or null for a value that names no family. */
inline const Family *familyOf(VelEncodingProber::ProberType type)
{
    for (const Family &family : families) {
        if (family.type == type) {
            return &family;
        }
    }
    return nullptr;
}

/**
 * The display name of @p type before translation, the one that works in
 * every language; a null string for a value that names no family.
 */
inline QString untranslatedName(VelEncodingProber::ProberType type)
{
    const Family *family = familyOf(type);
    return family ? QString::fromLatin1(family->name.source) : QString();
}

} // namespace ProberFamilies
} // namespace Zanth

#endif
