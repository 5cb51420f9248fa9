// The edit box of in-place text editing in a window: a multi-line text control over the
// placeholder's client rectangle, a child of the window that shows the view, in the text's font
// and alignment. Views without a window keep the box that only holds lines.

#include "elements/CTemplate.h"
#include "platform/text/Text.h"
#include "view/SView.h"

#include <QFont>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QTextDocument>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

namespace {

class TemplateEditWidget : public TemplateEditBox {
public:
    TemplateEditWidget(QWidget* parent, const IRect& client, int32_t alignment,
                       const plat::gdi::FontRecord& font)
        : edit_(new QPlainTextEdit(parent))
    {
        edit_->setGeometry(client.left, client.top, client.right - client.left, client.bottom - client.top);
        edit_->setFrameShape(QFrame::Box);
        edit_->setLineWrapMode(QPlainTextEdit::NoWrap);
        QFont shown(QString::fromStdString(plat::text::Cp1252ToUtf8(font.faceName)));
        shown.setPixelSize(std::max(1, font.height < 0 ? -font.height : font.height));
        shown.setWeight(font.weight >= 700 ? QFont::Bold : QFont::Normal);
        shown.setItalic(font.italic != 0);
        edit_->setFont(shown);
        QTextOption option = edit_->document()->defaultTextOption();
        option.setAlignment(alignment == 1   ? Qt::AlignHCenter
                            : alignment == 2 ? Qt::AlignRight
                                             : Qt::AlignLeft);
        edit_->document()->setDefaultTextOption(option);
        edit_->show();
        edit_->setFocus();
    }
    ~TemplateEditWidget() override { delete edit_; }
    TemplateEditWidget(const TemplateEditWidget&) = delete;
    TemplateEditWidget& operator=(const TemplateEditWidget&) = delete;

    void SetText(const std::string& text) override
    {
        std::string plain;
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
                continue;
            plain.push_back(text[i] == '\r' ? '\n' : text[i]);
        }
        edit_->setPlainText(QString::fromStdString(plain));
    }

    std::vector<std::string> Lines() const override
    {
        std::vector<std::string> lines;
        for (QTextBlock block = edit_->document()->begin(); block.isValid(); block = block.next())
            lines.push_back(block.text().toStdString());
        return lines;
    }

private:
    QPlainTextEdit* edit_;
};

std::unique_ptr<TemplateEditBox> MakeBox(ViewMapping* mapping, const IRect& client, int32_t alignment,
                                         const plat::gdi::FontRecord& font)
{
    auto* view = dynamic_cast<SView*>(mapping);
    auto* parent = view ? dynamic_cast<QWidget*>(view->GetWindow()) : nullptr;
    if (!parent)
        return nullptr;
    return std::make_unique<TemplateEditWidget>(parent, client, alignment, font);
}

// The program's windows edit placeholder text in a real control from the start.
const bool installed = [] {
    TemplateEditBoxMaker() = MakeBox;
    return true;
}();

} // namespace
