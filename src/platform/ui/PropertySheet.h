#pragma once
// A property sheet: pages of controls under tabs, with OK and Cancel for all of them. A page
// is a dialog of its own, made the first time its tab is chosen. Leaving a page reads and
// checks its fields (a refused field keeps the page in front); OK reads the page in front,
// then applies, in the order of the tabs, every page that has been shown; pages never shown
// are left alone. The tabs are as large as the largest page from the start.

#include "platform/ui/Dialog.h"

#include <vector>

class QTabWidget;

namespace plat::ui {

class PropertyPage : public Dialog {
public:
    PropertyPage(int templateId, std::string caption, int width, int height);

    // Whether the page has been in front since the sheet opened.
    bool WasShown() const { return wasShown_; }

    // The page comes to the front (after its first OnInitDialog); true.
    virtual bool OnSetActive();
    // The page leaves the front: reads and checks its fields; false keeps it there.
    virtual bool OnKillActive();
    // Applies the page at OK of the sheet (its fields have been read already).
    bool OnOK() override;
    // The sheet was cancelled.
    void OnCancel() override;

private:
    friend class PropertySheet;
    bool wasShown_ = false;
    // The page's size in dialog units, which its tab keeps before the page is made.
    int templateWidth_;
    int templateHeight_;
};

class PropertySheet : public Dialog {
public:
    PropertySheet(int templateId, std::string caption, int width, int height);

    // The sheet does not own its pages; they must live as long as it does.
    void AddPage(PropertyPage* page);
    int GetPageCount() const { return static_cast<int>(pages_.size()); }
    PropertyPage* GetPage(int index) const;
    int GetActiveIndex() const { return active_; }
    PropertyPage* GetActivePage() const { return GetPage(active_); }
    // Brings a page to the front; false when the page in front refuses to leave.
    bool SetActivePage(int index);
    // The page opened first.
    void SetStartPage(int index) { start_ = index; }
    // The texts of the OK and Cancel buttons, for sheets in another language than the program's.
    void SetButtonTexts(std::string okText, std::string cancelText)
    {
        okText_ = std::move(okText);
        cancelText_ = std::move(cancelText);
    }
    // A sheet that stays open beside the drawing has no OK and Cancel of its own: its pages
    // carry their own buttons. Set before the window is made.
    void SetButtonsShown(bool shown) { buttonsShown_ = shown; }

    bool OnInitDialog() override;
    bool OnOK() override;
    void OnCancel() override;

protected:
    void BuildControls() override;

private:
    void AddTab(const PropertyPage& page);

    std::vector<PropertyPage*> pages_;
    std::string okText_ = "OK";
    std::string cancelText_ = "Annuler";
    QTabWidget* tabs_ = nullptr;
    int active_ = -1;
    int start_ = 0;
    bool switching_ = false;
    bool buttonsShown_ = true;
};

} // namespace plat::ui
