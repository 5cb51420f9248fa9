#pragma once
// "Mot clé à rechercher": the user finds logos of the library by the keywords of the collection's
// keyword database. Each search shows, instead of the complete keyword list, the other keywords
// of the logos found; double-clicking one adds it as a further word, selecting one previews the
// logos that adding it would leave, one at a time, drawn with their price, group file and
// keywords. A box puts the previewed logo into the cart or takes it out. "Visualiser résultat"
// closes with the group file and position of every logo found.

#include "dialoghelpers/CEditSaAuto.h"
#include "dialoghelpers/ShadedDialog.h"
#include "logos/SAchatLogo.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CRSKeyWord;

namespace plat::ui {
class ListBox;
}

class CDlgKeyWord : public ShadedDialog {
public:
    static constexpr int IDD = 3005;
    static constexpr int IDC_KEYWORD = 4502;
    static constexpr int IDC_SIMILAR = 4566;
    static constexpr int IDC_ANY_WORD = 4607;
    static constexpr int IDC_CATEGORY = 4501;
    static constexpr int IDC_WORD_COUNT = 4504;
    static constexpr int IDC_SUMMARY = 4505;
    static constexpr int IDC_REMOVE_LAST = 4499;
    static constexpr int IDC_NEW_SEARCH = 4506;
    static constexpr int IDC_OPTIONS = 4497;
    static constexpr int IDC_ALL_KEYWORDS = 4500;
    static constexpr int IDC_REFINE = 4503;
    static constexpr int IDC_PREVIEW_SWITCH = 4568;
    static constexpr int IDC_PREVIEW_FRAME = 4570;
    static constexpr int IDC_PREVIEW_OFFSET = 4572;
    static constexpr int IDC_PREVIOUS = 4574;
    static constexpr int IDC_NEXT = 4576;
    static constexpr int IDC_COUNTER = 4579;
    static constexpr int IDC_FILE_NAME = 4605;
    static constexpr int IDC_PRICE = 4315;
    static constexpr int IDC_ADD_TO_CART = 4098;
    static constexpr int IDC_LOGO_KEYWORDS = 4578;
    static constexpr int IDC_SHOW_PREVIEW = 4741;
    static constexpr int IDC_VIEW_RESULT = 4498;

    explicit CDlgKeyWord(QWidget* parent = nullptr);
    ~CDlgKeyWord() override;

    // The result files and positions into the caller's arrays.
    void GetResults(std::vector<std::string>& files, std::vector<uint32_t>& positions) const;

    bool OnInitDialog() override;
    // "Rechercher" and Enter: the typed word joins the search words; the dialog stays open.
    bool OnOK() override;
    void OnCancel() override;

    void OnChangeKeyword();
    void OnSelchangeCategory();
    void OnSelchangeKeywordList();
    void OnDblclkKeywordList();
    void OnViewResult();
    void OnRemoveLastWord();
    void OnNewSearch();
    void OnOptions();
    void OnNextLogo();
    void OnPreviousLogo();
    void OnAddToCart();
    void OnShowPreview();

    // Searches the words (or, in listing mode, lists the logos of the search folders) and shows
    // the other keywords of the logos found.
    void RunSearch(bool listing);
    void ShowSummary();
    void ShowKeywordList();
    void FillCategories();
    // 1 when the cart holds that logo, or the whole group of that file.
    int32_t IsInCart(const std::string& fileName, uint32_t position) const;
    void RemoveFromCart();
    void CloseKeywordRecordset();
    // The area in which the previewed logo is drawn, in the dialog's pixels.
    plat::Rect GetPreviewRect() const;
    // The list box the keyword list is attached to (4500 or 4503).
    plat::ui::ListBox* AttachedList() const;

    // ---- State ----
    std::unique_ptr<CRSKeyWord> m_keywordRecordset;
    int32_t m_lastCategory = -1;
    std::vector<std::string> m_criteria;
    std::vector<std::string> m_searchFolders; // full paths; empty: no folder limit
    std::vector<std::string> m_resultFiles;
    std::vector<uint32_t> m_resultPositions;
    std::vector<uint32_t> m_foundLogos;
    uint8_t m_byOptions = 0;
    // Set when the previewed logo could not be drawn: the database names what is not there.
    uint8_t m_databaseStale = 0;
    SAchatLogo m_currentCartRecord; // logoNumber -1: nothing previewed
    int32_t m_currentResult = -1;
    std::string m_firstResultFile;
    uint32_t m_firstResultPosition = 0;
    std::vector<SAchatLogo> m_cart;
    std::string m_collectionFolder;

    // Exchanged values.
    std::string m_keywordText;
    std::string m_countText;
    std::string m_summaryText;
    std::string m_logoKeywordsText;
    int m_similar = 0;
    int m_previewSwitch = 1;

    CEditSaAuto m_keywordEdit;

protected:
    void BuildControls() override;
    void DoDataExchange(plat::ui::DataExchange& dx) override;
    void OnPaint(plat::gdi::DC& dc) override;

private:
    void Attach(int id);
    // The values into the controls.
    void ShowValues();
    void SetCountText(int count);
    void FocusKeyword();
    bool OpenKeywordRecordset();
    // Positions and files of the found logos; the number of results.
    int32_t FindResults();
    void ShowPaging();
    void RepaintPreview();
    // The group file of a result as a path to read.
    std::string GroupPath(const std::string& stored) const;

    int m_attached = IDC_ALL_KEYWORDS;
    bool m_quiet = false;
};
