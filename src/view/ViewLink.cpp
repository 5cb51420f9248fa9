#include "view/ViewLink.h"

#include "view/SView.h"

ViewLink::ViewLink(SView* view) : cell_(view ? view->LifeCell() : nullptr) {}

ViewLink& ViewLink::operator=(SView* view)
{
    cell_ = view ? view->LifeCell() : nullptr;
    return *this;
}
