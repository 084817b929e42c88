// The four request buttons and what the tick runs for them: stored and pending codes printed
// with their catalogue texts, the clear, and the information list.
#include "shell/flows/ShellFlows.h"

#include "adapter/COM_Result.h"
#include "adapter/Mode03.h"
#include "adapter/Mode04.h"
#include "platform/LocalTime.h"
#include "platform/MessageBox.h"
#include "shell/flows/InformationList.h"
#include "shell/flows/MainViewTexts.h"

namespace velkari {
namespace {

// Any mode other than "03" is worded as pending codes by the caller.
bool stored(const QString& mode)
{
    return mode == QLatin1String("03");
}

} // namespace

// Nothing is sent here. The event bit is added with OR, so a request already waiting is kept, and
// the polling tick later runs it on the serial line. The buttons stay disabled until
// enableRequestButtons is called.
void ShellFlows::queueRequest(std::int32_t event, const QString& status)
{
    panel_.setRequestButtonsEnabled(false);
    ModeEventON_Flag |= event;
    panel_.setStatus(status);
}

void ShellFlows::Bt_Get_Mode03_Click()
{
    queueRequest(ModeEvent::StoredCodes, QStringLiteral("異常ダイアグの取得処理中"));
}

void ShellFlows::Bt_Get_Mode07_Click()
{
    queueRequest(ModeEvent::PendingCodes, QStringLiteral("保留ダイアグの取得処理中"));
}

void ShellFlows::Bt_Act_Mode04_Click()
{
    const int answer = MessageBox::show(QStringLiteral("ダイアグを消去します\r\nよろしいですか？"),
                                        MessageBox::OkCancel | MessageBox::Exclamation, device.Application_title,
                                        panel_.boxParent());
    // Any answer but OK cancels, and as nothing was queued the request buttons stay as they were.
    if (answer != MessageBox::Ok) {
        appendLines(QStringLiteral("ダイアグ消去をキャンセルしました。 コード：") + QString::number(answer) + crlf + crlf);
        return;
    }
    queueRequest(ModeEvent::ClearCodes, QStringLiteral("ダイアグ消去 処理中"));
}

void ShellFlows::Bt_GetAllData_Click()
{
    queueRequest(ModeEvent::InformationList, QStringLiteral("情報取得中"));
}

// Returns 0 when the request succeeded, even with no codes, and otherwise the request's result.
// Failures return early, so their text stays on the status line instead of being replaced by the
// connected text.
std::int32_t ShellFlows::Get_DiagCodes_main(const QString& mode)
{
    const bool isStored = stored(mode);
    panel_.setStatus(isStored ? QStringLiteral("異常ダイアグの受信中") : QStringLiteral("保留ダイアグの受信中"));
    const std::int32_t r = Request_ELM327_Mode03_or_07(device.DebugMode, mode, device, MSComm1, bget_DiagCodes);
    // A refusal has its own branch before the general failure, because it also leaves a line in
    // the main view.
    if (r == COM_Result::Refused) {
        panel_.setStatus(QStringLiteral("車両がコマンドに対応していません。　コード：") + QString::number(r));
        appendLines((isStored ? QStringLiteral("車両が異常ダイアグの受信に対応していません")
                              : QStringLiteral("車両が保留ダイアグの受信に対応していません"))
                    + crlf);
        return r;
    }
    if (r != 0) {
        panel_.setStatus(QStringLiteral("車両との通信に失敗しました。　コード：") + QString::number(r));
        return r;
    }
    // The count comes from device but the records from bget_DiagCodes, so it is cut to the list's
    // size to keep the loop inside it. If the list held 8 and the count were 10, the heading would
    // say 8 and 8 would be printed. A negative count prints nothing and still returns 0.
    const std::int32_t n = std::min<std::int32_t>(device.Diag_Counts, static_cast<std::int32_t>(bget_DiagCodes.size()));
    const QString stamp = shortTimeStamp(LocalTime::now());
    if (n == 0) {
        appendLines(stamp + crlf + (isStored ? QStringLiteral("異常ダイアグはありません") : QStringLiteral("保留ダイアグはありません"))
                    + crlf + crlf);
    } else if (n > 0) {
        appendLines(stamp + crlf + (isStored ? QStringLiteral("異常ダイアグ：") : QStringLiteral("保留ダイアグ："))
                    + QString::number(n) + QStringLiteral("件") + crlf
                    + QStringLiteral("※ダイアグの詳細と対応方法は、適用車種の整備書を参照") + crlf + crlf);
        for (std::int32_t i = 0; i < n; ++i) {
            const DiagCode_Record& code = bget_DiagCodes[static_cast<std::size_t>(i)];
            const auto d1 = static_cast<qint16>(code.Digit1);
            const auto d2 = static_cast<qint16>(code.Digit2);
            const auto d3 = static_cast<qint16>(code.Digit3);
            const auto d4 = static_cast<qint16>(code.Digit4);
            QString text;
            // The numbers run P, C, B, U, which differs from the order in which the catalogues are
            // declared. An unlisted number leaves the text empty, and the code itself is still
            // printed.
            switch (code.System_No) {
            case 0: text = DiagDB_P.DTC_Mean_P(d1, d2, d3, d4); break;
            case 1: text = DiagDB_C.DTC_Mean_C(d1, d2, d3, d4); break;
            case 2: text = DiagDB_B.DTC_Mean_B(d1, d2, d3, d4); break;
            case 3: text = DiagDB_U.DTC_Mean_U(d1, d2, d3, d4); break;
            default: break;
            }
            appendLines(diagCodeText(code) + QStringLiteral("  ") + text + crlf);
        }
        appendLines(crlf + crlf);
    }
    panel_.setStatus(connectedStatusText(device));
    return 0;
}

// The outcome goes to the main view because the status line is put back to the connected text in
// either case.
void ShellFlows::Clear_DiagCodes_main()
{
    panel_.setStatus(QStringLiteral("ダイアグ消去中"));
    const std::int32_t r = Request_ELM327_Mode04(device.DebugMode, device, MSComm1);
    if (r == 0)
        appendLines(crlf + longTimeStamp(LocalTime::now()) + crlf + QStringLiteral("ダイアグを消去しました。") + crlf + crlf);
    else
        appendLines(QStringLiteral("ダイアグ消去に失敗しました。 コード：") + QString::number(r) + crlf + crlf);
    panel_.setStatus(connectedStatusText(device));
}

// No request is sent from here: the list is built from device, the battery label as currently
// shown and the local time.
void ShellFlows::GetAllData_main()
{
    appendLines(informationListText(device, icons_.batteryLabelText(), LocalTime::now()));
    panel_.setStatus(connectedStatusText(device));
}

} // namespace velkari
