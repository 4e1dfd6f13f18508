/*
 * Shows the scan list of one zone as a checkable list of zones and hands each mark the user
 * changes straight to CZoneManage. TakeZone sets zone_ and kind_ together, and they decide what is
 * read and written from then on. Refresh loads the marks and then the allowed entries with the
 * list's signals blocked, so its own changes do not come back through OnMarkChanged. FollowZone
 * and PostCloseOpenScreen reach the open view through ScreenHost and do nothing when there is
 * none.
 */
#include "views/keys_scan_alerts/ScanListView.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QListWidget>
#include <QMdiSubWindow>
#include <QSignalBlocker>
#include <QStyle>
#include <QVBoxLayout>

#include <array>
#include <cstdio>
#include <string>

#include "core/Language.h"
#include "model/ZoneManage.h"
#include "platform/AppMessages.h"
#include "platform/Cp932.h"
#include "ui/CommonWindow.h"
#include "ui/FrameFit.h"
#include "ui/InitCtrl.h"
#include "ui/ScreenHost.h"
#include "ui/ScreenParts.h"
#include "views/zones/ZnInfoView.h"

namespace {

constexpr int kListMargin = 2;

CZoneManage& Zones() {
    return CZoneManage::Instance();
}


}  // namespace

CScanListView::CScanListView() {
    BuildForm();
}

QListWidget* CScanListView::CheckList() const {
    return GetItem<QListWidget>(kCheckList);
}

void CScanListView::BuildForm() {
    auto* box = new QGroupBox(this);
    AddControl(kGroupBox, box);
    auto* list = new QListWidget(box);
    list->setFlow(QListView::TopToBottom);
    list->setWrapping(true);
    list->setResizeMode(QListView::Adjust);
    list->setUniformItemSizes(true);
    list->setAttribute(Qt::WA_InputMethodEnabled, false);
    AddControl(kCheckList, list);
    auto* boxLayout = new QVBoxLayout(box);
    boxLayout->addWidget(list);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(box);
    layout->addLayout(CScreenParts::MakeHelpCloseRow(*this, this));

    connect(list, &QListWidget::itemChanged, this, &CScanListView::OnMarkChanged);
    // The key presses go to the focused control and not to the view, so every control is filtered
    // for Escape and Ctrl+Tab to reach OnKey.
    for (const int id : ControlIds()) {
        GetDlgItem(id)->installEventFilter(this);
    }
}

void CScanListView::OnInitialUpdate() {
    ScreenHost* host = ScreenHost::Instance();
    const CZnInfoView* info = host != nullptr ? host->FindView<CZnInfoView>() : nullptr;
    // Starts with the zone of the open zone view, or with the first zone when that view is not
    // open.
    TakeZone(info != nullptr ? info->GetCurrentZone() : 0);
    CInitCtrl& init = CInitCtrl::Instance();
    init.ApplyLanguageFont(this, 0);
    init.SetHelpCloseTexts(*this);
    SetItemText(kGroupBox, Text(kTitleText));

    QListWidget* list = CheckList();
    {
        // itemChanged is connected since BuildForm and the items are in the list before their
        // state is set. Unblocked, each setCheckState could write an unchecked mark into the zone.
        const QSignalBlocker blocker(list);
        list->clear();
        const std::string zoneWord = Text(kZoneText);
        for (int zone = 0; zone < CZoneManage::GetMaxZoneCount(); ++zone) {
            std::array<char, 64> entry{};
            // The number is padded to three places, so 7, 42 and 100 take the same number of
            // characters.
            std::snprintf(entry.data(), entry.size(), "%s %3d", zoneWord.c_str(), zone + 1);
            auto* item = new QListWidgetItem(Cp932::ToUnicode(entry.data()), list);
            item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            item->setCheckState(Qt::Unchecked);
        }
        list->setCurrentRow(0);
    }
    // Sixteen entries a column, in columns of a fixed width.
    const int entryHeight = list->sizeHintForRow(0);
    // The height is measured on row 0, so the font has to be applied and the list filled before
    // this point.
    list->setGridSize(QSize(kColumnWidth, entryHeight));
    const int frameWidth = 2 * list->frameWidth();
    const int scrollBar = list->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // The room for the scroll bar is added on top of the entries. Without it a horizontal scroll
    // bar would take height from the columns, and their last entries would wrap into the next one.
    list->setFixedHeight(entryHeight * kVisibleEntries + frameWidth + scrollBar + kListMargin);
    list->setMinimumWidth(kColumnWidth * 4 + frameWidth);
    Refresh();
    CFrameFit::FitToForm(this);
}

void CScanListView::TakeZone(int zone) {
    zone_ = zone;
    kind_ = Zones().GetZoneKind(zone);
    UpdateCaption();
}

void CScanListView::UpdateCaption() {
    const std::string caption =
        Text(kZoneText) + " " + std::to_string(zone_ + 1) + " " + Text(kTitleText);
    setWindowTitle(Cp932::ToUnicode(caption));
    if (QWidget* frame = Frame()) {
        frame->setWindowTitle(Cp932::ToUnicode(caption));
    }
}

void CScanListView::SetZone(int zone) {
    // The same zone keeps its kind and caption, but its marks are read again.
    if (zone != zone_) {
        TakeZone(zone);
    }
    Refresh();
}

void CScanListView::FollowZone(int zone) {
    ScreenHost* host = ScreenHost::Instance();
    if (auto* list = host != nullptr ? host->FindView<CScanListView>() : nullptr) {
        list->SetZone(zone);
    }
}

void CScanListView::PostCloseOpenScreen() {
    // Queued on the application object, so the close runs from the event loop after the caller has
    // returned. The view is looked up only then, and one that has gone in the meantime is simply
    // not found.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [] {
            ScreenHost* host = ScreenHost::Instance();
            if (auto* list = host != nullptr ? host->FindView<CScanListView>() : nullptr) {
                list->CloseFrame();
            }
        },
        Qt::QueuedConnection);
}

// The marks come first, because RefreshEnables turns a checked mark on a forbidden entry into a
// partial one; in the other order RefreshMarks would overwrite that.
void CScanListView::Refresh() {
    RefreshMarks();
    RefreshEnables();
}

// The marks are set with the list's signals blocked: a refresh writes nothing.
void CScanListView::RefreshMarks() {
    QListWidget* list = CheckList();
    const QSignalBlocker blocker(list);
    for (int other = 0; other < list->count(); ++other) {
        std::string text;
        const int answer = Zones().GetZoneScanListText(zone_, kind_, other, text);
        // Any answer other than 1 or 0 shows as a partial mark.
        Qt::CheckState state = Qt::PartiallyChecked;
        if (answer == 1) {
            state = Qt::Checked;
        } else if (answer == 0) {
            state = Qt::Unchecked;
        }
        list->item(other)->setCheckState(state);
    }
}

void CScanListView::RefreshEnables() {
    QListWidget* list = CheckList();
    // Both setFlags and setCheckState can emit itemChanged, which would make OnMarkChanged write
    // to the zone.
    const QSignalBlocker blocker(list);
    for (int other = 0; other < list->count(); ++other) {
        QListWidgetItem* item = list->item(other);
        const bool allowed = Zones().IsScanListEntryAllowed(zone_, other);
        item->setFlags(allowed ? item->flags() | Qt::ItemIsEnabled
                               : item->flags() & ~Qt::ItemIsEnabled);
        // Only the display changes: a stored mark on an entry that is not allowed shows as partial
        // and stays stored.
        if (!allowed && item->checkState() == Qt::Checked) {
            item->setCheckState(Qt::PartiallyChecked);
        }
    }
}

// The entry whose mark changed is written, whichever entry is selected.
void CScanListView::OnMarkChanged(QListWidgetItem* item) {
    QListWidget* list = CheckList();
    const int other = list->row(item);
    if (other < 0) {
        return;
    }
    // Only a full check is written as on; any other state is written as off.
    Zones().SetZoneScanListEntry(zone_, kind_, other, item->checkState() == Qt::Checked);
}

bool CScanListView::OnCommand(int id, int notification) {
    return (notification == ctlnotify::kButtonClicked &&
            CScreenParts::OnHelpCloseClicked(*this, id)) ||
           FormView::OnCommand(id, notification);
}

std::intptr_t CScanListView::OnAppMessage(unsigned message, std::intptr_t wParam,
                                          std::intptr_t lParam) {
    if (message == appmsg::kRefreshView) {
        Refresh();
        return 0;
    }
    return FormView::OnAppMessage(message, wParam, lParam);
}

bool CScanListView::OnKey(const QKeyEvent& key) {
    if (key.key() == Qt::Key_Escape) {
        CloseFrame();
        return true;
    }
    // Ctrl+Tab is reported as handled although nothing is done, so eventFilter keeps it from the
    // control. Backtab is tested too, because Qt reports Shift+Tab under that key.
    return (key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab) &&
           key.modifiers().testFlag(Qt::ControlModifier);
}

bool CScanListView::eventFilter(QObject* watched, QEvent* event) {
    // The type test has to come first, since the cast is valid only for a key event.
    if (event->type() == QEvent::KeyPress && OnKey(*static_cast<QKeyEvent*>(event))) {
        return true;
    }
    return FormView::eventFilter(watched, event);
}

void CScanListView::showEvent(QShowEvent* event) {
    FormView::showEvent(event);
    // The callback reads the marks again, so changes made to the zones elsewhere show up here.
    CScreenParts::WatchActivation(this, [this] {
        CCommonWindow::ResetMessageBoxFlag(this);
        Refresh();
    });
}
