// "Add to the database" of the partner toolbar: the pattern data dialog, then the chosen
// pattern placed in the drawing or the selection stored as a new pattern.

#include "logos/window/PartnerPatternCommand.h"

#include "document/SDoc.h"
#include "elements/EPicture.h"
#include "generated/CommandIds.h"
#include "logos/CLogo.h"
#include "logos/window/GlazoroData.h"
#include "logos/GlazoroDataBase.h"
#include "platform/archive/Archive.h"
#include "platform/archive/AtomicFile.h"
#include "platform/ui/MessageBox.h"
#include "view/SView.h"
#include "view/ViewCommandExtensions.h"

#include <algorithm>
#include <ctime>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

const char* const AddFailed = "Error can't add this logo please contact ardoval";

// The next free group file `stem` + number + ".pic" of the folder.
fs::path NewGroupPath(const fs::path& folder, const std::string& stem)
{
    // Takes the first gap, not the number after the highest: with USpic1.pic and USpic3.pic
    // present, the result is USpic2.pic.
    for (int number = 1;; ++number) {
        const fs::path path = folder / (stem + std::to_string(number) + ".pic");
        std::error_code error;
        // Looks at the entry itself and not at a link's target, so a link that points nowhere
        // still counts as a taken name.
        if (!fs::exists(fs::symlink_status(path, error)))
            return path;
    }
}

// Writes the group file first, then its database row, and removes the replaced file last. A
// failure at any step thus leaves the earlier pattern's file in place. False means that nothing
// was selected, or that the file or the row could not be stored.
bool StorePartnerPattern(SView& view, SDoc& doc, const GlazoroData& dialog)
{
    const bool user = dialog.typeWord == GlazoroData::UserWord;
    const int32_t kind = user ? GlazoroDataBase::TypeUser : GlazoroDataBase::TypePartner;
    auto logo = std::make_unique<EPicture>();
    for (const auto& element : doc.elements)
        if (element->m_deleted == 0 && element->IsSelected())
            logo->AddChildCopy(*element, &view);
    if (logo->GetChildCount() == 0)
        return false;
    logo->Recalc(0);

    CLogo group(&doc);
    group.m_kind = kind;
    // One logo with four keywords: the count must match the four words listed next, which are
    // year, make, model and type.
    group.m_keywordCounts = {4};
    group.m_keywords = {dialog.year, dialog.make, dialog.model,
                        user ? GlazoroData::UserWord : GlazoroData::PartnerWord};
    group.m_logos.push_back(std::move(logo));
    const fs::path path = NewGroupPath(SView::PartnerPatternFolder(), user ? "USpic" : "TSPic");
    try {
        plat::AtomicFile file(path);
        {
            // The inner block ends the archive before the file is committed, so Commit comes only
            // after everything has been written. An exception on the way skips the commit.
            plat::Archive archive(file, plat::Archive::Mode::Store, &doc);
            group.WriteGroup(archive, true);
            archive.Close();
        }
        file.Commit();
    } catch (const plat::Exception&) {
        return false;
    }
    GlazoroDataBase base(SView::PartnerPatternFolder());
    // The position is 0 because the new file holds a single logo; PlacePartnerPattern later uses
    // the stored position as an index into the group.
    if (!base.AddPattern(dialog.year, dialog.make, dialog.model, path.string(), 0, std::time(nullptr),
                         dialog.remark, kind)) {
        // Without a row nothing would refer to the new file, so it is taken away again.
        std::error_code error;
        fs::remove(path, error);
        return false;
    }
    // The replaced pattern's file goes now that its successor is stored, unless other
    // vehicles are still cut from it.
    if (!dialog.replacedFile.empty() && dialog.replacedFile != path.string())
        base.RemoveUnusedFile(dialog.replacedFile);
    return true;
}

// Looks the vehicle up again, since the dialog returns only its year, make and model, then loads
// the group file and adds one of its logos to the document.
bool PlacePartnerPattern(SView& view, SDoc& doc, const GlazoroData& dialog)
{
    GlazoroDataBase base(SView::PartnerPatternFolder());
    int32_t position = 0, type = 0;
    std::string file, date, remark;
    try {
        if (base.SelectPatterns(dialog.year, dialog.make, dialog.model, position, file, date, remark, type) ==
            0)
            return false;
    } catch (const plat::Exception& e) {
        plat::ui::ShowMessage(e.what(), plat::ui::Buttons::Ok, plat::ui::Icon::Error);
        return false;
    }
    base.Close();
    const std::optional<std::string> path = base.FileInFolder(file);
    if (!path)
        return false;
    try {
        CLogo group(*path, &doc);
        // The position comes from the database and the logos from a file, so the two may disagree.
        // A group of one logo accepts only position 0.
        if (position < 0 || position >= static_cast<int32_t>(group.m_logos.size()))
            return false;
        // The group owns its logos and is destroyed at the end of this block, so the document is
        // given a clone.
        doc.AddElement(group.m_logos[static_cast<std::size_t>(position)]->Clone(), true);
    } catch (const plat::Exception& e) {
        plat::ui::ShowMessage(e.what(), plat::ui::Buttons::Ok, plat::ui::Icon::Error);
        return false;
    }
    view.InvalidateAll(true);
    return true;
}

} // namespace

void AddPartnerPattern(SView& view, const std::string& ownerWord)
{
    SDoc* doc = view.GetDocument();
    if (!doc)
        return;
    std::error_code error;
    // The folder is made before the dialog is built, because the dialog's database works in it.
    fs::create_directories(SView::PartnerPatternFolder(), error);
    GlazoroData dialog(SView::PartnerPatternFolder());
    // The type word must be set before DoModal: OnInitDialog chooses the year list and the type
    // box by it.
    dialog.typeWord = ownerWord;
    // Uses the same test as the copying loop in StorePartnerPattern, so the dialog can refuse Add
    // / Replace before anything is stored.
    dialog.emptySelection =
        std::none_of(doc->elements.begin(), doc->elements.end(),
                     [](const auto& element) { return element->m_deleted == 0 && element->IsSelected(); });
    if (dialog.DoModal() != plat::ui::Dialog::IDOK)
        return;
    if (dialog.year.empty() || dialog.make.empty() || dialog.model.empty())
        plat::ui::ShowMessage("Error  AddGlazoro");
    // Both ways of accepting end with IDOK; only this flag separates inserting a stored pattern
    // from storing the selection.
    if (dialog.selectFlag) {
        PlacePartnerPattern(view, *doc, dialog);
        return;
    }
    if (!StorePartnerPattern(view, *doc, dialog))
        plat::ui::ShowMessage(AddFailed);
}

namespace {

void RegisterPartnerPatternCommand(SView& view)
{
    // A view that already has a handler for this command keeps it.
    if (view.HasHandler(cmd::DatabaseAdd))
        return;
    view.On(cmd::DatabaseAdd, [&view] { AddPartnerPattern(view, GlazoroData::PartnerWord); });
    view.OnUpdate(cmd::DatabaseAdd, [](plat::ui::CommandUI& ui) { ui.Enable(true); });
}

// The constant exists for its initialiser, which adds the registration function to the view
// commands during static initialisation, with no explicit call needed.
const bool PartnerPatternCommandRegistered = AddViewCommands(RegisterPartnerPatternCommand);

} // namespace
