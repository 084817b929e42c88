/*
 * Trims by moving two indexes inward over plain spaces; an all-blank text makes them meet and
 * gives an empty result.
 */
#include "core/Blanks.h"

namespace velkari {

QStringView trimBlanks(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin] == QLatin1Char(' '))
        ++begin;
    while (end > begin && text[end - 1] == QLatin1Char(' '))
        --end;
    return text.mid(begin, end - begin);
}

QString trimBlanks(const QString& text)
{
    return trimBlanks(QStringView(text)).toString();
}

} // namespace velkari
