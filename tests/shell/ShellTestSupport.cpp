/*
 * Helps tests inspect formatted documents, prepare the main window and play mouse input. Documents
 * are turned into strings or single colours that can be compared; the main window is reset through
 * its model, given its settings windows and only then shown. Mouse events go straight to the given
 * widget without a real pointer, and its handlers have run when the call returns.
 */
#include "ShellTestSupport.h"

#include "livedata/forms/FormDataSetting.h"
#include "livedata/forms/FormSpeechSetting.h"
#include "oscilloscope/forms/FormGraphSetting.h"
#include "settings/forms/FormCommonSetting.h"
#include "shell/flows/forms/Form1Bridge.h"
#include "shell/forms/Form1.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QWidget>
#include <gtest/gtest.h>

namespace velkari::test {
namespace {

// Gives #rrggbb without the alpha channel; a property that is absent and one set to an empty brush
// both read as "-".
QString colourText(const QTextCharFormat& format, QTextFormat::Property property)
{
    if (!format.hasProperty(property))
        return QStringLiteral("-");
    const QBrush brush = format.brushProperty(property);
    return brush.style() == Qt::NoBrush ? QStringLiteral("-") : brush.color().name();
}

QString runFormat(const QTextCharFormat& format, const QTextDocument& document)
{
    // fontPointSize() is 0 when the run sets no size; the document's default then stands in, so
    // text that inherits 9 points equals text set to 9.
    const qreal points = format.fontPointSize() > 0 ? format.fontPointSize() : document.defaultFont().pointSizeF();
    // A family list, or the single family the RTF reader sets.
    QString family = format.fontFamilies().toStringList().value(0);
    if (family.isEmpty())
        family = format.stringProperty(QTextFormat::FontFamily);
    if (family.isEmpty())
        family = document.defaultFont().family();
    // Flags come out as 1 or 0, for example #ff0000|-|1|0|0|12|Arial for bold red text.
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
        .arg(colourText(format, QTextFormat::ForegroundBrush), colourText(format, QTextFormat::BackgroundBrush))
        .arg(format.fontWeight() >= QFont::DemiBold)
        .arg(format.fontItalic())
        .arg(format.fontUnderline())
        .arg(points)
        .arg(family);
}

void sendMouse(QWidget* widget, QEvent::Type type, const QPoint& pos, Qt::MouseButtons buttons)
{
    // A move names no button of its own and only reports the held ones, as Qt does for real mouse
    // moves.
    QMouseEvent event(type, QPointF(pos), QPointF(widget->mapToGlobal(pos)),
                      type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

} // namespace

QStringList describeRuns(const QTextDocument& document)
{
    QStringList runs;
    QString text;
    QString format;
    const auto flush = [&] {
        if (!text.isEmpty())
            runs.append(text + u'|' + format);
        text.clear();
    };
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        if (block != document.begin()) {
            flush();
            runs.append(QStringLiteral("¶"));
        }
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QString f = runFormat(it.fragment().charFormat(), document);
            // Neighbouring fragments that describe alike are joined into one run. The flush must
            // come before format is replaced, because it writes the collected text with the old
            // one.
            if (f != format)
                flush();
            format = f;
            text += it.fragment().text();
        }
    }
    flush();
    return runs;
}

QColor foregroundAt(const QTextDocument& document, int position)
{
    QTextCursor cursor(const_cast<QTextDocument*>(&document));
    // A cursor reports the character before it, so position 0 is read from cursor position 1. The
    // position must be that of a character, not of a paragraph's end.
    cursor.setPosition(position + 1);
    const QTextCharFormat f = cursor.charFormat();
    return f.hasProperty(QTextFormat::ForegroundBrush) ? f.foreground().color() : QColor();
}

QColor backgroundAt(const QTextDocument& document, int position)
{
    QTextCursor cursor(const_cast<QTextDocument*>(&document));
    cursor.setPosition(position + 1);
    const QTextCharFormat f = cursor.charFormat();
    return f.hasProperty(QTextFormat::BackgroundBrush) ? f.background().color() : QColor();
}

void setUpWithFactoryValues(Form1& form)
{
    form.device.Param_ALL_Clear();
    // The title comes from the model, so the reset has to come first.
    form.setWindowTitle(form.device.Application_title);
}

Form1Bridge& showWithSettingsWindows(Form1& form)
{
    setUpWithFactoryValues(form);
    Form1Bridge& bridge = form.bridge();
    bridge.attachSettingsWindows();
    form.show();
    QApplication::processEvents();
    return bridge;
}

const QSet<QString>& folderPathBoxes()
{
    static const QSet<QString> boxes = {QStringLiteral("TB_SaveFilePath"), QStringLiteral("TB_LogSaveFilePath")};
    return boxes;
}

std::vector<WindowOpener> settingsWindowOpeners()
{
    return {
        {"FormCommonSetting", [] { return FormCommonSetting::Show(); }},
        {"FormDataSetting", [] { return FormDataSetting::Show(); }},
        {"FormSpeechSetting", [] { return FormSpeechSetting::Show(); }},
        {"FormGraphSetting", [] { return FormGraphSetting::showFromMenu(); }},
    };
}

void dragWithLeftButton(QWidget* widget, const QPoint& from, const QPoint& offset)
{
    // One jump, not a path: from (10, 10) with offset (5, 0) the move and the release are both at
    // (15, 10).
    sendMouse(widget, QEvent::MouseButtonPress, from, Qt::LeftButton);
    sendMouse(widget, QEvent::MouseMove, from + offset, Qt::LeftButton);
    sendMouse(widget, QEvent::MouseButtonRelease, from + offset, Qt::NoButton);
}

void clickWithLeftButton(QWidget* widget)
{
    const QPoint centre = widget->rect().center();
    sendMouse(widget, QEvent::MouseButtonPress, centre, Qt::LeftButton);
    sendMouse(widget, QEvent::MouseButtonRelease, centre, Qt::NoButton);
}

} // namespace velkari::test
