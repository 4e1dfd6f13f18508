#pragma once

#include "platform/FormDialog.h"

// The "CH/GID Copy" dialog: copies one channel, GID or ID record of a zone to another, free
// record number of the same zone. It stays open for further copies until it is closed.
class CChGidCopyDlg final : public FormDialog {
    Q_OBJECT

public:
    static constexpr int kSourceDisplay = 1358;
    static constexpr int kTargetEdit = 1359;
    static constexpr int kTargetSpin = 1089;
    static constexpr int kHelpButton = 111;

    explicit CChGidCopyDlg(QWidget* parent = nullptr);

    // The zone, the 0-based source record and the zone kind (1 trunking, 2 conventional,
    // 3 Lumarion).
    void SetZone(int zone) { zone_ = zone; }
    void SetSource(int source) { source_ = source; }
    void SetKind(int kind) { kind_ = kind; }
    int Target() const { return target_; }

protected:
    void OnInitDialog() override;
    void OnOK() override;
    bool OnCommand(int id, int notification) override;
    bool OnNotify(int id, int code, int value) override;

private:
    // The highest target: the rows the screen's grid has for the kind, so that every copy lands
    // on a row the grid shows.
    int MaxNumber() const;
    void ReadTarget();
    void ShowTarget();
    void Copy();

    int zone_ = 0;
    int source_ = 0;
    int target_ = 0;
    int kind_ = 2;
};
