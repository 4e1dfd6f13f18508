#include "platform/QtDocumentOpener.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>

#include <algorithm>
#include <utility>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

// The freedesktop desktops' opener: it finds the user's program for the file's type and starts
// it, and fails with a status of its own when there is none.
constexpr char kDesktopOpenerName[] = "xdg-open";

}  // namespace

QtDocumentOpener::~QtDocumentOpener() {
    for (const std::unique_ptr<QProcess>& opener : openers_) {
        // One still running when the program ends is waiting for the viewer it started (xdg-open
        // does so outside the big desktops): the viewer is a process of its own and stays open.
        // Nobody is left to tell of a failure.
        opener->disconnect();
        if (opener->state() != QProcess::NotRunning) {
            opener->kill();
            opener->waitForFinished();
        }
    }
}

bool QtDocumentOpener::Open(const QString& path, FailureHandler whenItFails) {
    const QString program = QStandardPaths::findExecutable(QString::fromLatin1(kDesktopOpenerName));
    if (program.isEmpty()) {
        // No freedesktop opener: Qt looks for another (a desktop's own, a web browser), and can
        // tell only whether it found one.
        return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
    }
    auto opener = std::make_unique<QProcess>();
    opener->setProgram(program);
    opener->setArguments({QFileInfo(path).absoluteFilePath()});
    opener->setStandardInputFile(QProcess::nullDevice());
    // Its complaints go where the program's own go, as with any program the desktop starts.
    opener->setProcessChannelMode(QProcess::ForwardedChannels);
#ifdef Q_OS_UNIX
    // A session of its own, as the desktop gives what it starts: the viewer stays open when the
    // terminal the program was started from closes.
    opener->setChildProcessModifier([] { ::setsid(); });
#endif
    opener->start();
    // Only until it runs: never for the viewer, which it may wait for itself.
    if (!opener->waitForStarted()) {
        return false;
    }
    const QProcess* watched = opener.get();
    // Queued, so that the failure is told (perhaps with a box of its own) after the process has
    // finished telling its end, and the process can go first.
    QObject::connect(
        watched, &QProcess::finished, &receiver_,
        [this, watched, whenItFails = std::move(whenItFails)](int exitCode,
                                                              QProcess::ExitStatus status) {
            const bool failed = status != QProcess::NormalExit || exitCode != 0;
            const FailureHandler tell = failed ? whenItFails : nullptr;
            Forget(watched);
            if (tell) {
                tell();
            }
        },
        Qt::QueuedConnection);
    openers_.push_back(std::move(opener));
    return true;
}

void QtDocumentOpener::Forget(const QProcess* opener) {
    std::erase_if(openers_,
                  [opener](const std::unique_ptr<QProcess>& held) { return held.get() == opener; });
}
