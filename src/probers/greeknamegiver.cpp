// SPDX-License-Identifier: LGPL-2.0-or-later
#include "greeknamegiver.h"

namespace velencodingprober
{

namespace
{
// ISO-8859-7 and windows-1253 agree on every Greek letter but one: capital
// alpha with tonos is 0xB6 in the first and 0xA2 in the second, and each
// reads the other's byte as a symbol. Both models share one pair matrix, so
// their confidences agree, and both reach certainty on the same chunk, so
// the name is decided here: by the words that begin with a byte that only
// one of the two reads as a frequent letter followed by another. No such
// word means the text reads the same in both, and ISO-8859-7 is kept.
class GreekNames : public NameGiver
{
public:
    const char *charsetName() const override
    {
        return m_win1253Words > m_latin7Words ? Win1253GreekModel.charsetName : Latin7GreekModel.charsetName;
    }
    void feed(const char *data, unsigned int length) override
    {
        const unsigned char *latin7 = Latin7GreekModel.charToOrderMap;
        const unsigned char *win1253 = Win1253GreekModel.charToOrderMap;
        for (unsigned int i = 0; i + 1 < length; ++i) {
            const auto byte = static_cast<unsigned char>(data[i]);
            const auto next = static_cast<unsigned char>(data[i + 1]);
            const bool wordStart = i == 0 ? m_afterSpace : data[i - 1] == ' ';
            if (!wordStart || (latin7[byte] <= 63) == (win1253[byte] <= 63)) {
                continue;
            }
            if (latin7[byte] <= 63 && latin7[next] <= 63) {
                ++m_latin7Words;
            } else if (win1253[byte] <= 63 && win1253[next] <= 63) {
                ++m_win1253Words;
            }
        }
        if (length > 0) {
            m_afterSpace = data[length - 1] == ' ';
        }
    }
    void reset() override
    {
        m_latin7Words = 0;
        m_win1253Words = 0;
        m_afterSpace = true;
    }

private:
    unsigned int m_latin7Words = 0;
    unsigned int m_win1253Words = 0;
    bool m_afterSpace = true;
};
} // namespace

std::unique_ptr<NameGiver> makeGreekNameGiver(const NamedRow *, int)
{
    return std::make_unique<GreekNames>();
}

} // namespace velencodingprober
