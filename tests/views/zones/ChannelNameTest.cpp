#include <QClipboard>

#include <vector>

#include "views/zones/ChEditFixture.h"

// The channel's name as the user enters it in its two places, Channel Edit's CH Name and the name
// cell of the Zone Information grid: typed one character at a time as the input method commits
// them, or pasted.

namespace {

class ChannelNameTest : public ChEditTest {
protected:
    static constexpr int kChannel = 3;
    static constexpr std::size_t kNameLimit = 8;

    enum class Place { kChEditName, kNameCell };

    // Types or pastes the text into the edit with the focus. ASCII comes from the keys of a plain
    // keyboard; any other character has no key and comes as a key event's text, as the input
    // method commits it.
    static void Enter(const QString& text, bool pasted) {
        QWidget* edit = QApplication::focusWidget();
        ASSERT_NE(qobject_cast<QLineEdit*>(edit), nullptr);
        if (pasted) {
            QApplication::clipboard()->setText(text);
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
            return;
        }
        for (const QChar character : text) {
            if (character.unicode() < 0x80) {
                QTest::keyClick(edit, character.toLatin1());
                continue;
            }
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(character));
            QApplication::sendEvent(edit, &press);
        }
    }

    void EnterInChEditName(const QString& text, bool pasted) {
        auto* edit = Input<QLineEdit>(Rules::kNameItem);
        edit->setFocus();
        edit->selectAll();
        app_test::Pump();
        Enter(text, pasted);
        Leave();
    }

    // Backspace on the cell opens its editor emptied; Enter stores what the editor holds.
    void EnterInNameCell(const QString& text, bool pasted) {
        CMyFlexGrid* grid = zoneInfo_->CurrentGrid();
        Activate(zoneInfo_);
        grid->SetFocus();
        grid->SetCurRow(kChannel + 1);
        grid->SetCurCol(kNameColumn);
        app_test::Pump();
        QTest::keyClick(grid, Qt::Key_Backspace);
        app_test::Pump();
        Enter(text, pasted);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        app_test::Pump();
    }

    static std::string StoredName() {
        const auto record = Record(kChannel);
        return std::string(record.begin() + kName, record.begin() + kName + kNameBytes);
    }
};

// Every character the radio can show is kept whole, whatever its trail byte (日 and 入 end in
// 0xFA and 0xFC, ム in 0x80, ミ in 0x7E); an extension character (髙 is 0xFB 0xFC, the
// full-width quotation mark 0xFA 0x57) is refused whole and takes nothing from its neighbours.
// Both places take a plain keyboard's letters in full width. The radio shows the characters whose
// lead byte lies in 0x81-0x84, 0x87-0x9F or 0xE0-0xEA: those at each bound are kept, the half-width
// katakana 0xDF next to 0xE0 is refused; no character starts with 0x80, 0x85, 0x86, 0xA0 or 0xEB,
// so such a byte reaches a name only alone, pasted from a loaded name that carried it, and is
// refused too.
TEST_F(ChannelNameTest, NamesKeepEveryCharacterTheRadioCanShow) {
    SelectRow(kChannel);
    Open();
    struct Case {
        const char* entered;
        bool pasted;
        const char* stored;
    };
    const std::vector<Case> cases{
        {"日本", false, "日本"},
        {"入口", false, "入口"},
        {"わかば", false, "わかば"},
        {"美線", false, "美線"},
        {"ム園", false, "ム園"},
        {"ミ×蔭", false, "ミ×蔭"},
        {"山髙田", false, "山田"},
        {"a\"b", false, "ａｂ"},
        {"Ch 5", false, "Ｃｈ　５"},
        // Lead bytes 0x84, 0x87 and 0x9F, then 0xE0 and 0xEA; the half-width 0xDF.
        {"Ж①檗", false, "Ж①檗"},
        {"漾熙", false, "漾熙"},
        {"山ﾟ田", false, "山田"},
        // The lone bytes 0x80, 0x85, 0x86, 0xA0 and 0xEB.
        {"山\uF780\uF785\uF786\uF7A0\uF7EB田", true, "山田"},
        {"日本語ABCDEFG", true, "日本語Ａ"},  // cut at the name's eight bytes
    };
    for (const Place place : {Place::kChEditName, Place::kNameCell}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(place == Place::kNameCell ? "name cell: " : "CH Name: ") +
                         c.entered);
            const QString entered = QString::fromUtf8(c.entered);
            if (place == Place::kNameCell) {
                EnterInNameCell(entered, c.pasted);
            } else {
                EnterInChEditName(entered, c.pasted);
            }
            const std::string name = Cp932::FromUnicode(QString::fromUtf8(c.stored));
            ASSERT_LE(name.size(), kNameLimit);
            EXPECT_EQ(StoredName(), name + std::string(kNameBytes - name.size(), '\0'));
            EXPECT_EQ(Cell(kChannel, kNameColumn), name);
        }
    }
}

// The same keys give 〜 − ‖ ¢ £ ¬ — under a Linux input method and ～ － ∥ ￠ ￡ ￢ ― under Windows;
// the radio has one character for each pair. Both places take either form, store the radio's
// character and show it back.
TEST_F(ChannelNameTest, NamesTakeBothFormsOfTheCharactersLinuxTypesDifferently) {
    SelectRow(kChannel);
    Open();
    struct Case {
        const char* entered;
        bool pasted;
        std::string stored;
    };
    const std::string first = "\x81\x60\x81\x7C\x81\x61\x81\x91";
    const std::string second = "\x81\x92\x81\xCA\x81\x5C";
    const std::vector<Case> cases{
        {"〜−‖¢", false, first}, {"〜−‖¢", true, first},   {"£¬—", false, second},
        {"£¬—", true, second},   {"～－∥￠", true, first}, {"￡￢―", false, second},
    };
    for (const Place place : {Place::kChEditName, Place::kNameCell}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(place == Place::kNameCell ? "name cell: " : "CH Name: ") +
                         c.entered + (c.pasted ? " pasted" : " typed"));
            const QString entered = QString::fromUtf8(c.entered);
            if (place == Place::kNameCell) {
                EnterInNameCell(entered, c.pasted);
            } else {
                EnterInChEditName(entered, c.pasted);
            }
            EXPECT_EQ(StoredName(), c.stored + std::string(kNameBytes - c.stored.size(), '\0'));
            EXPECT_EQ(Cell(kChannel, kNameColumn), c.stored);
            EXPECT_EQ(Input<QLineEdit>(Rules::kNameItem)->text(), Cp932::ToUnicode(c.stored));
        }
    }
}

}  // namespace
