/*
 * Shows four read-only facts about the PC in a small dialog. The constructor only lays out the
 * value labels and the Close button; the facts are fetched in OnInitDialog by calling
 * factsSource_, so a replacement source has to be set before that runs. The results are formatted
 * with a leading space and written to the labels through SetText.
 */
#include "app/PcInfoDlg.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QAudioDevice>
#include <QLabel>
#include <QMediaDevices>
#include <QOperatingSystemVersion>
#include <QSysInfo>
#include <QVBoxLayout>
#include <QVersionNumber>

#include "app/AboutDlg.h"
#include "core/Common.h"
#include "platform/Cp932.h"

namespace {

constexpr int kValueMinimumWidth = 220;

// The labels, caption and button keep these texts whatever the language.
const QString kCaption = QStringLiteral("PC Information");
const QString kUnknownServicePack = QStringLiteral(" ----");

}  // namespace

CPcInfoDlg::CPcInfoDlg(QWidget* parent) : FormDialog(parent), factsSource_(&CurrentFacts) {
    setWindowTitle(kCaption);
    auto* form = new QFormLayout;
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    const struct {
        int id;
        const char* label;
    } rows[] = {{kVersionField, "OS Version"},
                {kServicePackField, "Service Pack"},
                {kArchitectureField, "Architecture"},
                {kSoundDeviceField, "Sound Device"}};
    for (const auto& row : rows) {
        auto* value = new QLabel(this);
        value->setFrameShape(QFrame::StyledPanel);
        value->setFrameShadow(QFrame::Sunken);
        value->setMinimumWidth(kValueMinimumWidth);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        // Registers the label under its id. SetText addresses it by that id, so this has to come
        // before the first SetText below.
        AddControl(row.id, value);
        form->addRow(QString::fromLatin1(row.label), value);
    }
    // Stays in place unless OnInitDialog replaces it, which happens only when the platform id is
    // kPlatformNt.
    SetText(kServicePackField, kUnknownServicePack);

    QHBoxLayout* buttons = MakeButtonRow({kIdCancel}, ButtonRowAlign::kRight);
    SetItemText(kIdCancel, "&Close");
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    // Ties the dialog to the layout's size hint: it grows when OnInitDialog sets a longer text,
    // and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

CPcInfoDlg::PcFacts CPcInfoDlg::CurrentFacts() {
    PcFacts facts;
#ifdef Q_OS_WIN
    const QOperatingSystemVersion version = QOperatingSystemVersion::current();
    facts.majorVersion = version.majorVersion();
    facts.minorVersion = version.minorVersion();
    facts.buildNumber = version.microVersion();
    facts.platformId = kPlatformNt;
#else
    // Elsewhere the version of the system's kernel stands in.
    const QVersionNumber version = QVersionNumber::fromString(QSysInfo::kernelVersion());
    // Parsing stops at the first part that is not numeric: "6.8.0-45-generic" gives 6, 8 and 0. A
    // missing part counts as 0.
    facts.majorVersion = version.majorVersion();
    facts.minorVersion = version.minorVersion();
    facts.buildNumber = version.microVersion();
    facts.platformId = kPlatformOther;
#endif
    facts.native64Bit = CCommon::IsNative64Bit() == 1;
    facts.wow64 = CCommon::IsWow64();
    facts.soundDevices = static_cast<int>(QMediaDevices::audioOutputs().size());
    return facts;
}

void CPcInfoDlg::SetText(int id, const QString& text) {
    SetItemText(id, Cp932::FromUnicode(text));
}

void CPcInfoDlg::OnInitDialog() {
    setWindowIcon(QIcon(CAboutDlg::ProgramIcon(CAboutDlg::kIconSize)));
    const PcFacts facts = factsSource_();
    // Version 10.0 with build 19045 on platform 2 reads " 10.0 (Build:19045) Platform:2".
    SetText(kVersionField, QStringLiteral(" %1.%2 (Build:%3) Platform:%4")
                               .arg(facts.majorVersion)
                               .arg(facts.minorVersion)
                               .arg(facts.buildNumber)
                               .arg(facts.platformId));
    if (facts.platformId == kPlatformNt) {
        SetText(kServicePackField, QStringLiteral(" ") + facts.servicePack);
    }
    // The two flags are independent: with both set the text is " x64 (wow64)".
    QString architecture = facts.native64Bit ? QStringLiteral(" x64") : QStringLiteral(" x86");
    if (facts.wow64) {
        architecture += QStringLiteral(" (wow64)");
    }
    SetText(kArchitectureField, architecture);
    SetText(kSoundDeviceField, QStringLiteral(" %1").arg(facts.soundDevices));
}
