/*
 * Checks that text appended in pieces reads back in order, that the buffer behind it grows in
 * whole chunks, and that clearing or taking the text resets both. The tests read and also write
 * mTextLength directly, because that length decides how much Text() returns and where the next
 * Append() lands. Each case starts from a new builder, so no state passes between cases.
 */
#include "core/StringBuilder.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace velkari;

namespace {
constexpr qsizetype chunk = StringBuilder::ChunkSize;
} // namespace

TEST(StringBuilder, EmptyInstanceHasNoTextAndNoBuffer)
{
    StringBuilder fresh;
    fresh.Append(QString());
    fresh.Append(QStringLiteral(""));
    EXPECT_EQ(fresh.mTextLength, 0);
    EXPECT_EQ(fresh.Text(), QString());
    EXPECT_EQ(fresh.bufferLength(), 0);
}

TEST(StringBuilder, PiecesAreKeptInOrder)
{
    StringBuilder text;
    text.Append(QStringLiteral("12.5"));
    text.Append(QString());
    text.Append(QStringLiteral(" , "));
    text.Append(QString::fromUtf8("冷却水温℃\r\n"));
    EXPECT_EQ(text.Text(), QString::fromUtf8("12.5 , 冷却水温℃\r\n"));
    // Lengths count UTF-16 units: 4 + 0 + 3 + 7 = 14, with the closing \r\n taking two of the last
    // seven.
    EXPECT_EQ(text.mTextLength, 14);
    EXPECT_EQ(text.bufferLength(), chunk);
}

TEST(StringBuilder, BufferGrowsInWholeChunks)
{
    struct Case {
        const char* name;
        std::vector<qsizetype> pieces;
        qsizetype bufferLength;
    };
    // The fixed 4'000'000 needs exactly three chunks only while ChunkSize lies between 1,333,337
    // and 1,999,999; outside that span the last rows no longer hold.
    const Case cases[] = {
        {"exactly one chunk", {chunk}, chunk},
        {"one past a chunk", {chunk - 1, 2}, 2 * chunk},
        {"several chunks at once", {4'000'000}, 3 * chunk},
        {"growth after a partly used buffer", {10, 4'000'000}, 3 * chunk},
    };
    for (const Case& c : cases) {
        StringBuilder text;
        QString expected;
        char letter = 'a';
        for (qsizetype length : c.pieces) {
            // A new letter for each piece makes a swapped or overwritten piece show up in the
            // final comparison.
            const QString piece(length, QLatin1Char(letter++));
            text.Append(piece);
            expected += piece;
        }
        EXPECT_EQ(text.bufferLength(), c.bufferLength) << c.name;
        EXPECT_EQ(text.mTextLength, expected.size()) << c.name;
        EXPECT_TRUE(text.Text() == expected) << c.name;
    }
}

TEST(StringBuilder, AllClearStartsAgainFromTheFirstPosition)
{
    StringBuilder text;
    text.Append(QStringLiteral("old text"));
    text.AllClear();
    EXPECT_EQ(text.mTextLength, 0);
    EXPECT_EQ(text.Text(), QString());
    EXPECT_EQ(text.bufferLength(), 0);
    text.Append(QStringLiteral("new"));
    EXPECT_EQ(text.Text(), QStringLiteral("new"));
}

TEST(StringBuilder, TakingTheTextHandsItOverAndLeavesTheBufferEmpty)
{
    for (const qsizetype length : {qsizetype(-5), qsizetype(3), qsizetype(6), chunk + 10}) {
        StringBuilder text;
        text.Append(QStringLiteral("abcdef"));
        text.mTextLength = static_cast<std::int32_t>(length);
        // Read before takeText(), which empties the builder. With a length of 3 both give "abc",
        // with -5 both are empty.
        const QString expected = text.Text();
        EXPECT_EQ(text.takeText(), expected) << length;
        EXPECT_EQ(text.mTextLength, 0) << length;
        EXPECT_EQ(text.bufferLength(), 0) << length;
        text.Append(QStringLiteral("new"));
        EXPECT_EQ(text.Text(), QStringLiteral("new")) << length;
    }
}

TEST(StringBuilder, LengthSetOutsideTheBufferIsHeldWithinIt)
{
    struct Case {
        std::int32_t length;
        qsizetype textLength;
        qsizetype appendedAt;
    };
    const Case cases[] = {
        {-5, 0, 0},
        {3, 3, 3},
        {chunk + 10, chunk, chunk},
    };
    for (const Case& c : cases) {
        StringBuilder text;
        text.Append(QStringLiteral("abcdef"));
        text.mTextLength = c.length;
        EXPECT_EQ(text.Text().size(), c.textLength) << c.length;
        text.Append(QStringLiteral("!"));
        const QString after = text.Text();
        ASSERT_EQ(after.size(), c.appendedAt + 1) << c.length;
        EXPECT_EQ(after.back(), QLatin1Char('!')) << c.length;
        // Compares at most three old characters: none for -5, "abc" for the other two. What stands
        // between "abcdef" and the "!" after a whole chunk is left unchecked.
        EXPECT_EQ(after.left(std::min<qsizetype>(c.appendedAt, 3)), QStringLiteral("abc").left(c.appendedAt)) << c.length;
    }
}
