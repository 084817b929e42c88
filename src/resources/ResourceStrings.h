#pragma once
#include <QString>

namespace velkari {

// The string resources of the program; 101 is the help text of the common settings.
// A number without a string gives the empty text.
QString LoadResString(int number);

// The terms-of-use agreement shown by the terms window (UTF-8 text, one paragraph a line).
QString termsOfUseText();

} // namespace velkari
