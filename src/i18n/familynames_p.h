// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef ZANTH_FAMILYNAMES_P_H
#define ZANTH_FAMILYNAMES_P_H

// The names of charset families: the catalogue's scripts and the prober's
// types show the same words, so they share one text each, translated once
// in one context.

#include <QCoreApplication>
#include <QString>

namespace Zanth
{
namespace FamilyNames
{

struct Name
{
    const char *source;
    const char *comment;
};

// Each written out in full: lupdate finds a text only in the macro itself.
inline constexpr Name Arabic = QT_TRANSLATE_NOOP3("VelCharsets", "Arabic", "@item Text character set");
inline constexpr Name Baltic = QT_TRANSLATE_NOOP3("VelCharsets", "Baltic", "@item Text character set");
inline constexpr Name CentralEuropean =
    QT_TRANSLATE_NOOP3("VelCharsets", "Central European", "@item Text character set");
inline constexpr Name ChineseSimplified =
    QT_TRANSLATE_NOOP3("VelCharsets", "Chinese Simplified", "@item Text character set");
inline constexpr Name ChineseTraditional =
    QT_TRANSLATE_NOOP3("VelCharsets", "Chinese Traditional", "@item Text character set");
inline constexpr Name Cyrillic = QT_TRANSLATE_NOOP3("VelCharsets", "Cyrillic", "@item Text character set");
inline constexpr Name Greek = QT_TRANSLATE_NOOP3("VelCharsets", "Greek", "@item Text character set");
inline constexpr Name Hebrew = QT_TRANSLATE_NOOP3("VelCharsets", "Hebrew", "@item Text character set");
inline constexpr Name Japanese = QT_TRANSLATE_NOOP3("VelCharsets", "Japanese", "@item Text character set");
inline constexpr Name Korean = QT_TRANSLATE_NOOP3("VelCharsets", "Korean", "@item Text character set");
inline constexpr Name Thai = QT_TRANSLATE_NOOP3("VelCharsets", "Thai", "@item Text character set");
inline constexpr Name Turkish = QT_TRANSLATE_NOOP3("VelCharsets", "Turkish", "@item Text character set");
inline constexpr Name Unicode = QT_TRANSLATE_NOOP3("VelCharsets", "Unicode", "@item Text character set");
inline constexpr Name WesternEuropean =
    QT_TRANSLATE_NOOP3("VelCharsets", "Western European", "@item Text character set");
// Catalogue scripts only.
inline constexpr Name SouthEasternEurope =
    QT_TRANSLATE_NOOP3("VelCharsets", "South-Eastern Europe", "@item Text character set");
inline constexpr Name Other = QT_TRANSLATE_NOOP3("VelCharsets", "Other", "@item Text character set");
// Prober types only.
inline constexpr Name Disabled = QT_TRANSLATE_NOOP3("VelCharsets", "Disabled", "@item Text character set");
inline constexpr Name Universal = QT_TRANSLATE_NOOP3("VelCharsets", "Universal", "@item Text character set");

/** @p name in the application's language. */
inline QString translated(const Name &name)
{
    return QCoreApplication::translate("VelCharsets", name.source, name.comment);
}

} // namespace FamilyNames
} // namespace Zanth

#endif
