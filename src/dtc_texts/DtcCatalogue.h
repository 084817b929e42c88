#pragma once

#include "DtcTextTable.h"

#include <QString>
#include <QtGlobal>

#include <optional>
#include <span>
#include <vector>

namespace velkari {

// The one catalogue design behind DiagDataBase_P, _C, _B and _U: texts addressed by a code's four digits.
class DtcCatalogue
{
public:
    // Stores the text (or the empty string) of every code number 0x0001 to 0x2FFF, fill step by fill step.
    void Param_ALL_Clear();

protected:
    explicit DtcCatalogue(std::span<const DtcTextEntry> texts);

    QString meanAt(qint16 d1, qint16 d2, qint16 d3, qint16 d4) const;
    void setMeanAt(qint16 d1, qint16 d2, qint16 d3, qint16 d4, const QString& text);

private:
    void DTC_Mean_Fill_Block(int step);
    static std::optional<std::size_t> slotOf(int d1, int d2, int d3, int d4);

    std::span<const DtcTextEntry> m_texts;
    std::vector<QString> DTC_Mean_Table;
};

} // namespace velkari
