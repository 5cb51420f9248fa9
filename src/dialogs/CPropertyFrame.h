#pragma once
// The small floating window in which the effect property sheet lives: it makes the sheet, takes
// the sheet's size and passes its activation on to it. Closed by its close box, it deletes
// itself (and the sheet); an owner keeps it in a QPointer to learn of that.

#include <QWidget>

#include <functional>
#include <memory>

class CMyPropertySheet;

class CPropertyFrame : public QWidget {
public:
    // Makes the sheet a frame hosts; tests give their own.
    using SheetMaker = std::function<std::unique_ptr<CMyPropertySheet>(QWidget* frame)>;

    explicit CPropertyFrame(QWidget* parent = nullptr, SheetMaker maker = {});
    ~CPropertyFrame() override;

    // Makes the sheet inside the frame and sizes the frame around it; false (and no sheet) when
    // the sheet cannot be made, and the frame should then be dropped.
    bool Create();
    CMyPropertySheet* Sheet() const { return sheet_.get(); }

protected:
    bool event(QEvent* event) override;

private:
    SheetMaker maker_;
    std::unique_ptr<CMyPropertySheet> sheet_;
};
