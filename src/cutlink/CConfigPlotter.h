#pragma once
// The cutter setup: the installed cutters, the current one's port and line speed, and the
// sub-dialogs that edit the rest of its record. The dialog's records are working copies; they
// reach the cutter files when the dialog saves, or when the add/remove dialog closes with OK.
//
// The exported functions also use this class, without its window, to read and write the files.

#include "cutlink/PInformation.h"

#include "dialoghelpers/ShadedDialog.h"

#include <string>
#include <vector>

class CConfigPlotter : public ShadedDialog {
public:
    enum : int {
        IDC_PLOTTERS = 201,
        IDC_ADD_REMOVE = 1002,
        IDC_PORT = 203,
        IDC_SPEED = 1008,
        IDC_SPEED_LABEL = 1009,
        IDC_USB = 1004,
        IDC_COMMUNICATION = 1003,
        IDC_COMMANDS = 1006,
        IDC_SPEED_COMMANDS = 205,
        IDC_MATERIAL = 207,
    };
    // The item value that marks the "USB" line of the port list.
    static constexpr int UsbPortMark = 60;

    struct Entry {
        std::string name;
        std::string path; // the cutter file; empty when it is gone
        PInformation record;
    };

    CConfigPlotter();

    void SetFolder(const std::string& programFolder) { folder_ = programFolder; }
    const std::string& Folder() const { return folder_; }
    // Where the port list looks for the machine's serial lines and printer ports ("/dev").
    void SetDeviceFolder(const std::string& folder) { deviceFolder_ = folder; }

    // Fills `record` from the cutter file listed at `position` of config.cfg.
    void ReadPlotterByIndex(int position, PInformation& record) const;
    // Reads the 66 keys of a cutter file; missing keys (or a missing file) give the defaults.
    static void ReadPlotterFile(const std::string& path, PInformation& record);
    // Writes the 66 keys in their order, in one rewrite of the file; false when it could not
    // be written (the file then keeps what it held).
    static bool WritePlotterFile(const std::string& path, const PInformation& record);

    bool OnInitDialog() override;
    // "Terminer/Enregistrer": writes every installed cutter's file and config.cfg. When a file
    // cannot be written, says so and stays open.
    bool OnOK() override;
    // "Annuler": config.cfg keeps what it holds.
    void OnCancel() override;

    // The user's choices in the three lists and the buttons.
    void OnSelchangePlotter();
    void OnSelchangePort();
    void OnSelchangeSpeed();
    void OnAddRemove();
    void OnUsbDevice();
    void OnCommunication();
    void OnCommands();
    void OnSpeedCommands();
    void OnMaterial();

    const std::vector<Entry>& Entries() const { return entries_; }
    int Current() const { return current_; }

protected:
    void BuildControls() override;

private:
    void ShowCurrent();
    void AddEntry(Entry entry);
    void ClearEntries();
    PInformation* CurrentRecord();

    std::string folder_;
    std::string deviceFolder_ = "/dev";
    std::vector<Entry> entries_;
    int current_ = -1;
};
