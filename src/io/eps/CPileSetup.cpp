// Gradient definitions read from the document setup of Illustrator files.

#include "io/eps/CPile.h"
#include "io/eps/EpsInput.h"
#include "io/eps/PileSteps.h"
#include "io/eps/PsNumbers.h"

#include "platform/Errors.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace {

// Longest token of the setup section; a longer one is stray data and is dropped.
constexpr size_t MaxSetupToken = 500;

// The percent sign is not in this set, because whether it ends a token depends on what was
// gathered before it; ReadSetupGradients decides that.
bool EndsToken(char byte)
{
    return byte == ' ' || byte == '\n' || byte == '\r' || byte == '\t' || byte == '\f';
}

std::string Upper(std::string text)
{
    // The lambda takes unsigned char because std::toupper is undefined for negative values, which
    // bytes above 127 would give where char is signed.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

} // namespace

// Expects the opening parenthesis to be consumed already and puts it back in front. Nested pairs
// are kept: the input "a(b)c)" gives "(a(b)c)". Input that ends before the closing one gives an
// empty string.
std::string CPile::ReadStringLiteral(EpsInput& input)
{
    std::string literal = "(";
    int depth = 0;
    char byte = 0;
    while (input.Get(byte)) {
        if (literal.size() >= MaxEpsTokenLength)
            throw plat::ArchiveException(plat::ArchiveException::Cause::Damaged, "literal too long");
        literal += byte;
        if (byte == '(') {
            ++depth;
        } else if (byte == ')') {
            if (depth == 0)
                return literal;
            --depth;
        }
    }
    return {};
}

// Operands come off in reverse order of writing: "(Sky) 1 3 Bd" gives stopCount 3, kind 1 and then
// the name.
bool CPile::BeginGradientDef()
{
    m_scratchDef.stopCount = ps::ToInt(Top(0));
    Pop();
    m_scratchDef.kind = ps::ToInt(Top(0));
    Pop();
    m_scratchDef.name = Top(0);
    Pop();
    return true;
}

bool CPile::AddGradientStop()
{
    // Copies the text before Pop, since the entry on top is gone afterwards. Each call takes the
    // next operand down, so the order of the reads below is the file's order backwards.
    const auto take = [this] {
        std::string text = Top(0);
        Pop();
        return text;
    };
    const auto number = [&take] { return ps::ToDouble(take()); };
    GradientBS& stop = m_scratchStop;
    stop.position = number();
    stop.midpoint = number();
    stop.colorKind = ps::ToInt(take());
    // The tint and the name lie above the four inks, so they must come off first; kind 3 then goes
    // on to the branch for kinds above 0.
    if (stop.colorKind == 3) {
        stop.tint = number();
        stop.customName = take();
    }
    if (stop.colorKind == 4)
        for (double& further : stop.further)
            further = ps::ToInt(take());
    // Kind 0 has a single level, kept in black; positive kinds have four, with cyan written first
    // and so read last.
    if (stop.colorKind == 0) {
        stop.black = number();
    } else if (stop.colorKind > 0) {
        stop.black = number();
        stop.yellow = number();
        stop.magenta = number();
        stop.cyan = number();
    }
    m_gradientStops.push_back(stop);
    return true;
}

namespace {

// Gets the token in its original case, which matters: "Bd" opens a definition and "BD" ends it.
// Anything not recognised is pushed as an operand.
void HandleSetupToken(CPile& p, const std::string& token, bool& complete)
{
    if (p.IsNumber(token) || token[0] == '[') {
        p.Push(token);
    } else if (token.size() > 2 && token.compare(0, 2, "%_") == 0 && p.IsNumber(token.substr(2))) {
        // Each stop line starts with its first value right after the comment mark: that
        // value is the cyan (or grey) level and must not be lost.
        p.Push(token.substr(2));
    } else if (token == "%_Bs" || token == "%_BS") {
        p.AddGradientStop();
    } else if (token == "Bd") {
        p.BeginGradientDef();
    } else if (token == "Bn") {
        p.m_expectedDefs = ps::ToInt(p.Top(0));
        p.Pop();
    } else if (token == "BD") {
        p.m_gradientDefs.push_back(p.m_scratchDef);
        // With "2 Bn", the first BD compares 1 with 2 and reading goes on; the second makes them
        // equal and ends it.
        complete = static_cast<int32_t>(p.m_gradientDefs.size()) == p.m_expectedDefs;
    } else {
        p.Push(token);
    }
}

} // namespace

// Returns "BD" once the announced definitions are in, the upper-case end marker if that comes
// first, or the unfinished token when input runs out.
std::string CPile::ReadSetupGradients(EpsInput& input)
{
    std::string token;
    char byte = 0;
    while (input.Get(byte)) {
        // A percent sign ends the token before it, so "0%_Bs" splits in two, but after a lone "%"
        // it is appended, which keeps "%%EOF" whole.
        const bool percent = byte == '%' && token != "%";
        if (!EndsToken(byte) && !percent) {
            token += byte;
            // True as soon as a token opens with a parenthesis, so blanks and percent signs inside
            // the literal do not split it.
            if (token[0] == '(') {
                Push(ReadStringLiteral(input));
                token.clear();
            }
            continue;
        }
        if (!token.empty()) {
            bool complete = false;
            HandleSetupToken(*this, token, complete);
            if (complete)
                return "BD";
        }
        if (token.size() > MaxSetupToken)
            token.clear();
        // Done only after the token was handled, so operators keep their case while "%%EndSetup"
        // still matches.
        token = Upper(token);
        if (token == "%%EOF" || token == "%%ENDSETUP")
            return token;
        if (percent)
            token = "%";
        else
            token.clear();
    }
    return token;
}
