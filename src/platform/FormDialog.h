#pragma once

#include <QDialog>

#include <initializer_list>
#include <vector>

#include "platform/ControlHost.h"

class QEvent;
class QHBoxLayout;
class QPushButton;
class QShowEvent;

// The base of the program's dialogs: a dialog whose controls are found by their control ids
// (ControlHost). OnInitDialog fills the controls once before the dialog is first shown; the
// buttons with the ids IDOK and IDCANCEL end it through OnOK and OnCancel unless OnCommand took
// the click.
class FormDialog : public QDialog, public ControlHost {
    Q_OBJECT

public:
    static constexpr int kIdOk = 1;
    static constexpr int kIdCancel = 2;

    explicit FormDialog(QWidget* parent = nullptr);

    QWidget* HostWidget() override { return this; }

    // Initialises the dialog and runs it modally through the program's modal presenter; answers
    // the dialog's result.
    int DoModal();
    // Runs OnInitDialog once.
    void InitDialog();

protected:
    // Where a row of push buttons stands: at the left, or pushed to the right by a stretch.
    enum class ButtonRowAlign { kLeft, kRight };

    // Makes a push button for each control id, in this order; the first is the default button.
    // Their texts are set by id when the dialog is initialised.
    std::vector<QPushButton*> MakeButtons(std::initializer_list<int> ids);
    // The same buttons in a row the dialog then places.
    QHBoxLayout* MakeButtonRow(std::initializer_list<int> ids, ButtonRowAlign align);

    virtual void OnInitDialog() {}
    virtual void OnOK() { accept(); }
    virtual void OnCancel() { reject(); }

    bool OnCommand(int id, int notification) override;
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool initialized_ = false;
};
