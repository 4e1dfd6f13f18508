#pragma once

#include <QPointer>

#include "platform/FormView.h"
#include "ui/CmdTarget.h"

class CInputChar;
class CMyFlexGrid;
class QKeyEvent;

// The Zone Merge screen: the image's 128 zones ("Data File"), the merge store's 20 slots ("Source
// File") and between them the map of which slot goes into which zone (put) or which zone into
// which slot (take). Zones move by the map (Copy) and by Copy and Paste of grid rows through the
// zone copy buffer. A change of the image's zones closes the Zone Information screen, which comes
// back when this screen closes.
class CZnMergeView final : public FormView, public CCmdTarget {
    Q_OBJECT

public:
    static constexpr int kDataGrid = 1014;
    static constexpr int kMapGrid = 1030;
    static constexpr int kSourceGrid = 1015;
    static constexpr int kChangeButton = 1327;
    static constexpr int kCopyButton = 1326;
    static constexpr int kDataLabel = 1324;
    static constexpr int kSourceLabel = 1325;
    static constexpr int kMapEdit = 1374;
    static constexpr int kCloseButton = 1011;
    static constexpr int kHelpButton = 111;
    static constexpr int kMergeWarningText = 10026028;

    // Map modes.
    static constexpr int kPutMode = 0;
    static constexpr int kTakeMode = 1;

    CZnMergeView();
    ~CZnMergeView() override;

    // Rewrites the name cell of the zone's row (a zone screen renamed it).
    void RefreshZoneName(int zone);
    void DrawDataGrid();
    void DrawSourceGrid();
    // Shows the map of the mode in the middle grid.
    void SetMapMode(int mode);
    int MapMode() const { return mode_; }
    CMyFlexGrid* Grid(int id) const;
    void OnActivateView();

    bool OnCmdMsg(int command) override;
    bool OnUpdateCmdUI(CCmdUI& state) override;

protected:
    void OnInitialUpdate() override;
    bool OnCommand(int id, int notification) override;
    std::intptr_t OnAppMessage(unsigned message, std::intptr_t wParam,
                               std::intptr_t lParam) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildForm();
    CMyFlexGrid* MakeGrid(int id);
    void SetUpZoneGrid(CMyFlexGrid& grid, int rows);
    void DrawDataRow(int zone);
    void DrawMapRow(int row);

    // The map editor.
    bool BeginMapEdit();
    void CommitMapEdit();
    void CommitPendingMapEdit();
    bool OnMapGridKey(QKeyEvent& key);
    bool OnMapEditKey(QKeyEvent& key);

    // Zone rows.
    void OnZoneGridMouseDown(CMyFlexGrid& grid, int button);
    bool OnZoneGridKey(CMyFlexGrid& grid, QKeyEvent& key);
    // The zone grid with the focus; null when neither has it.
    CMyFlexGrid* FocusedZoneGrid() const;
    void CopyByMaps();
    void CopyRows();
    void PasteRows();
    void DeleteRows();
    bool ConfirmMerge();
    // The image's zones changed: the Zone Information screen goes until this screen closes.
    void AfterImageZonesChanged();

    QPointer<CMyFlexGrid> dataGrid_;
    QPointer<CMyFlexGrid> mapGrid_;
    QPointer<CMyFlexGrid> sourceGrid_;
    QPointer<CInputChar> mapEdit_;
    int mode_ = kPutMode;
    int editRow_ = 0;
    bool committing_ = false;
    bool reopenZoneInfo_ = false;
    bool activationWatched_ = false;
    QPointer<QWidget> lastFocus_;
};
