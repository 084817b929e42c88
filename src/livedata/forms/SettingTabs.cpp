/*
 * Builds the tab control, one page per caption, from frames that the caller's two functions
 * create, so different settings windows can share the same arrangement. The vehicle page takes the
 * derived values; other pages take the rows that rowsOnTab lists, with bank labels beside them
 * where the page has any. Once a page's frames exist, their grids are collected and alignColumns
 * gives them common column widths. That alignment works within a page, not across pages.
 */
#include "livedata/forms/SettingTabs.h"

#include "livedata/SettingRows.h"

#include <QGridLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace velkari {
namespace {

// Every grid gets the same column widths, the widest any of them needs, so the rows' boxes
// stand in line; an item spanning columns widens the last of them when they are too narrow.
void alignColumns(const QList<QGridLayout*>& grids)
{
    // Grids may differ in column count, so the widths cover the largest; with no grids this stays
    // 0 and nothing below runs.
    int columns = 0;
    for (const QGridLayout* grid : grids)
        columns = std::max(columns, grid->columnCount());
    std::vector<int> widths(static_cast<std::size_t>(columns), 0);
    // Calls visit for each item of each grid with its column, span and wanted width. It is a
    // helper so that two passes can share it: spanning items can be judged only after the
    // single-column widths are complete.
    const auto each = [&](const auto& visit) {
        for (QGridLayout* grid : grids)
            for (int i = 0; i < grid->count(); ++i) {
                int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
                grid->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
                QLayoutItem* item = grid->itemAt(i);
                // A hidden label that may show later counts with the width it would take.
                const QWidget* widget = item->widget();
                // The widget is asked directly because a layout item reports no size for a hidden
                // widget. The clamp respects widths fixed on the widget, such as the minimum that
                // fitStoredTextLength sets.
                const int width = widget ? std::clamp(widget->sizeHint().width(), widget->minimumWidth(), widget->maximumWidth())
                                         : item->sizeHint().width();
                visit(*grid, column, columnSpan, width);
            }
    };
    each([&](const QGridLayout&, int column, int span, int width) {
        if (span == 1)
            widths[static_cast<std::size_t>(column)] = std::max(widths[static_cast<std::size_t>(column)], width);
    });
    each([&](const QGridLayout& grid, int column, int span, int width) {
        if (span <= 1)
            return;
        // The gaps between spanned columns also carry the item, so they count as available width;
        // a negative spacing counts as 0. With columns of 60 and 100 and a gap of 6, a 200-pixel
        // title finds 166 and widens the last column by 34 to 134.
        int spanned = (span - 1) * std::max(0, grid.horizontalSpacing());
        for (int c = column; c < column + span; ++c)
            spanned += widths[static_cast<std::size_t>(c)];
        if (width > spanned)
            widths[static_cast<std::size_t>(column + span - 1)] += width - spanned;
    });
    // These are minimum widths, so a column may still grow when the page gets wider.
    for (QGridLayout* grid : grids)
        for (int c = 0; c < columns; ++c)
            grid->setColumnMinimumWidth(c, widths[static_cast<std::size_t>(c)]);
}

// Gives null when the frame has no layout or one that is not a grid; such a frame is still shown
// but left out of the alignment.
QGridLayout* gridOf(QWidget* frame)
{
    return qobject_cast<QGridLayout*>(frame->layout());
}

} // namespace

QTabWidget* buildSettingTabs(QWidget* parent, const std::function<QWidget*(const SettingRow&)>& rowFrame,
                             const std::function<QWidget*(std::int32_t k)>& derivedFrame)
{
    auto* tabs = new QTabWidget(parent);
    tabs->setObjectName(QStringLiteral("SSTab1"));
    const QStringList captions = settingTabCaptions();
    for (int t = 0; t < captions.size(); ++t) {
        // The position of a caption is taken as the SettingTab value, so the captions must stay in
        // the order of that enumeration.
        const auto tab = static_cast<SettingTab>(t);
        auto* page = new QWidget(tabs);
        auto* layout = new QVBoxLayout(page);
        if (const QString bank = tabBankLabel(tab); !bank.isEmpty())
            layout->addWidget(new QLabel(bank, page));
        QList<QGridLayout*> grids;
        if (tab == TabVehicle) {
            // Calls derivedFrame with 0 to 4; callers that read or store derived values by index
            // rely on these frames existing.
            for (std::int32_t k = 0; k <= 4; ++k) {
                QWidget* frame = derivedFrame(k);
                grids << gridOf(frame);
                layout->addWidget(frame);
            }
        } else {
            // Rows beside a bank label and rows without one keep their frames in line.
            const auto rows = rowsOnTab(tab);
            // One labelled row is enough to put every row of the page on a line with a label, an
            // empty one where the row has no text. A first character of zero marks an empty label.
            const bool banked = std::any_of(rows.begin(), rows.end(), [](std::int32_t r) {
                return settingRows()[static_cast<std::size_t>(r)].bankLabel[0] != u'\0';
            });
            QList<QLabel*> bankLabels;
            for (std::int32_t r : rows) {
                const SettingRow& row = settingRows()[static_cast<std::size_t>(r)];
                QWidget* frame = rowFrame(row);
                grids << gridOf(frame);
                if (!banked) {
                    layout->addWidget(frame);
                    continue;
                }
                auto* line = new QWidget(page);
                auto* lineLayout = new QHBoxLayout(line);
                lineLayout->setContentsMargins(0, 0, 0, 0);
                bankLabels << new QLabel(QString::fromUtf16(row.bankLabel), line);
                lineLayout->addWidget(bankLabels.last());
                // The stretch factor gives the frame the width left over beside the label.
                lineLayout->addWidget(frame, 1);
                layout->addWidget(line);
            }
            // All labels get the widest one's width, so the frames start at the same position:
            // with labels wanting 40 and 0 pixels, both become 40 wide.
            int bankWidth = 0;
            for (const QLabel* label : bankLabels)
                bankWidth = std::max(bankWidth, label->sizeHint().width());
            for (QLabel* label : bankLabels)
                label->setFixedWidth(bankWidth);
        }
        // alignColumns uses its pointers unchecked, so the nulls from gridOf must go first.
        grids.removeAll(nullptr);
        alignColumns(grids);
        // Takes up spare height at the bottom, keeping the frames together at the top of the page.
        layout->addStretch(1);
        tabs->addTab(page, captions[t]);
    }
    return tabs;
}

} // namespace velkari
