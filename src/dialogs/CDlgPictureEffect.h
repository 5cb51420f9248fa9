#pragma once
// The settings dialog of one picture effect: a titled list of whole-number values, each with its
// label and its allowed range, the selected picture as the effect makes it with the values
// typed (a click on it zooms in, a right click out), and OK and Cancel. OK refuses a value out
// of range with the standard message and keeps the dialog open.

#include "dialogs/ZoomPreview.h"
#include "platform/imaging/Bitmap.h"
#include "platform/ui/Dialog.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QPainter;

class CDlgPictureEffect : public plat::ui::Dialog {
public:
    struct Field {
        std::string label;
        int32_t lower = 0;
        int32_t upper = 0;
        int32_t value = 0;
    };
    // The effect on a picture with the values in the fields' order; the kit's status.
    using Effect = std::function<int(plat::imaging::Bitmap&, const std::vector<int32_t>&)>;

    static constexpr int IDD = 33425;
    static constexpr int FirstEditId = 1000;
    static constexpr int IDC_PREVIEW = 3168;

    CDlgPictureEffect(std::string caption, std::vector<Field> fields, QWidget* parent = nullptr);
    // The same with the preview of the effect on the picture.
    CDlgPictureEffect(std::string caption, std::vector<Field> fields, const plat::imaging::Bitmap& picture,
                      Effect effect, QWidget* parent = nullptr);

    bool OnInitDialog() override;

    // The values as the user left them (the initial ones until OK).
    const std::vector<Field>& Fields() const { return fields_; }
    int32_t Value(std::size_t index) const { return fields_.at(index).value; }

    // The picture as the effect makes it with the values the preview was last made with: those
    // typed when all are whole numbers in their ranges, else the ones before.
    const plat::imaging::Bitmap& Preview() const { return preview_.Preview(); }
    const std::vector<int32_t>& PreviewValues() const { return previewValues_; }
    int32_t ZoomLevel() const { return preview_.ZoomLevel(); }
    void OnPreviewLeftClick(plat::Point point);
    void OnPreviewRightClick();

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;

private:
    // Reads the edits; makes the preview again when they hold values it can be made with.
    void OnValuesTyped();
    void RebuildPreview();
    void PaintPreview(QPainter& painter);
    void Repaint();

    std::vector<Field> fields_;
    Effect effect_;
    ZoomPreview preview_{false};
    std::vector<int32_t> previewValues_;
};
