#pragma once
// "Traduction : Français --> Anglais": builds the English keyword database of a logo collection
// from its French one. The French keywords are walked in alphabetical order, one word (all its
// rows, whatever their case) at a time; each is proposed with its dictionary translation, and
// the confirmed English word is written as a keyword of every logo that carries the French one.
// Each keyword keeps its translation state, so a later run stops only where it must; accepted
// translations go back into the dictionary. At the end the logo rows are copied across.

#include "platform/ui/Dialog.h"

#include <memory>
#include <string>

class CRSDict;
class CRSKeyWord;
class CRSLogoDef;

class CDlgTraduction : public plat::ui::Dialog {
public:
    static constexpr int IDD = 3051;
    static constexpr int IDC_STOP_ON_CONTEXT = 4508;
    static constexpr int IDC_FRENCH = 4512;
    static constexpr int IDC_ENGLISH = 4514;
    static constexpr int IDC_FRENCH_LIST = 4516;
    static constexpr int IDC_ENGLISH_LIST = 4518;
    static constexpr int IDC_FILE = 4520;
    static constexpr int IDC_POS = 4522;
    static constexpr int IDC_NOT_TRANSLATED = 4524;
    static constexpr int IDC_SHOW_IRREDUCIBLE = 4526;
    static constexpr int IDC_TRANSLATED = 4528;
    static constexpr int IDC_IRREDUCIBLE = 4530;
    static constexpr int IDC_CONTEXT = 4532;
    static constexpr int IDC_FOR_GOOD = 4534;
    static constexpr int IDC_ALL_WORDS = 4536;
    static constexpr int IDC_UNTRANSLATED_WORDS = 4538;
    static constexpr int IDC_PROCESS = 4540;
    static constexpr int IDC_SKIP = 33363;

    // Translation states of a keyword.
    enum State { NotTranslated = 0, Translated = 1, Irreducible = 2, Context = 3, TranslatedForGood = 4 };

    CDlgTraduction();
    ~CDlgTraduction() override;

    bool OnInitDialog() override;
    // "Quitter": what is written stays written.
    bool OnOK() override;
    void OnCancel() override;
    void OnProcess();
    void OnSkip();

    std::string sourceFolder;
    std::string targetFolder;
    std::string dictionaryPath;

    // Fields of the controls.
    std::string french;
    std::string english;
    std::string fileName;
    std::string position;
    int wordState = 0;
    int displayOption = 0; // 0 every word, 1 the words not translated
    int showIrreducible = 1;
    int stopOnContext = 1;

    // Where the walk stands in the source keywords, from 0.
    int Position() const { return current_; }
    bool Finished() const { return finished_; }

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;

private:
    void ShowCurrentWord();
    // Writes `translation` with `state` for every row of the current word: 1 when the next
    // word is reached (the walk stays on the word's last row), -1 at the end, 0 on an error.
    int WriteKeyword(const std::string& translation, int state);
    // 1: wait for the user; 0: done, go on; -1: the run ends.
    int ProcessWord(bool stop);
    void ProcessNext();
    // Copies the logo rows into the target database, once a run.
    void Finish();
    int StoredState() const;
    void CloseAll();
    void Refresh();

    std::unique_ptr<CRSDict> dictionary_;
    std::unique_ptr<CRSLogoDef> sourceLogos_;
    std::unique_ptr<CRSKeyWord> sourceKeys_;
    std::unique_ptr<CRSLogoDef> targetLogos_;
    std::unique_ptr<CRSKeyWord> targetKeys_;
    int current_ = 0;
    bool finished_ = false;
};
