#include "document/SelectionRectTracker.h"

namespace {

// The tracker of code that runs without the program's tools: it shows and hits the eight
// handles and keeps the document rectangle it is given.
class PlainSelectionTracker final : public SelectionRectTracker {
public:
    using SelectionRectTracker::SelectionRectTracker;
    void SetDocumentRect(const IRect& documentRect) override { start_ = current_ = documentRect; }
    const IRect& GetDocumentRect() const override { return current_; }
    const IRect& GetStartDocumentRect() const override { return start_; }

private:
    IRect start_;
    IRect current_;
};

SelectionRectTracker::Maker maker = nullptr;

} // namespace

SelectionRectTracker::SelectionRectTracker(const IRect& clientRect, uint32_t trackerStyle)
    : RectTracker(clientRect, trackerStyle)
{
}

SelectionRectTracker::~SelectionRectTracker() = default;

std::unique_ptr<SelectionRectTracker> SelectionRectTracker::Make(const IRect& clientRect,
                                                                 uint32_t trackerStyle)
{
    if (maker)
        return maker(clientRect, trackerStyle);
    return std::make_unique<PlainSelectionTracker>(clientRect, trackerStyle);
}

SelectionRectTracker::Maker SelectionRectTracker::SetMaker(Maker newMaker)
{
    const Maker previous = maker;
    maker = newMaker;
    return previous;
}
