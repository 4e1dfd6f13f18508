#pragma once

#include <QSettings>
#include <QString>

// The user's settings between runs: the application's settings under the company
// "TRQ VORLANE Corporation" and the application "ZTR-5K", values in the group "Backup" unless a
// caller names another group. The file is kept readable by its owner only, because it holds the
// scrambled data-file password.
class SettingsStore {
public:
    static inline const QString kOrganization = QStringLiteral("TRQ VORLANE Corporation");
    static inline const QString kApplication = QStringLiteral("ZTR-5K");
    static inline const QString kBackupGroup = QStringLiteral("Backup");

    SettingsStore();

    // A stored value that is missing or not a number reads as the fallback.
    int ReadInt(const QString& key, int fallback, const QString& group = kBackupGroup) const;
    void WriteInt(const QString& key, int value, const QString& group = kBackupGroup);

    QString ReadString(const QString& key, const QString& fallback = {},
                       const QString& group = kBackupGroup) const;
    void WriteString(const QString& key, const QString& value, const QString& group = kBackupGroup);

    bool Contains(const QString& key, const QString& group = kBackupGroup) const;
    void Remove(const QString& key, const QString& group = kBackupGroup);
    // The names of the values stored in the group.
    QStringList Keys(const QString& group);

    // Writes pending values to the file and restricts the file to its owner.
    void Flush();

    // Forgets every stored value (tests start from a clean store).
    void Clear();

    QString FileName() const;

private:
    static QString Path(const QString& group, const QString& key);

    QSettings settings_;
};
