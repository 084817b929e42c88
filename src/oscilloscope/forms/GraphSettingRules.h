#pragma once
#include "platform/widgets/FolderDrop.h"
#include "core/SettingNumber.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <cstdint>
#include <optional>

namespace velkari {

// Units of the time per division as the unit box numbers them.
enum TimeDivUnit : std::int32_t { TimeDivMs = 0, TimeDivSec = 1, TimeDivMin = 2 };

// The graph settings window reads a number with blanks around, a sign, a decimal fraction and an
// exponent; its whole numbers go through data_Numeric_Long with it.
inline constexpr NumberSpelling graphSettingNumbers{.exponent = true};

// The number of the text when it lies in mindata to maxdata (and is not 0 with zero_invalid 1), else set_data.
double data_Numeric_Double(const QString& get_data, double set_data, std::int32_t zero_invalid, double mindata,
                           double maxdata);

// How the settings window writes a number into a box (0.2, 1000, -5).
QString settingNumberText(double value);

// Milliseconds per division in a unit as the window shows them: ms whole, sec to 3 decimals, min to 4.
double timeDivInUnit(double ms, std::int32_t unit);
// A number of one unit in another, rounded as the window rounds it.
double convertTimeDiv(double value, std::int32_t fromUnit, std::int32_t toUnit);

// The time per division box: it remembers the exact milliseconds behind the text it wrote,
// so a text the user left alone is stored as it was, whatever units it passed through.
class TimeDivEditor {
public:
    // The text for the stored milliseconds in the stored unit; an unknown unit shows milliseconds.
    QString load(std::int32_t storedMs, std::int32_t storedUnit);
    // The text after the unit box changed to newUnit while the box held text.
    QString changeUnit(const QString& text, std::int32_t newUnit);
    // What "OK" stores, milliseconds and unit; empty when nothing is to change
    // (the unit box was typed over). selectedUnit is empty when the box holds no entry.
    struct Stored {
        std::int32_t ms;
        std::int32_t unit;
    };
    std::optional<Stored> result(const QString& text, std::optional<std::int32_t> selectedUnit) const;

    std::int32_t time_div_unit_now() const { return unit_; }

private:
    std::int32_t storedMs_ = 1000;
    std::int32_t exactMs_ = 1000; // behind shown_
    std::int32_t unit_ = TimeDivMs;
    QString shown_;
};

// The graph window reads only the first dropped path, cleaned; a hidden file is no plain file and stays whole.
inline constexpr FolderDropRules graphFolderDrop{.firstUrlOnly = true, .cleanPath = true, .hiddenFileStaysWhole = true};
// The folder a drop names under the graph window's rules.
std::optional<QString> droppedFolderPath(const QList<QUrl>& urls);

} // namespace velkari
