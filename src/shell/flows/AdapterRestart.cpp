// An adapter that restarted by itself (a voltage dip as the engine starts) gets the connect's protocol
// and header commands again before the next request, during the connect as while connected, and the
// main view says so.
#include "shell/flows/ShellFlows.h"

#include "adapter/COM_Result.h"
#include "platform/EventPump.h"
#include "platform/LocalTime.h"
#include "shell/flows/MainViewTexts.h"

namespace velkari {
namespace {
// A restart during the repair gets the commands once more; an adapter that keeps restarting is left failed.
constexpr int RepairRounds = 2;
} // namespace

void ShellFlows::forgetAdapterSettings()
{
    // Another adapter, or this one restarted, may be there at the next open.
    device.t_HeaderON_OFF_set = 0;
    device.ELM327_Restarted = 0;
}

bool ShellFlows::adapterRestarted() const
{
    return device.ELM327_Restarted != 0;
}

std::int32_t ShellFlows::repairRestartedAdapter(std::int32_t p)
{
    std::int32_t result = COM_Result::Unusable;
    for (int round = 0; round < RepairRounds && adapterRestarted(); ++round) {
        // A lost adapter or a closing ends the flow under way without a repair.
        if (!MSComm1.PortOpen() || MSComm1.lost() || EventPump::waitsEnded())
            return result;
        device.ELM327_Restarted = 0;
        result = agreeOnProtocol(p);
    }
    const QString outcome = result == COM_Result::Success
                                ? QStringLiteral("通信設定を送り直しました")
                                : QStringLiteral("通信設定を送り直しましたが、車両が応答しません。 コード：") + QString::number(result);
    appendLines(crlf + shortTimeStamp(LocalTime::now()) + crlf + QStringLiteral("アダプタがリセットされました（電圧低下など）") + crlf
                + outcome + crlf);
    return result;
}

void ShellFlows::restoreRestartedAdapter()
{
    if (adapterRestarted() && connectionOpen_)
        repairRestartedAdapter(device.ELM327_Protocol_No);
}

std::int32_t ShellFlows::askRepairingRestart(const std::function<std::int32_t()>& request)
{
    const std::int32_t result = request();
    if (!adapterRestarted())
        return result;
    // The restart lost the answer: the settings go out again, then the request.
    repairRestartedAdapter(device.ELM327_Protocol_No);
    return request();
}

} // namespace velkari
