#include "platform/SystemFonts.h"

#include <QApplication>
#include <QFontInfo>
#include <QFontMetrics>
#include <gtest/gtest.h>

using namespace velkari;

namespace {

QString resolved(const char* family)
{
    return QFontInfo(QFont(QString::fromUtf8(family), 9)).family();
}

} // namespace

// Each family the windows name is drawn with its stand-in, never with whatever the desktop picks.
TEST(SystemFonts, EveryNamedFamilyResolvesToItsInstalledStandIn)
{
    mapSystemFonts();
    for (const FontStandIn& row : fontStandIns()) {
        ASSERT_FALSE(row.standIns.isEmpty()) << row.family;
        EXPECT_EQ(resolved(row.family), row.standIns.first()) << row.family;
    }
    const struct {
        const char* family;
        const char* standIn;
    } expected[] = {
        {"ＭＳ Ｐゴシック", "IPAPGothic"}, {"MS UI Gothic", "IPAPGothic"},    {"ＭＳ ゴシック", "IPAGothic"},
        {"MS Sans Serif", "Liberation Sans"}, {"Arial", "Liberation Sans"}, {"Tahoma", "Liberation Sans"},
        {"Courier New", "Liberation Mono"},
    };
    for (const auto& e : expected)
        EXPECT_EQ(resolved(e.family), QString::fromUtf8(e.standIn)) << e.family;
}

TEST(SystemFonts, WindowsWithoutAFontOfTheirOwnTakeTheSystemWindowFont)
{
    mapSystemFonts();
    EXPECT_EQ(QFontInfo(QApplication::font()).family(), QStringLiteral("IPAPGothic"));
    EXPECT_EQ(QApplication::font().pointSize(), 9);
    // A fixed font keeps the columns of the lists: a full-width character is two half-width ones wide.
    const QFontMetrics fixed(QFont(QStringLiteral("ＭＳ ゴシック"), 9));
    EXPECT_EQ(fixed.horizontalAdvance(QStringLiteral("あ")), 2 * fixed.horizontalAdvance(QStringLiteral("a")));
}
