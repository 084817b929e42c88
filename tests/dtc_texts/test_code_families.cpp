// Codes that J2012 gives to one unit in two blocks must name that unit alike, so a shift in one block shows.

#include "CatalogueProbe.h"
#include "TextRangeFacts.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace velkari {
namespace {

using namespace test;

// The part a text names: compatibility forms folded (ＥＣＵ, １), the fault ending and every blank dropped.
QString unitOf(QString text, const QStringList& endings)
{
    text = text.normalized(QString::NormalizationForm_KC).trimmed();
    for (const QString& ending : endings) {
        if (text.endsWith(ending)) {
            text.chop(ending.size());
            break;
        }
    }
    return text.remove(u' ').remove(QChar(0x3000));
}

// A run of lost-communication codes and the invalid-data codes of the same units, in the same order.
struct UnitRun
{
    int lostCommunication;
    int invalidData;
    int count;
};

void PrintTo(const UnitRun& r, std::ostream* os)
{
    *os << codeName('U', r.lostCommunication).toStdString() << "/" << codeName('U', r.invalidData).toStdString();
}

class NetworkUnitRuns : public ::testing::TestWithParam<UnitRun>
{
};

TEST_P(NetworkUnitRuns, LostCommunicationAndInvalidDataNameTheSameUnit)
{
    static const QStringList lostEndings = {QStringLiteral("通信異常"), QStringLiteral("通信制御"), QStringLiteral("未接続")};
    static const QStringList invalidEndings = {QStringLiteral("無効なデータを受信")};
    const UnitRun& r = GetParam();
    for (int i = 0; i < r.count; ++i) {
        const QString lost = catalogueText('U', r.lostCommunication + i);
        const QString invalid = catalogueText('U', r.invalidData + i);
        ASSERT_FALSE(lost.isEmpty() || invalid.isEmpty()) << codeName('U', r.lostCommunication + i).toStdString();
        EXPECT_EQ(unitOf(lost, lostEndings).toStdString(), unitOf(invalid, invalidEndings).toStdString())
            << codeName('U', r.lostCommunication + i).toStdString() << " / "
            << codeName('U', r.invalidData + i).toStdString();
    }
}

// U0181 and U0200 are left out: their texts and those of U0482 and U0501 are quoted as they stand.
INSTANTIATE_TEST_SUITE_P(
    J2012Units, NetworkUnitRuns,
    ::testing::Values(UnitRun{0x0100, 0x0401, 9}, UnitRun{0x0109, 0x0410, 1}, UnitRun{0x0110, 0x0411, 3},
                      UnitRun{0x0113, 0x0441, 1}, UnitRun{0x0114, 0x0414, 1}, UnitRun{0x0115, 0x0442, 1},
                      UnitRun{0x0116, 0x0456, 1}, UnitRun{0x0117, 0x0465, 1}, UnitRun{0x0118, 0x0467, 2},
                      UnitRun{0x0120, 0x0469, 1}, UnitRun{0x0121, 0x0415, 2}, UnitRun{0x0123, 0x0513, 1},
                      UnitRun{0x0124, 0x0536, 1}, UnitRun{0x0125, 0x0432, 1}, UnitRun{0x0126, 0x0428, 1},
                      UnitRun{0x0127, 0x0430, 1}, UnitRun{0x0128, 0x0417, 2}, UnitRun{0x0130, 0x0419, 1},
                      UnitRun{0x0131, 0x0420, 2}, UnitRun{0x0133, 0x0434, 6},
                      UnitRun{0x0140, 0x0422, 1}, UnitRun{0x0141, 0x0431, 1}, UnitRun{0x0142, 0x0443, 8},
                      UnitRun{0x0150, 0x0451, 5}, UnitRun{0x0155, 0x0423, 1}, UnitRun{0x0156, 0x0457, 4},
                      UnitRun{0x0160, 0x0461, 4}, UnitRun{0x0164, 0x0424, 1}, UnitRun{0x0165, 0x0466, 1},
                      UnitRun{0x0166, 0x0425, 3}, UnitRun{0x0169, 0x046A, 1}, UnitRun{0x0170, 0x0471, 14},
                      UnitRun{0x0180, 0x0481, 1}, UnitRun{0x0182, 0x0483, 8}, UnitRun{0x0190, 0x0491, 10},
                      UnitRun{0x0201, 0x0502, 9}, UnitRun{0x0210, 0x0511, 2}, UnitRun{0x0212, 0x0429, 1},
                      UnitRun{0x0213, 0x0514, 7}, UnitRun{0x0220, 0x0521, 10}, UnitRun{0x0230, 0x0531, 5},
                      UnitRun{0x0235, 0x0433, 1}, UnitRun{0x0236, 0x0537, 4}, UnitRun{0x0240, 0x0541, 10},
                      UnitRun{0x0250, 0x0551, 3}, UnitRun{0x0291, 0x0592, 9}));

// Pressure control solenoid codes and the control-circuit codes of the same solenoid.
struct SolenoidCodes
{
    int circuitCode;
    std::vector<int> codes;
};

void PrintTo(const SolenoidCodes& s, std::ostream* os) { *os << codeName('P', s.circuitCode).toStdString(); }

class PressureControlSolenoids : public ::testing::TestWithParam<SolenoidCodes>
{
};

TEST_P(PressureControlSolenoids, NameTheSolenoidOfTheirControlCircuitCode)
{
    const QString circuit = catalogueText('P', GetParam().circuitCode);
    const QString solenoid = circuit.left(circuit.lastIndexOf(u' ') + 1);
    ASSERT_FALSE(solenoid.isEmpty()) << circuit.toStdString();
    for (int code : GetParam().codes) {
        const QString text = catalogueText('P', code).normalized(QString::NormalizationForm_KC);
        EXPECT_TRUE(text.startsWith(solenoid)) << codeName('P', code).toStdString() << ": " << text.toStdString();
    }
}

// P0745 is quoted as it stands; its four neighbours keep its full-width digit, which the comparison folds.
INSTANTIATE_TEST_SUITE_P(J2012Solenoids, PressureControlSolenoids,
                         ::testing::Values(SolenoidCodes{0x0960, {0x0746, 0x0747, 0x0748, 0x0749}},
                                           SolenoidCodes{0x0964, {0x0775, 0x0776, 0x0777, 0x0778, 0x0779}},
                                           SolenoidCodes{0x0968, {0x0795, 0x0796, 0x0797, 0x0798, 0x0799}}));

} // namespace
} // namespace velkari
