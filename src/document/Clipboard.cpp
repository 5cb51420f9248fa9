// The in-memory holder of copied elements and the kind codes of the exchange file.

#include "document/Clipboard.h"

#include "elements/SElem.h"
#include "platform/Errors.h"

#include <array>
#include <string>

PLAT_IMPLEMENT_SERIAL(Clipboard, 0)

std::unique_ptr<Clipboard> HeldClipboard;

Clipboard::Clipboard() = default;

Clipboard::~Clipboard()
{
    DeleteAll();
}

void Clipboard::Serialize(plat::Archive& /*archive*/) {}

void Clipboard::DeleteAll()
{
    m_elements.clear();
    m_elements.shrink_to_fit();
}

void Clipboard::AddCopy(SElem& element)
{
    if (std::unique_ptr<SElem> clone = element.Clone())
        m_elements.push_back(std::move(clone));
    m_elements.shrink_to_fit();
}

SElem* Clipboard::GetAt(int32_t index)
{
    if (index < 0)
        throw plat::InvalidArgException("clipboard index " + std::to_string(index) + " is negative");
    if (static_cast<std::size_t>(index) >= m_elements.size())
        return nullptr;
    return m_elements[static_cast<std::size_t>(index)].get();
}

int32_t Clipboard::GetUpperBound() const
{
    return static_cast<int32_t>(m_elements.size()) - 1;
}

// ---- Kind codes ------------------------------------------------------------------------------

namespace {

// The classes of the kind codes 1 to 11. The reader makes them by their registered class
// names, so that the exchange file knows every element class without depending on each.
constexpr std::array<const char*, 11> KindClassNames = {
    "ECircle",      "EEllipse",   "EPath",   "EBitmap",   "ETextLine", "EPicture",
    "CLignesCotes", "CSuperPath", "CShadow", "CRegistre", "CTemplate",
};

} // namespace

int32_t ElementKindCode(SElem& element)
{
    // The first predicate that holds decides: a class may answer true to more than one.
    if (element.IsCircle())
        return 1;
    if (element.IsEllipse())
        return 2;
    if (element.IsPath())
        return 3;
    if (element.IsBitmap())
        return 4;
    if (element.IsTextLine())
        return 5;
    if (element.IsPicture())
        return 6;
    if (element.IsLignesCotes())
        return 7;
    if (element.IsSuperPath())
        return 8;
    if (element.IsShadow())
        return 9;
    if (element.IsRegistre())
        return 10;
    if (element.IsTemplate())
        return 11;
    return 0;
}

std::unique_ptr<SElem> CreateElementOfKindCode(int32_t code)
{
    if (code < 1 || code > static_cast<int32_t>(KindClassNames.size()))
        return nullptr;
    const char* name = KindClassNames[static_cast<std::size_t>(code - 1)];
    const plat::ClassInfo* info = plat::ClassRegistry::Find(name);
    std::unique_ptr<plat::Serializable> object = info ? info->Create() : nullptr;
    auto* element = dynamic_cast<SElem*>(object.get());
    if (!element)
        throw plat::ArchiveException(plat::ArchiveException::Cause::BadClass,
                                     std::string("the clipboard holds an element of a kind this program "
                                                 "cannot make (") +
                                         name + ")");
    object.release();
    return std::unique_ptr<SElem>(element);
}
