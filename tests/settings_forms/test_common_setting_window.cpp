/*
 * Drives the common settings window through its own controls and checks both what it shows and
 * what reaches the device model. A test first writes the model values it needs and then calls
 * open(), because the window loads its controls from the model when it opens. Clicks, typed text
 * and drops change the controls; OK writes them back to the model, while Cancel and the close box
 * leave it alone. Reset is the exception, as it puts defaults into the model at once. Message
 * boxes take answers queued before the click that raises them, and keep a history to compare.
 */
#include "CommonSettingFixture.h"

#include <QDir>
#include <QFile>
#include <QTabWidget>
#include <QUrl>

using namespace velkari;
using velkari::test::CommonSettingWindowTest;

namespace {
// The narrow literals below hold Japanese text and full-width spaces, so their bytes have to be
// read as UTF-8; fromLatin1() would make a separate character of each byte.
QString u8(const char* s) { return QString::fromUtf8(s); }
// Reads the Text role of the palette, not painted pixels, so a colour set in another role would
// not be noticed.
QColor textColour(QWidget* w) { return w->palette().color(QPalette::Text); }
} // namespace

TEST_F(CommonSettingWindowTest, FactoryDefaultsShowAsTheyAreStored)
{
    FormCommonSetting& window = open();
    EXPECT_EQ(window.windowTitle(), u8("ヴェルカリ Ver1.50　　- 共通設定 -"));
    EXPECT_EQ(window.preload_wait, 0);
    for (const char* on : {"RB_DAlgo_Mode3_0", "RB_DAlgo_Mode7_0", "RB_SV_Format_1", "CB_SaveAdd_Comment",
                           "RB_SaveFilePath_0", "RB_LogSaveFilePath_0", "CB_Not_Log_Save", "CB_all_time_ECU_Acccess",
                           "CB_View_Oscillo", "CB_Protocol_E_0", "CB_LogTimeUnit"})
        EXPECT_TRUE(checked(on)) << on;
    for (const char* off : {"RB_DAlgo_Mode3_1", "RB_SV_Format_0", "CB_Add_SensorData", "CB_No_Warning",
                            "CB_Diag_change_alarm", "CB_Safemode", "CB_LogFile_Enable", "CB_Excel_soft_KO",
                            "CB_LogSave_subFolder"})
        EXPECT_FALSE(checked(off)) << off;
    // Boxes 3 to 9 start checked, so 2 and 10 are the nearest clear ones on either side. Box 0 is
    // left out because its stored value runs the other way round.
    for (int i = 1; i <= 12; ++i)
        EXPECT_EQ(button(QStringLiteral("CB_Protocol_E_%1").arg(i).toLatin1())->isChecked(), i >= 3 && i <= 9) << i;
    EXPECT_EQ(textOf("Lb_Sampling_unit"), QStringLiteral("sec"));
    // The box shows seconds while the model holds milliseconds: 1000 in t_LogSampling appears as
    // 1.
    EXPECT_EQ(textOf("TB_Sampling"), QStringLiteral("1"));
    EXPECT_EQ(textOf("TB_SaveFilePath"), folder());
    // logging off: its controls are disabled
    for (const char* name : {"RB_LogSV_Format_0", "RB_LogSV_Format_1", "RB_LogSaveFilePath_2", "TB_LogSaveFilePath",
                             "CB_LogSave_subFolder", "TB_Sampling", "CB_LogTimeUnit", "CB_Excel_soft_KO"})
        EXPECT_FALSE(control(name)->isEnabled()) << name;
    // The switch itself has to stay usable, or logging could not be turned on from this window.
    EXPECT_TRUE(control("CB_LogFile_Enable")->isEnabled());
}

TEST_F(CommonSettingWindowTest, TabsProtocolCaptionsPicturesAndMarks)
{
    open();
    auto* tabs = control<QTabWidget>("SSTab_Setting");
    // Stops the test on a wrong count, since the titles below are matched by index.
    ASSERT_EQ(tabs->count(), 5);
    const char* titles[] = {"基本", "基本２", "スナップショット", "ログ設定", "車両設定"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(tabs->tabText(i), u8(titles[i]));
    for (int i = 1; i <= 12; ++i) {
        QAbstractButton* box = button(QStringLiteral("CB_Protocol_E_%1").arg(i).toLatin1());
        // The mark is a full-width space followed by ※. Boxes 1, 2, 10, 11 and 12 carry it, the
        // same ones that start unchecked and are drawn grey.
        const bool marked = box->text().endsWith(u8("　※"));
        EXPECT_EQ(marked, i <= 2 || i >= 10) << i;
    }
    EXPECT_EQ(textOf("TB_body_weight_0"), QStringLiteral("1500"));
    EXPECT_EQ(textOf("TB_tire_size_3"), QStringLiteral("614"));
    EXPECT_TRUE(checked("RB_Tire_measure_0"));
    for (const char* name : {"Img_Help_Setting", "Img_save_folder", "Img_Log_save_folder", "Img_Log_save_folder_path"})
        EXPECT_FALSE(control<QLabel>(name)->pixmap().isNull()) << name;
    EXPECT_EQ(control("TB_LogSaveFilePath")->toolTip(), u8("保存先のフォルダをドラッグ＆ドロップしてください"));
}

TEST_F(CommonSettingWindowTest, WithoutASpreadsheetApplicationOnlyTextLogsCanBeChosen)
{
    device().ExcelInstallCheck = 0;
    // Asks for the workbook format, which is not on offer when no application is found; the window
    // has to select the text option in spite of it.
    device().t_LogSaveFormat = 1;
    open();
    EXPECT_EQ(textOf("TB_Excel_Status"), QStringLiteral(" NG"));
    EXPECT_EQ(textOf("TB_Excel_Ver"), QStringLiteral("---"));
    EXPECT_EQ(textOf("TB_Excel_Status2"), QStringLiteral(" NG"));
    EXPECT_EQ(textColour(control("TB_Excel_Status")), QColor(255, 0, 0));
    EXPECT_TRUE(checked("RB_LogSV_Format_1"));

    // Logging starts off and disables the format options, so it is switched on first; otherwise a
    // disabled workbook option would prove nothing.
    button("CB_LogFile_Enable")->click();
    EXPECT_FALSE(control("RB_LogSV_Format_0")->isEnabled());
    EXPECT_TRUE(control("RB_LogSV_Format_1")->isEnabled());
    EXPECT_TRUE(control("TB_Sampling")->isEnabled());
    press("Bt_OK");
    // The log format is stored as the option's index plus one, so option 1 gives 2. OK replaces
    // the 1 set above although no format was clicked.
    EXPECT_EQ(device().t_LogSaveFormat, 2);
    EXPECT_EQ(device().t_LogSave_Enable, 1);
}

TEST_F(CommonSettingWindowTest, BothApplicationsFoundShowTheirStatusAndAllowTheWorkbook)
{
    device().ExcelInstallCheck = 3;
    // This number must not show up in TB_Excel_Ver, which is expected to hold a fixed text
    // instead.
    device().ExcelInstallVersion = 8;
    device().t_LogSave_Enable = 1;
    open();
    EXPECT_EQ(textOf("TB_Excel_Status"), QStringLiteral(" OK"));
    EXPECT_EQ(textOf("TB_Excel_Ver"), u8("内蔵 .xls 書き出し")) << "the workbook writer is the program's own";
    EXPECT_EQ(textOf("TB_Excel_Status2"), QStringLiteral(" OK"));
    EXPECT_EQ(textColour(control("TB_Excel_Status2")), QColor(0, 160, 11));
    EXPECT_TRUE(checked("RB_LogSV_Format_0"));
    EXPECT_TRUE(control("RB_LogSV_Format_0")->isEnabled());

    // Switching off and on again must bring the workbook option back, as both applications were
    // found; with none found it stays disabled even while logging is on.
    button("CB_LogFile_Enable")->click(); // off
    EXPECT_FALSE(control("RB_LogSV_Format_0")->isEnabled());
    button("CB_LogFile_Enable")->click(); // on again
    EXPECT_TRUE(control("RB_LogSV_Format_0")->isEnabled());
}

TEST_F(CommonSettingWindowTest, OkStoresTheControlsAndClosesTheWindow)
{
    // Starts at 1 so that the 0 expected at the end shows that OK wrote it.
    device().t_HeaderON_OFF_set = 1;
    open();
    // A click toggles a check box, so the result depends on the factory state: protocol boxes 0
    // and 3 go off here, while 12, CB_Safemode and CB_Diag_change_alarm go on.
    for (const char* name : {"RB_SV_Format_0", "RB_DAlgo_Mode7_1", "RB_SaveFilePath_1", "CB_Protocol_E_0",
                             "CB_Protocol_E_12", "CB_Protocol_E_3", "CB_Safemode", "CB_Diag_change_alarm"})
        button(name)->click();
    press("Bt_OK");
    EXPECT_EQ(FormCommonSetting::loaded(), nullptr);
    EXPECT_TRUE(main.mainEnabled);
    // The numbering runs against the option index: RB_SV_Format_0 stores 2 and RB_SV_Format_1
    // stores 1, the reverse of the log format.
    EXPECT_EQ(device().t_SaveFormat, 2);
    EXPECT_EQ(device().t_DiagOperation_mode7, 1);
    EXPECT_EQ(device().t_SaveFilePath_mode, 1);
    // Box 0 is stored inverted, so clearing it gives 1. Boxes 1 to 12 are stored as they look: 12
    // was checked and gives 1, 3 was cleared and gives 0.
    EXPECT_EQ(device().ELM327_Protocol_Enable(0), 1); // automatic search now
    EXPECT_EQ(device().ELM327_Protocol_Enable(12), 1);
    EXPECT_EQ(device().ELM327_Protocol_Enable(3), 0);
    EXPECT_EQ(device().ELM327_Safemode, 1);
    EXPECT_EQ(device().t_Diag_change_alarm, 1);
    EXPECT_EQ(device().t_HeaderON_OFF_set, 0);
}

TEST_F(CommonSettingWindowTest, CancelAndTheCloseBoxStoreNothingAndEnableTheMainWindow)
{
    for (bool closeBox : {false, true}) {
        open();
        button("RB_SV_Format_0")->click();
        button("CB_Add_SensorData")->click();
        if (closeBox)
            FormCommonSetting::loaded()->close();
        else
            button("Bt_Cancell")->click();
        // A deferred delete is not carried out until an event loop delivers it, and none runs
        // here, so it is delivered by hand before loaded() is compared with null.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_EQ(FormCommonSetting::loaded(), nullptr);
        EXPECT_TRUE(main.mainEnabled);
        EXPECT_EQ(device().t_SaveFormat, 1);
        EXPECT_EQ(device().t_Add_SensorData, 0);
    }
    // the next opening loads afresh from the model
    open();
    EXPECT_TRUE(checked("RB_SV_Format_1"));
    EXPECT_FALSE(checked("CB_Add_SensorData"));
}

TEST_F(CommonSettingWindowTest, SecondsShowRoundedAndOkStoresMilliseconds)
{
    device().t_LogSave_Enable = 1;
    device().t_LogTimeUnit = 1;
    // 1500 ms is 1.5 s and shows as 2. OK then stores what the box says, 2 × 1000, so the model
    // changes without any edit by the user.
    device().t_LogSampling = 1500;
    open();
    EXPECT_EQ(textOf("TB_Sampling"), QStringLiteral("2"));
    press("Bt_OK");
    EXPECT_EQ(device().t_LogSampling, 2000);
}

TEST_F(CommonSettingWindowTest, TheUnitToggleConvertsTheBoxAndSwitchesItsLabel)
{
    struct Case {
        const char* before;
        const char* after;
        const char* unit;
    };
    device().t_LogSave_Enable = 1;
    device().t_LogTimeUnit = 0;
    device().t_LogSampling = 400;
    open();
    EXPECT_EQ(textOf("TB_Sampling"), QStringLiteral("400"));
    EXPECT_EQ(textOf("Lb_Sampling_unit"), QStringLiteral("ms"));
    // The rows depend on their order, because each click flips the unit and the first one starts
    // from ms. 1499 ms rounds down to 1 s, and 3 s becomes 3000 ms. 400 ms would round to 0 and is
    // raised to 1, and 0 s is raised to 50 ms. Text that is no number stays as typed while the
    // unit still changes. The even number of rows ends on ms again.
    const Case cases[] = {
        {"1499", "1", "sec"}, {"3", "3000", "ms"}, {"400", "1", "sec"}, {"0", "50", "ms"},
        {"abc", "abc", "sec"}, {"", "", "ms"},
    };
    for (const Case& c : cases) {
        setText("TB_Sampling", QString::fromLatin1(c.before));
        button("CB_LogTimeUnit")->click();
        EXPECT_EQ(textOf("TB_Sampling"), QString::fromLatin1(c.after)) << c.before;
        EXPECT_EQ(textOf("Lb_Sampling_unit"), QString::fromLatin1(c.unit)) << c.before;
    }
    setText("TB_Sampling", QStringLiteral("3601"));
    button("CB_LogTimeUnit")->click();
    // The click above converted the box from ms to seconds, so the text is entered again to stand
    // for 3601 seconds.
    setText("TB_Sampling", QStringLiteral("3601"));
    press("Bt_OK");
    EXPECT_EQ(device().t_LogTimeUnit, 1);
    // Too many seconds fall back to 50 ms; they are not cut down to an upper limit.
    EXPECT_EQ(device().t_LogSampling, 50);
}

TEST_F(CommonSettingWindowTest, DroppedFilesAndFoldersFillTheFolderBoxesUntilOk)
{
    const QString logs = QDir(folder()).filePath(QStringLiteral("Logs"));
    ASSERT_TRUE(QDir().mkpath(logs));
    const QString csv = QDir(logs).filePath(QStringLiteral("a.csv"));
    // An empty file is enough, but it has to exist on disk so that it can be told from a folder.
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // With logging off the log folder box would be disabled, so it is switched on before the
    // window opens.
    device().t_LogSave_Enable = 1;
    open();

    QMimeData aFile;
    // A dropped file stands for the folder it lies in: Logs/a.csv fills the box with Logs.
    aFile.setUrls({QUrl::fromLocalFile(csv)});
    drop("TB_LogSaveFilePath", aFile);
    EXPECT_EQ(textOf("TB_LogSaveFilePath"), logs);

    QMimeData aFolder;
    // The trailing slash must be gone in the box, and a drop on the picture has to fill the text
    // box it belongs to.
    aFolder.setUrls({QUrl::fromLocalFile(logs + u'/')});
    drop("Img_save_folder", aFolder);
    EXPECT_EQ(textOf("TB_SaveFilePath"), logs);

    // Plain text carries no URL, so it is ignored by all four targets even though it looks like a
    // path.
    QMimeData words;
    words.setText(QStringLiteral("/elsewhere"));
    for (const char* target : {"lb_SaveFilePath", "TB_SaveFilePath", "Img_Log_save_folder", "Img_Log_save_folder_path"})
        drop(target, words);
    EXPECT_EQ(textOf("TB_SaveFilePath"), logs);
    EXPECT_EQ(textOf("TB_LogSaveFilePath"), logs);

    EXPECT_EQ(device().t_LogSaveFilePath, folder()); // nothing stored before OK
    EXPECT_TRUE(checked("RB_LogSaveFilePath_0"));      // and the folder option unchanged
    press("Bt_OK");
    EXPECT_EQ(device().t_LogSaveFilePath, logs);
    EXPECT_EQ(device().t_SaveFilePath, logs);
    // A new path does not select another folder option; the mode keeps the value of the option
    // that was checked.
    EXPECT_EQ(device().t_LogSaveFilePath_mode, 0);
}

TEST_F(CommonSettingWindowTest, TheStartUpWarningBoxAsksBeforeTheNoticeIsSwitchedOff)
{
    // One run through the question: the answer given, the button that closes the window, the box's
    // state in between and the model's value afterwards. The middle row matters most, since the
    // box stays checked after the answer but Cancel keeps the model at 0.
    struct Case {
        int answer;
        const char* closeWith;
        bool boxAfterAnswer;
        std::int32_t stored;
    };
    const Case cases[] = {
        {MessageBox::Cancel, "Bt_OK", false, 0},
        {MessageBox::Ok, "Bt_Cancell", true, 0},
        {MessageBox::Ok, "Bt_OK", true, 1},
    };
    const QString question = u8("このチェックを入れると、起動時に警告を表示しません。\r\n"
                                "エンジンを掛けるときは、必ず換気をしてください。\r\n"
                                "よろしいですか？");
    for (const Case& c : cases) {
        // Put back for each row, because the question comes when the box is being checked and so
        // the box has to open unchecked.
        device().t_No_Warning = 0;
        MessageBox::clear();
        open();
        // Queued before the click, as the question is raised and answered while the click is being
        // handled.
        MessageBox::queueAnswer(c.answer);
        button("CB_No_Warning")->click();
        ASSERT_EQ(MessageBox::history().size(), 1);
        EXPECT_EQ(MessageBox::history()[0].text, question);
        EXPECT_EQ(MessageBox::history()[0].style, MessageBox::OkCancel | MessageBox::Exclamation);
        EXPECT_EQ(MessageBox::history()[0].caption, device().Application_title);
        EXPECT_EQ(checked("CB_No_Warning"), c.boxAfterAnswer);
        press(c.closeWith);
        EXPECT_EQ(device().t_No_Warning, c.stored) << c.answer << " " << c.closeWith;
    }
    // neither loading a checked box nor unchecking it asks
    MessageBox::clear();
    // The last row left t_No_Warning at 1, so the box opens checked.
    open();
    EXPECT_TRUE(checked("CB_No_Warning"));
    button("CB_No_Warning")->click();
    EXPECT_FALSE(checked("CB_No_Warning"));
    EXPECT_TRUE(MessageBox::history().isEmpty());
}

TEST_F(CommonSettingWindowTest, ResetTakesEffectAtOnceAndCancelKeepsTheDefaults)
{
    // These values differ from the factory ones, so a field that reset changes can be told from
    // one it leaves alone.
    device().ELM327_Safemode = 1;
    device().t_View_Oscillo = 0;
    device().t_HeaderON_OFF_set = 1;
    device().t_LogComment = QStringLiteral("試走");
    device().t_SaveFormat = 2;
    device().t_LogSampling = 250;
    device().t_LogTimeUnit = 0;
    device().t_LogSave_Enable = 1;
    device().set_ELM327_Protocol_Enable(0, 1);
    device().set_ELM327_Protocol_Enable(11, 1);
    device().set_t_tire_size(0, 205);
    device().set_t_body_weight(0, 900);
    open();

    MessageBox::queueAnswer(MessageBox::Cancel);
    button("Bt_Reset")->click();
    EXPECT_EQ(device().t_SaveFormat, 2);
    // Declining the question leaves model and window as they were; RB_SV_Format_0 is the option
    // that goes with the stored 2.
    EXPECT_TRUE(checked("RB_SV_Format_0"));

    // Drops the declined question from the history, so that index 0 is the next question and index
    // 1 the completion box.
    MessageBox::clear();
    MessageBox::queueAnswer(MessageBox::Ok);
    MessageBox::queueAnswer(MessageBox::Cancel); // the completion box's answer does not matter
    button("Bt_Reset")->click();
    ASSERT_EQ(MessageBox::history().size(), 2);
    EXPECT_EQ(MessageBox::history()[0].text, u8("共通設定を初期化します。\r\nよろしいですか？"));
    EXPECT_EQ(MessageBox::history()[0].style, MessageBox::OkCancel | MessageBox::Exclamation);
    EXPECT_EQ(MessageBox::history()[1].text, u8("初期化を完了しました\r\n"));
    EXPECT_EQ(MessageBox::history()[1].style, MessageBox::OkCancel);
    EXPECT_EQ(MessageBox::history()[1].caption, device().Application_title);

    // the defaults are in the model and on show, apart from stable mode and the graph at start-up
    EXPECT_EQ(device().t_SaveFormat, 1);
    EXPECT_EQ(device().t_LogSampling, 1000);
    EXPECT_EQ(device().ELM327_Protocol_Enable(0), 0);
    EXPECT_EQ(device().t_tire_size(0), 185);
    EXPECT_EQ(device().t_body_weight(0), 1220);
    EXPECT_TRUE(checked("RB_SV_Format_1"));
    EXPECT_TRUE(checked("CB_Protocol_E_0"));
    EXPECT_FALSE(checked("CB_Protocol_E_11"));
    EXPECT_FALSE(checked("CB_LogFile_Enable"));
    // Logging was on before the reset, so the disabled box shows that the controls follow the new
    // values too.
    EXPECT_FALSE(control("TB_Sampling")->isEnabled());
    EXPECT_EQ(textOf("TB_Sampling"), QStringLiteral("1"));
    EXPECT_EQ(textOf("Lb_Sampling_unit"), QStringLiteral("sec"));
    EXPECT_TRUE(checked("CB_Safemode"));
    EXPECT_FALSE(checked("CB_View_Oscillo"));

    // Cancel does not bring back the earlier 2 and 250, since reset had already changed the model.
    // t_HeaderON_OFF_set stays at 1 here, whereas OK would have set it to 0.
    press("Bt_Cancell");
    EXPECT_EQ(device().t_SaveFormat, 1);
    EXPECT_EQ(device().t_LogSampling, 1000);
    EXPECT_EQ(device().ELM327_Safemode, 1);
    EXPECT_EQ(device().t_View_Oscillo, 0);
    EXPECT_EQ(device().t_HeaderON_OFF_set, 1);
    EXPECT_EQ(device().t_LogComment, QStringLiteral("試走"));
}

TEST_F(CommonSettingWindowTest, TheHelpPictureOpensTheCommonSettingsHelp)
{
    open();
    clickPicture("Img_Help_Setting");
    // Comparing the whole list also checks that help was requested exactly once.
    EXPECT_EQ(main.helpKinds, std::vector<int>{1});
    EXPECT_NE(FormCommonSetting::loaded(), nullptr); // the window stays open
}

TEST_F(CommonSettingWindowTest, WithoutItsMainWindowTheWindowDoesNotOpen)
{
    // Show() depends on this static pointer to the main window and returns null without it, so its
    // result has to be tested before use.
    FormCommonSetting::obj_Form = nullptr;
    EXPECT_EQ(FormCommonSetting::Show(), nullptr);
}

TEST_F(CommonSettingWindowTest, TheMarkedProtocolBoxesAreDrawnGrey)
{
    FormCommonSetting& window = open();
    // The protocol boxes are on the second page, and a page that is not current would be missing
    // from the grabbed picture.
    control<QTabWidget>("SSTab_Setting")->setCurrentIndex(1);
    window.show();
    QCoreApplication::processEvents();
    const QImage picture = window.grab().toImage();
    const QColor grey(192, 192, 192);
    for (int i = 1; i <= 12; ++i) {
        QWidget* box = control(QStringLiteral("CB_Protocol_E_%1").arg(i).toLatin1());
        // Widget positions are in logical units but the image is in device pixels. At a ratio of
        // 2, a 100 × 20 box at (10, 30) covers 200 × 40 pixels from (20, 60).
        const QRect area(box->mapTo(&window, QPoint(0, 0)) * picture.devicePixelRatio(), box->size() * picture.devicePixelRatio());
        int greyPixels = 0;
        // QRect's bottom() and right() are the last row and column inside the area, hence <= in
        // both loops.
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                greyPixels += picture.pixelColor(x, y) == grey ? 1 : 0;
        // Caption and check mark cover part of a box and smoothed edges are not exactly grey, so
        // the test asks for over half the pixels in marked boxes and under a tenth in the others.
        const double share = double(greyPixels) / (area.width() * area.height());
        if (i <= 2 || i >= 10)
            EXPECT_GT(share, 0.5) << i;
        else
            EXPECT_LT(share, 0.1) << i;
    }
}
