/*
 * Splits the text at CR LF and flushes once at the end, so its lines appear together.
 */
#include "platform/ErrorOutput.h"

#include <QStringList>

#include <cstdio>

namespace velkari {

void writeErrorOutput(const QString& text)
{
    for (const QString& line : text.split(QStringLiteral("\r\n")))
        std::fprintf(stderr, "velkari: %s\n", line.toLocal8Bit().constData());
    std::fflush(stderr);
}

} // namespace velkari
