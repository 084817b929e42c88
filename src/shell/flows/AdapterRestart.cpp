// An adapter that restarted by itself while connected (a voltage dip as the engine starts) gets the
// connect's protocol and header commands again before the next request, and the main view says so.
#include "shell/flows/ShellFlows.h"

#include "adapter/COM_Result.h"
#include "platform/EventPump.h"
#include "platform/LocalTime.h"
#include "shell/flows/MainViewTexts.h"

namespace velkari {

void ShellFlows::forgetAdapterSettings()
{
    // Another adapter, or this one restarted, may be there at the next open.
    device.t_HeaderON_OFF_set = 0;
    device.ELM327_Restarted = 0;
}

void ShellFlows::restoreRestartedAdapter()
{
    if (device.ELM327_Restarted == 0 || !connectionOpen_ || !MSComm1.PortOpen() || EventPump::waitsEnded())
        return;
    device.ELM327_Restarted = 0;
    const std::int32_t result = agreeOnProtocol(device.ELM327_Protocol_No);
    const QString outcome = result == COM_Result::Success
                                ? QStringLiteral("通信設定を送り直しました")
                                : QStringLiteral("通信設定を送り直しましたが、車両が応答しません。 コード：") + QString::number(result);
    appendLines(crlf + shortTimeStamp(LocalTime::now()) + crlf + QStringLiteral("アダプタがリセットされました（電圧低下など）") + crlf
                + outcome + crlf);
}

} // namespace velkari
