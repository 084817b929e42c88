#pragma once
#include <QString>

#include <functional>

namespace velkari {

// Kind 1 shows the help window with string resource 101 in it; any other kind does nothing.
// The settings windows call it; the window that shows the help registers itself below.
void Show_Help(int kind);

// The main window registers the help window here; an empty function removes it.
void setHelpPresenter(std::function<void(const QString& text)> presenter);

} // namespace velkari
