#pragma once
#include <QString>

#include <cstdint>
#include <functional>

class QTabWidget;
class QWidget;

namespace velkari {

struct SettingRow;

// The element name of a control array: "CB_Data_title_3".
inline QString arrayName(const char* base, std::int32_t index)
{
    return QString::fromLatin1(base) + u'_' + QString::number(index);
}

// The tab control "SSTab1" of both settings windows: each row's frame on its tab (with the
// bank labels), the derived values on "車両".
QTabWidget* buildSettingTabs(QWidget* parent, const std::function<QWidget*(const SettingRow&)>& rowFrame,
                             const std::function<QWidget*(std::int32_t k)>& derivedFrame);

} // namespace velkari
