/*
 * Sets up and takes down a program folder, a simulated adapter and the main window for each test,
 * and offers short forms of the Road steps. Settings have to be stored before startUp creates the
 * form, and road and form are null until then.
 */
#include "RoadFixture.h"

#include "platform/MessageBox.h"
#include "settings/ConfigFile.h"

#include <QLineEdit>

namespace velkari::test {

void RoadTest::SetUp()
{
    qputenv("SDL_AUDIODRIVER", "dummy");
    ProgramFolderTest::SetUp();
    // The folder must exist by now, because the adapter is linked into it.
    sim = std::make_unique<sim::Elm327Sim>();
    sim->configure(sim::applyDemoVehicle);
    ASSERT_TRUE(sim->linkComPort(1, folder()));
}

void RoadTest::TearDown()
{
    // The form is null when a test did not start the program or SetUp failed. Road holds a
    // reference to the form, so it is destroyed first, and the adapter outlives both.
    if (form)
        form->close();
    road.reset();
    form.reset();
    sim.reset();
    ProgramFolderTest::TearDown();
}

void RoadTest::storeSettings(const std::function<void(ELM327_Info&)>& change)
{
    ELM327_Info d;
    d.Param_ALL_Clear();
    d.t_TERMS_OF_USE = 1;
    d.t_No_Warning = 1;
    d.Select_ELM327_COM = 1;
    // The change runs last and can override any of the defaults above.
    if (change)
        change(d);
    ASSERT_EQ(Write_ConfigFile(d), 0);
}

ELM327_Info RoadTest::storedSettings() const
{
    ELM327_Info d;
    d.Param_ALL_Clear();
    // EXPECT is used because ASSERT cannot return from a function that has a result.
    EXPECT_EQ(Read_ConfigFile(d), 0);
    return d;
}

bool RoadTest::startUp()
{
    form = std::make_unique<Form1>();
    road = std::make_unique<drive::Road>(*form);
    if (refuseTerms)
        road->refuseTerms();
    return road->startUp();
}

bool RoadTest::connected()
{
    return startUp() && road->connect();
}

QString RoadTest::mainView() const
{
    return road->mainViewText();
}

QStringList RoadTest::boxTexts() const
{
    QStringList texts;
    for (const MessageBox::Record& box : MessageBox::history())
        texts << box.text;
    return texts;
}

QString RoadTest::status() const
{
    return form->TB_Status->text();
}

} // namespace velkari::test
