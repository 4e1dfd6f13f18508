#pragma once

#include <QTreeWidget>

#include <array>

class QKeyEvent;
class QMouseEvent;
class QTreeWidgetItem;

// The navigation tree: the model's name with the main screens under it. Activating an item asks
// the main window to open the item's screen.
class CMyTreeView : public QTreeWidget {
    Q_OBJECT

public:
    static constexpr int kItemCount = 14;
    static constexpr int kRootImage = 0;
    static constexpr int kScreenImage = 1;
    static constexpr int kFolderImage = 2;
    static constexpr int kMaxRootTextBytes = 63;
    static constexpr int kZoneInformationRow = 0;
    static constexpr int kZoneInformationAlternateText = 10027012;

    struct Row {
        int textNumber;
        int image;
        int command;
    };
    static const std::array<Row, kItemCount> kRows;
    // Rows this model does not have, removed after the fill in this order.
    static constexpr std::array kRemovedRows{9, 6, 13};

    explicit CMyTreeView(QWidget* parent = nullptr);

    // Clears and refills the tree for the current model.
    void Rebuild();
    QTreeWidgetItem* Root() const { return root_; }
    // The item of the table row; null when the row was removed or is out of range.
    QTreeWidgetItem* ItemAt(int row) const;
    static int CommandOf(const QTreeWidgetItem* item);
    // Sends the item's command to the main window (nothing for a folder).
    void ActivateItem(QTreeWidgetItem* item);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void InsertItems();
    static QIcon DrawImage(int image);

    QTreeWidgetItem* root_ = nullptr;
    std::array<QTreeWidgetItem*, kItemCount> items_{};
};
