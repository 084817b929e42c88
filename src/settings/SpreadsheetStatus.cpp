/*
 * Translates the probe's result code into the texts and colours of the status boxes.
 */
#include "settings/SpreadsheetStatus.h"

namespace velkari {
namespace {

StatusText okOrNg(bool ok)
{
    return ok ? StatusText{QStringLiteral(" OK"), StatusOkRgb} : StatusText{QStringLiteral(" NG"), StatusNgRgb};
}

} // namespace

SpreadsheetStatus spreadsheetStatus(std::int32_t installCheck)
{
    // Code 3 passes both tests; a code outside 1 to 3 shows NG twice.
    const bool excel = installCheck == 1 || installCheck == 3;
    const bool kingsoft = installCheck == 2 || installCheck == 3;
    return {okOrNg(excel), excel ? BuiltInWorkbookWriterName : QStringLiteral("---"), okOrNg(kingsoft)};
}

} // namespace velkari
