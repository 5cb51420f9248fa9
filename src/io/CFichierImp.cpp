/*
 * Opens one file for reading or for writing, never both, and gives the derived readers and writers
 * buffered input and CR LF output. Input passes from FillBuffer through ReadChar, which folds CR
 * LF, up to ReadLine and ReadCommandNumbers. Output goes to an atomic file that Close() commits;
 * destruction without Close() discards it. File errors on opening, reading and committing are
 * handled here, whereas one thrown in WriteText reaches the caller.
 */
#include "io/CFichierImp.h"

#include "platform/Errors.h"
#include "platform/archive/AtomicFile.h"
#include "platform/archive/DiskFile.h"
#include "platform/archive/RegularFile.h"
#include "platform/ui/MessageBox.h"
#include "settings/EventLog.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>

namespace {

// HP-GL pen 1 to 16; the DXF colour numbers use the same table.
constexpr std::array<plat::gdi::Color, 16> PenColours = {
    0x000080, 0x0000FF, 0x008000, 0x00FF00, 0x800000, 0xFF0000, 0x008080, 0x00FFFF,
    0x808000, 0xFFFF00, 0x800080, 0xFF00FF, 0x000000, 0x808080, 0xC0C0C0, 0xFFFFFF,
};

constexpr std::size_t ReadChunk = 64 * 1024;

// The system's reason for a failure, as short as the user needs it.
std::string ReasonOf(const plat::FileException& error)
{
    if (error.systemError() != 0)
        return std::strerror(error.systemError());
    return error.what();
}

} // namespace

CFichierImp::CFichierImp() = default;

CFichierImp::CFichierImp(const std::string& path, int forReading) : m_path(path)
{
    try {
        if (forReading) {
            // A pipe, a device or a folder under the name is refused before it is read; so is
            // a file past what a text reader holds.
            if (const std::optional<std::string> refusal = plat::RefusalOfKind(path, MaxInputBytes)) {
                ReportOpenFailure("Le fichier " + std::filesystem::path(path).filename().string() +
                                  " n'est pas lu : " + *refusal + ".");
                return;
            }
            m_input = std::make_unique<plat::DiskFile>(path, plat::DiskFile::Mode::Read);
        } else {
            m_output = std::make_unique<plat::AtomicFile>(path);
        }
        opened = 1;
    } catch (const plat::FileException& error) {
        m_input.reset();
        m_output.reset();
        ReportOpenFailure(ReasonOf(error));
    }
}

CFichierImp::~CFichierImp()
{
    HideProgress();
    // An output never closed by its writer is incomplete: the target keeps its old contents.
    if (m_output)
        m_output->Discard();
}

void CFichierImp::ReportOpenFailure(const std::string& reason) const
{
    char line[1024];
    std::snprintf(line, sizeof line, "Impossible d'ouvrir le fichier %s. Code %s", m_path.c_str(),
                  reason.substr(0, 255).c_str());
    LogEvent(line);
    plat::ui::ShowMessage(reason.substr(0, 255), plat::ui::Buttons::Ok);
}

int CFichierImp::CompareKeyword(const std::string& token, const std::string& keyword) const
{
    return std::strcmp(token.c_str(), keyword.c_str());
}

// Virtual because it decides how ReadCommandNumbers splits: with the comma counted here, "10,20"
// is one token, while an override without it gets two.
bool CFichierImp::IsNumberChar(char c) const
{
    return c == ',' || c == '-' || c == '.' || (c >= '0' && c <= '9');
}

void CFichierImp::ShowProgress(QWidget* parent)
{
    if (!m_progress)
        m_progress = DocumentHost::Get().MakeWorkingWindow();
    m_progress->ShowProgress(parent);
}

void CFichierImp::HideProgress()
{
    if (m_progress) {
        m_progress->HideProgress();
        m_progress.reset();
    }
}

bool CFichierImp::IsProgressShown() const
{
    return m_progress && m_progress->IsShown();
}

plat::gdi::Color CFichierImp::PenToColor(int pen)
{
    // The range test comes before the index is formed, since pen 0 would wrap to a huge one. Pen
    // 13 is black too, so a result of 0 does not prove the pen invalid.
    return pen >= 1 && pen <= 16 ? PenColours[static_cast<std::size_t>(pen - 1)] : 0;
}

int CFichierImp::ColorToPen(plat::gdi::Color colour)
{
    for (std::size_t i = 0; i < PenColours.size(); ++i)
        if (PenColours[i] == colour)
            return static_cast<int>(i) + 1;
    return 0;
}

int CFichierImp::NearestPen(plat::gdi::Color colour)
{
    const auto channel = [](plat::gdi::Color c, int shift) { return static_cast<int>((c >> shift) & 0xFF); };
    int best = 1;
    // Negative means no candidate yet; the strict comparison below keeps the lower pen on a tie.
    // For 0x0000F0, pen 1 is at 112 * 112 = 12544 and pen 2 at 15 * 15 = 225, so the result is 2.
    long long bestDistance = -1;
    for (std::size_t i = 0; i < PenColours.size(); ++i) {
        long long distance = 0;
        for (int shift : {0, 8, 16}) {
            const long long d = channel(colour, shift) - channel(PenColours[i], shift);
            distance += d * d;
        }
        if (bestDistance < 0 || distance < bestDistance) {
            bestDistance = distance;
            best = static_cast<int>(i) + 1;
        }
    }
    return best;
}

bool CFichierImp::IsCommandBreak(const std::string& token) const
{
    return CompareKeyword(token, "P") == 0 || CompareKeyword(token, "C") == 0 ||
           CompareKeyword(token, ";") == 0 || CompareKeyword(token, "S") == 0;
}

std::string CFichierImp::TrimLeftCopy(const std::string& text)
{
    std::size_t start = 0;
    // isspace is undefined for negative values other than EOF, which a plain char above 127 can
    // give; hence the cast.
    while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start])))
        ++start;
    return text.substr(start);
}

bool CFichierImp::FillBuffer()
{
    // After a true result, m_buffer[m_bufferPos] is a valid unread byte. A refill overwrites the
    // buffer, so it waits until the last byte has been taken.
    if (m_bufferPos < m_buffer.size())
        return true;
    if (!m_input || m_atEnd)
        return false;
    m_buffer.resize(ReadChunk);
    std::size_t count = 0;
    try {
        count = m_input->Read(m_buffer.data(), m_buffer.size());
    } catch (const plat::FileException&) {
        // A read error ends the file: the readers keep what they have built so far.
        count = 0;
    }
    m_buffer.resize(count);
    m_bufferPos = 0;
    if (count == 0)
        m_atEnd = true;
    return count != 0;
}

bool CFichierImp::ReadChar(char& c)
{
    if (!FillBuffer())
        return false;
    // Copied out before the look-ahead, which may refill the buffer; that way a CR ending one
    // chunk still meets the LF that starts the next.
    c = m_buffer[m_bufferPos++];
    // CR LF is one line end; a CR alone stays what it is.
    if (c == '\r' && FillBuffer() && m_buffer[m_bufferPos] == '\n') {
        ++m_bufferPos;
        c = '\n';
    }
    return true;
}

bool CFichierImp::ReadLine(std::string& line)
{
    line.clear();
    char c = 0;
    // Tells a last line without a line end from the end of the file: "a\nb" gives two lines, "a\n"
    // gives one and no empty second.
    bool any = false;
    while (ReadChar(c)) {
        any = true;
        if (c == '\n')
            return true;
        line += c;
    }
    return any;
}

// Appends to `tokens` without clearing it. A minus does not start a new number, so "10-20" stays
// one token.
bool CFichierImp::ReadCommandNumbers(std::vector<std::string>& tokens, char& c)
{
    std::string token;
    bool more = true;
    while ((more = ReadChar(c))) {
        if (IsNumberChar(c)) {
            token += c;
            continue;
        }
        if (!token.empty())
            tokens.push_back(std::move(token));
        token.clear();
        if (IsCommandBreak(c))
            break;
    }
    if (!token.empty())
        tokens.push_back(std::move(token));
    return more;
}

void CFichierImp::WriteText(std::string_view text)
{
    if (!m_output)
        return;
    // Callers pass a bare "\n": a "\r\n" given here would reach the disk as CR CR LF.
    std::string bytes;
    bytes.reserve(text.size() + 16);
    for (char c : text) {
        if (c == '\n')
            bytes += '\r';
        bytes += c;
    }
    m_output->Write(bytes.data(), bytes.size());
}

bool CFichierImp::Close()
{
    opened = 0;
    m_input.reset();
    m_buffer.clear();
    m_bufferPos = 0;
    if (!m_output)
        return true;
    // Taken out of the member first: whether Commit succeeds or throws, the destructor then finds
    // nothing to discard and a second Close() just returns true.
    std::unique_ptr<plat::AtomicFile> output = std::move(m_output);
    try {
        output->Commit();
        return true;
    } catch (const plat::FileException& error) {
        const std::string reason = ReasonOf(error);
        LogEvent(reason);
        plat::ui::ShowMessage(reason, plat::ui::Buttons::Ok);
        return false;
    }
}
