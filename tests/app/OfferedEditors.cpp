/*
 * Drives the application's screens to the point where a chosen editor is open and has the focus,
 * then types or selects a value in it. The tables at the end pair a label with a function that
 * prepares the data and opens the editor, plus the input to give. Those functions go through the
 * helpers above them, which show a screen by its command, pick its tab and then use OpenCell for a
 * grid cell or FocusField for a form control. Data is prepared before the screen is shown, and a
 * null result at any stage means that no editor could be opened.
 */
#include "OfferedEditors.h"

#include <QFile>
#include <QMdiArea>
#include <QTabBar>

#include <cstddef>
#include <cstdint>
#include <string>

#include "model/ZoneManage.h"
#include "platform/ControlHost.h"
#include "rules/features/EncryptionViewRules.h"
#include "rules/keys_scan_alerts/KeyViewRules.h"
#include "rules/signalling/DFCViewPages.h"
#include "rules/signalling/DFCViewRules.h"
#include "rules/zones/ChEditViewRules.h"
#include "support/EncryptionKeys.h"
#include "support/ScriptedFileDialogPresenter.h"
#include "ui/MyFlexGrid.h"
#include "views/features/EncryptionView.h"
#include "views/features/FeatureView.h"
#include "views/keys_scan_alerts/KeyView.h"
#include "views/signalling/DFCView.h"
#include "views/zones/ChEditView.h"
#include "views/zones/ZnInfoView.h"

namespace app_test {

namespace {

// Channel Information: channel 5, and the columns of its editors.
constexpr int kChannel = 4;
// Channel index 4 is grid row 5, as row 0 is not a channel's.
constexpr int kChannelRow = kChannel + 1;
constexpr int kRanDecodeColumn = 3;
constexpr int kNameColumn = 5;
constexpr int kTxPowerColumn = 6;
constexpr int kKeyNumberColumn = 10;
constexpr int kEncryptionField = 40;

// Encryption keys: number 2 and number 3 have an ID; the first key's ID, for the key screen.
constexpr std::size_t kSecondKey = 1;
constexpr std::size_t kThirdKey = 2;
// The IDs only have to exist and differ; what gets typed in the channel editors is the key's
// number, not its ID.
constexpr std::uint16_t kSecondKeyId = 0x1111;
constexpr std::uint16_t kThirdKeyId = 0x1234;
constexpr std::size_t kFirstKey = 0;
// Typed again on the second key as a duplicate, and plus one, 301, as an ID that is still free.
constexpr std::uint16_t kFirstKeyId = 300;

// Key Assignment: the side keys' press column, the hold time column, the channel key's cell; the
// channel key's pair of zone and channel in the common area.
constexpr int kPressColumn = 1;
constexpr int kHoldTimeColumn = 4;
constexpr int kChannelKeyColumn = 2;
// Offset of the first of two adjacent bytes: 0x410 and 0x411.
constexpr std::size_t kChannelKeyPair = 0x410;

// Optional Features: a list, the tone volume offset with its spin and the power-on text; on the
// Conventional tab a number field and the second channel.
constexpr int kFeatureList = 2283;
constexpr int kToneVolumeOffset = 1243;
constexpr int kPowerOnText = 1196;
constexpr int kConventionalPage = 1;
constexpr int kConventionalNumber = 1267;
constexpr int kSecondChannel = 2276;
// The power-on message type, in the FeatureBlock: '0', a text, lets the text be edited.
constexpr std::size_t kMessageTypeByte = 46;
constexpr std::uint8_t kTextMessage = '0';

// NXDN's first tab: the own unit ID with its spin, the own unit name, a list; the inhibit list's
// entry that inhibits (a new data set inhibits no status).
constexpr int kInhibitEntry = 0;
constexpr int kOwnUnitId = 1361;
constexpr int kOwnUnitName = 1401;
constexpr int kCallerIdList = 1402;

// Makes channel 5's row current even when the caller wants no cell of this grid: ChannelEditField
// calls it just to select the channel before Channel Edit opens.
CZnInfoView* ChannelInformation(OfferedEditorTest& test) {
    auto* view = test.Show<CZnInfoView>(cmd::kZoneInformation);
    if (view != nullptr) {
        view->CurrentGrid()->SetCurRow(kChannelRow);
        Pump();
    }
    return view;
}

QWidget* ChannelCell(OfferedEditorTest& test, int column) {
    CZnInfoView* view = ChannelInformation(test);
    return view != nullptr
               ? OfferedEditorTest::OpenCell(*view, *view->CurrentGrid(), kChannelRow, column)
               : nullptr;
}

// Channel 5 encrypted, with the third key only or with the second and the third.
void EncryptChannel(bool secondKeyToo) {
    // Key number 4 gets an ID in neither case, so typing 4 is refused. With both keys defined, 3
    // is a valid number to type.
    if (secondKeyToo) {
        test_keys::DefineKeyForPerChannelEncryption(kSecondKey, kSecondKeyId);
    }
    test_keys::DefineKeyForPerChannelEncryption(kThirdKey, kThirdKeyId);
    // Written straight to the model, so callers do this before they show the screen that reads it.
    CZoneManage::Instance().SetChannelCheckField(0, kChannel, kEncryptionField, true);
}

QWidget* ChannelEditField(OfferedEditorTest& test, int item) {
    if (ChannelInformation(test) == nullptr) {
        return nullptr;
    }
    auto* view = test.Show<CChEditView>(cmd::kChannelEdit);
    // The rules table translates the item's index into the control ID by which the form finds the
    // field.
    const int id = CChEditViewRules::kItemRows[static_cast<std::size_t>(item)].inputId;
    return view != nullptr ? OfferedEditorTest::FocusField(*view, id) : nullptr;
}

QWidget* FeatureField(OfferedEditorTest& test, int page, int id) {
    auto* view = test.Show<CFeatureView>(cmd::kOptionalFeatures);
    if (view == nullptr) {
        return nullptr;
    }
    OfferedEditorTest::ShowTab(*view, page);
    // A page may be a form of its own inside the screen, with ids of its own.
    for (QWidget* control : view->findChildren<QWidget*>()) {
        ControlHost* host = ControlHost::Find(control);
        // IDs can repeat between the screen and its nested pages, so the ID is asked of the
        // control's own host, and hidden controls are passed over. Widgets without a host have no
        // ID to compare.
        if (control->isVisible() && host != nullptr && host->GetControlId(control) == id) {
            // The widget found is focused directly; looking the ID up again from the outer view
            // could miss a control that belongs to a nested form.
            return OfferedEditorTest::FocusField(*control);
        }
    }
    return nullptr;
}

QWidget* KeyCell(OfferedEditorTest& test, int page, int row, int column) {
    auto* view = test.Show<CKeyView>(cmd::kKeyAssignment);
    if (view == nullptr) {
        return nullptr;
    }
    // The tab comes first because OpenCell needs a grid that can take the focus, and the one on a
    // page not shown cannot.
    OfferedEditorTest::ShowTab(*view, page);
    return OfferedEditorTest::OpenCell(*view, *view->PageGrid(page), row, column);
}

CDFCView* Nxdn(OfferedEditorTest& test, int page) {
    auto* view = test.Show<CDFCView>(cmd::kNxdn);
    if (view != nullptr) {
        OfferedEditorTest::ShowTab(*view, page);
    }
    return view;
}

QWidget* NxdnCell(OfferedEditorTest& test, int page, int grid, int row, int column) {
    CDFCView* view = Nxdn(test, page);
    return view != nullptr ? OfferedEditorTest::OpenCell(*view, *view->Grid(grid), row, column)
                           : nullptr;
}

QWidget* NxdnField(OfferedEditorTest& test, int id) {
    // The fields reached this way are all on the first tab, hence the fixed page 0.
    CDFCView* view = Nxdn(test, 0);
    return view != nullptr ? OfferedEditorTest::FocusField(*view, id) : nullptr;
}

// The first key has an ID, and channels choose their keys, which unlocks the key grid.
CEncryptionView* Encryption(OfferedEditorTest& test) {
    // Defined before the screen is shown, so that the grid is already unlocked when it opens. This
    // leaves key index 0, grid row 1, with ID 300.
    test_keys::DefineKeyForPerChannelEncryption(kFirstKey, kFirstKeyId);
    return test.Show<CEncryptionView>(cmd::kEncryption);
}

QWidget* KeyGridCell(OfferedEditorTest& test, int row, int column) {
    CEncryptionView* view = Encryption(test);
    return view != nullptr ? OfferedEditorTest::OpenCell(*view, *view->Grid(), row, column)
                           : nullptr;
}

// A new data set sets encryption for every channel at once, which asks for the code.
QWidget* EncryptionField(OfferedEditorTest& test, int item) {
    // Does not go through Encryption(), because defining a key for per-channel encryption would
    // leave the mode in which these fields are used.
    auto* view = test.Show<CEncryptionView>(cmd::kEncryption);
    const int id = CEncryptionViewRules::kItemRows[static_cast<std::size_t>(item)].inputId;
    return view != nullptr ? OfferedEditorTest::FocusField(*view, id) : nullptr;
}

}  // namespace

// Works back from the editor to its grid: the grids under the editor's parent are searched for the
// one whose overlay is this very widget. A form field matches none and gives null, as does an
// editor already destroyed, since editor_ is a QPointer.
CMyFlexGrid* OfferedEditorTest::EditorGrid() const {
    if (editor_.isNull() || editor_->parentWidget() == nullptr) {
        return nullptr;
    }
    for (CMyFlexGrid* grid : editor_->parentWidget()->findChildren<CMyFlexGrid*>()) {
        if (grid->GetOverlay() == editor_) {
            return grid;
        }
    }
    return nullptr;
}

void OfferedEditorTest::Activate(FormView& view) {
    // Activation moves the focus by way of events, so they are processed before a caller sends
    // keys.
    frame_->Client()->setActiveSubWindow(view.Frame());
    Pump();
}

void OfferedEditorTest::ShowTab(FormView& view, int page) {
    // Takes the first tab bar that is visible and stops there, so that tab bars on hidden pages
    // are not switched. A view with no visible tab bar is left as it is.
    for (QTabBar* tabs : view.findChildren<QTabBar*>()) {
        if (tabs->isVisible()) {
            tabs->setCurrentIndex(page);
            Pump();
            return;
        }
    }
}

// Puts the grid on the one cell, presses Enter and takes whatever then has the focus as the
// editor. Row selection is turned off before the position is set, because Enter has to act on a
// single cell.
QWidget* OfferedEditorTest::OpenCell(FormView& view, CMyFlexGrid& grid, int row, int column) {
    grid.SetFocus();
    grid.SetRowSelectMode(false);
    grid.SetCurRow(row);
    grid.SetCurCol(column);
    Pump();
    QTest::keyClick(&grid, Qt::Key_Return);
    Pump();
    QWidget* editor = QApplication::focusWidget();
    // Focus still on the grid means Enter opened nothing, and focus outside the view belongs to
    // something else; both give null.
    return editor != &grid && view.isAncestorOf(editor) ? editor : nullptr;
}

QWidget* OfferedEditorTest::FocusField(FormView& view, int id) {
    QWidget* field = view.GetDlgItem(id);
    return field != nullptr ? FocusField(*field) : nullptr;
}

QWidget* OfferedEditorTest::FocusField(QWidget& control) {
    QWidget* field = &control;
    // A hidden or disabled field could not be reached by the user either, so it is reported as
    // null, not forced.
    if (!field->isVisible() || !field->isEnabled()) {
        return nullptr;
    }
    // The reason given is the Tab key's, so the field reacts as if the user had tabbed into it; a
    // Qt line edit, for example, selects its text.
    field->setFocus(Qt::TabFocusReason);
    Pump();
    // Checked after the events have run, because a handler may have passed the focus on or taken
    // it back.
    return QApplication::focusWidget() == field ? field : nullptr;
}

// The answer is queued before the command is chosen, since the file dialog asks for it while the
// command is running. The name is appended to folder_ with no separator added. An empty result can
// mean that the file could not be opened.
QByteArray OfferedEditorTest::SaveAs(const QString& name) {
    const QString path = folder_ + name;
    test_objects::FileDialogs().AnswerNext(path);
    ChooseFromMenu(cmd::kFileSaveAs);
    QFile saved(path);
    return saved.open(QIODevice::ReadOnly) ? saved.readAll() : QByteArray();
}

void OfferedEditorTest::Type(const OfferedEditor& editor) {
    // A combo box that cannot be edited has no text to type over, so an entry is chosen. An
    // editable one goes on to the typing below.
    if (auto* list = qobject_cast<QComboBox*>(editor_.data());
        list != nullptr && !list->isEditable()) {
        // Chosen as from the dropped list; by default the entry after the one shown (before it,
        // on the last).
        int entry = editor.entry;
        if (entry == OfferedEditor::kNextEntry) {
            // With three entries, 0 shown gives 1, and 2 shown gives 3 - 2 = 1, so the choice
            // differs from the entry shown. The list needs at least two entries for this, as a
            // single one would give -1.
            entry = list->currentIndex() + 1 < list->count() ? list->currentIndex() + 1
                                                             : list->count() - 2;
        }
        list->setCurrentIndex(entry);
        // Qt emits activated only for a choice by the user, not for setCurrentIndex, so it is
        // emitted here for handlers that store on it.
        emit list->activated(entry);
        Pump();
        return;
    }
    QLineEdit* edit = Edit();
    ASSERT_NE(edit, nullptr);
    // With everything selected, the first key replaces the old text instead of adding to it. The
    // keys go to the editor widget, which holds the focus, even where the edit part is a child of
    // it.
    edit->selectAll();
    QTest::keyClicks(editor_, editor.typed);
    Pump();
}

std::vector<OfferedEditor> RefusingCells() {
    // The functions run only when a test calls open, so their changes to the data fall into that
    // test. OpenAndType copies the edit image after open returns, so this preparation does not
    // count as a change made by the editor.
    return {
        {"ChannelInformationKeyNumber",
         [](OfferedEditorTest& test) {
             // Only key number 3 has an ID, so the 4 typed below names a key that is not defined.
             EncryptChannel(false);
             return ChannelCell(test, kKeyNumberColumn);
         },
         QStringLiteral("4")},
        // Zone 1 has gone, so no channel of it can be the channel key's.
        {"KeyAssignmentChannelKey",
         [](OfferedEditorTest& test) {
             CZoneManage::Instance().ClearAllZones();
             auto common = CMemory::Instance().Sections().CommonArea;
             // The stored pair becomes 1 and 2, so the cell refers to zone 1 and the 12 typed is
             // not what it already holds.
             common[kChannelKeyPair] = 1;
             common[kChannelKeyPair + 1] = 2;
             return KeyCell(test, CKeyViewRules::kChannelKeyPage, 1, kChannelKeyColumn);
         },
         QStringLiteral("12")},
        // A new data set's group list has entries 1 to 11.
        {"NxdnPersistentGroupId",
         [](OfferedEditorTest& test) {
             // The 15 typed lies beyond the last entry, 11; NxdnPersistentGroupIdSpin types 5 into
             // the same cell and is accepted.
             return NxdnCell(test, CDFCViewPages::kGroupPage, CDFCView::kPersistentGidGrid, 2,
                             CDFCViewRules::kIdColumn);
         },
         QStringLiteral("15")},
        // A new data set's first status has number 1.
        {"NxdnStatusNumber",
         [](OfferedEditorTest& test) {
             // Row 2 is the second status, so typing 1 repeats the number in row 1.
             return NxdnCell(test, CDFCViewPages::kStatusPage, CDFCView::kStatusGrid, 2,
                             CDFCViewRules::kIdColumn);
         },
         QStringLiteral("1")},
        {"EncryptionKeyId",
         [](OfferedEditorTest& test) {
             // Row 2 is the second key; the ID typed, 300, is the one Encryption() has just given
             // to the key in row 1.
             return KeyGridCell(test, 2, CEncryptionViewRules::kIdColumn);
         },
         QString::number(kFirstKeyId)},
    };
}

OfferedEditor RefusingField() {
    return {"ChannelEditKeyNumber",
            [](OfferedEditorTest& test) -> QWidget* {
                // The same conflict as in the Channel Information grid, met in a form field: 4 is
                // typed while only key 3 is defined.
                EncryptChannel(false);
                return ChannelEditField(test, CChEditViewRules::kMultiKeyItem);
            },
            QStringLiteral("4")};
}

std::vector<OfferedEditor> StoringEditors() {
    // An empty text marks an editor that is a plain list: Type then picks the entry next to the
    // one shown, unless the row names an entry itself.
    return {
        {"ChannelInformationName",
         [](OfferedEditorTest& test) { return ChannelCell(test, kNameColumn); },
         QStringLiteral("AB")},
        {"ChannelInformationTxPowerList",
         [](OfferedEditorTest& test) { return ChannelCell(test, kTxPowerColumn); }, QString()},
        {"ChannelInformationRanPicker",
         [](OfferedEditorTest& test) { return ChannelCell(test, kRanDecodeColumn); },
         QStringLiteral("7")},
        {"ChannelInformationKeyNumberSpin",
         [](OfferedEditorTest& test) {
             // Keys 2 and 3 both have IDs here, so the channel has a second valid number to change
             // to and 3 is accepted.
             EncryptChannel(true);
             return ChannelCell(test, kKeyNumberColumn);
         },
         QStringLiteral("3")},
        {"ChannelEditName",
         [](OfferedEditorTest& test) {
             return ChannelEditField(test, CChEditViewRules::kNameItem);
         },
         QStringLiteral("AB")},
        {"ChannelEditTxPowerList",
         [](OfferedEditorTest& test) {
             return ChannelEditField(test, CChEditViewRules::kTxPowerItem);
         },
         QString()},
        {"ChannelEditRanPicker",
         [](OfferedEditorTest& test) {
             return ChannelEditField(test, CChEditViewRules::kRanDecodeItem);
         },
         QStringLiteral("7")},
        {"ChannelEditKeyNumberSpin",
         [](OfferedEditorTest& test) {
             // Both keys again, and set before ChannelEditField opens its two screens.
             EncryptChannel(true);
             return ChannelEditField(test, CChEditViewRules::kMultiKeyItem);
         },
         QStringLiteral("3")},
        {"OptionalFeaturesList",
         [](OfferedEditorTest& test) { return FeatureField(test, 0, kFeatureList); }, QString()},
        {"OptionalFeaturesSpin",
         [](OfferedEditorTest& test) { return FeatureField(test, 0, kToneVolumeOffset); },
         QStringLiteral("3")},
        {"OptionalFeaturesField",
         [](OfferedEditorTest& test) {
             // This control is on the second tab, so FeatureField has to switch pages before the
             // control becomes visible and can match.
             return FeatureField(test, kConventionalPage, kConventionalNumber);
         },
         QStringLiteral("7")},
        {"OptionalFeaturesPicker",
         [](OfferedEditorTest& test) {
             return FeatureField(test, kConventionalPage, kSecondChannel);
         },
         QStringLiteral("5")},
        {"KeyAssignmentFunctionList",
         [](OfferedEditorTest& test) {
             return KeyCell(test, CKeyViewRules::kSideKeyPage, 1, kPressColumn);
         },
         QString()},
        {"KeyAssignmentHoldTimeSpin",
         [](OfferedEditorTest& test) {
             return KeyCell(test, CKeyViewRules::kSideKeyPage, 1, kHoldTimeColumn);
         },
         QStringLiteral("3")},
        {"KeyAssignmentChannelPicker",
         [](OfferedEditorTest& test) {
             // The same cell and the same 12 as in KeyAssignmentChannelKey, but with the zones
             // left in place, so the channel exists and is stored.
             return KeyCell(test, CKeyViewRules::kChannelKeyPage, 1, kChannelKeyColumn);
         },
         QStringLiteral("12")},
        {"NxdnOwnUnitIdSpin", [](OfferedEditorTest& test) { return NxdnField(test, kOwnUnitId); },
         QStringLiteral("5")},
        {"NxdnOwnUnitName", [](OfferedEditorTest& test) { return NxdnField(test, kOwnUnitName); },
         QStringLiteral("AB")},
        {"NxdnList", [](OfferedEditorTest& test) { return NxdnField(test, kCallerIdList); },
         QString()},
        {"NxdnUnitName",
         [](OfferedEditorTest& test) {
             std::string id = "100";  // a new data set's unit list is empty
             // Gives the first unit, index 0 and grid row 1, an ID before the screen opens, so
             // that there is an entry whose name can be edited.
             CDFCViewRules::SetUnitIdText(id, 0, CDFCViewRules::kIdColumn);
             return NxdnCell(test, CDFCViewPages::kUnitPage, CDFCView::kUnitGrid, 1,
                             CDFCViewRules::kNameColumn);
         },
         QStringLiteral("AB")},
        {"NxdnGroupName",
         [](OfferedEditorTest& test) {
             return NxdnCell(test, CDFCViewPages::kGroupPage, CDFCView::kGroupGrid, 1,
                             CDFCViewRules::kNameColumn);
         },
         QStringLiteral("AB")},
        {"NxdnStatusInhibitList",
         [](OfferedEditorTest& test) {
             // The entry is named outright, as the neighbour of the entry shown need not be the
             // one that inhibits.
             return NxdnCell(test, CDFCViewPages::kStatusPage, CDFCView::kStatusGrid, 1,
                             CDFCViewRules::kInhibitColumn);
         },
         QString(), kInhibitEntry},
        {"NxdnPersistentGroupIdSpin",
         [](OfferedEditorTest& test) {
             // 5 is within the group list's 1 to 11, so this cell stores it.
             return NxdnCell(test, CDFCViewPages::kGroupPage, CDFCView::kPersistentGidGrid, 2,
                             CDFCViewRules::kIdColumn);
         },
         QStringLiteral("5")},
        {"EncryptionKeyName",
         [](OfferedEditorTest& test) {
             return KeyGridCell(test, 1, CEncryptionViewRules::kNameColumn);
         },
         QStringLiteral("AB")},
        {"EncryptionKeyIdSpin",
         [](OfferedEditorTest& test) {
             // 300 + 1 = 301 does not clash with the first key's 300, so the second key can take
             // it.
             return KeyGridCell(test, 2, CEncryptionViewRules::kIdColumn);
         },
         QString::number(kFirstKeyId + 1)},
        {"EncryptionTypeList",
         [](OfferedEditorTest& test) {
             return EncryptionField(test, CEncryptionViewRules::kTypeItem);
         },
         QString()},
        {"EncryptionCodeSpin",
         [](OfferedEditorTest& test) {
             // Reached without defining a key, so the code that applies to all channels can still
             // be entered.
             return EncryptionField(test, CEncryptionViewRules::kCodeItem);
         },
         QStringLiteral("5678")},
    };
}

OfferedEditor PowerOnTextField() {
    return {"OptionalFeaturesPowerOnText",
            [](OfferedEditorTest& test) {
                // Has to be set before the screen is shown: with another message type the text
                // cannot be edited, and FocusField would return null for a disabled field.
                CMemory::Instance().Sections().FeatureBlock[kMessageTypeByte] = kTextMessage;
                return FeatureField(test, 0, kPowerOnText);
            },
            QStringLiteral("AB")};
}

}  // namespace app_test
