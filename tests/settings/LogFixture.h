/*
 * Puts a device and a log recorder into one known state before a test runs, so that log names and
 * row contents can be predicted to the character. SetUp moves the desktop below the test's folder,
 * fixes the local time at 2024-01-24 14:05 and leaves two values to log, 12.5 for the battery and
 * 812.25 for the engine speed. Derived fixtures run this SetUp first and then change single
 * settings.
 */
#pragma once
#include "ProgramFolderTest.h"
#include "platform/Desktop.h"
#include "platform/LocalTime.h"
#include "settings/Excel_OutputDB.h"
#include "core/ELM327_Info.h"

#include <QDir>
#include <QFile>
#include <QStringList>

namespace velkari::test {

// A device with the battery and engine speed logged, the clock and the desktop under the test's control.
class LogFixture : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        desktop_ = QDir(folder()).filePath(QStringLiteral("Desktop"));
        Desktop::setFolderOverride(desktop_);
        setTime(2024, 1, 24, 14, 5);
        device.Param_ALL_Clear();
        device.Application_title = QStringLiteral("ヴェルカリ Ver1.50");
        device.Copy_light = QStringLiteral("Copyright (C) ヴェルカリ工房");
        device.Homepage_URL = QStringLiteral("https://velkari.example/");
        device.t_LogComment = QStringLiteral("試走");
        device.t_LogSaveFilePath_mode = 0;
        device.t_LogSave_subFolder = 0;
        device.t_LogSaveFormat = 2;
        device.t_LogTimeUnit = 1;
        device.t_BATT_Check = 1;
        for (int j = 0; j <= ELM327_Info::PidIndexMax; ++j) {
            device.set_PID_Receive_Enabled(j, 0);
            device.set_Enabled_Mode1_PIDs(j, 0);
        }
        for (int k = 0; k <= 4; ++k)
            device.set_OP_Enabled(k, 0);
        device.set_PID_Receive_Enabled(0x0C, 1);
        device.set_Enabled_Mode1_PIDs(0x0C, 1);
        device.set_PID_Name(0x0C, QStringLiteral("E/G回転数[rpm]"));
        device.BattVoltMaked = 12.5;
        device.set_PID_Receive_MakedData(0x0C, 812.25);
        // The values stand as read in the tick now running (clock 0, the last poll's clock).
        device.set_PID_Receive_Read(0, 1);
        device.set_PID_Receive_Read(0x0C, 1);
        // Derived values carry a computation time instead of a read flag. Stamping it with the
        // present clock makes them count as computed in this tick.
        for (int k = 0; k <= 4; ++k)
            device.set_OP_Computed_time(k, device.t_nowtime);
        recorder.Param_ALL_Clear();
    }
    void TearDown() override
    {
        Desktop::setFolderOverride({});
        ProgramFolderTest::TearDown();
    }
    void setTime(int y, int mo, int d, int h, int mi)
    {
        // The lambda copies the five numbers, so the override stays valid after setTime has
        // returned.
        LocalTime::setOverride([=] {
            LocalTimeValue v;
            v.year = y; v.month = mo; v.day = d; v.hour = h; v.minute = mi;
            return v;
        });
    }
    QString desktop() const { return desktop_; }
    QStringList logFiles(const QString& dir) const
    {
        return QDir(dir).entryList({QStringLiteral("VK*")}, QDir::Files, QDir::Name);
    }
    static QByteArray readFile(const QString& path)
    {
        QFile f(path);
        // A file that cannot be opened reads as empty, so a test that expects emptiness does not
        // prove that the file exists.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void touch(const QString& path)
    {
        QFile f(path);
        // A failed ASSERT leaves just this helper; the calling test records the failure and runs
        // on.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }

    ELM327_Info device;
    Excel_OutputDB recorder;
    QString date, number;
    QString desktop_;
};

} // namespace velkari::test
