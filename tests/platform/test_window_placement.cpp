/*
 * Checks the arithmetic that keeps a window frame inside the available screen area, then the same
 * rule on real message boxes. The first test uses fixed rectangles and needs no window. The
 * fixture switches message boxes to real dialogs, and a timer measures and answers each box while
 * show() is still waiting.
 */
#include "platform/MessageBox.h"
#include "platform/widgets/MessageBoxDialog.h"
#include "platform/widgets/WindowPlacement.h"

#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <gtest/gtest.h>

using namespace velkari;

TEST(WindowPlacement, AFrameIsMovedWholeIntoTheAvailableArea)
{
    const QRect area(0, 0, 1366, 728); // a 1366 x 768 laptop less a 40-pixel panel
    // Only the position may change. For the frame off the right and bottom it becomes 1366 - 400 =
    // 966 and 728 - 300 = 428. For the frame that is too tall, 728 - 900 is negative, so the top
    // edge wins and y is 0.
    const struct {
        QRect frame;
        QPoint kept;
    } cases[] = {
        {QRect(100, 100, 400, 300), QPoint(100, 100)},    // inside already
        {QRect(-123, 200, 628, 346), QPoint(0, 200)},     // off the left edge
        {QRect(1200, 600, 400, 300), QPoint(966, 428)},   // off the right and bottom
        {QRect(500, -40, 400, 300), QPoint(500, 0)},      // above the top
        {QRect(300, 100, 680, 900), QPoint(300, 0)},      // taller than the area: its top stays inside
    };
    for (const auto& c : cases) {
        const QRect kept = keptInside(c.frame, area);
        EXPECT_EQ(kept.topLeft(), c.kept) << c.frame.x() << "," << c.frame.y();
        EXPECT_EQ(kept.size(), c.frame.size()) << "moved, not resized";
    }
    // The margins are left, top, right and bottom: 1366 - 1 - 1 = 1364 wide and 728 - 23 - 1 = 704
    // high.
    EXPECT_EQ(roomForClient(area, QMargins(1, 23, 1, 1)), QSize(1364, 704));
}

namespace {

// The box the presenter puts up, measured while it is open, then answered.
QRect boxShownFor(QWidget* parent)
{
    QRect shown;
    // Queued before show() blocks, so it runs in the dialog's own loop. If no box is open the
    // rectangle stays invalid, which the caller checks.
    QTimer::singleShot(0, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = box->frameGeometry();
            box->accept();
        }
    });
    MessageBox::show(QStringLiteral("保存しました"), MessageBox::OkOnly, QStringLiteral("Velkari"), parent);
    return shown;
}

class ShownBoxes : public ::testing::Test {
protected:
    void SetUp() override
    {
        showMessageBoxesAsDialogs();
        MessageBox::setScripted(false);
    }
    // The mode and the presenter are static, so without this reset later tests would open real
    // boxes and wait for a user.
    void TearDown() override
    {
        MessageBox::setScripted(true);
        MessageBox::setPresenter({});
    }
};

} // namespace

TEST_F(ShownBoxes, ABoxStandsOverItsWindowAndInsideTheScreen)
{
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget window;
    window.setGeometry(area.left() + 100, area.top() + 150, 400, 300);
    window.show();
    QApplication::processEvents();

    // Without a parent, the box must find the active window by itself.
    for (QWidget* given : {&window, static_cast<QWidget*>(nullptr)}) {
        QApplication::setActiveWindow(&window);
        const QRect box = boxShownFor(given);
        ASSERT_TRUE(box.isValid()) << (given ? "given its window" : "the active window");
        // Two pixels allow for rounding when odd and even sizes are centred on each other.
        EXPECT_LE((box.center() - window.frameGeometry().center()).manhattanLength(), 2)
            << (given ? "given its window" : "the active window");
    }

    // At this spot the window's centre lies beyond the corner of the screen, so a box merely
    // centred on it would be partly outside.
    window.move(area.right() - 150, area.bottom() - 60);
    QApplication::processEvents();
    EXPECT_TRUE(area.contains(boxShownFor(&window))) << "a window at the screen's corner";
}
