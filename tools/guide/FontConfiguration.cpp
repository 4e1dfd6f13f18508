#include "FontConfiguration.h"

#include <QFile>
#include <QFileInfo>
#include <QtGlobal>

void FontConfiguration::UseOnly(const QString& file) {
    // Fontconfig looks for a relative name in its own folders, not in the current one.
    qputenv("FONTCONFIG_FILE", QFile::encodeName(QFileInfo(file).absoluteFilePath()));
    // A search path or a root of the caller's would move the configuration's own paths.
    qunsetenv("FONTCONFIG_PATH");
    qunsetenv("FONTCONFIG_SYSROOT");
    // Fontconfig prefers the fonts of the machine's language, which it takes from the locale; the
    // configuration's choices hold for one language whatever the machine runs in.
    qputenv("FC_LANG", "en");
}
