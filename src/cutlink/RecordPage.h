#pragma once
// A page of the cutter settings sheets: labelled edits and check boxes, each mirroring one text
// of the cutter record. The page keeps its own copy of the values (a text per edit, 0/1 per
// check box): loaded from the record when the sheet is set up, following the controls while the
// user types or clicks, and stored back into the record when the sheet ends with OK, whether or
// not the page was ever shown.

#include "cutlink/PInformation.h"

#include "platform/ui/PropertySheet.h"

#include <string>
#include <vector>

class RecordPage : public plat::ui::PropertyPage {
public:
    enum class Kind { Edit, UpperCaseEdit, Check };
    struct Field {
        int id;
        Kind kind;
        const char* label;
        std::string PInformation::*field;
    };

    RecordPage(int templateId, std::string tab, std::vector<Field> fields);

    // Edits take their texts; a check box is ticked when its text says "YES" in any case.
    void LoadFromRecord(const PInformation& record);
    // Edits store their texts; a check box stores "YES" or "NO".
    void SaveToRecord(PInformation& record) const;

    // The page's value of a control.
    std::string TextOf(int id) const;
    int CheckOf(int id) const;

    bool OnInitDialog() override;

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;

private:
    void ControlChanged(int id);
    std::size_t IndexOf(int id) const;

    std::vector<Field> fields_;
    std::vector<std::string> texts_;
    std::vector<int> checks_;
    // The page is showing its values: the controls' change notifications are not the user's.
    bool showing_ = false;
};

// A sheet of record pages on one cutter record.
class RecordSheet : public plat::ui::PropertySheet {
public:
    explicit RecordSheet(std::string caption);

    // The record the sheet edits (not owned); the pages take its values at once.
    void SetRecord(PInformation* record);
    // Runs the sheet; on OK every page stores its values into the record, in page order.
    int RunModal();

protected:
    void AddRecordPage(RecordPage& page);

private:
    std::vector<RecordPage*> recordPages_;
    PInformation* record_ = nullptr;
};
