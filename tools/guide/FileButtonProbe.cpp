#include "FileButtonProbe.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QJsonArray>
#include <QLineEdit>
#include <QRegularExpression>
#include <QStyle>
#include <QTemporaryDir>

#include "BuildStepFileDialogs.h"
#include "BuildStepPresenter.h"
#include "FormAccess.h"

namespace {

// The probe files hold this many zero bytes: more than the head of any file a button reads.
constexpr qsizetype kProbeFileSize = 4096;
// A file name longer than any name a field shows.
constexpr qsizetype kLongNameLength = 100;

// The extension of the first file type a chooser offers (".bmp" of "Bitmap Files (*.bmp)").
QString OfferedExtension(const QString& offered) {
    static const QRegularExpression kPattern(QStringLiteral("\\*(\\.[^ ;)]+)"));
    return kPattern.match(offered).captured(1);
}

bool WriteZeros(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) &&
           file.write(QByteArray(kProbeFileSize, '\0')) == kProbeFileSize;
}

// The button's text, or the standard icon it shows in place of one.
QString NameOf(const QAbstractButton& button) {
    const QString text = form_access::Shown(button.text());
    if (!text.isEmpty()) {
        return text;
    }
    const QSize size = button.iconSize();
    const QIcon folder = button.style()->standardIcon(QStyle::SP_DirOpenIcon);
    const bool showsFolder = !button.icon().isNull() &&
                             button.icon().pixmap(size).toImage() == folder.pixmap(size).toImage();
    return showsFolder ? QStringLiteral("folder") : QString();
}

QString PlaceOf(QWidget& form, const QWidget& field, const QWidget& button) {
    const int fieldBottom = field.mapTo(&form, QPoint(0, field.height())).y();
    return button.mapTo(&form, QPoint(0, 0)).y() >= fieldBottom ? QStringLiteral("under")
                                                                : QStringLiteral("beside");
}

}  // namespace

QString FileButtonProbe::RefusalOf(QAbstractButton& button, const QString& path) {
    const qsizetype boxes = boxes_.Shown().size();
    files_.AnswerNext(path);
    button.click();
    QApplication::processEvents();
    files_.AnswerNext(QString());
    const QString message = boxes_.Shown().size() > boxes ? boxes_.LastText() : QString();
    boxes_.Forget(boxes);
    return message;
}

QJsonObject FileButtonProbe::Read(QWidget& form, QLineEdit& field, QAbstractButton& button,
                                  QStringList& problems) {
    files_.Forget();
    const qsizetype boxes = boxes_.Shown().size();
    button.click();  // the chooser is cancelled
    QApplication::processEvents();
    boxes_.Forget(boxes);
    const QString offered = files_.OfferedFiles();
    const QTemporaryDir folder;
    if (offered.isEmpty() || !folder.isValid()) {
        return {};
    }
    const QString extension = OfferedExtension(offered);
    const struct {
        const char* file;
        QString name;
    } probes[] = {
        {"other content", QStringLiteral("guide-probe")},
        {"a long name", QString(kLongNameLength, QLatin1Char('n'))},
    };
    const QString shown = field.text();
    QJsonArray refusals;
    QStringList messages;
    for (const auto& probe : probes) {
        const QString path = folder.filePath(probe.name + extension);
        if (!WriteZeros(path)) {
            continue;
        }
        const QString message = RefusalOf(button, path);
        if (field.text() != shown) {
            problems.append(QStringLiteral("%1: the button beside it took the probe file %2")
                                .arg(form_access::LabelOf(form, field), path));
        }
        if (!message.isEmpty() && !messages.contains(message)) {
            messages.append(message);
            refusals.append(QJsonObject{{QStringLiteral("file"), QString::fromLatin1(probe.file)},
                                        {QStringLiteral("message"), message}});
        }
    }
    return {{QStringLiteral("button"), NameOf(button)},
            {QStringLiteral("place"), PlaceOf(form, field, button)},
            {QStringLiteral("files"), offered},
            {QStringLiteral("refusals"), refusals}};
}
