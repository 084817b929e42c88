#pragma once
#include <QString>

#include <exception>
#include <functional>

namespace velkari {

using FailureReport = std::function<void(const QString& text)>;

// Runs one step of a flow. A failure of the program's own kinds (the serial port, an exchange's
// evaluation, the companion library) skips the rest of that step only and is reported with the
// step's name; anything else is a fault and goes on up to the program's failure handler.
void runSkippableStep(const char* step, const std::function<void()>& action, const FailureReport& report);

// The status text of a step that failed at run time: "実行時エラー（step）：detail", the detail
// being the failure's text, with its number for the program's numbered kinds (none for a failure
// of unknown kind).
QString stepFailureText(const char* step, const std::exception_ptr& failure);

} // namespace velkari
