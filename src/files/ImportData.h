#pragma once

#include <QString>

#include <array>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class QWidget;

// The text import: reads a ".itm" text file back into the image. Each "$$" line names a section
// and the meaning of its columns; every "$" line after it is stored record by record through the
// setters the editing screens use, so every value passes the screens' rules. A record that fails
// a test or a value a setter refuses is passed over without a word; a record with a damaged field
// is passed over whole, and one message at the end tells how many there were.
class CImportData {
public:
    static constexpr int kResultOk = 0;
    static constexpr int kResultCancelled = 1;
    static constexpr int kResultRefused = 2;

    // Columns a key line can name; further fields of a line are ignored.
    static constexpr int kMaxFields = 128;

    static CImportData& Instance();
    // The main frame's Import command.
    static int RunCommand(QWidget* owner) { return Instance().Import(owner); }

    CImportData() = default;
    virtual ~CImportData() = default;
    CImportData(const CImportData&) = delete;
    CImportData& operator=(const CImportData&) = delete;

    // The Import command: 0 imported; 1 cancelled, not a ".itm" file or unreadable (reported);
    // 2 the first line is wrong (reported) or the user stopped at the band or language warning.
    int Import(QWidget* owner);
    // 0 with the path of a ".itm" file, 1 otherwise.
    int AskImportFileName(QString& path, QWidget* owner);
    // 0, 1 or 2 as Import; the owner of the message boxes is the one given to Import.
    int ReadImportFile(const QString& path);
    // The same on the lines of a file already read (line ends stripped).
    int ImportLines(const std::vector<std::string>& lines);

    // 0 go on, 2 stop. On 0, firstSection is the line the sections are read from.
    int CheckHeader(const std::vector<std::string>& lines, std::size_t& firstSection);
    int ReadSections(const std::vector<std::string>& lines, std::size_t firstSection);
    // The section id of the key line (0 when it names none); fills the column keys.
    int ParseKeyLine(std::string_view line);
    // False when a damaged field cut the record short.
    bool SplitRecord(std::string_view line);
    bool IsFile800M() const { return fileBand_ == "800M"; }

    // How a line splits into fields.
    enum class Split {
        kNone,  // empty, or a quote in the first field: no fields
        kWhole,
        kCut,  // the fields before the first damaged one
    };
    // Splits a line at the commas outside double quotes: the first field (which may hold no
    // quote) and the others, unquoted. Unquoting only turns a doubled quote into one; every other
    // byte, the second byte of a double-byte character among them, stays. A field is either
    // free of quotes or wholly in quotes with its own quotes doubled; any other field (a quote
    // that never closes, as in a file cut off inside a text, or a stray quote) is damaged: what
    // it holds cannot be told, so the split ends before it.
    static Split SplitLine(std::string_view line, std::vector<std::string>& fields);
    static std::string UnquoteRecordField(std::string_view text);
    // The text after the first '='; -1 when the line is empty or has none, else its position.
    static int GetValueAfterEquals(std::string_view line, std::string& text);
    // A column's number read as an integer, minus 1; -1 for a text that is no number or one too
    // large to hold.
    static int ColumnNumber(std::string_view text);
    // The text cut to at most maxBytes bytes, never in the middle of a double-byte character.
    static std::string CutText(std::string_view text, std::size_t maxBytes);

    // A column of the field buffer: its key id (0 for none) and the record's text under it.
    struct Field {
        int key = 0;
        std::string text;
    };
    // Turns the columns of an FCC record into those of a "CNVDATA" record (fccRecord) or of an
    // FCC repeater record into those of a "REPDATA" record: the FCC channel number becomes the
    // receive frequency, moved by a following SHIFT in kHz; a SHIFT after a receive frequency
    // becomes the transmit frequency 45 MHz below it. False when the record has no valid FCC
    // channel number and is passed over.
    static bool RewriteFccColumns(std::span<Field> columns, bool fccRecord);

    void SetOwner(QWidget* owner) { owner_ = owner; }
    const QString& ImportFolder() const { return importFolder_; }
    void SetImportFolder(const QString& folder) { importFolder_ = folder; }
    const std::string& FileBand() const { return fileBand_; }

private:
    void ResetFirstRecordFlags();
    void ReportDamagedRecords();
    void ClearZonesOnce();
    void DispatchRecord(int section);
    const std::string* FindColumn(int key) const;
    std::size_t ColumnLength(int key) const;
    int ColumnValue(int key) const;
    // The columns the key line names, in their order.
    std::span<const Field> Columns() const { return std::span(fields_).first(fieldCount_); }
    // The columns of the key line: those that create the record first, then the others in their
    // order.
    std::vector<std::reference_wrapper<const Field>> ColumnOrder(
        std::initializer_list<int> creatingKeys) const;

    void ImportFccRecord();
    void ImportFccRepeaterRecord();
    void ImportRewrittenFccRecord(bool fccRecord, void (CImportData::*importer)());
    void ImportCnvRecord();
    void ImportConvRecord(int section);
    void ImportLuRecord();
    void ImportLtrRecord();
    void ImportRepeaterRecord();
    void ImportFrequencyTableRecord();
    void ImportNormalHuntRecord();
    void ImportSiteHuntRecord();
    void ImportSiteNameRecord();
    void ImportUnitIdRecord();
    void ImportGroupIdRecord();
    using IdTextSetter = int (*)(std::string& text, int index, int column);
    void ImportIdListRecord(int list, bool& firstRow, IdTextSetter setText);
    void ImportStatusRecord();

    std::string fileBand_;
    bool zonesFirst_ = true;
    bool frequencyTableFirst_ = true;
    bool unitListFirst_ = true;
    bool groupListFirst_ = true;
    bool statusListFirst_ = true;
    QString chosenFileName_;
    QString importFolder_;
    std::array<Field, kMaxFields> fields_{};
    std::size_t fieldCount_ = 0;
    // Records of the file passed over because a field of theirs was damaged.
    int damagedRecords_ = 0;
    QWidget* owner_ = nullptr;
};
