/*
 * Draws the program's pictures with QPainter at run time instead of loading image files. The
 * numbered ones are rows of a table that pairs a number with a drawing function; LoadResPicture
 * runs that function on the first request and answers later ones from a hash. The banner, the
 * notice and the OK button stand outside the table and are drawn again on each call. Pixmaps need
 * a running QGuiApplication, and the hash has no lock, so the calls belong on the window thread.
 */
#include "ResourcePictures.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>

#include <functional>
#include <vector>

namespace velkari {
namespace {

const QColor kGrey(150, 150, 150);
const QColor kDarkGrey(90, 90, 90);
const QColor kInjectorBlue(40, 90, 170);
const QColor kWarningYellow(250, 200, 0);

// The size is in points, so the pixels a text takes depend on the screen's resolution, while most
// canvases here have a fixed pixel size.
QFont pictureFont(qreal points, bool bold = false)
{
    QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// A new QPixmap holds undefined pixels, so the fill is needed even for a transparent canvas.
QPixmap canvas(int width, int height, const QColor& fill = Qt::transparent)
{
    QPixmap pixmap(width, height);
    pixmap.fill(fill);
    return pixmap;
}

// Battery outline with a charge bar of the given share and colour; crossed out when asked.
QPixmap battery(const QColor& outline, const QColor& charge, qreal share, bool crossed)
{
    QPixmap p = canvas(44, 28);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    const QRectF body(3, 5, 34, 18);
    g.setPen(QPen(outline, 2));
    g.setBrush(Qt::white);
    g.drawRoundedRect(body, 3, 3);
    g.setBrush(outline);
    g.drawRect(QRectF(37, 10, 4, 8));
    // The share runs from 0 to 1. The full bar of 28 reaches from x 6 to 34 and keeps 3 pixels
    // clear of the body's edges; a share of 0.3 is 8.4 wide.
    if (share > 0) {
        g.setPen(Qt::NoPen);
        g.setBrush(charge);
        g.drawRect(QRectF(6, 8, 28 * share, 12));
    }
    // Drawn last, so that the cross lies over both the outline and the charge.
    if (crossed) {
        g.setPen(QPen(QColor(220, 0, 0), 3));
        g.drawLine(QPointF(6, 2), QPointF(38, 26));
        g.drawLine(QPointF(38, 2), QPointF(6, 26));
    }
    return p;
}

void drawLoopArrow(QPainter& g, const QPointF& centre, qreal radius, const QColor& colour)
{
    g.setPen(QPen(colour, 2));
    g.setBrush(Qt::NoBrush);
    const QRectF box(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius);
    // Qt counts angles in sixteenths of a degree, anticlockwise from three o'clock. The arc starts
    // at the top and runs 270 degrees by way of the left and the bottom, leaving the top right
    // quarter open and ending at the right, where the arrowhead is put.
    g.drawArc(box, 90 * 16, 270 * 16);
    g.setBrush(colour);
    g.setPen(Qt::NoPen);
    const QPointF tip(centre.x() + radius, centre.y());
    g.drawPolygon(QPolygonF({tip + QPointF(-4, -3), tip + QPointF(4, -3), tip + QPointF(0, 3)}));
}

// All positions follow from the box, so one routine serves signs of 14 x 12 as well as 52 x 46. In
// the notice's box, with its top at 14 and a height of 46, the stroke runs from y 30.1 to 46.2 and
// the dot sits at 53.1.
void drawWarningSign(QPainter& g, const QRectF& box)
{
    g.setPen(QPen(Qt::black, 1));
    g.setBrush(kWarningYellow);
    g.drawPolygon(QPolygonF({QPointF(box.center().x(), box.top()), box.bottomRight(), box.bottomLeft()}));
    g.setPen(QPen(Qt::black, 2));
    const qreal x = box.center().x();
    g.drawLine(QPointF(x, box.top() + box.height() * 0.35), QPointF(x, box.top() + box.height() * 0.7));
    g.drawPoint(QPointF(x, box.top() + box.height() * 0.85));
}

void drawStraightArrows(QPainter& g, const QRectF& box, const QColor& colour)
{
    g.setPen(QPen(colour, 2));
    // One arrow lies 3 pixels inside the top of the box and one 3 pixels inside the bottom. For a
    // box from x 24 to 44 the tips are at 41 and the barbs reach back to 37.
    for (const qreal y : {box.top() + 3, box.bottom() - 3}) {
        g.drawLine(QPointF(box.left(), y), QPointF(box.right() - 3, y));
        g.drawLine(QPointF(box.right() - 3, y), QPointF(box.right() - 7, y - 3));
        g.drawLine(QPointF(box.right() - 3, y), QPointF(box.right() - 7, y + 3));
    }
}

// Bit flags to be joined with |, so a further mark needs the next free bit, 8. Plain is the
// absence of marks.
enum InjectorMark { Plain = 0, Loop = 1, Arrows = 2, Warning = 4 };

// Fuel injector with its spray; marks tell the fuel-system state.
QPixmap injector(const QColor& colour, int marks)
{
    QPixmap p = canvas(48, 32);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(colour.darker(130), 1));
    g.setBrush(colour);
    g.drawRoundedRect(QRectF(6, 2, 10, 16), 2, 2);   // body
    g.drawRect(QRectF(8, 18, 6, 5));                 // nozzle
    g.drawRect(QRectF(3, 6, 3, 4));                  // connector
    QColor spray = colour.lighter(150);
    spray.setAlpha(180);
    g.setPen(Qt::NoPen);
    g.setBrush(spray);
    // The spray begins at y 23, where the nozzle ends (18 + 5), and widens from 2 to 16 pixels.
    g.drawPolygon(QPolygonF({QPointF(10, 23), QPointF(12, 23), QPointF(19, 31), QPointF(3, 31)}));
    if (marks & Loop)
        drawLoopArrow(g, QPointF(34, 11), 7, QColor(0, 140, 60));
    if (marks & Arrows)
        drawStraightArrows(g, QRectF(24, 6, 20, 14), QColor(0, 140, 60));
    // The loop arrow takes up y 4 to 18, so beside it the sign shrinks and moves down to y 19.
    // Without the loop it uses the larger box, which overlaps the straight arrows; the table has
    // no picture with both.
    if (marks & Warning)
        drawWarningSign(g, (marks & Loop) ? QRectF(24, 19, 14, 12) : QRectF(26, 8, 18, 16));
    return p;
}

// Engine outline of the malfunction lamp.
QPixmap engineLamp(const QColor& colour)
{
    QPixmap p = canvas(48, 32);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    QPainterPath engine;
    engine.moveTo(8, 12);
    engine.lineTo(14, 12);
    engine.lineTo(14, 8);
    engine.lineTo(30, 8);
    engine.lineTo(30, 12);
    engine.lineTo(36, 12);
    engine.lineTo(36, 10);
    engine.lineTo(42, 10);
    engine.lineTo(42, 26);
    engine.lineTo(36, 26);
    engine.lineTo(36, 24);
    engine.lineTo(14, 24);
    engine.lineTo(10, 20);
    engine.lineTo(6, 20);
    engine.lineTo(6, 14);
    // Joins the last point (6, 14) to the start (8, 12). The outline stays hollow, because the
    // path is drawn without a brush.
    engine.closeSubpath();
    g.setPen(QPen(colour, 2));
    g.setBrush(Qt::NoBrush);
    g.drawPath(engine);
    // The stem and the bar on top are open lines and so are drawn apart from the closed path.
    g.drawLine(QPointF(18, 8), QPointF(18, 4));
    g.drawLine(QPointF(14, 4), QPointF(26, 4));
    return p;
}

QPixmap buttonFace(int width, int height, const QString& label, bool greyed)
{
    QPixmap p = canvas(width, height);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(greyed ? kGrey : kDarkGrey, 1));
    g.setBrush(greyed ? QColor(225, 225, 225) : QColor(245, 245, 245));
    // The half-pixel offset centres the 1-pixel pen on whole pixels: a face 80 wide is outlined
    // from 0.5 to 79.5, which keeps the edge sharp and inside the canvas.
    g.drawRoundedRect(QRectF(0.5, 0.5, width - 1, height - 1), 4, 4);
    g.setPen(QPen(Qt::white, 1));
    g.drawLine(QPointF(3, 2), QPointF(width - 4, 2));
    if (!label.isEmpty()) {
        g.setFont(pictureFont(8, true));
        g.setPen(greyed ? kGrey : Qt::black);
        g.drawText(QRect(0, 0, width, height), Qt::AlignCenter, label);
    }
    return p;
}

QPixmap helpMark()
{
    QPixmap p = canvas(20, 20, QColor(220, 30, 30));
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(Qt::white);
    g.setFont(pictureFont(11, true));
    g.drawText(QRect(0, 0, 20, 20), Qt::AlignCenter, QStringLiteral("?"));
    return p;
}

QPixmap folder()
{
    QPixmap p = canvas(32, 26);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(QColor(170, 120, 0), 1));
    g.setBrush(QColor(250, 205, 80));
    g.drawPolygon(QPolygonF({QPointF(2, 5), QPointF(11, 5), QPointF(14, 8), QPointF(30, 8), QPointF(30, 24),
                             QPointF(2, 24)}));
    // The front goes over the lower part of the back, leaving the tab and a strip above y 11 in
    // the darker shade.
    g.setBrush(QColor(255, 225, 120));
    g.drawRect(QRectF(2, 11, 28, 13));
    return p;
}

QPixmap dropHint()
{
    const QString text = QStringLiteral("ここに保存先フォルダをドラッグ＆ドロップ");
    const QFont font = pictureFont(9, true);
    // Measured with the same font that draws the text, so the picture is as wide as the text plus
    // 4 pixels on each side. Its width therefore varies with the installed fonts.
    const int width = QFontMetrics(font).horizontalAdvance(text) + 8;
    QPixmap p = canvas(width, 18);
    QPainter g(&p);
    g.setFont(font);
    g.setPen(QColor(220, 0, 0));
    g.drawText(QRect(0, 0, width, 18), Qt::AlignCenter, text);
    return p;
}

// Holds a function rather than a pixmap, so building the table draws nothing.
struct PictureRow {
    int number;
    std::function<QPixmap()> draw;
};

// Keep the rows in rising order, since resourcePictureNumbers returns them as they stand, and give
// each number once: LoadResPicture stops at the first match.
const std::vector<PictureRow>& pictureTable()
{
    static const std::vector<PictureRow> rows = {
        {101, [] { return battery(kDarkGrey, Qt::transparent, 0, true); }},
        {102, [] { return battery(kDarkGrey, QColor(255, 140, 0), 0.3, false); }},
        {103, [] { return battery(kDarkGrey, QColor(0, 170, 60), 1.0, false); }},
        {104, [] { return battery(kDarkGrey, QColor(220, 0, 0), 1.0, false); }},
        {105, [] { return battery(kGrey, QColor(200, 200, 200), 1.0, false); }},
        {120, [] { return injector(kGrey, Plain); }},
        {121, [] { return injector(kInjectorBlue, Plain); }},
        {122, [] { return injector(kInjectorBlue, Loop); }},
        {123, [] { return injector(kInjectorBlue, Arrows); }},
        {124, [] { return injector(kInjectorBlue, Warning); }},
        {125, [] { return injector(kInjectorBlue, Warning | Loop); }},
        {130, [] { return engineLamp(kGrey); }},
        {131, [] { return engineLamp(Qt::black); }},
        {132, [] { return engineLamp(QColor(230, 0, 0)); }},
        {201, [] { return buttonFace(80, 24, QString(), false); }},
        {202, [] { return helpMark(); }},
        {203, [] { return folder(); }},
        {204, [] { return dropHint(); }},
        {210, [] { return buttonFace(80, 22, QStringLiteral("Screen Copy"), false); }},
        {211, [] { return buttonFace(80, 22, QStringLiteral("Screen Copy"), true); }},
        {212, [] { return buttonFace(80, 22, QStringLiteral("Snap Shot"), false); }},
        {213, [] { return buttonFace(80, 22, QStringLiteral("Snap Shot"), true); }},
    };
    return rows;
}

} // namespace

QPixmap LoadResPicture(int number)
{
    static QHash<int, QPixmap> drawn;
    // A QPixmap shares its data when copied, so answering from the hash is cheap, and a caller
    // painting on its copy does not change the stored picture.
    if (const auto it = drawn.constFind(number); it != drawn.constEnd())
        return *it;
    for (const PictureRow& row : pictureTable()) {
        if (row.number == number)
            return *drawn.insert(number, row.draw());
    }
    // An unknown number is not remembered, so each request for it walks the table again.
    return {};
}

QList<int> resourcePictureNumbers()
{
    QList<int> numbers;
    for (const PictureRow& row : pictureTable())
        numbers.append(row.number);
    return numbers;
}

QPixmap bannerPicture()
{
    QPixmap p = canvas(232, 30, QColor(0, 0, 96));
    QPainter g(&p);
    g.setRenderHint(QPainter::TextAntialiasing);
    g.setPen(Qt::white);
    QFont name(QStringLiteral("DejaVu Sans"));
    // Pixel sizes keep the lettering in proportion to the fixed 232 x 30 canvas whatever the
    // screen's resolution.
    name.setPixelSize(20);
    name.setBold(true);
    g.setFont(name);
    g.drawText(QRect(6, 0, 110, 30), Qt::AlignVCenter | Qt::AlignLeft, QStringLiteral("Velkari"));
    QFont subtitle(QStringLiteral("DejaVu Sans"));
    subtitle.setPixelSize(8);
    g.setFont(subtitle);
    g.setPen(QColor(190, 200, 255));
    g.drawText(QRect(112, 2, 116, 26), Qt::AlignVCenter | Qt::AlignLeft | Qt::TextWordWrap,
               QStringLiteral("OBD2 Diagnostic Trouble Code Scan Tool"));
    return p;
}

QPixmap noticePicture()
{
    QPixmap p = canvas(503, 88, Qt::white);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    drawWarningSign(g, QRectF(10, 14, 52, 46));
    g.setPen(QColor(200, 0, 0));
    g.setFont(pictureFont(11, true));
    // The text column starts at 72, 10 pixels right of the sign's box (10 + 52), and ends at 498,
    // 5 short of the edge.
    g.drawText(QRect(72, 4, 426, 20), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("エンジンをかけるときは、必ず換気をしてください"));
    g.setPen(Qt::black);
    g.setFont(pictureFont(9));
    g.drawText(QRect(72, 26, 426, 60), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
               QStringLiteral("排気ガスには一酸化炭素、未燃焼の炭化水素、窒素酸化物が含まれています。"
                              "一酸化炭素中毒は頭痛、めまい、吐き気、意識障害を起こし、死に至ることがあります。"
                              "二酸化窒素は重い呼吸器の病気の原因となることがあります。"));
    return p;
}

QPixmap okButtonPicture()
{
    return buttonFace(80, 24, QStringLiteral("OK"), false);
}

QIcon programIcon()
{
    const QPixmap lamp = LoadResPicture(132);
    // The lamp is 48 x 32, so the square is 48 x 48 and the lamp is drawn at y (48 - 32) / 2 = 8,
    // with transparent bands above and below.
    QPixmap square = canvas(lamp.width(), lamp.width());
    QPainter g(&square);
    g.drawPixmap(0, (square.height() - lamp.height()) / 2, lamp);
    // Painting ends before the pixmap is passed on to the icon.
    g.end();
    return QIcon(square);
}

} // namespace velkari
