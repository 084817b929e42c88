// An adapter that vanishes under an open connection (USB pulled, Bluetooth out of range).
#include "RoadFixture.h"
#include "platform/EventPump.h"
#include "platform/MessageBox.h"
#include "shell/flows/PollingTick.h"
#include "shell/flows/forms/Form1Bridge.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>

#include <algorithm>

using namespace velkari;
using namespace velkari::test;

namespace {

// The main view must end with exactly these lines, so anything printed after the loss also fails
// the check.
const QString lostLines = QStringLiteral("アダプタとの接続が切れました\r\n車両との通信を終了しました\r\n");

class AdapterLossRoad : public RoadTest {
protected:
    ShellFlows& flows() { return form->bridge().flows(); }
    // Events have to be pumped for the program to notice the loss. The wait is limited to 20
    // seconds, and the button's final state is the result.
    bool connectionEnded()
    {
        QElapsedTimer clock;
        clock.start();
        while (!form->Bt_Connect->isEnabled() && clock.elapsed() < 20000)
            EventPump::pass(50);
        return form->Bt_Connect->isEnabled();
    }
    // The connection has ended as a disconnect ends it, and the main view and the status say why.
    void expectEndedByTheLoss()
    {
        EXPECT_FALSE(flows().MSComm1.PortOpen());
        EXPECT_FALSE(form->Bt_Disconnect->isEnabled());
        EXPECT_FALSE(form->Bt_Get_Mode03->isEnabled());
        EXPECT_EQ(status(), QStringLiteral("アダプタとの接続が切れました"));
        EXPECT_TRUE(mainView().endsWith(lostLines)) << mainView().right(200).toStdString();
        EXPECT_EQ(form->ModeEventON_Flag, 0);
    }
    // Looks at files directly in the program folder, not in its subfolders.
    QStringList filesEndingWith(const QString& suffix) const
    {
        QStringList found;
        for (const QString& name : QDir(folder()).entryList(QDir::Files))
            if (name.endsWith(suffix))
                found << name;
        return found;
    }
    // Counts lines that begin with a number and " , ", such as "  12 , ", which leaves out
    // headings and blank lines. A file that cannot be opened gives -1, so it is not mistaken for
    // an empty log.
    static int logRows(const QString& path)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return -1;
        static const QRegularExpression row(QStringLiteral("^ *\\d+ , "));
        int rows = 0;
        for (const QByteArray& line : file.readAll().split('\n'))
            rows += row.match(QString::fromLatin1(line)).hasMatch() ? 1 : 0;
        return rows;
    }
};

TEST_F(AdapterLossRoad, TheConnectionEndsAsADisconnectDoesAndNoFrozenValueIsLogged)
{
    storeSettings([](ELM327_Info& d) {
        d.t_LogSave_Enable = 1;
        d.t_LogSaveFormat = 2;
        d.t_LogSampling = 100;
    });
    ASSERT_TRUE(startUp());
    // The flows belong to the form, so this can be set only after startUp, and it is set before
    // the connect so that recording covers the whole connection.
    flows().OscilloDB.t_Recorder = 1; // a video records while connected
    ASSERT_TRUE(road->connect());
    ASSERT_TRUE(road->liveValues(10));
    // The count is taken before the loss as the baseline for the rows in the finished file.
    const int rowsBefore = flows().Excel_DB.Excel_DB_ArayyCounter;
    ASSERT_GT(rowsBefore, 0);

    sim->vanish();
    ASSERT_TRUE(connectionEnded()) << status().toStdString();
    // Ticks would go on logging the last values here if the connection had not ended.
    EventPump::pass(1500);

    expectEndedByTheLoss();
    const QStringList logs = filesEndingWith(QStringLiteral(".csv"));
    ASSERT_EQ(logs.size(), 1);
    const int rows = logRows(fileInFolder(logs.first()));
    // At most the sample of a tick that ran before the loss reached the program.
    EXPECT_GE(rows, rowsBefore);
    // With 12 rows before the loss, 12 or 13 pass; a program still ticking during the extra wait
    // would exceed that.
    EXPECT_LE(rows, rowsBefore + 1);
    EXPECT_EQ(filesEndingWith(QStringLiteral(".avi")).size(), 1) << "the video was finished";
    // A leftover partial file would mean that an output was not completed when the connection
    // ended.
    EXPECT_TRUE(filesEndingWith(QStringLiteral(".part")).isEmpty());
}

struct RequestCase {
    const char* name;
    const char* button;
    const char* command; // what the adapter receives just before it vanishes
    bool inMainView;     // where the request says it failed: the main view, else the status line
    QString failure;
};
void PrintTo(const RequestCase& c, std::ostream* os) { *os << c.name; }

// Runs the same loss against each request, with the adapter disappearing in the middle of the
// exchange instead of between ticks.
class RequestDuringLoss : public AdapterLossRoad, public ::testing::WithParamInterface<RequestCase> {};

TEST_P(RequestDuringLoss, TheRequestEndsWithItsFailureAndThenTheConnection)
{
    const RequestCase& c = GetParam();
    storeSettings();
    ASSERT_TRUE(connected());
    // The view's length before the click separates what this request printed from the text of the
    // connect.
    const QString before = mainView();
    QStringList statuses;
    const QObject listening; // goes before the list it fills
    // The request's failure stays in the status line only until the loss message replaces it, so
    // each change is collected instead of reading the final text.
    QObject::connect(form->TB_Status, &QLineEdit::textChanged, &listening, [&](const QString& text) { statuses << text; });
    // This is armed after the connect, so that commands sent while connecting cannot trigger it.
    sim->vanishOn(QString::fromLatin1(c.command));
    MessageBox::queueAnswer(MessageBox::Ok); // the clear's question
    form->findChild<QPushButton*>(QString::fromLatin1(c.button))->click();
    ASSERT_TRUE(connectionEnded()) << status().toStdString();

    expectEndedByTheLoss();
    // Cutting at the old length relies on the view being appended to, not rewritten.
    const QString added = mainView().mid(before.size());
    if (c.inMainView) {
        // The failure must be the first thing added, ahead of the lines about the lost connection.
        // The expected text stops before the code's value, so any code is accepted.
        EXPECT_TRUE(added.startsWith(c.failure)) << added.toStdString();
    } else {
        const bool failed = std::any_of(statuses.cbegin(), statuses.cend(), [&](const QString& s) { return s.startsWith(c.failure); });
        EXPECT_TRUE(failed) << statuses.join(u'|').toStdString();
        // The order matters: the request's own failure comes first and the lost connection has the
        // last word.
        EXPECT_EQ(statuses.last(), QStringLiteral("アダプタとの接続が切れました"));
    }
    EXPECT_FALSE(added.contains(QStringLiteral("件\r\n"))) << "no code list";
    EXPECT_FALSE(sim->state().ecus[0].stored.isEmpty()) << "nothing was cleared";
}

// The lambda turns each case's name into the test's suffix, so names must be unique and limited to
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Requests, RequestDuringLoss,
    ::testing::Values(RequestCase{"StoredCodes", "Bt_Get_Mode03", "03", false, QStringLiteral("車両との通信に失敗しました。　コード：")},
                      RequestCase{"PendingCodes", "Bt_Get_Mode07", "07", false, QStringLiteral("車両との通信に失敗しました。　コード：")},
                      RequestCase{"Clear", "Bt_Act_Mode04", "04", true, QStringLiteral("ダイアグ消去に失敗しました。 コード：")}),
    [](const ::testing::TestParamInfo<RequestCase>& info) { return std::string(info.param.name); });

} // namespace
