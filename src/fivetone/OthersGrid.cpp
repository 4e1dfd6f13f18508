/*
 * Shows twelve special settings of the chosen parameter set as a two-column grid, with row texts
 * on the left and values on the right. One OthersSS object serves all value cells: the grid points
 * it at a row, and it reads or edits that row's byte. The grid therefore has to pass on each
 * change of parameter set as well as each cell position.
 */
#include "fivetone/OthersGrid.h"

#include <vector>

#include "core/Language.h"
#include "fivetone/TFlexGrid.h"
#include "model/RadioModel.h"
#include "rules/features/FeatureViewRules.h"

namespace Transceiver::Fivetone {

namespace {

constexpr int kNumberedRowText = 10150041;    // rows 1-6, each with its number
constexpr int kFirstNamedRowText = 10150042;  // rows 7-12
constexpr int kNumberedRows = 6;
constexpr int kNamedRows = 6;
constexpr int kColumnHeader = 10150062;
constexpr int kHeaderWidth = 150;
constexpr int kValueWidth = 180;
constexpr int kHeaderStyle = 8;
constexpr int kValueStyle = 4;
constexpr int kFirstPortableOnlyRow = 7;
constexpr int kLastPortableOnlyRow = 8;
constexpr int kPortRow = 12;
// Row 12 takes input only while a COM port carries this function.
constexpr std::uint8_t kPortFunction = 0x31;

}  // namespace

// Row 0 is the column header, so 13 grid rows hold twelve settings.
OthersGrid::OthersGrid() : CTransceiverGrid(kControl, 0), othersSS_(*this) {
    SetSize(kRows, 2);
    SetPageRows(kRows);
    AddSubProperty(othersSS_);
}

// The observer hands the index to its registered settings, and the cell editor is not among those
// it adds. Without forwarding, the cells would go on showing the previous set.
int OthersGrid::SetIndex(int index) {
    OwnerList::SetIndex(index);
    return othersSS_.OwnerList::SetIndex(index);
}

// Clears first, so calling it again does not add the columns and headers twice.
void OthersGrid::SetCaption() {
    ClearColumnsAndRowHeaders();
    AddColumn(Column{"", nullptr, kHeaderWidth, kHeaderStyle, kFontArial});
    AddColumn(Column{Text(kColumnHeader), &othersSS_, kValueWidth, kValueStyle, kFontArial});
    for (int row = 1; row <= kNumberedRows; ++row) {
        AddRowHeader(Text(kNumberedRowText) + " " + std::to_string(row));
    }
    for (int row = 0; row < kNamedRows; ++row) {
        // Header texts have consecutive ids: row 7 takes 10150042 and row 12 takes 10150047.
        AddRowHeader(Text(kFirstNamedRowText + row));
    }
}

void OthersGrid::FillRowHeaders(CTFlexGrid& grid) {
    const std::vector<std::string> headers = GetRowHeaders();
    grid.SetRowHeaders(headers, 0);
}

// Moves the shared cell setting to the requested cell before reading, so its current row changes
// with each value read. Other columns give an empty text.
void OthersGrid::GetCellText(std::string& out, int row, int column) {
    out.clear();
    if (column == kValueColumn) {
        othersSS_.SetCell(row, column);
        out = othersSS_.GetText();
    }
}

bool OthersGrid::IsCellEditable(int row, int column) {
    // Row 0 and rows past 12 have no setting byte and are refused here, before the rules for
    // single rows.
    if (column != kValueColumn || OthersSS::GetSettingByte(row) < 0) {
        return false;
    }
    if (row >= kFirstPortableOnlyRow && row <= kLastPortableOnlyRow) {
        return CRadioModel::Instance().GetRadioType() != CRadioModel::kPortableRadio;
    }
    if (row == kPortRow) {
        return CFeatureViewRules::FindComPortFunction(kPortFunction) != -1;
    }
    return true;
}

}  // namespace Transceiver::Fivetone
