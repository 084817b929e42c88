/*
 * Passes the help text to whichever function was registered to show it; until one is registered, a
 * request for help does nothing.
 */
#include "HelpWizard.h"

#include "ResourceStrings.h"

namespace velkari {
namespace {

std::function<void(const QString&)>& presenter()
{
    static std::function<void(const QString&)> p;
    return p;
}

} // namespace

void Show_Help(int kind)
{
    if (kind != 1 || !presenter())
        return;
    presenter()(LoadResString(101));
}

void setHelpPresenter(std::function<void(const QString& text)> p)
{
    presenter() = std::move(p);
}

} // namespace velkari
