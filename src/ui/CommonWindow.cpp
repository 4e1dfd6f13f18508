#include "ui/CommonWindow.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "core/Language.h"
#include "core/LanguageRow.h"
#include "core/Message.h"
#include "platform/Cp932.h"
#include "platform/DesktopOpener.h"
#include "platform/FormView.h"
#include "platform/ProcessObjects.h"

namespace {

constexpr char kUsersGuideFolder[] = "Users Guide";
// The guide is there but the desktop would not open it (no PDF viewer); names the file's path.
constexpr int kGuideNotOpenedText = 10026207;

// Restores the cursor however the operation ends.
class WaitCursor {
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

// The framework's preparation for help: nothing may keep the mouse or stay open over the guide.
void CancelModes() {
    QWidget* previous = nullptr;
    while (QWidget* popup = QApplication::activePopupWidget()) {
        if (popup == previous) {
            break;  // it refused to close
        }
        previous = popup;
        popup->close();
    }
    if (QWidget* grabber = QWidget::mouseGrabber()) {
        grabber->releaseMouse();
    }
}

// Help that silently does nothing looks like a dead key; say where the guide is instead.
void ShowGuideNotOpened(QWidget* window, const QString& path) {
    CMessage::Instance().ShowErrorText(
        window, FillText(Text(kGuideNotOpenedText), {Cp932::FromUnicode(path)}));
}

}  // namespace

void CCommonWindow::SelectHelpFile(int column) {
    const std::size_t chosen = column == 1 ? 1 : 0;
    const std::string language = CLanguage::Instance().GetLanguageName();
    QString name;
    for (const LanguageRow& row : kLanguageRows) {
        if (row.name == language) {
            const std::string_view file = row.guideFile[chosen];
            name = QString::fromUtf8(file.data(), static_cast<qsizetype>(file.size()));
            break;
        }
    }
    CLanguage::Instance().SetHelpFileName(name);
}

QString CCommonWindow::FindUserGuide() {
    const QString name = CLanguage::Instance().HelpFileName();
    if (name.isEmpty()) {
        return {};
    }
    // Only beside the program, then in its guide folder; never along a search path.
    const QDir programFolder(ProcessObjects::Current().ProgramFolder());
    const std::array<QString, 2> candidates{
        programFolder.filePath(name),
        QDir(programFolder.filePath(QString::fromLatin1(kUsersGuideFolder))).filePath(name)};
    for (const QString& path : candidates) {
        if (QFileInfo(path).isFile()) {
            return path;
        }
    }
    return {};
}

bool CCommonWindow::HtmlHelp(QWidget* window, int /*context*/, int /*command*/) {
    const WaitCursor waitCursor;
    CancelModes();
    // The guide is looked for under the name it had, then the name follows the current language.
    const QString path = FindUserGuide();
    SelectHelpFile(0);
    if (path.isEmpty()) {
        return false;
    }
    // The desktop may also give up only after it took the file, when the screen has perhaps
    // gone; the box then belongs to the main window.
    const auto tellNotOpened = [owner = QPointer<QWidget>(window), path] {
        ShowGuideNotOpened(owner, path);
    };
    if (DesktopOpener::Instance().Open(path, tellNotOpened)) {
        return true;
    }
    tellNotOpened();
    return false;
}

void CCommonWindow::ResetMessageBoxFlag(QWidget* screen) {
    ProcessObjects& objects = ProcessObjects::Current();
    if (objects.MessageBoxShown()) {
        objects.SetMessageBoxShown(false);
        // The screen's frame; a screen outside any child frame has its holder instead.
        QWidget* frame = FormView::FrameOf(screen);
        if (frame == nullptr && screen != nullptr) {
            frame = screen->parentWidget();
        }
        if (frame != nullptr) {
            QCoreApplication::postEvent(
                frame,
                new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
        }
        if (auto* edit = qobject_cast<QLineEdit*>(QApplication::focusWidget())) {
            const QPointF local(0, 0);
            QCoreApplication::postEvent(
                edit, new QMouseEvent(QEvent::MouseButtonRelease, local, edit->mapToGlobal(local),
                                      Qt::LeftButton, Qt::NoButton, Qt::NoModifier));
        }
    }
    objects.SetMessageBoxShown(false);
}
