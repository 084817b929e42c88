/*
 * Checks the readers that turn adapter text into values, on fixed strings and without a port. A
 * collected reply is split by replyLines or run together by flatReply, a single CAN line is cut by
 * readCanFrame into sender, PCI and bytes, and digits are read by ReplyText::hexValue. The parsers
 * report bad input by throwing ExchangeFailure; failureOf turns that into an optional number, so
 * that a table can hold the expected failure beside the expected value.
 */
#include "adapter/Exchange.h"
#include "adapter/ReplyLines.h"

#include <gtest/gtest.h>

#include <optional>

using namespace velkari;

namespace {

// The failure number a parser throws, or nothing when it returns.
template <typename Parse>
std::optional<int> failureOf(Parse&& parse)
{
    // Only ExchangeFailure is caught; an exception of another type leaves the helper and fails the
    // running test.
    try {
        parse();
    } catch (const ExchangeFailure& f) {
        return f.number;
    }
    return std::nullopt;
}

TEST(ReplyText, HexValuesAreReadAsThirtyOneBitNumbersAndAnythingElseFails)
{
    // Kept as optionals to match failureOf's result, where an empty one means that the parser
    // returned.
    const std::optional<int> typeMismatch = ExchangeFailure::TypeMismatch, overflow = ExchangeFailure::Overflow;
    // The largest value is 7FFFFFFF; 80000000 is one more and gives Overflow, although it would
    // fit an unsigned 32-bit number.
    const struct {
        const char* digits;
        std::int32_t value;
        std::optional<int> failure;
    } cases[] = {
        {"0", 0, {}},
        {"7E8", 0x7E8, {}},
        {"7e8", 0x7E8, {}},
        {"7FFFFFFF", 0x7FFFFFFF, {}},
        {"000000000000000000000041", 0x41, {}}, // leading zeros past 16 digits still read
        {"80000000", 0, overflow},
        {"FFFFFFFFFFFFFFFF", 0, overflow},      // fits 64 bits: too large
        {"10000000000000000", 0, typeMismatch}, // past 64 bits: no number
        {"", 0, typeMismatch},
        {"0x41", 0, typeMismatch},
        {"+41", 0, typeMismatch},
        {"4 1", 0, typeMismatch},
        {"G1", 0, typeMismatch},
        {"\xef\xbc\xa1", 0, typeMismatch},          // a full-width A
        {"\xd9\xa3", 0, typeMismatch},              // an Arabic-Indic digit
    };
    for (const auto& c : cases) {
        // Read as UTF-8 so that the full-width A and the Arabic-Indic digit reach the parser as
        // one character each; Latin-1 would make three and two characters of them.
        const QString digits = QString::fromUtf8(c.digits);
        std::int32_t value = -1;
        EXPECT_EQ(failureOf([&] { value = ReplyText::hexValue(digits); }), c.failure) << c.digits;
        // When the parser throws, the assignment never happens and value is still -1, so there is
        // nothing to compare.
        if (!c.failure) {
            EXPECT_EQ(value, c.value) << c.digits;
        }
    }
}

TEST(ReplyText, RepliesSplitIntoTrimmedLinesWithoutPromptLineFeedsOrTheEcho)
{
    const struct {
        const char* collected;
        // Split at carriage returns, with line feeds and prompts taken out even inside a line:
        // "41>0C\n 12 " becomes "410C 12". The echo is removed also when the answer follows it on
        // the same line, or when a prompt sits inside it, as in "0>1 0C 41".
        QStringList lines;
        // The echo stays and only the outer blanks go. In the third case two blanks after the echo
        // and three from the blank line leave five in a row.
        const char* flat;
    } cases[] = {
        {"01 0C\r7E8 04 41 0C 1A F8 \r\r>", {"7E8 04 41 0C 1A F8"}, "01 0C7E8 04 41 0C 1A F8"},
        {"01 0C\r\n41 0C 1A F8\r\n41 0C 0F A0\r\n\r\n>", {"41 0C 1A F8", "41 0C 0F A0"}, "01 0C41 0C 1A F841 0C 0F A0"},
        {"  01 0C  \r   \r41>0C\n 12 \r>", {"410C 12"}, "01 0C     410C 12"},
        {"01 0C 41 0C 00\r>", {"41 0C 00"}, "01 0C 41 0C 00"},
        {"NO DATA\r\r>", {"NO DATA"}, "NO DATA"},
        {">", {}, ""},
        {"", {}, ""},
        {"01 0C>\r7E8 03 7F 01 12\r>", {"7E8 03 7F 01 12"}, "01 0C7E8 03 7F 01 12"},
        {"0>1 0C 41\n 0C 00\r>", {"41 0C 00"}, "01 0C 41 0C 00"},
        {"ER\rROR\r\r>", {"ER", "ROR"}, "ERROR"},
        {"BUS\r\nERR>OR\r>", {"BUS", "ERROR"}, "BUSERROR"},
    };
    const QString command = QStringLiteral("01 0C");
    for (const auto& c : cases) {
        const QString collected = QString::fromLatin1(c.collected);
        EXPECT_EQ(replyLines(collected, command), c.lines) << c.collected;
        EXPECT_EQ(flatReply(collected), QString::fromLatin1(c.flat)) << c.collected;
        // The one-line and the search-only readers give what the whole texts give.
        QString scratch;
        // value(0) is an empty string for an empty list, so a reply without lines must give an
        // empty first line.
        EXPECT_EQ(firstReplyLine(collected, command, scratch).toString(), c.lines.value(0)) << c.collected;
        // "C7" and "F841" arise only where two lines meet, such as the echo's 0C before 7E8. A
        // search that went line by line would miss them.
        for (const char* word : {"ERROR", "NO DATA", "41 0C", "C7", "F841", "01 0C     41", "E"})
            EXPECT_EQ(flatReplyContains(collected, QLatin1String(word)), flatReply(collected).contains(QLatin1String(word)))
                << c.collected << " / " << word;
    }
}

TEST(ReplyText, CanLinesGiveTheirSenderPciAndItemsBetweenAnyBlanks)
{
    // One frame serves all the reads below, so each successful read has to replace what the one
    // before left in it.
    CanFrame frame;
    ASSERT_TRUE(readCanFrame(QStringLiteral("  7E8   04 41  0C 1A F8  "), BusKind::Can11, frame));
    EXPECT_EQ(frame.sender, 0x7E8u);
    EXPECT_EQ(frame.pci, 4);
    EXPECT_EQ(frame.bytes, (std::vector<int>{0x41, 0x0C, 0x1A, 0xF8}));
    ASSERT_TRUE(readCanFrame(QStringLiteral("18 DA F1 10 03 41 0D 32"), BusKind::Can29, frame));
    // On 29-bit the sender is the identifier's last byte, on 11-bit the whole identifier.
    EXPECT_EQ(frame.sender, 0x10u);
    EXPECT_EQ(frame.bytes, (std::vector<int>{0x41, 0x0D, 0x32}));
    ASSERT_TRUE(readCanFrame(QStringLiteral("18 DA F1 E03 41 0D 32"), BusKind::Can29, frame)); // the glued unit digit
    EXPECT_EQ(frame.sender, 0x0Eu);
    EXPECT_EQ(frame.pci, 3);
    ASSERT_TRUE(readCanFrame(QStringLiteral("7E8 02"), BusKind::Can11, frame));
    // The previous read left three bytes, so an empty vector shows that they were dropped.
    EXPECT_TRUE(frame.bytes.empty());
    // A foreign header returns false; the malformed lines below throw. Callers can tell the two
    // apart.
    EXPECT_FALSE(readCanFrame(QStringLiteral("6E8 04 41 0C 1A F8"), BusKind::Can11, frame));
    for (const char* broken : {"7E8", "7E8 04 41 0C 1 F8", "7E8 104 41", "7E8 04 41 0C 1AF8", "18 DA F1"}) {
        const BusKind bus = QByteArray(broken).startsWith("18") ? BusKind::Can29 : BusKind::Can11;
        EXPECT_EQ(failureOf([&] { readCanFrame(QString::fromLatin1(broken), bus, frame); }),
                  std::optional<int>(ExchangeFailure::TypeMismatch))
            << broken;
    }
}

TEST(ReplyText, CanLinesReadAlikeWithOrWithoutBlanksAndWithTheDlcDigitOnTheirBusOnly)
{
    enum Outcome { Read, Foreign, Broken };
    // padded holds seven bytes although its PCI is 3: the reader keeps padding and does not
    // shorten the bytes to the PCI.
    const std::vector<int> bitmap{0x41, 0x00, 0xBE, 0x3F, 0xA8, 0x13}, padded{0x41, 0x05, 0x7B, 0x00, 0x00, 0x00, 0x00};
    // Without blanks, an odd number of digits after the identifier means that a DLC digit leads
    // them, and it must equal the pairs that follow. 7E8 7 064100BE3FA813 has seven pairs and is
    // read; the same line with a 3 there is broken.
    const struct {
        const char* line;
        BusKind bus;
        Outcome outcome;
        std::uint32_t sender;
        int pci;
        std::vector<int> bytes;
    } cases[] = {
        {"7E8064100BE3FA813", BusKind::Can11, Read, 0x7E8, 6, bitmap},
        {"18DAF110064100BE3FA813", BusKind::Can29, Read, 0x10, 6, bitmap},
        {"7E8 8 03 41 05 7B 00 00 00 00", BusKind::Can11, Read, 0x7E8, 3, padded},
        {"7E880341057B00000000", BusKind::Can11, Read, 0x7E8, 3, padded},
        {"18 DA F1 10 8 03 41 05 7B 00 00 00 00", BusKind::Can29, Read, 0x10, 3, padded},
        {"18DAF11880341057B00000000", BusKind::Can29, Read, 0x18, 3, padded},
        {"7E87064100BE3FA813", BusKind::Can11, Read, 0x7E8, 6, bitmap}, // an unpadded frame's DLC
        // The bus decides the identifier's width: a line of the other width is no diagnostic answer.
        {"7E8064100BE3FA813", BusKind::Can29, Foreign, 0, 0, {}},
        {"18DAF110064100BE3FA813", BusKind::Can11, Foreign, 0, 0, {}},
        {"6E8064100BE3FA813", BusKind::Can11, Foreign, 0, 0, {}},
        {"18DB33F1064100BE3FA813", BusKind::Can29, Foreign, 0, 0, {}},
        {"7E", BusKind::Can11, Broken, 0, 0, {}},
        {"7E8", BusKind::Can11, Broken, 0, 0, {}},
        {"18DAF1", BusKind::Can29, Broken, 0, 0, {}},
        {"18DAF110", BusKind::Can29, Broken, 0, 0, {}},
        {"7E8064100B", BusKind::Can11, Broken, 0, 0, {}},   // odd, and no DLC counts the pairs after it
        {"7E83064100BE3FA813", BusKind::Can11, Broken, 0, 0, {}}, // a DLC that counts other pairs
        {"7E806410ZZ", BusKind::Can11, Broken, 0, 0, {}},
    };
    for (const auto& c : cases) {
        CanFrame frame;
        bool read = false;
        const std::optional<int> failure = failureOf([&] { read = readCanFrame(QString::fromLatin1(c.line), c.bus, frame); });
        EXPECT_EQ(failure, c.outcome == Broken ? std::optional<int>(ExchangeFailure::TypeMismatch) : std::nullopt) << c.line;
        EXPECT_EQ(read, c.outcome == Read) << c.line;
        // The frame's content is checked only after a successful read; nothing is expected of it
        // otherwise.
        if (c.outcome != Read)
            continue;
        EXPECT_EQ(frame.sender, c.sender) << c.line;
        EXPECT_EQ(frame.pci, c.pci) << c.line;
        EXPECT_EQ(frame.bytes, c.bytes) << c.line;
    }
}

} // namespace
