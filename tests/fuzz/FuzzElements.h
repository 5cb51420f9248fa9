#pragma once
// Shared by the fuzz targets that read elements: a quiet program (its folders in a private
// temporary folder, every message answered and forgotten), and the use a user makes of what
// was read: every accepted element lies inside the drawable range, and is drawn, hit and
// cloned in a view, each within bounded work.

#include "elements/SElemFwd.h"

namespace fuzz {

// Once per process: program folders in a temporary folder, message boxes answered by a
// scripted responder. Each call forgets the messages of the input before.
void QuietProgram();

// Aborts when an element breaks what every reader promises: a coordinate beyond
// CoordinateLimit, a path that does not start with a move or holds a kind no walk knows, an
// arc direction other than clockwise or counter-clockwise.
void CheckElement(SElem& element);
// Draws the element in a view, hit-tests it at its centre and a corner, and clones it.
void UseElement(SElem& element);

// Every element checked first, then each used.
template <class List> void UseElements(const List& elements)
{
    for (const auto& element : elements)
        if (element)
            CheckElement(*element);
    for (const auto& element : elements)
        if (element)
            UseElement(*element);
}

} // namespace fuzz
