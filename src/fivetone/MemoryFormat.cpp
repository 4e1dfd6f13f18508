/*
 * Manages two lists of named records in the memory image together with the screen that edits them.
 * A record counts as defined when its name bytes are not all empty, and adding, renaming and
 * searching rest on that test. SelectFormat brings tab page, list and record number into step and
 * decides whether the editor's text is replaced; SelectTabGroup reaches it from a change of page.
 * Other settings refer to a record by its number + 1, so a deletion has to clear those references
 * as well.
 */
#include "fivetone/MemoryFormat.h"

#include <QCursor>
#include <QMenu>

#include <algorithm>
#include <cstdio>

#include "core/Language.h"
#include "core/Message.h"
#include "fivetone/ControlEvent.h"
#include "fivetone/FormTransceiverView.h"
#include "fivetone/FormatNameText.h"
#include "fivetone/MemorySystemParameter.h"
#include "fivetone/TabAutoVisibleSupport.h"
#include "model/FivetoneLayout.h"
#include "model/Memory.h"
#include "platform/MessageBoxStyle.h"
#include "platform/ProcessObjects.h"
#include "ui/CommandIds.h"
#include "ui/ScreenHost.h"

namespace Transceiver::Fivetone {

namespace {

namespace layout = fivetone_layout;
using Rule = FormatStaticSetting::Rule;

constexpr int kNoneText = 10029001;
constexpr int kEncodeTab = 10150049;
constexpr int kDecodeTab = 10150005;
constexpr int kDeleteQuestion = 10150071;
constexpr int kDiscardQuestion = 10150060;
constexpr std::uint8_t kNewCodeStart = 0x00;
constexpr unsigned kQuestionStyle = msgbox::kOkCancel | msgbox::kIconWarning | msgbox::kDefaultButton2;

// The encode-list references of a parameter set; the pressing reference is cleared with its
// releasing one.
constexpr std::array<std::size_t, 14> kEncodeReferences{
    layout::kReleasingSs, 43, 45, 47, 49, 51, 53, 57, 56, 55, 59, layout::kSpareReference, 63, 65};

std::span<std::uint8_t> FormatArea() { return CMemory::Instance().Sections().FivetoneFormatBlock; }

bool AllEmpty(std::span<const std::uint8_t> bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](std::uint8_t b) { return b == CMemory::kEmptyByte; });
}

std::string TrimTrailingBlanks(std::string name) {
    // For a name of blanks only, find_last_not_of gives npos, and npos + 1 wraps to 0, so the
    // whole name is erased.
    name.erase(name.find_last_not_of(' ') + 1);
    return name;
}

int Answer(QWidget* owner, const std::string& text) {
    return CMessage::Instance().Show(owner, text, Text(CMessage::kWarningQuestionCaption), kQuestionStyle);
}

}  // namespace

CMemoryFormat::CMemoryFormat()
    : formatCounter_(0, 2208, 0, Rule::kAlways, 0, 0),
      formatRename_(1012, 1012, 10150064, Rule::kWithFormats, 0x4B002, 0x4B002),
      formatAdd_(1553, 1553, 10150065, Rule::kWithRoom, 0x4B003, 0x4B003),
      formatDelete_(1014, 1014, 10150066, Rule::kWithFormats, 0x4B004, 0x4B004),
      formatCommandList_(2211, 0, 0, Rule::kWithFormats, FormatEditorRichedit::kEncodeTopic,
                         FormatEditorRichedit::kDecodeTopic),
      formatCompileMessage_(2212, 0, 0, Rule::kAlways, 0x4B005, 0x4B005),
      formatCompile_(1015, 1015, 10150067, Rule::kWithFormats, 0x4B005, 0x4B005) {
    ResetLastFormats();
    SetHelpBase(kHelpBase);
    // Both pages show every setting: the page chooses the list they work on.
    AddTabGroup(layout::kEncodeList, "", 0, 0);
    AddTabGroup(layout::kDecodeList, "", 0, 0);
    for (CTransceiverProperty* setting :
         std::initializer_list<CTransceiverProperty*>{&formatName_, &formatCounter_, &formatRename_,
                                                      &formatAdd_, &formatDelete_, &formatEditor_,
                                                      &formatCommandList_, &formatCompileMessage_,
                                                      &formatCompile_}) {
        AddProperty(*setting);
    }
    RegisterProperties();
    // Format 0 is accepted even when it is undefined, so the list and record indexes get a valid
    // start in an empty image too.
    SelectFormat(0, layout::kEncodeList, 0);
}

void CMemoryFormat::BuildProperties() {
    SetTitle(Text(kTitle));
    SetTabCaption(0, Text(kEncodeTab));
    SetTabCaption(1, Text(kDecodeTab));
}

int CMemoryFormat::ListOf(int list) {
    return list == layout::kEncodeList ? layout::kEncodeList : layout::kDecodeList;
}

std::span<std::uint8_t> CMemoryFormat::Record(int n, int list) const {
    return layout::FormatRecord(FormatArea(), n, ListOf(list));
}

// ---- The lists.

bool CMemoryFormat::HasFormat(int n, int list) const {
    const std::span<const std::uint8_t> record = Record(n, list);
    // The test for an empty record comes first because first() needs at least kFormatNameSize
    // bytes to cut from.
    return !record.empty() && !AllEmpty(record.first(layout::kFormatNameSize));
}

int CMemoryFormat::CountFormats(int list) const {
    int count = 0;
    for (int n = 0; n < layout::kFormatCount; ++n) {
        count += HasFormat(n, list) ? 1 : 0;
    }
    return count;
}

int CMemoryFormat::GetFirstFormat(int list) const {
    for (int n = 0; n < layout::kFormatCount; ++n) {
        if (HasFormat(n, list)) {
            return n;
        }
    }
    // 0 also stands for a list without formats, so a caller that must tell the two apart has to
    // ask HasFormat.
    return 0;
}

int CMemoryFormat::FindFreeFormat(int list, std::string& name) const {
    for (int n = 0; n < layout::kFormatCount; ++n) {
        // HasFormat is false for a record outside the area too, so the first test keeps such a
        // record from being offered as free. If record 4 is the first free one of the encode list,
        // the name is "ENC_5".
        if (!Record(n, list).empty() && !HasFormat(n, list)) {
            name = (ListOf(list) == layout::kEncodeList ? "ENC_" : "DEC_") + std::to_string(n + 1);
            return n;
        }
    }
    name.clear();
    return -1;
}

std::string CMemoryFormat::GetFormatName(int n, int list) const { return StoredFormatName(Record(n, list)); }

std::string CMemoryFormat::GetCurrentFormatName() const {
    return GetFormatName(GetCurrentFormat(), GetCurrentList());
}

bool CMemoryFormat::IsNameUsed(const std::string& name, int list, int except) const {
    for (int n = 0; n < layout::kFormatCount; ++n) {
        if (n != except && SameFormatName(GetFormatName(n, list), name)) {
            return true;
        }
    }
    return false;
}

bool CMemoryFormat::SetFormatName(int n, int list, const std::string& name) {
    const std::string trimmed = TrimTrailingBlanks(name);
    const std::span<std::uint8_t> record = Record(n, list);
    if (trimmed.empty() || trimmed.size() > layout::kFormatNameSize || record.empty()) {
        return false;
    }
    // The whole name field is zeroed first, so a shorter name leaves no tail of the longer one
    // before it. Writing the name is also what makes the record count as defined.
    std::fill_n(record.begin(), layout::kFormatNameSize, std::uint8_t{0});
    std::copy(trimmed.begin(), trimmed.end(), record.begin());
    return true;
}

bool CMemoryFormat::AddFormat(int n, int list, const std::string& name) {
    const std::span<std::uint8_t> record = Record(n, list);
    // HasFormat has to be asked before SetFormatName, which would make the record look taken. The
    // length is measured here with trailing blanks included, so a name too long only by its blanks
    // is refused, although SetFormatName would trim and take it.
    if (record.empty() || HasFormat(n, list) || name.empty() || name.size() > layout::kFormatNameSize ||
        !SetFormatName(n, list, name)) {
        return false;
    }
    const std::span<std::uint8_t> code = record.subspan(layout::kFormatCodeOffset);
    // The new code area is one kNewCodeStart byte followed by empty bytes, so nothing of an
    // earlier record is left behind the name.
    std::ranges::fill(code, CMemory::kEmptyByte);
    code[0] = kNewCodeStart;
    RefreshFormatList(n, list);
    return true;
}

bool CMemoryFormat::RenameFormat(int n, int list, const std::string& name) {
    // Without the HasFormat test, SetFormatName would turn a free record into a defined one whose
    // code area was never set up.
    if (!HasFormat(n, list) || !SetFormatName(n, list, name)) {
        return false;
    }
    RefreshFormatList(n, list);
    // The special settings offer the formats by name.
    if (CMemorySystemParameter* parameters = CMemory::Instance().SystemParameterObserver()) {
        parameters->AttachAll();
        parameters->UpdateAll(kExchangeLoad);
        parameters->OnValueChanged(kExchangeLoad);
    }
    return true;
}

bool CMemoryFormat::DeleteFormat(int n, int list) {
    const std::span<std::uint8_t> record = Record(n, list);
    if (record.empty()) {
        return false;
    }
    char name[layout::kFormatNameSize + 1] = {};
    std::snprintf(name, sizeof name, "%-12s", GetFormatName(n, list).c_str());
    const std::string question =
        Text(FormatName::kCaption) + " [" + name + "]\n\n" + Text(kDeleteQuestion);
    // Nothing has been written up to this point, so every answer but OK leaves the record and its
    // references as they were.
    if (Answer(GetView(), question) != msgbox::kIdOk) {
        return false;
    }
    std::ranges::fill(record, CMemory::kEmptyByte);
    ClearFormatReferences(n, list);
    // If the selection below has to switch the tab page, it passes through ConfirmDiscardEdits;
    // with the flag cleared no second question appears.
    edited_ = 0;
    int next = 0;
    // The nearest defined record after n is preferred, then the nearest before it. Deleting 4
    // while 2 and 7 are defined selects 7; without 7 it selects 2. Zero means "none found yet" and
    // is also the final fallback, which SelectFormat accepts even when record 0 is undefined.
    for (int after = n + 1; after < layout::kFormatCount && next == 0; ++after) {
        next = HasFormat(after, list) ? after : 0;
    }
    for (int before = n - 1; before >= 0 && next == 0; --before) {
        next = HasFormat(before, list) ? before : 0;
    }
    if (CountFormats(list) == 0) {
        formatName_.SetText("");
        formatEditor_.SetText("");
    }
    if (GetView() != nullptr) {
        RefreshFormatList(next, list);
    }
    return true;
}

void CMemoryFormat::ClearFormatReferences(int n, int list) {
    // References count from 1, so format 4 is stored as 5.
    const auto reference = static_cast<std::uint8_t>(n + 1);
    const std::span<std::uint8_t> area = CMemory::Instance().Sections().FivetoneParameterBlock;
    const auto clear = [reference](std::span<std::uint8_t> set, std::size_t offset) {
        if (set[offset] == reference) {
            set[offset] = layout::kNoFormat;
        }
    };
    for (int index = 0; index < layout::kParameterSetCount; ++index) {
        const std::span<std::uint8_t> set = layout::ParameterSet(area, index);
        if (set.empty()) {
            continue;
        }
        // A parameter set refers to the decode list in one place only, so the encode references,
        // which may hold the same number for another format, must be left alone.
        if (ListOf(list) == layout::kDecodeList) {
            clear(set, layout::kDecodeSs);
            continue;
        }
        // A match in the pressing reference clears the releasing one too, whatever that one names.
        // A match in the releasing reference alone is left to the loop below and does not touch
        // the pressing one.
        if (set[layout::kPressingSs] == reference) {
            set[layout::kPressingSs] = layout::kNoFormat;
            set[layout::kReleasingSs] = layout::kNoFormat;
        }
        for (const std::size_t offset : kEncodeReferences) {
            clear(set, offset);
        }
    }
    if (CMemorySystemParameter* parameters = CMemory::Instance().SystemParameterObserver()) {
        parameters->UpdateAll(kExchangeLoad);
    }
}

bool CMemoryFormat::SelectFormat(int n, int list, int force) {
    list = ListOf(list);
    // Compared before the indexes move, because both getters read formatName_, which the calls
    // below change.
    const bool changed = n != GetCurrentFormat() || list != GetCurrentList();
    if (!HasFormat(n, list) && n != 0) {
        return false;
    }
    CTabAutoVisibleSupport* tab = GetTabControl();
    if (tab != nullptr && tab->GetCurSel() != list) {
        tab->SetCurSel(list);
        // SelectTabGroup calls back into SelectFormat with the format last used on that page. In
        // that inner call the tab already shows the list, so it takes the other branch; the guard
        // stops any further round. The outer call then goes on to the format that was asked for.
        if (tabSwitchGuard_ == 0) {
            tabSwitchGuard_ = 1;
            SelectTabGroup(1);
            tabSwitchGuard_ = 0;
        }
    } else {
        SetListIndex(list);
        RegisterProperties();
    }
    SetFormatIndex(n);
    // The title and the counter below read their text and position from formatName_, so it has to
    // be on the new format first.
    formatName_.SelectValue(n);
    const bool defined = HasFormat(n, list);
    SetTitle(defined ? Text(kTitle) + " - " + formatName_.GetRawText() : Text(kTitle));
    char counter[32] = "-- /  0";
    if (defined) {
        // The first number is the place among the choices, not the record number: selected index 1
        // in a list of 3 formats gives " 2 /  3".
        std::snprintf(counter, sizeof counter, "%2d / %2d", formatName_.GetSelectedIndex() + 1,
                      CountFormats(list));
    }
    formatCounter_.SetLabelString(counter);
    formatCounter_.SetLabelText(GetView());
    std::string text;
    compile_.GetFormatText(text, n, list);
    // The stored text goes into the editor when another format or list is chosen with no edits
    // pending, when force is 1, or when the editor is empty although the format has text. A plain
    // refresh of the same format therefore keeps what the user has typed. savedText_ is the text
    // UpdateEditedFlag compares with, so it must change together with the editor.
    if ((changed && edited_ == 0) || force == 1 || (!text.empty() && formatEditor_.GetRawText().empty())) {
        formatEditor_.SetText(text);
        savedText_ = text;
        edited_ = 0;
    }
    UpdateAll(kExchangeLoad);
    OnValueChanged(kExchangeLoad);
    return true;
}

void CMemoryFormat::SelectTabGroup(int show) {
    CMemoryObserver::SelectTabGroup(show);
    CTabAutoVisibleSupport* tab = GetTabControl();
    if (show != 1 || tab == nullptr) {
        return;
    }
    // The list index has not moved yet, so GetCurrentList still names the old page, and putting
    // the tab back there undoes the switch.
    if (ConfirmDiscardEdits() == 1) {
        tab->SetCurSel(GetCurrentList());
        return;
    }
    const int selected = tab->GetCurSel();
    if (selected != layout::kEncodeList && selected != layout::kDecodeList) {
        return;
    }
    const int previous = GetCurrentList();
    SetListIndex(selected);
    RegisterProperties();
    // The old page's format must be noted before SelectFormat moves the record index, so that
    // coming back to the page opens the same format again.
    lastFormat_[static_cast<std::size_t>(previous)] = GetCurrentFormat();
    SelectFormat(lastFormat_[static_cast<std::size_t>(selected)], selected, 1);
    if (CountFormats(selected) == 0) {
        formatName_.SetText("");
        formatName_.AttachControl(GetView());
        UpdateAll(kExchangeLoad);
    } else {
        formatName_.AttachControl(GetView());
    }
}

int CMemoryFormat::DetachAll() {
    CMemoryObserver::DetachAll();
    // The base call has already dropped the view and the tab, so this moves the indexes without
    // touching a control. Force 1 replaces pending edits without a question.
    SelectFormat(GetFirstFormat(layout::kEncodeList), layout::kEncodeList, 1);
    ResetLastFormats();
    return 1;
}

void CMemoryFormat::RefreshFormatList(int n, int list) {
    if (GetView() == nullptr) {
        return;
    }
    // The choices are rebuilt before SelectFormat, which looks n up in formatName_ and takes the
    // counter from its position there.
    formatName_.FillChoices();
    SelectFormat(n, list, 1);
    formatName_.AttachControl(GetView());
}

int CMemoryFormat::SetListIndex(int list) {
    for (CTransceiverProperty* property : Properties()) {
        if (auto* owner = dynamic_cast<OwnerFormatList*>(property)) {
            owner->SetListIndex(list);
        }
    }
    return 1;
}

int CMemoryFormat::SetFormatIndex(int n) {
    for (CTransceiverProperty* property : Properties()) {
        if (auto* owner = dynamic_cast<OwnerFormatList*>(property)) {
            owner->SetFormatIndex(n);
        }
    }
    return 1;
}

void CMemoryFormat::ResetLastFormats() {
    // A list without formats gets 0 here, which SelectFormat accepts.
    lastFormat_ = {GetFirstFormat(layout::kEncodeList), GetFirstFormat(layout::kDecodeList)};
}

int CMemoryFormat::FillFormatChoices(CTransceiverProperty& property, int list) const {
    property.ClearChoices();
    property.AddChoice(layout::kNoFormat, Text(kNoneText));
    for (int n = 0; n < layout::kFormatCount; ++n) {
        if (HasFormat(n, list)) {
            property.AddChoice(n + 1, GetFormatName(n, list));
        }
    }
    return 1;
}

void CMemoryFormat::OpenFormatFromSetting(int value, int list) {
    if (value == layout::kNoFormat || !IsPasswordFree()) {
        return;
    }
    ScreenHost* host = ScreenHost::Instance();
    QMenu menu(ProcessObjects::Current().MainWindow());
    const QAction* open = menu.addAction(QString::fromStdString(Text(kTitle)));
    if (menu.exec(QCursor::pos()) != open) {
        return;
    }
    // The setting stores number + 1, so a value of 5 opens format 4. The format is selected before
    // the command is posted, and without a host it is selected all the same.
    SelectFormat(value - 1, list, 1);
    if (host != nullptr) {
        host->PostCommand(cmd::kEncodeDecodeFormatAlternate);
    }
}

int CMemoryFormat::ConfirmDiscardEdits() {
    if (edited_ == 0) {
        return 0;
    }
    if (Answer(GetView(), Text(kDiscardQuestion)) != msgbox::kIdOk) {
        return 1;
    }
    // Once the user agrees, the flag goes, so a later step of the same action does not ask again.
    // The editor keeps its text until SelectFormat loads another.
    edited_ = 0;
    return 0;
}

// ---- The format password.

namespace {

// The span is one length byte followed by kPasswordSize characters.
std::span<std::uint8_t> PasswordBytes() {
    return std::span(CMemory::Instance().Edit().main)
        .subspan(layout::kPasswordLengthOffset, 1 + layout::kPasswordSize);
}

}  // namespace

bool CMemoryFormat::IsPasswordFree() const {
    // An empty length byte means that no password is stored; otherwise it has to be given once,
    // and passwordGiven_ remembers that until it is reset.
    return PasswordBytes()[0] == CMemory::kEmptyByte || passwordGiven_ == 1;
}

std::string CMemoryFormat::GetFormatPassword() const {
    const std::span<const std::uint8_t> bytes = PasswordBytes();
    const std::size_t length = bytes[0];
    // This bound keeps the subspan below inside the password field, whatever the length byte
    // holds.
    if (length < 1 || length > layout::kPasswordSize) {
        return {};
    }
    std::string password;
    for (const std::uint8_t byte : bytes.subspan(1, length)) {
        if (byte != CMemory::kEmptyByte) {
            password += static_cast<char>(byte);
        }
    }
    return password;
}

bool CMemoryFormat::VerifyPassword(const std::string& text) {
    // False does not only mean a wrong text: it is also the answer when no password is stored or
    // when it has already been given. IsPasswordFree is the question to ask first.
    if (text.empty() || text.size() > layout::kPasswordSize || PasswordBytes()[0] == CMemory::kEmptyByte ||
        passwordGiven_ == 1 || text != GetFormatPassword()) {
        return false;
    }
    passwordGiven_ = 1;
    return true;
}

int CMemoryFormat::SetFormatPassword(const std::string& text) {
    if (text.size() > layout::kPasswordSize) {
        return 0;
    }
    // The radio reads only the length's characters; the rest is emptied, so no tail of an older
    // password stays in the image, the data files or the radio.
    const std::span<std::uint8_t> bytes = PasswordBytes();
    std::ranges::fill(bytes, CMemory::kEmptyByte);
    if (!text.empty()) {
        bytes[0] = static_cast<std::uint8_t>(text.size());
        std::copy(text.begin(), text.end(), bytes.begin() + 1);
    }
    // After a change the new password has to be given again, even by the user who set it. When it
    // was removed, IsPasswordFree is true through the length byte instead.
    passwordGiven_ = 0;
    return 1;
}

}  // namespace Transceiver::Fivetone
