#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QInputMethodQueryEvent>
#include <QKeyEvent>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "platform/AppMessages.h"
#include "platform/FormView.h"
#include "ui/InputChar.h"
#include "ui/InputMethodStandIn.h"
#include "ui/ListInput.h"
#include "ui/ScopedLocale.h"

namespace {

// Sends one key press per character, as the keyboard (or the input method) would.
void Type(QWidget& field, const QString& text) {
    for (qsizetype index = 0; index < text.size();) {
        const qsizetype length = text.at(index).isHighSurrogate() ? 2 : 1;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text.mid(index, length));
        QApplication::sendEvent(&field, &press);
        index += length;
    }
}

void PressKey(QWidget& field, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
              const QString& text = QString()) {
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(&field, &press);
}

struct TypingCase {
    int type;
    QString before;
    int selectionStart;   // -1: caret at the end
    int selectionLength;  // with a selection start
    QString typed;
    QString after;
};

std::ostream& operator<<(std::ostream& out, const TypingCase& c) {
    return out << "type " << c.type << " '" << c.before.toStdString() << "' + '"
               << c.typed.toStdString() << "'";
}

// Puts the text in the field and selects the range, or puts the caret at the end when the
// selection starts at -1.
void SetTextAndSelection(CInputChar& field, const QString& text, int selectionStart,
                         int selectionLength) {
    field.setText(text);
    if (selectionStart >= 0) {
        field.setSelection(selectionStart, selectionLength);
    } else {
        field.end(false);
    }
}

QString TypeInto(CInputChar& field, const TypingCase& c) {
    field.SetInputType(c.type);
    SetTextAndSelection(field, c.before, c.selectionStart, c.selectionLength);
    Type(field, c.typed);
    return field.text();
}

// Every input type with characters it takes and characters it drops, including the
// upper-casing types and the selection-aware rules.
TEST(InputChar, EachTypeKeepsOnlyItsCharacters) {
    const std::vector<TypingCase> cases = {
        {CInputChar::kTypeNone, "12", -1, 0, "a1", "12"},
        {CInputChar::kTypeAny, "", -1, 0, "aZ9!~あ漢ｱ", "aZ9!~あ漢ｱ"},
        {CInputChar::kTypeDigits, "", -1, 0, "1a2.3 ", "123"},
        {CInputChar::kTypeDigits, "", -1, 0, "１", ""},  // a full-width digit
        {CInputChar::kTypeDecimal, "", -1, 0, "1,5", "1.5"},
        {CInputChar::kTypeDecimal, "12.5", -1, 0, ".", "12.5"},
        {CInputChar::kTypeDecimal, "12.5", 2, 2, ".", "12."},
        {CInputChar::kTypeDecimal, "12.5", 0, 2, ".", "12.5"},  // the point is not in the selection
        {CInputChar::kTypeDtmf, "", -1, 0, "0aD*#e", "0AD*#"},
        {CInputChar::kTypeHex, "", -1, 0, "bF9g", "BF9"},
        {CInputChar::kTypeAlphaNumeric, "", -1, 0, "a1_B", "a1B"},
        {CInputChar::kTypeUpperText, "", -1, 0, "ab @_~\\", "AB @_\\"},
        {CInputChar::kTypeSignedDigits, "", -1, 0, "+-1a.", "+-1"},
        {CInputChar::kTypeDigitsDash, "", -1, 0, "+-1", "-1"},
        {CInputChar::kTypeHexNoF, "", -1, 0, "eEfF1", "EE1"},
        {CInputChar::kTypeLowDigitsSign, "", -1, 0, "0569+-", "05+-"},
        {CInputChar::kTypeDigitsOrA, "", -1, 0, "a1", "A"},
        {CInputChar::kTypeDigitsOrA, "A", 0, 1, "1", "1"},
        {CInputChar::kTypeDigitsOrA, "12", -1, 0, "Aa3", "123"},
        {CInputChar::kTypeMessageText, "", -1, 0, " ", ""},
        {CInputChar::kTypeMessageText, "AB", 1, 0, "  ", "A B"},
        {CInputChar::kTypeMessageText, "AB", 0, 2, " ", "AB"},  // wholly selected
        {CInputChar::kTypeMessageText, "", -1, 0, "a.?\"'_;", "A.?\"'"},
        {CInputChar::kTypeFileName, "", -1, 0, "ab*c/?d|<>;,\"eｱ", "abcdeｱ"},
        // The name fields see typed ASCII in its full-width form (the input method's stand-in).
        {CInputChar::kTypeDoubleByte, "", -1, 0, "aあ漢ｱ1", "ａあ漢１"},
        {CInputChar::kTypeDoubleByteOrKana, "", -1, 0, "aｱあ~ ", "ａｱあ～　"},
        {CInputChar::kTypeDoubleByte, "", -1, 0, "\"'", ""},  // the vendor extensions' forms
        {CInputChar::kTypeDigitsOrC, "", -1, 0, "c1", "C"},
        {CInputChar::kTypeDigitsOrC, "C", 0, 1, "7", "7"},
        {CInputChar::kTypeDigitsOrCO, "", -1, 0, "o", "O"},
        {CInputChar::kTypeDigitsOrCO, "12", -1, 0, "oC3", "123"},
        {CInputChar::kTypeDigitsOrCO, "O", -1, 0, "3", "O3"},  // only 'C' blocks digits
        {4, "", -1, 0, "a~あ", "a~"},                          // no filter, single bytes only
        {19, "", -1, 0, "x", "x"},
    };
    for (const TypingCase& c : cases) {
        CInputChar field;
        EXPECT_EQ(TypeInto(field, c), c.after) << c;
    }
}

TEST(InputChar, AllowedStringsAdmitTheirFirstLetters) {
    const std::vector<std::string> allowed = {"Alpha", "beta"};
    struct Case {
        int type;
        QString before;
        bool wholeSelected;
        QString typed;
        QString after;
    };
    const Case cases[] = {
        {CInputChar::kTypeAllowedLetter, "", false, "a", "A"},
        {CInputChar::kTypeAllowedLetter, "", false, "b", "B"},
        {CInputChar::kTypeAllowedLetter, "", false, "c1", ""},
        {CInputChar::kTypeAllowedLetter, "A", false, "b", "A"},
        {CInputChar::kTypeAllowedLetter, "A", true, "B", "B"},
        {CInputChar::kTypeAllowedLetterOrDigits, "", false, "12", "12"},
        {CInputChar::kTypeAllowedLetterOrDigits, "", false, "a1", "A"},
        {CInputChar::kTypeAllowedLetterOrDigits, "A", true, "1", "1"},
    };
    for (const Case& c : cases) {
        CInputChar field;
        field.SetInputType(c.type);
        field.SetAllowedStrings(allowed);
        field.setText(c.before);
        if (c.wholeSelected) {
            field.selectAll();
        }
        Type(field, c.typed);
        EXPECT_EQ(field.text(), c.after) << c.type << " " << c.typed.toStdString();
    }

    CInputChar empty;
    empty.SetInputType(CInputChar::kTypeAllowedLetterOrDigits);
    Type(empty, "a1");
    EXPECT_EQ(empty.text(), "1") << "an empty list still takes digits in type 14";
}

TEST(InputChar, BackspaceWorksInEveryTypeButNone) {
    for (const int type :
         {CInputChar::kTypeNone, CInputChar::kTypeDigits, CInputChar::kTypeDoubleByte, 4}) {
        CInputChar field;
        field.SetInputType(type);
        field.setText("12");
        field.end(false);
        PressKey(field, Qt::Key_Backspace, Qt::NoModifier, "\b");
        EXPECT_EQ(field.text(), type == CInputChar::kTypeNone ? "12" : "1") << type;
    }
}

TEST(InputChar, LimitCountsCp932Bytes) {
    struct Case {
        int limit;
        QString before;
        int selectionStart;
        int selectionLength;
        QString typed;
        QString after;
    };
    const Case cases[] = {
        {4, "ab", -1, 0, "あc", "abあ"},  // あ takes two bytes: 4 in all, then full
        {3, "ab", -1, 0, "あc", "abc"},   // あ would make 4 bytes
        {4, "abcd", 2, 2, "あ", "abあ"},  // the selection's bytes make room
        {0, "", -1, 0, "123456789", "123456789"},
    };
    for (const Case& c : cases) {
        CInputChar field;
        field.SetInputType(CInputChar::kTypeAny);
        field.SetLimitText(c.limit);
        SetTextAndSelection(field, c.before, c.selectionStart, c.selectionLength);
        Type(field, c.typed);
        EXPECT_EQ(field.text(), c.after) << c.limit << " " << c.before.toStdString();
    }

    CInputChar programmatic;
    programmatic.SetLimitText(2);
    programmatic.setText("longer text");
    EXPECT_EQ(programmatic.text(), "longer text") << "the program's own texts are not cut";
}

TEST(InputChar, CharactersCp932CannotHoldAreRefused) {
    CInputChar field;
    field.SetInputType(CInputChar::kTypeAny);
    Type(field, "a€😀b");
    EXPECT_EQ(field.text(), "ab");
}

// After a byte of the vendor extensions, the next byte any double-byte field tests is refused,
// then the fields work again.
TEST(InputChar, ExtensionByteBlocksTheNextByteOfAnyDoubleByteField) {
    CInputChar first;
    CInputChar second;
    first.SetInputType(CInputChar::kTypeDoubleByte);
    second.SetInputType(CInputChar::kTypeDoubleByteOrKana);
    const QString extensionByte(QChar(char16_t{0xF7ED}));  // the lone byte 0xED
    Type(first, extensionByte);
    EXPECT_EQ(first.text(), "");
    Type(second, "あ");
    EXPECT_EQ(second.text(), "");
    Type(second, "あ");
    EXPECT_EQ(second.text(), "あ");
}

TEST(InputChar, KeyTestUpperCasesAndUsesNoTypingFallback) {
    struct Case {
        int type;
        QString key;
        int accepted;
    };
    const Case cases[] = {
        {CInputChar::kTypeHex, "b", 1},
        {CInputChar::kTypeHex, "g", 0},
        {CInputChar::kTypeDigits, "5", 1},
        {CInputChar::kTypeDigits, " ", 0},
        {CInputChar::kTypeDigitsOrA, "a", 1},
        {CInputChar::kTypeDoubleByte, "a", 0},
        {4, "a", 0},
        {CInputChar::kTypeAny, "", 0},
        {CInputChar::kTypeAny, "\t", 0},
    };
    for (const Case& c : cases) {
        CInputChar field;
        field.SetInputType(c.type);
        const QKeyEvent key(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, c.key);
        EXPECT_EQ(field.IsKeyAccepted(key), c.accepted) << c.type << " '" << c.key.toStdString();
        EXPECT_EQ(field.text(), "") << "a key test never types";
    }
}

TEST(InputChar, PastedTextPassesTheFilterAndLimit) {
    QApplication::clipboard()->setText("12ab3.4");
    CInputChar field;
    field.SetInputType(CInputChar::kTypeDigits);
    field.SetLimitText(3);
    PressKey(field, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(field.text(), "123");
}

// A key with a modifier that the edit has no use for types its character through the filter, as
// any key does: Meta with a letter, AltGr (Ctrl+Alt under Windows). Ctrl and Ctrl+Shift make a
// key a command that types nothing.
TEST(InputChar, KeysWithModifiersTypeOnlyThroughTheFilter) {
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QString text;
        QString after;
    };
    const Case cases[] = {
        {Qt::Key_A, Qt::MetaModifier, "a", "ａ"},
        {Qt::Key_Q, Qt::ControlModifier | Qt::AltModifier, "@", "＠"},
        {Qt::Key_1, Qt::ControlModifier, "1", ""},
        {Qt::Key_1, Qt::ControlModifier | Qt::ShiftModifier, "!", ""},
    };
    for (const Case& c : cases) {
        CInputChar name;
        name.SetInputType(CInputChar::kTypeDoubleByte);
        PressKey(name, c.key, c.modifiers, c.text);
        EXPECT_EQ(name.text(), c.after) << c.text.toStdString();
    }
}

TEST(InputChar, DecimalTypeUsesTheLocaleDecimalPoint) {
    const ScopedLocale german(LC_NUMERIC, "de_DE.UTF-8");
    if (!german.Active()) {
        GTEST_SKIP() << "no German locale on this machine";
    }
    CInputChar field;
    field.SetInputType(CInputChar::kTypeDecimal);
    Type(field, "1.5,2");
    EXPECT_EQ(field.text(), "1,52");
}

class FocusForm final : public FormView {
public:
    std::vector<unsigned> messages;

protected:
    std::intptr_t OnAppMessage(unsigned message, std::intptr_t, std::intptr_t) override {
        messages.push_back(message);
        return 0;
    }
};

TEST(InputChar, GettingTheFocusSelectsAllAndTellsTheForm) {
    FocusForm form;
    auto* page = new QWidget(&form);  // the field sits in a page of the form, as built
    auto* field = new CInputChar(page);
    field->setText("abc");
    field->setCursorPosition(1);
    form.show();
    QApplication::setActiveWindow(&form);
    field->setFocus();
    QApplication::processEvents();
    EXPECT_EQ(field->selectedText(), "abc");
    EXPECT_EQ(form.messages, std::vector<unsigned>{appmsg::kEditSetFocus});
}

// What the input method's stand-in makes of typed text: printable ASCII in full width, the
// space as the ideographic space, everything else as it was.
TEST(InputMethodStandIn, GivesTheFullWidthFormOfPrintableAscii) {
    for (char16_t ascii = u'!'; ascii <= u'~'; ++ascii) {
        const QString composed = CInputMethodStandIn::Compose(QString(QChar(ascii)));
        ASSERT_EQ(composed, QString(QChar(char16_t(ascii - u'!' + 0xFF01)))) << int{ascii};
    }
    EXPECT_EQ(CInputMethodStandIn::Compose(u" "), QString(QChar(char16_t{0x3000})));
    EXPECT_EQ(CInputMethodStandIn::Compose(u"\tｱあ€\u00E9"), QString::fromUtf8("\tｱあ€é"));
}

// Only the name fields go through the stand-in, for pasted text too.
TEST(InputChar, NameFieldsTakeTypedAndPastedAsciiInFullWidth) {
    CInputChar name;
    name.SetInputType(CInputChar::kTypeDoubleByte);
    QApplication::clipboard()->setText("CH 1");
    PressKey(name, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(name.text(), "ＣＨ　１");

    CInputChar any;
    any.SetInputType(CInputChar::kTypeAny);
    PressKey(any, Qt::Key_V, Qt::ControlModifier);
    Type(any, "a");
    EXPECT_EQ(any.text(), "CH 1a");
}

// Text the input method commits (a dead key's character, an input method in direct mode, a
// Japanese input method's full-width and kana text) gives what typing the same characters gives,
// in the name fields and cells, which take ASCII in full width, and in a digits field.
TEST(InputChar, CommittedTextIsTakenAsTheSameCharactersTyped) {
    struct Field {
        const char* name;
        bool cell;
        int type;
    };
    const Field fields[] = {
        {"name field", false, CInputChar::kTypeDoubleByte},
        {"name cell", true, CInputChar::kTypeDoubleByte},
        {"name or kana field", false, CInputChar::kTypeDoubleByteOrKana},
        {"digits field", false, CInputChar::kTypeDigits},
    };
    struct Case {
        QString committed;
        QString name;    // what a name field or cell shows
        QString kana;    // what a name-or-kana field shows
        QString digits;  // what a digits field shows
    };
    const Case cases[] = {
        {"^", "＾", "＾", ""},
        {"`", "｀", "｀", ""},
        {"A", "Ａ", "Ａ", ""},
        {"a7", "ａ７", "ａ７", "7"},
        {"ｱ", "", "ｱ", ""},  // half-width katakana: a single byte
        {"²", "", "", ""},   // not in CP932
        {"ａあ漢", "ａあ漢", "ａあ漢", ""},
    };
    for (const Field& f : fields) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(f.name) + " '" + c.committed.toStdString() + "'");
            const auto make = [&f] {
                std::unique_ptr<CInputChar> field =
                    f.cell ? std::make_unique<CListInput>() : std::make_unique<CInputChar>();
                field->SetInputType(f.type);
                return field;
            };
            const std::unique_ptr<CInputChar> typed = make();
            Type(*typed, c.committed);
            const std::unique_ptr<CInputChar> committed = make();
            QInputMethodEvent commit(QString(), {});
            commit.setCommitString(c.committed);
            QApplication::sendEvent(committed.get(), &commit);
            EXPECT_EQ(committed->text().toStdString(), typed->text().toStdString());
            const QString expected = f.type == CInputChar::kTypeDigits       ? c.digits
                                     : f.type == CInputChar::kTypeDoubleByte ? c.name
                                                                             : c.kana;
            EXPECT_EQ(committed->text().toStdString(), expected.toStdString());
        }
    }
}

// Counts the times the platform asks the object whether an input method works there.
class InputMethodAsked : public QObject {
public:
    int times = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::InputMethodQuery &&
            (static_cast<QInputMethodQueryEvent*>(event)->queries() & Qt::ImEnabled) != 0) {
            ++times;
        }
        return QObject::eventFilter(watched, event);
    }
};

// What the platform's input context learns when it asks the object with the focus, by an event
// or through the object's query method (as some platforms do); both must agree.
bool InputMethodWorksAtTheFocus() {
    QInputMethodQueryEvent query(Qt::ImEnabled);
    QApplication::sendEvent(QGuiApplication::focusObject(), &query);
    const bool works = query.value(Qt::ImEnabled).toBool();
    EXPECT_EQ(QInputMethod::queryFocusObject(Qt::ImEnabled, QVariant()).toBool(), works);
    return works;
}

// The input method works in the types that take composed text only, and a field whose type
// changes while it has the focus tells the platform, which asks again.
TEST(InputChar, ThePlatformLearnsWhereTheInputMethodWorks) {
    QWidget window;
    auto* field = new CInputChar(&window);
    field->SetInputType(CInputChar::kTypeDigits);
    window.show();
    QApplication::setActiveWindow(&window);
    field->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QGuiApplication::focusObject(), field);
    EXPECT_FALSE(InputMethodWorksAtTheFocus());
    InputMethodAsked asked;
    field->installEventFilter(&asked);
    const struct {
        int type;
        bool works;
    } changes[] = {
        {CInputChar::kTypeDoubleByte, true}, {CInputChar::kTypeHex, false},
        {CInputChar::kTypeAny, true},        {CInputChar::kTypeDoubleByteOrKana, true},
        {CInputChar::kTypeDecimal, false},
    };
    bool worked = false;
    for (const auto& change : changes) {
        SCOPED_TRACE(change.type);
        asked.times = 0;
        field->SetInputType(change.type);
        if (change.works != worked) {
            EXPECT_GT(asked.times, 0) << "the platform was not told";
        }
        EXPECT_EQ(InputMethodWorksAtTheFocus(), change.works);
        worked = change.works;
    }
}

TEST(ListInput, DoubleByteTypeTakesWholeDoubleByteCharactersOnly) {
    CListInput field;
    field.SetInputType(CInputChar::kTypeDoubleByte);
    Type(field, "aあｱ漢");
    EXPECT_EQ(field.text(), "ａあ漢");
}

TEST(ListInput, BackspaceIsNeverFilteredAndOtherTypesFilterAsUsual) {
    CListInput field;
    field.SetInputType(CInputChar::kTypeNone);
    field.setText("12");
    field.end(false);
    PressKey(field, Qt::Key_Backspace, Qt::NoModifier, "\b");
    EXPECT_EQ(field.text(), "1");

    field.SetInputType(CInputChar::kTypeHex);
    Type(field, "fz");
    EXPECT_EQ(field.text(), "1F");
}

TEST(ListInput, TabHandsTheFocusBackToTheGrid) {
    QWidget grid;
    grid.setFocusPolicy(Qt::StrongFocus);
    auto* editor = new CListInput(&grid);
    grid.show();
    QApplication::setActiveWindow(&grid);
    editor->setFocus();
    ASSERT_TRUE(editor->hasFocus());
    PressKey(*editor, Qt::Key_Tab, Qt::NoModifier, "\t");
    EXPECT_TRUE(grid.hasFocus());
}

}  // namespace
