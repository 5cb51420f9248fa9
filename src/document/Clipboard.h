#pragma once
// Copied elements on their way between documents and between running copies of the program.
//
// Copy and cut write clones of the elements into the exchange file and put only its path on
// the desktop clipboard, under the program's own format (ExchangeFileFormat). Paste reads the
// file back. When the file cannot be written, the clones go into the in-memory holder
// `Clipboard` instead, which the paste command copies from.
//
// The exchange file, little-endian: int32 N, then N times an int32 kind code
// (ElementKindCode) and the element's raw stream (SElem::WriteRawStream). It lives in the
// user's private folder with a name of its own for each running copy; the clipboard names it.

#include "elements/SElemFwd.h"
#include "platform/archive/Serializable.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace plat {
class File;
}

// ---- The in-memory holder ------------------------------------------------------------------

class Clipboard : public plat::Serializable {
    PLAT_DECLARE_SERIAL(Clipboard)

public:
    Clipboard();
    ~Clipboard() override;
    Clipboard(const Clipboard&) = delete;
    Clipboard& operator=(const Clipboard&) = delete;

    // The holder is never stored: nothing is written or read.
    void Serialize(plat::Archive& archive) override;

    // Deletes every held clone.
    void DeleteAll();
    // Holds a clone of the element; the caller keeps its element.
    void AddCopy(SElem& element);
    // The held clone itself (not a copy); null past the last one. A negative index throws
    // plat::InvalidArgException.
    SElem* GetAt(int32_t index);
    // The index of the last held clone, -1 when empty.
    int32_t GetUpperBound() const;

private:
    ElemList m_elements;
};

// The one holder, or null. Filled only after a copy or cut could not write the exchange
// file; every later copy or cut drops it.
extern std::unique_ptr<Clipboard> HeldClipboard;

// ---- Element kinds of the exchange file ----------------------------------------------------

// The code the exchange file stores before an element: 1 circle, 2 ellipse, 3 path, 4 bitmap,
// 5 text line, 6 group, 7 dimension line, 8 text on a path, 9 shadow, 10 registration mark,
// 11 template; 0 for an element that has none (drill point, undo placeholder), which the
// exchange file leaves out.
int32_t ElementKindCode(SElem& element);
// An empty element of the class a kind code stands for; null for a code outside 1 to 11.
// Throws plat::ArchiveException (BadClass) for a kind this program cannot make.
std::unique_ptr<SElem> CreateElementOfKindCode(int32_t code);

// ---- The exchange file ---------------------------------------------------------------------

// Told before each element is written (`startingElement` set) and after it (clear); returns
// false to cancel the writing.
using ExchangeProgress = std::function<bool(bool startingElement)>;

// Writes the elements that have a kind code, in list order, after their count. Returns the
// count, or -1 when `progress` cancelled. File errors throw plat::FileException.
int32_t WriteExchangeRecords(plat::File& file, const ElemList& elements,
                             const ExchangeProgress& progress = {});
// Reads what WriteExchangeRecords wrote. Each element comes back selected, with the undo level
// given and no undo label. A damaged or truncated file throws plat::ArchiveException and
// gives nothing.
ElemList ReadExchangeRecords(plat::File& file, int32_t undoLevel);

// The exchange file of this running copy, in the user's private folder (created when
// missing). Throws plat::FileException when no private folder can be had.
std::filesystem::path ExchangeFilePath();
// Replaces the exchange file by the elements; the old file stays whole until the new one is
// complete, and nothing is left behind on an error or a cancel. Returns the count written,
// -1 when cancelled; file errors throw plat::FileException.
int32_t WriteExchangeFile(const ElemList& elements, const ExchangeProgress& progress = {});
// Reads an exchange file (see ReadExchangeRecords). Throws plat::FileException when it
// cannot be opened.
ElemList ReadExchangeFile(const std::filesystem::path& path, int32_t undoLevel);
// Removes this running copy's exchange file when there is one (at the end of the program).
void RemoveExchangeFile();

// ---- The program's clipboard format --------------------------------------------------------

// The mime type under which the clipboard carries ExchangeFileFormat: the exchange file's
// path as a zero-terminated 8-bit string.
extern const char* const ExchangeFileMimeType;

// Puts the path on the clipboard as the only content. False without a clipboard.
bool OfferExchangeFile(const std::filesystem::path& path);
// Whether the clipboard offers the program's format.
bool ClipboardOffersExchangeFile();
// The exchange file the clipboard names, when it is one the program may read: a file of
// the user's own directly in the private folder, named as the program names them. Nothing
// for anything else, so that clipboard content never steers a read elsewhere.
std::optional<std::filesystem::path> ExchangeFileOnClipboard();
