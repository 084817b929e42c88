#pragma once
#include <QColor>
#include <QPoint>
#include <QSet>
#include <QString>
#include <QStringList>

class QTextDocument;
class QWidget;

#include <functional>
#include <vector>

namespace velkari {
class Form1;
class Form1Bridge;
}

namespace velkari::test {

// One line per run of equally formatted text: text|foreground|background|bold|italic|underline|points|family,
// paragraphs separated by "¶"; colours as #rrggbb or "-" when unset.
QStringList describeRuns(const QTextDocument& document);

// Foreground and background of the character at a position (invalid colours when unset).
QColor foregroundAt(const QTextDocument& document, int position);
QColor backgroundAt(const QTextDocument& document, int position);

// The main window with the model's factory values and its title, as start-up leaves them,
// without running start-up itself (no port search, no terms window).
void setUpWithFactoryValues(Form1& form);

// The main window as above, shown, with the settings windows attached to it as its load step does.
Form1Bridge& showWithSettingsWindows(Form1& form);

// The boxes that show a folder's path: a path of any length scrolls in them, so a whole-text
// check passes them over (their text is the program folder's path, as long as the checkout's).
const QSet<QString>& folderPathBoxes();

// The settings windows, each opened as its menu entry opens it (null when it does not open).
struct WindowOpener {
    const char* name;
    std::function<QWidget*()> open;
};
std::vector<WindowOpener> settingsWindowOpeners();

// Sends a left-button press, moves by the offset and releases, in the widget's coordinates.
void dragWithLeftButton(QWidget* widget, const QPoint& from, const QPoint& offset);
void clickWithLeftButton(QWidget* widget);

} // namespace velkari::test
