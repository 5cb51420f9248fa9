#include "io/CPrn.h"

CPrn::CPrn() = default;
CPrn::~CPrn() = default;

void CPrn::WriteString(std::string_view text)
{
    m_text.append(text);
}
