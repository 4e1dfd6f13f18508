#include "app/ExposedFrameFit.h"

#include <QEvent>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <QWindowStateChangeEvent>

#include "app/WaylandWindowWatch.h"
#include "app/WindowPlacement.h"
#include "platform/X11WindowWatch.h"

namespace {

constexpr Qt::WindowStates kLargeStates = Qt::WindowMaximized | Qt::WindowFullScreen;
// A window manager tells the parts of one restore within a few milliseconds of each other: a
// restore is checked once this long has passed without news of the window's rectangle. A part
// that comes later still is checked again when it comes.
constexpr int kQuietMs = 150;
// A window manager sets a window's maximised state on the X server together with the rectangle it
// gives on its way there: a normal window that has kept a rectangle this long, with no news in
// between, has been told all of it.
constexpr int kSettledMs = 400;

// Neither maximised, full screen nor minimised. Qt adds whether the window is active to its state,
// which says nothing of that.
bool IsNormalState(Qt::WindowStates state) {
    return !(state & (kLargeStates | Qt::WindowMinimized));
}

// The window with the frame the window system draws now: the widget's own record of the frame is
// renewed only when the window moves or is resized, not when the window manager changes the frame.
QRect FrameOf(const QWidget& window) {
    return window.geometry().marginsAdded(window.windowHandle()->frameMargins());
}

}  // namespace

void CExposedFrameFit::Watch(QWidget& window) {
    // On Wayland the compositor places and frames the window: nothing here applies there.
    if (CWaylandWindowWatch::OnWayland()) {
        CWaylandWindowWatch::Watch(window);
        return;
    }
    // Only a window made in the window system has a handle that is exposed.
    window.winId();
    // Owned by the window.
    auto* fit = new CExposedFrameFit(window);
    window.installEventFilter(fit);
    window.windowHandle()->installEventFilter(fit);
    // Queued: Qt takes the news of the new frame in after the watch has heard it.
    if (const CX11WindowWatch* x11 = CX11WindowWatch::Watch(*window.windowHandle())) {
        connect(x11, &CX11WindowWatch::FrameExtentsChanged, fit, &CExposedFrameFit::OnFrameChanged,
                Qt::QueuedConnection);
        fit->x11_ = x11;
    }
}

const CExposedFrameFit* CExposedFrameFit::Of(const QWidget& window) {
    return window.findChild<const CExposedFrameFit*>(QString(), Qt::FindDirectChildrenOnly);
}

// A window that counts as normal has the user's rectangle now, whatever it was told a moment ago:
// nobody maximised it.
QRect CExposedFrameFit::UsersNormalGeometry(const QWidget& window) {
    const CExposedFrameFit* fit = Of(window);
    if (IsNormalState(fit != nullptr ? fit->CountedState() : window.windowState())) {
        return window.geometry();
    }
    // A window has one watch or the other: the Wayland one on Wayland, this one elsewhere.
    QRect kept = CWaylandWindowWatch::KeptNormalGeometry(window);
    if (!kept.isValid() && fit != nullptr) {
        kept = fit->normalGeometry_;
    }
    if (kept.isValid()) {
        return kept;
    }
    return window.normalGeometry().isValid() ? window.normalGeometry() : window.geometry();
}

bool CExposedFrameFit::CountsAsMaximised(const QWidget& window) {
    const CExposedFrameFit* fit = Of(window);
    const Qt::WindowStates state = fit != nullptr ? fit->CountedState() : window.windowState();
    return state.testFlag(Qt::WindowMaximized) ||
           (fit != nullptr && state.testFlag(Qt::WindowFullScreen) &&
            fit->maximisedUnderFullScreen_);
}

bool CExposedFrameFit::IsSettling(const QWidget& window) {
    const CExposedFrameFit* fit = Of(window);
    return fit != nullptr &&
           (fit->restoring_ || fit->quiet_.isActive() || fit->settled_.isActive());
}

CExposedFrameFit::CExposedFrameFit(QWidget& window) : QObject(&window), window_(window) {
    quiet_.setSingleShot(true);
    quiet_.setInterval(kQuietMs);
    connect(&quiet_, &QTimer::timeout, this, &CExposedFrameFit::CheckRestore);
    settled_.setSingleShot(true);
    settled_.setInterval(kSettledMs);
    connect(&settled_, &QTimer::timeout, this, &CExposedFrameFit::OnSettled);
}

bool CExposedFrameFit::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Expose) {
        OnExposed(*watched);
        return false;
    }
    if (watched != &window_) {
        return false;
    }
    switch (event->type()) {
        case QEvent::WindowStateChange:
            OnStateChanged(static_cast<QWindowStateChangeEvent*>(event)->oldState());
            break;
        case QEvent::Move:
            OnGeometryChanged(QRect(static_cast<QMoveEvent*>(event)->oldPos(), window_.size()),
                              event->spontaneous());
            break;
        case QEvent::Resize:
            OnGeometryChanged(QRect(window_.pos(), static_cast<QResizeEvent*>(event)->oldSize()),
                              event->spontaneous());
            break;
        default:
            break;
    }
    return false;
}

// The first exposure only: the window system knows the frame by then.
void CExposedFrameFit::OnExposed(QObject& handle) {
    if (!window_.windowHandle()->isExposed()) {
        return;
    }
    handle.removeEventFilter(this);
    FitIfNormal();
    NoteNormalWindow(false);
}

void CExposedFrameFit::OnStateChanged(Qt::WindowStates oldState) {
    // The program's own placing changes no state.
    if (ownFit_) {
        return;
    }
    AwaitSettling();
    NoteFullScreen(oldState);
    if (IsLarge()) {
        EndRestore();
        restoredRectangleDue_ = false;
        // What the window manager gave on its way to maximising the window was not the user's.
        passingGeometry_.reset();
        RememberLargeWindow();
        restoresTo_ = normalGeometry_;
        return;
    }
    if (!IsNormal()) {
        EndRestore();
        // Minimised from normal: the rectangle it had is the user's.
        if (!(oldState & kLargeStates) && passingGeometry_) {
            KeepNormalWindow();
        }
        return;
    }
    if (oldState & kLargeStates) {
        // A window manager that gave the restored rectangle before the state gives no other.
        restoredRectangleDue_ = !largeGeometry_.isValid() || window_.geometry() == largeGeometry_;
        BeginRestore();
        return;
    }
    EndRestore();
    FitIfNormal();
}

// A window made full screen from maximised goes back to maximised when it leaves full screen: so
// it counts as maximised meanwhile, though openbox takes the maximised states off the window while
// it is full screen.
void CExposedFrameFit::NoteFullScreen(Qt::WindowStates oldState) {
    const Qt::WindowStates state = window_.windowState();
    if (!(state & (Qt::WindowFullScreen | Qt::WindowMinimized))) {
        maximisedUnderFullScreen_ = false;
    } else if (state.testFlag(Qt::WindowFullScreen) && !oldState.testFlag(Qt::WindowFullScreen)) {
        maximisedUnderFullScreen_ = oldState.testFlag(Qt::WindowMaximized);
    }
}

// Qt takes a window it asked to maximise for maximised until a window manager says otherwise, and
// the request stays on the window, where a window manager that starts later finds it and honours
// it. While no running window manager keeps maximised states (none at all, twm, a tiling one, or
// one that has ended), nobody maximised the window: it counts as normal, and the size and place it
// has are the user's. Asked of the X server each time: a window manager may start, end or be
// replaced at any moment.
Qt::WindowStates CExposedFrameFit::CountedState() const {
    Qt::WindowStates state = window_.windowState();
    if (state.testFlag(Qt::WindowMaximized) && !x11_.isNull() && !x11_->KeepsMaximisedState()) {
        state.setFlag(Qt::WindowMaximized, false);
    }
    return state;
}

bool CExposedFrameFit::IsLarge() const {
    return (CountedState() & kLargeStates) != 0;
}

bool CExposedFrameFit::IsNormal() const {
    return IsNormalState(CountedState());
}

void CExposedFrameFit::OnGeometryChanged(const QRect& before, bool toldByTheSystem) {
    AwaitSettling();
    if (ownFit_) {
        return;
    }
    if (IsLarge()) {
        RememberLargeWindow();
        return;
    }
    NoteNormalWindow(toldByTheSystem);
    if (restoring_) {
        quiet_.start();
    } else if (toldByTheSystem && IsNormal() && window_.windowHandle()->isExposed() &&
               !MayBeOnTheWayToMaximised() && IsWindowManagersRestore(before)) {
        BeginRestore();
    }
    // A window manager may move the window at its maximised size before it gives the restored
    // rectangle: fluxbox gives the border back first, which moves the window by the border's
    // width. That is not the restored rectangle, which is still to come, seconds later on a busy
    // machine.
    if (toldByTheSystem && IsNormal() && !AtTheMaximisedSize()) {
        restoredRectangleDue_ = false;
    }
}

// The window still has the size it had maximised: a window manager restoring it has given it no
// normal size yet.
bool CExposedFrameFit::AtTheMaximisedSize() const {
    return largeGeometry_.isValid() && window_.size() == largeGeometry_.size();
}

// A new frame is the window manager's doing, never the user's: a window it leaves partly outside
// is fitted again. A frame thicker than the one around the user's normal window is never a step
// towards maximising (a window manager takes a border away for that): so a window as large as the
// area, fitted to it before its frame was known, is fitted when its first frame comes late, as
// from a window manager held up on a busy machine.
void CExposedFrameFit::OnFrameChanged() {
    AwaitSettling();
    if (restoring_) {
        quiet_.start();
    } else if (IsNormal() && !FrameInside() && (InThickerFrame() || !MayBeOnTheWayToMaximised())) {
        BeginRestore();
    }
}

// A rectangle that spans the available area, or a thinner frame, that a normal window gets when
// the window manager has already given the rectangle of its last restore: the window manager
// maximising the window before it says so, which may be seconds later on a busy machine. Fitted,
// the window would stay at its normal size once maximised.
bool CExposedFrameFit::MayBeOnTheWayToMaximised() const {
    return !restoredRectangleDue_ && IsPassingRectangle();
}

// A window as wide or as tall as the available area (with its frame): a window manager gives
// such a rectangle to a window it is maximising, at times before it says so.
bool CExposedFrameFit::SpansTheAvailableArea() const {
    const QScreen* screen = window_.screen();
    if (screen == nullptr) {
        return false;
    }
    const QSize frame = FrameOf(window_).size();
    const QSize area = screen->availableGeometry().size();
    return frame.width() >= area.width() || frame.height() >= area.height();
}

bool CExposedFrameFit::FrameInside() const {
    const QScreen* screen = window_.screen();
    return screen == nullptr || screen->availableGeometry().contains(FrameOf(window_));
}

// The rectangle the window had while maximised. Qt keeps the rectangle before the first
// maximising.
void CExposedFrameFit::RememberLargeWindow() {
    const QScreen* screen = window_.screen();
    if (screen != nullptr && FrameOf(window_).contains(screen->availableGeometry())) {
        largeGeometry_ = window_.geometry();
    }
    if (!normalGeometry_.isValid()) {
        normalGeometry_ = window_.normalGeometry();
    }
}

// A window whose frame is thinner on some side than the frame of the user's normal window: a
// window manager that draws a maximised window without its border (fluxbox) may take the border
// away before it gives the maximised rectangle, which moves the window by the border's width, or
// before it says the window is maximised.
bool CExposedFrameFit::InThinnerFrame() const {
    const QMargins frame = window_.windowHandle()->frameMargins();
    return frame.left() < normalFrame_.left() || frame.top() < normalFrame_.top() ||
           frame.right() < normalFrame_.right() || frame.bottom() < normalFrame_.bottom();
}

bool CExposedFrameFit::InThickerFrame() const {
    const QMargins frame = window_.windowHandle()->frameMargins();
    return frame.left() > normalFrame_.left() || frame.top() > normalFrame_.top() ||
           frame.right() > normalFrame_.right() || frame.bottom() > normalFrame_.bottom();
}

// A rectangle, or a frame, a window manager may give a window on its way to maximising it.
bool CExposedFrameFit::IsPassingRectangle() const {
    return SpansTheAvailableArea() || InThinnerFrame();
}

// A rectangle a normal window has: the user's, unless a window manager may have given it on its
// way to maximising the window. So is one given to a window minimised from normal: the rest of a
// restore the window manager gives in steps (fluxbox the width first and the height after it, far
// apart on a busy machine) may come after the user minimised the window.
// On X11 a rectangle the window system told is held back until the window has settled: a window
// manager that takes the window over from another one that ended or was replaced lets it go at a
// rectangle of the handover's before it maximises it, and one that starts late reports a place of
// its own (fluxbox the client moved by its border) before it names itself and maximises the window.
void CExposedFrameFit::NoteNormalWindow(bool toldByTheSystem) {
    if (IsLarge()) {
        return;
    }
    if (IsPassingRectangle() || (toldByTheSystem && !x11_.isNull())) {
        passingGeometry_ = window_.geometry();
        return;
    }
    KeepNormalWindow();
}

void CExposedFrameFit::KeepNormalWindow() {
    normalGeometry_ = window_.geometry();
    normalFrame_ = window_.windowHandle()->frameMargins();
    passingGeometry_.reset();
    if (!x11_.isNull()) {
        managerOfNormal_ = x11_->RunningWindowManager();
    }
}

void CExposedFrameFit::AwaitSettling() {
    settled_.start();
}

// A rectangle held back is the user's once the window has kept it a moment while the running
// window manager says on the X server that the window is not maximised: one maximising it sets
// the state there along with the rectangle, however long the program takes to hear it. A window
// the user drags or sets as large, as wide or as tall as the available area keeps that size
// through a maximise and restore. A window that still asks to be maximised, with no running window
// manager that keeps the state, waits for one that does: nobody has shown it normal. Where the
// window system cannot be asked, a rectangle that may be on the way to maximised stays held back.
void CExposedFrameFit::OnSettled() {
    if (!passingGeometry_ || restoring_ || !IsNormal() || window_.geometry() != *passingGeometry_ ||
        x11_.isNull() || x11_->SaysLarge() || window_.windowState().testFlag(Qt::WindowMaximized)) {
        return;
    }
    KeepNormalWindow();
}

// News of a normal window that may be the window manager restoring it, however long after it said
// the window was normal: a new size (which it may give in steps, the first inside and the next
// not), or the rectangle it restores the window to. Once it has gone quiet, a window it left
// partly outside is fitted. A window the user moves keeps its size, and stays where it is put.
bool CExposedFrameFit::IsWindowManagersRestore(const QRect& before) const {
    return window_.size() != before.size() || window_.geometry() == restoresTo_;
}

void CExposedFrameFit::BeginRestore() {
    restoring_ = true;
    quiet_.start();
}

// Checks a restore once the window system has gone quiet: a window not inside the available area
// at its size is fitted. Then the window is inside, and the user's from now on.
void CExposedFrameFit::CheckRestore() {
    if (!restoring_) {
        return;
    }
    if (IsNormal()) {
        const QRect target = RestoredTarget();
        if (target != window_.geometry()) {
            FitTo(target);
        }
    }
    EndRestore();
}

// From now on the window stays wherever the user puts it.
void CExposedFrameFit::EndRestore() {
    quiet_.stop();
    if (restoring_) {
        restoring_ = false;
        NoteNormalWindow(false);
    }
}

// Where the restored window goes: where the window manager put it, at the size it gave. A window
// manager that left it at the maximised size has given no normal rectangle (icewm keeps none for a
// window it first framed maximised), so the window goes back to the user's normal rectangle, its
// place as well as its size. So does one restored by a window manager that never had the window
// normal: one that replaced another while the window was maximised restores it to a size of its
// own (kwin, metacity). So does one put back with its client where its frame was: openbox restores
// a window it was asked to place by its frame's corner so. Each is cut and moved to bring the
// frame inside the screen.
QRect CExposedFrameFit::RestoredTarget() {
    QRect target = window_.geometry();
    if ((AtTheMaximisedSize() || RestoredByAnotherWindowManager()) && normalGeometry_.isValid()) {
        target = normalGeometry_;
    } else if (ClientWhereItsFrameWas()) {
        target = restoresTo_;
    }
    return WindowPlacement::FittedToScreen(window_, target);
}

bool CExposedFrameFit::RestoredByAnotherWindowManager() const {
    return !x11_.isNull() && x11_->RunningWindowManager() != managerOfNormal_;
}

bool CExposedFrameFit::ClientWhereItsFrameWas() const {
    const QMargins frame = window_.windowHandle()->frameMargins();
    const QRect frameWas = restoresTo_.marginsAdded(frame);
    return restoresTo_.isValid() && !frame.isNull() && window_.geometry() != restoresTo_ &&
           window_.geometry() == QRect(frameWas.topLeft(), restoresTo_.size());
}

// The program's own placing is the user's normal rectangle too. Qt's widget forgets that it is
// maximised when the program places it, while the window keeps the state: a window that Qt takes
// for maximised where nobody maximised it keeps its request to be maximised, which a window
// manager that starts later honours, and which Qt would not tell again.
void CExposedFrameFit::FitTo(const QRect& rect) {
    const Qt::WindowStates state = window_.windowState();
    ownFit_ = true;
    window_.setGeometry(rect);
    if (window_.windowState() != state) {
        window_.overrideWindowState(state);
    }
    ownFit_ = false;
    NoteNormalWindow(false);
}

void CExposedFrameFit::FitIfNormal() {
    // A maximised or full-screen window is the window system's to fit.
    if (!IsNormal()) {
        return;
    }
    // The rectangle the window system told last: in the middle of a change, the widget's own
    // record may have the new size already and the old place still (i3 tells both at once, and
    // the window is exposed in between).
    const QRect told = window_.windowHandle()->geometry();
    const QRect fitted = WindowPlacement::FittedToScreen(window_, told);
    if (fitted != told) {
        FitTo(fitted);
    }
}
