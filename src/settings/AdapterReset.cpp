#include "settings/AdapterReset.h"

#include "adapter/COM_Event1.h"
#include "adapter/COM_Result.h"
#include "platform/EventPump.h"
#include "platform/MessageBox.h"
#include "core/ELM327_Info.h"

namespace velkari::AdapterReset {
namespace {

const QString crLf = QStringLiteral("\r\n");

// Kinds 1, 2, 3 of the adapter's reset and the report line of each.
constexpr const char* stepLines[3] = {
    "ソフトウェアリセット・・・OK",
    "オールリセット完了・・・OK",
    "工場出荷状態へ初期化・・・OK",
};

QString portLine(std::int32_t port) { return QStringLiteral("COM") + QString::number(port); }

} // namespace

QString question(std::int32_t port)
{
    return portLine(port) + QString::fromUtf8("のELM327デバイスを初期化します。") + crLf + QString::fromUtf8("よろしいですか？");
}

QString finalText(std::int32_t port, const Outcome& outcome)
{
    if (!outcome.portOpened)
        return QString::fromUtf8("初期化できません") + crLf + QString::fromUtf8("通信に異常があります");
    QString report = portLine(port) + crLf;
    bool confirmed = false;
    // Only confirmed steps get a line. On port 3, with steps 1 and 3 confirmed, the report is COM3
    // followed by the first and third lines; with none confirmed, the failure text below replaces
    // it.
    for (std::size_t i = 0; i < outcome.steps.size(); ++i)
        if (outcome.steps[i] == COM_Result::Success) {
            report += QString::fromUtf8(stepLines[i]) + crLf;
            confirmed = true;
        }
    if (!confirmed)
        return QString::fromUtf8("初期化できません") + crLf + QString::fromUtf8("ELM327に異常があります");
    return QString::fromUtf8("初期化を完了しました") + crLf + report;
}

Outcome resetAdapter(ELM327_Info& device, SerialControl& comm)
{
    Outcome outcome;
    outcome.portOpened = COM_Event1::Open_ELM327_COM(0, device.Select_ELM327_COM, device, comm) == COM_Result::Success;
    if (outcome.portOpened) {
        for (std::int32_t kind = 1; kind <= 3 && !EventPump::waitsEnded(); ++kind) {
            const std::int32_t result = COM_Event1::Set_ELM327_Reset(0, kind, device, comm);
            outcome.steps[static_cast<std::size_t>(kind - 1)] = result;
            if (result == COM_Result::Success)
                device.ELM327_Header_ON = 0;
        }
    }
    outcome.cutShort = EventPump::waitsEnded();
    COM_Event1::Close_ELM327_COM(comm);
    return outcome;
}

bool Run(ELM327_Info& device, SerialControl& comm, QWidget* parent)
{
    const std::int32_t port = device.Select_ELM327_COM;
    if (MessageBox::show(question(port), MessageBox::OkCancel | MessageBox::Exclamation, device.Application_title, parent)
        != MessageBox::Ok)
        return false;
    const Outcome outcome = resetAdapter(device, comm);
    if (outcome.cutShort)
        return true;
    MessageBox::show(finalText(port, outcome), MessageBox::OkCancel, device.Application_title, parent);
    return true;
}

} // namespace velkari::AdapterReset
