#include "app/QPXApp.h"

#include "platform/ProcessObjects.h"
#include "ui/Language.h"
#include "ui/LanguageRow.h"

CQPXApp& CQPXApp::Instance() {
    return ProcessObjects::Current().Get<CQPXApp>();
}

bool CQPXApp::LoadLanguage() {
    CLanguage& language = CLanguage::Instance();
    if (!language.LoadFile()) {
        return false;
    }
    for (const LanguageRow& row : kLanguageRows) {
        helpFileName_ = QString::fromUtf8(row.guideFile[0].data(),
                                          static_cast<qsizetype>(row.guideFile[0].size()));
        const int index = language.FindLanguageIndex(row.name);
        if (index >= 0) {
            language.SetLanguageIndex(index);
            return true;
        }
    }
    language.SetErrorCode(LanguageAnalys::kErrorMissingText);
    language.ReportError();
    return false;
}
