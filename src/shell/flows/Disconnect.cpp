// Disconnect (asked for by the button, carried out by the tick) and the shut-down with its saves.
#include "shell/flows/ShellFlows.h"

#include "adapter/COM_Event1.h"
#include "platform/ErrorOutput.h"
#include "platform/EventPump.h"
#include "platform/LocalTime.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "shell/flows/CommonProbes.h"
#include "shell/flows/MainViewTexts.h"
#include "settings/SettingsFiles.h"

#include <QFileInfo>

#include <utility>

namespace velkari {

void ShellFlows::Bt_Disconnect_Click()
{
    panel_.setDisconnectEnabled(false);
    panel_.setStatus(QStringLiteral("切断処理中"));
    runStep("グラフ終了", [&] { graph_.graphBeforeDisconnect(); });
    TimerBattRead_Active = TickActive::DisconnectRequested;
    // The tick's waiting exchange ends now, not at the end of its window.
    EventPump::endWaits();
}

void ShellFlows::Disconnect_main()
{
    timer_.disarmTimer();
    connectionOpen_ = false;
    const bool lost = std::exchange(portLost_, false);
    runStep("アイコン表示", [&] {
        if (device.t_BATT_Check == 1)
            icons_.showBatteryPicture(StatusIcons::NoDataBattery);
        icons_.showFuelSystemPicture(StatusIcons::NoDataFuelSystem);
        icons_.showCheckLampPicture(StatusIcons::NoDataCheckLamp);
        icons_.setBatteryLabelColour(190, 190, 190);
    });
    device.BattIconFlag = StatusIcons::NoDataBattery;
    device.FI_IconFlag = StatusIcons::NoDataFuelSystem;
    device.Checklamp_IconFlag = StatusIcons::NoDataCheckLamp;
    runStep("ポート切断", [&] { COM_Event1::Close_ELM327_COM(MSComm1); });
    forgetAdapterSettings();
    appendLines(crlf + shortTimeStamp(LocalTime::now()) + crlf + (lost ? adapterLostText + crlf : QString())
                + QStringLiteral("車両との通信を終了しました") + crlf);
    // Whatever the connect opened is released, whichever settings changed meanwhile.
    runStep("読み上げ終了", [&] { Close_Speech_Object(SpeechDB); });
    runStep("ログ出力終了", [&] {
        if (device.t_LogSave_Enable == 1)
            Log.finish(device, Excel_DB);
    });
    runStep("ログ書き込み待ち", [&] { awaitLogWrites(); });
    runStep("ワークブック終了", [&] { Close_Excel_Object(Excel_DB); });
    panel_.setDisconnectedLayout();
    if (device.Alarm_Sound == 1.0) {
        runStep("警告音停止", [&] { batteryDisplay_.stopAlarmSound(); });
        device.Alarm_Sound = 0;
    }
    panel_.setStatus(lost ? adapterLostText : QString());
    EventPump::resumeWaits();
}

void ShellFlows::awaitLogWrites()
{
    // With nothing being written the popup is never shown.
    if (!Excel_DB.writing())
        return;
    // The window keeps answering while the writer finishes; the popup says what it waits for.
    startUp_.setProgressMessage(QStringLiteral("ログファイルの保存中"));
    startUp_.showProgress();
    startUp_.setProgressBusy(1);
    Excel_DB.awaitWrites();
    startUp_.setProgressBusy(0);
    startUp_.hideProgress();
}

bool ShellFlows::Form_QueryUnload()
{
    // A log lost before the closing was asked for was told in the main view while the window stayed;
    // one lost from here on, at the closing's disconnect or a write still under way, is told below.
    if (!std::exchange(closeAsked_, true))
        Excel_DB.takeLostLogs();
    if (exchangeUnderWay()) {
        closePending_ = true;
        endWaitingExchange();
        return false;
    }
    if (closed_)
        return true;
    closed_ = true;
    if (!panel_.connectEnabled() && ApplicationOpenFlag == 1) {
        Disconnect_main();
    }
    // A recording still open is finished, whichever way the program ends.
    QStringList lost = Excel_DB.takeLostLogs();
    runStep("動画ファイル", [&] {
        if (const QString recording = graph_.closeVideoFile(); !recording.isEmpty())
            lost << recording;
    });
    timer_.disarmTimer();
    runStep("ポート切断", [&] { COM_Event1::Close_ELM327_COM(MSComm1); });
    QString comment = device.t_LogComment;
    QStringList unsaved;
    if (ApplicationOpenFlag == 1) {
        runStep("メインビュー保存", [&] {
            if (device.t_Not_Log_Save == 1)
                mainView_.clearMainView();
            device.odd_met_BtOn1 = Live.view.distanceSwitchOn() ? 1 : 0;
            device.odd_met_Rev1 = Live.view.distanceReverse() ? 1 : 0;
            if (const QString reason = mainView_.saveMainView(); !reason.isEmpty())
                unsaved << QStringLiteral("lglist.dat：") + reason;
            comment = panel_.logComment();
        });
    }
    runStep("設定ファイル保存", [&] { unsaved += writeSettingsFiles(device, SpeechDB, OscilloDB, comment); });
    runStep("保存結果表示", [&] { reportUnsaved(unsaved, lost); });
    return true;
}

void ShellFlows::reportUnsaved(const QStringList& failures, const QStringList& lost)
{
    if (failures.isEmpty() && lost.isEmpty())
        return;
    // A failed write leaves an earlier file as it was; where there was none, nothing is there now.
    QStringList kept;
    QStringList absent;
    for (const QString& failure : failures) {
        const QString name = failure.section(QStringLiteral("："), 0, 0);
        (QFileInfo(ProgramFolder::file(name)).isFile() ? kept : absent) << failure;
    }
    QStringList lines;
    if (!kept.isEmpty())
        lines << QStringLiteral("次のファイルを保存できなかったため、前の内容のまま残しました。") << kept;
    if (!absent.isEmpty())
        lines << QStringLiteral("次のファイルは保存できず、以前の内容もありません。") << absent;
    // A log or a recording is a new file: its rows or frames are nowhere else.
    if (!lost.isEmpty())
        lines << QStringLiteral("次のファイルはどこにも保存できず、記録が失われました。") << lost;
    closingLeftFilesUnsaved_ = true;
    // The window goes next: a status line alone would never be read, and after a termination
    // signal the box closes unread, so standard error carries it too.
    const QString text = lines.join(crlf);
    panel_.setStatus(lines.first());
    writeErrorOutput(text);
    MessageBox::show(text, MessageBox::OkOnly | MessageBox::Exclamation, device.Application_title, panel_.boxParent());
}

void ShellFlows::endWaitingExchange()
{
    // The tick skips its remaining steps and ends with the disconnect that the closing runs anyway.
    if (connectionOpen_)
        TimerBattRead_Active = TickActive::DisconnectRequested;
    // The connect, the tick or the settings window's adapter reset: its wait ends now.
    EventPump::endWaits();
}

void ShellFlows::runDeferredClose()
{
    if (!closePending_ || exchangeUnderWay())
        return;
    // Cleared before closing, so one refused close leads to one closeProgram call.
    closePending_ = false;
    startUp_.closeProgram();
}

} // namespace velkari
