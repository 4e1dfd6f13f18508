#pragma once

#include <QString>

#include <string>

class QWidget;

// Message boxes by text number: text and caption come from the language file, each kind of
// message has its default caption and icon, and the owner defaults to the main window. Every
// operation answers the msgbox::kId... of the button that closed the box.
class CMessage {
public:
    static constexpr int kErrorCaption = 10025001;
    static constexpr int kWarningQuestionCaption = 10025002;
    static constexpr int kWarningCaption = 10025003;

    static CMessage& Instance();

    // Texts are the program's CP932 bytes. A null owner means the main window (none before the
    // main window exists; then the message-box-shown mark is not set).
    int Show(QWidget* owner, const std::string& text, const std::string& caption, unsigned style);

    int ShowErrorId(QWidget* owner, int textNumber, int captionNumber = 0);
    int ShowErrorText(QWidget* owner, const std::string& text, int captionNumber = 0,
                      unsigned extraStyle = 0);
    int ShowErrorIdOnMainWindow(int textNumber, int captionNumber = 0);
    int ShowWarningId(QWidget* owner, int textNumber, int captionNumber = 0);
    int ShowWarningOkCancelId(QWidget* owner, int textNumber, int captionNumber = 0);
    int ShowWarningText(QWidget* owner, const std::string& text, int captionNumber = 0,
                        unsigned extraStyle = 0);
    // Caption number 0 gives the product name as the caption.
    int ShowWithProductCaption(QWidget* owner, int textNumber, int captionNumber, unsigned style);

private:
    static std::string CaptionText(int captionNumber, int defaultNumber);
};
