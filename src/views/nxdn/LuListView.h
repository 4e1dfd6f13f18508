#pragma once

#include <QPointer>

#include <span>

#include "core/SettingItemDesc.h"
#include "platform/FormView.h"
#include "ui/CmdTarget.h"

class CMyFlexGrid;
class QKeyEvent;
class QShowEvent;

// What the failsoft and GPS screens share: a 48-row grid of one list of the Lumarion zone that
// the Zone Information screen shows, edited in place, with Help and Close below it. The screen
// keeps only its zone number; every cell is read from and written to the zone heap through the
// zone manager.
class CLuListView : public FormView, public CCmdTarget {
    Q_OBJECT

public:
    static constexpr int kListRows = 48;

    int CurrentZone() const { return zone_; }
    // Shows the zone's list; an absent zone closes the screen. The Lumarion zone edit screen
    // calls it when its zone changes.
    void SelectZone(int zone);
    CMyFlexGrid* Grid() const;

protected:
    CLuListView(int gridId, int titleText, int helpTopic);

    // Writes every row from the image.
    virtual void LoadList() = 0;
    // Opens the editor over the current cell (empty: with no text); 0 when no editor opened.
    virtual int BeginEdit(bool empty) = 0;
    virtual std::span<const GridColumnDesc> Columns() const = 0;
    // The keys the screens treat differently; true swallows the key.
    virtual bool OnDeleteKey() = 0;
    virtual bool OnOtherGridKey(QKeyEvent& key) = 0;
    virtual void OnRightButton() {}
    // Moves the focus into the open editor, when there is one.
    virtual QWidget* Editor() const = 0;

    void OnInitialUpdate() override;
    std::intptr_t OnAppMessage(unsigned message, std::intptr_t wParam,
                               std::intptr_t lParam) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool OnCommand(int id, int notification) override;

    // Posts the key to the editor that just opened, as the user typed it there.
    static void ForwardKey(QWidget* target, const QKeyEvent& key);
    void ShowHelp() const;

    int zone_ = 0;

private:
    void SetUpGrid();
    void OnMouseDown(int button);
    bool OnGridKey(QKeyEvent& key);
    void OnActivated();

    QPointer<CMyFlexGrid> grid_;
    int titleText_;
    int helpTopic_;
};
