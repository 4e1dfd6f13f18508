/*
 * Builds the data set in a fixed order: process objects first, then the English texts if the
 * language file loads, then the caller's fill.
 */
#include "support/BenchDataSet.h"

#include <QDir>
#include <QStringList>

#include "app/ProcessObjectOrder.h"
#include "core/Language.h"

BenchDataSet::BenchDataSet(const QString& fileName, Fill fill)
    : objects_(QStringList{QStringLiteral("bench")}) {
    CreateProcessObjects(objects_);
    CLanguage& language = CLanguage::Instance();
    if (language.LoadFile()) {
        language.SetLanguageIndex(language.FindLanguageIndex("English"));
    }
    fill();
    path_ = QDir(folder_.path()).filePath(fileName);
}
