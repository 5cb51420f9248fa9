#pragma once
// The item painter of the colour lists: each list row is drawn by the list's own rule.

#include <QStyledItemDelegate>

#include <functional>

class ColourListPainter : public QStyledItemDelegate {
public:
    using PaintRow = std::function<void(QPainter&, const QRect&, int row, bool selected, bool focused)>;
    ColourListPainter(int rowHeight, PaintRow paintRow, QObject* parent)
        : QStyledItemDelegate(parent), rowHeight_(rowHeight), paintRow_(std::move(paintRow))
    {
    }
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        paintRow_(*painter, option.rect, index.row(), option.state & QStyle::State_Selected,
                  option.state & QStyle::State_HasFocus);
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        return {QStyledItemDelegate::sizeHint(option, index).width(), rowHeight_};
    }

private:
    int rowHeight_;
    PaintRow paintRow_;
};
