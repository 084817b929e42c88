#pragma once
#include "oscilloscope/GraphCanvas.h"

#include <QPointer>
#include <QWidget>

class QLabel;

namespace velkari {

class ELM327_Info;
class Oscilloscope;

// The graph window: the graph picture and its two picture buttons beside it. It is created
// hidden; the main window shows it and calls draw_Graph_zero, and its tick runs the graph steps.
class FormGraph : public QWidget {
    Q_OBJECT
public:
    // The caption begins with the device model's title; it opens centred on the owner.
    explicit FormGraph(const ELM327_Info& device, QWidget* owner = nullptr);

    void draw_Graph_zero(Oscilloscope& OscilloDB, const ELM327_Info& device);
    void draw_Graph(Oscilloscope& OscilloDB, const ELM327_Info& device, double vn_time);
    void draw_trig_Graph(Oscilloscope& OscilloDB, const ELM327_Info& device, double vn_time);

    GraphCanvas& canvas() { return canvas_; }
    const GraphCanvas& canvas() const { return canvas_; }

    QLabel* PIC_Graph = nullptr;
    QLabel* PIC_ScreenCopy = nullptr;
    QLabel* PIC_Snapshot = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void Form_Load();
    void showPicture();

    const ELM327_Info& device_;
    QPointer<QWidget> owner_;
    GraphCanvas canvas_;
    bool placed_ = false;
};

} // namespace velkari
