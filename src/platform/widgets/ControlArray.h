#pragma once
#include <QString>
#include <QWidget>

namespace velkari {

// The system's control arrays (RTB_PID_Meter(3), Bt_Reset(0) ...) are separate widgets whose
// object names carry the element number after an underscore: "RTB_PID_Meter_3", "Bt_Reset_0".
inline QString controlArrayName(const QString& base, int index)
{
    return base + u'_' + QString::number(index);
}

// A control of a window found by its name, or by array name and element; null when absent.
template <typename T>
T* findControl(const QWidget* window, const QString& name)
{
    return window ? window->findChild<T*>(name) : nullptr;
}

template <typename T>
T* findControl(const QWidget* window, const QString& base, int index)
{
    return findControl<T>(window, controlArrayName(base, index));
}

} // namespace velkari
