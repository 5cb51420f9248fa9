#pragma once
// The frame chooser: the pictures of a folder shown as thumbnails to pick one from (the first
// one to begin with), above the settings of the frame, or of the picture border, as
// whole-number values.

#include "dialogs/CDlgPictureEffect.h"

struct ThumbnailList;

class CDlgAddFrame : public CDlgPictureEffect {
public:
    static constexpr int IDC_THUMBNAILS = 999;

    // The list is shown, not kept: it must outlive the dialog's run.
    CDlgAddFrame(std::string caption, std::vector<Field> fields, const ThumbnailList& thumbnails,
                 QWidget* parent = nullptr);

    // The entry of the list picked; -1 when the user left none picked.
    int32_t Chosen() const { return chosen_; }

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;

private:
    const ThumbnailList& thumbnails_;
    int32_t chosen_ = 0;
};
