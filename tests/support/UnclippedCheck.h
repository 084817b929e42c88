#pragma once
#include <QSet>
#include <QString>
#include <QStringList>

class QWidget;

namespace velkari::test {

// Measures a shown window as a user sees it, with the fonts the program draws it in, and lists
// every text that would not show whole, one line per fault ("Lb_x QLabel: text 80 px, room 64"):
// a caption, value or title narrower or lower than its text, a text that runs into the control
// beside it, a control reaching out of its parent, a container squeezed below what its layout
// needs, a tab or menu caption cut. Boxes named in `scrolling` hold texts of any length that
// scroll in them by design (folder paths).
QStringList clippedTexts(const QWidget& window, const QSet<QString>& scrolling = {});

// The same for every page of every tab panel in the window, each brought to the front in turn.
QStringList clippedTextsOnEveryTab(QWidget& window, const QSet<QString>& scrolling = {});

} // namespace velkari::test
