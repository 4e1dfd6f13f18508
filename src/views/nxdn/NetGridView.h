#pragma once

#include <QPointer>

#include <span>

#include "core/SettingItemDesc.h"
#include "platform/FormView.h"
#include "ui/CmdTarget.h"

class CInputChar;
class CMyFlexGrid;
class QKeyEvent;
class QLayout;

// What the network frequency table and site information screens share: a grid of the network's
// entries, one per data row, edited in place in column 1 through one edit laid over the cell,
// with the grid's keys, mouse and context menu.
class CNetGridView : public FormView, public CCmdTarget {
    Q_OBJECT

public:
    CMyFlexGrid* Grid() const;

protected:
    CNetGridView(int gridId, int editId, int lastRow);

    // The grid over the row of buttons.
    void BuildLayout(QLayout* buttons);
    void SetUpGrid(std::span<const GridColumnDesc> columns, int shownRows);

    // Opens the edit over the current row's cell (empty: with no text); false when none opened.
    virtual bool BeginEdit(bool empty) = 0;
    // The edit's input type and length, before it opens or takes a typed key.
    virtual void PrepareEditor() = 0;
    virtual void DeleteRows() = 0;
    virtual void ShowGridMenu(int trigger) = 0;
    virtual int HelpTopic() const = 0;
    // Enter on the control goes to it (a button) rather than on to the next control.
    virtual bool TakesEnter(int id) const;
    // Backspace on the column opens an empty edit.
    virtual bool BackspaceEmpties(int /*column*/) const { return true; }
    // An arrow key after the row selection took it: true swallows it.
    virtual bool OnArrowKey(int /*key*/) { return false; }

    void ShowHelp(int topic);
    bool TakeFocusFromEditor();
    CInputChar* Editor() const;

    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

    static constexpr int kRightButtonTrigger = 2;
    static constexpr int kMenuKeyTrigger = 93;
    static constexpr int kEditColumn = 1;

private:
    void OnMouseDown(int button);
    bool OnGridKey(QKeyEvent& key);
    bool OnEditorKey(QKeyEvent& key);
    void OnActivateView();

    QPointer<CMyFlexGrid> grid_;
    QPointer<CInputChar> edit_;
    int lastRow_;
};
