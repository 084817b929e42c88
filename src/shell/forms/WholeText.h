#pragma once
#include <QFont>
#include <QString>

class QWidget;

namespace velkari {

// A one-line box (a QLineEdit, or a RichTextView that does not wrap) that always shows its whole
// text: a text wider than the box shrinks the box's font until it fits, and a shorter one gets
// the box's own font back. A value is never cut or elided.
void keepTextWhole(QWidget* box);

// The largest size, from the font's own down in half points, at which the text is no wider than
// the room; the smallest size tried when even that is too wide.
qreal fittingPointSize(const QFont& font, const QString& text, int room);

} // namespace velkari
