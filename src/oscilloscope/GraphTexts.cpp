/*
 * Builds the texts shown on the graph: time base, captions, stamps, rates and values. The
 * functions only read the model or their arguments and keep no state between calls, so their order
 * is free. Both longer channel captions start with channelCaption, which keeps the "Ch1: " prefix
 * the same in each.
 */
#include "oscilloscope/GraphTexts.h"

#include "core/NumberText.h"
#include "core/Rounding.h"

namespace velkari::graph {

QString timeBaseText(std::int32_t timePerDivision, std::int32_t unit)
{
    // The time is held in milliseconds and the unit changes only how it is shown. Three decimals
    // of a second still show each millisecond, while four decimals of a minute move in steps of 6
    // ms.
    switch (unit) {
    case 0:
        return numberText(roundHalfEven(double(timePerDivision), 0)) + QStringLiteral("ms/div");
    case 1:
        return numberText(roundHalfEven(timePerDivision / 1000.0, 3)) + QStringLiteral("sec/div");
    case 2:
        return numberText(roundHalfEven(timePerDivision / 60000.0, 4)) + QStringLiteral("min/div");
    default:
        return {};
    }
}

QString channelCaption(std::int32_t channel)
{
    return QStringLiteral("Ch%1: ").arg(channel);
}

QString scaleCaption(const Oscilloscope& m, std::int32_t channel)
{
    // Scale, name and unit belong to the value number, not to the channel, so two channels with
    // the same number show the same scale.
    const std::int32_t p = m.ch_PID(channel);
    QString text = channelCaption(channel) + m.PID_Graph_ShortName(p) + QStringLiteral("　") +
                   numberText(roundHalfEven(m.PID_Volt_div(p), 4)) + m.PID_Graph_Unit(p) + QStringLiteral(" /div");
    if (m.ch_value_type(channel) == Oscilloscope::ValueMinimum)
        text += QStringLiteral("(min)");
    else if (m.ch_value_type(channel) == Oscilloscope::ValueMaximum)
        text += QStringLiteral("(max)");
    return text;
}

QString triggerCaption(const Oscilloscope& m, std::int32_t channel)
{
    // Indexed by the edge type 0 to 2; each entry also closes the bracket opened before the
    // hysteresis.
    static const QString edgeEnds[] = {QStringLiteral(") ↑"), QStringLiteral(") ↓"), QStringLiteral(")↑↓")};
    const std::int32_t p = m.ch_PID(channel);
    const std::int32_t edge = m.ch_TriggerType(channel);
    const QString unit = m.PID_Graph_Unit(p);
    QString text = channelCaption(channel) + numberText(m.PID_Trigger_Value(p)) + unit + QStringLiteral(" (") +
                   numberText(m.PID_Threshold_Value(p)) + unit;
    if (edge >= 0 && edge <= 2)
        text += edgeEnds[edge];
    return text;
}

QString stampText(const LocalTimeValue& t)
{
    const auto two = [](int v) { return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0')); };
    // Each arg call fills the lowest markers left: the year, then five two-digit texts, then the
    // milliseconds padded to three digits, so 7 becomes 007.
    return QStringLiteral("%1/%2/%3 %4:%5:%6.%7")
        .arg(t.year)
        .arg(two(t.month), two(t.day), two(t.hour), two(t.minute), two(t.second))
        .arg(t.milliseconds, 3, 10, QLatin1Char('0'));
}

std::optional<QString> sampleRateText(double newestTime, double previousTime)
{
    const double spacing = newestTime - previousTime;
    // A previous time of 0 or less counts as no earlier sample. The negated comparison also
    // refuses a spacing that is not a number, besides zero and negative ones.
    if (previousTime <= 0 || !(spacing > 0))
        return std::nullopt;
    // Times are in milliseconds: a spacing of 100 gives 1000 / 100, shown as 10.000S/s with its
    // zeros kept.
    return QString::number(roundHalfEven(1000.0 / spacing, 3), 'f', 3) + QStringLiteral("S/s");
}

QString valueText(double value, const QString& unit)
{
    if (!Oscilloscope::holdsSample(value))
        return QStringLiteral("---");
    return numberText(value) + unit;
}

QString triggerModeText(const Oscilloscope& m, std::int32_t channel)
{
    // Any mode other than 0 counts as Single and shows the captures counted against the number
    // set.
    if (m.ch_Triggermode(channel) != 0)
        return QStringLiteral("S: ch%1 cnt: %2/%3")
            .arg(channel)
            .arg(m.trig_Single_Counter(channel))
            .arg(m.ch_Single_Count(channel));
    return QStringLiteral("Auto: ch%1").arg(channel);
}

} // namespace velkari::graph
