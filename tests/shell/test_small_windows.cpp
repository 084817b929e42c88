/*
 * Tests the small windows around the main form: the busy popup, the notice, the about window, the
 * help and the terms of use. Each test builds its window directly, sends it keys, clicks or drags,
 * and checks visibility, contents and any value written to the device record. Windows that need
 * device data get a record reset to factory values, while the help test goes through a whole main
 * form. Links are caught by a recorder installed as URL handler, so no browser is started.
 */
#include "ShellTestSupport.h"
#include "platform/widgets/ControlArray.h"
#include "platform/widgets/RichTextView.h"
#include "resources/HelpWizard.h"
#include "resources/ResourcePictures.h"
#include "resources/ResourceStrings.h"
#include "shell/TermsOfUse.h"
#include "core/ELM327_Info.h"
#include "shell/forms/Form1.h"

#include <QApplication>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>
#include <gtest/gtest.h>

using namespace velkari;

namespace {

// Takes the links the About window hands to the desktop.
class LinkRecorder : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public slots:
    void open(const QUrl& url) { opened.append(url); }
};

void press(QWidget* window, int key)
{
    // Space carries its character as text and the other keys carry none.
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier, key == Qt::Key_Space ? QStringLiteral(" ") : QString());
    // Delivers the event directly and before returning, so the window needs no keyboard focus and
    // its visibility can be checked at once.
    QApplication::sendEvent(window, &event);
}

// Returns a copy of a cleared record, so each test can change its own without affecting others.
ELM327_Info factoryDevice()
{
    ELM327_Info device;
    device.Param_ALL_Clear();
    return device;
}

} // namespace

TEST(Form2, RefusesToCloseWhileBusy)
{
    Form2 popup;
    popup.show();
    popup.busy = 1;
    // close() reports whether the window accepted. With busy set it must refuse and stay on
    // screen, and clearing busy must be enough to let it go.
    EXPECT_FALSE(popup.close());
    EXPECT_TRUE(popup.isVisible());
    popup.busy = 0;
    EXPECT_TRUE(popup.close());
    EXPECT_FALSE(popup.isVisible());
}

TEST(Form2, ShowsItsBannerMessageAndBarInsideTheTrack)
{
    Form2 popup;
    EXPECT_EQ(popup.size(), QSize(232, 61));
    EXPECT_EQ(popup.Lb_msg->text(), QStringLiteral("Label1"));
    EXPECT_EQ(popup.Image1->pixmap().size(), QSize(232, 30));
    ASSERT_NE(popup.Pic_ProgressBar(0), nullptr);
    ASSERT_NE(popup.Pic_ProgressBar(1), nullptr);
    // Element 1, the bar, is a child of element 0, the track. Its geometry is therefore relative
    // to the track, which is why it can be compared with the track's rect() below.
    EXPECT_EQ(popup.Pic_ProgressBar(1)->parentWidget(), popup.Pic_ProgressBar(0));
    EXPECT_EQ(popup.Pic_ProgressBar(1)->geometry(), popup.Pic_ProgressBar(0)->rect()) << "the bar covers its track at first";
    EXPECT_EQ(popup.Pic_ProgressBar(0)->palette().color(QPalette::Window), QColor(192, 255, 192));
    EXPECT_EQ(popup.Pic_ProgressBar(1)->palette().color(QPalette::Window), QColor(0, 64, 64));
    // An index past the last element gives a null pointer.
    EXPECT_EQ(popup.Pic_ProgressBar(2), nullptr);
    EXPECT_EQ(popup.findChild<QWidget*>(QStringLiteral("Pic_ProgressBar_1")), popup.Pic_ProgressBar(1));
}

TEST(NoticeAndAbout, SpaceAndEnterHideThemOtherKeysDoNot)
{
    ELM327_Info device = factoryDevice();
    const struct {
        int key;
        bool hides;
    } keys[] = {{Qt::Key_Space, true}, {Qt::Key_Return, true}, {Qt::Key_Enter, true},
                {Qt::Key_Escape, false}, {Qt::Key_A, false}, {Qt::Key_Tab, false}};
    for (const auto& k : keys) {
        // New windows for each key, so one hidden by an earlier key can't influence the next
        // result.
        Form3 notice;
        FormVersion about(device);
        for (QWidget* window : {static_cast<QWidget*>(&notice), static_cast<QWidget*>(&about)}) {
            window->show();
            press(window, k.key);
            EXPECT_EQ(window->isVisible(), !k.hides) << window->objectName().toStdString() << " key " << k.key;
        }
    }
}

TEST(NoticeAndAbout, OkPicturesHideTheirWindow)
{
    ELM327_Info device = factoryDevice();
    Form3 notice;
    notice.show();
    test::clickWithLeftButton(notice.Img_OK);
    EXPECT_FALSE(notice.isVisible());

    FormVersion about(device);
    for (QLabel* ok : {about.Lb_OK, about.Img_OK}) {
        // Shown again in each round, because the click in the round before hid it.
        about.show();
        test::clickWithLeftButton(ok);
        EXPECT_FALSE(about.isVisible()) << ok->objectName().toStdString();
    }
}

TEST(NoticeAndAbout, LeftButtonDragsTheWindowFromItsPicturesAndLabelsButNotFromTheLink)
{
    ELM327_Info device = factoryDevice();
    Form3 notice;
    FormVersion about(device);
    // Each handle is the widget that receives the drag, and the window is the one expected to
    // move. A window may be its own handle, which covers dragging by its bare surface.
    const struct {
        QWidget* window;
        QWidget* handle;
        bool moves;
    } cases[] = {
        {&notice, notice.Img_main, true},       {&notice, notice.Img_OK, true},   {&notice, &notice, true},
        {&about, about.Lb_App_Title, true},     {&about, about.Lb_copylight, true}, {&about, about.Lb_OK, true},
        {&about, &about, true},                 {&about, about.Lb_URL, false},
    };
    LinkRecorder links;
    // Keeps a press on the link label from reaching the real desktop during the drag.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &links, "open");
    for (const auto& c : cases) {
        c.window->show();
        c.window->move(100, 100);
        // Read back after the move, so the comparison doesn't depend on the platform placing the
        // window exactly where it was asked to.
        const QPoint before = c.window->pos();
        test::dragWithLeftButton(c.handle, QPoint(5, 5), QPoint(30, 20));
        EXPECT_EQ(c.window->pos() != before, c.moves) << c.handle->objectName().toStdString();
        EXPECT_TRUE(c.window->isVisible()) << c.handle->objectName().toStdString() << ": a drag is not a click";
    }
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
}

TEST(About, LoadFillsTheLinesAndTheLinkOpensTheMakersAddress)
{
    ELM327_Info device = factoryDevice();
    FormVersion about(device);
    // Checked before the window is shown, so the constructor must already have filled in these
    // texts.
    EXPECT_EQ(about.windowTitle(), device.Application_title);
    EXPECT_EQ(about.Lb_App_Title->text(), QStringLiteral("ヴェルカリ Ver1.50"));
    EXPECT_EQ(about.Lb_copylight->text(), device.Copy_light);
    EXPECT_EQ(about.Lb_URL->text(), device.Homepage_URL);
    EXPECT_EQ(about.Lb_OK->text(), QStringLiteral("OK"));
    EXPECT_EQ(about.Img_OK->pixmap().toImage(), LoadResPicture(201).toImage());
    EXPECT_EQ(about.palette().color(QPalette::Window), QColor(0, 0, 64));
    EXPECT_EQ(about.Lb_URL->palette().color(QPalette::WindowText), QColor(128, 128, 255));

    LinkRecorder links;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &links, "open");
    about.show();
    test::clickWithLeftButton(about.Lb_URL);
    // The handler is set for the whole process. It is removed before the assertion below, because
    // a failed ASSERT leaves the test at once and would skip this line.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    ASSERT_EQ(links.opened.size(), 1);
    EXPECT_EQ(links.opened.first(), QUrl(device.Homepage_URL));
    EXPECT_TRUE(about.isVisible());
}

TEST(Help, ShowHelpOfKindOneShowsTheHelpTextOtherKindsNothing)
{
    Form1 form;
    test::setUpWithFactoryValues(form);
    // Show_Help receives only a kind and no form, yet it acts on the form created here. The form
    // must therefore exist and be set up before the call.
    for (const int kind : {0, 2, -1})
        Show_Help(kind);
    EXPECT_FALSE(form.formHelp.loaded()) << "no other kind loads the help window";

    Show_Help(1);
    ASSERT_TRUE(form.formHelp.loaded());
    // The reference stays in use after the window is closed, since closing hides the window and
    // the next call shows the same object.
    FormHelp& help = form.formHelp.get();
    EXPECT_TRUE(help.isVisible());
    EXPECT_EQ(help.TB_View->toPlainText(), LoadResString(101));
    EXPECT_TRUE(help.TB_View->isReadOnly());
    EXPECT_EQ(help.windowTitle(), form.device.Application_title);
    EXPECT_TRUE(help.windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_EQ(help.pos(), QPoint(0, 0));

    // Emptied on purpose: without this, the last check would pass even if reopening didn't fill in
    // the text.
    help.TB_View->clear();
    help.Bt_Close->click();
    EXPECT_FALSE(help.isVisible());
    Show_Help(1);
    EXPECT_TRUE(help.isVisible()) << "the loaded window is shown again";
    EXPECT_EQ(help.TB_View->toPlainText(), LoadResString(101)) << "and gets the text again";
}

// One path through the terms window: which choices are clicked, how the window is left, and the
// value the device record must hold afterwards.
struct TermsCase {
    const char* name;
    bool chooseAgree;
    bool chooseDisagreeAgain;
    int button; // 0 OK, 1 キャンセル, -1 the title bar's close
    // 1 is agreement and 0 is cancel. 7 is the value the test puts in beforehand, so expecting it
    // means nothing was written.
    std::int32_t recorded;
};

class TermsWindow : public ::testing::TestWithParam<TermsCase> {};

TEST_P(TermsWindow, RecordsTheChoice)
{
    const TermsCase& c = GetParam();
    ELM327_Info device = factoryDevice();
    device.t_TERMS_OF_USE = 7; // shows which outcomes write it
    Formterms terms(device);
    terms.show();
    EXPECT_TRUE(terms.RB_Enable(1)->isChecked()) << "同意しません is chosen at first";
    EXPECT_FALSE(terms.Bt_agree(0)->isEnabled());
    if (c.chooseAgree)
        terms.RB_Enable(0)->click();
    if (c.chooseDisagreeAgain)
        terms.RB_Enable(1)->click();
    // The last choice clicked wins, so agreeing and then disagreeing counts as not agreed and OK
    // is disabled again.
    const bool agreed = c.chooseAgree && !c.chooseDisagreeAgain;
    EXPECT_EQ(terms.Bt_agree(0)->isEnabled(), agreed);
    if (c.button >= 0)
        terms.Bt_agree(c.button)->click();
    else
        terms.close();
    EXPECT_EQ(device.t_TERMS_OF_USE, c.recorded);
    EXPECT_EQ(terms.isVisible(), c.button == 0 && !agreed) << "a disabled OK does nothing";
}

// AgreeThenDisagreeAndOk expects 7 and a window still open, since its OK is disabled.
// AgreeAndCancel expects 0, so cancelling overrides a choice of agree. Closing by the title bar
// hides the window but keeps the 7, even with agree chosen.
INSTANTIATE_TEST_SUITE_P(Outcomes, TermsWindow,
                         ::testing::Values(TermsCase{"AgreeAndOk", true, false, 0, 1},
                                           TermsCase{"AgreeAndCancel", true, false, 1, 0},
                                           TermsCase{"DisagreeAndCancel", false, false, 1, 0},
                                           TermsCase{"AgreeThenDisagreeAndOk", true, true, 0, 7},
                                           TermsCase{"TitleBarCloseRecordsNothing", true, false, -1, 7}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TermsWindow, RuleOfTheButtons)
{
    EXPECT_TRUE(termsOkEnabled(true));
    EXPECT_FALSE(termsOkEnabled(false));
    EXPECT_EQ(termsOfUseAfter(TermsButton::Ok, true), 1);
    // The window can't reach this pair, because its OK is disabled without agreement. The rule
    // still has an answer for it: anything but OK with agreement gives 0.
    EXPECT_EQ(termsOfUseAfter(TermsButton::Ok, false), 0);
    EXPECT_EQ(termsOfUseAfter(TermsButton::Cancel, true), 0);
    EXPECT_EQ(termsOfUseAfter(TermsButton::Cancel, false), 0);
}

TEST(TermsWindow, ShowsTheAgreementAsLockedRichText)
{
    ELM327_Info device = factoryDevice();
    Formterms terms(device);
    EXPECT_EQ(terms.size(), QSize(446, 359));
    EXPECT_TRUE(terms.RT_terms_of_use->locked());
    EXPECT_TRUE(terms.RT_terms_of_use->text().startsWith(QStringLiteral("ソフトウェア使用許諾契約書")));
    EXPECT_TRUE(terms.RT_terms_of_use->text().contains(QStringLiteral("第1条")));
    // Index 0 is the accepting side in both arrays and index 1 the declining side. The
    // parameterised test above depends on that order.
    EXPECT_EQ(terms.RB_Enable(0)->text(), QStringLiteral("同意します"));
    EXPECT_EQ(terms.RB_Enable(1)->text(), QStringLiteral("同意しません"));
    EXPECT_EQ(terms.Bt_agree(0)->text(), QStringLiteral("OK"));
    EXPECT_EQ(terms.Bt_agree(1)->text(), QStringLiteral("キャンセル"));
    // Elements can also be found by object name, which is the array's name, an underscore and the
    // index.
    EXPECT_EQ(terms.findChild<QRadioButton*>(QStringLiteral("RB_Enable_0")), terms.RB_Enable(0));
    EXPECT_EQ(terms.findChild<QPushButton*>(QStringLiteral("Bt_agree_1")), terms.Bt_agree(1));
}

#include "test_small_windows.moc"
