#pragma once

#include <QPointer>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/FormView.h"
#include "rules/keys_scan_alerts/KeyViewRules.h"

class CComboGrCh;
class CInputChar;
class CMyFlexGrid;
class CMyListCtrl;
class CMySpin;
class QComboBox;
class QString;
class QKeyEvent;
class QListWidget;
class QPushButton;
class QShowEvent;
class QStackedWidget;
class QTabBar;
class ZonePickerQueries;

// The key assignment screen: six tabs over the options (Hold, REM key), the side, front and REM
// key grids, the channel key and the categories of the radio's function menu. Functions are
// chosen in a list laid over the grid cell and stored into the KeyBlock at once; the key picture
// beside the screen marks the key being edited.
class CKeyView final : public FormView, public CKeyViewRules {
    Q_OBJECT

public:
    static constexpr int kDialogId = 161;
    static constexpr int kTabControl = 1120;
    static constexpr int kSideKeyGrid = 1124;
    static constexpr int kFrontKeyGrid = 1125;
    static constexpr int kRemKeyGrid = 1126;
    static constexpr int kChannelKeyGrid = 1014;
    static constexpr int kListKeyGrid = 1123;
    static constexpr int kFunctionPicker = 1263;
    static constexpr int kChannelPicker = 1514;
    static constexpr int kHoldTimeEdit = 1259;
    static constexpr int kHoldTimeSpin = 1260;
    static constexpr int kHoldCheck = 1534;
    static constexpr int kRemKeyCheck = 1561;
    static constexpr int kReturnCheck = 1095;
    static constexpr int kCategoryList = 2083;
    static constexpr int kFunctionList = 2082;
    static constexpr int kAvailableList = 2081;
    static constexpr int kAddButton = 1553;
    static constexpr int kRemoveButton = 1554;
    static constexpr int kCallAddButton = 1559;
    static constexpr int kHelpButton = 111;
    static constexpr int kCloseButton = 1011;
    static constexpr int kCaptionText = 10027001;

    // Menu page items.
    static constexpr int kCategoryItem = 0;
    static constexpr int kFunctionItem = 1;
    static constexpr int kAvailableItem = 2;
    static constexpr int kAddItem = 3;
    static constexpr int kRemoveItem = 4;
    static constexpr int kCallAddItem = 5;

    CKeyView();
    ~CKeyView() override;

    // The item rules and the control texts by id stand side by side.
    using CKeyViewRules::GetItemText;
    using CKeyViewRules::IsItemEnabled;
    using ControlHost::GetItemText;
    using ControlHost::IsItemEnabled;

    int CurrentPage() const { return page_; }
    void SelectPage(int page);
    // The grid of a page (pages 1-4 and 6); null for the others.
    CMyFlexGrid* PageGrid(int page) const;
    // Writes every item and grid cell of the tabbed pages again and applies their enables.
    void RefreshAllPages();
    void RefreshPage(int page);
    // Tells the open key picture which picture and key to show for the current page.
    void UpdateKeyImage();
    // Shows the key of the grid's current row in the key picture.
    void ShowGridKey(int page);

    // Starts editing the current cell of the page's grid; false when no editor opens.
    bool BeginKeyCellEdit(int page);
    bool BeginChannelKeyEdit();

    // The menu page's buttons.
    void OnMenuAdd();
    void OnMenuRemove();
    void OnCallAdd();
    // The menu page's item enable rule, from the lists as they stand.
    bool IsMenuItemEnabled(int item) const;

protected:
    void OnInitialUpdate() override;
    bool OnCommand(int id, int notification) override;
    bool OnNotify(int id, int code, int value) override;
    std::intptr_t OnAppMessage(unsigned message, std::intptr_t wParam,
                               std::intptr_t lParam) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // Building.
    void BuildForm();
    QWidget* BuildOptionsPage(QWidget* parent);
    QWidget* BuildGridPage(int page, QWidget* parent);
    QWidget* BuildMenuPage(QWidget* parent);
    void BuildEditors();
    void SetUpGrid(int page);
    void ConnectNotifier();

    // Pages.
    void ApplyPageEnables(int page);
    void FillPageGrid(int page);
    void LoadOptionItems(int page);
    void OnCheckBox(int id);
    void OnActivated();

    // Key grids.
    void PaintGridCells(int page);
    bool OnGridKey(int page, QKeyEvent& key);
    bool StepPageOnCtrlTab(const QKeyEvent& key);
    bool OnPickerKey(QKeyEvent& key);
    bool OnHoldTimeKey(QKeyEvent& key);
    bool OnChannelPickerKey(QKeyEvent& key);
    // Tab, Enter, F1 and Escape in an editor over a cell; restore puts the saved cell text back.
    static bool OnEditorKey(CMyFlexGrid& grid, QKeyEvent& key,
                            const std::function<void(const QString&)>& restore);
    void OnFunctionChosen(int index);
    void StoreFunction(int code);
    void EndFunctionEdit();
    // A grid got the focus, lost it or paged: the picture follows the focused grid's current row.
    void OnGridFocus(int notice);
    void CommitHoldTime();
    void SpinHoldTime(int direction);
    void CommitChannelKey();
    bool IsEditableCell(int page, int row, int col) const;
    int EditSlot() const;

    // Menu page.
    void FillCategoryList();
    void FillFunctionList();
    void FillAvailableList();
    void FillMenuLists();
    void ApplyMenuEnables();
    int SelectedCategory() const;
    bool OnMenuListKey(QListWidget* list, QKeyEvent& key);
    // F3, F4 and F5 on the menu page focus the category, function and available list.
    bool FocusMenuListOnKey(const QKeyEvent& key);

    // Closing.
    std::intptr_t OnCloseRequest();

    QPointer<QTabBar> tabs_;
    QPointer<QStackedWidget> stack_;
    std::array<QPointer<CMyFlexGrid>, kPageCount> grids_{};
    QPointer<QComboBox> functionPicker_;
    QPointer<CComboGrCh> channelPicker_;
    QPointer<CInputChar> holdTimeEdit_;
    QPointer<CMySpin> holdTimeSpin_;
    QPointer<CMyListCtrl> categoryList_;
    QPointer<CMyListCtrl> functionList_;
    QPointer<CMyListCtrl> availableList_;
    std::unique_ptr<ZonePickerQueries> zoneQueries_;
    int page_ = kOptionsPage;
    // The page of the grid that was last edited, and the cell the open editor edits.
    int lastGridPage_ = -1;
    int editPage_ = -1;
    int editRow_ = 0;
    int editCol_ = 0;
    // The key's bytes when its function picker opened: Esc puts them back whole, as a pick in the
    // press column also rewrites the key's hold function.
    std::vector<std::uint8_t> slotBeforeEdit_;
    int categorySelection_ = 0;
    // Call Add runs once at a time; its button stays disabled while it runs.
    bool callAddRunning_ = false;
    bool committingChannel_ = false;
    bool activationWatched_ = false;
};
