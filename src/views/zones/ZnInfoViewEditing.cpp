// The in-cell editing of the Zone Information grids: which editor each cell opens, where the
// cell goes instead when a field does not apply, the keys on the grid and in the editors, and
// what each editor stores when it closes.

#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMetaObject>

#include <vector>

#include "core/Common.h"
#include "core/Language.h"
#include "core/Message.h"
#include "model/LuZoneManage.h"
#include "model/RadioModel.h"
#include "model/ZoneManage.h"
#include "platform/AppMessageEvent.h"
#include "platform/AppMessages.h"
#include "platform/ControlHost.h"
#include "platform/Cp932.h"
#include "ui/CommonWindow.h"
#include "ui/InitCtrl.h"
#include "ui/InputChar.h"
#include "ui/MyFlexGrid.h"
#include "ui/MySpin.h"
#include "ui/PickerChange.h"
#include "ui/Ran.h"
#include "ui/ScreenHost.h"
#include "ui/Xtdxt.h"
#include "views/zones/LuZoneFieldInput.h"
#include "views/zones/ZnInfoControls.h"
#include "views/zones/ZnInfoView.h"
#include "views/zones/ZoneFieldInput.h"

using namespace zninfo;

namespace {

// Editor controls of each grid (0: the grid has none of that kind).
struct EditorIds {
    int text;
    int list;
    int tones;
    int ran;
};
// Indexed by grid number, so the rows must stay in the order of the kGrid constants. A 0 makes
// BuildEditors skip that control and leave its pointer null.
constexpr std::array<EditorIds, kGridCount> kEditorIds{{
    {1268, 1270, 1269, 1272},
    {1373, 1047, 0, 0},
    {1374, 1048, 0, 0},
    {1273, 1275, 1274, 1276},
}};
constexpr int kSpinEditId = 2293;
constexpr int kSpinId = 2290;

// Channel fields the editing rules name.
constexpr int kTxFrequency = 3;
// These are field numbers of the zone model, not columns. Tables such as kPlainFields turn a data
// column into a field number.
constexpr int kChannelMode = 4;
constexpr int kDecodeTone = 9;
constexpr int kEncodeTone = 10;
constexpr int kRanDecode = 11;
constexpr int kRanEncode = 12;
constexpr int kChannelName = 13;
constexpr int kTxPower = 14;
// The fixed grid has its own number for the transmit frequency: 7 here, against 3 on the plain
// grid.
constexpr int kFixedTxFrequency = 7;
constexpr int kOptSignalling = 17;
constexpr int kEncryption = 40;
constexpr int kMultiKeyList = 41;
// Both trunk grids number their name field 4, and CommitText relies on it: its failure test names
// only kGidNameField and covers the kGridId names because the values are equal. Among the channel
// fields 4 is kChannelMode, so a field number means nothing without its grid.
constexpr int kGidNameField = 4;
constexpr int kIdNameField = 4;

// Editor set-ups.
constexpr int kFrequencyLength = 10;
constexpr int kNameLength = 14;
constexpr int kFixedNameLength = 8;
constexpr int kGidNumberLength = 3;
constexpr int kIdNumberLength = 5;
constexpr int kMultiKeyLength = 2;

// On the first model channels 31 to 35 are the extra channels and channel 15 the call channel.
constexpr int kFirstExtraChannel = 30;
// Records count from zero, so channel 15 is record 14 and channel 31 is record 30.
constexpr int kCallChannel = 14;
// Bits 0-1 of the record's mode word: 0 for a digital channel.
constexpr std::size_t kModeWordOffset = 60;
constexpr std::uint8_t kModeBits = 0x03;

constexpr int kMultiKeyRefusedText = 10026134;
constexpr int kMenuKeyTrigger = 93;
constexpr int kTxWhich = 1;
constexpr int kRxWhich = 0;

bool IsFirstModel() {
    return CRadioModel::Instance().IsFirstModel();
}

// Only these two results count as failures. kNotDone does not, so a caller that cares about it, as
// CommitSpin does, has to test for it itself.
bool Failed(int result) {
    return result == CZoneManage::kRefused || result == CZoneManage::kTotalLimitReached;
}

}  // namespace

// ---- Building the editors.

void CZnInfoView::BuildEditors() {
    // The editors are built once, hidden, and laid over a cell when it is edited. One text box and
    // one list serve several columns of a grid, which is why they are set up again at each
    // opening, while the tone and RAN pickers are filled here for good.
    for (int index = 0; index < kGridCount; ++index) {
        const EditorIds& ids = kEditorIds[index];
        Editors& editors = editors_[index];
        editors.text = new CInputChar(this);
        AddControl(ids.text, editors.text);
        editors.list = new QComboBox(this);
        AddControl(ids.list, editors.list);
        if (ids.tones != 0) {
            editors.tones = new CXtdxt(this);
            editors.tones->FillTones();
            AddControl(ids.tones, editors.tones);
        }
        if (ids.ran != 0) {
            editors.ran = new CRan(this);
            index == kGridFixed ? editors.ran->FillRan16() : editors.ran->FillRan8();
            AddControl(ids.ran, editors.ran);
        }
        for (QWidget* editor : {static_cast<QWidget*>(editors.text.data()),
                                static_cast<QWidget*>(editors.list.data()),
                                static_cast<QWidget*>(editors.tones.data()),
                                static_cast<QWidget*>(editors.ran.data())}) {
            if (editor != nullptr) {
                editor->hide();
                // The filter lets eventFilter see Enter, Tab and Escape before the control uses
                // them itself.
                editor->installEventFilter(this);
            }
        }
    }
    // This pair serves a single column, data column 9 of the fixed grid. It is set up once here,
    // so PrepareText must not be called for it.
    spinEdit_ = new CInputChar(this);
    spin_ = new CMySpin(this);
    spin_->SetBuddy(spinEdit_);
    // The range does not limit the key list numbers. OnNotify hands the step to StepSpin, and the
    // zone model works out the next value.
    spin_->SetRange(0, 1);
    AddControl(kSpinEditId, spinEdit_);
    AddControl(kSpinId, spin_);
    CInitCtrl::Instance().InitEdit(spinEdit_, CInputChar::kTypeDigits, kMultiKeyLength, spin_,
                                   CMyFlexGrid::kFontDefault);
    spinEdit_->hide();
    spin_->hide();
    spinEdit_->installEventFilter(this);
}

int CZnInfoView::GridOfEditor(const QWidget* editor) const {
    // Needed before the comparisons below: a grid without tone or RAN pickers holds null pointers
    // for them, and a null editor would match those and be reported as belonging to that grid.
    if (editor == nullptr) {
        return -1;
    }
    if (editor == spinEdit_.data() || editor == spin_.data()) {
        return kGridFixed;
    }
    for (int index = 0; index < kGridCount; ++index) {
        const Editors& editors = editors_[index];
        if (editor == editors.text.data() || editor == editors.list.data() ||
            editor == editors.tones.data() || editor == editors.ran.data()) {
            return index;
        }
    }
    return -1;
}

// ---- Fields of the current zone.

bool CZnInfoView::FieldEnabled(int index, int record, int field) const {
    switch (index) {
        case kGridGid:
            return Zones().IsGidFieldEnabled(zone_, record, field);
        case kGridId:
            return CLuZoneManage::Instance().IsIdFieldEnabled(zone_, record, field);
        default:
            return Zones().IsChannelFieldEnabled(zone_, record, field);
    }
}

bool CZnInfoView::IsExtraChannel(int record) const {
    return IsFirstModel() && record >= kFirstExtraChannel;
}

// ---- Beginning an edit.

int CZnInfoView::BeginCellEdit() {
    CMyFlexGrid& grid = *CurrentGrid();
    const int column = grid.GetCurCol();
    const int row = grid.GetCurRow();
    if (column <= 0 || row <= 0) {
        return 0;
    }
    // From here on d is the data column and r the record, both counted from zero: grid column 4 in
    // row 3 becomes d = 3 and r = 2. The BeginEdit methods, EditorFor and EnterStep all use this
    // d.
    const int d = column - 1;
    const int r = row - 1;
    const bool present = Zones().IsChannelPresent(zone_, r);
    switch (gridIndex_) {
        case kGridPlain:
            return BeginEditPlain(d, r, present);
        case kGridGid:
            return BeginEditGid(d, r, present);
        case kGridId:
            return BeginEditId(d, r, present);
        default:
            return BeginEditFixed(d, r, present);
    }
}

// Takes a grid column, while OpenEditor takes a data column, so MoveToColumn(3) edits data column
// 2. The result is 1 even when that column has no editor, which keeps Enter from advancing past
// the column just reached.
int CZnInfoView::MoveToColumn(int column) {
    CMyFlexGrid& grid = *CurrentGrid();
    grid.SetCurCol(column);
    grid.ScrollToCurCell();
    OpenEditor(column - 1, true);
    return 1;
}

// A cell whose field does not apply sends the edit to the column that has to be filled first. An
// absent channel goes to grid column 1, the receive frequency, since storing it makes the channel.
// A tone or RAN decode cell that does not apply goes to grid column 3, the mode, provided the mode
// can be changed.
int CZnInfoView::BeginEditPlain(int d, int r, bool present) {
    if (!present) {
        return d > 0 ? MoveToColumn(1) : OpenEditor(d, true);
    }
    const int field = kPlainFields[static_cast<std::size_t>(d)];
    const bool enabled = FieldEnabled(kGridPlain, r, field);
    const bool modeEnabled = FieldEnabled(kGridPlain, r, kChannelMode);
    switch (d) {
        case 0:
        case 7:
            return OpenEditor(d, true);
        case 1:
            return enabled ? OpenEditor(d, true) : MoveToColumn(1);
        case 2:
            return enabled ? OpenEditor(d, true) : 0;
        case 3:
        case 5:
            if (enabled) {
                return OpenEditor(d, true);
            }
            return modeEnabled ? MoveToColumn(3) : 0;
        default:
            if (enabled) {
                return OpenEditor(d, true);
            }
            // Without a transmit frequency a disabled encode tone, for example, leads to grid
            // column 2, where that frequency is entered. Only when it is already set is the mode
            // considered as the obstacle.
            if (!Zones().IsChannelFrequencySet(zone_, r, kTxWhich)) {
                return MoveToColumn(2);
            }
            if (Zones().IsChannelColumnForMode(zone_, r, field)) {
                return modeEnabled ? MoveToColumn(3) : 0;
            }
            return 0;
    }
}

int CZnInfoView::BeginEditGid(int d, int r, bool present) {
    // A new record can be started from either of its two number columns; the other columns need
    // one of them first and lead back to column 1.
    if (!present) {
        return d <= 1 ? OpenEditor(d, true) : MoveToColumn(1);
    }
    if (FieldEnabled(kGridGid, r, kGidFields[static_cast<std::size_t>(d)])) {
        return OpenEditor(d, true);
    }
    switch (d) {
        case 4:
            return MoveToColumn(1);
        case 5: {
            // Value 3 is treated like 1, so column 1 wins when both flags are set, and only a
            // plain 2 leads to column 8. With other values the cell stays closed and Enter moves
            // on.
            const int flags = Zones().GetGidSetFlags(zone_, r);
            if (flags == 1 || flags == 3) {
                return MoveToColumn(1);
            }
            return flags == 2 ? MoveToColumn(8) : 0;
        }
        default:
            return 0;
    }
}

int CZnInfoView::BeginEditId(int d, int r, bool present) {
    if (!present) {
        return d == 0 ? OpenEditor(d, true) : MoveToColumn(1);
    }
    if (FieldEnabled(kGridId, r, kIdFields[static_cast<std::size_t>(d)])) {
        return OpenEditor(d, true);
    }
    // The number in data column 0 has nowhere to send the edit, so it reports 0; a column that
    // does not apply goes back to it.
    return d == 0 ? 0 : MoveToColumn(1);
}

int CZnInfoView::BeginEditFixed(int d, int r, bool present) {
    if (!present) {
        // Data column 0 of this grid has no editor, so the move only places the cursor. Reporting
        // 0 afterwards lets Enter step on from there.
        MoveToColumn(1);
        return 0;
    }
    const int field = kFixedFields[static_cast<std::size_t>(d)];
    const bool enabled = FieldEnabled(kGridFixed, r, field);
    const bool extra = IsExtraChannel(r);
    const bool txSet = Zones().IsChannelFrequencySet(zone_, r, kTxWhich);
    switch (d) {
        case 0:
            return 0;
        case 1:
            // On an extra channel the transmit choice stays closed even when the model reports the
            // field as enabled.
            return enabled && !extra ? OpenEditor(d, true) : MoveToColumn(1);
        case 2:
            return enabled ? OpenEditor(d, true) : 0;
        case 3:
            if (enabled) {
                return OpenEditor(d, true);
            }
            // The first model sends only an extra channel back to column 1. On other models the
            // transmit frequency decides: if it is missing the edit goes to grid column 2 where it
            // is chosen, otherwise to column 1.
            if (IsFirstModel()) {
                return extra ? MoveToColumn(1) : 0;
            }
            return txSet ? MoveToColumn(1) : MoveToColumn(2);
        case 4:
        case 6:
            return OpenEditor(d, true);
        case 5:
            // Unlike the other columns, this one checks the extra channel and the transmit
            // frequency before asking whether the field is enabled, so either of them redirects
            // the edit even from an enabled cell.
            if (extra) {
                return MoveToColumn(1);
            }
            if (!txSet) {
                return MoveToColumn(2);
            }
            if (enabled) {
                return OpenEditor(d, true);
            }
            return IsFirstModel() ? 0 : MoveToColumn(1);
        default:
            if (enabled) {
                return OpenEditor(d, true);
            }
            return extra ? MoveToColumn(1) : 0;
    }
}

// The editor control of a data column; null for a column without one.
QWidget* CZnInfoView::EditorFor(int index, int d) const {
    const Editors& editors = editors_[index];
    switch (index) {
        case kGridPlain:
            if (d == 0 || d == 1 || d == 7) {
                return editors.text;
            }
            if (d == 3 || d == 4) {
                return editors.tones;
            }
            return d == 5 || d == 6 ? static_cast<QWidget*>(editors.ran) : editors.list;
        case kGridGid:
            return d <= 2 ? static_cast<QWidget*>(editors.text) : editors.list;
        case kGridId:
            return d == 0 || d == 2 ? static_cast<QWidget*>(editors.text) : editors.list;
        default:
            switch (d) {
                case 0:
                    return nullptr;
                case 2:
                case 3:
                    return editors.ran;
                case 4:
                    return editors.text;
                case 9:
                    return spinEdit_;
                default:
                    return editors.list;
            }
    }
}

// Must run before each opening of the shared text box. Otherwise the type, length and font of the
// last column would remain, and a frequency cell opened after a name would accept letters.
void CZnInfoView::PrepareText(int index, int d) {
    CInputChar* edit = editors_[index].text;
    CInitCtrl& init = CInitCtrl::Instance();
    switch (index) {
        case kGridPlain:
            if (d == 7) {
                init.InitEdit(edit, CInputChar::kTypeDoubleByte, kNameLength, nullptr,
                              CMyFlexGrid::kFontGothic);
            } else {
                init.InitEdit(edit, CInputChar::kTypeDecimal, kFrequencyLength, nullptr,
                              CMyFlexGrid::kFontDefault);
            }
            break;
        case kGridGid:
            if (d == 2) {
                init.InitEdit(edit, CInputChar::kTypeAny, kNameLength, nullptr,
                              CMyFlexGrid::kFontSymbol);
            } else {
                init.InitEdit(edit, CInputChar::kTypeDigits, kGidNumberLength, nullptr,
                              CMyFlexGrid::kFontDefault);
            }
            break;
        case kGridId:
            if (d == 2) {
                init.InitEdit(edit, CInputChar::kTypeAny, kNameLength, nullptr,
                              CMyFlexGrid::kFontSymbol);
            } else {
                init.InitEdit(edit, CInputChar::kTypeAllowedLetterOrDigits, kIdNumberLength,
                              nullptr, CMyFlexGrid::kFontDefault);
                CLuZoneFieldInput::SetIdNameAllowedStrings(*edit);
            }
            break;
        default:
            init.InitEdit(edit, CInputChar::kTypeDoubleByte, kFixedNameLength, nullptr,
                          CMyFlexGrid::kFontGothic);
            break;
    }
}

void CZnInfoView::PrepareList(int index, int d) {
    QComboBox* list = editors_[index].list;
    // The grid's own row is used, not editRow_: OnGridKey fills the list to test a key before
    // OpenEditor has set editRow_, which may still name the row of an earlier edit.
    const int r = CurrentGrid()->GetCurRow() - 1;
    const int field = Fields(index)[static_cast<std::size_t>(d)];
    std::vector<int> textNumbers;
    std::vector<int> values;
    CInitCtrl& init = CInitCtrl::Instance();
    // These choices arrive as finished texts, while the other lists get text numbers that still
    // have to be looked up, so this case fills the list itself and returns.
    if (index == kGridFixed && field == kFixedTxFrequency) {
        std::vector<std::string> texts;
        Zones().GetChannelFieldChoiceTexts(field, texts, values, zone_, r);
        init.FillComboFromStrings(list, texts, values);
        return;
    }
    switch (index) {
        case kGridGid:
            Zones().GetGidFieldChoices(field, textNumbers, values, zone_);
            break;
        case kGridId:
            CLuZoneManage::Instance().GetIdFieldChoices(field, textNumbers, values);
            break;
        default:
            Zones().GetChannelFieldChoices(field, textNumbers, values, zone_, r);
            break;
    }
    init.FillComboFromTextIds(list, textNumbers, values);
}

int CZnInfoView::OpenEditor(int d, bool focus) {
    const int index = gridIndex_;
    CMyFlexGrid& grid = *CurrentGrid();
    QWidget* editor = EditorFor(index, d);
    if (editor == nullptr) {
        return 0;
    }
    const int r = grid.GetCurRow() - 1;
    const int field = Fields(index)[static_cast<std::size_t>(d)];
    const std::string text = FieldText(index, r, field);
    // The cell is remembered here because the commit comes later, when the grid's current cell may
    // already be another one. The commits and EnterStep use these two values and not the cursor.
    editRow_ = grid.GetCurRow();
    editColumn_ = grid.GetCurCol();
    const Editors& editors = editors_[index];
    if (editor == spinEdit_.data()) {
        grid.EditCellWithSpin(spinEdit_, spin_, text, focus, true);
    } else if (editor == editors.text.data()) {
        PrepareText(index, d);
        grid.EditCellEx(editors.text, text, focus, true);
        if (index == kGridFixed) {
            // The software keyboard would type into the name behind the editor's back.
            if (ScreenHost* host = ScreenHost::Instance()) {
                host->EnableSoftwareKeyboard(false);
            }
        }
    } else if (editor == editors.list.data()) {
        PrepareList(index, d);
        grid.EditCellWithList(editors.list, text, focus);
    } else {
        // The pickers keep the items loaded by BuildEditors, so nothing is prepared here. Marking
        // the text as stored comes after the cell's text is in place; it gives CommitPicker the
        // state against which it looks for a change.
        auto* picker = qobject_cast<QComboBox*>(editor);
        grid.EditCellWithCombo(picker, text, focus);
        if (picker != nullptr) {
            CPickerChange::MarkStored(*picker);
        }
    }
    return 1;
}

// ---- Enter steps.

int CZnInfoView::EnterStep(int index, int d) {
    const int r = editRow_ - 1;
    const auto on = [&](int field) { return FieldEnabled(index, r, field); };
    switch (index) {
        case kGridPlain:
            switch (d) {
                case 0:
                    // Without a receive frequency there is no channel to fill in, so the step of 9
                    // passes over all of data columns 1 to 8.
                    if (!Zones().IsChannelFrequencySet(zone_, r, kRxWhich)) {
                        return 9;
                    }
                    return on(kTxFrequency) ? 1 : on(kChannelMode) ? 2 : on(kDecodeTone) ? 3 : 5;
                case 1:
                    return on(kChannelMode) ? 1 : on(kDecodeTone) ? 2 : 4;
                case 2:
                    return on(kDecodeTone) ? 1 : 3;
                case 3:
                    return on(kEncodeTone) ? 1 : on(kRanDecode) ? 2 : 4;
                case 4:
                    // With RAN decode enabled the next column is taken. Otherwise both RAN columns
                    // are passed over: 4 + 3 lands on data column 7, the name.
                    return on(kRanDecode) ? 1 : 3;
                case 5:
                    return on(kRanEncode) ? 1 : 2;
                case 7:
                    return on(kTxPower) ? 1 : 2;
                default:
                    return 1;
            }
        case kGridGid:
            switch (d) {
                case 1:
                    return on(kGidFields[2]) ? 1 : 8;
                case 2:
                    return on(kGidFields[3]) ? 1 : on(kGidFields[4]) ? 2 : 4;
                case 3:
                    return on(kGidFields[4]) ? 1 : 3;
                case 4:
                    // A flag value of 2 passes over data column 5, the one whose disabled cell
                    // BeginEditGid would send to column 8.
                    return Zones().GetGidSetFlags(zone_, r) == 2 ? 2 : 1;
                default:
                    return 1;
            }
        case kGridId:
            return d == 0 ? (on(kIdFields[1]) ? 1 : 4) : 1;
        default:
            switch (d) {
                case 0:
                    // When neither field applies, the step of 10 goes beyond data column 9, the
                    // last one with an editor listed for it by number.
                    return on(kFixedTxFrequency) ? 1 : on(kRanDecode) ? 2 : 10;
                case 1:
                    return on(kRanDecode) || on(kChannelName) ? 3 : 1;
                case 2:
                    return on(kRanEncode) ? 1 : 2;
                case 4:
                    return on(kTxPower) ? 1 : 2;
                case 7:
                    return on(kEncryption) ? 1 : 4;
                case 8:
                    return on(kMultiKeyList) ? 1 : 3;
                case 9:
                    return 2;
                default:
                    return 1;
            }
    }
}

// Data columns whose Enter step is read after the editor's commit (the grid takes the focus
// first), since the commit can change what the step depends on.
static bool StepsAfterCommit(int index, int d) {
    switch (index) {
        case kGridPlain:
            return d == 0 || d == 1;
        case kGridGid:
            return d == 1;
        case kGridId:
            return d == 0;
        default:
            return d == 0 || d == 1 || d == 7 || d == 8;
    }
}

// ---- Keys.

bool CZnInfoView::OnGridKey(int index, QKeyEvent& key) {
    if (key.type() != QEvent::KeyPress || index != gridIndex_) {
        return false;
    }
    CMyFlexGrid& grid = GridAt(index);
    const int code = key.key();
    // Ctrl+Tab is swallowed so that the grid does not treat it as an ordinary Tab.
    if (code == Qt::Key_Tab && (key.modifiers() & Qt::ControlModifier) != 0) {
        return true;
    }
    if (IsEnterKey(code)) {
        if (BeginCellEdit() == 0) {
            grid.AdvanceCell(1);
        }
        return true;
    }
    switch (code) {
        case Qt::Key_Left:
        case Qt::Key_Up:
        case Qt::Key_Right:
        case Qt::Key_Down:
            // The row selection is brought up to date before the cursor moves; the key is then
            // passed on, since the grid itself does the moving.
            grid.UpdateRowSelectOnKey(code);
            return false;
        case Qt::Key_Delete:
            if (grid.GetRowSelectMode() == 1) {
                grid.SetFocus();
                return false;
            }
            [[fallthrough]];
        case Qt::Key_Backspace:
            // Opens the cell and empties it. CommitText stores an empty text even when the box is
            // not marked as modified, so leaving the cell now really clears the field.
            BeginCellEdit();
            // The edit may have been redirected to another column, so no single box is picked out.
            // Clearing the hidden ones costs nothing, as OpenEditor supplies the stored text at
            // each opening.
            for (const Editors& editors : editors_) {
                editors.text->clear();
            }
            spinEdit_->clear();
            return true;
        case Qt::Key_Menu:
            if (ScreenHost::Instance() != nullptr) {
                ScreenHost::NoGridMenu(this, grid, kMenuKeyTrigger);
            }
            return false;
        case Qt::Key_F1:
            CCommonWindow::HtmlHelp(this, 0, 0);
            return true;
        default:
            break;
    }
    if (key.text().isEmpty()) {
        return false;
    }
    // Typing: the column's editor is made ready first, so that it can say whether it takes the
    // key; the key then lands in the opened editor.
    const int d = grid.GetCurCol() - 1;
    if (d < 0) {
        return false;
    }
    QWidget* editor = EditorFor(index, d);
    bool accepted = false;
    if (editor == nullptr) {
        return false;
    }
    // A typed character does not open the lists of these columns; Enter still does.
    const bool noTypeIn =
        (index == kGridPlain && d == 8) || (index == kGridFixed && (d == 5 || d == 6));
    if (noTypeIn) {
        return false;
    }
    if (auto* edit = qobject_cast<CInputChar*>(editor)) {
        // The spin's box keeps the set-up from BuildEditors. PrepareText would set up the grid's
        // shared text box instead.
        if (edit != spinEdit_.data()) {
            PrepareText(index, d);
        }
        accepted = edit->IsKeyAccepted(key) != 0;
    } else if (auto* list = qobject_cast<QComboBox*>(editor)) {
        if (list == editors_[index].list.data()) {
            PrepareList(index, d);
        }
        accepted = CMyFlexGrid::IsKeyInCombo(*list, key);
    }
    if (!accepted) {
        return false;
    }
    // The cell may send the edit to another column. If the editor that accepted the key is then
    // not showing, the key is dropped. The event is posted, not sent, so it arrives after this key
    // press has been dealt with, and Qt deletes it.
    if (BeginCellEdit() == 1 && editor->isVisible()) {
        QCoreApplication::postEvent(
            editor, new QKeyEvent(QEvent::KeyPress, key.key(), key.modifiers(), key.text()));
    }
    return true;
}

bool CZnInfoView::OnEditorKey(int index, QWidget* editor, QKeyEvent& key) {
    CMyFlexGrid& grid = GridAt(index);
    const int code = key.key();
    if (code == Qt::Key_Tab || code == Qt::Key_Backtab) {
        // The focus goes to the grid first so that the editor loses it and commits; only then does
        // the focus leave the grid for the next control.
        grid.SetFocus();
        grid.TabToNextControl();
        return true;
    }
    if (IsEnterKey(code)) {
        const int d = editColumn_ - 1;
        int step = 1;
        // The order matters for a new record. With a receive frequency just typed on the plain
        // grid, a step read before the commit would find no frequency stored and return 9, so
        // Enter would skip the rest of the channel.
        if (StepsAfterCommit(index, d)) {
            grid.SetFocus();
            step = EnterStep(index, d);
        } else {
            step = EnterStep(index, d);
            grid.SetFocus();
        }
        grid.AdvanceCell(step);
        return true;
    }
    if (code == Qt::Key_Escape) {
        // The editor gets back the text it opened with, unmarked, so its commit stores nothing.
        const std::string saved = grid.GetSavedCellText();
        // The fixed grid has two boxes that can be open, the name and the spin's, so the one that
        // got the key is restored. The other grids have a single text box, which is reset even
        // when a list or picker was open.
        auto* edit = qobject_cast<CInputChar*>(editor);
        if (index != kGridFixed) {
            editors_[index].text->setText(Cp932::ToUnicode(saved));
            editors_[index].text->setModified(false);
        } else if (edit != nullptr) {
            edit->setText(Cp932::ToUnicode(saved));
            edit->setModified(false);
        }
        grid.SetFocus();
        return true;
    }
    // Inside an editor F1 only ends the edit, which commits it. Help opens with F1 on the grid.
    if (code == Qt::Key_F1) {
        grid.SetFocus();
        return true;
    }
    return false;
}

bool CZnInfoView::eventFilter(QObject* watched, QEvent* event) {
    // The frame is watched through the same filter and has to be sorted out first, as its events
    // are not cell keys.
    if (watched == Frame()) {
        return OnFrameEvent(*event);
    }
    if (event->type() == QEvent::KeyPress) {
        auto* control = qobject_cast<QWidget*>(watched);
        auto& key = *static_cast<QKeyEvent*>(event);
        const int index = GridOfEditor(control);
        if (index >= 0) {
            // A key in an editor of a grid that is not the current one is left to the control,
            // since editRow_ and editColumn_ describe a cell of the current grid.
            return index == gridIndex_ && OnEditorKey(index, control, key);
        }
        if (GetControlId(control) != 0) {
            return OnOtherControlKey(control, key);
        }
    }
    return FormView::eventFilter(watched, event);
}

// ---- Commits.

bool CZnInfoView::OnEditorCommand(int id, int notification) {
    QWidget* control = GetDlgItem(id);
    const int index = GridOfEditor(control);
    if (index < 0) {
        return false;
    }
    const Editors& editors = editors_[index];
    if (control == spinEdit_.data()) {
        if (notification == ctlnotify::kEditKillFocus) {
            CommitSpin();
        }
        return true;
    }
    if (control == editors.text.data()) {
        if (notification == ctlnotify::kEditKillFocus) {
            CommitText(index);
        }
        return true;
    }
    auto* combo = qobject_cast<QComboBox*>(control);
    if (combo == nullptr) {
        return false;
    }
    const bool picker = combo == editors.tones.data() || combo == editors.ran.data();
    if (notification == ctlnotify::kComboSelChange) {
        CommitList(index, *combo);
        if (picker) {
            CPickerChange::MarkPicked(*combo);
        }
    } else if (notification == ctlnotify::kComboKillFocus) {
        if (picker) {
            CommitPicker(index, *combo);
        } else {
            GridAt(index).EndOverlayEdit(true);
        }
    }
    return true;
}

void CZnInfoView::CommitText(int index) {
    CInputChar& edit = *editors_[index].text;
    // commitGuard_ is true while a commit may start. Closing the overlay can make the box lose the
    // focus again, and the cleared guard stops that second notification from storing twice. No
    // return may be added before the guard is set back, or the grid would not commit text again.
    if (!commitGuard_[index] || !edit.isVisible()) {
        return;
    }
    commitGuard_[index] = false;
    const int r = editRow_ - 1;
    const int d = editColumn_ - 1;
    const int field = Fields(index)[static_cast<std::size_t>(d)];
    int result = CZoneManage::kDone;
    // An untouched text is not stored again and leaves the result at kDone. An empty one is passed
    // on even if not marked as modified, because Delete opens a cell by clearing it.
    if (edit.isModified() || edit.text().isEmpty()) {
        switch (index) {
            case kGridPlain:
                result =
                    field == kChannelName
                        ? CZoneFieldInput::SetChannelFieldFromEdit(edit, zone_, r, field)
                        : CZoneFieldInput::SetChannelFrequencyFromEdit(edit, zone_, r, field, true);
                break;
            case kGridFixed:
                result =
                    field == kChannelName
                        ? CZoneFieldInput::SetChannelFieldFromEdit(edit, zone_, r, field)
                        : CZoneFieldInput::SetChannelFrequencyFromEdit(edit, zone_, r, field, true);
                break;
            case kGridGid:
                result = field == kGidNameField
                             ? CZoneFieldInput::SetGidFieldFromEdit(edit, zone_, r, field)
                             : CZoneFieldInput::SetGidIdFromEdit(edit, zone_, r, field, true);
                break;
            default:
                result = field == kIdNameField
                             ? CLuZoneFieldInput::SetIdFieldFromEdit(edit, zone_, r, field)
                             : CLuZoneFieldInput::SetIdNumberFromEdit(edit, zone_, r, field, true);
                break;
        }
    }
    // Undoes the switch-off made by OpenEditor for this grid. It stands outside the store so that
    // the keyboard comes back even when nothing was changed or the store was refused.
    if (index == kGridFixed) {
        if (ScreenHost* host = ScreenHost::Instance()) {
            host->EnableSoftwareKeyboard(true);
        }
    }
    // A refused name store still counts as done: only the record-making stores can fail.
    const bool storeFailed = (field != kChannelName && field != kGidNameField) && Failed(result);
    DrawRow(index, r, false);
    // row_ is the zero-based record the screen currently stands on; an edit to a different row
    // does not concern the record editor.
    if (r == row_) {
        SyncRecordEditor(index, r);
    }
    GridAt(index).EndOverlayEdit(true);
    // Other screens are refreshed unless a record-making store failed. An edit that changed
    // nothing also comes through here, since its result is still kDone.
    if (!storeFailed) {
        AfterZoneStored(index);
    }
    commitGuard_[index] = true;
}

void CZnInfoView::AfterZoneStored(int index) {
    RefreshItems();
    ReloadZoneScreen(index);
    Zones().NotifyZoneListChanged();
    PostRefreshToMerge();
    if (index == kGridGid) {
        ShowRepeaterZone();
    }
}

void CZnInfoView::CommitList(int index, QComboBox& list) {
    const int r = editRow_ - 1;
    const int d = editColumn_ - 1;
    const int field = Fields(index)[static_cast<std::size_t>(d)];
    const bool isList = &list == editors_[index].list.data();
    // Only this grid has collective entry, and only here does a hidden control end the commit. The
    // other grids go straight to the single store below.
    if (index == kGridFixed) {
        if (!list.isVisible()) {
            return;
        }
        if (isList) {
            // With a matching flag set, the choice goes to the whole zone instead of one channel.
            // The loop covers the edited row too, so the single store is skipped.
            const bool collective = (field == kTxPower && Zones().GetPowerConf()) ||
                                    (field == kOptSignalling && Zones().GetSignalConf()) ||
                                    (field == kEncryption && Zones().GetEncryptionConf());
            if (collective) {
                ApplyCollective(field, list);
                return;
            }
        } else if (Zones().GetUcConf()) {
            // On this grid the picker in use is the RAN one, in data columns 2 and 3; the flag
            // belongs to the kUcConfBox check box.
            ApplyCollectiveRan(list);
            return;
        }
    }
    switch (index) {
        case kGridGid:
            CZoneFieldInput::SetGidFieldFromCombo(list, zone_, r, field);
            break;
        case kGridId:
            CLuZoneFieldInput::SetIdFieldFromCombo(list, zone_, r, field);
            break;
        default:
            CZoneFieldInput::SetChannelFieldFromCombo(list, zone_, r, field);
            // The mode is the one plain list field whose change is announced to the zone lists;
            // other fields only redraw their row.
            if (index == kGridPlain && field == kChannelMode) {
                Zones().NotifyZoneListChanged();
            }
            break;
    }
    DrawRow(index, r, false);
    if (r == row_) {
        SyncRecordEditor(index, r);
    }
    if (index == kGridFixed && isList) {
        AfterZoneStored(index);
    }
}

// A hidden picker was already closed, so its late loss of focus is ignored. The text is stored
// only when a change is found since it was marked; the row is redrawn and the overlay closed
// either way.
void CZnInfoView::CommitPicker(int index, QComboBox& picker) {
    if (!picker.isVisible()) {
        return;
    }
    const int r = editRow_ - 1;
    const int field = Fields(index)[static_cast<std::size_t>(editColumn_ - 1)];
    if (CPickerChange::TakeChange(picker)) {
        Zones().SetChannelFieldText(Cp932::FromUnicode(picker.currentText()), zone_, r, field);
    }
    DrawRow(index, r, false);
    if (r == row_) {
        SyncRecordEditor(index, r);
    }
    GridAt(index).EndOverlayEdit(true);
}

// Channels on which the field is disabled keep their value, so a collective choice cannot write a
// field that the single edit would not offer. The row the screen stands on is drawn with the last
// argument true.
void CZnInfoView::ApplyCollective(int field, QComboBox& list) {
    const int count = CZoneManage::GetMaxRecordCount(CZoneManage::kKindConv);
    for (int channel = 0; channel < count; ++channel) {
        if (!Zones().IsChannelFieldEnabled(zone_, channel, field)) {
            continue;
        }
        CZoneFieldInput::SetChannelFieldFromCombo(list, zone_, channel, field);
        DrawRow(kGridFixed, channel, channel == row_);
    }
}

// Writes the pick to RAN decode and, where there is a transmit frequency, to RAN encode as well,
// whichever of the two columns it was made in.
void CZnInfoView::ApplyCollectiveRan(QComboBox& picker) {
    const int count = CZoneManage::GetMaxRecordCount(CZoneManage::kKindConv);
    for (int channel = 0; channel < count; ++channel) {
        const std::span<std::uint8_t> record = Zones().GetChannelRecord(zone_, channel);
        // The length test also drops absent channels, whose record is empty, before the mode byte
        // is read. Of that byte only the low two bits count: 0x04 gives 0 and is digital, 0x05
        // gives 1 and is skipped. The first model's call channel is left as it is.
        if (record.size() <= kModeWordOffset || (record[kModeWordOffset] & kModeBits) != 0 ||
            (IsFirstModel() && channel == kCallChannel)) {
            continue;
        }
        // Read before the first store, so the decision rests on the record as it was found.
        const bool txSet = CZoneManage::IsRecordFrequencySet(record, kTxWhich);
        CZoneFieldInput::SetChannelFieldFromCombo(picker, zone_, channel, kRanDecode);
        if (txSet) {
            CZoneFieldInput::SetChannelFieldFromCombo(picker, zone_, channel, kRanEncode);
        }
        DrawRow(kGridFixed, channel, channel == row_);
    }
}

// Gets the text after the edited channel has accepted it. That channel is written once more by the
// loop, with the same text.
void CZnInfoView::ApplyCollectiveMulti(const std::string& text) {
    const int count = CZoneManage::GetMaxRecordCount(CZoneManage::kKindConv);
    for (int channel = 0; channel < count; ++channel) {
        if (Zones().IsChannelFieldEnabled(zone_, channel, kMultiKeyList)) {
            Zones().SetChannelFieldText(text, zone_, channel, kMultiKeyList);
            DrawRow(kGridFixed, channel, false);
        }
    }
}

void CZnInfoView::CommitSpin() {
    // spinBusy_ works the other way round from commitGuard_: true means a commit is running. The
    // error message below takes the focus and could start another commit, which this test turns
    // away.
    if (spinBusy_ || !spinEdit_->isVisible()) {
        return;
    }
    spinBusy_ = true;
    const int r = editRow_ - 1;
    if (spinEdit_->isModified()) {
        const int result =
            CZoneFieldInput::SetChannelFieldFromEdit(*spinEdit_, zone_, r, kMultiKeyList);
        // A refused number is reported and the other channels are left alone; only a result of
        // kDone is spread to them. In both cases the row is redrawn and the edit closed.
        if (result == CZoneManage::kNotDone) {
            CMessage::Instance().ShowErrorText(this,
                                               CLanguage::Instance().GetText(kMultiKeyRefusedText));
        } else if (result == CZoneManage::kDone && Zones().GetMultiConf()) {
            ApplyCollectiveMulti(Cp932::FromUnicode(spinEdit_->text()));
        }
        DrawRow(kGridFixed, r, false);
        if (r == row_) {
            SyncRecordEditor(kGridFixed, r);
        }
        GridAt(kGridFixed).EndOverlayEdit(true);
        RefreshItems();
    } else {
        DrawRow(kGridFixed, r, false);
        GridAt(kGridFixed).EndOverlayEdit(true);
    }
    spinBusy_ = false;
}

void CZnInfoView::StepSpin(int direction) {
    const int r = editRow_ - 1;
    // A number typed but not yet committed is stored first, so that the step starts from what the
    // user sees and not from the older value.
    CZoneFieldInput::SetChannelFieldFromEdit(*spinEdit_, zone_, r, kMultiKeyList);
    Zones().StepChannelFieldValue(zone_, r, kMultiKeyList, direction);
    std::string text;
    Zones().GetChannelFieldText(zone_, r, kMultiKeyList, text);
    // The box shows what the model made of the step. Qt's setText also clears the modified mark,
    // so CommitSpin will not store this value again when the box loses the focus.
    spinEdit_->setText(Cp932::ToUnicode(text));
    spinEdit_->selectAll();
    Zones().RefreshRecordEditViews();
    // The collective entry has to be done here at each step, because the later CommitSpin finds
    // the box unmodified and would not pass the value on.
    if (Zones().GetMultiConf()) {
        const int count = CZoneManage::GetMaxRecordCount(CZoneManage::kKindConv);
        for (int channel = 0; channel < count; ++channel) {
            if (Zones().IsChannelFieldEnabled(zone_, channel, kMultiKeyList)) {
                CZoneFieldInput::SetChannelFieldFromEdit(*spinEdit_, zone_, channel, kMultiKeyList);
                DrawRow(kGridFixed, channel, false);
            }
        }
    }
}

bool CZnInfoView::OnNotify(int id, int code, int value) {
    // Both spins send the same notification code, so the id decides whether the key list or the
    // zone number is stepped; value carries the direction.
    if (id == kSpinId && code == ctlnotify::kSpinDeltaPos) {
        StepSpin(value);
        return true;
    }
    if (id == kZoneNumberSpin && code == ctlnotify::kSpinDeltaPos) {
        StepZoneNumber(value);
        return true;
    }
    return FormView::OnNotify(id, code, value);
}
