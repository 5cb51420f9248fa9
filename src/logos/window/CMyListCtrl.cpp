/*
 * Shows rows of text in columns and shortens what does not fit at paint time, so the items keep
 * their full texts. The delegate asks FitTextToColumn for the text to draw, measured in the item's
 * own font. Columns must be added before rows, because a row takes its column count and alignments
 * from the header.
 */
#include "logos/window/CMyListCtrl.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>

namespace {

// The first column keeps 4 pixels of margin and is drawn 2 pixels in; the others keep 12 and
// are drawn 6 pixels in.
class FittingDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem item(option);
        initStyleOption(&item, index);
        const bool first = index.column() == 0;
        // The margin is twice the inset, so a text that passes the fit test also fits the
        // rectangle it is drawn in.
        const int margin = first ? 4 : 12;
        const int inset = first ? 2 : 6;
        const QFontMetrics metrics(item.font);
        const std::string text = item.text.toStdString();
        const std::string fitted =
            CMyListCtrl::FitTextToColumn(text, item.rect.width(), margin, [&](const std::string& t) {
                return metrics.horizontalAdvance(QString::fromStdString(t));
            });
        Qt::Alignment alignment = Qt::AlignVCenter;
        if (first || fitted != text)
            alignment |= Qt::AlignLeft;
        else
            alignment |= item.displayAlignment & Qt::AlignHorizontal_Mask;
        // With its text cleared the style draws just the background and selection; otherwise the
        // full text would show under the fitted one.
        item.text.clear();
        item.widget->style()->drawControl(QStyle::CE_ItemViewItem, &item, painter, item.widget);
        painter->save();
        const bool selected = item.state & QStyle::State_Selected;
        painter->setPen(item.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
        painter->drawText(item.rect.adjusted(inset, 0, -inset, 0),
                          static_cast<int>(alignment) | Qt::TextSingleLine, QString::fromStdString(fitted));
        painter->restore();
    }
};

} // namespace

CMyListCtrl::CMyListCtrl(QWidget* parent) : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAllColumnsShowFocus(true);
    setUniformRowHeights(true);
    // A QTreeWidget starts with one column; without this the first AddColumn would fill the
    // second.
    setColumnCount(0);
    setItemDelegate(new FittingDelegate(this));
}

std::string CMyListCtrl::FitTextToColumn(const std::string& text, int columnWidth, int margin,
                                         const std::function<int(const std::string&)>& width)
{
    if (text.empty() || width(text) + margin <= columnWidth)
        return text;
    const int dots = width("...");
    // With 10 pixels a character, "Telephone" in a column of 80 with margin 12 is cut to "Tel": 30
    // + 12 + 30 is 72. In a column too narrow for even one character, the result is still "T...".
    std::string kept = text;
    // Whole UTF-8 characters come off the end.
    while (kept.size() > 1 && width(kept) + margin + dots > columnWidth) {
        std::size_t cut = kept.size() - 1;
        // Bytes of the form 10xxxxxx continue a character, so the cut moves back to its first
        // byte.
        while (cut > 0 && (static_cast<unsigned char>(kept[cut]) & 0xC0) == 0x80)
            --cut;
        if (cut == 0)
            break;
        kept.resize(cut);
    }
    return kept + "...";
}

void CMyListCtrl::AddColumn(const std::string& heading, bool rightAligned, const std::string& widthSample)
{
    const int column = columnCount();
    setColumnCount(column + 1);
    QTreeWidgetItem* header = headerItem();
    header->setText(column, QString::fromStdString(heading));
    header->setTextAlignment(column, rightAligned ? Qt::AlignRight : Qt::AlignLeft);
    // No margin is added: a sample should be wider than the longest expected text by the margin of
    // its column.
    setColumnWidth(column, fontMetrics().horizontalAdvance(QString::fromStdString(widthSample)));
}

void CMyListCtrl::AddRow(const std::vector<std::string>& texts)
{
    auto* item = new QTreeWidgetItem(this);
    // Surplus texts are dropped and missing ones leave their cells blank.
    for (int column = 0; column < columnCount() && column < static_cast<int>(texts.size()); ++column) {
        item->setText(column, QString::fromStdString(texts[static_cast<std::size_t>(column)]));
        item->setTextAlignment(column, Qt::Alignment(headerItem()->textAlignment(column)) | Qt::AlignVCenter);
    }
}

int CMyListCtrl::GetSelectedRow() const
{
    const QList<QTreeWidgetItem*> selected = selectedItems();
    return selected.isEmpty() ? -1 : indexOfTopLevelItem(selected.front());
}

void CMyListCtrl::SelectRow(int row)
{
    // A row out of range gives no item and leaves the selection alone.
    if (QTreeWidgetItem* item = topLevelItem(row)) {
        setCurrentItem(item);
        item->setSelected(true);
    }
}
