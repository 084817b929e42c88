/*
 * Checks the two picture buttons beside the graph by sending them mouse events and looking at the
 * results in the program folder and on the clipboard. The fixture's fixed time makes the
 * snapshot's file name predictable.
 */
#include "GraphFileProbes.h"
#include "GraphFixture.h"
#include "oscilloscope/GraphSession.h"
#include "oscilloscope/forms/FormGraph.h"
#include "oscilloscope/forms/GraphPictureButtons.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>

using namespace velkari;
using namespace velkari::test;

namespace {

// The events go straight to the label and are handled before sendEvent returns, so results can be
// checked at once. No button is held any more at the release, hence NoButton.
void click(QLabel* button, Qt::MouseButton which = Qt::LeftButton)
{
    const QPointF inside(10, 10);
    QMouseEvent press(QEvent::MouseButtonPress, inside, button->mapToGlobal(inside), which, which, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, inside, button->mapToGlobal(inside), which, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(button, &press);
    QCoreApplication::sendEvent(button, &release);
}

class GraphPictureButtonsTest : public GraphTest {};

} // namespace

TEST_F(GraphPictureButtonsTest, TheButtonsCopyAndSaveTheGraphPicture)
{
    FormGraph window(*device);
    window.draw_Graph_zero(*model, *device);
    GraphSession session(window.canvas(), *model);
    // Declared last, so it is destroyed before the window and session it was given.
    GraphPictureButtons buttons(window, session);

    const QImage ready = graphButtonPicture(QStringLiteral("Snap"), QStringLiteral("Shot"), false).toImage();
    EXPECT_EQ(window.PIC_Snapshot->size(), QSize(55, 37));
    EXPECT_EQ(ready.pixelColor(20, 1), QColor(64, 64, 64));
    EXPECT_EQ(ready.pixelColor(0, 0), QColor(192, 192, 192));
    // The pressed picture must differ, or the later check that the button returned to its ready
    // look would prove nothing.
    EXPECT_NE(ready, graphButtonPicture(QStringLiteral("Snap"), QStringLiteral("Shot"), true).toImage());

    click(window.PIC_Snapshot, Qt::RightButton);
    EXPECT_TRUE(filesIn(folder(), QStringLiteral("*.bmp")).isEmpty());
    click(window.PIC_Snapshot);
    EXPECT_EQ(filesIn(folder(), QStringLiteral("*.bmp")), QStringList{QStringLiteral("Os24010209-001.bmp")});
    EXPECT_EQ(QImage(fileInFolder(QStringLiteral("Os24010209-001.bmp"))).convertToFormat(QImage::Format_RGB32),
              window.canvas().PIC_Graph().convertToFormat(QImage::Format_RGB32));
    EXPECT_EQ(window.PIC_Snapshot->pixmap().toImage(), ready);

    // Emptied first, so that an image found afterwards can only come from the click.
    QGuiApplication::clipboard()->clear();
    click(window.PIC_ScreenCopy);
    EXPECT_EQ(QGuiApplication::clipboard()->image().convertToFormat(QImage::Format_RGB32),
              window.canvas().PIC_Graph().convertToFormat(QImage::Format_RGB32));
    // Still one file: copying to the clipboard saves no picture.
    EXPECT_EQ(filesIn(folder(), QStringLiteral("*.bmp")).size(), 1);
}
