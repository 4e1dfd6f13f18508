#pragma once

#include <string>

#include "platform/FormDialog.h"

class CInputChar;

namespace Transceiver::Fivetone {

class CMemoryFormat;

// Asks for the name of a 5-tone format to rename (mode 1) or to add (mode 2) and does it. A name
// that is empty, holds a blank or is another format's name is refused with the dialog kept open;
// so is an add or rename that the format list refuses, and an add while the list has no room.
class CFormatNameDialog : public FormDialog {
    Q_OBJECT

public:
    static constexpr int kRenameMode = 1;
    static constexpr int kAddMode = 2;
    static constexpr int kLabel = 2207;
    static constexpr int kNameEdit = 2213;
    static constexpr int kMaxLength = 12;

    CFormatNameDialog(CMemoryFormat& formats, QWidget* parent = nullptr);

    void SetMode(int mode) { mode_ = mode; }
    CInputChar* NameEdit() const { return nameEdit_; }

protected:
    void OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(int id, int notification) override;
    bool event(QEvent* event) override;

private:
    // Shows the error with the name edit focused; the dialog stays open.
    void Refuse(int textNumber, const std::string& shownName);
    void OnHelp();

    CMemoryFormat& formats_;
    CInputChar* nameEdit_ = nullptr;
    std::string name_;
    int mode_ = 0;
    int format_ = -1;
    int list_ = 0;
};

}  // namespace Transceiver::Fivetone
