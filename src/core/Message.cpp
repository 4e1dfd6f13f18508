/*
 * Turns text numbers into message boxes, with every kind of message ending in Show. The wrappers
 * fetch text and caption from CLanguage and add the icon bits. Show then settles the owner,
 * updates the marks kept in ProcessObjects, converts both texts from CP932 and opens the box. The
 * marks are set before the modal call, because it comes back only with the user's answer.
 */
#include "core/Message.h"

#include "core/Language.h"
#include "core/ProductName.h"
#include "platform/Cp932.h"
#include "platform/MessageBoxStyle.h"
#include "platform/ProcessObjects.h"

CMessage& CMessage::Instance() {
    return ProcessObjects::Current().Get<CMessage>();
}

// Caption number 0 means "use the default", so ShowErrorId without a caption number looks up
// 10025001.
std::string CMessage::CaptionText(int captionNumber, int defaultNumber) {
    return CLanguage::Instance().GetText(captionNumber != 0 ? captionNumber : defaultNumber);
}

int CMessage::Show(QWidget* owner, const std::string& text, const std::string& caption,
                   unsigned style) {
    ProcessObjects& objects = ProcessObjects::Current();
    if (owner == nullptr) {
        owner = objects.MainWindow();
    }
    // Still null here means that the main window was asked for and does not exist.
    if (owner != nullptr) {
        objects.SetMessageBoxShown(true);
    }
    // An error box shown while a field answers the loss of its focus refuses the value the field
    // holds: once the box is gone the field has the focus back. A warning or a question refuses
    // nothing, so the focus goes on where the user sent it.
    if (ProcessObjects::FocusLoss& answered = objects.AnsweredFocusLoss();
        (style & msgbox::kIconMask) == msgbox::kIconError && !answered.field.isNull()) {
        answered.refused = true;
    }
    return objects.Modal().ShowMessageBox(owner, Cp932::ToUnicode(text), Cp932::ToUnicode(caption),
                                          style);
}

int CMessage::ShowErrorId(QWidget* owner, int textNumber, int captionNumber) {
    return ShowErrorText(owner, CLanguage::Instance().GetText(textNumber), captionNumber);
}

// extraStyle is ORed onto the error icon, so pass button bits only: further icon bits would make
// the masked comparison in Show fail, and the field losing focus would not be refused.
int CMessage::ShowErrorText(QWidget* owner, const std::string& text, int captionNumber,
                            unsigned extraStyle) {
    return Show(owner, text, CaptionText(captionNumber, kErrorCaption),
                msgbox::kIconError | extraStyle);
}

int CMessage::ShowErrorIdOnMainWindow(int textNumber, int captionNumber) {
    return ShowErrorId(ProcessObjects::Current().MainWindow(), textNumber, captionNumber);
}

// Takes the plain warning caption, 10025003, while the warnings that go through ShowWarningText
// default to 10025002.
int CMessage::ShowWarningId(QWidget* owner, int textNumber, int captionNumber) {
    return Show(owner, CLanguage::Instance().GetText(textNumber),
                CaptionText(captionNumber, kWarningCaption), msgbox::kIconWarning);
}

int CMessage::ShowWarningOkCancelId(QWidget* owner, int textNumber, int captionNumber) {
    return ShowWarningText(owner, CLanguage::Instance().GetText(textNumber), captionNumber,
                           msgbox::kOkCancel);
}

int CMessage::ShowWarningText(QWidget* owner, const std::string& text, int captionNumber,
                              unsigned extraStyle) {
    return Show(owner, text, CaptionText(captionNumber, kWarningQuestionCaption),
                msgbox::kIconWarning | extraStyle);
}

// The caller gives the whole style, so kIconError here also triggers the focus refusal in Show.
int CMessage::ShowWithProductCaption(QWidget* owner, int textNumber, int captionNumber,
                                     unsigned style) {
    // CaptionText cannot serve here, as the default is a literal and not a text number.
    const std::string caption = captionNumber != 0 ? CLanguage::Instance().GetText(captionNumber)
                                                   : std::string(kProductName);
    return Show(owner, CLanguage::Instance().GetText(textNumber), caption, style);
}
