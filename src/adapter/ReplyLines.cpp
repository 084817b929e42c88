#include "adapter/ReplyLines.h"

#include "adapter/Exchange.h"
#include "core/Blanks.h"

namespace velkari {

namespace {
// A reply line is a few dozen characters: a plain scan beats the general search's set-up.
qsizetype find(QStringView text, QChar c)
{
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] == c)
            return i;
    return -1;
}

// The first item of the text and the rest after its blank; an item without a blank behind it
// cannot be taken off (the reply ended inside the header).
QStringView takeItem(QStringView& text)
{
    const qsizetype blank = find(text, QLatin1Char(' '));
    if (blank < 0)
        throw ExchangeFailure(ExchangeFailure::TypeMismatch);
    const QStringView item = text.left(blank);
    text = trimBlanks(text.mid(blank + 1));
    return item;
}

int hexByte(QStringView item)
{
    const int high = item.size() == 2 ? ReplyText::hexDigit(item[0]) : -1;
    const int low = item.size() == 2 ? ReplyText::hexDigit(item[1]) : -1;
    if (high < 0 || low < 0)
        throw ExchangeFailure(ExchangeFailure::TypeMismatch);
    return high * 16 + low;
}

bool promptOrLineFeed(QChar c)
{
    return c == QLatin1Char('>') || c == QLatin1Char('\n');
}

bool notInFlatReply(QChar c)
{
    return promptOrLineFeed(c) || c == QLatin1Char('\r');
}

// Appends the text without the characters the test drops, a run of kept ones at a time.
template <typename Dropped>
void appendKept(QStringView text, Dropped dropped, QString& out)
{
    qsizetype run = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (dropped(text[i])) {
            out.append(text.mid(run, i - run));
            run = i + 1;
        }
    }
    out.append(text.mid(run));
}

// The vehicle's diagnostic answers come from 11-bit identifiers 700 to 7FF, or on 29-bit CAN
// from 18 DA F1 and the unit; the sender is the identifier or the unit.
bool diagnosticIdentifier(std::int32_t id, CanFrame& frame)
{
    if (id < 0x700 || id > 0x7FF)
        return false;
    frame.sender = static_cast<std::uint32_t>(id);
    return true;
}

bool diagnosticHeader(const int (&header)[4], CanFrame& frame)
{
    if (header[0] != 0x18 || header[1] != 0xDA || header[2] != 0xF1)
        return false;
    frame.sender = static_cast<std::uint32_t>(header[3]);
    return true;
}

// With its DLC shown the adapter puts the frame's length, one digit 1 to 8, before the PCI.
bool dlcDigit(QChar c)
{
    return c >= QLatin1Char('1') && c <= QLatin1Char('8');
}

// A CAN line without blanks (spaces off): the identifier in its bus's width, three digits on
// 11-bit and eight on 29-bit, then the DLC digit when shown, then the PCI and the bytes as pairs.
bool readCompactCanFrame(QStringView text, BusKind bus, CanFrame& frame)
{
    const qsizetype idDigits = bus == BusKind::Can11 ? 3 : 8;
    if (text.size() < idDigits)
        throw ExchangeFailure(ExchangeFailure::TypeMismatch);
    if (bus == BusKind::Can11) {
        if (!diagnosticIdentifier(ReplyText::hexValue(text.left(idDigits)), frame))
            return false;
    } else {
        int header[4] = {};
        for (int i = 0; i < 4; ++i)
            header[i] = hexByte(text.mid(2 * i, 2));
        if (!diagnosticHeader(header, frame))
            return false;
    }
    QStringView rest = text.mid(idDigits);
    // Pairs make an even count: an odd one begins with the DLC digit, which counts the pairs after it.
    if (rest.size() % 2 == 1) {
        if (!dlcDigit(rest[0]) || rest[0].unicode() - u'0' != rest.size() / 2)
            throw ExchangeFailure(ExchangeFailure::TypeMismatch);
        rest = rest.mid(1);
    }
    if (rest.isEmpty())
        throw ExchangeFailure(ExchangeFailure::TypeMismatch);
    frame.pci = hexByte(rest.left(2));
    frame.bytes.clear();
    frame.bytes.reserve(8);
    for (qsizetype at = 2; at < rest.size(); at += 2)
        frame.bytes.push_back(hexByte(rest.mid(at, 2)));
    return true;
}

// The reply's lines as replyLines makes them, one at a time; a line points into the collected
// text or, once cleaned, into `cleaned`, and is valid until the next.
class LineReader {
public:
    LineReader(QStringView collected, QString& cleaned) : rest_(collected), cleaned_(cleaned) {}

    std::optional<QStringView> next()
    {
        while (!done_) {
            qsizetype end = 0;
            bool promptOrFeed = false;
            while (end < rest_.size() && rest_[end] != QLatin1Char('\r'))
                promptOrFeed = promptOrLineFeed(rest_[end++]) || promptOrFeed;
            QStringView line = rest_.left(end);
            done_ = end == rest_.size();
            rest_ = done_ ? QStringView() : rest_.mid(end + 1);
            // A prompt or a line feed inside a line is taken out of it.
            if (promptOrFeed) {
                cleaned_.clear();
                appendKept(line, promptOrLineFeed, cleaned_);
                line = cleaned_;
            }
            line = trimBlanks(line);
            if (!line.isEmpty())
                return line;
        }
        return std::nullopt;
    }

private:
    QStringView rest_;
    bool done_ = false;
    QString& cleaned_;
};
} // namespace

// Both are read for every polled value, so each makes its texts in one pass over the reply.
QString flatReply(const QString& collected)
{
    QString text;
    text.reserve(collected.size());
    appendKept(collected, notInFlatReply, text);
    return trimBlanks(text);
}

bool flatReplyContains(QStringView collected, QLatin1StringView word)
{
    if (word.isEmpty())
        return true;
    // Trimming cannot matter: the words looked for neither begin nor end with a blank.
    for (qsizetype start = 0; start < collected.size(); ++start) {
        if (collected[start] != word[0])
            continue;
        qsizetype at = start, matched = 0;
        while (matched < word.size() && at < collected.size()) {
            if (notInFlatReply(collected[at])) {
                ++at;
            } else if (collected[at] == word[matched]) {
                ++at;
                ++matched;
            } else {
                break;
            }
        }
        if (matched == word.size())
            return true;
    }
    return false;
}

QStringList replyLines(const QString& collected, const QString& command)
{
    QStringList lines;
    QString cleaned;
    LineReader reader(collected, cleaned);
    while (const std::optional<QStringView> line = reader.next())
        lines.append(line->toString());
    if (!lines.isEmpty() && lines.first().startsWith(command)) {
        lines.first() = trimBlanks(QStringView(lines.first()).mid(command.size())).toString();
        if (lines.first().isEmpty())
            lines.removeFirst();
    }
    return lines;
}

QStringView firstReplyLine(QStringView collected, QStringView command, QString& scratch)
{
    LineReader reader(collected, scratch);
    const std::optional<QStringView> first = reader.next();
    if (!first)
        return {};
    if (!first->startsWith(command))
        return *first;
    const QStringView answer = trimBlanks(first->mid(command.size()));
    if (!answer.isEmpty())
        return answer;
    // The echo stood alone on its line: the answer is the next one.
    return reader.next().value_or(QStringView());
}

bool readCanFrame(QStringView line, BusKind bus, CanFrame& frame)
{
    QStringView text = trimBlanks(line);
    if (find(text, QLatin1Char(' ')) < 0)
        return readCompactCanFrame(text, bus, frame);
    if (bus == BusKind::Can11) {
        if (!diagnosticIdentifier(ReplyText::hexValue(takeItem(text)), frame))
            return false;
    } else {
        int header[4] = {};
        for (int i = 0; i < 3; ++i)
            header[i] = hexByte(takeItem(text));
        // Some adapters show the unit's address as a single digit "E" glued to the PCI.
        if (text.startsWith(QLatin1Char('E')) && text.indexOf(QLatin1Char(' ')) == 3) {
            header[3] = 0x0E;
            text = text.mid(1);
        } else {
            header[3] = hexByte(takeItem(text));
        }
        if (!diagnosticHeader(header, frame))
            return false;
    }
    if (text.size() > 1 && dlcDigit(text[0]) && text[1] == QLatin1Char(' '))
        text = trimBlanks(text.mid(2));
    const qsizetype blank = find(text, QLatin1Char(' '));
    frame.pci = ReplyText::hexValue(blank < 0 ? text : text.left(blank));
    if (frame.pci > 0xFF)
        throw ExchangeFailure(ExchangeFailure::TypeMismatch);
    frame.bytes.clear();
    frame.bytes.reserve(8); // a CAN line shows at most eight items after its header
    // The items after the PCI, between any number of blanks.
    for (QStringView rest = blank < 0 ? QStringView() : text.mid(blank + 1); !rest.isEmpty();) {
        const qsizetype end = find(rest, QLatin1Char(' '));
        const QStringView item = end < 0 ? rest : rest.left(end);
        if (!item.isEmpty())
            frame.bytes.push_back(hexByte(item));
        rest = end < 0 ? QStringView() : rest.mid(end + 1);
    }
    return true;
}

std::vector<int> singleFrameBytes(const CanFrame& frame)
{
    const int length = frame.pci;
    if (length < 1 || length > 7 || frame.bytes.size() < static_cast<std::size_t>(length))
        throw ExchangeFailure(ExchangeFailure::TypeMismatch);
    return {frame.bytes.begin(), frame.bytes.begin() + length};
}

std::vector<int> hexPairs(QStringView text, std::size_t limit)
{
    std::vector<int> bytes;
    QChar pair[2];
    int held = 0;
    for (const QChar c : text) {
        if (c == QLatin1Char(' '))
            continue;
        pair[held++] = c;
        if (held < 2)
            continue;
        if (bytes.size() >= limit)
            break;
        bytes.push_back(ReplyText::hexValue(QStringView(pair, 2)));
        held = 0;
    }
    return bytes;
}

} // namespace velkari
