#pragma once

#include <memory>
#include <vector>

#include "platform/FormView.h"
#include "rules/features/FeatureViewRules.h"

class CComPortGrid;
class CDibImageStatic;
class CFeatureViewConventional;
class QKeyEvent;
class QStackedWidget;
class QTabBar;

// The optional features screen: the compact page of the general settings on its first tab (mic
// senses, digital audio, tone volumes, battery saver, auto backlight, voice annunciation,
// firmware version information and the power-on screen with its picture) and the
// conventional-feature page on its second. Every change is stored at once.
class CFeatureView final : public FormView, public CFeatureViewRules {
    Q_OBJECT

public:
    static constexpr int kTabControl = 1163;
    static constexpr int kHelpButton = 111;
    static constexpr int kCloseButton = 1011;
    static constexpr int kBrowseButton = 2165;
    static constexpr int kPreview = 2167;
    static constexpr int kBitmapName = 2166;
    static constexpr int kEmergencyMicSense = 2295;
    static constexpr int kCaptionText = 10027031;
    static constexpr int kConventionalTab = 1;
    static constexpr int kComGrid = 1015;
    static constexpr int kComGridList = 1442;

    CFeatureView();
    ~CFeatureView() override;

    using CFeatureViewRules::GetItemText;
    using CFeatureViewRules::IsItemEnabled;
    using ControlHost::GetItemText;
    using ControlHost::IsItemEnabled;
    using ControlHost::EnableItem;

    // The input control of a row of the page (the check box itself for a check box); 0 for
    // none. Without a page: the compact page.
    static int InputOf(int row) { return InputOf(kCompactPage, row); }
    static int InputOf(int page, int row);
    static int SpinOf(int row) { return SpinOf(kCompactPage, row); }
    static int SpinOf(int page, int row);

    void ShowItemValue(int page, int item);
    void ShowPageValues(int page = kCompactPage);
    void EnableItem(int page, int item);
    void UpdatePageItems(int page = kCompactPage);
    void UpdateTextReadOnly();
    void UpdateAllPages();
    void ShowStartupBitmap();
    void OnBitmapBrowse();
    bool CanClose();
    void SelectTab(int tab);

    CFeatureViewConventional* ConventionalPage() const { return conventional_; }
    CComPortGrid* ComPorts() const { return comPorts_.get(); }

protected:
    void OnInitialUpdate() override;
    bool OnCommand(int id, int notification) override;
    bool OnNotify(int id, int code, int value) override;
    std::intptr_t OnAppMessage(unsigned message, std::intptr_t wParam,
                               std::intptr_t lParam) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static int RowOfControl(int id);
    // The controls of the logical pages, the COM-port grid and its list aside.
    static const std::vector<int>& LogicalControlIds();
    void BuildForm();
    // The logical pages are made when one of their controls is first asked for: this model
    // never shows them, and they hold most of the screen's controls.
    void BuildLogicalPages();
    bool IsPageMade(int page) const { return page == kCompactPage || logicalMade_; }
    void ConnectNotifier();
    void SetupEdits();
    void FillAllCombos();
    void FillPageCombos(int page);
    void FillRowCombo(int page, int row);
    void RefreshComGrid();
    void OnCheck(int row, bool checked);
    void OnChoice(int row);
    void SpinItem(int row, int delta);
    bool OnKey(QWidget* control, const QKeyEvent& key);
    bool OnConventionalKey(QWidget* control, const QKeyEvent& key);
    bool IsOnConventionalPage(const QWidget* control) const;
    // Whether no control after this one on the conventional page takes the focus now.
    bool IsLastStopOfConventionalPage(QWidget* control) const;
    // The focus goes on as Tab takes it: from the conventional page's last control to Close.
    void StepOn(QWidget* control);
    void FocusFirstCompactInput();

    QTabBar* tabs_ = nullptr;
    QStackedWidget* pages_ = nullptr;
    CFeatureViewConventional* conventional_ = nullptr;
    CDibImageStatic* preview_ = nullptr;
    QWidget* logical_ = nullptr;
    bool logicalMade_ = false;
    bool initialUpdated_ = false;
    // Goes before the grid and its list, which it watches.
    std::unique_ptr<CComPortGrid> comPorts_;
};
