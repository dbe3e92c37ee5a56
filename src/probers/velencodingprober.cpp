// SPDX-License-Identifier: LGPL-2.0-or-later
#include "velencodingprober_p.h"

#include "charsetprober.h"
#include "declaredcharset.h"
#include "mbcsgroupprober.h"
#include "sbcsgroupprober.h"
#include "unicodegroupprober.h"
#include "universaldetector.h"

#include <algorithm>
#include <cstring>
#include <limits>

using namespace velencodingprober;

class VelEncodingProberPrivate
{
public:
    void setProberType(VelEncodingProber::ProberType type);
    // Collects the start of the stream while it may be a byte-order mark;
    // returns the number of bytes of data taken.
    int collectMark(const char *data, int length);
    void feedDetector(const char *data, int length);
    void feedDetectorAndLabel(const char *data, int length);
    void updateState();

    VelEncodingProber::ProberType proberType = VelEncodingProber::Disabled;
    VelEncodingProber::ProberState state = VelEncodingProber::Probing;
    std::unique_ptr<csCharSetProber> detector;
    bool bomCheckPending = true;
    const char *bomCharset = nullptr; // charset of the mark that identified the text
    // The first bytes of the stream while they may still begin a mark.
    char markBytes[4] = {};
    int markLength = 0;
    DeclaredCharset declared;
    // Set after bytes were fed: for the next stream, which setProberType()
    // starts. The label is kept as given only meanwhile.
    bool declaredPending = false;
    QByteArray declaredLabel;
    quint64 detectorOffset = 0; // bytes fed to the detector since it was made
};

namespace
{
using Zanth::ProberFamilies::Detector;
using Zanth::ProberFamilies::familyOf;

// No type has two rows.
constexpr bool typesAreDistinct()
{
    for (const Zanth::ProberFamilies::Family &family : Zanth::ProberFamilies::families) {
        int rows = 0;
        for (const Zanth::ProberFamilies::Family &other : Zanth::ProberFamilies::families) {
            rows += other.type == family.type ? 1 : 0;
        }
        if (rows != 1) {
            return false;
        }
    }
    return true;
}
static_assert(typesAreDistinct(), "one row of families per prober type");

QString translatedName(const Zanth::ProberFamilies::Family &family)
{
    return Zanth::FamilyNames::translated(family.name);
}

struct ByteOrderMark
{
    const char *bytes;
    int size;
    const char *charset;
};

// Longer marks first: FF FE 00 00 also starts with the UTF-16LE mark.
const ByteOrderMark ByteOrderMarks[] = {
    {"\xFF\xFE\x00\x00", 4, "UTF-32LE"},
    {"\x00\x00\xFE\xFF", 4, "UTF-32BE"},
    // UCS-4 with the two 16-bit halves swapped: no common codec reads it,
    // so the name says what it is.
    {"\x00\x00\xFF\xFE", 4, "X-ISO-10646-UCS-4-2143"},
    {"\xEF\xBB\xBF", 3, "UTF-8"},
    {"\xFE\xFF", 2, "UTF-16BE"},
    {"\xFF\xFE", 2, "UTF-16LE"},
};

constexpr const char *Undecided = "";

// The charset of the mark that the first bytes of a stream begin with,
// null when they begin none, or Undecided while a longer mark may follow.
const char *markCharset(const char *bytes, int length)
{
    for (const ByteOrderMark &mark : ByteOrderMarks) {
        const int n = length < mark.size ? length : mark.size;
        if (std::memcmp(bytes, mark.bytes, n) != 0) {
            continue;
        }
        if (length < mark.size) {
            return Undecided;
        }
        return mark.charset;
    }
    return nullptr;
}

csCharSetProber *createDetector(VelEncodingProber::ProberType type)
{
    const Zanth::ProberFamilies::Family *family = familyOf(type);
    switch (family ? family->detector : Detector::None) {
    case Detector::Everything:
        return new csUniversalDetector;
    case Detector::SingleByte:
        return new csSBCSGroupProber(type);
    case Detector::Chinese:
        return new ChineseGroupProber;
    case Detector::Japanese:
        return new JapaneseGroupProber;
    case Detector::Korean:
        return new KoreanGroupProber;
    case Detector::Unicode:
        return new UnicodeGroupProber;
    case Detector::None:
        break;
    }
    return nullptr;
}
} // namespace

void VelEncodingProberPrivate::setProberType(VelEncodingProber::ProberType type)
{
    proberType = type;
    detector.reset(); // the old detector goes before the new one is built
    detector.reset(createDetector(type));
    const Zanth::ProberFamilies::Family *family = familyOf(type);
    declared.setReadsEveryEngineName(family && family->detector == Detector::Everything);
    state = VelEncodingProber::Probing;
    bomCheckPending = true;
    bomCharset = nullptr;
    markLength = 0;
    detectorOffset = 0;
    if (declaredPending) {
        declaredPending = false;
        declared.setLabel(declaredLabel);
    }
    declared.reset();
}

int VelEncodingProberPrivate::collectMark(const char *data, int length)
{
    const int held = markLength; // from earlier calls
    int taken = 0;
    while (taken < length) {
        markBytes[markLength++] = data[taken++];
        const char *charset = markCharset(markBytes, markLength);
        if (charset == Undecided) {
            continue;
        }
        bomCheckPending = false;
        markLength = 0;
        if (charset) {
            bomCharset = charset;
            state = VelEncodingProber::Identified;
            return length;
        }
        // No mark: the bytes held back go first, then all of this chunk.
        if (held > 0) {
            feedDetector(markBytes, held);
        }
        return 0;
    }
    return taken;
}

void VelEncodingProberPrivate::feedDetector(const char *data, int length)
{
    if (declared.isSet() && !declaredPending) {
        feedDetectorAndLabel(data, length);
        return;
    }
    detector->feed(data, static_cast<unsigned int>(length));
    detectorOffset += unsigned(length);
    updateState();
}

// The label judges the bytes the detector reads, which ends where it
// settles: at a multiple of DecisionInterval bytes.
void VelEncodingProberPrivate::feedDetectorAndLabel(const char *data, int length)
{
    while (length > 0) {
        const int piece =
            int(std::min<quint64>(unsigned(length), DecisionInterval - detectorOffset % DecisionInterval));
        detector->feed(data, static_cast<unsigned int>(piece));
        detectorOffset += unsigned(piece);
        // A detector that finds between verdict offsets met an escape
        // sequence in 7-bit text, which tells the label nothing.
        if (detector->state() != Found || detectorOffset % DecisionInterval == 0) {
            declared.feed(*detector, data, piece);
        }
        data += piece;
        length -= piece;
        updateState();
        // At 1, 2, 4, ... intervals: most texts are confirmed at once, and
        // asking costs the engine's whole answer.
        const quint64 verdicts = detectorOffset / DecisionInterval;
        if (state == VelEncodingProber::Probing && detectorOffset % DecisionInterval == 0
            && (verdicts & (verdicts - 1)) == 0 && declared.confirmedBy(*detector)) {
            state = VelEncodingProber::Identified;
        }
        if (state != VelEncodingProber::Probing) {
            return;
        }
    }
}

void VelEncodingProberPrivate::updateState()
{
    switch (detector->state()) {
    case Found:
        state = VelEncodingProber::Identified;
        break;
    case Rejected:
        state = VelEncodingProber::Excluded;
        break;
    default:
        state = VelEncodingProber::Probing;
        break;
    }
}

VelEncodingProber::VelEncodingProber(ProberType type)
    : d(new VelEncodingProberPrivate)
{
    setProberType(type);
}

VelEncodingProber::~VelEncodingProber() = default;

void VelEncodingProber::setProberType(ProberType type)
{
    d->setProberType(type);
}

VelEncodingProber::ProberType VelEncodingProber::proberType() const
{
    return d->proberType;
}

void VelEncodingProber::reset()
{
    // Bytes held back as the possible start of a mark are part of what the
    // detector has seen.
    if (d->markLength > 0 && d->detector) {
        d->feedDetector(d->markBytes, d->markLength);
    }
    d->markLength = 0;
    d->state = Probing;
    d->bomCheckPending = true;
    d->bomCharset = nullptr;
}

VelEncodingProber::ProberState VelEncodingProber::feed(const QByteArray &data)
{
    // A Qt 6 array may be longer than an int counts: fed in parts.
    const char *part = data.constData();
    qsizetype left = data.size();
    do {
        const int length = int(std::min<qsizetype>(left, std::numeric_limits<int>::max()));
        feed(part, length);
        part += length;
        left -= length;
    } while (left > 0 && d->state == Probing);
    return d->state;
}

VelEncodingProber::ProberState VelEncodingProber::feed(const char *data, int length)
{
    if (!d->detector || d->state != Probing || length < 0) {
        return d->state;
    }
    if (d->bomCheckPending) {
        const int taken = d->collectMark(data, length);
        if (d->bomCheckPending || d->state != Probing) {
            return d->state;
        }
        data += taken;
        length -= taken;
    }
    d->feedDetector(data, length);
    return d->state;
}

bool VelEncodingProber::setDeclaredCharset(const QByteArray &label)
{
    d->declaredPending = d->detectorOffset > 0 || d->markLength > 0;
    if (d->declaredPending) {
        const bool known = DeclaredCharset::resolves(label);
        d->declaredLabel = known ? label : QByteArray();
        return known;
    }
    d->declaredLabel.clear();
    return d->declared.setLabel(label);
}

QByteArray VelEncodingProber::declaredCharset() const
{
    return d->declaredPending ? QByteArray() : d->declared.name();
}

bool VelEncodingProber::declaredCharsetUsed() const
{
    bool used = false;
    if (!d->bomCharset && d->detector && d->declared.isSet() && !d->declaredPending) {
        d->declared.answer(*d->detector, d->state != Probing, &used);
    }
    return used;
}

VelEncodingProber::ProberState VelEncodingProber::state() const
{
    return d->state;
}

QByteArray VelEncodingProber::encoding() const
{
    if (d->bomCharset) {
        return QByteArray(d->bomCharset, -1);
    }
    if (!d->detector) {
        return QByteArrayLiteral("UTF-8");
    }
    if (!d->declared.isSet() || d->declaredPending) {
        return QByteArray(d->detector->charsetName(), -1);
    }
    bool used = false;
    return d->declared.answer(*d->detector, d->state != Probing, &used);
}

float VelEncodingProber::confidence() const
{
    if (d->bomCharset) {
        return 0.99f;
    }
    return d->detector ? d->detector->confidence() : 0.0f;
}

QList<QByteArray> VelEncodingProber::detectableCharsets(ProberType type)
{
    const std::unique_ptr<csCharSetProber> detector(createDetector(type));
    if (!detector) {
        return {QByteArrayLiteral("UTF-8")};
    }
    std::vector<const char *> names;
    detector->addCharsetNames(names);
    for (const ByteOrderMark &mark : ByteOrderMarks) {
        addCharsetName(names, mark.charset);
    }
    QList<QByteArray> list;
    list.reserve(int(names.size()));
    for (const char *name : names) {
        list.append(QByteArray(name));
    }
    return list;
}

VelEncodingProber::ProberType VelEncodingProber::proberTypeForName(const QString &name)
{
    if (name.isEmpty()) {
        return Universal;
    }
    for (const Zanth::ProberFamilies::Family &family : Zanth::ProberFamilies::families) {
        if (name == translatedName(family)) {
            return family.type;
        }
    }
    return Universal;
}

QString VelEncodingProber::nameForProberType(ProberType type)
{
    const Zanth::ProberFamilies::Family *family = familyOf(type);
    return family ? translatedName(*family) : QString();
}
