/*
 * Checks the graph window around its canvas: the fixed layout, the picture its label shows, and
 * what closing discards. The tests draw through the form and then compare the label's pixmap with
 * the canvas pictures, so a drawing that never reaches the label fails.
 */
#include "GraphFixture.h"

#include "oscilloscope/GraphRaster.h"
#include "oscilloscope/forms/FormGraph.h"
#include "resources/ResourcePictures.h"

#include <QLabel>
#include <QPixmap>

using namespace velkari;
using namespace velkari::test;

namespace {

class FormGraphTest : public GraphTest {
protected:
    // Converts to RGB32 so that the pixmap's own format cannot decide the comparison with a canvas
    // picture.
    QImage onShow(const FormGraph& form) const
    {
        return form.PIC_Graph->pixmap().toImage().convertToFormat(QImage::Format_RGB32);
    }
};

} // namespace

TEST_F(FormGraphTest, WindowHasItsCaptionSizeAndPictureBoxes)
{
    FormGraph form(*device);
    EXPECT_EQ(form.windowTitle(), utf8("ヴェルカリ Ver1.50 　OscilloScope"));
    EXPECT_EQ(form.size(), QSize(622, 323));
    EXPECT_FALSE(form.isVisible()) << "the main window shows it";
    ASSERT_FALSE(form.windowIcon().isNull());
    EXPECT_EQ(form.windowIcon().pixmap(48).toImage(), programIcon().pixmap(48).toImage());
    struct Box {
        const char* name;
        QRect place;
    };
    for (const Box& box : {Box{"PIC_Graph", QRect(2, 2, 524, 320)}, Box{"PIC_ScreenCopy", QRect(545, 18, 55, 37)},
                           Box{"PIC_Snapshot", QRect(545, 73, 55, 37)}}) {
        const auto* label = form.findChild<QLabel*>(QString::fromLatin1(box.name));
        // Ends the test before a missing label would be dereferenced below.
        ASSERT_NE(label, nullptr) << box.name;
        EXPECT_EQ(label->geometry(), box.place) << box.name;
    }
}

TEST_F(FormGraphTest, PictureOnShowFollowsEveryDrawnStep)
{
    FormGraph form(*device);
    EXPECT_EQ(onShow(form), graph::blackLayer(QSize(524, 320))) << "nothing is drawn before the grid";
    form.draw_Graph_zero(*model, *device);
    EXPECT_EQ(onShow(form), form.canvas().PIC_Graph_BG2());
    device->BattVoltMaked = 12;
    form.draw_Graph(*model, *device, 100000);
    form.draw_Graph(*model, *device, 100100);
    // Both checks are needed: the label must follow the canvas, and the canvas must have moved on
    // from the bare grid.
    EXPECT_EQ(onShow(form), form.canvas().PIC_Graph());
    EXPECT_NE(onShow(form), form.canvas().PIC_Graph_BG2());
}

TEST_F(FormGraphTest, ClosingTheWindowDiscardsItsDrawings)
{
    FormGraph form(*device);
    form.show();
    form.draw_Graph_zero(*model, *device);
    // Raised by hand, so that the 0 expected below shows that closing lowered it.
    form.canvas().Trig_Snapshot_Flag = 1;
    form.close();
    const QImage black = graph::blackLayer(QSize(524, 320));
    EXPECT_EQ(form.canvas().PIC_Graph_BG2(), black);
    EXPECT_EQ(form.canvas().PIC_Graph(), black);
    EXPECT_EQ(onShow(form), black);
    EXPECT_EQ(form.canvas().Trig_Snapshot_Flag, 0);
    form.draw_Graph_zero(*model, *device);
    EXPECT_EQ(onShow(form), form.canvas().PIC_Graph_BG2()) << "the next grid drawing brings it back";
}
