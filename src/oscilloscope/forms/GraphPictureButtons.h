#pragma once
#include <QObject>
#include <QPixmap>
#include <QString>

class QLabel;

namespace velkari {

class FormGraph;
class GraphSession;

// A picture button of the graph window, 55 x 37: a dark grey field with a light grey frame and
// a two-line caption, white when ready and mid grey while it works.
QPixmap graphButtonPicture(const QString& firstLine, const QString& secondLine, bool busy);

// Gives the graph window's PIC_ScreenCopy and PIC_Snapshot their pictures and their clicks:
// a copy of the graph picture to the clipboard, and a numbered snapshot file.
class GraphPictureButtons : public QObject {
public:
    GraphPictureButtons(FormGraph& window, GraphSession& session);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void press(QLabel* button, const QPixmap& busy, const QPixmap& ready, void (GraphSession::*work)());

    FormGraph& window_;
    GraphSession& session_;
    QPixmap copyReady_, copyBusy_, snapReady_, snapBusy_;
};

} // namespace velkari
