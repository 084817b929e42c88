/*
 * Lets tests of the settings file compare and patch its raw bytes. SetUp puts the device at its
 * defaults with a short title and maker text whose encoded forms are known, so that offsets can be
 * worked out by hand. The readers and writers use little-endian order whatever the machine.
 */
#pragma once
#include "ProgramFolderTest.h"
#include "core/ELM327_Info.h"

#include <QByteArray>
#include <QFile>
#include <QtEndian>
#include <bit>
#include <cstdint>

namespace velkari::test {

// A program folder and a device model at its factory values, with a short header whose
// CP932 bytes are written out by hand in the tests: "ヴェ" is 83 94 83 46.
class SettingsFileFixture : public ProgramFolderTest {
protected:
    // The space after \x46 also ends the hex escape; a digit there would be read as part of it.
    static constexpr const char* titleBytes = "\x83\x94\x83\x46 1.50"; // "ヴェ 1.50", 9 bytes
    static constexpr const char* makerBytes = "(C) VK";                // 6 bytes

    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        device.Param_ALL_Clear();
        device.Application_title = QStringLiteral("ヴェ 1.50");
        device.Copy_light = QStringLiteral("(C) VK");
    }

    QByteArray fileBytes(const QString& name) const
    {
        QFile f(fileInFolder(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void putFile(const QString& name, const QByteArray& bytes) const
    {
        QFile f(fileInFolder(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }
    bool fileExists(const QString& name) const { return QFile::exists(fileInFolder(name)); }

    // A file that is too short gives a value that no test expects instead of a read past the end:
    // offset 6 in 9 bytes would need 10.
    static std::int32_t int32At(const QByteArray& b, qsizetype at)
    {
        return at + 4 <= b.size() ? qFromLittleEndian<std::int32_t>(b.constData() + at) : INT32_MIN;
    }
    // The bytes are put in order as an integer and then reinterpreted, so the bit pattern of the
    // double is kept exactly.
    static double doubleAt(const QByteArray& b, qsizetype at)
    {
        return at + 8 <= b.size() ? std::bit_cast<double>(qFromLittleEndian<std::uint64_t>(b.constData() + at)) : -1e300;
    }
    // A count is two unsigned bytes, 0 to 65535, so -1 cannot be mistaken for a stored one.
    static int countAt(const QByteArray& b, qsizetype at)
    {
        return at + 2 <= b.size() ? qFromLittleEndian<std::uint16_t>(b.constData() + at) : -1;
    }
    // The writers overwrite in place and do not grow the array, so the whole value must fit
    // between the offset and the end.
    static void putInt32(QByteArray& b, qsizetype at, std::int32_t v) { qToLittleEndian(v, b.data() + at); }
    static void putDouble(QByteArray& b, qsizetype at, double v)
    {
        qToLittleEndian(std::bit_cast<std::uint64_t>(v), b.data() + at);
    }
    static void putCount(QByteArray& b, qsizetype at, int v)
    {
        // Keeps the low 16 bits only: 65536 would be written as 0.
        qToLittleEndian(static_cast<std::uint16_t>(v), b.data() + at);
    }

    ELM327_Info device;
};

} // namespace velkari::test
