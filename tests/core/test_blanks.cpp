/*
 * Runs a table of texts through trimBlanks and pins that only spaces at the two ends go: tabs,
 * line breaks and inner spaces stay.
 */
#include "core/Blanks.h"

#include <gtest/gtest.h>

using namespace velkari;

TEST(TrimBlanks, RemovesBlanksAtBothEndsAndNothingElse)
{
    const std::pair<const char*, const char*> cases[] = {
        {"  Ver1.24  ", "Ver1.24"}, {"a b", "a b"}, {"   ", ""}, {"", ""}, {"\tx \r\n", "\tx \r\n"}, {" \tx", "\tx"},
    };
    for (const auto& [text, trimmed] : cases)
        EXPECT_EQ(trimBlanks(QString::fromLatin1(text)), QString::fromLatin1(trimmed)) << '"' << text << '"';
}
