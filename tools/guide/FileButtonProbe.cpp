/*
 * Learns what a file button refuses by pressing it repeatedly while the program, not a user,
 * answers its chooser. Read drives the work: a first press yields the offered file types, then
 * RefusalOfProbe writes a file of zeros for each further press and removes it afterwards, and
 * RefusalOf presses the button and picks up the message. LongestName repeats this with growing
 * names. The boxes and the chooser's answers are shared state, so a press counts the boxes before
 * it and hands that count to Forget once it is done.
 */
#include "FileButtonProbe.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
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
// The longest name probed, in characters: longer than any name a field shows, and short enough
// for the file system in full-width characters too (three bytes each in its encoding).
constexpr qsizetype kLongestProbedName = 64;
// A letter, and a full-width character (two bytes in the radio's character set).
constexpr QChar kLetter = QLatin1Char('n');
// 64 of these come to 192 bytes in UTF-8, under the 255 that common file systems allow for a name.
constexpr QChar kFullWidthCharacter = QChar(0x3042);
// An extension the chooser offers no file type of.
const QString kOtherExtension = QStringLiteral(".txt");

// The extension of the first file type a chooser offers (".bmp" of "Bitmap Files (*.bmp)").
QString OfferedExtension(const QString& offered) {
    // The match ends at a space, semicolon or closing bracket, so "(*.bmp *.jpg)" gives ".bmp".
    // Without a match the extension is empty.
    static const QRegularExpression kPattern(QStringLiteral("\\*(\\.[^ ;)]+)"));
    return kPattern.match(offered).captured(1);
}

// A short write counts as a failure too. The file is closed on return, before the button reads it.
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
    // QIcon has no comparison of its own, so both icons are drawn at the button's icon size and
    // compared as images.
    const QSize size = button.iconSize();
    const QIcon folder = button.style()->standardIcon(QStyle::SP_DirOpenIcon);
    const bool showsFolder = !button.icon().isNull() &&
                             button.icon().pixmap(size).toImage() == folder.pixmap(size).toImage();
    return showsFolder ? QStringLiteral("folder") : QString();
}

// Both edges are taken in the form's coordinates. For a field whose lower edge is at 120, a button
// starting at 120 is "under" and one starting at 119 is "beside".
QString PlaceOf(QWidget& form, const QWidget& field, const QWidget& button) {
    const int fieldBottom = field.mapTo(&form, QPoint(0, field.height())).y();
    return button.mapTo(&form, QPoint(0, 0)).y() >= fieldBottom ? QStringLiteral("under")
                                                                : QStringLiteral("beside");
}

}  // namespace

QString FileButtonProbe::RefusalOf(QAbstractButton& button, const QString& path) {
    const qsizetype boxes = boxes_.Shown().size();
    // The answer has to be set before the click, because the chooser opens during it.
    files_.AnswerNext(path);
    button.click();
    QApplication::processEvents();
    files_.AnswerNext(QString());
    // Only a grown count shows that this press brought a box; otherwise the last text could belong
    // to an earlier one.
    const QString message = boxes_.Shown().size() > boxes ? boxes_.LastText() : QString();
    boxes_.Forget(boxes);
    return message;
}

QString FileButtonProbe::RefusalOfProbe(const Target& target, const QString& name,
                                        QStringList& problems) {
    const QString path = QDir(target.folder).filePath(name);
    // The button is not pressed when the file cannot be written, and the result is then the same
    // as for no message.
    if (!WriteZeros(path)) {
        return {};
    }
    const QString shown = target.field.text();
    const QString message = RefusalOf(target.button, path);
    // A changed field text is the sign that the file was accepted; the message is still returned.
    if (target.field.text() != shown) {
        problems.append(QStringLiteral("%1: the button beside it took the probe file %2")
                            .arg(form_access::LabelOf(target.form, target.field), path));
    }
    QFile::remove(path);
    return message;
}

std::optional<std::pair<qsizetype, QString>> FileButtonProbe::LongestName(const Target& target,
                                                                          QChar character,
                                                                          QStringList& problems) {
    const auto refusalOfLength = [&](qsizetype length) {
        return RefusalOfProbe(target, QString(length, character) + target.extension, problems);
    };
    // The one-character name gives the message brought by the content alone. The first length with
    // a different message is one too long: if 2 to 8 characters repeat it and 9 do not, the result
    // is 8 with the message for 9.
    const QString shortName = refusalOfLength(1);
    for (qsizetype length = 2; length <= kLongestProbedName; ++length) {
        if (const QString message = refusalOfLength(length); message != shortName) {
            return std::pair(length - 1, message);
        }
    }
    return std::nullopt;
}

QJsonObject FileButtonProbe::Read(QWidget& form, QLineEdit& field, QAbstractButton& button,
                                  QStringList& problems) {
    // Clears what an earlier button's chooser offered, so that an empty offer below means this
    // button opened none.
    files_.Forget();
    const qsizetype boxes = boxes_.Shown().size();
    button.click();  // the chooser is cancelled
    QApplication::processEvents();
    boxes_.Forget(boxes);
    const QString offered = files_.OfferedFiles();
    // The folder is deleted with its contents when Read returns, so it has to outlive every probe.
    const QTemporaryDir folder;
    if (offered.isEmpty() || !folder.isValid()) {
        return {};
    }
    const Target target{form, field, button, folder.path(), OfferedExtension(offered)};
    const struct {
        const char* file;
        QString name;
    } probes[] = {
        {"a file with other content", QStringLiteral("guide-probe") + target.extension},
        {"a name typed with another extension", QStringLiteral("guide-probe") + kOtherExtension},
    };
    QJsonArray refusals;
    QStringList messages;
    for (const auto& probe : probes) {
        const QString message = RefusalOfProbe(target, probe.name, problems);
        // A message both files bring is listed once, under the first.
        if (!message.isEmpty() && !messages.contains(message)) {
            messages.append(message);
            refusals.append(QJsonObject{{QStringLiteral("file"), QString::fromLatin1(probe.file)},
                                        {QStringLiteral("message"), message}});
        }
    }
    QJsonObject read{{QStringLiteral("button"), NameOf(button)},
                     {QStringLiteral("place"), PlaceOf(form, field, button)},
                     {QStringLiteral("files"), offered},
                     {QStringLiteral("refusals"), refusals}};
    const auto letters = LongestName(target, kLetter, problems);
    const auto fullWidth = LongestName(target, kFullWidthCharacter, problems);
    // One message has to explain both limits, so they are recorded only when the two agree. A
    // limit of 16 bytes, for example, would give 16 letters and 8 full-width characters.
    if (letters && fullWidth && letters->second == fullWidth->second) {
        read.insert(QStringLiteral("longest name"),
                    QJsonObject{{QStringLiteral("letters"), letters->first},
                                {QStringLiteral("full-width"), fullWidth->first},
                                {QStringLiteral("message"), letters->second}});
    }
    return read;
}
