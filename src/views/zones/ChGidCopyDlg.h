#pragma once

#include "views/zones/RecordNumberDlg.h"

// The "CH/GID Copy" dialog: copies one channel, GID or ID record of a zone to another, free
// record number of the same zone. It stays open for further copies until it is closed.
class CChGidCopyDlg final : public CRecordNumberDlg {
    Q_OBJECT

public:
    static constexpr int kSourceDisplay = 1358;
    static constexpr int kTargetEdit = 1359;
    static constexpr int kTargetSpin = 1089;
    static constexpr int kHelpButton = 111;

    explicit CChGidCopyDlg(QWidget* parent = nullptr);

    // The zone and the 0-based source record; the zone kind is set with SetKind.
    void SetZone(int zone) { zone_ = zone; }
    void SetSource(int source) { source_ = source; }
    int Target() const { return Number(); }

protected:
    void OnInitDialog() override;
    void OnOK() override;

private:
    void Copy();

    int zone_ = 0;
    int source_ = 0;
};
