// The interpreter's state, its operand stack and its dictionary.

#include "io/eps/CPile.h"

#include "elements/EPath.h"
#include "elements/EPicture.h"
#include "io/eps/PsNumbers.h"
#include "platform/Errors.h"

#include <cmath>

// Keeps operands as text on a vector whose back is the top, beside a map of named texts. Values
// enter through Push, which the number and boolean helpers and PushVar also use, so its trimming
// and depth cap hold for them too; typed reads go through Top, which checks the range before any
// conversion. StoreTopAs moves a value from the stack into the map. The constructor seeds the map,
// so PushVar finds these names before a file defines them.
CPile::CPile() : m_workPath(std::make_unique<EPath>())
{
    m_dict = {{"$ctm", "[1 0.0 0.0 1 0 0]"},
              {"$SDF", "false"},
              {"$sdf", "false"},
              {"$fst", "128"},
              {"$fil", "0"},
              {"$o", "0"},
              {"$ffpnt", "true"}};
}

CPile::~CPile() = default;

bool CPile::Push(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return false;
    if (StackSize() >= MaxStackEntries)
        Damaged("operand stack too deep");
    // For "  12 " the first kept index is 2 and the last 3, so two characters are stored.
    m_stack.emplace_back(text, first, text.find_last_not_of(' ') - first + 1);
    // m_top mirrors the vector and must follow each size change; it is -1 when the stack is empty.
    m_top = StackSize() - 1;
    return true;
}

bool CPile::Pop()
{
    if (m_stack.empty()) {
        Trace("Pop erreur Top <=-1 \n");
        m_errorLog.emplace_back("Pop erreur Top < =-1");
        return false;
    }
    m_stack.pop_back();
    m_top = StackSize() - 1;
    return true;
}

bool CPile::Exch()
{
    if (m_stack.size() < 2) {
        m_errorLog.emplace_back("Exch erreur Top < =-1");
        return Trace("Error Pile Exch\n");
    }
    std::swap(m_stack[m_stack.size() - 1], m_stack[m_stack.size() - 2]);
    return true;
}

bool CPile::PushVar(const std::string& name)
{
    const auto found = m_dict.find(name);
    if (found == m_dict.end())
        Trace("Error PushVar La chaine n'existe pas\n");
    else
        Push(found->second);
    return true;
}

void CPile::StoreTopAs(const std::string& name)
{
    if (m_stack.empty())
        return;
    m_dict[name] = m_stack.back();
    Pop();
}

std::string& CPile::Top(int32_t depth)
{
    // Tested before the cast below, which would turn a negative depth into a huge index.
    if (depth < 0 || depth >= StackSize())
        throw plat::InvalidArgException("operand outside the interpreter's stack");
    // With three entries, depth 2 gives index 0, the oldest. The reference does not outlive the
    // entry's removal.
    return m_stack[m_stack.size() - 1 - static_cast<std::size_t>(depth)];
}

void CPile::Damaged(const char* what)
{
    throw plat::ArchiveException(plat::ArchiveException::Cause::Damaged, what);
}

void CPile::CountElement()
{
    // Counts first, so element 250000 passes and the next one throws.
    if (++m_elementsOut > MaxElementsPerFile)
        throw BudgetReached("le fichier donne plus de " + std::to_string(MaxElementsPerFile) + " éléments");
}

bool CPile::Trace(const std::string& text)
{
    m_lastTrace = text;
    return false;
}

double CPile::TopDouble(int32_t depth)
{
    return ps::ToDouble(Top(depth));
}

int32_t CPile::TopInt(int32_t depth)
{
    return ps::ToInt(Top(depth));
}

bool CPile::TopIs(const std::string& text, int32_t depth)
{
    // Compares text, not value: "1.0" does not match "1".
    return Top(depth) == text;
}

void CPile::PushInt(int32_t value)
{
    Push(ps::FormatInt(value));
}

void CPile::PushReal(double value)
{
    // A zero divisor or an overflow leaves no number the file could have meant.
    if (!std::isfinite(value))
        value = 0.0;
    Push(ps::FormatReal(value));
}

void CPile::PushBool(bool value)
{
    Push(value ? "true" : "false");
}
