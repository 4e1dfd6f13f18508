#pragma once

#include "platform/FormView.h"
#include "rules/features/SpecialViewRules.h"

class CInputChar;
class CMyFlexGrid;
class QComboBox;
class QKeyEvent;
class QTabBar;

// The special settings screen. It is built with all four pages, but its tabs stay hidden and only
// the tuning-frequency table is shown; the other pages are loaded and kept up to date all the
// same. Edits store when they lose the focus, spins and check boxes at once, and a tuning
// frequency is edited in place in its grid cell.
class CSpecialView final : public FormView, public CSpecialViewRules {
    Q_OBJECT

public:
    static constexpr int kCaptionText = 10027020;
    static constexpr int kTabControl = 1270;
    static constexpr int kSharedList = 1271;
    static constexpr int kGrid = 1280;
    static constexpr int kCellEdit = 1283;
    static constexpr int kCloseButton = 1011;
    static constexpr int kHelpButton = 111;
    static constexpr int kUnusedEdit = 1672;
    static constexpr int kUnusedSpin = 1673;

    CSpecialView();

    using CSpecialViewRules::GetItemText;
    using CSpecialViewRules::IsItemEnabled;
    using ControlHost::GetItemText;
    using ControlHost::IsItemEnabled;

    CMyFlexGrid* Grid() const { return grid_; }
    // The page the screen shows.
    int CurrentPage() const { return currentPage_; }
    // Every item, the grid and every enable state from the image.
    void LoadAll();
    void ShowItemValue(int page, int item);
    void ApplyEnables(int page);
    void DrawGrid();

protected:
    void OnInitialUpdate() override;
    bool OnCommand(int id, int notification) override;
    bool OnNotify(int id, int code, int value) override;
    std::intptr_t OnAppMessage(unsigned message, std::intptr_t wParam,
                               std::intptr_t lParam) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct ItemRef {
        int page = -1;
        int item = -1;
    };
    static ItemRef FindItem(int id, int field);
    static const SettingItemDesc& RowOf(int page, int item);

    void BuildForm();
    void SetUpEdits();
    void SetUpGrid();
    void StoreEdit(const ItemRef& ref);
    void Spin(const ItemRef& ref, int delta);
    void OnCheckBox(int id);
    void OpenSharedList(const ItemRef& ref);
    void StoreListChoice();
    void CloseSharedList();
    bool BeginCellEdit(bool fromEnter);
    void CommitCell();
    void OnGridMouseDown(int button);
    bool OnGridKey(QKeyEvent& key);
    bool OnEditorKey(QKeyEvent& key);
    void OnHelp();
    void OnActivateView();

    QTabBar* tabs_ = nullptr;
    CMyFlexGrid* grid_ = nullptr;
    CInputChar* cellEdit_ = nullptr;
    QComboBox* sharedList_ = nullptr;
    ItemRef listItem_;
    ItemRef rememberedList_;
    int currentPage_ = kTuningPage;
    int editRow_ = 0;
    int editColumn_ = 0;
    bool committing_ = false;
    bool activationWatched_ = false;
};
