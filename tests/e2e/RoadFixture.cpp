/*
 * Builds the surroundings of a road test and reads back what the run left. SetUp links a simulated
 * adapter as COM1 of the test's folder, storeSettings can write the configuration before startUp
 * creates the window and its Road, and the other helpers read the window, the message box history
 * or the files. mainView and status dereference road and form, so these must have been filled
 * first, by startUp or by the test itself.
 */
#include "RoadFixture.h"

#include "platform/MessageBox.h"
#include "settings/ConfigFile.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>

namespace velkari::test {

void RoadTest::SetUp()
{
    qputenv("SDL_AUDIODRIVER", "dummy");
    ProgramFolderTest::SetUp();
    sim = std::make_unique<sim::Elm327Sim>();
    sim->configure(sim::applyDemoVehicle);
    ASSERT_TRUE(sim->linkComPort(1, folder()));
}

void RoadTest::TearDown()
{
    // A test may end before a window exists. The Road holds a reference to the form, so it's
    // destroyed before it.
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
    if (change)
        change(d);
    ASSERT_EQ(Write_ConfigFile(d), 0);
}

ELM327_Info RoadTest::storedSettings() const
{
    ELM327_Info d;
    d.Param_ALL_Clear();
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

QStringList RoadTest::filesEndingWith(const QString& suffix) const
{
    QStringList found;
    for (const QString& name : QDir(folder()).entryList(QDir::Files))
        if (name.endsWith(suffix))
            found << name;
    return found;
}

int RoadTest::logRows(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    // A line such as "  12 , 812.5" counts; a line that doesn't begin with a number doesn't.
    static const QRegularExpression row(QStringLiteral("^ *\\d+ , "));
    int rows = 0;
    for (const QByteArray& line : file.readAll().split('\n'))
        rows += row.match(QString::fromLatin1(line)).hasMatch() ? 1 : 0;
    return rows;
}

} // namespace velkari::test
