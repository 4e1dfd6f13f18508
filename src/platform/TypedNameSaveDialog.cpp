#include "platform/TypedNameSaveDialog.h"

#include <QLineEdit>
#include <QStringList>

#include <utility>

#include "platform/MessageBoxStyle.h"
#include "platform/ProcessObjects.h"

namespace {

// The field the user types the name into; Qt gives it this name.
const QString kFileNameField = QStringLiteral("fileNameEdit");
constexpr QChar kQuote = u'"';

}  // namespace

TypedNameSaveDialog::TypedNameSaveDialog(QWidget* owner, const QString& caption,
                                         const QString& path, const QString& filter,
                                         QString quoteRefusal)
    : QFileDialog(owner, caption, path, filter), quoteRefusal_(std::move(quoteRefusal)) {
    setAcceptMode(QFileDialog::AcceptSave);
    setFileMode(QFileDialog::AnyFile);
    // Qt's own dialog adds the suffix before it asks whether to replace; a platform dialog may
    // ask about the name as typed and have the suffix added after, replacing another file
    // unasked.
    setOption(QFileDialog::DontUseNativeDialog);
}

void TypedNameSaveDialog::accept() {
    if (!AnswersTheTypedName()) {
        ProcessObjects::Current().Modal().ShowMessageBox(this, quoteRefusal_, windowTitle(),
                                                         msgbox::kOk | msgbox::kIconWarning);
        return;
    }
    QFileDialog::accept();
}

bool TypedNameSaveDialog::AnswersTheTypedName() const {
    const auto* field = findChild<QLineEdit*>(kFileNameField);
    const QString typed = field != nullptr ? field->text() : QString();
    if (!typed.contains(kQuote)) {
        return true;
    }
    // A file picked from the list is answered by its path, whatever its name holds.
    const QStringList chosen = selectedFiles();
    return chosen.size() == 1 &&
           (chosen.front() == typed || chosen.front().endsWith(QLatin1Char('/') + typed));
}
