// The EPS and AI import driver: input preparation, header scan and tokeniser.

#include "io/eps/CImportEpsCorel.h"

#include "document/SDoc.h"
#include "elements/ViewMapping.h"
#include "io/eps/CPile.h"
#include "platform/Errors.h"
#include "platform/archive/RegularFile.h"
#include "platform/ui/MessageBox.h"

#include <zlib.h>

#include <algorithm>
#include <string_view>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include <unistd.h>

namespace {

constexpr int IDS_BAD_FORMAT = 2467; // "Mauvais format de fichier."

std::string Upper(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

std::string TrimSpaces(const std::string& text)
{
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

[[noreturn]] void FailDamaged(const char* what)
{
    throw plat::ArchiveException(plat::ArchiveException::Cause::Damaged, what);
}

// A byte the tokeniser looks at before appending it to a word: a delimiter, a comment's start,
// or the first half of an inline dictionary's opening.
bool EndsWordRun(char byte)
{
    return byte == ' ' || byte == '\n' || byte == '\r' || byte == '%' || byte == '<';
}

// Appends a byte to a token, refusing a token that has outgrown every sensible literal.
void Append(std::string& token, char byte)
{
    if (token.size() >= MaxEpsTokenLength)
        FailDamaged("token too long");
    token += byte;
}

} // namespace

std::optional<std::string> CImportEpsCorel::ReadWholeFile(const std::string& path)
{
    // Only a regular file is read: a pipe under the name would block, a device never end.
    const plat::RegularFileOpening opening = plat::OpenRegularFile(path);
    if (opening.descriptor < 0)
        return std::nullopt;
    ::close(opening.descriptor);
    if (static_cast<uint64_t>(opening.size) > MaxFileSize())
        FailDamaged("file too large");
    return plat::ReadRegularFile(path, static_cast<int64_t>(MaxFileSize()));
}

namespace {

// Inflates one zlib stream whole; nothing when the data is not a complete zlib stream. The
// output grows as needed, up to what is left of the overall cap.
std::optional<std::string> InflateOne(const char* data, size_t length, size_t room, bool& capped)
{
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK)
        return std::nullopt;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
    stream.avail_in = static_cast<uInt>(length);
    std::string out;
    std::vector<char> chunk(64 * 1024);
    int result = Z_OK;
    while (result == Z_OK) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk.data());
        stream.avail_out = static_cast<uInt>(chunk.size());
        result = inflate(&stream, Z_NO_FLUSH);
        const size_t produced = chunk.size() - stream.avail_out;
        if (out.size() + produced > room) {
            // What fits is kept; the rest of the stream is left out.
            out.append(chunk.data(), room - out.size());
            inflateEnd(&stream);
            capped = true;
            return out;
        }
        out.append(chunk.data(), produced);
        if (result == Z_OK && produced == 0 && stream.avail_in == 0)
            break; // input ended before the end of the stream
    }
    inflateEnd(&stream);
    if (result != Z_STREAM_END)
        return std::nullopt;
    return out;
}

using namespace std::string_view_literals;

using Dispatcher = CImportEpsCorel::Dispatcher;

// Cuts the body into tokens and feeds them to the interpreter.
class Tokeniser {
public:
    Tokeniser(EpsInput& input, CPile& pile, Dispatcher ordinary, bool special)
        : m_input(input), m_pile(pile), m_ordinary(ordinary), m_special(special)
    {
    }

    // True when the body was read to a page trailer (the end-of-input operation is then
    // skipped); false when it was read to its end or to "%%EOF".
    bool Run();

private:
    void DispatchOrdinary(const std::string& token);
    void DispatchLiteral(const std::string& token)
    {
        if (m_special)
            m_pile.ExecAi3Token(token);
        else
            m_pile.ExecCorelToken(token);
    }
    // A delimiter ends the token; true when the token ends the body.
    bool EndToken();

    EpsInput& m_input;
    CPile& m_pile;
    Dispatcher m_ordinary;
    bool m_special;
    std::string m_token;
    bool m_pageTrailer = false;
};

void Tokeniser::DispatchOrdinary(const std::string& token)
{
    switch (m_ordinary) {
    case Dispatcher::Ai:
        if (token == "%AI5_BeginRaster"sv)
            CImportEpsCorel::SkipRaster(m_input);
        else if (token == "%%PageTrailer"sv) {
            m_pageTrailer = true;
            return;
        }
        m_pile.ExecAiToken(token);
        break;
    case Dispatcher::Ai3:
        m_pile.ExecAi3Token(token);
        break;
    case Dispatcher::Corel:
        m_pile.ExecCorelToken(token);
        break;
    case Dispatcher::Flash:
        m_pile.ExecFlashToken(token);
        break;
    }
}

bool Tokeniser::EndToken()
{
    if (!m_token.empty()) {
        DispatchOrdinary(m_token);
        if (m_pageTrailer)
            return true;
    }
    if (m_pile.m_dataFollows && (m_pile.m_firstFilterKind || m_pile.m_secondFilterKind)) {
        CImportEpsCorel::SkipToAsciiEnd(m_input);
        m_pile.m_dataFollows = m_pile.m_firstFilterKind = m_pile.m_secondFilterKind = false;
    }
    if (m_token == "%%EOF"sv)
        return true;
    m_token.clear();
    return false;
}

bool Tokeniser::Run()
{
    char previous = 'a';
    bool commentPending = false;
    char byte = 0;
    while (m_input.Get(byte)) {
        if (byte == '<' && previous == '<') {
            // An inline dictionary is skipped whole; the token before it ends there.
            if (!m_token.empty() && m_token.back() == '<')
                m_token.pop_back();
            CImportEpsCorel::SkipDictionary(m_input);
            byte = '\n';
        }
        previous = byte;
        if (byte == ' ' || byte == '\n' || byte == '\r') {
            commentPending = false;
            if (EndToken())
                return m_pageTrailer;
            continue;
        }
        if (commentPending)
            continue;
        if (byte == '%') {
            if (!m_token.empty())
                DispatchLiteral(m_token);
            m_token = "%";
            char end = 0;
            bool ended = false;
            while (m_input.Get(end)) {
                if (end == '\t' || end == '\n' || end == '\v' || end == '\f' || end == '\r') {
                    ended = true;
                    break;
                }
                Append(m_token, end);
            }
            if (m_token == "%%EOF"sv || !ended)
                return false;
            previous = end;
            if (end == '\n' || end == '\r') {
                if (EndToken())
                    return m_pageTrailer;
            } else {
                commentPending = true;
            }
            continue;
        }
        Append(m_token, byte);
        // Only the first byte can open a literal: the token's front is that byte from then on.
        if (m_token.size() == 1 && m_token.front() == '[') {
            const std::string array = CImportEpsCorel::ReadArrayToken(m_input);
            if (!array.empty())
                DispatchLiteral(array);
            m_token.clear();
            continue;
        }
        if (m_token.size() == 1 && m_token.front() == '(') {
            DispatchLiteral(CImportEpsCorel::ReadStringToken(m_input));
            m_token.clear();
            continue;
        }
        // The rest of the word, up to a byte that may end it or start something else, taken at
        // once: of the steps above, only the appending applies to the bytes between.
        const std::string_view rest = m_input.Rest();
        std::size_t run = 0;
        while (run < rest.size() && !EndsWordRun(rest[run]))
            ++run;
        if (run > 0) {
            if (m_token.size() + run > MaxEpsTokenLength)
                FailDamaged("token too long");
            m_token.append(rest.data(), run);
            previous = rest[run - 1];
            m_input.Skip(run);
        }
    }
    return false;
}

} // namespace

bool CImportEpsCorel::ReadBody(EpsInput& input, CPile& pile, Dispatcher ordinary, bool special)
{
    Tokeniser tokeniser(input, pile, ordinary, special);
    return tokeniser.Run();
}

bool CImportEpsCorel::ReadLine(EpsInput& input, std::string& line)
{
    line.clear();
    char byte = 0;
    while (input.Get(byte)) {
        if (byte == '\r' || byte == '\n')
            return true;
        Append(line, byte);
    }
    return false;
}

size_t CImportEpsCorel::FindBytes(const std::string& text, const std::string& bytes, size_t from)
{
    const size_t found = text.find(bytes, from);
    if (found == std::string::npos || found + bytes.size() >= text.size())
        return std::string::npos;
    return found;
}

std::string CImportEpsCorel::ReadArrayToken(EpsInput& input)
{
    std::string token = "[";
    int depth = 0;
    char byte = 0;
    while (input.Get(byte)) {
        if (byte == '\t' || byte == '\n' || byte == '\r')
            byte = ' ';
        if (byte == ' ') {
            if (token.back() == '[' || token.back() == ' ')
                continue;
        } else if (byte == '[') {
            ++depth;
        } else if (byte == ']') {
            while (token.back() == ' ')
                token.pop_back();
            if (depth == 0) {
                token += ']';
                return token;
            }
            --depth;
        }
        Append(token, byte);
    }
    return {};
}

std::string CImportEpsCorel::ReadStringToken(EpsInput& input)
{
    std::string token = "(";
    int depth = 0;
    char byte = 0;
    while (input.Get(byte)) {
        Append(token, byte);
        if (byte == '(')
            ++depth;
        else if (byte == ')') {
            if (depth == 0)
                return token;
            --depth;
        }
    }
    return {};
}

void CImportEpsCorel::SkipRaster(EpsInput& input)
{
    std::string gathered;
    char byte = 0;
    while (input.Get(byte)) {
        if (byte == '%')
            gathered = "%";
        else if (!gathered.empty()) {
            gathered += byte;
            if (gathered.size() > 16)
                gathered.clear();
        }
        if (gathered == "%AI5_EndRaster")
            return;
    }
}

namespace {
void SkipPast(EpsInput& input, char first, char second)
{
    char byte = 0;
    bool afterFirst = false;
    while (input.Get(byte)) {
        if (afterFirst && byte == second)
            return;
        afterFirst = byte == first;
    }
}
} // namespace

void CImportEpsCorel::SkipToAsciiEnd(EpsInput& input)
{
    SkipPast(input, '~', '>');
}

void CImportEpsCorel::SkipDictionary(EpsInput& input)
{
    SkipPast(input, '>', '>');
}

std::optional<std::string> CImportEpsCorel::InflateStreams(const std::string& bytes, bool* capped)
{
    bool full = false;
    const size_t budget = MaxInflatedSize();
    static const std::string Begin = "stream";
    static const std::string End = "endstream";
    std::string content;
    bool inflated = false;
    size_t rest = 0;
    while (true) {
        const size_t end = FindBytes(bytes, End, rest);
        const size_t begin = FindBytes(bytes, Begin, rest);
        if (end == std::string::npos || begin == rest || begin == std::string::npos || begin >= end)
            break;
        size_t dataBegin = begin + Begin.size();
        if (bytes.compare(dataBegin, 2, "\r\n") == 0)
            dataBegin += 2;
        else if (bytes.compare(dataBegin, 1, "\n") == 0)
            dataBegin += 1;
        size_t dataEnd = end;
        if (dataEnd >= dataBegin + 2 && bytes.compare(dataEnd - 2, 2, "\r\n") == 0)
            dataEnd -= 2;
        else if (dataEnd >= dataBegin + 1 && bytes[dataEnd - 1] == '\n')
            dataEnd -= 1;
        if (dataEnd > dataBegin) {
            // Content past ten times the stream's size is kept: drawings compress far better
            // than that. Only the overall cap refuses a stream.
            if (auto out = InflateOne(bytes.data() + dataBegin, dataEnd - dataBegin,
                                      budget - std::min(budget, content.size()), full)) {
                content += *out;
                inflated = true;
            }
            if (full)
                break;
        }
        rest = std::max(dataEnd, dataBegin) + 7;
        if (rest >= bytes.size())
            break;
    }
    if (!inflated)
        return std::nullopt;
    if (capped)
        *capped = full;
    return content;
}

CImportEpsCorel::Header CImportEpsCorel::ScanHeader(EpsInput& input, const std::string& extension,
                                                    CPile& pile)
{
    Header header;
    bool titleSeen = false;
    bool setupRead = false;
    const bool ai = extension == "AI";
    // A print file holds PostScript as a PS file does.
    const bool eps = extension == "EPS" || extension == "PS" || extension == "PRN";
    for (int pass = 0; pass < 2; ++pass) {
        input.Rewind();
        const std::string endMarker = pass == 0 ? "%%ENDPAGESETUP" : "%%ENDSETUP";
        std::string line;
        // A last line without a line break is examined too.
        while (ReadLine(input, line) || !line.empty()) {
            line = Upper(line);
            const auto has = [&line](const char* what) { return line.find(what) != std::string::npos; };
            if (has("%%EOF"))
                break;
            if (const auto at = line.find("/AUTOSTEPS"); at != std::string::npos)
                pile.m_dict["AutoSteps"] = TrimSpaces(line.size() > 11 ? line.substr(11, 2) : "");
            if (const auto at = line.find("%%FOR:"); at != std::string::npos)
                header.forText = line.substr(at + 6);
            if (const auto at = line.find("%%CREATOR"); at != std::string::npos) {
                const std::string text = line.size() > at + 10 ? line.substr(at + 10) : "";
                const auto first = text.find_first_not_of(' ');
                header.creator = first == std::string::npos ? std::string() : text.substr(first);
                if (has("ADOBE"))
                    header.adobe = true;
            }
            if (!titleSeen && has("TITLE")) {
                titleSeen = true;
                header.title = line;
            }
            if (eps) {
                if (header.adobe ? has(endMarker.c_str()) : (has("%%ENDPAGESETUP") || has("%%ENDSETUP"))) {
                    header.found = true;
                    return header;
                }
            } else if (ai) {
                if (has("%%ENDSETUP")) {
                    header.found = true;
                    return header;
                }
                if (!setupRead && has("%%BEGINSETUP")) {
                    setupRead = true;
                    if (Upper(pile.ReadSetupGradients(input)) == "%%ENDSETUP") {
                        header.found = true;
                        return header;
                    }
                }
            }
        }
    }
    return header;
}

bool CImportEpsCorel::Import(std::string path, SDoc* doc, ViewMapping* view, std::string mode, std::string& title,
                             uint8_t& resultFlag)
{
    resultFlag = 0;
    try {
        std::optional<std::string> bytes = ReadWholeFile(path);
        if (!bytes) {
            plat::ui::ShowMessage("Impossible d'ouvrir", plat::ui::Buttons::Ok);
            return false;
        }
        const std::string name = std::filesystem::path(path).filename().string();
        // The last extension counts: "logo.v2.eps" is an EPS file.
        const auto dot = name.rfind('.');
        const std::string extension = dot == std::string::npos ? std::string() : name.substr(dot + 1);
        return ImportBytes(std::move(*bytes), extension, doc, view, std::move(mode), title, &budgetNote);
    } catch (const plat::ArchiveException&) {
        plat::ui::ShowMessage(IDS_BAD_FORMAT, plat::ui::Buttons::Ok);
        return false;
    }
}

bool CImportEpsCorel::ImportBytes(std::string bytes, std::string extension, SDoc* doc, ViewMapping* view,
                                  std::string mode, std::string& title, std::string* budgetNote,
                                  std::vector<std::unique_ptr<SElem>>* placedPictures, int32_t* gradientsAveraged)
{
    CPile pile;
    pile.m_doc = doc;
    pile.m_placedPictures = placedPictures;
    pile.m_gradientsAveraged = gradientsAveraged;
    pile.m_view = view;
    if (doc) {
        doc->DeselectAllElements();
        const IRect bounds = doc->GetBoundsOfList(doc->elements, true, false);
        if (bounds != IRect{})
            pile.m_horizontalOffset = bounds.right;
    }

    EpsInput input;
    bool capped = false;
    const size_t inflatedBudget = MaxInflatedSize();
    if (std::optional<std::string> inflated = InflateStreams(bytes, &capped)) {
        if (capped && budgetNote)
            *budgetNote = "le contenu compressé dépasse " + std::to_string(inflatedBudget / (1024 * 1024)) +
                          " Mo ; la suite est laissée de côté";
        input = EpsInput(std::move(*inflated));
        extension = mode;
    } else {
        input = EpsInput(std::move(bytes));
    }
    pile.ReadPlainStrokeNames(input.Bytes());
    const Header header = ScanHeader(input, Upper(extension), pile);
    if (!header.found)
        return false;
    if (!header.title.empty())
        title = header.title;
    if (header.creator.find("SCANVEC") != std::string::npos) {
        mode = "AI";
        pile.m_scanVecProducer = 1;
    }
    pile.m_adobeProducer = header.adobe;
    pile.m_ghostscriptFlattening = Upper(header.creator).find("PS2AI.PS") != std::string::npos;
    pile.m_closesOnlyReturnedPaths = pile.m_ghostscriptFlattening;
    const bool special = header.forText == " (KVR) (KVR/TALMEX)";
    mode = Upper(mode);
    if (header.adobe)
        mode = "AI";
    const bool flash = header.creator == "MACROMEDIA FLASH 2.0";
    Dispatcher ordinary = Dispatcher::Ai;
    if (special)
        ordinary = Dispatcher::Ai3;
    else if (flash)
        ordinary = Dispatcher::Flash;
    else if (mode != "AI")
        ordinary = Dispatcher::Corel;

    try {
        if (!ReadBody(input, pile, ordinary, special))
            pile.EndOfInput();
    } catch (const CPile::BudgetReached& reached) {
        // What was read stays: the groups still open are handed over as the end of the
        // input would.
        if (budgetNote)
            *budgetNote = reached.what();
        pile.HandOpenGroupsToDocument();
    }
    // Pictures still waiting to be looked at for a gradient come in after what was read.
    try {
        pile.FlushPendingPictures();
    } catch (const CPile::BudgetReached& reached) {
        if (budgetNote)
            *budgetNote = reached.what();
    }
    return true;
}
