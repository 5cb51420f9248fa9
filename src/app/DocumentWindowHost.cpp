// The window host of the model: the current tool and the text tool of tools/, the progress
// dialog, the dialogs the model asks its questions through, and the spelling library's
// correction dialog. Registered as the program's
// library loads, so that every road, the tests' too, shows the same windows.

#include "elements/DocumentHost.h"

#include "app/CCalquerixApp.h"
#include "app/CDlgMessage.h"
#include "app/CMainFrame.h"
#include "colours/window/CColorListDlg.h"
#include "colours/window/CDlgColorSetting.h"
#include "colours/window/SSeeDataDlg.h"
#include "dialogs/CDlgInsertImage.h"
#include "dialogs/CDlgShadowTrans.h"
#include "dialogs/CDlgWebCompression.h"
#include "dialogs/CEchelleReel.h"
#include "dialogs/CFontModification.h"
#include "dialogs/CProgressDlg.h"
#include "dialogs/CWorkingWindow.h"
#include "dialogs/DRotation.h"
#include "dialogs/DTextEspacement.h"
#include "dialogs/FORMATCHIFFRE.h"
#include "dialogs/MoveText.h"
#include "dialogs/SDlgFastTexte.h"
#include "document/SelectionRectTracker.h"
#include "fonts/window/CDLineSpecification.h"
#include "fonts/window/DDEcritureEnCercle.h"
#include "fonts/window/DEcritureEnCercle.h"
#include "lexicor/Lexicor.h"
#include "logos/window/CDlgNewLogo.h"
#include "logos/CLogo.h"
#include "settings/ModelSettings.h"
#include "settings/ProgramFolders.h"
#include "tools/CurrentTool.h"
#include "tools/SDlgGetReal.h"
#include "tools/SSelTracker.h"
#include "tools/SToolTex.h"
#include "tools/ToolList.h"
#include "view/SView.h"

#include <cstdlib>

namespace {

class DialogProgress final : public ProgressDisplay {
public:
    explicit DialogProgress(uint32_t captionId) : dialog_(captionId) {}
    bool Create(QWidget* parent) override { return dialog_.Create(parent); }
    bool CreateDelayed(int32_t delayMs, QWidget* parent) override
    {
        return dialog_.CreateDelayed(delayMs, parent);
    }
    bool DestroyWindow() override { return dialog_.DestroyWindow(); }
    int32_t SetRange(int32_t lower, int32_t upper) override { return dialog_.SetRange(lower, upper); }
    int32_t SetStep(int32_t step) override { return dialog_.SetStep(step); }
    int32_t SetPos(int32_t position) override { return dialog_.SetPos(position); }
    int32_t OffsetPos(int32_t delta) override { return dialog_.OffsetPos(delta); }
    int32_t StepIt() override { return dialog_.StepIt(); }
    bool CheckCancelButton() override { return dialog_.CheckCancelButton(); }
    void SetStatus(const std::string& text) override { dialog_.SetStatus(text); }
    void SetStatus(uint32_t stringId) override { dialog_.SetStatus(stringId); }

private:
    CProgressDlg dialog_;
};

class WorkingWindow final : public DocumentHost::WorkingDisplay {
public:
    void ShowProgress(QWidget* parent) override { window_.ShowProgress(parent); }
    void HideProgress() override { window_.HideProgress(); }
    bool IsShown() const override { return window_.IsShown(); }

private:
    CWorkingWindow window_;
};

// The transfer window of the program (CDlgMessage).
class MessageTransfer final : public TransferDisplay {
public:
    bool Create(QWidget* owner) { return window_.Create(owner); }
    void SetCaption(const std::string& text) override { window_.SetCaption(text); }
    void SetLine(const std::string& text) override
    {
        window_.line1 = text;
        window_.UpdateData(false);
    }
    void ShowDetails(bool full, int range) override { window_.ShowDetails(full, range); }
    void SetRange(int range) override { window_.SetRange(range); }
    void SetStep(int step) override { window_.SetStep(step); }
    void StepIt() override { window_.StepIt(); }
    void SetPos(int position) override { window_.SetPos(position); }
    bool TakeStopRequest() override { return window_.TakeStopRequest(); }

private:
    CDlgMessage window_;
};

class DocumentWindowHost final : public DocumentHost {
public:
    int32_t CurrentTool() const override { return CurrentToolId; }
    void SetCurrentTool(int32_t toolId) override { CurrentToolId = toolId; }

    void ForgetDocument(const SDoc* doc) override
    {
        if (auto* tool = ToolList::FindAs<SToolTex>(TextToolId))
            tool->ForgetDocument(doc);
        // Every tool outlives the page: none keeps an element of it.
        if (doc)
            for (STool* tool : ToolList::Tools())
                tool->ForgetDocument(*doc);
    }
    void RedrawTextSelection(ViewMapping* view, plat::gdi::DC* dc) override
    {
        if (SToolTex* tool = ToolList::FindAs<SToolTex>(TextToolId))
            tool->RedrawSelectionHighlight(view, dc);
    }
    void ApplyTextFontToSelection(const ETextLine* line, ViewMapping* view, plat::gdi::DC* dc) override
    {
        if (SToolTex* tool = ToolList::FindAs<SToolTex>(TextToolId); tool && tool->currentLine == line)
            tool->ApplyFontToSelection(dynamic_cast<SView*>(view), dc);
    }

    void RefreshFontList() override { TheApp().EnumerateFonts(1); }
    int EnumerateFontFamily(const std::string& family, std::vector<FontEntry>& target) override
    {
        return TheApp().EnumerateFontFamily(family, target);
    }
    bool GetFontEntry(int index, FontEntry& entry) override { return TheApp().GetFontEntry(index, entry) != 0; }
    int FindMatchingFont(const plat::gdi::FontRecord& font, FontEntry& entry) override
    {
        return TheApp().FindMatchingFont(font, entry);
    }
    bool HasInstalledFonts() override { return !TheApp().installedFonts.empty(); }
    int ResolveFontChange(const std::string& name, FontEntry& entry) override
    {
        return TheApp().ResolveFontChange(name, entry);
    }

    std::unique_ptr<ProgressDisplay> MakeProgress(uint32_t captionId) override
    {
        return std::make_unique<DialogProgress>(captionId);
    }

    bool AskRotation(double& angle, double& centreX, double& centreY) override
    {
        DRotation dialog;
        dialog.angle = angle;
        dialog.centreX = centreX;
        dialog.centreY = centreY;
        if (dialog.DoModal() != DRotation::IDOK)
            return false;
        angle = dialog.angle;
        centreX = dialog.centreX;
        centreY = dialog.centreY;
        return true;
    }
    int ShowWebCompression(const plat::imaging::Bitmap& picture) override
    {
        CDlgWebCompression dialog(picture);
        return dialog.DoModal();
    }
    bool AskRealScale(RealScaleQuestion& fields) override
    {
        CEchelleReel dialog;
        dialog.finalWidth = fields.finalWidth;
        dialog.selectionWidth = fields.selectionWidth;
        if (dialog.DoModal() != CEchelleReel::IDOK)
            return false;
        fields.finalWidth = dialog.finalWidth;
        fields.selectionWidth = dialog.selectionWidth;
        return true;
    }
    bool AskGlyphPlace(GlyphPlaceQuestion& fields) override
    {
        CFontModification dialog;
        dialog.character = fields.character;
        dialog.fontName = fields.fontName;
        dialog.characterCode = fields.characterCode;
        if (dialog.DoModal() != plat::ui::Dialog::IDOK)
            return false;
        fields.character = dialog.character;
        fields.fontName = dialog.fontName;
        fields.characterCode = dialog.characterCode;
        return true;
    }
    bool AskTextSpacing(TextSpacingQuestion& fields) override
    {
        DTextEspacement dialog;
        dialog.characterSpacing = fields.characterSpacing;
        dialog.wordSpacing = fields.wordSpacing;
        dialog.lineSpacing = fields.lineSpacing;
        dialog.tabWidth = fields.tabWidth;
        if (dialog.DoModal() != DTextEspacement::IDOK)
            return false;
        fields.characterSpacing = dialog.characterSpacing;
        fields.wordSpacing = dialog.wordSpacing;
        fields.lineSpacing = dialog.lineSpacing;
        fields.tabWidth = dialog.tabWidth;
        return true;
    }
    bool AskTextPlace(TextPlaceQuestion& fields) override
    {
        MoveText dialog;
        dialog.x = fields.x;
        dialog.y = fields.y;
        dialog.mode = fields.mode;
        if (dialog.DoModal() != MoveText::IDOK)
            return false;
        fields.x = dialog.x;
        fields.y = dialog.y;
        fields.mode = dialog.mode;
        return true;
    }
    bool AskPriceText(PriceTextQuestion& fields) override
    {
        FORMATCHIFFRE dialog;
        dialog.priceText = fields.priceText;
        dialog.style = fields.style;
        if (dialog.DoModal() != FORMATCHIFFRE::IDOK)
            return false;
        fields.priceText = dialog.priceText;
        fields.style = dialog.style;
        return true;
    }
    bool AskNumber(const std::string& caption, double& value) override
    {
        SDlgGetReal dialog(caption, value);
        if (dialog.DoModal() != plat::ui::Dialog::IDOK)
            return false;
        value = dialog.GetValue();
        return true;
    }
    bool AskColourOrder(std::vector<uint32_t>& order) override
    {
        CColorListDlg dialog;
        dialog.colourOrder = order;
        if (dialog.DoModal() != plat::ui::Dialog::IDOK)
            return false;
        order = dialog.colourOrder;
        return true;
    }
    void ShowDataLines(std::vector<std::string> lines) override
    {
        SSeeDataDlg dialog(std::move(lines));
        dialog.DoModal();
    }
    bool AskTextSpecification(TextSpecificationQuestion& fields) override
    {
        CDLineSpecification dialog;
        dialog.height = fields.height;
        dialog.length = fields.length;
        dialog.condenseX = fields.condenseX;
        dialog.condenseY = fields.condenseY;
        dialog.italic = fields.italic;
        dialog.letterSpacing = fields.letterSpacing;
        dialog.lineSpacing = fields.lineSpacing;
        dialog.lineSpacingPercent = fields.lineSpacingPercent;
        dialog.fontKind = fields.fontKind;
        dialog.fontName = fields.fontName;
        if (dialog.DoModal() != CDLineSpecification::IDOK)
            return false;
        fields.height = dialog.height;
        fields.length = dialog.length;
        fields.condenseX = dialog.condenseX;
        fields.condenseY = dialog.condenseY;
        fields.italic = dialog.italic;
        fields.letterSpacing = dialog.letterSpacing;
        fields.lineSpacing = dialog.lineSpacing;
        fields.lineSpacingPercent = dialog.lineSpacingPercent;
        return true;
    }
    bool AskCircleText(CircleTextQuestion& fields) override
    {
        DDEcritureEnCercle dialog;
        dialog.radius = fields.radius;
        if (dialog.DoModal() != DDEcritureEnCercle::IDOK)
            return false;
        fields = {dialog.radius, dialog.turn, dialog.lower, dialog.reverse, dialog.heightStep};
        return true;
    }
    bool TextOnPathWindowSettings(TextOnPathSettings& settings) override
    {
        if (!TextOnCircleWindow)
            return false;
        const DEcritureEnCercle& window = *TextOnCircleWindow;
        settings = {window.placement, window.direction, window.inside, window.shift, window.distance};
        return true;
    }
    void HideTextOnPathWindow() override
    {
        if (TextOnCircleWindow)
            TextOnCircleWindow->Show(false);
    }

    std::string ColourName(plat::gdi::Color colour) override
    {
        CDlgColorSetting temporary;
        const CDlgColorSetting& palette = ColorPanel ? *ColorPanel : temporary;
        return palette.GetColorName(colour);
    }
    plat::gdi::Color PrintColour(plat::gdi::Color colour) override
    {
        CDlgColorSetting temporary;
        const CDlgColorSetting& palette = ColorPanel ? *ColorPanel : temporary;
        return palette.GetPrintColor(colour);
    }
    void AddColourInUse(plat::gdi::Color colour) override
    {
        if (ColorPanel)
            ColorPanel->AddColor(PalInfo{colour, {}, {}, {}, 0.0});
    }
    bool ShadowPlacementShown() const override { return ShadowTransWindow != nullptr; }
    void ShowShadowPlacement(double direction, double distance) override
    {
        if (ShadowTransWindow)
            ShadowTransWindow->SetFromShadow(direction, distance);
    }

    // ---- The placeholders' editors and the "En travail" window
    bool AskPlaceholderPicture(const IRect& placeRect, const plat::imaging::Bitmap* current,
                               plat::imaging::Bitmap& picture, bool& fixedSize) override
    {
        CDlgInsertImage dialog;
        dialog.placeRect = placeRect;
        if (current)
            dialog.SetPicture(*current);
        if (dialog.DoModal() != plat::ui::Dialog::IDOK || !dialog.HasPicture())
            return false;
        picture = std::move(dialog.picture);
        dialog.picture = {};
        fixedSize = dialog.fixedSize != 0;
        return true;
    }
    bool AskPlaceholderText(PlaceholderTextQuestion& fields) override
    {
        SDlgFastTexte dialog;
        dialog.m_height = fields.height;
        dialog.m_alignment = fields.alignment;
        dialog.m_fontName = fields.fontName;
        dialog.m_logFont = fields.font;
        dialog.m_editFont = fields.font;
        dialog.m_color = fields.colour;
        dialog.m_text = fields.text;
        dialog.m_textRect = fields.textRect;
        dialog.m_heightPoints = fields.heightPoints;
        if (dialog.DoModal() != plat::ui::Dialog::IDOK)
            return false;
        fields.heightEdited = dialog.m_heightEdited;
        fields.height = dialog.m_height;
        fields.alignment = dialog.m_alignment;
        fields.text = dialog.m_text;
        fields.font = dialog.m_logFont;
        fields.fontName = dialog.m_fontName;
        fields.colour = dialog.m_color;
        return true;
    }
    bool PickLibraryLogo(ViewMapping* view, const std::function<void(SElem&)>& take) override
    {
        // The library shows its logos filled, whatever the drawing's display.
        const bool wireFrame = CurrentSettings().WireFrameMode;
        EditSettings().WireFrameMode = false;
        bool picked = false;
        {
            CDlgNewLogo library(nullptr, dynamic_cast<SView*>(view), CurrentProgramFolders().LogoFolder);
            if (library.DoModal() == plat::ui::Dialog::IDOK && library.selectedPosition >= 0) {
                // A logo picked before its group was ever painted: the group is read now.
                if (!library.openGroup && !library.currentGroupFile.empty())
                    library.ReadOpenGroup();
                SElem* logo = library.openGroup
                                  ? library.openGroup->FindLogo(library.currentPage, library.selectedPosition)
                                  : nullptr;
                if (logo) {
                    take(*logo);
                    picked = true;
                }
            }
        }
        EditSettings().WireFrameMode = wireFrame;
        return picked;
    }
    std::unique_ptr<WorkingDisplay> MakeWorkingWindow() override { return std::make_unique<WorkingWindow>(); }
    // ---- The main window, the font list, the document's palette and the transfer window ----
    QWidget* MainWindow() override
    {
        CMainFrame* frame = TheMainFrame();
        return frame ? static_cast<QWidget*>(frame) : nullptr;
    }
    void CopyInstalledFonts(std::vector<FontEntry>& target) override { TheApp().CopyInstalledFonts(target); }
    void ShowDocumentPalette(const std::vector<PalInfo>& palette) override
    {
        if (ColorPanel)
            ColorPanel->SetPalette(palette);
    }
    std::unique_ptr<TransferDisplay> MakeTransferWindow() override
    {
        auto window = std::make_unique<MessageTransfer>();
        if (!window->Create(MainWindow()))
            return nullptr;
        return window;
    }

    // ---- The spelling library's correction dialog
    bool AskSpellingCorrection(const std::string& programFolder, const std::string& text,
                               std::string& corrected) override
    {
        char* result = nullptr;
        Orthographe(programFolder.c_str(), text.c_str(), &result);
        if (!result)
            return false;
        corrected = result;
        std::free(result);
        return true;
    }
};

// The selection tool's tracker is the one the document shows round its selection.
std::unique_ptr<SelectionRectTracker> MakeToolTracker(const IRect& clientRect, uint32_t style)
{
    return std::make_unique<SSelTracker>(clientRect, style);
}

DocumentWindowHost windowHost;
const bool registered =
    (DocumentHost::Register(&windowHost), SelectionRectTracker::SetMaker(&MakeToolTracker), true);

} // namespace
