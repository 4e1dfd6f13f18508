#pragma once

#include <QFont>

#include <array>
#include <optional>
#include <span>
#include <string>

#include "core/SettingItemDesc.h"
#include "core/SharedTextNumbers.h"
#include "ui/FontTypeface.h"

class ControlHost;
class CEditCbDummy;
class CInputChar;
class CMyFlexGrid;
class CMySpin;
class QComboBox;
class QPushButton;
class QWidget;

// Turns a screen's item tables into its controls' texts, fonts, entries, limits, enabling and
// visibility. One process-wide object. Forms are laid out by Qt layouts (the form builder), so
// the layout steps that used to move controls by pixels keep their names and answers but leave
// the placing to the layout: a hidden row leaves no gap, a group box fits its rows and the frame
// fits its form by themselves.
class CInitCtrl {
public:
    // Show commands.
    static constexpr int kHide = 0;
    static constexpr int kShow = 5;

    // The fields FindSettingItem compares.
    static constexpr int kFieldLabelId = 0;
    static constexpr int kFieldInputId = 1;
    static constexpr int kFieldExtraId = 2;
    static constexpr int kFieldTextNumber = 3;

    // The font kinds of InitEdit; any other kind keeps the edit's font.
    static constexpr int kFontFixedPitch = 1;
    static constexpr int kFontLcdSymbol = 2;
    static constexpr int kFontJapaneseGothic = 3;
    static constexpr int kFontJapaneseMincho = 4;

    // The buttons every screen has.
    static constexpr int kHelpButton = 111;
    static constexpr int kCloseButton = 1011;
    static constexpr int kHelpText = text_number::kHelp;
    static constexpr int kCloseText = text_number::kClose;

    static CInitCtrl& Instance();

    CInitCtrl() = default;
    virtual ~CInitCtrl() = default;
    CInitCtrl(const CInitCtrl&) = delete;
    CInitCtrl& operator=(const CInitCtrl&) = delete;

    // ---- The program's fonts, made once at start-up after the language is chosen: roles 0, 1,
    // 2, 3 and 6 always, role 4 (the language's font) only for Japanese.
    void CreateFonts(const util::CFontTypeface& typeface);
    void SetFont(int role, const QFont& font);
    // The font of a role; none when it was not made.
    std::optional<QFont> Font(int role) const;

    // ---- Texts, fonts and entries.

    // Each row's label gets its language text (rows without a label, a control or a text number
    // are passed over); a check box is then fitted to its text. Answers 1.
    int SetItemTexts(ControlHost& window, std::span<const SettingItemDesc> rows);
    // The Help and Close buttons get their texts, when they exist. Answers 1.
    int SetHelpCloseTexts(ControlHost& screen);
    // The language font for Japanese, else the default font.
    QFont GetLanguageFont() const;
    // Japanese: every child of the window gets the language font; otherwise, when forced, the
    // default font. Answers 1.
    int ApplyLanguageFont(QWidget* window, int force);
    // The edit's input type and byte limit; a spin only reports up and down; the font by kind.
    void InitEdit(CInputChar* edit, int inputType, int maxCharacters, CMySpin* spin, int fontKind);
    // Empties the combo box and adds the texts in order; with values, each entry keeps the value
    // of its index as item data. Answers 1.
    int FillComboFromTextIds(QComboBox* combo, std::span<const int> textNumbers,
                             std::span<const int> values = {});
    int FillComboFromStrings(QComboBox* combo, std::span<const std::string> strings,
                             std::span<const int> values = {});
    // The index of the first entry whose item data is the value; -1 when none.
    static int FindComboItemData(const QComboBox* combo, int value);
    // Lays the combo box over the edit (its left, top and width; the combo keeps its height),
    // selects the entry of exactly that text (or none), optionally focuses it and opens its list
    // when the edit was clicked, and hides the edit. Answers 1.
    int ShowComboOverEdit(CEditCbDummy* edit, QComboBox* combo, const std::string& text, int focus,
                          QWidget* container);
    // Shows the first window and hides and disables the second (emptying its text when asked).
    // Answers 1.
    int ShowInsteadOf(QWidget* shown, QWidget* hidden, int clear);
    // Answers 0 when there is no button.
    int SetDefaultButtonStyle(QPushButton* button, int on);

    // ---- Grids.

    // For languages other than Japanese, the grid's cells take the language file's font at
    // 8.75 points. Answers 1.
    int SetGridFont(CMyFlexGrid* grid);
    // The columns' titles (language texts), widths, alignments and fonts, from column 0 until a
    // width of 0, the end of the table or the grid's last column. Answers 1.
    int SetGridColumns(CMyFlexGrid* grid, std::span<const GridColumnDesc> columns, int titleRow);
    // The titles of the listed rows in column 0. Answers 1.
    int SetGridRowTitles(CMyFlexGrid* grid, std::span<const GridRowTitleDesc> titles);

    // ---- Rows.

    // Enables or disables the three controls of every row but the skipped one (-1 skips none).
    void EnableItemControls(ControlHost& window, std::span<const SettingItemDesc> rows, int enable,
                            int skippedRow);
    // Shows (kShow) or hides (kHide) the three controls of every row. Answers 1.
    int ShowItemControls(ControlHost& window, std::span<const SettingItemDesc> rows,
                         int showCommand);
    // The first row whose field (kField...) equals the value; -1 when none.
    static int FindSettingItem(std::span<const SettingItemDesc> rows, int value, int field);
    // The first page with the key; the page count when none has it.
    static int FindSettingPage(int pageKey, std::span<const SettingPageDesc> pages);

    // ---- Geometry.

    // The first window's left (top) screen coordinate less the second's; 0 when one is missing.
    static int GetLeftOffset(const QWidget* first, const QWidget* second);
    static int GetTopOffset(const QWidget* first, const QWidget* second);
    // The next index (previous when backwards) modulo the count; with 2 entries the other one;
    // with fewer the index itself.
    static int CycleIndex(int index, int count, int backwards);

    // The layout steps. Each re-lays the form out and answers as before; the shifts answer the
    // delta they were given.
    void FitControlToText(ControlHost& window, int controlId, int multiLine);
    void GrowControl(ControlHost& window, int controlId, int heightDelta, int widthDelta, int left);
    void GrowWindow(QWidget* window, int heightDelta, int widthDelta);
    void WidenControl(ControlHost& window, int controlId, int leftAmount, int rightAmount);
    int ShiftControlDown(ControlHost& window, int controlId, int delta, int lineIndex);
    int ShiftControlRight(ControlHost& window, int controlId, int delta);
    int ShiftItemRow(ControlHost& window, const SettingItemDesc& row, int delta);
    int AlignItemsToTop(ControlHost& window, std::span<const SettingItemDesc> rows);
    int AlignItemsToTopAt(ControlHost& window, std::span<const SettingItemDesc> rows,
                          int lineIndex);
    void CloseGapsOfHiddenItems(ControlHost& window, std::span<const SettingItemDesc> rows);
    void FitGroupBoxToItems(ControlHost& window, std::span<const SettingItemDesc> rows,
                            int boxIndex, int lastInnerIndex, int lastRowToMove);
    void FitGroupBoxAndShift(ControlHost& window, std::span<const SettingItemDesc> rows,
                             int boxIndex, int lastInnerIndex, int firstRowToMove,
                             int lastRowToMove);
    void WidenItemRows(ControlHost& window, std::span<const SettingItemDesc> rows, int delta);
    void WidenItemRowWithGrid(ControlHost& window, std::span<const SettingPageDesc> pages,
                              QWidget* grid, int pageIndex, int rowIndex);
    // The screen's frame fits the screen again.
    void WidenParentFrame(QWidget* screen, int widthDelta);
    void HeightenParentFrame(QWidget* screen, int heightDelta);

    // ---- State shared by every double-byte input field: the last byte its test saw.
    unsigned& LastDoubleByteSeen() { return lastDoubleByteSeen_; }

private:
    static void RelayOut(ControlHost& window);
    static bool IsJapanese();

    std::array<std::optional<QFont>, util::CFontTypeface::kRoleCount> fonts_{};
    unsigned lastDoubleByteSeen_ = 0;
};
