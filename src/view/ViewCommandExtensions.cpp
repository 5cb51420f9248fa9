#include "view/ViewCommandExtensions.h"

#include <algorithm>
#include <vector>

namespace {

std::vector<ViewCommandRegistrar>& Registrars()
{
    // Made on first use: the registrars add themselves while the library's statics are made.
    static std::vector<ViewCommandRegistrar> registrars;
    return registrars;
}

} // namespace

bool AddViewCommands(ViewCommandRegistrar registrar)
{
    // A registrar added again is not run twice on each view.
    std::vector<ViewCommandRegistrar>& registrars = Registrars();
    if (registrar && std::find(registrars.begin(), registrars.end(), registrar) == registrars.end())
        registrars.push_back(registrar);
    return true;
}

void RegisterViewCommandExtensions(SView& view)
{
    for (ViewCommandRegistrar registrar : Registrars())
        registrar(view);
}
