// The PostScript interpreter fed with the tokens of any text: every operator keeps to its caps
// and refuses what is not there by an exception that ends the import, and every element it
// hands to the document lies in the drawable range and can be drawn, hit and cloned.

#include "FuzzElements.h"

#include "document/SDoc.h"
#include "io/eps/CPile.h"
#include "platform/Errors.h"
#include "support/PostscriptTokens.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::QuietProgram();
    SDoc doc;
    {
        CPile pile;
        pile.m_doc = &doc;
        try {
            for (const std::string& token :
                 pstest::Tokens(std::string(reinterpret_cast<const char*>(data), size)))
                pstest::RunToken(pile, token);
            pile.EndOfInput();
        } catch (const plat::Exception&) {
            // A damaged file or a missing operand ends the import; what was added stays.
        }
    }
    fuzz::UseElements(doc.elements);
    return 0;
}
