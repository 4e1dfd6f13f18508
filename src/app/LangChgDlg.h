#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/SharedTextNumbers.h"
#include "platform/FormDialog.h"

class QKeyEvent;

// Lets the user pick one of the languages the language file offers. The caller reads the chosen
// key and whether it changed after the dialog closed with OK.
class CLangChgDlg : public FormDialog {
    Q_OBJECT

public:
    static constexpr int kLanguageList = 1042;
    static constexpr int kLanguageLabel = 1041;
    static constexpr int kHelpButton = 9;

    static constexpr int kCaptionTextNumber = 10020001;
    static constexpr int kLabelTextNumber = 10020002;
    static constexpr int kOkTextNumber = text_number::kOk;
    static constexpr int kCancelTextNumber = text_number::kCancel;
    static constexpr int kHelpTextNumber = text_number::kHelp;

    explicit CLangChgDlg(QWidget* parent = nullptr);

    // The key of the language row of that name; 0 when there is none.
    static std::uint16_t FindLanguageKey(std::string_view name);
    static std::uint16_t GetCurrentLanguageKey();
    // The name of the row with the key, answering the key; the first row's name and key when no
    // row has it.
    static std::uint16_t CopyLanguageName(std::string& output, std::uint16_t key);
    // The user's guide (or the second guide) of the row with the key; the output is left alone
    // when no row has it.
    static void CopyGuideFileName(std::string& output, std::uint16_t key);
    static void CopySecondGuideFileName(std::string& output, std::uint16_t key);
    // The display-name text numbers and keys of the rows the language file offers, in row order.
    static int GetOfferedLanguages(std::vector<int>& textNumbers, std::vector<int>& keys);

    std::uint16_t SelectedKey() const { return selectedKey_; }
    bool IsChanged() const { return changed_ != 0; }

protected:
    void OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(int id, int notification) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int changed_ = 0;
    std::uint16_t selectedKey_ = 0;
};
