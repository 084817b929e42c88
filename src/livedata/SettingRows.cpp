/*
 * Holds the fixed layout of the settings windows: which PID each row stands for, its captions, and
 * which rows stand on which tab. The windows walk settingRows for the row data, while rowsOnTab
 * gives row indexes in display order, and the tab "車両" uses the derived titles and notes instead.
 * The row table and the tab lists repeat the same assignment, so a change to one needs the same
 * change in the other. The spans refer to constant tables that live as long as the program.
 */
#include "livedata/SettingRows.h"

#include <array>

namespace velkari {
namespace {

constexpr const char16_t* none = u"";

// Each entry's first number equals its position in the array, so a row index from a tab list also
// finds its entry here. A new row needs the array size raised and its index added to a tab list; a
// size larger than the entries given would leave rows with null captions.
constexpr std::array<SettingRow, 33> rows{{
    {0, 0x00, u"BATT電圧 [V]", u"BATT電圧", TabSetting1, none},
    {1, 0x0D, u"速度 [km/h]", u"速度", TabSetting1, none},
    {2, 0x0C, u"エンジン回転数 [rpm]", u"エンジン回転数", TabSetting1, none},
    {3, 0x11, u"スロットル開度 [％]", u"スロットル開度", TabSetting1, none},
    {4, 0x0E, u"点火時期 [°]", u"点火時期", TabSetting1, none},
    {5, 0x05, u"冷却水温 [℃]", u"冷却水温", TabSetting1, none},
    {6, 0x0F, u"吸気温度 [℃]", u"吸気温度", TabSetting1, none},
    {7, 0x2E, u"パージバルブ動作 [％]", u"パージバルブ動作", TabSetting2, none},
    {8, 0x33, u"大気圧 [kPa]", u"大気圧", TabSetting2, none},
    {9, 0x2F, u"ガソリン残量 [％]", u"ガソリン残量", TabSetting2, none},
    {10, 0x0B, u"吸気圧 [kPa]", u"吸気圧", TabSetting2, none},
    {11, 0x2C, u"EGR動作 [％]", u"EGR動作", TabSetting2, none},
    {12, 0x14, u"O2センサ１ [V]", u"O2センサ１ [V]", TabExhaust1, none},
    {13, 0x15, u"O2センサ２ [V]", u"O2センサ２ [V]", TabExhaust1, none},
    {14, 0x16, u"O2センサ３ [V]", u"O2センサ３ [V]", TabExhaust1, none},
    {15, 0x17, u"O2センサ４ [V]", u"O2センサ４ [V]", TabExhaust1, none},
    {16, 0x3C, u"触媒温度 センサ１ [℃]", u"触媒温度 センサ１ [℃]", TabExhaust1, none},
    {17, 0x3E, u"触媒温度 センサ２ [℃]", u"触媒温度 センサ２ [℃]", TabExhaust1, none},
    {18, 0x18, u"O2センサ１ [V]", u"O2センサ１ [V]", TabExhaust2, none},
    {19, 0x19, u"O2センサ２ [V]", u"O2センサ２ [V]", TabExhaust2, none},
    {20, 0x1A, u"O2センサ３ [V]", u"O2センサ３ [V]", TabExhaust2, none},
    {21, 0x1B, u"O2センサ４ [V]", u"O2センサ４ [V]", TabExhaust2, none},
    {22, 0x3D, u"触媒温度 センサ１ [℃]", u"触媒温度 センサ１ [℃]", TabExhaust2, none},
    {23, 0x3F, u"触媒温度 センサ２ [℃]", u"触媒温度 センサ２ [℃]", TabExhaust2, none},
    {24, 0x0A, u"燃圧 [kPa]", u"燃圧", TabSetting2, none},
    {25, 0x10, u"吸入空気量 [g/sec]", u"吸入空気量", TabSetting2, none},
    {26, 0x06, u"燃料噴射量補正率 [％]", u"燃料噴射量補正率", TabSetting3, u"バンク１"},
    {27, 0x07, u"燃料噴射量調整率 [％]", u"燃料噴射量調整率", TabSetting3, u"バンク１"},
    {28, 0x08, u"燃料噴射量補正率 [％]", u"燃料噴射量補正率", TabSetting3, u"バンク２"},
    {29, 0x09, u"燃料噴射量調整率 [％]", u"燃料噴射量調整率", TabSetting3, u"バンク２"},
    {30, 0x03, u"インジェクション制御状態", u"インジェクション制御状態", TabSetting3, none},
    {31, 0x04, u"エンジン負荷 [％]", u"エンジン負荷", TabSetting3, none},
    {32, 0x01, u"ダイアグ件数", u"ダイアグ件数", TabSetting3, none},
}};

constexpr std::array<std::int32_t, 7> tab1{0, 1, 2, 3, 4, 5, 6};
// Rows 24 and 25 belong to this tab although the exhaust rows 12 to 23 lie between them and row
// 11, so a tab cannot be described by a first and last row.
constexpr std::array<std::int32_t, 7> tab2{7, 8, 9, 10, 11, 24, 25};
constexpr std::array<std::int32_t, 7> tab3{26, 27, 28, 29, 30, 31, 32};
// The catalyst PIDs alternate between the banks: 0x3C and 0x3E are on this tab, 0x3D and 0x3F on
// the next.
constexpr std::array<std::int32_t, 6> exhaust1{12, 13, 14, 15, 16, 17};
constexpr std::array<std::int32_t, 6> exhaust2{18, 19, 20, 21, 22, 23};

constexpr std::array<const char16_t*, 5> derivedTitles{u"加速度", u"距離", u"標高", u"馬力", u"タイヤ回転数"};

} // namespace

QStringList settingTabCaptions()
{
    return {QStringLiteral("設定１"), QStringLiteral("設定２"), QStringLiteral("設定３"),
            QStringLiteral("排気１"), QStringLiteral("排気２"), QStringLiteral("車両")};
}

std::span<const SettingRow> settingRows() { return rows; }

std::span<const std::int32_t> rowsOnTab(SettingTab tab)
{
    switch (tab) {
    case TabSetting1:
        return tab1;
    case TabSetting2:
        return tab2;
    case TabSetting3:
        return tab3;
    case TabExhaust1:
        return exhaust1;
    case TabExhaust2:
        return exhaust2;
    case TabVehicle:
        break;
    }
    // The vehicle tab has no PID rows, so it gets an empty span, as does a value outside the enum.
    return {};
}

QString tabBankLabel(SettingTab tab)
{
    if (tab == TabExhaust1)
        return QStringLiteral("バンク１");
    if (tab == TabExhaust2)
        return QStringLiteral("バンク２");
    return {};
}

QString derivedTitle(std::int32_t k)
{
    // The range check comes before the array access, so an index such as -1 or 5 gives an empty
    // string.
    return k >= 0 && k < static_cast<std::int32_t>(derivedTitles.size()) ? QString::fromUtf16(derivedTitles[k]) : QString();
}

QString derivedSamplingNote(std::int32_t k)
{
    // Only index 2, the altitude, rests on the barometric pressure; the other derived values come
    // from the speed.
    return k == 2 ? QStringLiteral("設定２、大気圧に依存") : QStringLiteral("設定１、速度に依存");
}

} // namespace velkari
