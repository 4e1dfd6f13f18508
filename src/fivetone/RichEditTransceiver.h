#pragma once

#include <QColor>
#include <QTextEdit>

class QMenu;

namespace Transceiver {

// The 5-tone format editor: plain text only, with the program's Copy, Paste and Delete menu (the
// command chosen goes to the main window), and runs of text coloured through their character
// format. Taking the focus puts the caret at the start unless the selection is to be kept.
class CRichEditTransceiver : public QTextEdit {
    Q_OBJECT

public:
    explicit CRichEditTransceiver(QWidget* parent = nullptr);

    // The most characters the text may hold: what typing or pasting brings beyond it is dropped
    // at the caret. 0: no limit.
    void SetTextLimit(int limit) { textLimit_ = limit; }
    // The next focus keeps the selection (once).
    void SetKeepSelection(int keep) { keepSelection_ = keep; }
    int IsMenuOpen() const { return menuOpen_; }
    // Colours the characters [start, end) without touching the selection.
    void SetRunColor(int start, int end, const QColor& color);
    // Copy, Paste (greyed when nothing can be pasted) and Delete.
    void AddMenuItems(QMenu& menu) const;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    void ShowMenu(const QPoint& screenPos);
    void KeepWithinLimit();

    int textLimit_ = 0;
    int keepSelection_ = 0;
    int menuOpen_ = 0;
};

}  // namespace Transceiver
