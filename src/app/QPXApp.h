#pragma once

#include <QString>

// The application object: what the program keeps for the whole run besides the radio data.
class CQPXApp {
public:
    static CQPXApp& Instance();

    // Loads the language file and picks the first language it offers of Japanese and English; on
    // failure the error box has been shown and the program must end.
    bool LoadLanguage();

    // The user's guide of the current language (a file name, looked for beside the program).
    const QString& HelpFileName() const { return helpFileName_; }
    void SetHelpFileName(const QString& name) { helpFileName_ = name; }

private:
    QString helpFileName_;
};
