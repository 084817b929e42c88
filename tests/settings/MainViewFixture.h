#pragma once
#include "ProgramFolderTest.h"
#include "platform/widgets/RichTextView.h"

#include <QColor>
#include <QFile>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace velkari::test {

// A main view of two lines whose second line is red, as the editing menu colours it.
class MainViewFixture : public ProgramFolderTest {
protected:
    static constexpr const char16_t* viewText = u"12:00:00 \r\n車両との通信を開始しました";

    static void fillColoured(RichTextView& view)
    {
        view.setText(QString::fromUtf16(viewText));
        QTextCursor line(view.document()->findBlockByNumber(1));
        line.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        QTextCharFormat red;
        red.setForeground(QColor(Qt::red));
        line.mergeCharFormat(red);
    }
    // Text colour of the first character of a line.
    static QColor colourOfLine(const QTextDocument& document, int line)
    {
        QTextCursor c(document.findBlockByNumber(line));
        c.movePosition(QTextCursor::NextCharacter);
        return c.charFormat().foreground().color();
    }
    static QByteArray bytesOf(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

} // namespace velkari::test
