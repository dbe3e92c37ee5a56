// SPDX-License-Identifier: LGPL-2.0-or-later
#include "velemailaddress.h"

#include "fuzzinput.h"
#include "warningbudget.h"

#include <QUrl>

using namespace VelEmailAddress;

namespace
{

// The domain conversions as Qt alone gives them; fromIdn() and toIdn() skip
// Qt for domains it would give back unchanged.
QString qtFromIdn(const QString &addrSpec)
{
    const int atPos = addrSpec.lastIndexOf(QLatin1Char('@'));
    if (atPos < 0) {
        return addrSpec;
    }
    // Only the text after the last '@' is converted, so an earlier '@' stays in the local part
    // untouched.
    const QString decoded = QUrl::fromAce(addrSpec.mid(atPos + 1).toLatin1());
    // An empty result, as for an address that ends in '@', gives back the input unchanged;
    // left(atPos + 1) keeps the '@' itself.
    return decoded.isEmpty() ? addrSpec : addrSpec.left(atPos + 1) + decoded;
}

QString qtToIdn(const QString &addrSpec)
{
    const int atPos = addrSpec.lastIndexOf(QLatin1Char('@'));
    if (atPos < 0) {
        return addrSpec;
    }
    const QByteArray ace = QUrl::toAce(addrSpec.mid(atPos + 1));
    // The length stops at the first NUL, or at ace.size() if there is none, so no NUL gets into
    // the domain.
    const QString domain = QString::fromLatin1(ace.constData(), int(qstrnlen(ace.constData(), uint(ace.size()))));
    return domain.isEmpty() ? addrSpec : addrSpec.left(atPos + 1) + domain;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const WarningBudget budget;
    const QString text = fuzzText(data, size);
    // Header values for writing never hold a line break.
    const auto check = [](const QString &headerValue) {
        if (headerValue.contains(QLatin1Char('\r')) || headerValue.contains(QLatin1Char('\n'))) {
            __builtin_trap();
        }
    };
    check(normalizeAddressesAndDecodeIdn(text));
    check(normalizeAddressesAndEncodeIdn(text));
    check(quoteNameIfNecessary(text));
    // The last piece takes the remainder: 8 characters give pieces of 2, 2 and 4, and fewer than 3
    // leave the first two empty.
    const int third = text.size() / 3;
    check(normalizedAddress(text.left(third), text.mid(third, third), text.mid(2 * third)));
    if (fromIdn(text) != qtFromIdn(text) || toIdn(text) != qtToIdn(text)) {
        __builtin_trap();
    }
    // The results are dropped: these calls can fail only by crashing or by logging more warnings
    // than the budget allows.
    compareEmail(text, text, true);
    decodeMailtoUrl(encodeMailtoUrl(text));
    return 0;
}
