#include "adapter/ReplyLines.h"

#include "adapter/Exchange.h"

namespace velkari {

namespace {
// The first item of the text and the rest after its blank; an item without a blank behind it
// cannot be taken off (the reply ended inside the header).
QString takeItem(QString& text)
{
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    if (blank < 0)
        throw ExchangeFailure(ExchangeFailure::TypeMismatch);
    const QString item = text.left(blank);
    text = ReplyText::trimBlanks(text.mid(blank + 1));
    return item;
}

int hexByte(const QString& item)
{
    if (item.size() != 2)
        throw ExchangeFailure(ExchangeFailure::TypeMismatch);
    return ReplyText::hexValue(item);
}
} // namespace

QString flatReply(const QString& collected)
{
    QString text = collected;
    text.remove(QLatin1Char('>'));
    text.remove(QLatin1Char('\n'));
    text.remove(QLatin1Char('\r'));
    return ReplyText::trimBlanks(text);
}

QStringList replyLines(const QString& collected, const QString& command)
{
    QString text = collected;
    text.remove(QLatin1Char('>'));
    text.remove(QLatin1Char('\n'));
    QStringList lines;
    for (const QString& raw : text.split(QLatin1Char('\r'))) {
        const QString line = ReplyText::trimBlanks(raw);
        if (!line.isEmpty())
            lines.append(line);
    }
    if (!lines.isEmpty() && lines.first().startsWith(command)) {
        lines.first() = ReplyText::trimBlanks(lines.first().mid(command.size()));
        if (lines.first().isEmpty())
            lines.removeFirst();
    }
    return lines;
}

bool readCanFrame(const QString& line, BusKind bus, CanFrame& frame)
{
    QString text = ReplyText::trimBlanks(line);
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
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    const QString pci = blank < 0 ? text : text.left(blank);
    frame.pci = ReplyText::hexValue(pci);
    if (frame.pci > 0xFF)
        throw ExchangeFailure(ExchangeFailure::TypeMismatch);
    frame.bytes.clear();
    if (blank >= 0) {
        for (const QString& item : text.mid(blank + 1).split(QLatin1Char(' '), Qt::SkipEmptyParts))
            frame.bytes.push_back(hexByte(item));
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

std::vector<int> hexPairs(const QString& text, std::size_t limit)
{
    QString digits = text;
    digits.remove(QLatin1Char(' '));
    std::vector<int> bytes;
    for (qsizetype i = 0; i + 1 < digits.size() && bytes.size() < limit; i += 2)
        bytes.push_back(ReplyText::hexValue(digits.mid(i, 2)));
    return bytes;
}

} // namespace velkari
