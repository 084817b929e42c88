/*
 * Checks the context menu of the main view on two levels. First the entry table, the enabling rule
 * and the date stamp are tested as plain functions with made-up states and times. Then the menu
 * that Form1 builds is driven on its real view and the application's clipboard. The entries'
 * enabled states are renewed when the selection changes, on refresh() and when the menu opens, so
 * the tests do one of these before they look at an entry or run it. Clipboard and clock outlive a
 * single test, which is why the fixture clears the one before and restores the other after.
 */
#include "ShellTestSupport.h"
#include "platform/LocalTime.h"
#include "platform/widgets/RichTextView.h"
#include "shell/MainViewMenuRules.h"
#include "shell/TimeStamps.h"
#include "shell/forms/Form1.h"
#include "shell/forms/MainViewMenu.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

using namespace velkari;

namespace {

// The entries enabled in a state, by object name, separators left out.
QStringList enabledEntries(const MainViewSelectionState& state)
{
    // The names come out in table order, so the expected lists must keep that order too. mid(10)
    // drops the ten characters of the common prefix: menu_View_Ctrl_X becomes Ctrl_X.
    QStringList names;
    for (const MainViewEntryRow& row : mainViewEntries())
        if (row.kind != EntryKind::Separator && mainViewEntryEnabled(row.entry, state))
            names.append(QString::fromLatin1(row.objectName).mid(10));
    return names;
}

// One row of the enabling table. The state is given as the selection length, whether the view is
// empty, whether there is something to undo, and whether the clipboard has plain text.
struct EnablingCase {
    // Becomes part of the generated test name, so it may hold only letters, digits and
    // underscores.
    const char* name;
    MainViewSelectionState state;
    QStringList enabled;
};

// Copying everything, undo, paste and the date are absent: they are offered only while nothing is
// selected.
const QStringList kWithSelection = {QStringLiteral("Ctrl_X"),        QStringLiteral("Ctrl_C"),
                                    QStringLiteral("DEL"),           QStringLiteral("Text_Red"),
                                    QStringLiteral("Text_Blue"),     QStringLiteral("Text_Black"),
                                    QStringLiteral("Marker_Pink"),   QStringLiteral("Marker_Yellow"),
                                    QStringLiteral("Marker_black"),  QStringLiteral("Marker_white")};

class MainViewEnabling : public ::testing::TestWithParam<EnablingCase> {};

TEST_P(MainViewEnabling, EntriesFollowTheSelection)
{
    EXPECT_EQ(enabledEntries(GetParam().state), GetParam().enabled);
}

// Without a selection the other three values decide entry by entry: an empty view loses All_Copy,
// and clipboard text adds Ctrl_V. With a selection they have no influence, which is why the
// lengths 5 and 1 expect the same list although all other values that can differ do. Date depends
// on nothing but the missing selection.
INSTANTIATE_TEST_SUITE_P(
    Table, MainViewEnabling,
    ::testing::Values(
        EnablingCase{"EmptyViewNothingOnTheClipboard", {0, true, false, false}, {QStringLiteral("Date")}},
        EnablingCase{"EmptyViewPlainTextOnTheClipboard", {0, true, false, true},
                     {QStringLiteral("Ctrl_V"), QStringLiteral("Date")}},
        EnablingCase{"TextUndoAndClipboard", {0, false, true, true},
                     {QStringLiteral("All_Copy"), QStringLiteral("Ctrl_Z"), QStringLiteral("Ctrl_V"), QStringLiteral("Date")}},
        EnablingCase{"TextOnly", {0, false, false, false}, {QStringLiteral("All_Copy"), QStringLiteral("Date")}},
        EnablingCase{"SelectionWithEverythingElse", {5, false, true, true}, kWithSelection},
        EnablingCase{"SelectionWithNothingElse", {1, false, false, false}, kWithSelection}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MainViewEntries, SeventeenEntriesWithTheSystemsCaptionsShortcutsAndColours)
{
    const struct {
        const char* name;
        const char* caption;
        const char* shortcut;
        // Rows without a colour hold an invalid QColor. That is not equal to black, so the black
        // entries cannot be confused with entries that have none.
        QColor colour;
    } expected[] = {
        {"menu_View_All_Copy", "すべてコピー", "", {}},
        {"menu_View_Ctrl_Z", "元に戻す(&U)", "Ctrl+Z", {}},
        {"menu_View_line1", "", "", {}},
        {"menu_View_Ctrl_X", "切り取り(&T)", "Ctrl+X", {}},
        {"menu_View_Ctrl_C", "コピー(&C)", "Ctrl+C", {}},
        {"menu_View_Ctrl_V", "貼り付け(&P)", "Ctrl+V", {}},
        {"menu_View_DEL", "削除(&D)", "Del", {}},
        {"menu_View_line2", "", "", {}},
        {"menu_View_Text_Red", "赤字", "", QColor(255, 0, 0)},
        {"menu_View_Text_Blue", "青字", "", QColor(0, 0, 255)},
        {"menu_View_Text_Black", "黒字", "", QColor(0, 0, 0)},
        {"menu_View_Marker_Pink", "マーカー ピンク", "", QColor(255, 211, 248)},
        {"menu_View_Marker_Yellow", "マーカー 黄", "", QColor(255, 250, 163)},
        {"menu_View_Marker_black", "マーカー 黒", "", QColor(0, 0, 0)},
        {"menu_View_Marker_white", "マーカー 白", "", QColor(255, 255, 255)},
        {"menu_View_line3", "", "", {}},
        {"menu_View_Date", "日時を挿入", "", {}},
    };
    Form1 form;
    const QList<QAction*> actions = form.menu_View->actions();
    // Guards the indexing below, where the action, the expected row and the entry table share one
    // index.
    ASSERT_EQ(actions.size(), 17);
    for (int i = 0; i < 17; ++i) {
        EXPECT_EQ(actions[i]->objectName(), QString::fromLatin1(expected[i].name)) << i;
        // An empty caption marks a separator row in the table.
        EXPECT_EQ(actions[i]->isSeparator(), *expected[i].caption == 0) << expected[i].name;
        EXPECT_EQ(actions[i]->text(), QString::fromUtf8(expected[i].caption)) << expected[i].name;
        // An empty string gives an empty key sequence, which is also what an action without a
        // shortcut returns.
        EXPECT_EQ(actions[i]->shortcut(), QKeySequence(QString::fromLatin1(expected[i].shortcut))) << expected[i].name;
        EXPECT_EQ(mainViewEntries()[static_cast<std::size_t>(i)].colour, expected[i].colour) << expected[i].name;
    }
}

TEST(TimeStamps, InsertedDateIsYearMonthDayWeekdayHourMinuteAndABlank)
{
    // The order is year, month, weekday, day, hour, minute, second, millisecond, with the weekday
    // counted from Sunday as 0. Thus 2024, 12, 0, 29 is Sunday the 29th. Seconds are cut off and
    // not rounded: 23:59:59.999 stays 23:59.
    const struct {
        LocalTimeValue time;
        const char* stamp;
    } cases[] = {
        {{2025, 3, 1, 3, 9, 5, 7, 0}, "2025年03月03日(月) 09:05 "},
        {{2024, 12, 0, 29, 23, 59, 59, 999}, "2024年12月29日(日) 23:59 "},
        {{2026, 1, 6, 31, 0, 0, 0, 0}, "2026年01月31日(土) 00:00 "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(insertedDateStamp(c.time), QString::fromUtf8(c.stamp));
    // Only 0 to 6 are weekdays; the values just outside give an empty string instead of reading
    // beyond the names.
    EXPECT_EQ(japaneseWeekday(2), QStringLiteral("火"));
    EXPECT_EQ(japaneseWeekday(7), QString());
    EXPECT_EQ(japaneseWeekday(-1), QString());
}

// The menu as the main window builds it, driven on its view.
class MainViewMenuOnView : public ::testing::Test {
protected:
    // The form is already built at this point. Text left on the clipboard by an earlier test would
    // enable the paste entry, so it is removed first.
    void SetUp() override
    {
        QGuiApplication::clipboard()->clear();
        view = form.RTB_MainView;
    }
    // Runs after every test of the fixture, whether or not it set a clock, so a fixed time cannot
    // leak into the next one.
    void TearDown() override { LocalTime::setOverride({}); }

    QAction* entry(const char* name) const { return form.findChild<QAction*>(QString::fromLatin1(name)); }
    // Placing the cursor at from drops the old selection, and KeepAnchor extends a new one to the
    // second position. Equal values only move the caret. Positions count a line break as one
    // character, although text() returns it as two.
    void select(int from, int to)
    {
        QTextCursor cursor = view->textCursor();
        cursor.setPosition(from);
        cursor.setPosition(to, QTextCursor::KeepAnchor);
        view->setTextCursor(cursor);
    }
    // Requires the entry to be enabled, so a test can only do what a user could do in that state.
    // A failed assertion leaves this function but not the calling test.
    void run(const char* name)
    {
        QAction* action = entry(name);
        ASSERT_NE(action, nullptr) << name;
        ASSERT_TRUE(action->isEnabled()) << name;
        action->trigger();
    }

    Form1 form;
    RichTextView* view = nullptr;
};

TEST_F(MainViewMenuOnView, EmptyViewOffersTheDateAndPasteOnlyWithPlainTextOnTheClipboard)
{
    view->setText(QString());
    // Setting an empty text need not move the selection, so the states are renewed explicitly.
    form.mainViewMenu->refresh();
    EXPECT_FALSE(entry("menu_View_All_Copy")->isEnabled());
    EXPECT_FALSE(entry("menu_View_Ctrl_V")->isEnabled());
    EXPECT_TRUE(entry("menu_View_Date")->isEnabled());

    // RTF alone does not enable the paste.
    auto* rtfOnly = new QMimeData;
    rtfOnly->setData(RichTextView::rtfMimeTypes().first(), "{\\rtf1 x}");
    // The clipboard takes over the object and deletes it, so the test must not.
    QGuiApplication::clipboard()->setMimeData(rtfOnly);
    form.mainViewMenu->refresh();
    EXPECT_FALSE(entry("menu_View_Ctrl_V")->isEnabled());

    QGuiApplication::clipboard()->setText(QStringLiteral("x"));
    form.mainViewMenu->refresh();
    EXPECT_TRUE(entry("menu_View_Ctrl_V")->isEnabled());
}

TEST_F(MainViewMenuOnView, EnabledStatesChangeOnlyWhenTheSelectionChanges)
{
    view->setText(QStringLiteral("車両との通信を開始しました"));
    // Selecting turns the colours on and the whole-text copy off; the bare caret further down
    // turns both round.
    select(0, 2);
    EXPECT_TRUE(entry("menu_View_Text_Red")->isEnabled());
    EXPECT_FALSE(entry("menu_View_All_Copy")->isEnabled());
    select(3, 3);
    EXPECT_FALSE(entry("menu_View_Text_Red")->isEnabled());
    EXPECT_TRUE(entry("menu_View_All_Copy")->isEnabled());
    EXPECT_FALSE(entry("menu_View_Ctrl_V")->isEnabled());

    // Another program fills the clipboard: nothing changes until the selection moves.
    QGuiApplication::clipboard()->setText(QStringLiteral("よそのテキスト"));
    EXPECT_FALSE(entry("menu_View_Ctrl_V")->isEnabled());
    // Moving the caret from 3 to 4 without selecting anything already counts as a selection change
    // and brings the new clipboard content in.
    select(4, 4);
    EXPECT_TRUE(entry("menu_View_Ctrl_V")->isEnabled());
}

// Clipboard data that counts how often its formats are asked for.
class CountingMimeData : public QMimeData {
public:
    // Counts the question and then answers it as the base class would, so the menu sees ordinary
    // text data.
    bool hasFormat(const QString& mimeType) const override
    {
        ++asked;
        return QMimeData::hasFormat(mimeType);
    }
    // Mutable because hasFormat is const and still has to count.
    mutable int asked = 0;
};

TEST_F(MainViewMenuOnView, TheClipboardIsReadOnceAfterItChangesNotOnEveryCaretMove)
{
    view->setText(QStringLiteral("車両との通信を開始しました"));
    auto* data = new CountingMimeData;
    data->setText(QStringLiteral("よそのテキスト"));
    QGuiApplication::clipboard()->setMimeData(data);
    // Handing the data over may itself ask for formats, so counting starts afterwards. The pointer
    // stays valid while the clipboard holds the object.
    data->asked = 0;
    // Positions 0 to 9 give at least nine real moves, so reading the clipboard on each of them
    // would far exceed the limit of two.
    for (int position = 0; position < 10; ++position)
        select(position, position);
    EXPECT_TRUE(entry("menu_View_Ctrl_V")->isEnabled());
    EXPECT_LE(data->asked, 2) << "one read for the one change, not one per caret move";
}

TEST_F(MainViewMenuOnView, OpeningTheMenuTakesTheClipboardAsItIsNow)
{
    view->setText(QStringLiteral("車両との通信を開始しました"));
    // This renews the states while the clipboard is still empty, which gives the disabled entry
    // the test starts from.
    select(1, 1);
    ASSERT_FALSE(entry("menu_View_Ctrl_V")->isEnabled());
    QGuiApplication::clipboard()->setText(QStringLiteral("よそのテキスト"));
    QMenu* menu = form.mainViewMenu->menu();
    // popup() returns at once, while exec() would wait for the user. The selection has not
    // changed, so only the opening can have renewed the entry.
    menu->popup(QPoint(0, 0));
    EXPECT_TRUE(entry("menu_View_Ctrl_V")->isEnabled());
    menu->hide();
    QGuiApplication::clipboard()->clear();
    menu->popup(QPoint(0, 0));
    EXPECT_FALSE(entry("menu_View_Ctrl_V")->isEnabled());
    menu->hide();
}

TEST_F(MainViewMenuOnView, CutLeavesBothFormatsOnTheClipboardAndPastingPutsTheTextBack)
{
    view->setText(QStringLiteral("異常ダイアグはありません"));
    // Four of the six characters that are cut become red. The paste must therefore bring back red
    // at position 0 and no colour at position 5, which shows that the formatting is kept per
    // character and not spread over the whole piece.
    select(0, 4);
    run("menu_View_Text_Red");
    select(0, 6);
    run("menu_View_Ctrl_X");
    EXPECT_EQ(view->text(), QStringLiteral("はありません"));
    EXPECT_FALSE(view->textCursor().hasSelection());
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    EXPECT_EQ(data->text(), QStringLiteral("異常ダイアグ"));
    EXPECT_FALSE(RichTextView::rtfOf(data).isEmpty());
    // No refresh() is needed: the cut removes the selection, and that change renews the states.
    EXPECT_TRUE(entry("menu_View_Ctrl_V")->isEnabled());

    run("menu_View_Ctrl_V");
    EXPECT_EQ(view->text(), QStringLiteral("異常ダイアグはありません"));
    EXPECT_EQ(test::foregroundAt(*view->document(), 0), QColor(255, 0, 0)) << "the cut text keeps its colour";
    EXPECT_FALSE(test::foregroundAt(*view->document(), 5).isValid());
}

TEST_F(MainViewMenuOnView, PastingRichTextFromTheClipboardInsertsItsContent)
{
    // A separate view produces the RTF, so the pasted formatting cannot come from the view under
    // test.
    RichTextView source;
    source.setText(QStringLiteral("黄色の行"));
    source.selectAll();
    source.setSelectionBackColor(QColor(255, 250, 163));
    auto* data = new QMimeData;
    data->setData(RichTextView::rtfMimeTypes().first(), source.textRtf());
    // The plain text is what enables the paste entry; the marker colour checked below can only
    // come from the RTF.
    data->setText(source.text());
    QGuiApplication::clipboard()->setMimeData(data);

    view->setText(QStringLiteral("ab"));
    // The caret stands between a and b, so the first pasted character lands at position 1, where
    // the marker is looked for.
    select(1, 1);
    run("menu_View_Ctrl_V");
    EXPECT_EQ(view->text(), QStringLiteral("a黄色の行b"));
    EXPECT_EQ(test::backgroundAt(*view->document(), 1), QColor(255, 250, 163));
    // RTF source inserted as plain text would show its control words.
    EXPECT_FALSE(view->text().contains(QStringLiteral("rtf")));
}

TEST_F(MainViewMenuOnView, ColoursAndMarkersApplyToTheSelection)
{
    const struct {
        const char* entry;
        bool marker;
        QColor colour;
    } cases[] = {
        {"menu_View_Text_Red", false, QColor(255, 0, 0)},       {"menu_View_Text_Blue", false, QColor(0, 0, 255)},
        {"menu_View_Text_Black", false, QColor(0, 0, 0)},       {"menu_View_Marker_Pink", true, QColor(255, 211, 248)},
        {"menu_View_Marker_Yellow", true, QColor(255, 250, 163)}, {"menu_View_Marker_black", true, QColor(0, 0, 0)},
        {"menu_View_Marker_white", true, QColor(255, 255, 255)},
    };
    for (const auto& c : cases) {
        // Setting the text again gives every case an unformatted start. Positions 1 to 3 cover the
        // two middle characters, so position 1 must have the colour and position 0 must have none.
        view->setText(QStringLiteral("前選択後"));
        select(1, 3);
        run(c.entry);
        // Markers change the background and the other entries the text colour, so the flag picks
        // which of the two is read.
        const QColor got = c.marker ? test::backgroundAt(*view->document(), 1) : test::foregroundAt(*view->document(), 1);
        EXPECT_EQ(got, c.colour) << c.entry;
        EXPECT_FALSE((c.marker ? test::backgroundAt(*view->document(), 0) : test::foregroundAt(*view->document(), 0)).isValid())
            << c.entry << ": only the selection";
    }
    // Black on black is unreadable; the white marker gives the background back.
    view->setText(QStringLiteral("文字"));
    select(0, 2);
    run("menu_View_Text_Black");
    run("menu_View_Marker_black");
    EXPECT_EQ(test::foregroundAt(*view->document(), 0), test::backgroundAt(*view->document(), 0));
    run("menu_View_Marker_white");
    EXPECT_EQ(test::backgroundAt(*view->document(), 0), QColor(255, 255, 255));
}

TEST_F(MainViewMenuOnView, DateIsInsertedAtTheCaret)
{
    LocalTime::setOverride([] { return LocalTimeValue{2025, 3, 1, 3, 9, 5, 0, 0}; });
    view->setText(QStringLiteral("メモ："));
    // The text has three characters, so the caret is at its end and the stamp follows it.
    select(3, 3);
    run("menu_View_Date");
    EXPECT_EQ(view->text(), QStringLiteral("メモ：2025年03月03日(月) 09:05 "));
}

TEST_F(MainViewMenuOnView, AllCopyDeleteAndUndo)
{
    view->setText(QStringLiteral("一行目\r\n二行目"));
    select(0, 0);
    // The entry needs an empty selection and still copies the whole text, in both formats.
    run("menu_View_All_Copy");
    EXPECT_EQ(QGuiApplication::clipboard()->mimeData()->text(), QStringLiteral("一行目\r\n二行目"));
    RichTextView back;
    ASSERT_TRUE(back.setTextRtf(RichTextView::rtfOf(QGuiApplication::clipboard()->mimeData())));
    EXPECT_EQ(back.text(), view->text());

    EXPECT_FALSE(entry("menu_View_Ctrl_Z")->isEnabled()) << "nothing to undo after the text was set";
    // Three characters and the line break make four positions, so the whole first line goes and
    // the second moves up.
    select(0, 4);
    run("menu_View_DEL");
    EXPECT_EQ(view->text(), QStringLiteral("二行目"));
    EXPECT_TRUE(entry("menu_View_Ctrl_Z")->isEnabled());
    // A single undo brings back the text and its line break together.
    run("menu_View_Ctrl_Z");
    EXPECT_EQ(view->text(), QStringLiteral("一行目\r\n二行目"));
}

TEST_F(MainViewMenuOnView, RightClickOpensTheMenu)
{
    // The view has to be on screen for the menu to open over it.
    form.show();
    QApplication::processEvents();
    // The signal is sent directly in place of a mouse click. The next line is reached with the
    // menu still open, so the handler must not wait for it to close.
    emit view->customContextMenuRequested(QPoint(10, 10));
    EXPECT_TRUE(form.menu_View->isVisible());
    form.menu_View->hide();
}

} // namespace
