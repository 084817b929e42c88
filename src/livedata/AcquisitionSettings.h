#pragma once
#include <QString>

#include <array>
#include <cstdint>

namespace velkari {

class ELM327_Info;

// One row of the acquisition settings as its text boxes and check boxes hold it. For the
// derived values the cycle stays empty; row 0 stands for the battery voltage.
struct AcquisitionTexts {
    bool read = false;
    QString cycle;
    bool alarm = false;
    QString hi;
    QString lo;
    QString multiply;
    QString addition;
};

// The model's values of a PID table index (0 the battery voltage) as texts (general number form).
AcquisitionTexts acquisitionTexts(const ELM327_Info& device, std::int32_t pid);
// Stores the texts silently: a cycle must read 50 to 600000 ms (rounded, halves to even), a
// limit, factor or addend -30000 to 30000; anything else keeps the stored value.
void storeAcquisition(ELM327_Info& device, std::int32_t pid, const AcquisitionTexts& texts);

AcquisitionTexts derivedTexts(const ELM327_Info& device, std::int32_t k);
void storeDerived(ELM327_Info& device, std::int32_t k, const AcquisitionTexts& texts);

// What the window shows about the vehicle's support: the status text, and which rows
// (1 to 32) and derived values carry "この車両では無効です".
struct SupportLabels {
    QString status;
    std::array<bool, 33> rowUnsupported{};
    std::array<bool, 5> derivedUnsupported{};
};
SupportLabels supportLabels(const ELM327_Info& device);

} // namespace velkari
