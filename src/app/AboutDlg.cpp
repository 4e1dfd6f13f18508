/*
 * Shows a modal box whose widgets and contents are made in two stages. The constructor creates the
 * labels, icon, separator and button and registers them under control ids; OnInitDialog later
 * finds them by those ids, fills in the language-dependent texts and hides the lines that do not
 * apply. The icon comes from no image file: ProgramIcon paints it with vector shapes, once for the
 * window icon and once for the picture beside the text.
 */
#include "app/AboutDlg.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QVBoxLayout>

#include "core/Language.h"
#include "core/ProductName.h"
#include "platform/Cp932.h"
#include "ui/InitCtrl.h"

namespace {

constexpr int kLineSpacing = 4;

}  // namespace

// The leading :: selects the free function; without it the name would resolve to this member,
// which takes a number and not a text.
std::string CAboutDlg::WithProductName(int textNumber) {
    return ::WithProductName(CLanguage::Instance().GetText(textNumber));
}

CAboutDlg::CAboutDlg(QWidget* parent) : FormDialog(parent) {
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    white.setColor(QPalette::Base, Qt::white);
    setPalette(white);

    auto* texts = new QVBoxLayout;
    texts->setSpacing(kLineSpacing);
    // The order of the ids is the order of the lines from top to bottom.
    for (const int id : {kProductLine, kModelLine, kModelText, kVersionLine, kReleaseLine,
                         kNoticeLine, kFooterLine1, kFooterLine2, kFooterLine3}) {
        auto* line = new QLabel(this);
        AddControl(id, line);
        texts->addWidget(line);
        if (id == kModelLine) {
            // Room between the model and the version block.
            texts->addSpacing(kLineSpacing * 3);
        }
    }
    // GetItem looks a control up by id, so this must follow the AddControl calls in the loop.
    GetItem<QLabel>(kModelText)->setWordWrap(true);
    QFont productFont = GetItem<QLabel>(kProductLine)->font();
    productFont.setBold(true);
    // Scales the label's own font, so a 10-point font becomes 13-point.
    productFont.setPointSizeF(productFont.pointSizeF() * 1.3);
    GetItem<QLabel>(kProductLine)->setFont(productFont);

    auto* icon = new QLabel(this);
    icon->setFixedSize(kIconSize, kIconSize);
    AddControl(kIcon, icon);

    auto* top = new QHBoxLayout;
    top->setContentsMargins(kTextLeft, kIconTop, kIconRightMargin, 0);
    // The stretch of 1 gives spare width to the texts, while the icon keeps its fixed size.
    top->addLayout(texts, 1);
    top->addSpacing(kLineSpacing * 6);
    top->addWidget(icon, 0, Qt::AlignTop);

    auto* separator = new QFrame(this);
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken);
    AddControl(kSeparator, separator);
    QHBoxLayout* buttons = MakeButtonRow({kIdOk}, ButtonRowAlign::kRight);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(separator);
    layout->addLayout(buttons);
    // Ties the dialog to its layout's size hint: the user cannot resize it, and it shrinks when
    // OnInitDialog hides lines.
    layout->setSizeConstraint(QLayout::SetFixedSize);
}

int CAboutDlg::RunCommand(QWidget* owner) {
    CAboutDlg dialog(owner);
    return dialog.DoModal();
}

void CAboutDlg::OnInitDialog() {
    const CLanguage& language = CLanguage::Instance();
    setWindowIcon(QIcon(ProgramIcon(kIconSize)));
    // The texts are byte strings, so the title has to be converted to Unicode before Qt can take
    // it.
    setWindowTitle(Cp932::ToUnicode(WithProductName(kCaptionTextNumber)));
    CInitCtrl::Instance().ApplyLanguageFont(this, 0);
    SetItemText(kIdOk, language.GetText(kOkTextNumber));
    SetItemText(kProductLine, WithProductName(kProductTextNumber));
    SetItemText(kModelLine, language.GetText(kModelTextNumber));
    SetItemText(kVersionLine, language.GetVersionText(kVersionTextNumber));
    SetItemText(kReleaseLine, language.GetVersionText(kReleaseTextNumber));
    GetItem<QLabel>(kIcon)->setPixmap(ProgramIcon(kIconSize));
    SetItemText(kFooterLine1, language.GetText(kFooter1TextNumber));
    SetItemText(kFooterLine2, language.GetText(kFooter2TextNumber));
    SetItemText(kFooterLine3, language.GetText(kFooter3TextNumber));
    // The one-line model text takes the multi-line one's place, and this program has no
    // notice; the layout closes both gaps.
    ShowItem(kModelText, false);
    SetItemText(kNoticeLine, language.GetText(kNoticeTextNumber));
    ShowItem(kNoticeLine, false);
    // An empty release text hides its line, so no blank row stays in the layout.
    ShowItem(kReleaseLine, !language.GetVersionText(kReleaseTextNumber).empty());
}

// The shapes below are given on a 128 by 128 grid and scaled to the requested size. At size 64 the
// factor is 0.5, so the disc from 4 to 124 lands on 2 to 62.
QPixmap CAboutDlg::ProgramIcon(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(size / 128.0, size / 128.0);

    // The gradient's centre lies up and to the left of the disc's own centre at (64, 64), which
    // puts the light there.
    QRadialGradient disc(QPointF(52, 48), 80);
    disc.setColorAt(0, QColor(0x4A, 0x90, 0xD9));
    disc.setColorAt(1, QColor(0x12, 0x3C, 0x7A));
    painter.setPen(Qt::NoPen);
    painter.setBrush(disc);
    painter.drawEllipse(QRectF(4, 4, 120, 120));

    // The radio: antenna, body, display and keypad.
    painter.setBrush(QColor(0x22, 0x22, 0x22));
    painter.drawRoundedRect(QRectF(70, 14, 8, 30), 3, 3);
    QLinearGradient body(QPointF(44, 0), QPointF(86, 0));
    body.setColorAt(0, QColor(0x50, 0x50, 0x50));
    body.setColorAt(1, QColor(0x20, 0x20, 0x20));
    painter.setBrush(body);
    painter.drawRoundedRect(QRectF(44, 38, 42, 78), 8, 8);
    painter.setBrush(QColor(0x9C, 0xE0, 0x9C));
    painter.drawRoundedRect(QRectF(50, 46, 30, 18), 2, 2);
    painter.setBrush(QColor(0xB0, 0xB0, 0xB0));
    // Keys repeat every 10 units across and 9 down. The last one starts at (71, 99) and ends at
    // (78, 105), still inside the body, which reaches (86, 116).
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 3; ++column) {
            painter.drawRoundedRect(QRectF(51 + column * 10, 72 + row * 9, 7, 6), 1.5, 1.5);
        }
    }
    // Radio waves.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(0xFF, 0xFF, 0xFF, 0xC0), 3, Qt::SolidLine, Qt::RoundCap));
    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock. Starting
    // at -60 and spanning 120 degrees, both arcs bulge to the right, away from the antenna.
    painter.drawArc(QRectF(80, 8, 20, 20), -60 * 16, 120 * 16);
    painter.drawArc(QRectF(78, 2, 32, 32), -60 * 16, 120 * 16);
    return pixmap;
}
