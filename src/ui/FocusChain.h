#pragma once

#include <QObject>

#include <vector>

class QComboBox;
class QEvent;
class QWidget;

// Puts a form's controls into the window's focus chain in a given order, so that Tab and
// Shift+Tab follow the form as it is laid out, not the order in which its controls were made.
//
// A combo box that can be typed into keeps its edit part in the chain too: the part hands its
// focus to the box, and Shift+Tab stops wherever the part sits. The part therefore goes right
// behind its box, also when the box gets it only later (a picker's first fill); Qt's own
// setTabOrder loses track of such a part, so it is placed with its hand-over lifted meanwhile.
class CFocusChain final : public QObject {
public:
    // Chains the controls in order behind the anchor, a widget made where the controls belong
    // in the chain; a control that takes no focus itself passes on to its parts that do.
    // The chain keeps watching the combo boxes among them for edit parts made later.
    CFocusChain(QWidget& anchor, const std::vector<QWidget*>& controls);

    // Where Tab stops in a control: the control itself when it takes the focus, else those of
    // its parts that do (an edit with a button beside it), in the order they were made.
    static std::vector<QWidget*> StopsOf(QWidget* control);
    // Puts the box's edit part, when it has one, right behind the box.
    static void KeepEditPartWithBox(QComboBox& box);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Puts the control, then its edit part, right behind previous; answers the last one placed.
    static QWidget* PlaceBehind(QWidget* previous, QWidget* control);
};
