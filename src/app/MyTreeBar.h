#pragma once

#include <QDockWidget>

class CMyTreeView;
class QKeyEvent;

// The resizable bar on the left of the main window that holds the navigation tree.
class CMyTreeBar : public QDockWidget {
    Q_OBJECT

public:
    static constexpr int kCaptionTextNumber = 10022001;
    static constexpr int kDefaultWidth = 270;
    static constexpr int kDefaultHeight = 500;

    explicit CMyTreeBar(QWidget* parent = nullptr);

    // Clears and refills the tree; -1 when there is no tree yet, else 1.
    int Rebuild();
    CMyTreeView* Tree() const { return tree_; }

protected:
    // Escape while the bar is up is the Tree View command, which the main window takes.
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

private:
    CMyTreeView* tree_ = nullptr;
};
