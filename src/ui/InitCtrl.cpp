/*
 * Fills a form's controls from tables: rows carry control ids and text numbers, the language
 * object turns the numbers into texts, and ControlHost, the combo boxes and the grids receive
 * them. CreateFonts fills one slot per font role, and the methods that set or return fonts read
 * those slots, so it must run once the language is chosen and before a screen asks for a font.
 * Methods that take widget pointers test them for null before use. The geometry steps ignore the
 * pixel amounts they are given; where they act on a form, they go through RelayOut, which carries
 * out pending Qt layout work at once.
 */
#include "ui/InitCtrl.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QLayout>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

#include "core/Language.h"
#include "platform/ControlHost.h"
#include "platform/Cp932.h"
#include "platform/ProcessObjects.h"
#include "ui/ComboEntries.h"
#include "ui/EditCbDummy.h"
#include "ui/FrameFit.h"
#include "ui/InputChar.h"
#include "ui/MyFlexGrid.h"
#include "ui/MySpin.h"

namespace {

using util::CFontTypeface;

constexpr std::string_view kJapanese = "Japanese";
constexpr double kGridFontPoints = 8.75;

// The roles made at start-up whatever the language; the language's own font only for Japanese.
constexpr std::array kAlwaysMadeRoles{
    CFontTypeface::kRoleDefault, CFontTypeface::kRoleFixedPitch, CFontTypeface::kRoleLcdSymbol,
    CFontTypeface::kRoleJapaneseGothic, CFontTypeface::kRoleJapaneseMincho};

// Font kinds and font roles are numbered separately, so a kind must pass through here before it
// can index a slot. No value tells InitEdit to leave the edit's font alone.
std::optional<int> RoleOfFontKind(int fontKind) {
    switch (fontKind) {
        case CInitCtrl::kFontFixedPitch:
            return CFontTypeface::kRoleFixedPitch;
        case CInitCtrl::kFontLcdSymbol:
            return CFontTypeface::kRoleLcdSymbol;
        case CInitCtrl::kFontJapaneseGothic:
            return CFontTypeface::kRoleJapaneseGothic;
        case CInitCtrl::kFontJapaneseMincho:
            return CFontTypeface::kRoleJapaneseMincho;
        default:
            return std::nullopt;
    }
}

// Guards the cast to an unsigned index in SetFont and Font: a negative role would otherwise become
// a huge index into the array.
bool IsValidRole(int role) {
    return role >= 0 && role < CFontTypeface::kRoleCount;
}

// Tries the concrete widget types first and falls back to the control's id at its host, so other
// kinds of control are emptied through SetItemText.
void ClearText(QWidget* window) {
    if (auto* edit = qobject_cast<QLineEdit*>(window)) {
        edit->clear();
    } else if (auto* combo = qobject_cast<QComboBox*>(window)) {
        if (combo->isEditable()) {
            combo->setEditText(QString());
        } else {
            // A combo box that is not editable can only show one of its entries, so deselecting is
            // how it shows nothing. The entries themselves stay.
            combo->setCurrentIndex(-1);
        }
    } else if (ControlHost* host = ControlHost::Find(window)) {
        if (const int id = host->GetControlId(window); id != 0) {
            host->SetItemText(id, std::string());
        }
    }
}

}  // namespace

CInitCtrl& CInitCtrl::Instance() {
    return ProcessObjects::Current().Get<CInitCtrl>();
}

// Compared afresh on each call and by exact spelling. The font slots do not follow by themselves:
// they hold what the last CreateFonts made.
bool CInitCtrl::IsJapanese() {
    return CLanguage::Instance().GetLanguageName() == kJapanese;
}

// ---- Fonts.

void CInitCtrl::CreateFonts(const CFontTypeface& typeface) {
    for (const int role : kAlwaysMadeRoles) {
        QFont font;
        // A font that cannot be made leaves its slot as it was, empty on the first run. Font then
        // answers none and each user falls back in its own way.
        if (typeface.CreateFont(font, role)) {
            SetFont(role, font);
        }
    }
    // The language slot is filled only if the language is Japanese at this moment, which is why
    // the language has to be chosen before this call.
    if (IsJapanese()) {
        QFont font;
        if (typeface.CreateFont(font, CFontTypeface::kRoleLanguage)) {
            SetFont(CFontTypeface::kRoleLanguage, font);
        }
    }
}

void CInitCtrl::SetFont(int role, const QFont& font) {
    // A role outside the table is dropped without any sign to the caller.
    if (IsValidRole(role)) {
        fonts_[static_cast<std::size_t>(role)] = font;
    }
}

std::optional<QFont> CInitCtrl::Font(int role) const {
    if (!IsValidRole(role)) {
        return std::nullopt;
    }
    return fonts_[static_cast<std::size_t>(role)];
}

QFont CInitCtrl::GetLanguageFont() const {
    const int role = IsJapanese() ? CFontTypeface::kRoleLanguage : CFontTypeface::kRoleDefault;
    // Falls back to the application's font when the slot is empty, so the caller gets a usable
    // font in every case. ApplyLanguageFont instead leaves the widgets untouched.
    return Font(role).value_or(QApplication::font());
}

int CInitCtrl::ApplyLanguageFont(QWidget* window, int force) {
    if (window == nullptr) {
        return 1;
    }
    // Stays empty for another language without force, and also when the wanted role was not made;
    // both cases end at the test below with no widget changed.
    std::optional<QFont> font;
    if (IsJapanese()) {
        font = Font(CFontTypeface::kRoleLanguage);
    } else if (force == 1) {
        font = Font(CFontTypeface::kRoleDefault);
    }
    if (!font) {
        return 1;
    }
    // findChildren searches the whole tree below the window, so controls inside group boxes are
    // reached too. The window itself keeps its font.
    for (QWidget* child : window->findChildren<QWidget*>()) {
        child->setFont(*font);
    }
    return 1;
}

// ---- Texts and entries.

int CInitCtrl::SetItemTexts(ControlHost& window, std::span<const SettingItemDesc> rows) {
    const CLanguage& language = CLanguage::Instance();
    for (const SettingItemDesc& row : rows) {
        if (row.labelId == 0 || row.textNumber == 0 || window.GetDlgItem(row.labelId) == nullptr) {
            continue;
        }
        window.SetItemText(row.labelId, language.GetText(row.textNumber));
        // The fitting has to follow SetItemText, because the size hint is worked out from the text
        // the check box holds by then.
        if (row.kind == ItemKind::CheckBox) {
            FitControlToText(window, row.labelId, 0);
        }
    }
    return 1;
}

int CInitCtrl::SetHelpCloseTexts(ControlHost& screen) {
    const CLanguage& language = CLanguage::Instance();
    if (screen.GetDlgItem(kHelpButton) != nullptr) {
        screen.SetItemText(kHelpButton, language.GetText(kHelpText));
    }
    if (screen.GetDlgItem(kCloseButton) != nullptr) {
        screen.SetItemText(kCloseButton, language.GetText(kCloseText));
    }
    return 1;
}

// Without an edit nothing is set up, not even the spin. The limit counts CP932 bytes, not
// characters: a limit of 16 holds 16 ASCII characters but only 8 kanji.
void CInitCtrl::InitEdit(CInputChar* edit, int inputType, int maxCharacters, CMySpin* spin,
                         int fontKind) {
    if (edit == nullptr) {
        return;
    }
    edit->SetInputType(inputType);
    edit->SetLimitText(maxCharacters);
    if (spin != nullptr) {
        // The spin only tells up from down; the screen steps the value.
        spin->SetRange(0, 1);
    }
    // The edit keeps its font in two cases: the kind has no role, or the role's font was not made.
    if (const auto role = RoleOfFontKind(fontKind)) {
        if (const auto font = Font(*role)) {
            edit->setFont(*font);
        }
    }
}

// Looks the texts up in the order of their numbers and hands them on, so values[i] still belongs
// to textNumbers[i].
int CInitCtrl::FillComboFromTextIds(QComboBox* combo, std::span<const int> textNumbers,
                                    std::span<const int> values) {
    std::vector<std::string> texts;
    texts.reserve(textNumbers.size());
    for (const int number : textNumbers) {
        texts.push_back(CLanguage::Instance().GetText(number));
    }
    return FillComboFromStrings(combo, texts, values);
}

int CInitCtrl::FillComboFromStrings(QComboBox* combo, std::span<const std::string> strings,
                                    std::span<const int> values) {
    if (combo == nullptr) {
        return 1;
    }
    combo->clear();
    QStringList texts;
    texts.reserve(static_cast<qsizetype>(strings.size()));
    for (const std::string& text : strings) {
        texts.append(Cp932::ToUnicode(text));
    }
    // span::first must not be asked for more than the span holds, hence the smaller count. With 3
    // strings and 5 values the last 2 values are dropped; with 5 strings and 3 values all 3 are
    // passed on.
    combo_entries::Append(*combo, texts, values.first(std::min(values.size(), strings.size())));
    return 1;
}

int CInitCtrl::FindComboItemData(const QComboBox* combo, int value) {
    if (combo == nullptr) {
        return -1;
    }
    for (int index = 0; index < combo->count(); ++index) {
        const QVariant data = combo->itemData(index);
        // An entry without data gives an invalid QVariant whose toInt() is 0. Without the isValid
        // test, a search for 0 would stop at such an entry.
        if (data.isValid() && data.toInt() == value) {
            return index;
        }
    }
    return -1;
}

// Places the combo box while the edit is still visible, selects the entry, and only then hides the
// edit and opens the list. With either widget missing, nothing changes.
int CInitCtrl::ShowComboOverEdit(CEditCbDummy* edit, QComboBox* combo, const std::string& text,
                                 int focus, QWidget* container) {
    if (edit == nullptr || combo == nullptr) {
        return 1;
    }
    // The combo floats over the edit, outside any layout, in the coordinates of its own parent.
    QWidget* space = combo->parentWidget() != nullptr ? combo->parentWidget() : container;
    // Goes through global coordinates because the edit and the combo box may have different
    // parents. An edit at global (300, 200) over a parent whose origin is at (100, 50) gives (200,
    // 150). With neither parent nor container, the edit's own position is used.
    const QPoint topLeft =
        space != nullptr ? space->mapFromGlobal(edit->mapToGlobal(QPoint(0, 0))) : edit->pos();
    combo->setGeometry(topLeft.x(), topLeft.y(), edit->width(), combo->height());
    combo->show();
    combo->setEnabled(true);
    // Cleared first, so that a text without a matching entry does not leave an earlier choice
    // showing.
    combo->setCurrentIndex(-1);
    const int match =
        combo->findText(Cp932::ToUnicode(text), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (match >= 0) {
        combo->setCurrentIndex(match);
    }
    if (focus == 1) {
        combo->setFocus(Qt::OtherFocusReason);
    }
    // Siblings may overlap the floating combo box, so it is put on top of them. In the tab order
    // it comes right after the edit and takes over its place once the edit is hidden.
    combo->raise();
    QWidget::setTabOrder(edit, combo);
    edit->hide();
    if (edit->IsClicked() != 0 && focus == 1) {
        if (combo->view() == nullptr || !combo->view()->isVisible()) {
            // Queued, so the list opens from the event loop, after this call has hidden the edit
            // and the event now being handled is finished. Clearing the click below keeps a later
            // call from opening the list for the same click.
            QMetaObject::invokeMethod(combo, &QComboBox::showPopup, Qt::QueuedConnection);
        }
        edit->ClearClicked();
    }
    return 1;
}

// Only the visibility of the first window changes; if it was disabled by an earlier swap, the
// caller has to enable it again.
int CInitCtrl::ShowInsteadOf(QWidget* shown, QWidget* hidden, int clear) {
    if (shown != nullptr) {
        shown->show();
    }
    if (hidden != nullptr) {
        if (clear == 1) {
            ClearText(hidden);
        }
        hidden->hide();
        hidden->setEnabled(false);
    }
    if (shown != nullptr) {
        shown->update();
    }
    return 1;
}

int CInitCtrl::SetDefaultButtonStyle(QPushButton* button, int on) {
    if (button == nullptr) {
        return 0;
    }
    // Only 1 turns the style on; other values turn it off.
    button->setDefault(on == 1);
    return 1;
}

// ---- Grids.

int CInitCtrl::SetGridFont(CMyFlexGrid* grid) {
    if (grid != nullptr && !IsJapanese()) {
        grid->SetDefaultCellFont(CLanguage::Instance().GetFontName(), kGridFontPoints);
    }
    return 1;
}

int CInitCtrl::SetGridColumns(CMyFlexGrid* grid, std::span<const GridColumnDesc> columns,
                              int titleRow) {
    if (grid == nullptr) {
        return 1;
    }
    const CLanguage& language = CLanguage::Instance();
    std::vector<CMyFlexGrid::ColumnDesc> described;
    described.reserve(columns.size());
    for (const GridColumnDesc& column : columns) {
        // The braces fill ColumnDesc by position, so the order here must follow its fields: title,
        // width, alignment, font kind. The whole table is translated and passed on without looking
        // at the widths.
        described.push_back(
            {language.GetText(column.textNumber), column.width, column.alignment, column.fontKind});
    }
    grid->SetupColumns(described, titleRow);
    return 1;
}

int CInitCtrl::SetGridRowTitles(CMyFlexGrid* grid, std::span<const GridRowTitleDesc> titles) {
    if (grid == nullptr) {
        return 1;
    }
    const CLanguage& language = CLanguage::Instance();
    std::vector<CMyFlexGrid::RowTitle> described;
    described.reserve(titles.size());
    for (const GridRowTitleDesc& title : titles) {
        described.push_back({title.row, language.GetText(title.textNumber)});
    }
    grid->SetRowTitles(described);
    return 1;
}

// ---- Rows.

void CInitCtrl::EnableItemControls(ControlHost& window, std::span<const SettingItemDesc> rows,
                                   int enable, int skippedRow) {
    for (std::size_t index = 0; index < rows.size(); ++index) {
        // Compared as signed numbers, so -1 matches no index and every row is handled.
        if (static_cast<int>(index) == skippedRow) {
            continue;
        }
        const SettingItemDesc& row = rows[index];
        for (const int id : {row.labelId, row.inputId, row.extraId}) {
            // An id of 0 means that the row has no such control.
            if (id != 0) {
                window.EnableItem(id, enable != 0);
            }
        }
    }
}

int CInitCtrl::ShowItemControls(ControlHost& window, std::span<const SettingItemDesc> rows,
                                int showCommand) {
    for (const SettingItemDesc& row : rows) {
        // The input before its extra control, so that a spin sees its field shown.
        for (const int id : {row.labelId, row.inputId, row.extraId}) {
            if (id != 0) {
                // Anything but kHide shows the controls, not just kShow.
                window.ShowItem(id, showCommand != kHide);
            }
        }
    }
    return 1;
}

// Searching for 0 finds the first row where that field is unset, so callers looking for a real
// control or text should pass a nonzero value.
int CInitCtrl::FindSettingItem(std::span<const SettingItemDesc> rows, int value, int field) {
    for (std::size_t index = 0; index < rows.size(); ++index) {
        const SettingItemDesc& row = rows[index];
        int compared = 0;
        switch (field) {
            case kFieldLabelId:
                compared = row.labelId;
                break;
            case kFieldInputId:
                compared = row.inputId;
                break;
            case kFieldExtraId:
                compared = row.extraId;
                break;
            case kFieldTextNumber:
                compared = row.textNumber;
                break;
            default:
                // An unknown field ends the search at the first row with the same answer as no
                // match.
                return -1;
        }
        if (compared == value) {
            return static_cast<int>(index);
        }
    }
    return -1;
}

int CInitCtrl::FindSettingPage(int pageKey, std::span<const SettingPageDesc> pages) {
    for (std::size_t index = 0; index < pages.size(); ++index) {
        if (pages[index].pageKey == pageKey) {
            return static_cast<int>(index);
        }
    }
    // Unlike FindSettingItem's -1, this is one past the last page, so the caller must compare it
    // with the page count before using it as an index.
    return static_cast<int>(pages.size());
}

// ---- Geometry.

int CInitCtrl::GetLeftOffset(const QWidget* first, const QWidget* second) {
    if (first == nullptr || second == nullptr) {
        return 0;
    }
    // Global coordinates make widgets with different parents comparable: left edges at 340 and 300
    // give 40, and the reverse order gives -40. An answer of 0 may mean aligned edges or a missing
    // widget.
    return first->mapToGlobal(QPoint(0, 0)).x() - second->mapToGlobal(QPoint(0, 0)).x();
}

int CInitCtrl::GetTopOffset(const QWidget* first, const QWidget* second) {
    if (first == nullptr || second == nullptr) {
        return 0;
    }
    return first->mapToGlobal(QPoint(0, 0)).y() - second->mapToGlobal(QPoint(0, 0)).y();
}

int CInitCtrl::CycleIndex(int index, int count, int backwards) {
    if (count < 2) {
        return index;
    }
    if (count == 2) {
        // The direction makes no difference with two entries. Any index other than 0 leads back to
        // 0.
        return index == 0 ? 1 : 0;
    }
    const int step = backwards != 0 ? -1 : 1;
    // In C++ the remainder of a negative number is negative or zero, so the count is added before
    // the second modulo. Backwards from 0 of 5: -1 % 5 is -1, plus 5 is 4. Forwards from 4: 5 % 5
    // is 0, plus 5 is 5, and 5 % 5 is 0.
    return ((index + step) % count + count) % count;
}

void CInitCtrl::RelayOut(ControlHost& window) {
    // Showing, hiding or resizing a control only posts a layout request. Sending the posted
    // requests now, for all widgets since the receiver is null, settles nested layouts first; then
    // the form's own layout is activated, so positions can be measured straight after.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (QWidget* host = window.HostWidget(); host != nullptr && host->layout() != nullptr) {
        host->layout()->activate();
    }
}

void CInitCtrl::FitControlToText(ControlHost& window, int controlId, int /*multiLine*/) {
    QWidget* control = window.GetDlgItem(controlId);
    // A control without text keeps its geometry. updateGeometry only announces a changed size
    // hint; the move itself happens at the next layout pass or RelayOut.
    if (control == nullptr || window.GetItemText(controlId).empty()) {
        return;
    }
    // The layout gives the control the width of its text (its size hint).
    control->updateGeometry();
}

void CInitCtrl::GrowControl(ControlHost& window, int /*controlId*/, int /*heightDelta*/,
                            int /*widthDelta*/, int /*left*/) {
    RelayOut(window);
}

void CInitCtrl::GrowWindow(QWidget* window, int /*heightDelta*/, int /*widthDelta*/) {
    if (window != nullptr) {
        // The window takes the size its contents ask for, in place of the two deltas.
        window->adjustSize();
    }
}

void CInitCtrl::WidenControl(ControlHost& window, int /*controlId*/, int /*leftAmount*/,
                             int /*rightAmount*/) {
    RelayOut(window);
}

int CInitCtrl::ShiftControlDown(ControlHost& /*window*/, int /*controlId*/, int delta,
                                int /*lineIndex*/) {
    // Moves nothing and, unlike the steps above, does not lay the form out either. A caller that
    // adds up the answers still gets the sum of its own deltas.
    return delta;
}

int CInitCtrl::ShiftControlRight(ControlHost& /*window*/, int /*controlId*/, int delta) {
    return delta;
}

int CInitCtrl::ShiftItemRow(ControlHost& /*window*/, const SettingItemDesc& /*row*/, int delta) {
    return delta;
}

int CInitCtrl::AlignItemsToTop(ControlHost& window, std::span<const SettingItemDesc> rows) {
    return AlignItemsToTopAt(window, rows, 1);
}

int CInitCtrl::AlignItemsToTopAt(ControlHost& window, std::span<const SettingItemDesc> /*rows*/,
                                 int /*lineIndex*/) {
    // The form's layout starts its rows at the top.
    RelayOut(window);
    return 1;
}

void CInitCtrl::CloseGapsOfHiddenItems(ControlHost& window,
                                       std::span<const SettingItemDesc> /*rows*/) {
    // Hidden rows take no room in the layout.
    RelayOut(window);
}

void CInitCtrl::FitGroupBoxToItems(ControlHost& window, std::span<const SettingItemDesc> rows,
                                   int boxIndex, int lastInnerIndex, int lastRowToMove) {
    // The rows to move start right after the last row inside the box: with lastInnerIndex 4 that
    // is row 5.
    FitGroupBoxAndShift(window, rows, boxIndex, lastInnerIndex, lastInnerIndex + 1, lastRowToMove);
}

void CInitCtrl::FitGroupBoxAndShift(ControlHost& window, std::span<const SettingItemDesc> /*rows*/,
                                    int /*boxIndex*/, int /*lastInnerIndex*/,
                                    int /*firstRowToMove*/, int /*lastRowToMove*/) {
    // A group box's layout fits its visible rows; the rows below follow it.
    RelayOut(window);
}

void CInitCtrl::WidenItemRows(ControlHost& window, std::span<const SettingItemDesc> /*rows*/,
                              int /*delta*/) {
    // The input column stretches with the form.
    RelayOut(window);
}

void CInitCtrl::WidenItemRowWithGrid(ControlHost& window,
                                     std::span<const SettingPageDesc> /*pages*/, QWidget* /*grid*/,
                                     int /*pageIndex*/, int /*rowIndex*/) {
    RelayOut(window);
}

void CInitCtrl::WidenParentFrame(QWidget* screen, int /*widthDelta*/) {
    if (screen != nullptr) {
        CFrameFit::FitNow(*screen);
    }
}

void CInitCtrl::HeightenParentFrame(QWidget* screen, int /*heightDelta*/) {
    // FitNow takes the screen alone and no direction, so one step serves both width and height;
    // the 0 is not used.
    WidenParentFrame(screen, 0);
}
