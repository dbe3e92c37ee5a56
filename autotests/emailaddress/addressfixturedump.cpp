// SPDX-License-Identifier: LGPL-2.0-or-later
// Reads a JSON array of header values on stdin and writes, as JSON, what the
// address functions and GMime's list parser make of each. Used only by
// tools/make_address_fixtures.py to refresh the real-address fixture.
#include "velemailaddress.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gmime/gmime.h>

using namespace VelEmailAddress;

// Each header yields one result object, in input order: the list is split, every entry goes
// through the splitting, validating and name-extracting functions, and the whole header goes
// through both normalizers and GMime. Null strings from splitAddress are written as JSON null and
// empty ones as "", so the two stay distinguishable.
static QJsonValue text(const QString &s)
{
    return s.isNull() ? QJsonValue() : QJsonValue(s);
}

// Appends one [name, address] pair per mailbox. Groups are flattened by recursion: their members
// land in the same array, in order, and the group's own name is not recorded.
static void appendGMimeAddresses(InternetAddressList *list, QJsonArray &out)
{
    const int count = internet_address_list_length(list);
    for (int i = 0; i < count; ++i) {
        InternetAddress *address = internet_address_list_get_address(list, i);
        if (INTERNET_ADDRESS_IS_GROUP(address)) {
            appendGMimeAddresses(internet_address_group_get_members(INTERNET_ADDRESS_GROUP(address)), out);
        } else if (INTERNET_ADDRESS_IS_MAILBOX(address)) {
            const char *name = internet_address_get_name(address);
            const char *addr = internet_address_mailbox_get_addr(INTERNET_ADDRESS_MAILBOX(address));
            // A missing name or address becomes an empty string, so each pair always has two
            // strings.
            out.append(QJsonArray {QString::fromUtf8(name ? name : ""), QString::fromUtf8(addr ? addr : "")});
        }
    }
}

int main()
{
    g_mime_init();
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly)) {
        return 1;
    }
    // Input that is not a JSON array turns into an empty one, and the output is then [].
    const QJsonArray headers = QJsonDocument::fromJson(in.readAll()).array();
    QJsonArray results;
    for (const QJsonValue &value : headers) {
        const QString header = value.toString();
        QJsonObject result;
        result[QStringLiteral("header")] = header;

        const QStringList entries = splitAddressList(header);
        result[QStringLiteral("splitAddressList")] = QJsonArray::fromStringList(entries);
        QJsonArray entryResults;
        for (const QString &entry : entries) {
            QJsonObject e;
            QString displayName, addrSpec, comment;
            const EmailParseResult parsed = splitAddress(entry, displayName, addrSpec, comment);
            // The enumerator is stored as its number, so renumbering EmailParseResult changes the
            // output.
            QJsonObject split {{QStringLiteral("result"), int(parsed)}};
            // The three parts are written for a successful split only; on failure the object holds
            // just the result.
            if (parsed == AddressValid) {
                split[QStringLiteral("displayName")] = text(displayName);
                split[QStringLiteral("addrSpec")] = text(addrSpec);
                split[QStringLiteral("comment")] = text(comment);
            }
            e[QStringLiteral("splitAddress")] = split;
            e[QStringLiteral("isValidAddress")] = int(isValidAddress(entry));
            QString mail, name;
            const bool found = extractEmailAddressAndName(entry, mail, name);
            e[QStringLiteral("extractEmailAddressAndName")] = QJsonObject {
                {QStringLiteral("result"), found}, {QStringLiteral("mail"), mail}, {QStringLiteral("name"), name}};
            entryResults.append(e);
        }
        result[QStringLiteral("entries")] = entryResults;
        result[QStringLiteral("normalizeAddressesAndDecodeIdn")] = normalizeAddressesAndDecodeIdn(header);
        result[QStringLiteral("normalizeAddressesAndEncodeIdn")] = normalizeAddressesAndEncodeIdn(header);

        QJsonArray gmime;
        // Kept in a named variable because GMime reads through the pointer from constData(), which
        // is valid only while the array lives.
        const QByteArray utf8 = header.toUtf8();
        // A null list leaves "gmime" as an empty array; a returned list belongs to the caller and
        // is released after use.
        if (InternetAddressList *list = internet_address_list_parse(nullptr, utf8.constData())) {
            appendGMimeAddresses(list, gmime);
            g_object_unref(list);
        }
        result[QStringLiteral("gmime")] = gmime;
        results.append(result);
    }
    QFile out;
    if (!out.open(stdout, QIODevice::WriteOnly)) {
        return 1;
    }
    out.write(QJsonDocument(results).toJson(QJsonDocument::Compact));
    g_mime_shutdown();
    return 0;
}
