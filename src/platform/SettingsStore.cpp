/*
 * Keeps values in one QSettings object, each addressed as "group/key". The writes, Remove and
 * Clear change settings_ and then call Flush, so the sync and the narrowing of the file's
 * permissions follow each change. The reads work on settings_ directly.
 */
#include "platform/SettingsStore.h"

#include <QFile>

SettingsStore::SettingsStore() : settings_(kOrganization, kApplication) {}

QString SettingsStore::Path(const QString& group, const QString& key) {
    return group + QLatin1Char('/') + key;
}

int SettingsStore::ReadInt(const QString& key, int fallback, const QString& group) const {
    const QVariant value = settings_.value(Path(group, key));
    if (!value.isValid()) {
        return fallback;
    }
    // A stored "12" converts to 12, while "abc" leaves ok false and gives the fallback; toInt
    // alone would answer 0, which could be a real value.
    bool ok = false;
    const int number = value.toInt(&ok);
    return ok ? number : fallback;
}

void SettingsStore::WriteInt(const QString& key, int value, const QString& group) {
    settings_.setValue(Path(group, key), value);
    Flush();
}

QString SettingsStore::ReadString(const QString& key, const QString& fallback,
                                  const QString& group) const {
    const QVariant value = settings_.value(Path(group, key));
    return value.isValid() ? value.toString() : fallback;
}

void SettingsStore::WriteString(const QString& key, const QString& value, const QString& group) {
    settings_.setValue(Path(group, key), value);
    Flush();
}

bool SettingsStore::Contains(const QString& key, const QString& group) const {
    return settings_.contains(Path(group, key));
}

void SettingsStore::Remove(const QString& key, const QString& group) {
    settings_.remove(Path(group, key));
    Flush();
}

QStringList SettingsStore::Keys(const QString& group) {
    // The group stays in force on settings_ until endGroup; left open, it would turn a later
    // lookup of "Backup/x" into "Backup/Backup/x".
    settings_.beginGroup(group);
    const QStringList keys = settings_.childKeys();
    settings_.endGroup();
    return keys;
}

void SettingsStore::Flush() {
    settings_.sync();
    // Done after the sync, which may have just created the file with wider permissions.
    if (QFile::exists(settings_.fileName())) {
        QFile::setPermissions(settings_.fileName(), QFile::ReadOwner | QFile::WriteOwner);
    }
}

void SettingsStore::Clear() {
    settings_.clear();
    Flush();
}

QString SettingsStore::FileName() const {
    return settings_.fileName();
}
