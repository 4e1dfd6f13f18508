#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "core/SettingItemDesc.h"

class QWidget;

// The extended function screen: the functions of the radio's AUX ports (ExtFunctionBlock), the
// settings that belong to them, the external-control channel list (ExtChannelListBlock), the
// input-logic flags, the DI and DEO levels and the option board. Every rule reads and writes the
// image, so printing, the write sequence and the other screens use them with no screen open.
class CExtFuncViewRules {
public:
    static constexpr int kPortCount = 11;
    // The channel-select inputs do not form a run from the first (GetPortCodeRun).
    static constexpr int kBrokenRun = -1;

    // ---- Pages and items, addressed as {page, item}.
    static constexpr int kOptionBoardPage = 0;
    static constexpr int kPortPage = 1;
    static constexpr int kChannelListPage = 2;
    static constexpr int kFlagPage = 3;
    static constexpr int kLevelPage = 4;
    static constexpr int kFixedTablePage = 5;
    static constexpr int kPageCount = 6;
    static const std::array<SettingItemDesc, 1> kOptionBoardRows;
    static const std::array<SettingItemDesc, 15> kPortPageRows;
    static const std::array<SettingItemDesc, 2> kChannelListRows;
    static const std::array<SettingItemDesc, 2> kFlagPageRows;
    static const std::array<SettingItemDesc, 2> kLevelRows;
    static const std::array<SettingItemDesc, 1> kFixedTableRows;
    // The rows of the page; empty for a page outside 0-5.
    static std::span<const SettingItemDesc> PageRows(int page);

    static constexpr int kShow = 5;
    static constexpr int kHide = 0;

    // 1 when the item may be edited, 0 when it is shown disabled.
    static int IsItemEnabled(int page, int item);
    static int GetItemShowCmd(int page, int item);
    // The item's text (empty when it has none or the value is out of range); answers the check
    // state of a check box, the signed level of the DI and DEO levels, 0 otherwise.
    static int GetItemText(std::string& text, int page, int item);
    // A copy of row item of pages 0, 1, 2 and 4 into out; pages 3 and 5 leave out as it was.
    // Answers out, or null (out untouched) for a page or item outside the tables.
    static SettingItemDesc* GetItemDesc(SettingItemDesc* out, int page, int item);
    // The choices of a list item (option board, mic sense, LOK logic signal, external control
    // type); empty for any other item.
    static std::span<const ComboVocabularyEntry> GetItemChoices(int page, int item);

    // ---- Storing.

    // Typed text: clamped to the item's range and step. The status hold timer also applies the
    // Status Memory coupling.
    static void StoreItemText(int page, int item, const std::string& text);
    // Steps the stored value of a spin item (delta > 0 up), wrapping at the ends.
    static void SpinStored(int page, int item, int delta);
    // A list choice; the option board goes through SetOptionBoard with the owner. Answers 0 when
    // nothing was stored.
    static int StoreChoice(int page, int item, int value, QWidget* owner);
    // A check box; Status Memory also applies its coupling.
    static void StoreCheck(int page, int item, bool checked);

    // ---- The option board.

    // 1 for code 0 (no option), else 0: the model's option types 1, 2 and 4 are absent.
    static int IsOptionCodeNone(int code);
    // Fits option board 0 (none), 1, 2 or 4, with its consequences on the other settings; a
    // change of board 4 asks the owner first (no owner: no question). Answers 1 when applied,
    // 0 when cancelled or the choice is none of those.
    static int SetOptionBoard(int choice, QWidget* owner);

    // ---- The ports.

    // 1 when a port other than exceptPort (-1: none) is an input (input 1) or an output
    // (input 0) and carries the function code; always 0 on a portable radio, whose ports are not
    // programmed here.
    static int IsPortFunctionAssigned(std::uint8_t code, int input, int exceptPort);
    // The usable entries of the external-control channel list: 0 without channel-select inputs;
    // 1, 3, 7 or 15 when the inputs carry the first one, two, three or four channel-select
    // functions; kBrokenRun when they leave a gap.
    static int GetPortCodeRun();
    // 1 when port 0, 1, 6 or 8 is an input, else 0; with flags, each port's entry becomes 1 for
    // an input and 0 for an output.
    static int GetInputPorts(std::span<int, kPortCount> flags);
    static int GetInputPorts();
    // Ports first to last become inputs without a function, level and switch set, time unset.
    static void ResetPorts(int first, int last);
    // The signalling screen's External Function sets the ports' signalling-mode defaults on
    // models that have them; the served model has none, so nothing changes.
    static void UpdateForDfcMode();

    // ---- The port grid: row r shows port r - 1; columns 1 direction, 2 function, 3 level,
    // 4 switch (or, in the eight-port layout, the port's time).
    static constexpr int kPortGridKind = 1;
    static constexpr int kChannelGridKind = 2;
    static constexpr int kFlagGridKind = 3;
    static constexpr int kCellEditable = 0;
    static constexpr int kCellDisabled = 1;
    static constexpr int kCellReadOnly = 2;
    static constexpr int kDirectionColumn = 1;
    static constexpr int kFunctionColumn = 2;
    static constexpr int kLevelColumn = 3;
    static constexpr int kSwitchColumn = 4;
    static constexpr int kPortColumnCount = 5;

    // Whether this model's grid is the eight-port layout (it is not).
    static bool UsesEightPortLayout();
    // The ports the grid shows.
    static int PortsShown();
    static int IsPortCellEnabled(int row, int column);
    // The text of a cell of port 0-10 and its stored value; 0 and no text outside the grid.
    static int GetPortCellText(std::string& text, int port, int column);
    // The port of row index + 1; -1 outside the grid.
    static int GetPortOfRow(int index);
    // The column's 16-byte descriptor of a grid kind for print kind 0. Answers 1 when copied, 0
    // (out untouched) otherwise.
    static int GetColumnDesc(GridColumnDesc& out, int gridKind, int printKind, int column);
    // The title of row index of a grid kind; answers 1 when written, 0 (text untouched) otherwise.
    static int GetRowTitle(std::string& text, int gridKind, int printKind, int index);
    // Whether code may be chosen for the port now; the column plays no part.
    static int IsPortFunctionAllowed(int port, int column, int code);
    // The list of a port cell: column 2 offers the allowed functions of the port's direction.
    static std::vector<ComboVocabularyEntry> GetPortCellChoices(int port, int column);
    // What a port cell's commit did beyond the cell.
    struct PortCommit {
        bool stored = false;
        // The input port that lost its '7' because the port gave up '1'; -1 none.
        int clearedPort = -1;
    };
    // Stores a value chosen for a port cell, with its consequences.
    static PortCommit CommitPortCell(int port, int column, int value);
    // The same for the eight-port layout's time column, from the typed text.
    static PortCommit CommitPortTime(int port, const std::string& text);
    // Steps a port's time in the eight-port layout.
    static void SpinPortTime(int port, int delta);

    // ---- The external-control channel list (15 entries); rows count from 1.
    static constexpr int kChannelListEntries = 15;
    static constexpr int kZoneColumn = 1;
    static constexpr int kChannelColumn = 2;

    // Whether the zone column is shown (not on this model: every channel is one of zone 1).
    static bool HasZoneColumn();
    static int IsZoneChannelCellEnabled(int row, int column);
    // The cell text of entry 0-14 and the stored byte; 255 (unset) without the list.
    static int GetZoneChannelCellText(std::string& text, int entry, int column);
    // 1 when two set entries among start to count - 1 are equal.
    static int HasDuplicateZoneChannels(int start, int count);
    // Stores a typed or chosen cell text; answers 0 when refused (the entry stays).
    static int StoreZoneChannelCell(int entry, int column, const std::string& text);
    // Clears the entries from the run on that equal the (set) entry; answers their indexes.
    static std::vector<int> ClearCopiesBeyondRun(int entry);
    // The refusal and duplicate messages of the list.
    static int RefusedEntryText();
    static int DuplicateEntryText();

    // ---- The input-logic flags: rows 2-5, columns 1-5.

    // The row is in use: row 2 always, rows 3-5 while an input carries '0', '1' or '2'.
    static bool IsFlagRowActive(int row);
    static int IsFlagCellEnabled(int row, int column);
    // The text of row index + 2 and its bit; 0 and no text outside the grid.
    static int GetFlagCellText(std::string& text, int rowIndex, int column);
    // The column whose bit a click on the cell edits (column 5 of a row with column 4 set edits
    // column 4).
    static int GetFlagEditColumn(int row, int column);
    static std::span<const ComboVocabularyEntry> GetFlagCellChoices(int column);
    static void SetFlagCell(int row, int column, int value);
    static void ApplyInputFlagDefaults();

    // ---- Check before a write or a close: 1 pass, 0 fail.

    // Every usable entry of the external-control channel list is either unset or names an
    // existing channel.
    static int CheckZoneChannels();

private:
    // Board type 2 taken out: the settings that needed it go back.
    static void TakeBackBoardType2Settings();
};
