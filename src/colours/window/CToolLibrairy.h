#pragma once
// The colour library: the writer of palette files, and the dialog "Bibliothèque de couleur"
// that lists the colours of a palette file on the left ("Palette") and lets the user copy the
// wanted ones into a work list on the right ("Travail"), which the palette panel then takes.

#include "colours/elements/PalInfo.h"
#include "platform/ui/Dialog.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

namespace plat {
class AtomicFile;
namespace ui {
class ListBox;
}
} // namespace plat

class CToolLibrairy : public plat::ui::Dialog {
public:
    enum {
        IDD = 2144,
        IDC_PALETTE_LIST = 3362,
        IDC_WORK_LIST = 3367,
        IDC_TO_WORK = 3364,
        IDC_FROM_WORK = 3365,
        IDC_ADD_ALL = 4811,
        IDC_CLEAR_ALL = 4812,
        IDC_REPLACE = 4813,
    };

    // Writer use: the file is written to a temporary file beside `path`, which replaces
    // `path` only when SaveAndClose() has written everything. Throws plat::FileException
    // when the temporary file cannot be made.
    explicit CToolLibrairy(const std::filesystem::path& path);
    // Dialog use.
    explicit CToolLibrairy(QWidget* parent);
    ~CToolLibrairy() override;

    // ---- writer use
    // Appends the entry and maps its colour to `printColour` (a colour already in the map
    // takes the new value).
    void AddEntry(const PalInfo& entry, uint32_t printColour);
    void SetFlag(int32_t flag) { m_flag = flag; }
    // Writes the file and puts it in place; throws plat::FileException when it cannot.
    void SaveAndClose();

    // ---- dialog use
    // Takes the file that OnInitDialog reads. False when it cannot be opened.
    bool OpenForReading(const std::filesystem::path& path);
    int GetWorkCount() const { return static_cast<int>(m_workEntries.size()); }
    // Throws plat::InvalidArgumentException outside 0 to count - 1.
    PalInfo GetWorkEntry(int index) const;
    bool GetReplace() const { return m_replace != 0; }

    bool OnInitDialog() override;
    bool OnOK() override;
    void OnCancel() override;

    // The actions of the dialog's pictures and buttons.
    void CopySelectionToWork();     // right arrow
    void RemoveSelectionFromWork(); // left arrow
    void AddAll();
    void ClearAll();

    const std::vector<PalInfo>& PaletteEntries() const { return m_paletteEntries; }
    const std::map<uint32_t, uint32_t>& PrintColours() const { return m_printColours; }
    plat::ui::ListBox* PaletteList() const;
    plat::ui::ListBox* WorkList() const;

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;
    void OnPaint(plat::gdi::DC& dc) override;

private:
    void RefreshAfterAction();
    void PaintStrip(plat::gdi::DC& dc, plat::ui::ListBox* list, const std::vector<PalInfo>& entries);

    std::vector<PalInfo> m_paletteEntries;
    std::vector<PalInfo> m_workEntries;
    std::map<uint32_t, uint32_t> m_printColours;
    int32_t m_flag = 2;
    int m_replace = 0;
    std::filesystem::path m_readPath;
    std::unique_ptr<plat::AtomicFile> m_writeFile;
};
