#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <ostream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "OfferedEditors.h"
#include "core/Common.h"
#include "platform/ProcessObjects.h"
#include "platform/QtFileDialogPresenter.h"
#include "rules/signalling/DFCViewPages.h"
#include "rules/signalling/DFCViewRules.h"
#include "rules/zones/ChEditViewRules.h"
#include "support/GridMouse.h"
#include "support/ScriptedFileDialogPresenter.h"
#include "support/TestInputMethod.h"
#include "support/TestObjects.h"
#include "support/VirtualClock.h"
#include "ui/MyFlexGrid.h"
#include "views/signalling/DFCView.h"
#include "views/zones/ChEditView.h"
#include "views/zones/ZnInfoView.h"

// A Japanese input method works only in the name fields. Every other field, cell editor and
// picker tells the platform that none works there, so that a digit typed with the input method on
// arrives as the digit key, not as a full-width digit its field refuses. In a name field, text the
// input method commits replaces the selection only with the characters the field takes: when it
// takes none, or the composition is cancelled, the field holds what it held before. A composition
// still open when the field loses the focus ends there and then, so the name is the one composed,
// and nothing of it reaches another field, nor the same field again, whenever the input method's
// own commit of it arrives.

namespace {

using app_test::OfferedEditor;
using app_test::OfferedEditorTest;

// The name fields, where the input method works.
const std::set<std::string_view> kNameFields{
    "ChannelInformationName",
    "ChannelEditName",
    "NxdnOwnUnitName",
    "NxdnUnitName",
    "NxdnGroupName",
    "EncryptionKeyName",
    "OptionalFeaturesPowerOnText",
};

// NXDN's Unit ID list: the Fixed ID cell of the first row.
OfferedEditor NxdnUnitFixedIdCell() {
    return {"NxdnUnitFixedId",
            [](OfferedEditorTest& test) -> QWidget* {
                auto* view = test.Show<CDFCView>(cmd::kNxdn);
                if (view == nullptr) {
                    return nullptr;
                }
                OfferedEditorTest::ShowTab(*view, CDFCViewPages::kUnitPage);
                return OfferedEditorTest::OpenCell(*view, *view->Grid(CDFCView::kUnitGrid), 1,
                                                   CDFCViewRules::kIdColumn);
            },
            QStringLiteral("5")};
}

std::vector<OfferedEditor> EveryKindOfEditor() {
    std::vector<OfferedEditor> editors = app_test::StoringEditors();
    editors.push_back(app_test::PowerOnTextField());
    editors.push_back(NxdnUnitFixedIdCell());
    return editors;
}

OfferedEditor EditorNamed(std::string_view name) {
    const std::vector<OfferedEditor> editors = EveryKindOfEditor();
    const auto found = std::find_if(editors.begin(), editors.end(),
                                    [name](const OfferedEditor& e) { return e.what == name; });
    return found != editors.end() ? *found : OfferedEditor{};
}

// What the platform's input context learns when it asks the object with the focus whether an
// input method works there.
bool InputMethodWorksAtTheFocus() {
    QObject* focus = QGuiApplication::focusObject();
    if (focus == nullptr) {
        ADD_FAILURE() << "nothing has the focus";
        return false;
    }
    QInputMethodQueryEvent query(Qt::ImEnabled);
    QCoreApplication::sendEvent(focus, &query);
    return query.value(Qt::ImEnabled).toBool();
}

class InputMethodFieldsTest : public OfferedEditorTest,
                              public testing::WithParamInterface<OfferedEditor> {};

TEST_P(InputMethodFieldsTest, TheInputMethodWorksInTheNameFieldsOnly) {
    const OfferedEditor& editor = GetParam();
    editor_ = editor.open(*this);
    app_test::Pump();
    ASSERT_FALSE(editor_.isNull()) << "no editor opened";
    ASSERT_EQ(QApplication::focusWidget(), editor_.data());
    EXPECT_EQ(InputMethodWorksAtTheFocus(), kNameFields.contains(editor.what));
}

INSTANTIATE_TEST_SUITE_P(EachEditor, InputMethodFieldsTest, testing::ValuesIn(EveryKindOfEditor()),
                         [](const testing::TestParamInfo<OfferedEditor>& row) {
                             std::ostringstream name;
                             PrintTo(row.param, &name);
                             return name.str();
                         });

// What the input method does in a name field: the text it shows while composing, then what it
// commits (nothing for a composition cancelled with Escape).
struct Composition {
    const char* what;
    const char* preedit;
    const char* committed;
    // The field's text after the commit, and whether the whole of it is selected.
    const char* after;
    bool selected;
};

const char* const kNameHeld = "Ａｂ";

const Composition kCompositions[] = {
    {"half-width kana, refused", "かな", "ｶﾅ", kNameHeld, true},
    {"cancelled", "かな", "", kNameHeld, true},
    {"only the full-width kana taken", "かな", "ｶナ", "ナ", false},
};

class ComposedNameTest : public OfferedEditorTest {
protected:
    void Open(std::string_view name) {
        const OfferedEditor editor = EditorNamed(name);
        ASSERT_TRUE(editor.open) << "no such editor";
        editor_ = editor.open(*this);
        app_test::Pump();
        ASSERT_FALSE(editor_.isNull()) << "no editor opened";
        ASSERT_NE(Edit(), nullptr);
    }

    // Enter stores what the editor holds.
    static void Leave() {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        app_test::Pump();
    }

    static void SendToFocus(QInputMethodEvent& event) {
        QApplication::sendEvent(QApplication::focusWidget(), &event);
        app_test::Pump();
    }
};

TEST_F(ComposedNameTest, CommittedTextTheNameRefusesLeavesItAsItWas) {
    for (const char* field : {"ChannelInformationName", "ChannelEditName", "NxdnOwnUnitName"}) {
        for (const Composition& c : kCompositions) {
            SCOPED_TRACE(std::string(field) + ": " + c.what);
            // The name holds Ａｂ, stored and saved.
            ASSERT_NO_FATAL_FAILURE(Open(field));
            Edit()->selectAll();
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Ab"));
            ASSERT_EQ(Edit()->text(), QString::fromUtf8(kNameHeld));
            Leave();
            const QByteArray savedBefore = SaveAs(QStringLiteral("before.dat"));
            ASSERT_FALSE(savedBefore.isEmpty());

            // Clicked into, the name selected, composed over.
            ASSERT_NO_FATAL_FAILURE(Open(field));
            ASSERT_EQ(Edit()->selectedText(), QString::fromUtf8(kNameHeld));
            QInputMethodEvent composing(QString::fromUtf8(c.preedit), {});
            SendToFocus(composing);
            QInputMethodEvent committing;
            committing.setCommitString(QString::fromUtf8(c.committed));
            SendToFocus(committing);
            EXPECT_EQ(Edit()->text().toStdString(), c.after);
            EXPECT_EQ(Edit()->selectedText() == Edit()->text(), c.selected);
            Leave();
            if (std::string_view(c.after) == kNameHeld) {
                EXPECT_TRUE(SaveAs(QStringLiteral("after.dat")) == savedBefore)
                    << "the file saved differs from the one saved before";
            }
        }
    }
}

// Ｃｄ typed over a name Ａｂ, the whole of it selected with Shift+Home, then a composition
// begun and cancelled: the name typed stays, as the user's edit (so leaving the field stores it),
// and the edit's undo still goes back to the name before it.
TEST_F(ComposedNameTest, ACancelledCompositionLeavesTheNameTypedWithItsUndo) {
    const auto typeOverTheName = [this](const QString& typed) {
        ASSERT_NO_FATAL_FAILURE(Open("ChannelEditName"));
        QTest::keyClicks(QApplication::focusWidget(), typed);
    };
    const auto tab = [] {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        app_test::Pump();
    };
    ASSERT_NO_FATAL_FAILURE(typeOverTheName(QStringLiteral("Cd")));
    tab();
    const QByteArray typedStored = SaveAs(QStringLiteral("typed.dat"));
    ASSERT_NO_FATAL_FAILURE(typeOverTheName(QStringLiteral("Ab")));
    tab();
    const QByteArray oldStored = SaveAs(QStringLiteral("old.dat"));
    ASSERT_FALSE(typedStored.isEmpty());
    ASSERT_NE(typedStored, oldStored);

    ASSERT_NO_FATAL_FAILURE(typeOverTheName(QStringLiteral("Cd")));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Home, Qt::ShiftModifier);
    TestInputMethod inputMethod;
    inputMethod.Compose(QStringLiteral("かな"));
    app_test::Pump();
    inputMethod.PressEscape();
    app_test::Pump();
    EXPECT_EQ(Edit()->text(), QStringLiteral("Ｃｄ"));
    EXPECT_EQ(Edit()->selectedText(), QStringLiteral("Ｃｄ"));

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Edit()->text(), QStringLiteral("Ａｂ")) << "Ctrl+Z did not give the name before";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z,
                    Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_EQ(Edit()->text(), QStringLiteral("Ｃｄ"));
    tab();
    EXPECT_TRUE(SaveAs(QStringLiteral("after.dat")) == typedStored)
        << "the name typed was not stored";
}

// How the user leaves a name while composing: a menu key (Alt+F, then Save As chosen from the
// menu), a command's key (Ctrl+S), or Tab to the next field (then Save As).
enum class LeftBy { kMenuKey, kCommandKey, kTab };

struct LeftOpen {
    // NXDN's Own Unit ID Name (a form's field) or Channel Information's CH Name (a grid cell).
    const char* field;
    LeftBy way;
};

void PrintTo(const LeftOpen& row, std::ostream* out) {
    constexpr const char* kWays[] = {"MenuKey", "CommandKey", "Tab"};
    *out << row.field << "LeftBy" << kWays[static_cast<int>(row.way)];
}

class CompositionLeftOpenTest : public ComposedNameTest,
                                public testing::WithParamInterface<LeftOpen> {
protected:
    static QString Composed() { return QStringLiteral("かわ"); }
    // The file the name before is saved into, which Ctrl+S saves again.
    static QString NameBeforeFile() { return QStringLiteral("before.dat"); }

    // The field opened as a click opens it, its name selected; with End pressed, the caret after
    // the name instead.
    void OpenAt(bool overTheName) {
        ASSERT_NO_FATAL_FAILURE(Open(GetParam().field));
        if (!overTheName) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        }
    }

    // The name Ａｂ typed and stored: the file saved.
    QByteArray StoreTheNameBefore() {
        EXPECT_NO_FATAL_FAILURE(Open(GetParam().field));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Ab"));
        Leave();
        return SaveAs(NameBeforeFile());
    }

    // The composition committed over the name Ａｂ or after it, and stored: the file saved.
    QByteArray StoreComposed(bool overTheName, TestInputMethod& inputMethod) {
        StoreTheNameBefore();
        EXPECT_NO_FATAL_FAILURE(OpenAt(overTheName));
        inputMethod.Compose(Composed());
        inputMethod.PressEnter();
        Leave();
        return SaveAs(QStringLiteral("composed.dat"));
    }

    static QByteArray Read(const QString& path) {
        QFile saved(path);
        return saved.open(QIODevice::ReadOnly) ? saved.readAll() : QByteArray();
    }

    // Leaves the field with the composition open and saves; the file saved.
    QByteArray LeaveAndSave(LeftBy way) {
        QWidget* field = QApplication::focusWidget();
        switch (way) {
            case LeftBy::kMenuKey: {
                QTest::keyClick(field, Qt::Key_F, Qt::AltModifier);
                app_test::Pump();
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                if (menu == nullptr) {
                    ADD_FAILURE() << "Alt+F opened no menu";
                    return {};
                }
                QAction* saveAs = frame_->CommandAction(cmd::kFileSaveAs);
                test_objects::FileDialogs().AnswerNext(folder_ + QStringLiteral("left.dat"));
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(saveAs).center());
                app_test::Pump();
                return Read(folder_ + QStringLiteral("left.dat"));
            }
            case LeftBy::kCommandKey:
                QTest::keyClick(field, Qt::Key_S, Qt::ControlModifier);
                app_test::Pump();
                return Read(folder_ + NameBeforeFile());
            case LeftBy::kTab:
                QTest::keyClick(field, Qt::Key_Tab);
                app_test::Pump();
                return SaveAs(QStringLiteral("left.dat"));
        }
        return {};
    }

    // The next name the user goes to: channel 9's CH Name, its editor open.
    void OpenTheNextName() {
        constexpr int kChannelNineRow = 9;
        constexpr int kNameColumn = 5;
        auto* view = Show<CZnInfoView>(cmd::kZoneInformation);
        ASSERT_NE(view, nullptr);
        editor_ = OpenCell(*view, *view->CurrentGrid(), kChannelNineRow, kNameColumn);
        app_test::Pump();
        ASSERT_FALSE(editor_.isNull()) << "no editor opened";
    }
};

TEST_P(CompositionLeftOpenTest, TheNameIsTheOneComposedAndGoesNowhereElse) {
    TestInputMethod inputMethod;
    for (const bool overTheName : {true, false}) {
        SCOPED_TRACE(overTheName ? "composed over the name" : "composed after the name");
        const QByteArray savedComposed = StoreComposed(overTheName, inputMethod);
        const QByteArray savedBefore = StoreTheNameBefore();
        ASSERT_FALSE(savedBefore.isEmpty());
        ASSERT_NE(savedBefore, savedComposed);

        // A composition begun, and the field left with it open.
        ASSERT_NO_FATAL_FAILURE(OpenAt(overTheName));
        inputMethod.Compose(Composed());
        app_test::Pump();
        const QByteArray saved = LeaveAndSave(GetParam().way);
        EXPECT_TRUE(saved == savedComposed) << "the name saved is not the one composed";

        // The user's Enter in the next name commits nothing there.
        ASSERT_NO_FATAL_FAILURE(OpenTheNextName());
        const QString nextName = Edit()->text();
        inputMethod.PressEnter();
        app_test::Pump();
        EXPECT_EQ(Edit()->text(), nextName);
        Leave();
        EXPECT_TRUE(SaveAs(QStringLiteral("next.dat")) == saved)
            << "the composition reached the next name";
    }
}

INSTANTIATE_TEST_SUITE_P(FormAndGrid, CompositionLeftOpenTest,
                         testing::Values(LeftOpen{"NxdnOwnUnitName", LeftBy::kMenuKey},
                                         LeftOpen{"NxdnOwnUnitName", LeftBy::kCommandKey},
                                         LeftOpen{"NxdnOwnUnitName", LeftBy::kTab},
                                         LeftOpen{"ChannelInformationName", LeftBy::kMenuKey},
                                         LeftOpen{"ChannelInformationName", LeftBy::kCommandKey},
                                         LeftOpen{"ChannelInformationName", LeftBy::kTab}),
                         [](const testing::TestParamInfo<LeftOpen>& row) {
                             std::ostringstream name;
                             PrintTo(row.param, &name);
                             return name.str();
                         });

// Where the user clicks: a CH Name cell of Channel Information (channels 3, 4, 5 and 7), NXDN's Own
// Unit ID Name, Channel Edit's CH Name, or the File menu (then its Save As).
enum class Place {
    kChannel3,
    kChannel4,
    kChannel5,
    kChannel7,
    kOwnUnitName,
    kChannelEditName,
    kFileMenu
};

struct LeftAndClicked {
    Place left;
    Place clicked;
};

void PrintTo(Place place, std::ostream* out) {
    constexpr const char* kPlaces[] = {"Channel3",    "Channel4",        "Channel5", "Channel7",
                                       "OwnUnitName", "ChannelEditName", "FileMenu"};
    *out << kPlaces[static_cast<int>(place)];
}

void PrintTo(const LeftAndClicked& row, std::ostream* out) {
    PrintTo(row.left, out);
    *out << "To";
    PrintTo(row.clicked, out);
}

// Channel Information, NXDN and Channel Edit are open, and the user clicks from one name to another
// (or on the File menu) while composing.
class ClickedNamesTest : public ComposedNameTest {
protected:
    void SetUp() override {
        ComposedNameTest::SetUp();
        channels_ = Show<CZnInfoView>(cmd::kZoneInformation);
        nxdn_ = Show<CDFCView>(cmd::kNxdn);
        channelEdit_ = Show<CChEditView>(cmd::kChannelEdit);
        ASSERT_TRUE(channels_ != nullptr && nxdn_ != nullptr && channelEdit_ != nullptr);
    }

    static QString Word() { return QStringLiteral("うみ"); }

    // The name field clicked, its editor open with the focus.
    void ClickInto(Place place) {
        constexpr int kNameColumn = 5;
        constexpr int kOwnUnitName = 1401;
        constexpr int kChannelRows[] = {3, 4, 5, 7};
        QWidget* field = nullptr;
        switch (place) {
            case Place::kChannel3:
            case Place::kChannel4:
            case Place::kChannel5:
            case Place::kChannel7:
                grid_mouse::ClickCell(*channels_->CurrentGrid(),
                                      kChannelRows[static_cast<int>(place)], kNameColumn);
                break;
            case Place::kOwnUnitName:
                field = nxdn_->GetDlgItem(kOwnUnitName);
                break;
            case Place::kChannelEditName:
                // Channel Edit shows channel 5, which no cell of the table is clicked on.
                channels_->CurrentGrid()->SetCurRow(
                    kChannelRows[static_cast<int>(Place::kChannel5)]);
                app_test::Pump();
                field = channelEdit_->GetDlgItem(
                    CChEditViewRules::kItemRows[CChEditViewRules::kNameItem].inputId);
                break;
            case Place::kFileMenu:
                FAIL() << "the File menu is no field";
        }
        if (field != nullptr) {
            QTest::mouseClick(field, Qt::LeftButton);
        }
        app_test::Pump();
        editor_ = QApplication::focusWidget();
        ASSERT_NE(Edit(), nullptr) << "the click opened no name";
    }

    // File > Save As, the file stamped with the time of the first save: the time that passes
    // after the click changes nothing else in it.
    QByteArray SaveAtTheTimeOfTheFirst(const QString& name) {
        SetTheTimeOfTheFirstSave();
        return SaveAs(name);
    }

    void SetTheTimeOfTheFirstSave() {
        if (!firstSave_.isValid()) {
            firstSave_ = CCommon::GetLocalTime();
        }
        test_objects::Clock().SetLocalTime(firstSave_);
    }

    CZnInfoView* channels_ = nullptr;
    CDFCView* nxdn_ = nullptr;
    CChEditView* channelEdit_ = nullptr;

private:
    QDateTime firstSave_;
};

// An input method that, asked to commit or to drop a composition as the focus leaves its field,
// commits it itself a moment later, to whatever has the focus by then, as ibus with mozc does.
class LateCommitTest : public ClickedNamesTest,
                       public testing::WithParamInterface<LeftAndClicked> {};

// How the input method commits later, and how long after the field asked: mozc's repeat was seen
// up to 0.8 s after the click, later still while the program is busy.
struct LateCommit {
    const char* what;
    TestInputMethod::Answer answer;
    std::chrono::milliseconds after;
};

const LateCommit kLateCommits[] = {
    {"committed later only", TestInputMethod::Answer::kCommitsItLater, {}},
    {"committed at once and again later", TestInputMethod::Answer::kCommitsItNowAndAgainLater, {}},
    {"committed at once and again a second later",
     TestInputMethod::Answer::kCommitsItNowAndAgainLater, std::chrono::seconds(1)},
};

TEST_P(LateCommitTest, TheWordIsStoredOnceInTheFieldItWasTypedIn) {
    const LeftAndClicked& row = GetParam();
    const bool clicksAField = row.clicked != Place::kFileMenu;
    for (const LateCommit& late : kLateCommits) {
        // A file saved later is stamped otherwise: the repeat that comes a second late is tried
        // where the user clicks a field, the File menu's Save As answering at once here.
        if (!clicksAField && late.after > std::chrono::milliseconds::zero()) {
            continue;
        }
        SCOPED_TRACE(late.what);
        TestInputMethod inputMethod(late.answer, late.after);
        if (clicksAField) {
            // The field clicked holds a name of its own.
            ASSERT_NO_FATAL_FAILURE(ClickInto(row.clicked));
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Ab"));
            Leave();
        }
        // The word composed in the field left and committed there with Enter: the data as it
        // should be afterwards.
        ASSERT_NO_FATAL_FAILURE(ClickInto(row.left));
        inputMethod.Compose(Word());
        inputMethod.PressEnter();
        Leave();
        const QByteArray expected = SaveAtTheTimeOfTheFirst(QStringLiteral("expected.dat"));
        ASSERT_FALSE(expected.isEmpty());

        // The word composed there again, and the composition left open by a click on the other
        // field, which is then left with Enter, or on the File menu and its Save As.
        ASSERT_NO_FATAL_FAILURE(ClickInto(row.left));
        inputMethod.Compose(Word());
        app_test::Pump();
        if (clicksAField) {
            ASSERT_NO_FATAL_FAILURE(ClickInto(row.clicked));
            EXPECT_EQ(Edit()->text(), QStringLiteral("Ａｂ")) << "the field clicked lost its name";
            Leave();
        }
        EXPECT_TRUE(SaveAtTheTimeOfTheFirst(QStringLiteral("left.dat")) == expected)
            << "the word is not stored once in the field it was typed in, and there only";

        // The user's own composition in the field clicked goes in, the same word too.
        if (clicksAField) {
            ASSERT_NO_FATAL_FAILURE(ClickInto(row.clicked));
            inputMethod.Compose(Word());
            inputMethod.PressEnter();
            EXPECT_EQ(Edit()->text(), Word());
            Leave();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(ClickedAway, LateCommitTest,
                         testing::Values(LeftAndClicked{Place::kChannel7, Place::kChannel3},
                                         LeftAndClicked{Place::kChannel7, Place::kOwnUnitName},
                                         LeftAndClicked{Place::kOwnUnitName, Place::kChannel4},
                                         LeftAndClicked{Place::kChannelEditName, Place::kChannel3},
                                         LeftAndClicked{Place::kChannel5, Place::kFileMenu}),
                         [](const testing::TestParamInfo<LeftAndClicked>& row) {
                             std::ostringstream name;
                             PrintTo(row.param, &name);
                             return name.str();
                         });

// Does what it is given once, as soon as a file chooser shows, in the chooser's own event loop.
// A box still open after a generous while is closed with a failure, so that the test never waits
// in one for ever.
class WhenTheChooserShows final : public QObject {
public:
    using Action = std::function<void(QFileDialog& chooser, QLineEdit& name)>;

    explicit WhenTheChooserShows(Action action) : action_(std::move(action)) {
        QCoreApplication::instance()->installEventFilter(this);
        constexpr std::chrono::seconds kGenerousWhile(60);
        QTimer::singleShot(kGenerousWhile, this, [] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                if (auto* box = qobject_cast<QDialog*>(window);
                    box != nullptr && box->isVisible()) {
                    ADD_FAILURE() << "a box was still open: " << box->windowTitle().toStdString();
                    box->reject();
                }
            }
        });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* chooser = qobject_cast<QFileDialog*>(watched);
        if (event->type() != QEvent::Show || !action_ || chooser == nullptr) {
            return false;
        }
        QMetaObject::invokeMethod(
            this,
            [action = std::exchange(action_, Action()), chooser = QPointer(chooser)] {
                auto* name = chooser != nullptr
                                 ? chooser->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))
                                 : nullptr;
                if (name == nullptr) {
                    ADD_FAILURE() << "the chooser has no file name";
                    return;
                }
                action(*chooser, *name);
            },
            Qt::QueuedConnection);
        return false;
    }

private:
    Action action_;
};

// What the input method commits after the click, with no composition shown: the text the
// composition ended by the click showed, as its clipboard list commits a word the user picks, or
// its Wide Latin mode a digit typed again.
struct CommitAfterTheClick {
    const char* name;
    TestInputMethod::Answer answer;
    const char* committed;
    // How long after the click.
    std::chrono::milliseconds after;
};

void PrintTo(const CommitAfterTheClick& commit, std::ostream* out) {
    *out << commit.name;
}

// Two keys to pick from a list, or a digit typed again: a moment after the click. ibus with mozc
// sends its own commit of the composition within that moment; a word picked long after it is the
// user's all the same.
const CommitAfterTheClick kCommitsAfterTheClick[] = {
    // The composition kept when asked.
    {"WordPickedAfterAKeptComposition", TestInputMethod::Answer::kKeepsTheComposition, "かわ",
     std::chrono::seconds(2)},
    // Committed at once when asked, as fcitx5 does.
    {"WordPickedAfterACommitAtOnce", TestInputMethod::Answer::kCommitsItAtOnce, "かわ",
     std::chrono::seconds(2)},
    // As ibus with anthy in its Wide Latin mode.
    {"WideLatinDigitTypedAgain", TestInputMethod::Answer::kCommitsItAtOnce, "１",
     std::chrono::seconds(2)},
    {"WordPickedLongAfterTheRepeatOfMozc", TestInputMethod::Answer::kCommitsItNowAndAgainLater,
     "かわ", std::chrono::seconds(20)},
    {"WordPickedLongAfterALateCommit", TestInputMethod::Answer::kCommitsItLater, "かわ",
     std::chrono::seconds(20)},
};

// A composition ended by a click elsewhere, then the same text committed by the user with no
// composition shown: it reaches the field clicked, a name or the Save As box's file name.
class CommitAfterTheClickTest
    : public ClickedNamesTest,
      public testing::WithParamInterface<std::tuple<LeftAndClicked, CommitAfterTheClick>> {
protected:
    // The name typed into the field and stored.
    void StoreTyped(Place place, const QString& typed) {
        ASSERT_NO_FATAL_FAILURE(ClickInto(place));
        QTest::keyClicks(QApplication::focusWidget(), typed);
        Leave();
    }

    // Composed in the field, committed with Enter, and stored.
    void StoreComposed(Place place, TestInputMethod& inputMethod, const QString& composed) {
        ASSERT_NO_FATAL_FAILURE(ClickInto(place));
        inputMethod.Compose(composed);
        inputMethod.PressEnter();
        Leave();
    }

    // File > Save As with Qt's own chooser, in which, once the time has passed, the text is
    // committed over the name it offers, then Save pressed. The file saved under that name.
    QByteArray SaveAsWithTheCommitInTheChooser(TestInputMethod& inputMethod,
                                               const CommitAfterTheClick& commit) {
        ProcessObjects::Current().SetFileDialogPresenter(std::make_unique<QtFileDialogPresenter>());
        const QString committed = QString::fromUtf8(commit.committed);
        const WhenTheChooserShows inTheChooser([this, &inputMethod, &commit, committed](
                                                   QFileDialog& chooser, QLineEdit& name) {
            // The user clicks into the name, the chooser's window in front.
            chooser.activateWindow();
            name.setFocus(Qt::MouseFocusReason);
            if (!QTest::qWaitFor([&name] { return QApplication::focusWidget() == &name; })) {
                ADD_FAILURE() << "the chooser's file name did not take the focus";
                chooser.reject();
                return;
            }
            name.selectAll();
            test_objects::Clock().Advance(commit.after);
            inputMethod.CommitWithoutComposing(committed);
            app_test::Pump();
            SetTheTimeOfTheFirstSave();
            // A question before replacing a file means the chooser kept a name of its own,
            // which exists: No.
            QTimer::singleShot(0, [] {
                if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                    ADD_FAILURE() << "the chooser asked to replace a file the user had not named";
                    box->button(QMessageBox::No)->click();
                }
            });
            // Save, as its button would: QFileDialog hides accept() behind QDialog's.
            static_cast<QDialog&>(chooser).accept();
            if (chooser.isVisible()) {
                ADD_FAILURE() << "the chooser took no name: " << name.text().toStdString();
                chooser.reject();
            }
        });
        ChooseFromMenu(cmd::kFileSaveAs);
        QFile saved(folder_ + committed + QStringLiteral(".dat"));
        return saved.open(QIODevice::ReadOnly) ? saved.readAll() : QByteArray();
    }
};

TEST_P(CommitAfterTheClickTest, TheSameTextCommittedAfterTheClickReachesTheFieldClicked) {
    const auto& [row, commit] = GetParam();
    const bool clicksAField = row.clicked != Place::kFileMenu;
    TestInputMethod inputMethod(commit.answer);
    const QString text = QString::fromUtf8(commit.committed);
    // The data as it should be afterwards: the text in both fields.
    ASSERT_NO_FATAL_FAILURE(StoreComposed(row.left, inputMethod, text));
    if (clicksAField) {
        ASSERT_NO_FATAL_FAILURE(StoreComposed(row.clicked, inputMethod, text));
    }
    const QByteArray expected = SaveAtTheTimeOfTheFirst(QStringLiteral("expected.dat"));
    ASSERT_FALSE(expected.isEmpty());
    // Both names back to a name of their own.
    ASSERT_NO_FATAL_FAILURE(StoreTyped(row.left, QStringLiteral("Ab")));
    if (clicksAField) {
        ASSERT_NO_FATAL_FAILURE(StoreTyped(row.clicked, QStringLiteral("Ab")));
    }

    // The text composed, and the composition ended by a click on the other field or the File
    // menu; the same text committed after the click, in the field or in the chooser.
    ASSERT_NO_FATAL_FAILURE(ClickInto(row.left));
    inputMethod.Compose(text);
    app_test::Pump();
    if (!clicksAField) {
        EXPECT_TRUE(SaveAsWithTheCommitInTheChooser(inputMethod, commit) == expected)
            << "the file was not saved under the name committed in the chooser";
        return;
    }
    ASSERT_NO_FATAL_FAILURE(ClickInto(row.clicked));
    test_objects::Clock().Advance(commit.after);
    inputMethod.CommitWithoutComposing(text);
    app_test::Pump();
    EXPECT_EQ(Edit()->text(), text) << "the text committed did not reach the field clicked";
    Leave();
    EXPECT_TRUE(SaveAtTheTimeOfTheFirst(QStringLiteral("committed.dat")) == expected)
        << "the text committed after the click is not stored in the field clicked";
}

INSTANTIATE_TEST_SUITE_P(
    ClickedAway, CommitAfterTheClickTest,
    testing::Combine(testing::Values(LeftAndClicked{Place::kChannel7, Place::kChannel4},
                                     LeftAndClicked{Place::kChannel7, Place::kOwnUnitName},
                                     LeftAndClicked{Place::kOwnUnitName, Place::kChannel3},
                                     LeftAndClicked{Place::kChannel5, Place::kFileMenu}),
                     testing::ValuesIn(kCommitsAfterTheClick)),
    [](const testing::TestParamInfo<std::tuple<LeftAndClicked, CommitAfterTheClick>>& row) {
        std::ostringstream name;
        PrintTo(std::get<0>(row.param), &name);
        name << '_';
        PrintTo(std::get<1>(row.param), &name);
        return name.str();
    });

}  // namespace
