#pragma once

#include <QString>

#include <functional>

#include "platform/FormDialog.h"

// Facts about the PC for a service call: the system's version, the processor architecture and the
// number of sound output devices. Its texts are the same in every language.
class CPcInfoDlg : public FormDialog {
    Q_OBJECT

public:
    static constexpr int kVersionField = 2928;
    static constexpr int kServicePackField = 2930;
    static constexpr int kArchitectureField = 2932;
    static constexpr int kSoundDeviceField = 2934;
    // The platform id of the Windows NT family, the only one with service packs.
    static constexpr int kPlatformNt = 2;
    // Any other system.
    static constexpr int kPlatformOther = 0;

    // What the dialog shows.
    struct PcFacts {
        int majorVersion = 0;
        int minorVersion = 0;
        int buildNumber = 0;
        int platformId = kPlatformOther;
        QString servicePack;
        bool native64Bit = false;
        bool wow64 = false;
        int soundDevices = 0;
    };
    using FactsSource = std::function<PcFacts()>;

    explicit CPcInfoDlg(QWidget* parent = nullptr);

    // The facts of this PC.
    static PcFacts CurrentFacts();
    // Where the dialog takes its facts from; this PC's unless replaced.
    void SetFactsSource(FactsSource source) { factsSource_ = std::move(source); }

protected:
    void OnInitDialog() override;

private:
    void SetText(int id, const QString& text);

    FactsSource factsSource_;
};
