#pragma once
#include <QString>

class QGridLayout;
class QLabel;
class QWidget;

namespace velkari {

class RichTextView;

// One meter of the main window: the value box (first text "---", Verdana 16 point) with the
// maximum (dark red) above the minimum (blue) at its right. A box whose name starts with
// "RTB_" is a rich-text box, one starting with "TB_" a text box.
struct MeterNames {
    QString value; // array name, e.g. "RTB_PID_Meter"
    QString maximum;
    QString minimum;
    int element;
};

// Puts the meter's three boxes into the grid at (row, column), taking two columns.
RichTextView* addMeterBoxes(QGridLayout* grid, int row, int column, const MeterNames& names);

// A meter with its caption label above it, as one widget.
QWidget* captionedMeter(const QString& captionName, const QString& caption, const MeterNames& names);

// A locked, borderless, right-aligned box of either kind, named as given.
QWidget* makeLockedBox(const QString& name, const QString& text, QWidget* parent = nullptr);

} // namespace velkari
