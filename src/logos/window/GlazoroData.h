#pragma once
// "Glazoro data": the user picks a vehicle by year, make and model, sees its stored pattern,
// and inserts it ("Select"), stores the document's selection as its pattern ("Add / Replace"),
// erases it, or lists every pattern. The partner's mode (type word "Glazoro") offers the
// partner's years; the user's mode ("User") offers every year and may change only user
// patterns. The dialog itself only deletes; the caller stores what it returns.

#include "logos/GlazoroDataBase.h"
#include "platform/ui/Dialog.h"

#include <cstdint>
#include <string>

class GlazoroData : public plat::ui::Dialog {
public:
    static constexpr int IDD = 3552;
    static constexpr int IDC_TYPE = 4709;
    static constexpr int IDC_YEAR = 4706;
    static constexpr int IDC_MAKE = 4717;
    static constexpr int IDC_MODEL = 4705;
    static constexpr int IDC_REMARK = 4718;
    static constexpr int IDC_DATE = 4719;
    static constexpr int IDC_FILE = 4720;
    static constexpr int IDC_SELECT = 4098;
    static constexpr int IDC_ERASE = 4817;
    static constexpr int IDC_LIST = 4753;

    static constexpr const char* PartnerWord = "Glazoro";
    static constexpr const char* UserWord = "User";

    // `folder` is the pattern folder (the program's own when empty).
    explicit GlazoroData(std::string folder = {}, QWidget* parent = nullptr);

    // "Glazoro" 2003, "User" 2005, any other word -1.
    static int32_t TypeCode(const std::string& word);

    bool OnInitDialog() override;
    // "Add / Replace".
    bool OnOK() override;
    void OnClose() override;
    void OnSelect();
    void OnErase();
    void OnList();
    void OnYearOrMakeChange();
    void OnModelChange();

    std::string year;
    std::string make;
    std::string model;
    std::string typeWord = PartnerWord;
    std::string remark;
    bool selectFlag = false;     // the dialog ended through "Select"
    bool emptySelection = false; // set by the caller: the document has nothing selected
    // The stored file of the pattern that "Add / Replace" replaces (empty for a new vehicle).
    // The caller removes it only once the new pattern is stored.
    std::string replacedFile;

    GlazoroDataBase& Base() { return base_; }

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;

private:
    bool PartnerMode() const { return typeWord != UserWord; }
    // The box's chosen entry, or nothing when the text is typed or the box is empty.
    std::optional<std::string> Chosen(int id) const;
    void Fill(int id, const std::vector<std::string>& entries);
    void SelectByPrefix(int id, const std::string& prefix);

    GlazoroDataBase base_;
};
