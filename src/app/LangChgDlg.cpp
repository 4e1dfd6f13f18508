/*
 * Shows a dialog for choosing a language and answers lookups in the table kLanguageRows. The
 * static functions need no open dialog; they search the table by name or key, and OnInitDialog
 * uses them to fill the list and find the current language. selectedKey_ holds the starting key
 * until OnOK compares it with the list's choice and replaces it. Nothing here switches the
 * language: the caller gets only the key and the changed flag.
 */
#include "app/LangChgDlg.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QVBoxLayout>

#include "app/AboutDlg.h"
#include "core/Common.h"
#include "core/Language.h"
#include "core/LanguageRow.h"
#include "ui/CommonWindow.h"
#include "ui/InitCtrl.h"

namespace {

constexpr int kHelpTopic = 0;
constexpr int kHelpCommand = 15;

}  // namespace

CLangChgDlg::CLangChgDlg(QWidget* parent) : FormDialog(parent) {
    auto* label = new QLabel(this);
    auto* list = new QComboBox(this);
    QHBoxLayout* buttons =
        MakeButtonRow({kIdOk, kIdCancel, kHelpButton}, ButtonRowAlign::kRight);
    AddControl(kLanguageLabel, label);
    AddControl(kLanguageList, list);

    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(list, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(buttons);
    // Keeps the dialog at its layout's size hint, so it follows the texts that OnInitDialog sets
    // later and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

std::uint16_t CLangChgDlg::FindLanguageKey(std::string_view name) {
    for (const LanguageRow& row : kLanguageRows) {
        if (row.name == name) {
            return row.key;
        }
    }
    // 0 doubles as the not-found answer, so a row with key 0 could not be told apart from a
    // missing name.
    return 0;
}

std::uint16_t CLangChgDlg::GetCurrentLanguageKey() {
    return FindLanguageKey(CLanguage::Instance().GetLanguageName());
}

namespace {

const LanguageRow* FindRow(std::uint16_t key) {
    for (const LanguageRow& row : kLanguageRows) {
        if (row.key == key) {
            return &row;
        }
    }
    return nullptr;
}

}  // namespace

std::uint16_t CLangChgDlg::CopyLanguageName(std::string& output, std::uint16_t key) {
    const LanguageRow* row = FindRow(key);
    if (row == nullptr) {
        // Output and returned key then come from the same row, and a caller can spot the fallback
        // by comparing keys. The table must have at least one row.
        row = &kLanguageRows.front();
    }
    output = row->name;
    return row->key;
}

void CLangChgDlg::CopyGuideFileName(std::string& output, std::uint16_t key) {
    if (const LanguageRow* row = FindRow(key); row != nullptr) {
        output = row->guideFile[0];
    }
}

void CLangChgDlg::CopySecondGuideFileName(std::string& output, std::uint16_t key) {
    if (const LanguageRow* row = FindRow(key); row != nullptr) {
        output = row->guideFile[1];
    }
}

int CLangChgDlg::GetOfferedLanguages(std::vector<int>& textNumbers, std::vector<int>& keys) {
    const CLanguage& language = CLanguage::Instance();
    int count = 0;
    for (const LanguageRow& row : kLanguageRows) {
        if (language.FindLanguageNumber(row.name) > 0) {
            // Both vectors grow together, so equal indexes describe the same row. They are not
            // cleared first, while the count covers only this call's additions.
            textNumbers.push_back(row.displayNameText);
            keys.push_back(row.key);
            ++count;
        }
    }
    return count;
}

void CLangChgDlg::OnInitDialog() {
    const CLanguage& language = CLanguage::Instance();
    setWindowIcon(QIcon(CAboutDlg::ProgramIcon(CAboutDlg::kIconSize)));
    setWindowTitle(language.GetUiText(kCaptionTextNumber));
    CInitCtrl::Instance().ApplyLanguageFont(this, 0);
    selectedKey_ = GetCurrentLanguageKey();

    std::vector<int> textNumbers;
    std::vector<int> keys;
    GetOfferedLanguages(textNumbers, keys);
    auto* list = GetItem<QComboBox>(kLanguageList);
    CInitCtrl::Instance().FillComboFromTextIds(list, textNumbers, keys);

    SetItemText(kLanguageLabel, language.GetText(kLabelTextNumber));
    SetItemText(kIdOk, language.GetText(kOkTextNumber));
    SetItemText(kIdCancel, language.GetText(kCancelTextNumber));
    SetItemText(kHelpButton, language.GetText(kHelpTextNumber));

    const int current = CInitCtrl::FindComboItemData(list, selectedKey_);
    list->setCurrentIndex(current);
}

void CLangChgDlg::OnOK() {
    // With nothing selected in the list, OK reports no change and selectedKey_ stays as it was.
    changed_ = 0;
    const auto* list = GetItem<QComboBox>(kLanguageList);
    if (list->currentIndex() >= 0) {
        const auto key = static_cast<std::uint16_t>(list->currentData().toInt());
        // The comparison must come before the assignment below. Starting from key 3, choosing 5
        // gives changed_ 1 and selectedKey_ 5; choosing 3 again gives 0.
        changed_ = key != selectedKey_ ? 1 : 0;
        selectedKey_ = key;
    }
    FormDialog::OnOK();
}

bool CLangChgDlg::OnCommand(int id, int notification) {
    if (id == kHelpButton && notification == ctlnotify::kButtonClicked) {
        CCommonWindow::HtmlHelp(this, kHelpTopic, kHelpCommand);
        return true;
    }
    return FormDialog::OnCommand(id, notification);
}

void CLangChgDlg::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_F1) {
        CCommonWindow::HtmlHelp(this, kHelpTopic, kHelpCommand);
        // Accepting the event keeps F1 from travelling on to the parent widget.
        event->accept();
        return;
    }
    FormDialog::keyPressEvent(event);
}
