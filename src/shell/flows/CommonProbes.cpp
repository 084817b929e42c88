/*
 * Probes at run time for the companion library, a spreadsheet writer and a speech voice, and opens
 * or closes the last two around a connection. The Excel and speech probes leave their findings in
 * the device's ExcelInstallCheck and SpeechInstallCheck; Open_Excel_Object reads its flag itself,
 * whereas Open_Speech_Object relies on its caller to have looked. An opened object belongs to the
 * Excel_OutputDB or SpeechSystem passed in, where a null pointer means that none is open.
 */
#include "shell/flows/CommonProbes.h"

#include "livedata/SpeechEngine.h"
#include "livedata/SpeechSystem.h"
#include "platform/CompanionLibrary.h"
#include "platform/MessageBox.h"
#include "platform/ProgramFolder.h"
#include "platform/media/SpeechVoice.h"
#include "platform/spreadsheet/Spreadsheet.h"
#include "settings/Excel_OutputDB.h"
#include "core/Blanks.h"
#include "core/ELM327_Info.h"
#include "core/Rounding.h"

#include <QFileInfo>

namespace velkari {
namespace {

// Compared for equality, not as a minimum, so a newer library is refused as well.
const QString acceptedVersion = QStringLiteral("Ver1.24");

void showLibraryBox(const ELM327_Info& device, const QString& firstLines, QWidget* parent)
{
    const QString text = firstLines + QStringLiteral("\r\nvnx200.dll は同梱のものを使用してください。\r\nアプリケーションを終了します。");
    MessageBox::show(text, MessageBox::OkOnly | MessageBox::Critical, device.Application_title, parent);
}

bool wantsExcel(const ELM327_Info& device)
{
    return device.ExcelInstallCheck == 1 || (device.ExcelInstallCheck == 3 && device.t_Excel_soft == 1);
}

} // namespace

std::int32_t Check_Device_DLL(ELM327_Info& device, QWidget* boxParent)
{
    // Tested before loading, so that a missing file gets its own message and not the general error
    // of the catch below.
    if (!QFileInfo::exists(ProgramFolder::file(QString::fromLatin1(CompanionLibrary::FileName)))) {
        showLibraryBox(device, QStringLiteral("vnx200.dll が見つかりません。"), boxParent);
        return -1;
    }
    try {
        // Thrown to the catch below, so a library that does not load ends in the same box as one
        // whose version call throws.
        if (CompanionLibrary::load() != CompanionLibrary::Status::Loaded)
            throw CompanionLibrary::Unavailable("companion library not loaded");
        QString version = CompanionLibrary::vq_Version();
        // QString compares embedded NUL characters like any others, so one left in the text would
        // make a matching version look different.
        version.remove(QChar(u'\0'));
        if (trimBlanks(version) == acceptedVersion)
            return 1;
        showLibraryBox(device, QStringLiteral("vnx200.dll のバージョンが異なります。"), boxParent);
        return -1;
    } catch (...) {
        showLibraryBox(device, QStringLiteral("vnx200.dll の重大なエラー\r\nもしくはデバイスDLLが存在しません。"), boxParent);
        return -1;
    }
}

void Check_Excel_Install(ELM327_Info& device)
{
    if (std::unique_ptr<Spreadsheet> excel = Spreadsheet::create()) {
        device.ExcelInstallCheck = 1;
        // A rounding that yields no value leaves ExcelInstallVersion as it was.
        if (const auto version = roundToInt32(excel->Version().toDouble()))
            device.ExcelInstallVersion = *version;
    } else {
        device.ExcelInstallCheck = 0;
    }
    // No second spreadsheet application exists here, so ExcelInstallCheck never reaches 2 or 3.
    if (device.ExcelInstallCheck == 0)
        device.t_LogSaveFormat = 2;
}

void Check_Speech_Install(ELM327_Info& device)
{
    try {
        // The voice is local to the probe and released at its end; Open_Speech_Object creates its
        // own engine for the connection. Anything thrown on the way counts as no voice.
        std::unique_ptr<SpeechVoice> voice = SpeechVoice::create();
        if (!voice) {
            device.SpeechInstallCheck = 0;
            return;
        }
        voice->Volume = 0;
        voice->Speak(QStringLiteral("起動します"), SpeechVoice::SVSFlagsAsync);
        voice->Volume = 100;
        device.SpeechInstallCheck = 1;
    } catch (...) {
        device.SpeechInstallCheck = 0;
    }
}

void Open_Excel_Object(Excel_OutputDB& Excel_DB, const ELM327_Info& device)
{
    if (!wantsExcel(device))
        return; // the second application ("Ket") does not exist here
    std::unique_ptr<Spreadsheet> excel = Spreadsheet::create();
    if (!excel)
        return;
    // Set on the local pointer before it is handed over, so Excel_DB receives the application only
    // once it is hidden and its dialogs are off.
    excel->Visible = false;
    excel->ScreenUpdating = false;
    excel->Interactive = false;
    excel->DisplayAlerts = false;
    Excel_DB.objExcel = std::move(excel);
}

void Close_Excel_Object(Excel_OutputDB& Excel_DB)
{
    // Lets the call be repeated, or made when no application was opened.
    if (!Excel_DB.objExcel)
        return;
    Excel_DB.objExcel->ScreenUpdating = true;
    Excel_DB.objExcel->Interactive = true;
    Excel_DB.objExcel->DisplayAlerts = true;
    Excel_DB.objExcel->Quit();
    Excel_DB.objExcel.reset();
}

void Open_Speech_Object(SpeechSystem& SpeechDB)
{
    try {
        SpeechDB.objSpeech = createSpeechVoiceEngine();
        if (SpeechDB.objSpeech) {
            SpeechDB.objSpeech->setRate(-1);
            SpeechDB.objSpeech->setVolume(100);
        }
    } catch (...) {
        // An engine that was created but threw during its setup is dropped too, so objSpeech ends
        // up null or fully set up.
        SpeechDB.objSpeech.reset();
    }
}

void Close_Speech_Object(SpeechSystem& SpeechDB)
{
    SpeechDB.objSpeech.reset();
}

} // namespace velkari
