// The element's own steps back and forward through its undo and redo lists.

#include "elements/CUndo.h"
#include "elements/SElem.h"

// An entry is either a CUndo, which applies itself to the element, or a whole copy of an earlier
// state, which is copied back. A null entry still uses up one step.
void SElem::UndoStep(bool keepRedo)
{
    if (m_undoList.empty())
        return;
    // Taken out of the list first, so that nothing the step does can reach it there.
    std::unique_ptr<SElem> entry = std::move(m_undoList.back());
    m_undoList.pop_back();

    if (entry && entry->IsUndo()) {
        static_cast<CUndo&>(*entry).UndoApply(*this, keepRedo);
    } else if (entry) {
        if (keepRedo) {
            if (std::unique_ptr<SElem> state = Clone()) {
                // The copy for redo carries the level and action of the state being left, taken
                // before the end of the function resets them.
                state->m_undoLevel = m_undoLevel;
                state->m_undoAction = m_undoAction;
                m_redoList.push_back(std::move(state));
            }
        }
        CopyFrom(*entry);
    }

    if (!m_undoList.empty() && m_undoList.back()) {
        m_undoLevel = m_undoList.back().Level();
        m_undoAction = m_undoList.back().Action();
    }
}

void SElem::RedoStep()
{
    if (m_redoList.empty())
        return;
    std::unique_ptr<SElem> entry = std::move(m_redoList.back());
    m_redoList.pop_back();
    if (!entry)
        return;

    // A CUndo does the whole step itself, so the level and action below are left to it.
    if (entry->IsUndo()) {
        static_cast<CUndo&>(*entry).RedoApply(*this, true);
        return;
    }

    if (std::unique_ptr<SElem> state = Clone()) {
        // The state put back for undo takes the level and action of the redo entry, not the
        // element's current ones.
        state->m_undoLevel = entry->m_undoLevel;
        state->m_undoAction = entry->m_undoAction;
        m_undoList.push_back(std::move(state));
    }
    CopyFrom(*entry);
    if (!m_undoList.empty() && m_undoList.back()) {
        m_undoLevel = m_undoList.back().Level();
        m_undoAction = m_undoList.back().Action();
    }
}
