/*
 * Runs a dialog of tabbed pages whose contents are made on the first visit. Tabs start as empty
 * holders of the right size; SetActivePage is the one path for changing page, whether a tab is
 * clicked or code asks. It lets the current page refuse to be left, then fills and shows the new
 * one. A page's place in pages_ is also its tab index, so the two must keep the same order.
 */
#include "platform/ui/PropertySheet.h"

#include <QDialog>
#include <QTabWidget>
#include <QVBoxLayout>

namespace plat::ui {

namespace {

// A tab asks for its page's size before the page is made: a sheet sized when it opens then fits
// every page, not only the one in front.
class PageHolder : public QWidget {
public:
    explicit PageHolder(QSize pageSize) : pageSize_(pageSize) { new QVBoxLayout(this); }
    QSize sizeHint() const override { return QWidget::sizeHint().expandedTo(Reserved()); }
    QSize minimumSizeHint() const override { return QWidget::minimumSizeHint().expandedTo(Reserved()); }

private:
    // A page of 300 by 200 with margins of 9 on each side reserves 318 by 218.
    QSize Reserved() const { return pageSize_.grownBy(layout()->contentsMargins()); }
    QSize pageSize_;
};

} // namespace

PropertyPage::PropertyPage(int templateId, std::string caption, int width, int height)
    : Dialog(templateId, std::move(caption), width, height), templateWidth_(width), templateHeight_(height)
{
    SetEmbedded(true);
}

bool PropertyPage::OnSetActive()
{
    return true;
}

// False keeps the sheet on this page and stops its OK.
bool PropertyPage::OnKillActive()
{
    return UpdateData(true);
}

bool PropertyPage::OnOK()
{
    return true;
}

void PropertyPage::OnCancel() {}

PropertySheet::PropertySheet(int templateId, std::string caption, int width, int height)
    : Dialog(templateId, std::move(caption), width, height)
{
}

void PropertySheet::AddPage(PropertyPage* page)
{
    // The sheet does not delete its pages. Before the controls are built a page is only noted;
    // afterwards it gets its tab at once.
    pages_.push_back(page);
    if (tabs_)
        AddTab(*page);
}

void PropertySheet::AddTab(const PropertyPage& page)
{
    auto* holder = new PageHolder(QSize(UnitsX(page.templateWidth_), UnitsY(page.templateHeight_)));
    tabs_->addTab(holder, QString::fromStdString(page.Caption()));
}

PropertyPage* PropertySheet::GetPage(int index) const
{
    return (index >= 0 && index < GetPageCount()) ? pages_[static_cast<std::size_t>(index)] : nullptr;
}

void PropertySheet::BuildControls()
{
    auto* layout = new QVBoxLayout(Content());
    tabs_ = new QTabWidget(Content());
    for (PropertyPage* page : pages_)
        AddTab(*page);
    // Connected after the tabs are added, because adding the first tab already emits
    // currentChanged. The guard skips changes that SetActivePage makes itself.
    QObject::connect(tabs_, &QTabWidget::currentChanged, tabs_, [this](int index) {
        if (switching_ || index == active_)
            return;
        Dispatch dispatch(*this);
        SetActivePage(index);
    });
    layout->addWidget(tabs_);
    if (buttonsShown_)
        layout->addLayout(MakeOkCancel(okText_, cancelText_));
}

bool PropertySheet::SetActivePage(int index)
{
    PropertyPage* page = GetPage(index);
    if (!page || !EnsureWindow())
        return false;
    if (index == active_)
        return true;
    // Marks the tab changes below as the sheet's own, so the signal does not start a second
    // switch.
    switching_ = true;
    if (PropertyPage* current = GetActivePage(); current && !current->OnKillActive()) {
        // After a click the tab widget already shows the new tab, so a refusal has to put the old
        // one back.
        tabs_->setCurrentIndex(active_);
        switching_ = false;
        return false;
    }
    const bool first = !page->HasWindow();
    if (first) {
        page->parent_ = tabs_->widget(index);
        page->OnInitDialog();
        tabs_->widget(index)->layout()->addWidget(page->Window());
        // The sheet's layout keeps the tabs' size from before the page came until an event
        // comes round; a sheet sized right after it opens must see a page larger than its tab.
        tabs_->updateGeometry();
    }
    page->wasShown_ = true;
    active_ = index;
    tabs_->setCurrentIndex(index);
    // Cleared before OnSetActive, so a page may switch to another one from there.
    switching_ = false;
    page->OnSetActive();
    return true;
}

bool PropertySheet::OnInitDialog()
{
    if (!Dialog::OnInitDialog())
        return false;
    // With no page active, the first SetActivePage cannot mistake its target for the current page
    // and return early, even when the sheet is opened again.
    active_ = -1;
    for (PropertyPage* page : pages_)
        page->wasShown_ = false;
    SetActivePage(start_ < GetPageCount() ? start_ : 0);
    return true;
}

bool PropertySheet::OnOK()
{
    // Only the front page needs checking: the other visited pages passed OnKillActive when they
    // were left. With pages 0 and 2 visited out of four, only those two get OnOK.
    if (PropertyPage* current = GetActivePage(); current && !current->OnKillActive())
        return false;
    for (PropertyPage* page : pages_)
        if (page->WasShown())
            page->OnOK();
    EndDialog(IDOK);
    return true;
}

void PropertySheet::OnCancel()
{
    // OnKillActive is not asked here, so invalid input cannot prevent cancelling.
    for (PropertyPage* page : pages_)
        if (page->WasShown())
            page->OnCancel();
    EndDialog(IDCANCEL);
}

} // namespace plat::ui
