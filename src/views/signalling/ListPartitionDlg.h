#pragma once

#include "platform/FormDialog.h"
#include "rules/signalling/ListPartitionDlgRules.h"

class QEvent;

// The list partition dialog: sets how many records each of the three NXDN lists may hold, out of
// the 1,000 their shared area has room for, warns before records in use would be cut off, and on
// OK moves the lists to their new places. Only the NXDN rows are made; the rows of other models'
// lists have no place on this model.
class CListPartitionDlg final : public FormDialog, public CListPartitionDlgRules {
    Q_OBJECT

public:
    static constexpr int kHelpButton = 111;
    static constexpr int kCaptionText = 10142001;
    static constexpr int kTotalTooLargeText = 10026124;
    static constexpr int kEntriesDroppedText = 10026128;
    static constexpr int kDamagedLayoutText = 10142011;

    explicit CListPartitionDlg(QWidget* parent = nullptr);

    // The input edit, spin and in-use edit of a count row.
    static int EditOf(int row);
    static int SpinOf(int row);
    static int InUseOf(int row);
    static int TotalEdit();

protected:
    void OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(int id, int notification) override;
    bool OnNotify(int id, int code, int value) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The count row whose edit or spin has the id; -1 for another control.
    static int RowOfControl(int id);

    void RefreshRow(int row);
    void UpdateTotal();
    // Takes the typed count of the row; false (count kept) when the total would pass 1000.
    bool ApplyRowText(int row);
    // Applies the typed count and shows the error box when it was refused.
    void CommitRow(int row);
    void OnSpin(int row, int direction);

    bool validating_ = false;
    bool errorShown_ = false;
};
