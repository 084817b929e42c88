/*
 * Runs three requests, modes 01, 03 and 04, against a simulated adapter with two ECUs, for 4
 * protocols x 2 echo x 3 chunk x 2 line feed settings, 48 combinations in all. Each combination
 * reconfigures the simulator, resets the device fields it reads back, and prints one line of
 * return values and decoded data. The results are printed for reading, not compared with expected
 * values.
 */
#include "AdapterFixture.h"
#include "adapter/COM_Result.h"
#include "adapter/Mode01.h"
#include "adapter/Mode03.h"
#include "adapter/Mode04.h"
#include <cstdio>
using namespace velkari;
using velkari::test::AdapterTest;
TEST_F(AdapterTest, ZZEchoAndChunks)
{
    openPort();
    for (int protocol : {3, 5, 6, 7})
        for (bool echo : {true, false})
            for (int chunk : {0, 1, 5})
                for (bool lf : {false, true}) {
                    sim->configure([&](sim::SimState& s) {
                        s.vehicleProtocol = s.protocolSetting = protocol;
                        s.headers = protocol >= 6;
                        s.echo = echo;
                        s.lineFeeds = lf;
                        s.spaces = chunk != 5;
                        s.ecus = {sim::Ecu{}, sim::Ecu{}};
                        // By the standard formula for PID 0C, 1AF8 is 6904 / 4 = 1726 rpm.
                        s.ecus[0].live[0x0C] = QByteArray::fromHex("1AF8");
                        s.ecus[0].stored = {0x0133, 0x0300, 0x0420, 0x0171};
                        s.ecus[1].serviceRefusal[0x03] = 0x12;
                        // Lists the ECU that refuses service 03 ahead of the one holding the four
                        // codes.
                        s.answerOrder = {1, 0};
                    });
                    if (chunk) sim->setChunking(chunk, 1); else sim->setChunking(0, 0);
                    device.ELM327_Protocol_No = protocol;
                    device.t_DiagOperation_mode3 = 0;
                    // PID 12 is 0x0C; a 7 in the printout means the request stored no new value.
                    device.set_PID_Receive_Data(12, 7);
                    const int r1 = Request_ELM327_Mode01(0, QStringLiteral("0C"), device, comm);
                    DiagCodeList list{};
                    const int r3 = Request_ELM327_Mode03_or_07(0, QStringLiteral("03"), device, comm, list);
                    QStringList codes;
                    for (int i = 0; i < device.Diag_Counts; ++i) codes << list[static_cast<std::size_t>(i)].text();
                    const int r4 = Request_ELM327_Mode04(0, device, comm);
                    std::printf("p%d echo%d chunk%d lf%d: 01->%d %d  03->%d %s  04->%d\n", protocol, echo, chunk, lf, r1, device.PID_Receive_Data(12), r3,
                                codes.join(QLatin1Char(' ')).toLatin1().constData(), r4);
                }
}
