#pragma once

#include <string>

#include "platform/FormDialog.h"

class QHBoxLayout;

// What the CH/GID copy and jump dialogs share: a channel, GID or ID number typed into an edit or
// stepped with its spin, kept within the rows the Zone Information grid has for the zone kind;
// the dialog's title and the number's label follow the kind; the default button, Cancel and a
// Help button that opens the user's guide.
class CRecordNumberDlg : public FormDialog {
    Q_OBJECT

public:
    // The controls of one dialog, the text of its default button and its titles by zone kind.
    struct Layout {
        int numberEdit;
        int numberSpin;
        int helpButton;
        int okText;
        int convTitle;
        int trunkTitle;
        int luTitle;
    };

    // The zone kind (1 trunking, 2 conventional, 3 Lumarion).
    void SetKind(int kind) { kind_ = kind; }

protected:
    CRecordNumberDlg(QWidget* parent, const Layout& layout);

    // Ends the row with the number edit and its spin, and puts the row of buttons under it.
    void PlaceRows(QHBoxLayout* row);
    // Sets the title and the button texts, makes the number edit and shows the number; answers
    // the text of the number's label.
    std::string InitNumber(int number);

    int Kind() const { return kind_; }
    int Number() const { return number_; }
    void SetNumber(int number) { number_ = number; }
    // Takes the typed number, kept within the grid's rows, and shows it again.
    void ReadNumber();
    void ShowNumber();

    bool OnCommand(int id, int notification) override;
    bool OnNotify(int id, int code, int value) override;

private:
    // The highest number: the rows the screen's grid has for the kind, so that the dialog always
    // lands on a row the grid shows.
    int MaxNumber() const;

    Layout layout_;
    int kind_ = 2;
    int number_ = 0;
};
