#pragma once

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <ostream>
#include <vector>

#include "DataCommandWays.h"
#include "model/Memory.h"

class CMyFlexGrid;
class FormView;

// The editors of the screens this model offers, each opened as the user opens it (Enter on a
// grid cell, the focus in a field) and given a value it has not stored yet: the editors that
// store what they are given, and those that refuse it with an error box.

namespace app_test {

class OfferedEditorTest;

struct OfferedEditor {
    const char* what;
    // Opens the screen and the editor, which has the focus; null when it cannot.
    std::function<QWidget*(OfferedEditorTest&)> open;
    // What is typed over the editor's text; empty for a list, which gets an entry chosen.
    QString typed;
    // The list's entry chosen; by default the one after the entry shown.
    int entry = kNextEntry;

    static constexpr int kNextEntry = -1;
};

inline void PrintTo(const OfferedEditor& editor, std::ostream* out) {
    *out << editor.what;
}

// Grid cells whose editor refuses the value typed, one for each screen that has one: a key number
// no key has, a channel the zone lacks, a group ID list entry not set, a status number or a key
// ID another row holds.
std::vector<OfferedEditor> RefusingCells();
// A form field that refuses the value typed: Channel Edit's key number.
OfferedEditor RefusingField();
// Every kind of editor (a grid cell's edit, list, picker or spin, a form field, list, picker or
// spin) of every offered screen that has it, given a value it stores.
std::vector<OfferedEditor> StoringEditors();
// Optional Features' power-on text, a name field of a form.
OfferedEditor PowerOnTextField();

class OfferedEditorTest : public DataCommandTest {
public:
    // The screen opened by its command, and in front.
    template <class View>
    View* Show(int command) {
        View* view = OpenByCommand<View>(command);
        if (view != nullptr) {
            Activate(*view);
        }
        return view;
    }
    void Activate(FormView& view);
    static void ShowTab(FormView& view, int page);
    // The editor Enter opens on the cell; null when none opens.
    static QWidget* OpenCell(FormView& view, CMyFlexGrid& grid, int row, int column);
    // The field with the focus; null when it cannot take it.
    static QWidget* FocusField(FormView& view, int id);
    static QWidget* FocusField(QWidget& field);
    // The file File > Save As writes into the data folder under the name, as read back.
    QByteArray SaveAs(const QString& name);

protected:
    // The editor opened, and the edit image before anything is typed into it or chosen from it.
    void OpenAndType(const OfferedEditor& editor) {
        editor_ = editor.open(*this);
        Pump();
        ASSERT_FALSE(editor_.isNull()) << "no editor opened";
        ASSERT_EQ(QApplication::focusWidget(), editor_.data());
        before_ = std::make_unique<CMemory::ImageAreas>(CMemory::Instance().Edit());
        openedText_ = Edit() != nullptr ? Edit()->text() : QString();
        Type(editor);
        ASSERT_EQ(QApplication::focusWidget(), editor_.data()) << "typing left the editor";
        typedText_ = Edit() != nullptr ? Edit()->text() : QString();
        boxes_ = Boxes();
    }
    // The edit part of the editor; none for a list.
    QLineEdit* Edit() const {
        auto* list = qobject_cast<QComboBox*>(editor_.data());
        return list != nullptr ? list->lineEdit() : qobject_cast<QLineEdit*>(editor_.data());
    }
    bool DataChanged() const { return !(CMemory::Instance().Edit() == *before_); }
    // The grid the editor lies over; null for a form field.
    CMyFlexGrid* EditorGrid() const;

    // One error box came, and the user is back in the editor, the text refused selected and,
    // in a grid cell, still the one typed.
    void ExpectTheRefusedEditor(bool inGridCell) {
        ASSERT_FALSE(editor_.isNull()) << "the editor went with its screen";
        ASSERT_EQ(Boxes(), boxes_ + 1);
        EXPECT_EQ(test_objects::Modal().Shown().back().style & msgbox::kIconMask,
                  msgbox::kIconError);
        EXPECT_TRUE(editor_->isVisible()) << "the editor is gone";
        EXPECT_EQ(QApplication::focusWidget(), editor_.data());
        ASSERT_NE(Edit(), nullptr);
        EXPECT_EQ(Edit()->selectedText(), Edit()->text());
        if (inGridCell) {
            EXPECT_EQ(Edit()->text(), typedText_);
        }
        EXPECT_FALSE(DataChanged());
    }

    QPointer<QWidget> editor_;
    std::unique_ptr<CMemory::ImageAreas> before_;
    QString typedText_;
    // The editor's text when it opened: the value stored.
    QString openedText_;
    std::size_t boxes_ = 0;

private:
    void Type(const OfferedEditor& editor);
};

}  // namespace app_test
