#pragma once
// A report list whose rows are selected across every column, and whose texts that do not fit
// their column end in "..." (a shortened text is always drawn from the left, whatever the
// column's alignment).

#include <QTreeWidget>

#include <functional>
#include <string>

class CMyListCtrl : public QTreeWidget {
public:
    explicit CMyListCtrl(QWidget* parent = nullptr);

    // `text` as drawn in a column `columnWidth` pixels wide with `margin` pixels to spare:
    // whole when it fits, else cut from its end (keeping one character at least) until the
    // rest, "..." and the margin fit, then "..." appended. `width` measures a text.
    static std::string FitTextToColumn(const std::string& text, int columnWidth, int margin,
                                       const std::function<int(const std::string&)>& width);

    // Adds a column as wide as its sample text.
    void AddColumn(const std::string& heading, bool rightAligned, const std::string& widthSample);
    // Appends a row of texts, one a column.
    void AddRow(const std::vector<std::string>& texts);
    void DeleteAllItems() { clear(); }
    // The selected row, or -1.
    int GetSelectedRow() const;
    void SelectRow(int row);
};
