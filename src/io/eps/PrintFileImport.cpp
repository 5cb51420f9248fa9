// Creator test and hand-over to the import driver.

#include "io/eps/PrintFileImport.h"

#include "io/CPrn.h"
#include "io/eps/CImportEpsCorel.h"
#include "platform/Errors.h"

bool TestCreator(EpsInput& input, bool& adobe, bool& ownProduct)
{
    adobe = false;
    std::string line;
    while (CImportEpsCorel::ReadLine(input, line)) {
        if (line.find("%%Creator") == std::string::npos)
            continue;
        if (line.find("Adobe") != std::string::npos) {
            adobe = true;
            return false;
        }
        if (line.find("CorelDRAW") != std::string::npos)
            return true;
        if (line.find("CALQUERIX") != std::string::npos) {
            ownProduct = true;
            return true;
        }
    }
    return false;
}

std::string ImportModeWord(EpsInput& input)
{
    bool adobe = false;
    bool ownProduct = false;
    const bool decided = TestCreator(input, adobe, ownProduct);
    return decided && !adobe && !ownProduct ? "Eps" : "AI";
}

bool ImportPrintFile(const std::string& path, SDoc* doc, SView* view)
{
    // The creator test reads the same bytes the driver reads, under the same cap; a file
    // that cannot be opened, or is too large, is the driver's to report.
    std::string mode = "AI";
    try {
        if (std::optional<std::string> bytes = CImportEpsCorel::ReadWholeFile(path)) {
            EpsInput input(std::move(*bytes));
            mode = ImportModeWord(input);
        }
    } catch (const plat::ArchiveException&) {
    }
    CImportEpsCorel driver;
    std::string title;
    uint8_t resultFlag = 0;
    return driver.Import(path, doc, view, mode, title, resultFlag);
}

bool CPrn::Import(SDoc* doc, SView* view)
{
    return opened != 0 && ImportPrintFile(GetPath(), doc, view);
}
