#pragma once
// A copy of an element as its own class, owned by the caller; null when the copy is of another
// class.

#include "elements/SElem.h"

#include <memory>

template <typename T> std::unique_ptr<T> CloneAs(SElem& element)
{
    std::unique_ptr<SElem> copy = element.Clone();
    auto* typed = dynamic_cast<T*>(copy.get());
    if (!typed)
        return nullptr;
    copy.release();
    return std::unique_ptr<T>(typed);
}
