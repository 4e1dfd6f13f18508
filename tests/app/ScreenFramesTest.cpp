/*
 * Drives a main frame of a chosen size through its commands and keys, then measures the child
 * frames that result. A test usually sizes the main frame, opens screens by command, acts on them
 * and compares geometry in the work area's own coordinates. The fixture holds only the opening,
 * closing and measuring helpers, and the frame itself comes from its base class. Events must be
 * pumped after an action before its effect is read. Screens stay open until they are closed, so
 * tests that loop over sizes or screens clear the work area between rounds.
 */
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QRegion>
#include <QScrollBar>
#include <QTabBar>
#include <QTest>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "AppTestSupport.h"
#include "app/MenuLaunchView.h"
#include "link/WriteRadioDlg.h"
#include "model/Memory.h"
#include "support/NewDataFrameTest.h"
#include "support/RecordingDocumentOpener.h"
#include "support/ScriptedModalPresenter.h"
#include "support/TestObjects.h"
#include "ui/CommandIds.h"
#include "ui/FrameFit.h"
#include "ui/InitCtrl.h"
#include "views/features/EncryptionView.h"
#include "views/features/FeatureView.h"
#include "views/keys_scan_alerts/KeyView.h"
#include "views/signalling/DFCView.h"
#include "views/zones/ChEditView.h"
#include "views/zones/ZnInfoView.h"

namespace {

// The served model's real screens in their frames, in a main frame of a given size: how the
// frames sit in the work area, how they take the keys and how a form lives in a smaller frame.
class ScreenFramesTest : public NewDataFrameTest {
protected:
    CMainFrame& Frame() { return *frame_; }
    // The MDI work area in the client area's own coordinates.
    QRect WorkArea() { return Frame().Client()->viewport()->rect(); }

    // The size is that of the whole main frame, so the work area is smaller than the numbers
    // given. The pump lets the layout follow the resize before a test opens a frame or reads
    // WorkArea().
    void SizeFrame(int width, int height) {
        Frame().resize(width, height);
        app_test::Pump();
    }

    template <class View>
    View* Open(int command) {
        return OpenByCommand<View>(command);
    }

    // Channel Edit opens from the Channel Information screen (its button and F11).
    CChEditView* OpenChannelEdit() {
        // Leaves Channel Information open beneath Channel Edit, so closing the returned view's
        // frame alone does not empty the work area. Null means that one of the two did not open.
        if (Open<CZnInfoView>(cmd::kZoneInformation) == nullptr) {
            return nullptr;
        }
        return Open<CChEditView>(cmd::kChannelEditKey);
    }

    // Three screens, then Simple Operation, whose fixed frame cannot shrink to a tile; the Simple
    // Operation screen, null when a screen did not open.
    CMenuLaunchView* OpenScreensWithSimpleOperation() {
        // The order matters: Simple Operation comes last, so it is placed while three other frames
        // are already open. The first screen that fails to open ends the chain.
        if (Open<CZnInfoView>(cmd::kZoneInformation) == nullptr ||
            Open<CFeatureView>(cmd::kOptionalFeatures) == nullptr ||
            Open<CKeyView>(cmd::kKeyAssignment) == nullptr) {
            return nullptr;
        }
        return Open<CMenuLaunchView>(cmd::kSimpleOperation);
    }

    // The frame lies wholly inside the work area, and a frame that fits there is fitted to its
    // form: neither cut nor padded.
    void ExpectFittedInside(const QWidget* view, const char* name) {
        // A failed ASSERT leaves only this helper and the calling test goes on, so callers check
        // the view for null before they pass it in.
        QMdiSubWindow* frame = FormView::FrameOf(view);
        ASSERT_NE(frame, nullptr) << name;
        EXPECT_TRUE(WorkArea().contains(frame->geometry()))
            << name << ": frame " << Text(frame->geometry()) << ", work area "
            << Text(WorkArea());
        // Equal sizes alone would not show a form that is scrolled or cut by its frame. The
        // visible region is clipped by the parents, so such a form gives a smaller rectangle. The
        // bounding rectangle is compared because opaque children can be taken out of the region
        // and leave holes in it.
        const QSize hint = view->sizeHint();
        EXPECT_EQ(view->size(), hint) << name;
        EXPECT_EQ(view->visibleRegion().boundingRect().size(), hint)
            << name << ": the form is not wholly in view";
    }

    // The offered screens, each opened as the user opens it.
    struct Screen {
        const char* name;
        std::function<FormView*()> open;
    };
    // Nothing opens until a Screen's function is called. The functions capture the fixture, so the
    // list must not outlive the test that asked for it.
    std::vector<Screen> OfferedScreens() {
        return {
            {"Channel Information", [this] { return Open<CZnInfoView>(cmd::kZoneInformation); }},
            {"Channel Edit", [this] { return OpenChannelEdit(); }},
            {"Optional Features", [this] { return Open<CFeatureView>(cmd::kOptionalFeatures); }},
            {"Key Assignment", [this] { return Open<CKeyView>(cmd::kKeyAssignment); }},
            {"NXDN", [this] { return Open<CDFCView>(cmd::kNxdn); }},
            {"Encryption", [this] { return Open<CEncryptionView>(cmd::kEncryption); }},
            {"Simple Operation", [this] { return Open<CMenuLaunchView>(cmd::kSimpleOperation); }}};
    }

    // Also closes screens opened only on the way to another, such as Channel Information under
    // Channel Edit, so that the next round starts from an empty work area.
    void CloseAll() {
        Frame().RouteCommand(cmd::kCloseAllWindows);
        app_test::Pump();
    }

    // Gives position and then size for failure messages: a rectangle at 10,20 that is 300 wide and
    // 200 high reads "10,20 300x200".
    static std::string Text(const QRect& rect) {
        return std::to_string(rect.x()) + "," + std::to_string(rect.y()) + " " +
               std::to_string(rect.width()) + "x" + std::to_string(rect.height());
    }
};

// ---- Keys

TEST_F(ScreenFramesTest, CtrlWWritesWhileScreensAreOpenAndCtrlF4ClosesTheActiveScreen) {
    // Puts the writable mark in the byte just past the model information before any screen opens.
    // The rest of the test expects Ctrl+W to lead to the write dialog with the data in this state.
    CMemory::Instance().Edit().main[CMemory::kModelInfoOffset + CMemory::kModelInfoSize] =
        CMainFrame::kWritableMark;
    ASSERT_NE(Open<CZnInfoView>(cmd::kZoneInformation), nullptr);
    auto* features = Open<CFeatureView>(cmd::kOptionalFeatures);
    ASSERT_NE(features, nullptr);
    ASSERT_EQ(Frame().Client()->subWindowList().size(), 2);

    // No child frame takes a key of the main frame's table.
    std::vector<QKeySequence> frameKeys;
    // An action can have several shortcuts, so all of them are gathered. With an empty list the
    // comparison below would pass without checking anything, hence the assertion after the loop.
    for (const QAction* action : Frame().actions()) {
        for (const QKeySequence& keys : action->shortcuts()) {
            frameKeys.push_back(keys);
        }
    }
    ASSERT_FALSE(frameKeys.empty());
    for (QMdiSubWindow* child : Frame().Client()->subWindowList()) {
        // Two sources are joined: actions owned by the child frame or by anything inside it, and
        // actions merely added to the frame but owned elsewhere. One found in both is checked
        // twice, which does no harm. A key held by two active actions is ambiguous to Qt, which
        // then triggers neither in the normal way.
        QList<QAction*> childActions = child->findChildren<QAction*>();
        for (QAction* action : child->actions()) {
            childActions.push_back(action);
        }
        for (const QAction* action : childActions) {
            for (const QKeySequence& keys : action->shortcuts()) {
                EXPECT_EQ(std::ranges::count(frameKeys, keys), 0)
                    << child->windowTitle().toStdString() << ": "
                    << keys.toString().toStdString();
            }
        }
    }

    bool writeShown = false;
    // The handler must be in place before the key is pressed, because the dialog comes up while
    // the key is being handled. It answers Rejected, so the dialog ends as if cancelled. The flag
    // stays false both when no dialog appears and when a different one does.
    test_objects::Modal().HandleNextDialog([&writeShown](QDialog& dialog) {
        writeShown = qobject_cast<CWriteRadioDlg*>(&dialog) != nullptr;
        return QDialog::Rejected;
    });
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    // The key has to start inside the active screen. Sent from the main frame, it would not show
    // whether a child frame takes it first.
    ASSERT_TRUE(features->isAncestorOf(focus));
    QTest::keyClick(focus, Qt::Key_W, Qt::ControlModifier);
    app_test::Pump();
    EXPECT_TRUE(writeShown);
    EXPECT_EQ(Frame().Client()->subWindowList().size(), 2) << "Ctrl+W closed a screen";

    // The focus is asked for again, since the dialog may have moved it and the earlier pointer
    // need not be the focus widget any more.
    focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, Qt::Key_F4, Qt::ControlModifier);
    app_test::Pump();
    EXPECT_EQ(Frame().FindView<CFeatureView>(), nullptr);
    EXPECT_NE(Frame().FindView<CZnInfoView>(), nullptr);
}

// Ctrl+Tab and Ctrl+Shift+Tab step through a screen's tabs, from the last round to the first and
// back, with the focus on the tabs or on a field of the page; the work area never takes the keys
// to switch to another screen.
TEST_F(ScreenFramesTest, CtrlTabStepsThroughTheScreensTabsAndNeverSwitchesScreens) {
    // A second screen has to be open, or the work area would have nothing to switch to and the
    // check on the active frame could not fail.
    ASSERT_NE(Open<CZnInfoView>(cmd::kZoneInformation), nullptr);
    const std::vector<std::tuple<const char*, std::function<FormView*()>, int>> screens{
        {"Optional Features", [this] { return Open<CFeatureView>(cmd::kOptionalFeatures); },
         CFeatureView::kTabControl},
        {"Key Assignment", [this] { return Open<CKeyView>(cmd::kKeyAssignment); },
         CKeyView::kTabControl},
        {"NXDN", [this] { return Open<CDFCView>(cmd::kNxdn); }, CDFCView::kTabControl},
    };
    // A control of the page shown, to hold the focus while the keys are pressed.
    const auto pageField = [](FormView& view, int tabsId) -> QWidget* {
        // Takes the first match. Testing the ClickFocus bit also accepts StrongFocus and
        // WheelFocus, which contain it, but not TabFocus alone. Fields on hidden pages fail
        // isVisible(), and the window comparison leaves out children that are top-level windows of
        // their own, such as popups.
        for (QWidget* control : view.findChildren<QWidget*>()) {
            const bool takesFocus = (control->focusPolicy() & Qt::ClickFocus) != 0;
            if (control != view.GetDlgItem(tabsId) && takesFocus && control->isVisible() &&
                control->isEnabled() && control->window() == view.window()) {
                return control;
            }
        }
        return nullptr;
    };
    for (const auto& [name, open, tabsId] : screens) {
        FormView* view = open();
        ASSERT_NE(view, nullptr) << name;
        QMdiSubWindow* frame = view->Frame();
        auto* tabs = view->GetItem<QTabBar>(tabsId);
        ASSERT_NE(tabs, nullptr) << name;
        const int count = tabs->count();
        ASSERT_GE(count, 2) << name;
        for (const bool inPage : {false, true}) {
            tabs->setCurrentIndex(0);
            app_test::Pump();
            for (const bool backwards : {false, true}) {
                int expected = tabs->currentIndex();
                // One press more than there are tabs makes each direction pass the end and go one
                // step on. With three tabs the forward run shows 1, 2, 0, 1, and the backward run,
                // which starts where that one stopped, shows 0, 2, 1, 0.
                for (int press = 0; press < count + 1; ++press) {
                    // Looked up anew for each press, because the last press changed the page and
                    // the field used before is now on a hidden one.
                    QWidget* holder = inPage ? pageField(*view, tabsId) : tabs;
                    ASSERT_NE(holder, nullptr) << name << " tab " << expected;
                    holder->setFocus(Qt::MouseFocusReason);
                    app_test::Pump();
                    // The widget that really has the focus may differ from the holder, for example
                    // through a focus proxy, so it is only required to lie inside the view.
                    QWidget* focus = QApplication::focusWidget();
                    ASSERT_TRUE(focus != nullptr && view->isAncestorOf(focus)) << name;
                    if (backwards) {
                        // Qt reports Tab with Shift held as Key_Backtab, with the Shift modifier
                        // still set, so the simulated press does the same.
                        QTest::keyClick(focus, Qt::Key_Backtab,
                                        Qt::ControlModifier | Qt::ShiftModifier);
                    } else {
                        QTest::keyClick(focus, Qt::Key_Tab, Qt::ControlModifier);
                    }
                    app_test::Pump();
                    // Going back adds count - 1 instead of subtracting 1, which keeps the
                    // remainder from turning negative: with three tabs, back from 0 gives (0 + 2)
                    // % 3 = 2.
                    expected = (expected + (backwards ? count - 1 : 1)) % count;
                    EXPECT_EQ(tabs->currentIndex(), expected)
                        << name << (inPage ? " from the page" : " from the tabs")
                        << (backwards ? " backwards" : " forwards") << " press " << press;
                    EXPECT_EQ(Frame().Client()->activeSubWindow(), frame) << name;
                }
            }
        }
    }
}

// Enter on a focused button presses it, as Space does, on every offered screen.
TEST_F(ScreenFramesTest, EnterOnAFocusedHelpOrCloseButtonPressesIt) {
    SizeFrame(1600, 1200);
    test_objects::PutUserGuideBesideProgram();
    // The focus must be on the button itself before Enter is sent, or the press would say nothing
    // about that button. A failed assertion ends only this lambda, and the checks after the call
    // still run.
    const auto pressEnter = [](FormView& view, int id) {
        QWidget* button = view.GetDlgItem(id);
        ASSERT_NE(button, nullptr) << id;
        button->setFocus();
        app_test::Pump();
        ASSERT_EQ(QApplication::focusWidget(), button) << id;
        QTest::keyClick(button, Qt::Key_Return);
        app_test::Pump();
    };
    for (const Screen& screen : OfferedScreens()) {
        SCOPED_TRACE(screen.name);
        FormView* view = screen.open();
        ASSERT_NE(view, nullptr);
        // Counted afresh for each screen, as the recorded documents add up over the loop and only
        // the increase belongs to this press.
        const qsizetype opened = test_objects::Documents().Opened().size();
        pressEnter(*view, CInitCtrl::kHelpButton);
        EXPECT_EQ(test_objects::Documents().Opened().size(), opened + 1) << "no guide opened";

        // Closing may delete the frame, and a QPointer then reads null instead of dangling. A
        // frame that still exists but has left the work area's list counts as closed too. The view
        // must not be used after this press.
        const QPointer<QMdiSubWindow> frame = view->Frame();
        pressEnter(*view, CInitCtrl::kCloseButton);
        EXPECT_TRUE(frame.isNull() || !Frame().Client()->subWindowList().contains(frame))
            << "the screen is still open";
        CloseAll();
    }
}

// ---- Where frames open

TEST_F(ScreenFramesTest, ChannelEditAndNxdnOpenFittedInsideASmallWorkArea) {
    SizeFrame(1024, 768);
    CChEditView* edit = OpenChannelEdit();
    ASSERT_NE(edit, nullptr);
    ExpectFittedInside(edit, "Channel Edit");

    auto* nxdn = Open<CDFCView>(cmd::kNxdn);
    ASSERT_NE(nxdn, nullptr);
    ExpectFittedInside(nxdn, "NXDN");
}

// No screen is closed between the steps, so each later frame has to find a fitting place while the
// earlier ones are still open.
TEST_F(ScreenFramesTest, FramesOpenFittedToTheirFormsInALargeWorkArea) {
    SizeFrame(1600, 1200);
    CChEditView* edit = OpenChannelEdit();
    ASSERT_NE(edit, nullptr);
    ExpectFittedInside(edit, "Channel Edit");
    auto* nxdn = Open<CDFCView>(cmd::kNxdn);
    ASSERT_NE(nxdn, nullptr);
    ExpectFittedInside(nxdn, "NXDN");
    auto* features = Open<CFeatureView>(cmd::kOptionalFeatures);
    ASSERT_NE(features, nullptr);
    ExpectFittedInside(features, "Optional Features");
    auto* encryption = Open<CEncryptionView>(cmd::kEncryption);
    ASSERT_NE(encryption, nullptr);
    ExpectFittedInside(encryption, "Encryption");
}

TEST_F(ScreenFramesTest, OptionalFeaturesKeepsItsButtonsInPlaceAcrossTabs) {
    SizeFrame(1600, 1200);
    auto* features = Open<CFeatureView>(cmd::kOptionalFeatures);
    ASSERT_NE(features, nullptr);
    QMdiSubWindow* frame = FormView::FrameOf(features);
    auto* tabs = features->findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    QWidget* help = features->GetDlgItem(CInitCtrl::kHelpButton);
    QWidget* close = features->GetDlgItem(CInitCtrl::kCloseButton);
    ASSERT_NE(help, nullptr);
    ASSERT_NE(close, nullptr);
    // Positions are taken relative to the frame and not to the form, so a form that shifts or
    // scrolls within its frame shows up as well as a button that moves on the form.
    const QRect helpBefore(help->mapTo(frame, QPoint(0, 0)), help->size());
    const QRect closeBefore(close->mapTo(frame, QPoint(0, 0)), close->size());
    const QSize frameBefore = frame->size();

    // Goes to the second tab, back to the first and to the second again, so a shift that only
    // appears on the way back, or that adds up with each change, is caught.
    for (const int tab : {1, 0, 1}) {
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(tab).center());
        app_test::Pump();
        ASSERT_EQ(tabs->currentIndex(), tab);
        EXPECT_EQ(QRect(help->mapTo(frame, QPoint(0, 0)), help->size()), helpBefore) << tab;
        EXPECT_EQ(QRect(close->mapTo(frame, QPoint(0, 0)), close->size()), closeBefore) << tab;
        EXPECT_EQ(frame->size(), frameBefore) << tab;
        ExpectFittedInside(features, "Optional Features");
    }
}

TEST_F(ScreenFramesTest, SimpleOperationReopenedLiesInsideTheWorkArea) {
    for (const QSize size : {QSize(1600, 1200), QSize(1024, 768)}) {
        SizeFrame(size.width(), size.height());
        auto* launcher = OpenScreensWithSimpleOperation();
        ASSERT_NE(launcher, nullptr);
        // The other three screens stay open, so the reopened frame is placed among them. The old
        // launcher pointer is not used after the close, and the lookup below confirms that the
        // next command has to make a new view.
        FormView::FrameOf(launcher)->close();
        app_test::Pump();
        ASSERT_EQ(Frame().FindView<CMenuLaunchView>(), nullptr);

        launcher = Open<CMenuLaunchView>(cmd::kSimpleOperation);
        ASSERT_NE(launcher, nullptr);
        ExpectFittedInside(launcher, "Simple Operation");
        for (const int id : {CMenuLaunchView::kStartupCheck, CMenuLaunchView::kCloseButton,
                             CMenuLaunchView::kHelpButton}) {
            const QWidget* control = launcher->GetDlgItem(id);
            // Mapped to the viewport because WorkArea() is in that widget's coordinates. A button
            // cut off by the work area's edge then gives a rectangle that reaches outside it.
            const QRect shown(control->mapTo(Frame().Client()->viewport(), QPoint(0, 0)),
                              control->size());
            EXPECT_TRUE(WorkArea().contains(shown)) << id << " at " << Text(shown);
        }
        Frame().RouteCommand(cmd::kCloseAllWindows);
        app_test::Pump();
    }
}

// Tiled, every frame takes its own tile: one that cannot shrink to it (Simple Operation's
// buttons) is cut and scrolls rather than lying over its neighbours.
TEST_F(ScreenFramesTest, TiledFramesLieSideBySideInsideTheWorkArea) {
    SizeFrame(1024, 768);
    ASSERT_NE(OpenScreensWithSimpleOperation(), nullptr);
    for (const int tile : {cmd::kWindowTileVertical, cmd::kWindowTileHorizontal}) {
        Frame().RouteCommand(tile);
        app_test::Pump();
        const QList<QMdiSubWindow*> frames = Frame().Client()->subWindowList();
        ASSERT_GE(frames.size(), 4) << tile;
        for (qsizetype one = 0; one < frames.size(); ++one) {
            const QRect place = frames[one]->geometry();
            EXPECT_TRUE(WorkArea().contains(place)) << tile << ": " << Text(place);
            // Starting at one + 1 compares each pair once and never a frame with itself. Tiles
            // that only touch pass: columns 0 to 99 and 100 to 199 share no pixel, so intersects()
            // is false.
            for (qsizetype other = one + 1; other < frames.size(); ++other) {
                EXPECT_FALSE(place.intersects(frames[other]->geometry()))
                    << tile << ": " << Text(place) << " and " << Text(frames[other]->geometry());
            }
        }
    }
}

// ---- A form in a smaller frame

// The controls a user sees on the form: the visible widgets that are no mere holders of others,
// each taken whole (a combo's own edit is part of the combo).
std::vector<QWidget*> VisibleControls(QWidget& form) {
    std::vector<QWidget*> controls;
    // The classes named as strings are matched through the meta-object, which also accepts classes
    // derived from them. Group boxes and plain widgets are not controls here, so what they hold is
    // looked at one by one.
    const auto isControl = [](const QWidget* widget) {
        return qobject_cast<const QAbstractButton*>(widget) != nullptr ||
               qobject_cast<const QAbstractScrollArea*>(widget) != nullptr ||
               qobject_cast<const QTabBar*>(widget) != nullptr ||
               widget->inherits("QComboBox") || widget->inherits("QLineEdit") ||
               widget->inherits("QLabel") || widget->inherits("QAbstractSpinBox") ||
               widget->inherits("CMySpin");
    };
    for (QWidget* widget : form.findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(&form) || !isControl(widget)) {
            continue;
        }
        bool insideControl = false;
        // Walks up to the form and drops a widget that has a control anywhere above it. A combo's
        // line edit, for instance, finds the combo as its parent and is left out, or it would
        // count as overlapping the combo.
        for (QWidget* up = widget->parentWidget(); up != &form && up != nullptr;
             up = up->parentWidget()) {
            insideControl = insideControl || isControl(up);
        }
        if (!insideControl) {
            controls.push_back(widget);
        }
    }
    return controls;
}

TEST_F(ScreenFramesTest, FramesHalfTheirSizeScrollTheirFormsWithoutOverlap) {
    SizeFrame(1600, 1200);
    struct Case {
        const char* name;
        int command;
    };
    for (const Case& test : {Case{"Encryption", cmd::kEncryption},
                             Case{"Optional Features", cmd::kOptionalFeatures},
                             Case{"Key Assignment", cmd::kKeyAssignment},
                             Case{"NXDN", cmd::kNxdn}}) {
        SCOPED_TRACE(test.name);
        Frame().RouteCommand(test.command);
        app_test::Pump();
        QMdiSubWindow* frame = Frame().Client()->activeSubWindow();
        ASSERT_NE(frame, nullptr);
        // The frame may hold the form directly or a scrolling widget with the form inside it, so
        // both arrangements are tried.
        auto* form = qobject_cast<FormView*>(
            frame->widget()->inherits("FormView")
                ? frame->widget()
                : frame->widget()->findChild<FormView*>(QString(), Qt::FindChildrenRecursively));
        ASSERT_NE(form, nullptr);
        const QSize laidOut = form->size();

        frame->resize(frame->size() / 2);
        app_test::Pump();
        EXPECT_EQ(form->size(), laidOut) << "the form keeps its laid-out size";
        const std::vector<QWidget*> controls = VisibleControls(*form);
        ASSERT_GT(controls.size(), 3U);
        for (std::size_t i = 0; i < controls.size(); ++i) {
            // Both rectangles are in the form's coordinates, so the scroll position makes no
            // difference and controls outside the visible part are compared too.
            const QRect first(controls[i]->mapTo(form, QPoint(0, 0)), controls[i]->size());
            for (std::size_t j = i + 1; j < controls.size(); ++j) {
                const QRect second(controls[j]->mapTo(form, QPoint(0, 0)), controls[j]->size());
                EXPECT_FALSE(first.intersects(second))
                    << controls[i]->metaObject()->className() << " "
                    << controls[i]->objectName().toStdString() << " at " << Text(first) << " and "
                    << controls[j]->metaObject()->className() << " at " << Text(second);
            }
        }
        const auto* scroller = qobject_cast<QAbstractScrollArea*>(frame->widget());
        ASSERT_NE(scroller, nullptr) << "the form has no scroll bars";
        EXPECT_TRUE(scroller->horizontalScrollBar()->isVisible());
        EXPECT_TRUE(scroller->verticalScrollBar()->isVisible());
        frame->close();
        app_test::Pump();
    }
}

// ---- Arranging the frames

// Every open frame, bottom first.
QList<QMdiSubWindow*> StackedFrames(const QMdiArea& client) {
    return client.subWindowList(QMdiArea::StackingOrder);
}

// After Cascade every frame's title bar shows whole, whichever screen was on top before, and
// every frame lies inside the work area: a covered screen is a click on its title away.
TEST_F(ScreenFramesTest, CascadeShowsEveryTitleBarInsideTheWorkArea) {
    for (const QSize size : {QSize(1600, 1000), QSize(1024, 768)}) {
        SizeFrame(size.width(), size.height());
        // Channel Information is asked for twice and must give two frames, since at least six are
        // required below. The second one also ends up on top, so the cascade does not start from
        // the order of first opening.
        for (const int command : {cmd::kZoneInformation, cmd::kEncryption, cmd::kKeyAssignment,
                                  cmd::kOptionalFeatures, cmd::kNxdn, cmd::kZoneInformation}) {
            Frame().RouteCommand(command);
            app_test::Pump();
        }
        Frame().RouteCommand(cmd::kWindowCascade);
        app_test::Pump();
        const QList<QMdiSubWindow*> frames = StackedFrames(*Frame().Client());
        ASSERT_GE(frames.size(), 6);
        for (qsizetype one = 0; one < frames.size(); ++one) {
            const QRect place = frames[one]->geometry();
            const std::string name = frames[one]->windowTitle().toStdString();
            EXPECT_TRUE(WorkArea().contains(place)) << name << " at " << Text(place);
            // The frame's top content margin serves as the height of its title bar, across the
            // full width of the frame.
            const QRect title(place.topLeft(),
                              QSize(place.width(), frames[one]->contentsMargins().top()));
            QRegion shown(title);
            // Later entries in stacking order lie higher, so only those can cover this title. For
            // a title 30 pixels high at the top of the area, a higher frame that starts at row 30
            // takes nothing away, while one that starts at row 20 takes ten rows and the
            // comparison fails.
            for (qsizetype above = one + 1; above < frames.size(); ++above) {
                shown -= frames[above]->geometry();
            }
            EXPECT_EQ(shown, QRegion(title)) << size.width() << ": the title bar of " << name
                                             << " at " << Text(place) << " is covered";
        }
        CloseAll();
    }
}

// The Window menu lists the open screens, numbered, the active one checked; choosing one
// brings it forward.
TEST_F(ScreenFramesTest, TheWindowMenuListsTheOpenScreensAndBringsOneForward) {
    SizeFrame(1024, 768);
    std::vector<QMdiSubWindow*> opened;
    for (const int command : {cmd::kZoneInformation, cmd::kEncryption, cmd::kOptionalFeatures}) {
        Frame().RouteCommand(command);
        app_test::Pump();
        // The frame just opened is the active one, so this records the frames in the order in
        // which the menu is expected to number them.
        opened.push_back(Frame().Client()->activeSubWindow());
    }
    QMenu* menu = nullptr;
    // The menu is found through its Cascade action. The action may be attached to other objects as
    // well, such as a toolbar, so the first holder that is a QMenu is kept.
    for (QObject* holder : Frame().CommandAction(cmd::kWindowCascade)->associatedObjects()) {
        menu = menu != nullptr ? menu : qobject_cast<QMenu*>(holder);
    }
    ASSERT_NE(menu, nullptr);
    // Opened twice: the list is made afresh, not added to.
    for (int time = 0; time < 2; ++time) {
        // Unlike exec(), popup() returns at once, so the test can hide the menu again. Showing it
        // emits aboutToShow, the usual moment for a menu to fill itself.
        menu->popup(Frame().mapToGlobal(QPoint(0, 0)));
        app_test::Pump();
        menu->hide();
        app_test::Pump();
    }
    std::vector<QAction*> entries;
    // Checkable entries are taken to be the list of screens. The count below fails if the list was
    // added to on the second showing, or if the menu has another checkable entry.
    for (QAction* action : menu->actions()) {
        if (action->isCheckable()) {
            entries.push_back(action);
        }
    }
    ASSERT_EQ(entries.size(), opened.size());
    for (std::size_t index = 0; index < entries.size(); ++index) {
        // The first entry reads "&1 " followed by its window title, where the ampersand makes the
        // digit the access key. Of three screens only index 2, the last opened, may be checked.
        EXPECT_EQ(entries[index]->text(),
                  QStringLiteral("&%1 %2").arg(index + 1).arg(opened[index]->windowTitle()));
        EXPECT_EQ(entries[index]->isChecked(), index + 1 == opened.size()) << index;
    }
    entries[0]->trigger();
    app_test::Pump();
    EXPECT_EQ(Frame().Client()->activeSubWindow(), opened[0]);
    EXPECT_EQ(StackedFrames(*Frame().Client()).back(), opened[0]);
}

// Tile cuts Simple Operation's fixed frame to its tile; the next arrangement or fit gives it its
// own least size again, so it cannot be dragged smaller than its buttons.
TEST_F(ScreenFramesTest, AFrameCutByTileGetsItsOwnMinimumBackAfterCascadeOrAFit) {
    SizeFrame(1024, 768);
    auto* launcher = OpenScreensWithSimpleOperation();
    ASSERT_NE(launcher, nullptr);
    QMdiSubWindow* frame = FormView::FrameOf(launcher);
    // Read before the first tiling, because tiling lowers the minimum and this value is what both
    // arrangements must restore.
    const QSize own = frame->minimumSize();

    const std::vector<std::pair<const char*, std::function<void()>>> arrangements{
        {"Cascade", [this] { Frame().RouteCommand(cmd::kWindowCascade); }},
        {"a fit", [launcher] { CFrameFit::FitNow(*launcher); }}};
    // Each round tiles again first, so the second arrangement also starts from a cut frame and not
    // from the one the first has restored.
    for (const auto& [name, arrange] : arrangements) {
        Frame().RouteCommand(cmd::kWindowTileVertical);
        app_test::Pump();
        ASSERT_LT(frame->width(), own.width()) << "the tile does not cut the frame";
        arrange();
        app_test::Pump();
        EXPECT_EQ(frame->minimumSize(), own) << name;
        EXPECT_EQ(frame->size(), own) << name;
    }
}

// A frame cut in one direction scrolls in that one only: it takes the room of the bar that then
// shows across the other, where the work area has it. One cut both ways scrolls both ways.
TEST_F(ScreenFramesTest, AFrameCutInOneDirectionShowsOneScrollBar) {
    int cutInHeightOnly = 0;
    for (const QSize size : {QSize(1600, 420), QSize(360, 1200), QSize(360, 420)}) {
        SizeFrame(size.width(), size.height());
        for (const Screen& screen : OfferedScreens()) {
            SCOPED_TRACE(std::string(screen.name) + " in " + std::to_string(size.width()) + "x" +
                         std::to_string(size.height()));
            FormView* view = screen.open();
            ASSERT_NE(view, nullptr);
            QMdiSubWindow* frame = FormView::FrameOf(view);
            const auto* scroller = qobject_cast<QAbstractScrollArea*>(frame->widget());
            ASSERT_NE(scroller, nullptr);
            app_test::Pump();  // a screen that fits itself again once it shows
            // Read only after the pump above, since a screen may still refit itself when shown. It
            // is the size the whole frame would like, borders included, and so can be compared
            // directly with the work area.
            const QSize whole = frame->sizeHint();
            const QSize room = WorkArea().size();
            const QSize bars(scroller->verticalScrollBar()->sizeHint().width(),
                             scroller->horizontalScrollBar()->sizeHint().height());
            const bool heightCut = whole.height() > room.height();
            const bool widthCut = whole.width() > room.width();
            // A bar needed in one direction takes room from the other and can force a second bar.
            // Say the frame wants 500x400 and bars are 17 thick. In a room of 600x300 only the
            // height is cut, and 517 still fits across, so one bar shows. In a room of 505x300 the
            // 517 no longer fits, so both show.
            const bool across =
                widthCut || (heightCut && whole.width() + bars.width() > room.width());
            const bool upAndDown =
                heightCut || (widthCut && whole.height() + bars.height() > room.height());
            cutInHeightOnly += heightCut && !across ? 1 : 0;
            EXPECT_TRUE(WorkArea().contains(frame->geometry())) << Text(frame->geometry());
            EXPECT_EQ(scroller->horizontalScrollBar()->isVisible(), across);
            EXPECT_EQ(scroller->verticalScrollBar()->isVisible(), upAndDown);
            CloseAll();
        }
    }
    // Makes sure that at least one screen really met the one-bar case. If each were cut both ways
    // or not at all, the checks above would pass without testing it.
    EXPECT_GT(cutInHeightOnly, 0);
}

}  // namespace
