#pragma once

#include <QString>

#include <cstdint>

#include "platform/FormDialog.h"

class CachedTextLine;
class QCloseEvent;
class QKeyEvent;
class PlainProgressBar;

// What the read and the write dialog share: a block count and a progress bar; opening the link
// to the radio; while the radio is busy no way out of the dialog is taken (Escape, Cancel, the
// close box), and F1 or the Help button opens the user's guide.
class CRadioTransferDlg : public FormDialog {
public:
    static constexpr int kHelpButton = 9;
    static constexpr int kHelpContext = 0;

    // Control ids.
    static constexpr int kStatusText = 1857;
    static constexpr int kProgressBar = 1033;

    // The block count's text.
    static constexpr int kBlockText = 10014004;

    explicit CRadioTransferDlg(QWidget* parent = nullptr) : FormDialog(parent) {}

    // The count of blocks of the main memory at the block size in use.
    static int MainBlockCount();

    bool IsBusy() const { return busy_; }
    // Shows the block count and moves the bar; position 0 starts the bar over the total.
    void SetProgress(int position, int total);
    // One step of a transfer: shows it and lets the dialog take its events and paint, but no more
    // often than the eye can follow. A step that comes sooner after the last one shown is only
    // noted and shows with a later one; the first and the last step always show.
    void StepProgress(int position, int total);
    // Shows the step noted last, if it is not on the screen yet (before a failure is told).
    void ShowNotedStep();

    void reject() override;

protected:
    void SetBusyFlag(bool busy) { busy_ = busy; }
    // Takes the busy state, with the close box and the title that go with it.
    void ShowBusy(bool busy, int titleText);

    // Makes the block count and the progress bar under their ids; the dialog lays them out.
    void MakeProgressControls();
    // Opens the port and connects to the radio; false after the failure was shown.
    bool OpenAndConnect();
    // The radio is not one the program may read or write: ends the programming mode, closes the
    // port and shows the text (its "%s" the product name).
    void RefuseRadio(int textNumber);

    void OnCancel() override;
    bool OnCommand(int id, int notification) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Takes the close button off the window's title bar, or gives the window back the buttons it
    // had before.
    void ShowCloseButton(bool shown);
    void ShowStep(int position, int total);
    // The block count as the status line shows it.
    QString CountText(int position, int total) const;
    // Sizes the status line to hold the text.
    void FitStatusTo(const QString& widestText);

    CachedTextLine* status_ = nullptr;
    // The language's word before the block count.
    QString blockWord_;
    PlainProgressBar* progress_ = nullptr;
    bool busy_ = false;
    bool closeButtonTaken_ = false;
    // The window's flags while it had its close button.
    Qt::WindowFlags idleFlags_;
    // The step noted last and the tick at which a step was last shown.
    int notedPosition_ = 0;
    int notedTotal_ = 0;
    bool notedShown_ = true;
    std::uint32_t shownTick_ = 0;
};
