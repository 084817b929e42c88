#include "settings/SpreadsheetStatus.h"

namespace velkari {
namespace {

StatusText okOrNg(bool ok)
{
    return ok ? StatusText{QStringLiteral(" OK"), StatusOkRgb} : StatusText{QStringLiteral(" NG"), StatusNgRgb};
}

} // namespace

SpreadsheetStatus spreadsheetStatus(std::int32_t installCheck, std::int32_t installVersion)
{
    const bool excel = installCheck == 1 || installCheck == 3;
    const bool kingsoft = installCheck == 2 || installCheck == 3;
    return {okOrNg(excel), excel ? excelVersionName(installVersion) : QStringLiteral("---"), okOrNg(kingsoft)};
}

QString excelVersionName(std::int32_t majorVersion)
{
    struct Row {
        std::int32_t from;
        const char* name;
    };
    static constexpr Row rows[] = {
        {16, "Excel2016"}, {15, "Excel2013"}, {14, "Excel2010"}, {12, "Excel2007"},
        {11, "Excel2003"}, {10, "Excel2002"}, {9, "Excel2000"},
    };
    for (const Row& row : rows)
        if (majorVersion >= row.from)
            return QString::fromLatin1(row.name);
    return QString::number(majorVersion);
}

} // namespace velkari
