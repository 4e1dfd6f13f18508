#pragma once

#include <QMdiSubWindow>
#include <QPoint>
#include <QPointer>
#include <QSize>

#include <cstdint>
#include <memory>
#include <optional>

class FormView;
class QCloseEvent;
class QKeyEvent;

// The child frame of a screen: a sub-window of the main frame's MDI area that holds one screen
// and takes the screen's window text as its title. Closing it by its close box first asks the
// screen: the frame posts itself a close request, which it hands to the screen; a screen that
// must keep its frame open (an entry is invalid, a notice is up) answers kKeepFrameOpen, and any
// other answer closes the frame. While the main frame closes every child frame at once, and when
// the screen is gone, the frame closes without asking. However the user closes it, the value
// being typed in the screen is stored first, and a refused one keeps the frame open on the field.
// Ctrl+F4 closes it; it takes no other key, so the main frame's keys reach the main frame. The
// screen scrolls in a frame smaller than it.
class CChildFrame : public QMdiSubWindow {
    Q_OBJECT

public:
    // The answer of a screen to appmsg::kCloseRequest that keeps its frame open.
    static constexpr std::intptr_t kKeepFrameOpen = 1;

    explicit CChildFrame(QWidget* parent = nullptr);

    // Takes the screen into the frame.
    void SetView(std::unique_ptr<FormView> view);
    // The screen in the frame; null when it is gone.
    FormView* View() const;

    // Where the frame is first placed in the client area; none leaves it to the MDI area.
    virtual std::optional<QPoint> FirstPosition() const { return std::nullopt; }
    // The least size the frame keeps of its own beyond what its layout asks; placing it (a tile,
    // a cascade, a fit) may cut it below this only for that place.
    virtual QSize OwnMinimumSize() const { return {0, 0}; }

    // Closes the frame without asking its screen (the frame's own last check still applies).
    // Answers whether it closed.
    bool CloseNow();

    // What to do with the focus once the value the user is typing is stored.
    enum class AfterStore { BackToField, Leave };
    // Stores the value the user is typing in the screen, as leaving its field (a form field, a
    // grid cell's editor) stores it; false when the field refused it, and the user is back in
    // the field with its text selected. Without a field of the screen in the focus, true.
    bool CommitPendingEdit(AfterStore after);

protected:
    void closeEvent(QCloseEvent* event) override;
    // F1 that no control of the screen took opens the user's guide, as every screen's help does.
    void keyPressEvent(QKeyEvent* event) override;

    // Whether a close asks the screen first; frames that close at once answer false.
    virtual bool AsksViewOnClose() const { return true; }
    // The frame's last word before it goes; false keeps it open.
    virtual bool CanGo() { return true; }
    // Called once the screen is in the frame, to fit the frame to it.
    virtual void AfterViewSet() {}

private:
    void TakeOnlyTheCloseKey();
    void DeliverCloseRequest();
    // A screen that keeps its frame open after its value was stored for the close: the user is
    // back in the field they left, unless the screen put the focus elsewhere itself.
    void ReturnToFieldLeftForClose();
    void FollowViewTitle();

    bool closingNow_ = false;
    bool requestPending_ = false;
    // The field that had the focus when the user closed the frame.
    QPointer<QWidget> fieldLeftForClose_;
};
