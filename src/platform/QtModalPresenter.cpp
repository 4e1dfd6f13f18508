#include "platform/QtModalPresenter.h"

#include <QDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QStringView>
#include <QTextBoundaryFinder>

#include <utility>
#include <vector>

#include "platform/MessageBoxStyle.h"

namespace {

using ButtonList = std::vector<std::pair<QMessageBox::StandardButton, int>>;

ButtonList ButtonsOf(unsigned style) {
    switch (style & msgbox::kButtonMask) {
        case msgbox::kOkCancel:
            return {{QMessageBox::Ok, msgbox::kIdOk}, {QMessageBox::Cancel, msgbox::kIdCancel}};
        case msgbox::kAbortRetryIgnore:
            return {{QMessageBox::Abort, msgbox::kIdAbort},
                    {QMessageBox::Retry, msgbox::kIdRetry},
                    {QMessageBox::Ignore, msgbox::kIdIgnore}};
        case msgbox::kYesNoCancel:
            return {{QMessageBox::Yes, msgbox::kIdYes},
                    {QMessageBox::No, msgbox::kIdNo},
                    {QMessageBox::Cancel, msgbox::kIdCancel}};
        case msgbox::kYesNo:
            return {{QMessageBox::Yes, msgbox::kIdYes}, {QMessageBox::No, msgbox::kIdNo}};
        case msgbox::kRetryCancel:
            return {{QMessageBox::Retry, msgbox::kIdRetry},
                    {QMessageBox::Cancel, msgbox::kIdCancel}};
        default:
            return {{QMessageBox::Ok, msgbox::kIdOk}};
    }
}

QMessageBox::Icon IconOf(unsigned style) {
    switch (style & msgbox::kIconMask) {
        case msgbox::kIconError:
            return QMessageBox::Critical;
        case msgbox::kIconQuestion:
            return QMessageBox::Question;
        case msgbox::kIconWarning:
            return QMessageBox::Warning;
        case msgbox::kIconInformation:
            return QMessageBox::Information;
        default:
            return QMessageBox::NoIcon;
    }
}

std::size_t DefaultButtonIndex(unsigned style) {
    switch (style & msgbox::kDefaultButtonMask) {
        case msgbox::kDefaultButton2:
            return 1;
        case msgbox::kDefaultButton3:
            return 2;
        default:
            return 0;
    }
}

// Closing the box with Escape or the title bar answers Cancel where there is one, else the only
// button, as users of this kind of program expect.
int EscapeAnswer(const ButtonList& buttons) {
    for (const auto& [button, id] : buttons) {
        if (id == msgbox::kIdCancel) {
            return id;
        }
    }
    return buttons.size() == 1 ? buttons.front().second : msgbox::kIdCancel;
}

// A run of characters that the text has no place to break a line in (by the usual rules of line
// breaking: at spaces, between Japanese characters, ...) is wider than a message box grows before
// it wraps its text (half the screen at the most) once it is longer than this; a file's path and
// name are such runs.
constexpr qsizetype kLongestUnbrokenRun = 32;
// Lets a line break where it stands and shows nothing.
constexpr QChar kZeroWidthSpace(0x200B);

// The characters [from, to) of the text, each one a place where the line may break.
void AppendBreakable(QString& out, const QString& text, qsizetype from, qsizetype to) {
    QTextBoundaryFinder characters(QTextBoundaryFinder::Grapheme, text);
    characters.setPosition(from);
    qsizetype at = from;
    for (qsizetype next = characters.toNextBoundary(); next > at && next <= to;
         next = characters.toNextBoundary()) {
        if (at != from) {
            out += kZeroWidthSpace;
        }
        out += QStringView(text).sliced(at, next - at);
        at = next;
    }
    out += QStringView(text).sliced(at, to - at);
}

// The text as the box shows it: a long run without a place to break a line, such as a file name
// as long as the system allows, may break anywhere, so the box wraps it instead of growing wider
// than the screen and cutting it off. Every other text is shown as it is.
QString WithBreaksInLongRuns(const QString& text) {
    QString out;
    QTextBoundaryFinder lineBreaks(QTextBoundaryFinder::Line, text);
    qsizetype at = 0;
    for (qsizetype next = lineBreaks.toNextBoundary(); next > at;
         next = lineBreaks.toNextBoundary()) {
        if (next - at > kLongestUnbrokenRun) {
            AppendBreakable(out, text, at, next);
        } else {
            out += QStringView(text).sliced(at, next - at);
        }
        at = next;
    }
    out += QStringView(text).sliced(at);
    return out;
}

}  // namespace

int QtModalPresenter::ShowMessageBox(QWidget* owner, const QString& text, const QString& caption,
                                     unsigned style) {
    QMessageBox box(IconOf(style), caption, WithBreaksInLongRuns(text), QMessageBox::NoButton,
                    owner);
    const ButtonList buttons = ButtonsOf(style);
    for (const auto& [button, id] : buttons) {
        box.addButton(button);
    }
    const std::size_t defaultIndex = DefaultButtonIndex(style);
    if (defaultIndex < buttons.size()) {
        box.setDefaultButton(buttons[defaultIndex].first);
    }
    const auto clicked = static_cast<QMessageBox::StandardButton>(box.exec());
    for (const auto& [button, id] : buttons) {
        if (button == clicked) {
            return id;
        }
    }
    return EscapeAnswer(buttons);
}

int QtModalPresenter::RunModal(QDialog& dialog) {
    return dialog.exec();
}
