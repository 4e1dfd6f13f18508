#pragma once

#include <QPointer>
#include <QWidget>

#include <map>
#include <span>

#include "core/SettingItemDesc.h"

class ControlHost;
class QGridLayout;

// Makes a screen's controls from its item table and lays them out: one row per item, top to
// bottom, labels in the first column (aligned across the whole page, group boxes included),
// inputs in the second, extra controls (spins, second fields) in the third. Every control is
// registered with the form under its id and the labels get their language texts.
//
// The rows' controls follow one another in the window's focus chain in table order, from where
// the page was made: Tab goes down the form as it is laid out, also through the controls a screen
// made before the build.
//
// Each kind has a default control (edit: CInputChar; edit with spin: CInputChar and CMySpin;
// combo: QComboBox; check box; combo or text: CEditCbDummy; grid: CMyFlexGrid; group box; push
// button; static text, or a line when it has no text; list: CMyListCtrl). A screen that needs
// another class for an id (a tone picker, its grid) provides it before building.
class FormBuilder {
public:
    explicit FormBuilder(ControlHost& host);

    // The control to use for the id instead of the kind's default; the builder reparents it.
    void Provide(int id, QWidget* control);
    // The rows after the group box row up to lastInnerRow (indexes in the table being built)
    // sit inside the box. Without it a box holds the rows up to the next box or the end.
    void SetGroupExtent(int boxRow, int lastInnerRow);

    // The rows built from now on are never shown (their controls stand for items that another
    // page edits): they are made, registered and texted as usual but not laid out, which costs
    // more than making them.
    void MarkUnshown() { unshown_ = true; }

    // Builds the rows into a new widget (child of parent) and answers it. Group extents set
    // before apply to this build only.
    QWidget* BuildRows(std::span<const SettingItemDesc> rows, QWidget* parent);
    // Builds every page, one under the other, into one widget. The screen shows the rows of
    // one page at a time (CInitCtrl::ShowItemControls); hidden rows take no room.
    QWidget* BuildPages(std::span<const SettingPageDesc> pages, QWidget* parent);

    // The controls of one row, made, registered and texted as BuildRows makes them but not placed,
    // for a screen that lays its controls out in a pattern of its own. A label already registered
    // under its id (two rows that share one label) is taken as it is.
    struct RowControls {
        QWidget* label = nullptr;
        QWidget* input = nullptr;
        QWidget* extra = nullptr;
    };
    RowControls MakeRow(const SettingItemDesc& row, QWidget* parent);

private:
    QWidget* TakeProvided(int id);
    QWidget* MakeLabel(const SettingItemDesc& row, QWidget* parent);
    QWidget* MakeInput(const SettingItemDesc& row, QWidget* parent);
    QWidget* MakeExtra(const SettingItemDesc& row, QWidget* input, QWidget* parent);
    RowControls MakeControls(const SettingItemDesc& row, QWidget* parent);
    void AddRow(QGridLayout& grid, int gridRow, const SettingItemDesc& row, QWidget* parent);
    void PlaceRows(std::span<const SettingItemDesc> rows, QWidget* page);
    void MakeUnplacedRows(std::span<const SettingItemDesc> rows, QWidget* page);
    int LastRowOfGroup(std::span<const SettingItemDesc> rows, int boxRow) const;
    void Register(int id, QWidget* control);
    static void AlignLabelColumns(QWidget* page);
    void ChainFocus(QWidget* page, std::span<const SettingItemDesc> rows) const;

    ControlHost& host_;
    std::map<int, QPointer<QWidget>> provided_;
    std::map<int, int> groupExtents_;
    bool unshown_ = false;
};
