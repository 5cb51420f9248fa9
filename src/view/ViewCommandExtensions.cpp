#include "view/ViewCommandExtensions.h"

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
    if (registrar)
        Registrars().push_back(registrar);
    return true;
}

void RegisterViewCommandExtensions(SView& view)
{
    for (ViewCommandRegistrar registrar : Registrars())
        registrar(view);
}
