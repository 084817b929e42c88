/*
 * Hosts the graph picture in a fixed-size window and passes the drawing calls on to its canvas.
 * The canvas reports a changed picture through a callback, which copies it into the label, so the
 * drawing methods need no refresh of their own. Closing unloads the canvas and loads caption and
 * picture again for the next showing.
 */
#include "oscilloscope/forms/FormGraph.h"

#include "core/ELM327_Info.h"
#include "platform/widgets/WindowPlacement.h"
#include "resources/ResourcePictures.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPalette>
#include <QPixmap>

namespace velkari {
namespace {

QLabel* pictureBox(QWidget* parent, const char* name, QRect place)
{
    auto* box = new QLabel(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(place);
    return box;
}

} // namespace

// No child of its owner: the owner disabled while a settings window is open leaves this one working.
FormGraph::FormGraph(const ELM327_Info& device, QWidget* owner)
    : QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                         Qt::MSWindowsFixedSizeDialogHint),
      device_(device),
      owner_(owner)
{
    setObjectName(QStringLiteral("FormGraph"));
    setWindowIcon(programIcon());
    setFixedSize(622, 323);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor(32, 32, 32));
    setPalette(colours);
    setAutoFillBackground(true);

    PIC_Snapshot = pictureBox(this, "PIC_Snapshot", QRect(545, 73, 55, 37));
    PIC_ScreenCopy = pictureBox(this, "PIC_ScreenCopy", QRect(545, 18, 55, 37));
    PIC_Graph = pictureBox(this, "PIC_Graph", QRect(QPoint(2, 2), GraphCanvas::DesignPictureSize));
    // Set before the first draw call can arrive; without it the label would keep the picture
    // Form_Load put there.
    canvas_.pictureChanged = [this] { showPicture(); };
    Form_Load();
}

void FormGraph::Form_Load()
{
    setWindowTitle(device_.Application_title + QStringLiteral(" 　OscilloScope"));
    showPicture();
}

void FormGraph::showPicture()
{
    // The label holds its own pixmap, so later drawing on the canvas stays unseen until this runs
    // again.
    PIC_Graph->setPixmap(QPixmap::fromImage(canvas_.PIC_Graph()));
}

void FormGraph::draw_Graph_zero(Oscilloscope& OscilloDB, const ELM327_Info& device)
{
    canvas_.draw_Graph_zero(OscilloDB, device);
}

void FormGraph::draw_Graph(Oscilloscope& OscilloDB, const ELM327_Info& device, double vn_time)
{
    canvas_.draw_Graph(OscilloDB, device, vn_time);
}

void FormGraph::draw_trig_Graph(Oscilloscope& OscilloDB, const ELM327_Info& device, double vn_time)
{
    canvas_.draw_trig_Graph(OscilloDB, device, vn_time);
}

void FormGraph::showEvent(QShowEvent* event)
{
    // Centred on its owner the first time it appears, or once the owner has been placed.
    if (!placed_) {
        // Set once, so showing the window again does not centre it again.
        placed_ = true;
        centreOnOwnerOncePlaced(this, owner_);
    }
    QWidget::showEvent(event);
}

void FormGraph::closeEvent(QCloseEvent* event)
{
    // Unload comes first because Form_Load then shows whatever picture the canvas holds
    // afterwards.
    canvas_.unload();
    Form_Load();
    QWidget::closeEvent(event);
}

} // namespace velkari
