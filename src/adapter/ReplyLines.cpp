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
    if (bus == BusKind::Can11) {
        const std::int32_t id = ReplyText::hexValue(takeItem(text));
        if (id < 0x700 || id > 0x7FF)
            return false;
        frame.sender = static_cast<std::uint32_t>(id);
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
        if (header[0] != 0x18 || header[1] != 0xDA || header[2] != 0xF1)
            return false;
        frame.sender = static_cast<std::uint32_t>(header[3]);
    }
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
