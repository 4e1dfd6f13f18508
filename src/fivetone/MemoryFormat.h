#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "fivetone/Compile.h"
#include "fivetone/FormatEditorRichedit.h"
#include "fivetone/FormatName.h"
#include "fivetone/FormatStaticSetting.h"
#include "fivetone/MemoryObserver.h"

namespace Transceiver::Fivetone {

// The settings of the format screen and the two format lists they work on: adding, renaming,
// deleting and choosing formats, the editor's text against the last listing, the format choices
// other settings offer, the clean-up of references to a deleted format, and the format password.
// Without a format area every list is empty and nothing is written.
class CMemoryFormat : public CMemoryObserver {
public:
    static constexpr int kHelpBase = 0x4B000;
    static constexpr int kTitle = 10150061;

    CMemoryFormat();

    void BuildProperties() override;
    void SelectTabGroup(int show) override;
    int DetachAll() override;

    // ---- The lists (n: format 0-31; list: 0 encode, any other decode).
    bool HasFormat(int n, int list) const;
    int CountFormats(int list) const;
    int GetFirstFormat(int list) const;
    // The first free record and its default name; -1 and an empty name when the list is full.
    int FindFreeFormat(int list, std::string& name) const;
    std::string GetFormatName(int n, int list) const;
    std::string GetCurrentFormatName() const;
    // Another record (all but except; a negative except excepts none) has the name in any case.
    bool IsNameUsed(const std::string& name, int list, int except) const;
    bool SetFormatName(int n, int list, const std::string& name);
    bool AddFormat(int n, int list, const std::string& name);
    bool RenameFormat(int n, int list, const std::string& name);
    // Asks, then empties the record and clears the references to it.
    bool DeleteFormat(int n, int list);
    void ClearFormatReferences(int n, int list);
    bool SelectFormat(int n, int list, int force);
    void RefreshFormatList(int n, int list);
    int SetListIndex(int list);
    int SetFormatIndex(int n);
    void ResetLastFormats();
    // None (0xFF), then each defined format of the list as its number + 1 with its name.
    int FillFormatChoices(CTransceiverProperty& property, int list) const;
    // Offers to open the format a reference names (a password still to be given offers none).
    void OpenFormatFromSetting(int value, int list);
    int GetCurrentFormat() const { return formatName_.GetFormatIndex(); }
    int GetCurrentList() const { return formatName_.GetListIndex(); }

    // ---- The editor.
    bool IsEdited() const { return edited_ != 0; }
    void ClearEditedFlag() { edited_ = 0; }
    void UpdateEditedFlag(const std::string& text) { edited_ = text != savedText_ ? 1 : 0; }
    // 1: the user keeps the edits; 0: go on (the edits may go).
    int ConfirmDiscardEdits();
    CCompile& Compiler() { return compile_; }

    // ---- The format password.
    bool IsPasswordFree() const;
    std::string GetFormatPassword() const;
    bool VerifyPassword(const std::string& text);
    // Stores the password (an empty text removes it); a text over six characters is refused.
    int SetFormatPassword(const std::string& text);
    void ResetPasswordGiven() { passwordGiven_ = 0; }

    // The settings, in the order of the property list.
    FormatName& Name() { return formatName_; }
    FormatEditorRichedit& Editor() { return formatEditor_; }
    FormatStaticSetting& Counter() { return formatCounter_; }

private:
    std::span<std::uint8_t> Record(int n, int list) const;
    static int ListOf(int list);
    void ShowFormatInView();

    FormatName formatName_;
    FormatStaticSetting formatCounter_;
    FormatStaticSetting formatRename_;
    FormatStaticSetting formatAdd_;
    FormatStaticSetting formatDelete_;
    FormatEditorRichedit formatEditor_;
    FormatStaticSetting formatCommandList_;
    FormatStaticSetting formatCompileMessage_;
    FormatStaticSetting formatCompile_;
    CCompile compile_;
    int passwordGiven_ = 0;
    std::string savedText_;
    int edited_ = 0;
    int tabSwitchGuard_ = 0;
    std::array<int, 2> lastFormat_{};
};

}  // namespace Transceiver::Fivetone
