/*
 * Pins the conversion between QString and CP932 bytes in both directions. A table of pairs must
 * encode, decode, count and test as representable alike. The other two tests take input with no
 * counterpart: a foreign character becomes a question mark, and broken bytes become U+FFFD.
 */
#include "platform/Cp932.h"

#include <gtest/gtest.h>

using namespace velkari;

namespace {
struct Case {
    const char* utf8;
    QByteArray bytes;
};
} // namespace

TEST(Cp932, EncodesTheSystemsCharactersAndDecodesThemBack)
{
    const std::vector<Case> cases = {
        {"ABC 12.5", QByteArray("ABC 12.5")},
        {"異常", QByteArray("\x88\xd9\x8f\xed")},
        {"①", QByteArray("\x87\x40")},           // NEC extension of the Windows code page
        {"～", QByteArray("\x81\x60")},           // full-width tilde, the Windows mapping
        {"　", QByteArray("\x81\x40")},           // ideographic space
        {"\\~", QByteArray("\x5c\x7e")},          // ASCII goes across unchanged
        {"時間[sec]  ,BATT電圧[V],\r\n        0 , 12.5 , \r\n",
         QByteArray("\x8e\x9e\x8a\xd4[sec]  ,BATT\x93\x64\x88\xb3[V],\r\n        0 , 12.5 , \r\n")},
        {"", QByteArray()},
    };
    // The byte count has to agree with the encoder: "異常" is two characters but four bytes.
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.utf8);
        EXPECT_EQ(Cp932::encode(text), c.bytes) << c.utf8;
        EXPECT_EQ(Cp932::decode(c.bytes), text) << c.utf8;
        EXPECT_EQ(Cp932::byteLength(text), c.bytes.size()) << c.utf8;
        EXPECT_TRUE(Cp932::representable(text)) << c.utf8;
    }
}

TEST(Cp932, ForeignCharactersBecomeQuestionMarksWithoutLosingTheRest)
{
    // The emoji is two UTF-16 units in a QString, yet it must give a single question mark.
    const QString text = QString::fromUtf8("a€b😀c");
    EXPECT_EQ(Cp932::encode(text), QByteArray("a?b?c"));
    EXPECT_EQ(Cp932::encode(QString::fromUtf8("異€常")), QByteArray("\x88\xd9?\x8f\xed"));
    EXPECT_FALSE(Cp932::representable(text));
}

TEST(Cp932, BrokenBytesDecodeToReplacementCharacters)
{
    // 0x88 opens a two-byte character, and here the text ends before its second byte.
    EXPECT_EQ(Cp932::decode(QByteArray("A\x88")), QString::fromUtf8("A\uFFFD"));
    EXPECT_EQ(Cp932::decode(QByteArray("\xa0Z")), QString::fromUtf8("\uFFFDZ").left(2));
}
