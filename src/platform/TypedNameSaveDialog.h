#pragma once

#include <QFileDialog>
#include <QString>

// Qt's own save chooser (never the platform's), which saves only under the name typed. Qt takes a
// double quote in the typed text as the start or end of one of several names ("a.dat" "b.dat")
// and keeps only what stands between two of them: "Q/dq\"x.dat" would give "x.dat" in the folder
// shown, another file than the one named, without a word. A save names one file, so such a name
// is refused with the caller's message while the chooser stays open. A quote in the name of a
// file chosen from the list is that file's own and is kept.
class TypedNameSaveDialog final : public QFileDialog {
public:
    TypedNameSaveDialog(QWidget* owner, const QString& caption, const QString& path,
                        const QString& filter, QString quoteRefusal);

protected:
    void accept() override;

private:
    // True when the chooser would answer exactly the one file the typed text names.
    bool AnswersTheTypedName() const;

    QString quoteRefusal_;
};
