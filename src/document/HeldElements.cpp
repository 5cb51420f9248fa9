/*
 * Keeps the restore points as a chain through outer_, and the static calls reach only the
 * innermost one.
 */
#include "document/HeldElements.h"

#include "elements/SElem.h"

namespace {

HeldElements* inForce = nullptr;

} // namespace

HeldElements::HeldElements() : outer_(inForce)
{
    inForce = this;
}

HeldElements::~HeldElements()
{
    Leave();
}

void HeldElements::Leave()
{
    // DocumentRestorePoint::End leaves before the destructor does; the test makes that second call
    // do nothing.
    if (inForce == this)
        inForce = outer_;
}

void HeldElements::KeepAsItWas(SElem& element)
{
    // A later call must not replace the first copy, which alone shows the element unchanged.
    if (!inForce || inForce->asItWas_.count(&element) != 0)
        return;
    inForce->TakeBeforeChange();
    if (std::unique_ptr<SElem> copy = element.Clone())
        inForce->asItWas_.emplace(&element, std::move(copy));
}

void HeldElements::BeforeFirstChange()
{
    if (inForce)
        inForce->TakeBeforeChange();
}

bool HeldElements::HoldRemoved(std::unique_ptr<SElem>& element)
{
    if (!inForce || !element)
        return false;
    inForce->TakeBeforeChange();
    SElem* held = element.get();
    inForce->removed_.emplace(held, std::move(element));
    return true;
}
