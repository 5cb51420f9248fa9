#include "app/ProgramDocuments.h"

namespace {

ProgramDocuments& (*registeredProvider)() = nullptr;

} // namespace

ProgramDocuments& ProgramDocuments::Get()
{
    static ProgramDocuments silent;
    return registeredProvider ? registeredProvider() : silent;
}

void ProgramDocuments::Register(ProgramDocuments& (*provider)())
{
    registeredProvider = provider;
}
