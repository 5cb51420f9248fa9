#pragma once
// The gradient tool: it keeps the program's current colour gradient, edited in the gradient
// editor, and lays it onto drawing elements. A click gives it to the topmost shape under the
// mouse, a drag to every shape wholly inside the dragged rectangle (one undo level for the
// drag); the view's commands edit it and give it to the selection. Each element receives its
// own copy, spread over the element's bounds.

#include "generated/ToolIds.h"
#include "tools/STool.h"

#include <memory>
#include <string>

class SDoc;
class SElem;
class SGradient;

class SToolColGradient : public STool {
public:
    static constexpr int32_t Id = tool::Gradient;
    static constexpr uint32_t IDS_UNDO_GRADIENT = 2630;

    explicit SToolColGradient(int32_t id);
    ~SToolColGradient() override;

    std::string GetClassName() const override { return "SToolColGradient"; }
    // Edits the gradient, then acts as a press.
    void OnLButtonDblClk(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    void OnLButtonUp(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;
    // The rubber rectangle while the left button is down.
    void OnMouseMove(SView* view, plat::gdi::DC* dc, uint32_t flags, int32_t x, int32_t y) override;

    // Runs the editor on the tool's gradient: 1 after OK (the tool holds the new gradient),
    // 2 after Annuler (the gradient stays as it was).
    int EditGradient(SView* view);
    // Gives the gradient to every selected shape, each in an undo level of its own; the editor
    // opens first when the tool has no gradient yet.
    void ApplyToSelection(SView* view);

    // The tool's gradient, null until the editor is first closed with OK.
    const SGradient* Gradient() const { return gradient_.get(); }
    // Replaces the tool's gradient (the commands lend it an element's gradient while editing).
    void SetGradient(std::unique_ptr<SGradient> gradient);
    std::unique_ptr<SGradient> TakeGradient();
    // A copy of the tool's gradient for one element, its picture kept upright.
    std::unique_ptr<SGradient> CopyGradient() const;

private:
    void ApplyTo(SElem& element);
    void ApplyToGroup(SElem& group);

    std::unique_ptr<SGradient> gradient_;
    // The folder of the last picture imported in the editor.
    std::string pictureFolder_;
};
