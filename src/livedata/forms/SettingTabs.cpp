#include "livedata/forms/SettingTabs.h"

#include "livedata/SettingRows.h"

#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace velkari {

QTabWidget* buildSettingTabs(QWidget* parent, const std::function<QWidget*(const SettingRow&)>& rowFrame,
                             const std::function<QWidget*(std::int32_t k)>& derivedFrame)
{
    auto* tabs = new QTabWidget(parent);
    tabs->setObjectName(QStringLiteral("SSTab1"));
    const QStringList captions = settingTabCaptions();
    for (int t = 0; t < captions.size(); ++t) {
        const auto tab = static_cast<SettingTab>(t);
        auto* page = new QWidget(tabs);
        auto* layout = new QVBoxLayout(page);
        if (const QString bank = tabBankLabel(tab); !bank.isEmpty())
            layout->addWidget(new QLabel(bank, page));
        if (tab == TabVehicle) {
            for (std::int32_t k = 0; k <= 4; ++k)
                layout->addWidget(derivedFrame(k));
        } else {
            for (std::int32_t r : rowsOnTab(tab)) {
                const SettingRow& row = settingRows()[static_cast<std::size_t>(r)];
                if (const QString bank = QString::fromUtf16(row.bankLabel); !bank.isEmpty()) {
                    auto* line = new QWidget(page);
                    auto* lineLayout = new QHBoxLayout(line);
                    lineLayout->setContentsMargins(0, 0, 0, 0);
                    lineLayout->addWidget(new QLabel(bank, line));
                    lineLayout->addWidget(rowFrame(row), 1);
                    layout->addWidget(line);
                } else {
                    layout->addWidget(rowFrame(row));
                }
            }
        }
        layout->addStretch(1);
        tabs->addTab(page, captions[t]);
    }
    return tabs;
}

} // namespace velkari
