#pragma once

#include <string>
#include <vector>

#include "fivetone/TransceiverProperty.h"

class QKeyEvent;
class QMenu;

namespace Transceiver {

class CTFlexGrid;

// A setting that stands for a table: it knows the table's size, columns and row headings,
// answers each cell's text, editability and kind, and names for each column a setting that
// edits one cell at a time in an editor control laid over the cell.
class CTransceiverGrid : public CTransceiverProperty {
public:
    // Fonts of a column.
    static constexpr int kFontArial = 0;
    static constexpr int kFontCourier = 1;
    static constexpr int kFontSymbol = 2;
    // Kinds of a cell: 0 a value, 2 a value on the button-face background; others show nothing.
    static constexpr int kCellValue = 0;
    static constexpr int kCellShaded = 2;
    static constexpr int kHeaderRow = 0;
    static constexpr int kFixedRows = kHeaderRow + 1;

    struct Column {
        std::string header;
        CTransceiverProperty* editor = nullptr;  // also an OwnerGrid; none: not editable
        int width = 0;                           // pixels
        int alignment = 0;
        int fontKind = kFontArial;
    };

    using CTransceiverProperty::CTransceiverProperty;

    // Sets the grid control up (an empty table shows one disabled placeholder row and gives up
    // the focus), initialises the settings of the table and loads.
    int AttachControl(CFormTransceiverView* view) override;
    // The table's settings and editors belong to the same observer and view as the table.
    int BindView() override;
    // Also the table's settings' variables: they belong to the view that goes.
    int ClearBoundVariable() override;
    // A load redraws every cell that changed; a save does nothing.
    int Exchange(int save) override;
    void OnControlEvent(int event) override;
    void Refresh() override;
    void FillChoices() override { ClearChoices(); }
    // The current column's editor's topic when it has one.
    int GetHelpTopic() override;
    // The placeholder row of an empty table stays disabled whatever the rule says.
    void EnableByRule(CFormTransceiverView* view) override;

    virtual void GetCellText(std::string& out, int row, int column) = 0;
    virtual bool IsCellEditable(int row, int column) = 0;
    virtual void FillRowHeaders(CTFlexGrid& grid);
    virtual void SetupColumns(CTFlexGrid& grid);
    virtual void UpdateRow(int row);
    virtual void UpdateColumn(int column);
    virtual void UpdateAllCells();
    virtual int BeginCellEdit(int row, int column);
    virtual int OnGridKey(int row, int column, const QKeyEvent& key);
    virtual int GetCellKind(int /*row*/, int /*column*/) { return kCellValue; }
    virtual std::vector<Column> GetColumns() const { return columns_; }
    virtual std::vector<std::string> GetRowHeaders() const { return rowHeaders_; }
    virtual void AppendContextMenu(QMenu& menu);

    // The editor of the current column when it has the id, else the table's setting of the id.
    CTransceiverProperty* FindSubProperty(int controlId);
    CTFlexGrid* GetGridControl() const;
    // Whether the window is the control of one of the table's settings or editors.
    bool IsEditorControl(const QWidget* window) const;
    // The editor of the column; null when the column is not editable.
    CTransceiverProperty* EditorOf(int column) const;

    int GetRowCount() const { return rowCount_; }
    int GetColumnCount() const { return columnCount_; }
    bool IsEmpty() const { return empty_ != 0; }
    int GetRowSelectMode() const { return rowSelect_; }
    void SetRowSelectMode(int on) { rowSelect_ = on; }

protected:
    void SetSize(int rows, int columns) {
        rowCount_ = rows;
        columnCount_ = columns;
    }
    void AddColumn(const Column& column) { columns_.push_back(column); }
    void AddRowHeader(const std::string& text) { rowHeaders_.push_back(text); }
    // Captions are language texts, made again whenever the captions are set.
    void ClearColumnsAndRowHeaders() {
        columns_.clear();
        rowHeaders_.clear();
    }
    void AddSubProperty(CTransceiverProperty& property) { subProperties_.push_back(&property); }
    void SetPageRows(int rows) { pageRows_ = rows; }

private:
    void SetUpEmptyState(CTFlexGrid& grid, CFormTransceiverView& view);
    bool CanEdit(int row, int column);

    int rowCount_ = kFixedRows;
    int columnCount_ = 1;
    std::vector<Column> columns_;
    std::vector<std::string> rowHeaders_;
    int pageRows_ = 0;
    std::vector<CTransceiverProperty*> subProperties_;
    int empty_ = 0;
    int rowSelect_ = 0;
};

}  // namespace Transceiver
