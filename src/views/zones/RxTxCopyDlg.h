#pragma once

#include <string>

#include "platform/FormDialog.h"

class QGridLayout;
class QKeyEvent;

// What the frequency copy and the XT/DXT copy dialogs share: a conventional channel's receive
// value shown in one row, the transmit value to be stored in the row below it, Copy, Close and a
// Help button that does nothing (F1 opens the user's guide). Both act on the Zone Information
// screen's current channel when that screen is open, else on the channel their opener set, and
// after Copy both screens that show the channel redraw it from the image.
class CRxTxCopyDlg : public FormDialog {
    Q_OBJECT

public:
    static constexpr int kHelpButton = 9;
    static constexpr int kToLabel = 1363;

    // The controls of one dialog: the labels and the receive display of the first row, the label
    // of the second row; the title and label texts.
    struct Layout {
        int sourceLabel;
        int sourceDisplay;
        int targetLabel;
        int targetInput;
        int title;
        int sourceLabelText;
        int targetLabelText;
    };

    void SetZone(int zone) { zone_ = zone; }
    void SetChannel(int channel) { channel_ = channel; }
    int Zone() const { return zone_; }
    int Channel() const { return channel_; }
    // The receive value as the dialog read it.
    const std::string& SourceText() const { return text_; }

protected:
    // Lays out every control but the transmit input, which the dialog adds with PlaceInput.
    CRxTxCopyDlg(QWidget* parent, const Layout& layout);
    void PlaceInput(QWidget* input);

    // Takes the channel of the Zone Information screen, sets every text, and shows the receive
    // value of the field in the first row; answers that value.
    std::string InitSource(int field);
    // The channel was stored: the Zone Information screen redraws its row and the Channel Edit
    // screen shows it again; then the dialog closes.
    void FinishCopy();

    bool OnCommand(int id, int notification) override;
    void keyPressEvent(QKeyEvent* event) override;

    int zone_ = 0;
    int channel_ = 0;

private:
    Layout layout_;
    QGridLayout* grid_ = nullptr;
    std::string text_;
};
