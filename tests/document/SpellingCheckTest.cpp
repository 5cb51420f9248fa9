// The spelling check of the selected text lines asks the document host for each line's
// correction and takes what it hands back, as one undo level. (The correction dialog itself, on
// a dictionary: tests/view/SpellingCheckCommandTest.)

#include "DocumentFixtures.h"

#include "elements/DocumentHost.h"
#include "elements/ETextLine.h"
#include "fonts/elements/CurrentTextFont.h"
#include "settings/ProgramFolders.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Corrects the texts it knows, gives none for the others, and notes what it was asked.
class CorrectingHost final : public SilentDocumentHost {
public:
    explicit CorrectingHost(std::map<std::string, std::string> answers)
        : answers_(std::move(answers)), previous_(&DocumentHost::Get())
    {
        DocumentHost::Register(this);
    }
    ~CorrectingHost() override { DocumentHost::Register(previous_); }

    bool AskSpellingCorrection(const std::string& programFolder, const std::string& text,
                               std::string& corrected) override
    {
        asked.push_back(text);
        folders.push_back(programFolder);
        const auto found = answers_.find(text);
        if (found == answers_.end())
            return false;
        corrected = found->second;
        return true;
    }

    std::vector<std::string> asked, folders;

private:
    std::map<std::string, std::string> answers_;
    DocumentHost* previous_;
};

class SpellingCheck : public DocumentTest {
protected:
    ETextLine* Line(const std::string& text, int32_t y, bool selected)
    {
        auto line = std::make_unique<ETextLine>();
        line->SetText(text, 0.1, 1000, y, nullptr, nullptr, "Arial", 1, {}, 1);
        line->Select(selected);
        return Add(std::move(line));
    }

private:
    // Laying text out makes its style the current text: each test gives it back.
    ScopedTextSettings text_;
};

TEST_F(SpellingCheck, SelectedLinesTakeTheHostsCorrectionAsOneUndoLevel)
{
    // The line holds Windows-1252 bytes; the host speaks UTF-8 both ways.
    ETextLine* corrected = Line("le maisn été", 2000, true);
    ETextLine* unknown = Line("bonjour", 4000, true);
    ETextLine* unselected = Line("le maisn", 6000, false);
    ETextLine* same = Line("le", 8000, true);
    CorrectingHost host({{"le maisn été", "la maison été"}, {"le", "le"}});
    doc.SetModified(false);

    doc.CheckSpelling(&view);

    EXPECT_EQ(host.asked, (std::vector<std::string>{"le maisn été", "bonjour", "le"}));
    EXPECT_EQ(host.folders.front(), CurrentProgramFolders().ProgramFolder);
    EXPECT_EQ(corrected->GetPlainText(), "la maison \xe9t\xe9");
    EXPECT_EQ(unknown->GetPlainText(), "bonjour");
    EXPECT_EQ(unselected->GetPlainText(), "le maisn");
    EXPECT_EQ(same->GetPlainText(), "le");
    EXPECT_TRUE(doc.IsModified());
    EXPECT_FALSE(view.requests.empty());

    // One Undo takes the whole check back.
    doc.Undo(&view, nullptr);
    std::vector<std::string> texts;
    for (SElem* element : Order())
        if (auto* line = dynamic_cast<ETextLine*>(element); line && !line->m_deleted)
            texts.push_back(line->GetPlainText());
    EXPECT_EQ(texts, (std::vector<std::string>{"le maisn \xe9t\xe9", "bonjour", "le maisn", "le"}));
}

TEST_F(SpellingCheck, NoCorrectionLeavesTheDocumentUnmodified)
{
    ETextLine* line = Line("le maisn", 2000, true);
    CorrectingHost host(std::map<std::string, std::string>{{"le maisn", "le maisn"}});
    doc.SetModified(false);
    view.requests.clear();
    doc.CheckSpelling(&view);
    EXPECT_EQ(line->GetPlainText(), "le maisn");
    EXPECT_FALSE(doc.IsModified());
    EXPECT_TRUE(view.requests.empty());
}

} // namespace
