#pragma once

#include <QPointer>

#include <array>
#include <string>

#include "platform/FormView.h"
#include "rules/features/DispCustomViewRules.h"

class CInputChar;
class CMyFlexGrid;
class QKeyEvent;
class QTabBar;

// The display customisation screen: the texts the radio shows on its display, one table per tab,
// each in a grid of number, label, length, default text and current text. The current text is
// edited in place; Default writes every default text again and Open takes all texts from another
// data file.
class CDispCustomView final : public FormView, public CDispCustomViewRules {
    Q_OBJECT

public:
    static constexpr int kTabControl = 1696;
    static constexpr std::array<int, kTableCount> kGrids{1697, 1702, 1703};
    static constexpr std::array<int, kTableCount> kCellEdits{2069, 2071, 2072};
    static constexpr int kDefaultButton = 1539;
    static constexpr int kOpenButton = 1700;
    static constexpr int kCloseButton = 1011;
    static constexpr int kHelpButton = 111;
    static constexpr int kCaptionText = 10027033;

    CDispCustomView();

    CMyFlexGrid* Grid(int table) const;
    CInputChar* CellEdit(int table) const;
    int CurrentTable() const;
    // Selects the table's tab.
    void SelectTable(int table);
    // Writes the current-text column of every grid from the image.
    void DrawCurrentTexts();

protected:
    void OnInitialUpdate() override;
    bool OnCommand(int id, int notification) override;
    bool OnNotify(int id, int code, int value) override;
    std::intptr_t OnAppMessage(unsigned message, std::intptr_t wParam,
                               std::intptr_t lParam) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildForm();
    void SetUpGrid(int table);
    void DrawCurrentText(int table, int gridRow);
    void OpenEditor(int table, bool empty);
    void Commit(int table);
    void CommitOpenEditor();
    void MakeFirstRowsCurrent();
    void OnMouseDown(int table, int button, int shift);
    bool OnGridKey(int table, QKeyEvent& key);
    bool OnEditorKey(int table, QKeyEvent& key);
    bool OnFormKey(QWidget* control, QKeyEvent& key);
    void OnDefault();
    void OnOpen();
    void OnActivateView();

    QTabBar* tabs_ = nullptr;
    std::array<QPointer<CMyFlexGrid>, kTableCount> grids_{};
    std::array<QPointer<CInputChar>, kTableCount> edits_{};
    std::array<int, kTableCount> editRows_{};
    std::array<std::string, kTableCount> keptTexts_{};
    int activeGrid_ = -1;
    bool committing_ = false;
    bool activationWatched_ = false;
};
