/*
 * Pins down what the shell gets from its resource lookups: which picture and string numbers exist,
 * what the help text must say, and how the alarm sound is laid out. The picture and string tests
 * call the lookup functions directly and treat a null pixmap or empty string as the answer for an
 * unknown number. The sound test instead opens the wave file from the build folder and checks its
 * header bytes one by one, so it needs a finished build.
 */
#include "ShellTestSupport.h"
#include "resources/ResourcePictures.h"
#include "resources/ResourceStrings.h"

#include "ProgramFolderTest.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QtEndian>

#include <algorithm>
#include <gtest/gtest.h>

using namespace velkari;

TEST(ResourcePictures, EveryNumberOfTheProgramHasItsOwnPicture)
{
    // Order matters as well as content, because the list is compared whole with the one the
    // program reports. A new picture number has to be added here in the same position.
    const QList<int> numbers = {101, 102, 103, 104, 105, 120, 121, 122, 123, 124, 125,
                                130, 131, 132, 201, 202, 203, 204, 210, 211, 212, 213};
    EXPECT_EQ(resourcePictureNumbers(), numbers);
    QList<QImage> drawn;
    for (const int number : numbers) {
        const QPixmap picture = LoadResPicture(number);
        ASSERT_FALSE(picture.isNull()) << number;
        const QImage image = picture.toImage();
        // Compares each picture with the ones drawn before it, so every pair is compared once.
        // drawn[i] belongs to numbers[i] because both grow in the same order.
        for (int i = 0; i < drawn.size(); ++i)
            EXPECT_NE(image, drawn[i]) << number << " looks like " << numbers[i];
        drawn.append(image);
    }
    EXPECT_EQ(LoadResPicture(101).toImage(), drawn.first()) << "a picture is drawn once and kept";
    // These values sit just outside or between the runs of valid numbers, for example 106 after
    // 105 and 214 after 213.
    for (const int unknown : {0, 100, 106, 126, 200, 214, -1})
        EXPECT_TRUE(LoadResPicture(unknown).isNull()) << unknown;
}

TEST(ResourcePictures, PicturesOfTheSmallWindowsFitThem)
{
    EXPECT_EQ(bannerPicture().size(), QSize(232, 30));
    EXPECT_EQ(noticePicture().size(), QSize(503, 88));
    EXPECT_FALSE(okButtonPicture().isNull());
}

TEST(ResourceStrings, HelpTextIsTheCommonSettingsHelpInThirteenSections)
{
    const QString help = LoadResString(101);
    ASSERT_TRUE(help.startsWith(QStringLiteral("- 共通設定 -")));
    EXPECT_TRUE(help.contains(QStringLiteral("PDF")));
    qsizetype at = 0;
    // The circled digits are consecutive code points, so incrementing the character walks through
    // the thirteen section marks. Each search starts at the previous mark, which makes a section
    // that is out of order count as missing.
    for (char16_t mark = u'①'; mark <= u'⑬'; ++mark) {
        const qsizetype found = help.indexOf(QChar(mark), at);
        // A missing mark gives -1 and fails here too. The first mark can't be at 0, since the text
        // starts with the heading.
        ASSERT_GT(found, at) << "section " << int(mark - u'①' + 1) << " in order";
        at = found;
    }
    EXPECT_FALSE(help.contains(QChar(u'⑭')));
    EXPECT_TRUE(help.contains(QStringLiteral("velkari"))) << "the log-folder section names the program's file";
    EXPECT_TRUE(help.contains(QStringLiteral("50～3600000")));
    // The sampling section says what the window does with an unusable value: it stores 50 ms.
    EXPECT_TRUE(help.contains(QStringLiteral("範囲外の値や数字でない値のままOKを押すと、50msになります。")));
    EXPECT_FALSE(help.contains(QStringLiteral("元の値のままになります")));
    // The status section names the built-in writer the window shows, not a spreadsheet program.
    EXPECT_TRUE(help.contains(QStringLiteral("内蔵の .xls 書き出し")));
    EXPECT_TRUE(LoadResString(100).isEmpty());
    EXPECT_TRUE(LoadResString(102).isEmpty());
}

TEST(AlarmSound, BuiltBesideTheProgramAsAPcmWaveFile)
{
    QFile file(QDir(test::builtProgramFolder()).filePath(QStringLiteral("alarm.wav")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray wav = file.readAll();
    // The header takes 44 bytes. Stopping here on a shorter file keeps the fixed-offset reads
    // below inside the data.
    ASSERT_GT(wav.size(), 44);
    const auto u32 = [&](int at) { return qFromLittleEndian<quint32>(wav.constData() + at); };
    const auto u16 = [&](int at) { return qFromLittleEndian<quint16>(wav.constData() + at); };
    EXPECT_EQ(wav.left(4), QByteArray("RIFF"));
    // A RIFF size leaves out the first eight bytes, the tag and the size field itself.
    EXPECT_EQ(u32(4), static_cast<quint32>(wav.size() - 8));
    EXPECT_EQ(wav.mid(8, 8), QByteArray("WAVEfmt "));
    EXPECT_EQ(u16(20), 1) << "PCM";
    EXPECT_EQ(u16(22), 1) << "mono";
    EXPECT_EQ(u32(28), u32(24) * u16(32)) << "bytes per second";
    EXPECT_EQ(u16(34), 16);
    EXPECT_EQ(wav.mid(36, 4), QByteArray("data"));
    // Equality means the samples run to the end of the file, with no further chunk after them.
    EXPECT_EQ(u32(40), static_cast<quint32>(wav.size() - 44));
    EXPECT_EQ(qFromLittleEndian<qint16>(wav.constData() + 44), 0) << "it starts silent, so the loop does not click";
    qint16 loudest = 0;
    // Steps by whole 16-bit samples, and the at + 1 test keeps the last read inside the array.
    // Only positive peaks count, because the maximum starts at 0.
    for (int at = 44; at + 1 < wav.size(); at += 2)
        loudest = std::max(loudest, qFromLittleEndian<qint16>(wav.constData() + at));
    EXPECT_GT(loudest, 8000);
}
