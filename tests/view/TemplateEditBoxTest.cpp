// In a window, a text placeholder is edited in a text control over its rectangle, and what
// the user typed there becomes its text when the editing ends.

#include "document/SDoc.h"
#include "elements/CTemplate.h"
#include "view/CViewWindow.h"
#include "view/SView.h"

#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

TEST(TemplateEditBox, TextTypedInTheControlOverThePlaceholderBecomesItsText)
{
    SDoc doc;
    SView view{&doc};
    view.SetClientSize(400, 300);
    view.scaleX = view.scaleY = 100.0;
    CViewWindow window(view);
    window.resize(400, 300);
    window.show();

    auto made = std::make_unique<CTemplate>(0.1, 0.1, 1.1, 0.6);
    made->m_type = CTemplate::Text;
    made->m_text = "Un\nDeux";
    made->m_textStyle.alignment = 1;
    made->m_textStyle.fontSize = 24;
    std::strncpy(made->m_textStyle.logFont.faceName, "Liberation Sans", 31);
    CTemplate* placeholder = made.get();
    doc.AddElementNoUndo(std::move(made));

    placeholder->BeginTextEdit(&view);
    auto* edit = window.findChild<QPlainTextEdit*>();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->toPlainText(), QString("Un\nDeux"));
    // The control covers the placeholder's client rectangle.
    const IRect client = view.DocRectToClient({1000, 1000, 11000, 6000});
    EXPECT_EQ(edit->geometry().left(), client.left);
    EXPECT_EQ(edit->geometry().width(), client.right - client.left);
    EXPECT_EQ(edit->document()->defaultTextOption().alignment(), Qt::AlignHCenter);

    edit->setPlainText("Trois\n\nQuatre  ");
    placeholder->EndTextEdit(&view);
    EXPECT_EQ(placeholder->m_text, "Trois\nQuatre");
    EXPECT_EQ(window.findChild<QPlainTextEdit*>(), nullptr) << "the control goes when the editing ends";
}
