/*
 * Swaps the view's window host through a borrowed pointer; a host must outlive its registration.
 */
#include "view/ViewWindowHost.h"

namespace {

ViewWindowHost* registered = nullptr;

} // namespace

ViewWindowHost& ViewWindowHost::Get()
{
    static ViewWindowHost silent;
    return registered ? *registered : silent;
}

void ViewWindowHost::Register(ViewWindowHost* host)
{
    registered = host;
}
