#include "SystemFonts.h"

#include <QFont>
#include <QGuiApplication>
#include <QString>

#include <array>

namespace velkari {
namespace {

const QString Proportional = QStringLiteral("IPAPGothic");
const QString Fixed = QStringLiteral("IPAGothic");
const QString Sans = QStringLiteral("Liberation Sans");
const QString Mono = QStringLiteral("Liberation Mono");
const QString Serif = QStringLiteral("Liberation Serif");

const std::array<FontStandIn, 15>& standIns()
{
    // Built on the first call from the string constants above, so that call must come after this
    // file's static initialisation.
    static const std::array<FontStandIn, 15> table{{
        {"ＭＳ Ｐゴシック", {Proportional}},
        {"MS PGothic", {Proportional}},
        {"MS UI Gothic", {Proportional}},
        {"ＭＳ ゴシック", {Fixed}},
        {"MS Gothic", {Fixed}},
        {"MS Sans Serif", {Sans, Proportional}},
        {"Microsoft Sans Serif", {Sans, Proportional}},
        {"MS Shell Dlg", {Sans, Proportional}},
        {"MS Shell Dlg 2", {Sans, Proportional}},
        {"Arial", {Sans, Proportional}},
        {"Tahoma", {Sans, Proportional}},
        // No metric twin of Verdana is installed; DejaVu Sans comes from the same model and keeps its widths.
        {"Verdana", {QStringLiteral("DejaVu Sans"), Proportional}},
        {"Courier New", {Mono, Fixed}},
        {"Courier", {Mono, Fixed}},
        {"Times New Roman", {Serif, Proportional}},
    }};
    return table;
}

} // namespace

std::span<const FontStandIn> fontStandIns()
{
    return standIns();
}

void mapSystemFonts()
{
    for (const FontStandIn& row : standIns())
        QFont::insertSubstitutions(QString::fromUtf8(row.family), row.standIns);
    // Only a GUI application has a default font; under a plain QCoreApplication, or none, the cast
    // gives null and just the substitutions are registered.
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::setFont(systemWindowFont());
}

QFont systemWindowFont()
{
    QFont font(QStringLiteral("ＭＳ Ｐゴシック"));
    font.setPointSize(9);
    return font;
}

} // namespace velkari
