/*
 * Fills a tree with one root, named after the current radio model, and a child for each screen,
 * and asks the main window to open the screen of an activated child. Rebuild clears the tree, has
 * InsertItems create all rows of kRows and then takes out those this model lacks. An item carries
 * its command in its user data, so activation needs no lookup in the table, while items_ maps row
 * numbers to items.
 */
#include "app/MyTreeView.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

#include <memory>
#include <string>

#include "app/MainFrame.h"
#include "app/QPXApp.h"
#include "core/Common.h"
#include "core/Language.h"
#include "model/RadioModel.h"
#include "platform/AppMessageEvent.h"
#include "platform/AppMessages.h"
#include "platform/Cp932.h"
#include "ui/CommandIds.h"
#include "ui/CommonWindow.h"

namespace {

constexpr int kIconSize = 16;
constexpr int kHelpTopic = 0;
constexpr int kHelpCommand = 15;

}  // namespace

// Row numbers are positions in this table: kRemovedRows and kZoneInformationRow refer to them, so
// inserting or moving a row means adjusting both. A command of 0 marks a row that opens nothing.
const std::array<CMyTreeView::Row, CMyTreeView::kItemCount> CMyTreeView::kRows{{
    {10027014, kScreenImage, cmd::kZoneInformation},
    {10027002, kScreenImage, cmd::kOptionalFeatures},
    {10027001, kScreenImage, cmd::kKeyAssignment},
    {10027003, kScreenImage, 32817},
    {10027023, kScreenImage, cmd::kNxdn},
    {10027037, kScreenImage, cmd::kEncryption},
    {10027036, kScreenImage, cmd::kP25Conventional},
    {10027015, kScreenImage, cmd::kSpecialAlertTone},
    {10027004, kScreenImage, 32818},
    {10027034, kFolderImage, 0},
    {10027010, kScreenImage, 32787},
    {10015002, kScreenImage, 32788},
    {10027011, kScreenImage, 32819},
    {10027020, kScreenImage, 32881},
}};

CMyTreeView::CMyTreeView(QWidget* parent) : QTreeWidget(parent) {
    setHeaderHidden(true);
    setRootIsDecorated(true);
    setDragEnabled(false);
    setIconSize(QSize(kIconSize, kIconSize));
    connect(this, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item) { ActivateItem(item); });
}

void CMyTreeView::Rebuild() {
    clear();
    // clear() has deleted the items, so the old pointers must go before anything reads them.
    items_.fill(nullptr);
    std::string name;
    CRadioModel::Instance().FormatCurrentModelName(name);
    // The limit counts bytes of the CP932 name, not characters, so the cut comes before the
    // conversion.
    if (name.size() > kMaxRootTextBytes) {
        name.resize(kMaxRootTextBytes);
    }
    root_ = new QTreeWidgetItem(this, QStringList{Cp932::ToUnicode(name)});
    root_->setIcon(0, DrawImage(kRootImage));
    InsertItems();
    // This model has no option folder, no P25 conventional and no special settings in the tree.
    for (const int row : kRemovedRows) {
        QTreeWidgetItem*& item = items_[static_cast<std::size_t>(row)];
        // takeChild hands the item over to the caller, and the unique_ptr deletes it at the end of
        // each pass. The child is looked up by pointer because every removal shifts the positions
        // after it. Clearing the slot then makes ItemAt return null for that row.
        const std::unique_ptr<QTreeWidgetItem> removed(root_->takeChild(root_->indexOfChild(item)));
        item = nullptr;
    }
    root_->setExpanded(true);
}

void CMyTreeView::InsertItems() {
    const CLanguage& language = CLanguage::Instance();
    for (std::size_t row = 0; row < kRows.size(); ++row) {
        // This model names the zone screen by its alternate text.
        const int text =
            row == kZoneInformationRow ? kZoneInformationAlternateText : kRows[row].textNumber;
        auto* item = new QTreeWidgetItem(root_, QStringList{language.GetUiText(text)});
        item->setIcon(0, DrawImage(kRows[row].image));
        // The root gets no such data, so CommandOf reads 0 for it, as it does for the folder row.
        item->setData(0, Qt::UserRole, kRows[row].command);
        items_[row] = item;
    }
}

// Null stands both for a row number out of range and for a row that was removed or not yet built.
QTreeWidgetItem* CMyTreeView::ItemAt(int row) const {
    return row >= 0 && row < kItemCount ? items_[static_cast<std::size_t>(row)] : nullptr;
}

int CMyTreeView::CommandOf(const QTreeWidgetItem* item) {
    return item == nullptr ? 0 : item->data(0, Qt::UserRole).toInt();
}

void CMyTreeView::ActivateItem(QTreeWidgetItem* item) {
    const int command = CommandOf(item);
    CMainFrame* frame = CQPXApp::Instance().MainFrame();
    // This one test covers a null item, the root and the folder, since CommandOf gives 0 for each
    // of them.
    if (command != 0 && frame != nullptr) {
        AppMessageEvent::Send(frame, appmsg::kOpenView, command);
    }
}

void CMyTreeView::keyPressEvent(QKeyEvent* event) {
    switch (event->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            // With no current item this passes null, which ActivateItem ignores; the key still
            // counts as handled.
            ActivateItem(currentItem());
            event->accept();
            return;
        case Qt::Key_F1:
            CCommonWindow::HtmlHelp(this, kHelpTopic, kHelpCommand);
            event->accept();
            return;
        default:
            QTreeWidget::keyPressEvent(event);
    }
}

void CMyTreeView::mousePressEvent(QMouseEvent* event) {
    // Either button selects the item under the pointer first, so a menu or key acts on it.
    if (QTreeWidgetItem* item = itemAt(event->position().toPoint()); item != nullptr) {
        // A press on empty space finds no item and skips this step.
        setCurrentItem(item);
    }
    QTreeWidget::mousePressEvent(event);
}

QIcon CMyTreeView::DrawImage(int image) {
    QPixmap pixmap(kIconSize, kIconSize);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    switch (image) {
        case kRootImage:
            painter.setBrush(QColor(0x12, 0x3C, 0x7A));
            painter.setPen(Qt::NoPen);
            painter.drawEllipse(QRectF(1, 1, 14, 14));
            painter.setBrush(QColor(0x22, 0x22, 0x22));
            painter.drawRect(QRectF(6, 5, 5, 9));
            painter.drawRect(QRectF(9, 2, 1.5, 4));
            break;
        case kFolderImage:
            painter.setBrush(QColor(0xF2, 0xC2, 0x4B));
            painter.setPen(QColor(0xB0, 0x85, 0x20));
            painter.drawRect(QRectF(1.5, 4.5, 13, 9));
            painter.drawRect(QRectF(1.5, 2.5, 6, 2));
            break;
        // Screen rows, and any image number not listed above, get the sheet of paper.
        default:
            painter.setBrush(Qt::white);
            painter.setPen(QColor(0x55, 0x55, 0x55));
            painter.drawRect(QRectF(2.5, 1.5, 11, 13));
            painter.setPen(QColor(0x3C, 0x7F, 0xB1));
            for (int line = 0; line < 3; ++line) {
                // The three lines lie at y 5, 8 and 11, inside the sheet's outline.
                painter.drawLine(QPointF(4.5, 5 + line * 3), QPointF(11.5, 5 + line * 3));
            }
            break;
    }
    return QIcon(pixmap);
}
