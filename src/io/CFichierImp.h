#pragma once
// The common frame of the line-oriented importers and exporters (HP-GL, comma HP-GL, plain text,
// point lists, DXF, PostScript): one text file opened by path and direction, the "En travail"
// window shown while a reader or writer runs, the HP-GL pen colour table and the character
// predicates that split a file into commands and numbers.
//
// The file is a text file in the Windows sense: each "\n" written reaches the disk as CR LF,
// and CR LF reads back as one "\n" (a lone LF reads as itself). A file opened for writing is
// written beside its target and replaces it only when Close() succeeds, so an export that
// fails half-way leaves an existing file as it was.

#include "elements/DocumentHost.h"
#include "geometry/GeoTypes.h"
#include "platform/gdi/GdiTypes.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class ECircle;
class EPath;
class QWidget;

namespace plat {
class AtomicFile;
class DiskFile;
} // namespace plat

class CFichierImp {
public:
    // The largest file a reader takes: past it, a text file is no drawing a sign holds.
    static constexpr int64_t MaxInputBytes = int64_t{256} * 1024 * 1024;

    // A frame without a file: only the working window.
    CFichierImp();
    // Opens `path` for reading when `forReading` is nonzero, else creates it for writing. A
    // failure is logged and shown to the user; `opened` then stays 0.
    CFichierImp(const std::string& path, int forReading);
    virtual ~CFichierImp();
    CFichierImp(const CFichierImp&) = delete;
    CFichierImp& operator=(const CFichierImp&) = delete;

    // 0 when `token` equals `keyword` exactly (case-sensitive).
    virtual int CompareKeyword(const std::string& token, const std::string& keyword) const;
    // Whether `c` belongs to a number: ',' '-' '.' and the digits here.
    virtual bool IsNumberChar(char c) const;

    // Shows the working window now, painted before the long step starts.
    void ShowProgress(QWidget* parent = nullptr);
    void HideProgress();
    bool IsProgressShown() const;

    // The colour of HP-GL pen 1 to 16; any other pen gives black.
    static plat::gdi::Color PenToColor(int pen);
    // The pen whose colour is exactly `colour`; 0 when none is.
    static int ColorToPen(plat::gdi::Color colour);
    // The pen whose colour is nearest to `colour` (squared distance in RGB; ties to the lower pen).
    static int NearestPen(plat::gdi::Color colour);
    // Whether a one-character token ends the numbers of a command: 'P', 'C', ';' or 'S'.
    bool IsCommandBreak(const std::string& token) const;
    bool IsCommandBreak(char c) const { return IsCommandBreak(std::string(1, c)); }
    // `text` without its leading white space.
    static std::string TrimLeftCopy(const std::string& text);

    // Reading. One character at a time; false at the end of the file (or when nothing is open).
    bool ReadChar(char& c);
    // One line without its line end; false at the end of the file.
    bool ReadLine(std::string& line);
    // The numbers of one command: runs of IsNumberChar characters, read up to a command break
    // (left in `c`) or the end of the file (then false); any other character only separates.
    bool ReadCommandNumbers(std::vector<std::string>& tokens, char& c);

    // Writing: "\n" goes to the disk as CR LF. Failures throw plat::FileException.
    void WriteText(std::string_view text);
    // Ends the file: a file being written replaces its target now (a writer that never calls
    // this leaves the target untouched). Returns false (after telling
    // the user) when the file could not be completed; the target is then left as it was.
    bool Close();

    // The path given to the opening constructor.
    const std::string& GetPath() const { return m_path; }

    int32_t opened = 0;
    IRect bounds{};
    EPath* currentPath = nullptr;
    ECircle* currentCircle = nullptr;

private:
    void ReportOpenFailure(const std::string& reason) const;
    bool FillBuffer();

    std::string m_path;
    std::unique_ptr<plat::DiskFile> m_input;
    std::unique_ptr<plat::AtomicFile> m_output;
    std::vector<char> m_buffer;
    std::size_t m_bufferPos = 0;
    bool m_atEnd = false;
    std::unique_ptr<DocumentHost::WorkingDisplay> m_progress;
};
