/*
 * Goes through the labels below a window and makes room for the text of those that show text and
 * no picture. A label is tested where it stands, then tried at places up to 24 pixels further
 * left, and its font shrinks only when no place is free. Labels are handled in turn, so a moved
 * one counts at its new place for those after it.
 */
#include "oscilloscope/forms/PlacedTextFit.h"

#include "platform/widgets/FontFit.h"

#include <QFontMetrics>
#include <QLabel>

#include <array>

namespace velkari {
namespace {

constexpr int Gap = 2;         // blank pixels between a caption's text and the control after it
constexpr int FurthestMove = 24;
// Tried in this order at each step to the left, so a small vertical shift is preferred and the
// label's own position comes first.
constexpr std::array<int, 7> VerticalMoves{0, -1, 1, -2, 2, -3, 3};

QSize roomNeeded(const QLabel& label, const QFont& font)
{
    const QFontMetrics fm(font);
    const QSize text = fm.size(0, label.text());
    return {text.width() + Gap, std::max(text.height(), fm.height())};
}

// The place is inside the container and touches no other control in it.
bool isFree(const QLabel& label, const QRect& place)
{
    const QWidget* parent = label.parentWidget();
    if (!parent->rect().contains(place))
        return false;
    for (const QObject* object : parent->children()) {
        const auto* other = qobject_cast<const QWidget*>(object);
        // Visibility is not tested, so a hidden control blocks the place too; a label with neither
        // text nor picture does not.
        if (other && other != &label && !other->isWindow() && other->geometry().intersects(place)) {
            const auto* caption = qobject_cast<const QLabel*>(other);
            if (!caption || !caption->text().isEmpty() || !caption->pixmap().isNull())
                return false;
        }
    }
    return true;
}

void fitCaption(QLabel& label)
{
    const QSize needed = roomNeeded(label, label.font());
    // Only the text's room is tested, so the blank rest of a wide label may overlap a neighbour.
    const QRect text(label.pos(), needed);
    if (label.width() >= needed.width() && label.height() >= needed.height() && isFree(label, text))
        return;
    const QSize size(needed.width(), std::max(needed.height(), label.height()));
    for (int dx = 0; dx <= FurthestMove; ++dx) {
        for (const int dy : VerticalMoves) {
            const QRect place(label.pos() + QPoint(-dx, dy), size);
            if (isFree(label, place)) {
                label.setGeometry(place);
                return;
            }
        }
    }
    QFont font = label.font();
    // The label keeps its place and size here, so the trial font is measured against the present
    // geometry.
    font.setPointSizeF(shrunkPointSize(font, font.pointSizeF() - 0.5, [&](const QFont& trial) {
        const QSize smaller = roomNeeded(label, trial);
        return smaller.width() <= label.width() && smaller.height() <= label.height();
    }));
    label.setFont(font);
}

} // namespace

void fitPlacedCaptions(QWidget* window)
{
    for (QLabel* label : window->findChildren<QLabel*>())
        if (!label->text().isEmpty() && label->pixmap().isNull())
            fitCaption(*label);
}

} // namespace velkari
