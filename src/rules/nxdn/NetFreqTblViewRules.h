#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

class QWidget;

// The NXDN network frequency table screen. Its entries (1023 of 16 bytes in the
// FrequencyTableBlock, entry n for frequency-table number n + 1) are what the failsoft lists,
// the preferential hunt entries and the control-channel hunt tables name by number. Every
// operation here first looks for the table: a model without one (the one this program serves)
// reads empty texts and 0 and stores nothing.
class CNetFreqTblViewRules {
public:
    static constexpr int kEntryCount = 1023;
    static constexpr int kLastEntry = kEntryCount - 1;
    static constexpr std::size_t kEntrySize = 16;
    static constexpr std::size_t kReceiveFrequencyField = 0;
    static constexpr std::size_t kTransmitFrequencyField = 4;
    static constexpr std::size_t kFlagsByte = 12;
    static constexpr std::uint8_t kSpacingMask = 0x03;
    static constexpr std::uint32_t kUnsetFrequency = 0xFFFFFFFF;
    static constexpr std::uint8_t kUnusedByte = 0xFF;

    // Grid and text-exchange columns.
    static constexpr int kReceiveColumn = 1;
    static constexpr int kTransmitColumn = 2;
    static constexpr int kSpacingColumn = 3;

    // The spacing choices: the stored value, its language text and its export keyword.
    static constexpr int kNarrowValue = 1;
    static constexpr int kVeryNarrowValue = 0;
    static constexpr int kNarrowText = 10010553;
    static constexpr int kVeryNarrowText = 10010563;
    static constexpr std::array<int, 2> kSpacingTexts{kNarrowText, kVeryNarrowText};
    static constexpr std::array<int, 2> kSpacingValues{kNarrowValue, kVeryNarrowValue};

    // The kinds of question the entry query answers.
    static constexpr int kInUseQuery = 1;
    // Whether a receive edit also sets the linked transmit frequency: never on this program's
    // tables, so a transmit frequency the user typed stays as typed.
    static constexpr int kLinkedTransmitQuery = 2;

    // A frequency text longer than this is no frequency (only an import can bring one).
    static constexpr std::size_t kMaxFrequencyText = 99;

    // Whether frequency-table number index + 1 names an entry in use: the table holds the entry
    // and its receive frequency is set. Every kind of question but the linked-transmit one gets
    // that answer; a model without a frequency table has no number in use.
    static bool IsNumberInUse(int index, int flag = 0);

    // ---- Texts of the grid and of the text exchange (n = entry index 0..1022).

    // Column 1 the receive, 2 the transmit frequency (empty when unset), answering the stored
    // value; column 3 the spacing text, answering the spacing bits. Others: empty text and 0.
    static int GetEntryText(int n, int column, std::string* out);
    // The same with the spacing as its export keyword.
    static int GetExportText(int n, int column, std::string* out);
    // Column 3 only: a spacing text becomes its keyword (toLanguageText 0) or a keyword its text
    // (1). 1 when replaced, else 0 with the text unchanged.
    static int ConvertSpacingKeyword(int column, std::string* text, int toLanguageText);
    // A column text of an imported record; an unknown spacing keyword stores nothing. 1 stored.
    static int SetImportText(const std::string& text, int n, int column);
    // Stores a typed text: frequencies are pulled into the radio's range (warned over warnOwner
    // when given) and put on the band's step, an empty or zero text clears the frequency; a
    // spacing text not known stores narrow. 1 stored, 0 refused.
    static int SetEntryText(std::string* text, int n, int column, QWidget* warnOwner);
    // Stores the frequency of column 1 or 2 as it is. 1 stored, 0 without a table.
    static int SetFrequencyHz(int n, int column, std::uint32_t hz);
    // Column 3 takes the value as the spacing bits; columns 1 and 2 change nothing.
    static int SetEntryChoice(int value, int n, int column);

    // The transmit frequency that goes with the entry's (or a) receive frequency: 5 MHz above it,
    // pulled into the transmit range and put on the band's step; unset when there is none.
    static std::uint32_t ComputeLinkedTx(int n);
    static std::uint32_t LinkedTxOf(std::uint32_t receiveHz);
    // Stores the linked transmit frequency: 1, or 0 when there is none.
    static int ApplyLinkedTx(int n);
    // The zones drop their references to numbers the table no longer has in use.
    static void CleanFrequencyReferences();

    // The entry's flags byte as stored; 0 without a table.
    static std::uint8_t GetFlags(int n);
    // Sets (1) or clears (0) the flags bit of the entry. 1 stored, 0 without a table.
    static int SetFlagBit(int n, int bit, int value);
    // The table is there.
    static bool HasTable();

protected:
    // The entry's 16 bytes; empty without a table or for an index outside it.
    static std::span<std::uint8_t> Entry(int n);
    static std::uint32_t StoredFrequency(int n, int column);
    static int StoreFrequencyText(std::string& text, int n, int column, QWidget* warnOwner);
};
