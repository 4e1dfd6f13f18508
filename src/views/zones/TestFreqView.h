#pragma once

#include <QPointer>

#include "platform/FormView.h"
#include "ui/CmdTarget.h"

class CInputChar;
class CMyFlexGrid;
class QKeyEvent;

// The test frequency screen: the radio's 16 test frequencies, each a receive and a transmit
// frequency, edited in place in a grid. The list lives in the test frequency block of the image;
// it always keeps at least one receive frequency (the band's defaults come back otherwise).
class CTestFreqView final : public FormView, public CCmdTarget {
    Q_OBJECT

public:
    static constexpr int kGrid = 1028;
    static constexpr int kCellEdit = 1029;
    static constexpr int kCloseButton = 1011;
    static constexpr int kHelpButton = 111;
    static constexpr int kRxColumn = 1;
    static constexpr int kTxColumn = 2;

    CTestFreqView();

    CMyFlexGrid* Grid() const;
    // Writes all 16 rows from the image.
    void DrawAllRows();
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
    void SetUpGrid();
    void DrawRow(int entry);
    // Opens the editor over the current cell; false when Enter found no cell to edit.
    bool BeginEdit(bool fromEnter);
    void Commit();
    void OnMouseDown(int button);
    bool OnGridKey(QKeyEvent& key);
    bool OnEditorKey(QKeyEvent& key);
    bool TakeFocusFromEditor();
    void CopyRows();
    void PasteRows();
    void DeleteRows();

    QPointer<CMyFlexGrid> grid_;
    QPointer<CInputChar> cellEdit_;
    bool committing_ = false;
    bool activationWatched_ = false;
    int editRow_ = 0;
    int editColumn_ = 0;
};
