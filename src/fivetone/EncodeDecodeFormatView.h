#pragma once

#include <QFont>

#include <string>

#include "fivetone/FormTransceiverView.h"
#include "ui/CmdTarget.h"

class QListWidget;

namespace Transceiver {
class CRichEditTransceiver;
namespace Fivetone {
class CMemoryFormat;
}  // namespace Fivetone
}  // namespace Transceiver

// The screen on which the 5-tone formats are written: a page per list, the format chosen by name,
// renamed, added and deleted, its text edited beside the list of commands that can be inserted,
// and compiled into the format's code. Edits not compiled yet are asked about before they go.
class CEncodeDecodeFormatView : public Transceiver::CFormTransceiverView, public CCmdTarget {
    Q_OBJECT

public:
    static constexpr int kRenameButton = 1012;
    static constexpr int kDeleteButton = 1014;
    static constexpr int kCompileButton = 1015;
    static constexpr int kAddButton = 1553;
    static constexpr int kTabs = 2205;
    static constexpr int kNameCombo = 2206;
    static constexpr int kNameLabel = 2207;
    static constexpr int kCounter = 2208;
    static constexpr int kEditorGroup = 2209;
    static constexpr int kEditor = 2210;
    static constexpr int kCommandList = 2211;
    static constexpr int kStatus = 2212;
    static constexpr int kMaxTextLength = 990;

    CEncodeDecodeFormatView();
    ~CEncodeDecodeFormatView() override;

    // The screen has no shared combo box.
    Transceiver::CComboBoxTransceiver* GetShareComboBox() override { return nullptr; }
    int* GetShareComboIndexVariable() override { return nullptr; }
    bool UpdateData(bool save) override;

    // Fills the command list with the commands of the list shown.
    void RefreshCommandList();
    // Inserts the chosen command, with a blank on each side, at the caret.
    void InsertCommand();
    void Compile();

    bool OnCmdMsg(int command) override;

protected:
    void OnInitialUpdate() override;
    bool OnCommand(int id, int notification) override;
    std::intptr_t OnAppMessage(unsigned message, std::intptr_t wParam,
                               std::intptr_t lParam) override;
    bool PreTranslateScreenKey(QWidget* focus, const QKeyEvent& key) override;
    bool IsScreenKey(const QKeyEvent& key) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void BuildControls();
    void RunNameDialog(int mode);
    void StepFormat(bool forward);
    // Marks the run of the text that holds the error: from its token's start up to the error.
    void MarkError(const std::string& text, long errorPosition);
    // The editor's position of a character of its text counted without line breaks.
    int EditorPosition(int plainIndex) const;
    std::string EditorText() const;
    // Runs the button's operation when the button is enabled.
    void ClickIfEnabled(int buttonId);
    std::string CompileKeyText() const;

    Transceiver::Fivetone::CMemoryFormat& observer_;
    Transceiver::CRichEditTransceiver* editor_ = nullptr;
    QListWidget* commandList_ = nullptr;
    QFont editorFont_;
    int nameIndex_ = -1;
    std::string statusText_;
    std::string editorText_;
    int savedCommandSelection_ = 0;
};
