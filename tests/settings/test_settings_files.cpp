/*
 * Writes the device, speech and oscilloscope settings with one call and reads them back with
 * another, checking how the three files depend on each other. Saving hangs on the accepted terms:
 * without them no file appears and the comment box text is not taken over. A missing or foreign
 * config.dat decides the code returned by the read, but does not keep the oscilloscope settings
 * from loading. Values compared after a read sit in separately cleared objects, so nothing left
 * over from the writing side can satisfy a check.
 */
#include "SettingsFileFixture.h"
#include "livedata/SpeechSystem.h"
#include "oscilloscope/model/Oscilloscope.h"
#include "settings/ConfigFile.h"
#include "settings/SettingsFiles.h"

#include <memory>

using namespace velkari;
using velkari::test::SettingsFileFixture;

namespace {

class SettingsFilesTest : public SettingsFileFixture {
protected:
    void SetUp() override
    {
        SettingsFileFixture::SetUp();
        speech = std::make_unique<SpeechSystem>();
        speech->Param_ALL_Clear(63);
        graph = std::make_unique<Oscilloscope>();
        graph->Param_ALL_Clear();
    }
    std::unique_ptr<SpeechSystem> speech;
    std::unique_ptr<Oscilloscope> graph;
};

TEST_F(SettingsFilesTest, ExitWritesNothingUntilTheTermsAreAccepted)
{
    device.t_TERMS_OF_USE = 0;
    writeSettingsFiles(device, *speech, *graph, QStringLiteral("新しいコメント"));
    EXPECT_FALSE(fileExists(QStringLiteral("config.dat")));
    EXPECT_FALSE(fileExists(QStringLiteral("sp_conf.dat")));
    EXPECT_FALSE(fileExists(QStringLiteral("os_conf.dat")));
    EXPECT_EQ(device.t_LogComment, QStringLiteral("車両受信データ"));
}

TEST_F(SettingsFilesTest, ExitKeepsTheCommentBoxTextAndAllThreeFiles)
{
    device.t_TERMS_OF_USE = 1;
    speech->t_SpeechVolume = 40;
    graph->sch_time_div = 500;
    writeSettingsFiles(device, *speech, *graph, QStringLiteral("新しいコメント"));
    EXPECT_EQ(device.t_LogComment, QStringLiteral("新しいコメント"));

    ELM327_Info nextDevice;
    nextDevice.Param_ALL_Clear();
    // Param_ALL_Clear runs first, then the title and Copy_light are copied from the writing
    // device, so both sides hold the same values when the files are read.
    nextDevice.Application_title = device.Application_title;
    nextDevice.Copy_light = device.Copy_light;
    auto nextSpeech = std::make_unique<SpeechSystem>();
    nextSpeech->Param_ALL_Clear(63);
    auto nextGraph = std::make_unique<Oscilloscope>();
    nextGraph->Param_ALL_Clear();
    EXPECT_EQ(readSettingsFiles(nextDevice, *nextSpeech, *nextGraph), 0);
    EXPECT_EQ(nextDevice.t_LogComment, QStringLiteral("新しいコメント"));
    EXPECT_EQ(nextDevice.t_TERMS_OF_USE, 1);
    EXPECT_EQ(nextSpeech->t_SpeechVolume, 40);
    EXPECT_EQ(nextGraph->sch_time_div, 500);
}

TEST_F(SettingsFilesTest, StartUpReadsTheOtherFilesWhateverBecameOfConfigDat)
{
    device.t_TERMS_OF_USE = 1;
    graph->sch_time_div = 500;
    writeSettingsFiles(device, *speech, *graph, QString());
    struct Case {
        const char* what;
        QByteArray config; // empty: no file
        std::int32_t result;
    };
    const Case cases[] = {{"no config.dat", {}, -1}, {"foreign config.dat", "foreign", -2}};
    // The round without a file expects -1 and the one holding the bytes "foreign" expects -2; in
    // both, 500 has to arrive from the oscilloscope file in a new object.
    for (const Case& c : cases) {
        QFile::remove(fileInFolder(QStringLiteral("config.dat")));
        if (!c.config.isEmpty())
            putFile(QStringLiteral("config.dat"), c.config);
        auto nextGraph = std::make_unique<Oscilloscope>();
        nextGraph->Param_ALL_Clear();
        EXPECT_EQ(readSettingsFiles(device, *speech, *nextGraph), c.result) << c.what;
        EXPECT_EQ(nextGraph->sch_time_div, 500) << c.what;
    }
}

} // namespace
