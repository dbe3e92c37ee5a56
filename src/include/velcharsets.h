// SPDX-License-Identifier: LGPL-2.0-or-later
#ifndef VELCHARSETS_H
#define VELCHARSETS_H

#include "zanth_export.h"

#include <QByteArray>
#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class QTextCodec;
class VelCharsetsPrivate;

/**
 * The charset service: text codecs by charset name, the catalogue of
 * encodings offered to users, and HTML character references.
 *
 * Use the process-wide instance from charsets(). An object made with the
 * constructor is independent of it and has its own caches; all objects
 * share one US-ASCII codec, and making one registers nothing with Qt.
 * Spellings that differ only in case, punctuation or leading zeros of a
 * number ("utf-8", "U.T_F-08") find the same codec, and the caches hold
 * names that resolve, not spellings.
 *
 * All members may be called from several threads at once.
 *
 * The codecs are Qt's: under Qt 6 they come from the Qt 5 Core
 * Compatibility module (link Qt6::Core5Compat, which the Zanth6 package
 * does for you), and know the same charsets as under Qt 5. Where Qt 6's
 * codecs behave differently, so does everything built on them:
 * - the locale codec is always UTF-8 on Unix; under Qt 5 it follows the
 *   locale's charset;
 * - fromUnicode() writes no byte-order mark in UTF-8, UTF-16 and UTF-32,
 *   also when given a ConverterState, where Qt 5 writes one unless the
 *   state says IgnoreHeader (an encoder from makeEncoder() writes one
 *   under both);
 * - the UTF-16 and UTF-32 codecs turn a code unit cut off at the end of
 *   the input into U+FFFD where Qt 5 drops it;
 * - a lone surrogate becomes U+FFFD in UTF-8 output, not "?".
 */
class ZANTH_EXPORT VelCharsets
{
public:
    /**
     * The process-wide instance, created on first use. Returns null once it
     * has been destroyed at process exit.
     */
    static VelCharsets *charsets();

    VelCharsets();
    virtual ~VelCharsets();

    VelCharsets(const VelCharsets &) = delete;
    VelCharsets &operator=(const VelCharsets &) = delete;

    /**
     * The text codec for a charset name as found in mail headers, MIME
     * parameters or settings ("utf-8", "X-UNKNOWN", "ks_c_5601-1987", ...).
     * Unknown names give the ISO 8859-1 codec; the empty name gives the
     * locale codec. Case, punctuation, a leading "x-" and a trailing
     * "_charset" do not matter: every spelling of a name gives the same
     * codec. GB2312 and GBK, in any spelling, give the GB18030 codec, which
     * reads their text the same way and also the characters GBK-era
     * software writes under these labels.
     */
    QTextCodec *codecForName(const QString &name) const;
    /** As above; @p ok is false when the ISO 8859-1 fallback was taken. */
    QTextCodec *codecForName(const QString &name, bool &ok) const;
    /**
     * The codec for @p name, or null: the same lookup without the GB18030
     * promotion and without the fallback.
     */
    QTextCodec *codecForNameOrNull(const QByteArray &name) const;

    /** The names of all catalogue encodings, sorted. */
    QStringList availableEncodingNames() const;
    /** One translated description per catalogue encoding, sorted. */
    QStringList descriptiveEncodingNames() const;
    /**
     * The catalogue grouped by script: each list holds the translated script
     * name followed by its encodings. Translated once per object.
     */
    QList<QStringList> encodingsByScript() const;
    /** A translated description such as "Western European ( ISO 8859-1 )". */
    QString descriptionForEncoding(const QString &encodingName) const;
    /** The encoding name inside a description made by this class. */
    QString encodingForName(const QString &descriptiveName) const;

    /**
     * The character for one reference given without its ";": a name ("amp")
     * or a number ("#65", "&#65", "#x41"). Returns QChar(0) if there is none,
     * and for numbers outside the 16 bits of a QChar. The character may be a
     * control character ("#13" is CR).
     */
    static QChar fromEntity(const QString &str);
    /**
     * The character for the longest reference of at most 8 characters at the
     * start of @p str; @p len receives the number of characters it used
     * (0 when nothing matched).
     */
    static QChar fromEntity(const QString &str, int &len);
    /** A hexadecimal character reference for @p ch, such as "&#xe9;". */
    static QString toEntity(const QChar &ch);
    /**
     * @p text with every resolvable "&...;" reference replaced. References
     * may stand for control characters ("&#13;&#10;" gives CR LF): callers
     * who put the result into a header must encode it again.
     */
    static QString resolveEntities(const QString &text);

private:
    friend class VelCharsetsPrivate;
    std::unique_ptr<VelCharsetsPrivate> d;
};

#endif
