#pragma once
// The choice of the reference ruler for a picture calibration: one of the installed rulers or a
// length of the user's own. Installed rulers live in the ruler list file of the program folder;
// a ruler file (.dgl) holds one ruler to install. Both files are archive streams, and both come
// from older versions of the program too, so every record is read against the bytes left.

#include "platform/ui/Dialog.h"

#include <cstdint>
#include <string>
#include <vector>

namespace plat {
class Archive;
}

// One installed ruler. A record of another kind than 0 carries nothing after its kind.
struct SGaugelet {
    std::string name;
    double length = 0.0; // inches
    int32_t unit = 0;    // distances read in: 0 inch, 1 foot, 2 centimetre, 3 metre
    int32_t kind = 0;

    bool operator==(const SGaugelet&) const = default;
};

// One record: kind, then for kind 0 the name, length and unit. Throws plat::ArchiveException
// on a damaged or short record.
SGaugelet ReadRulerRecord(plat::Archive& archive);
void WriteRulerRecord(plat::Archive& archive, const SGaugelet& ruler);
// The list: a count, then the records. Appends the records read up to the first damaged one
// and returns false when one was damaged.
bool ReadRulerList(plat::Archive& archive, std::vector<SGaugelet>& rulers);
// Writes the records of kind 0 (and `extra` last, when given) after their count.
void WriteRulerList(plat::Archive& archive, const std::vector<SGaugelet>& rulers,
                    const SGaugelet* extra = nullptr);
// The ruler list file of the program folder; empty without a program folder.
std::string RulerListPath();

class CDlgGaugelet : public plat::ui::Dialog {
public:
    enum {
        IDD = 2214,
        IDC_LIST = 3818,
        IDC_UNIT = 3935,
        IDC_LENGTH = 4150,
        IDC_CUSTOM = 3932,
        IDC_INSTALL = 3817,
        IDC_REMOVE = 4076,
    };
    static constexpr uint32_t IDS_DEFAULT_BLUE = 2725;
    static constexpr uint32_t IDS_DEFAULT_RED = 2756;

    explicit CDlgGaugelet(QWidget* parent = nullptr);

    bool OnInitDialog() override;
    bool OnOK() override;

    // The chosen ruler in inches and its unit: the custom one, the chosen row, or 0 and 0 when
    // neither was chosen.
    double GetChosenLength() const;
    int32_t GetChosenUnit() const;

    // Reads the list file into the list; a missing or damaged file leaves what could be read.
    void LoadRulerList();
    // Installs the ruler of a ruler file unless it is damaged, of another kind or installed
    // already; the list file is written with it.
    void InstallRulerFile(const std::string& path);
    bool IsNewRuler(const SGaugelet& ruler) const;
    void SaveRulerList();
    void SaveRulerListWith(const SGaugelet& ruler);

    std::vector<SGaugelet> rulers;
    int chosenIndex = -1;
    int customUnit = 0;
    std::string selectedText;
    double customLength = 1.0;
    int custom = 0;

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;
    void OnPaint(plat::gdi::DC& dc) override;

private:
    void OnCustom();
    void OnInstall();
    void OnRemove();
    void AddRow(const std::string& name);
    int SelectedRow() const;
    // Writes the list file through a temporary file, so that a failed write leaves the old one.
    void WriteListFile(const SGaugelet* extra);
};
