#pragma once

#include <QString>

#include <map>
#include <string>
#include <string_view>
#include <vector>

// One record of the language file, or one line of a comma-separated export file: the first field
// and the texts after it.
struct SplitRecord {
    std::string first;
    std::vector<std::string> texts;
};

// Parser of the language file "ztr5k.lng" and the table of texts it builds; also the
// comma-separated field splitting and quoting of the text exchange files. Texts are CP932 bytes.
class LanguageAnalys {
public:
    static constexpr int kNoError = -1;
    static constexpr int kErrorNotFound = 0;
    static constexpr int kErrorBadHeader = 1;
    static constexpr int kErrorMissingText = 3;
    static constexpr int kErrorCannotRead = 4;
    static constexpr int kErrorQuoteInId = 5;

    static constexpr std::string_view kFileName = "ztr5k.lng";
    static constexpr std::string_view kDumpFileName = "LanguageAnalys.dump";
    static constexpr std::string_view kDebugWord = "_db";

    LanguageAnalys();
    virtual ~LanguageAnalys() = default;
    LanguageAnalys(const LanguageAnalys&) = delete;
    LanguageAnalys& operator=(const LanguageAnalys&) = delete;

    // Finds the file beside the program, else in the current folder, and loads it. On failure the
    // error box has been shown.
    bool LoadFile();
    // Loads the given file; the same checks and the same error box as LoadFile.
    bool LoadFromPath(const QString& path);

    // The text of the current language; "ID:<number>" in debug mode; "" when the number or its
    // text for this language is missing.
    std::string GetText(int number) const;
    bool HasId(int number) const;

    std::string GetLanguageNameAt(int index) const;
    std::string GetFontNameAt(int index) const;
    int LanguageCount() const { return static_cast<int>(languageNames_.size()); }
    int FindLanguageIndex(std::string_view name) const;
    int GetLanguageIndex() const { return languageIndex_; }
    void SetLanguageIndex(int index) { languageIndex_ = index; }

    int GetErrorCode() const { return errorCode_; }
    void SetErrorCode(int code) { errorCode_ = code; }
    // Shows the message of the error code (none for kNoError); answers whether a box was shown.
    virtual bool ReportError();

    bool IsDebug() const { return debug_; }
    const QString& FilePath() const { return filePath_; }

    bool SplitFields(std::string_view record, SplitRecord& out);
    static std::string UnquoteField(std::string_view text);
    static std::string QuoteField(std::string_view text);
    static bool ParseId(std::string_view first, int& number);

private:
    bool Load(const QString& path);
    bool ReadHeader(const std::vector<std::string>& lines);
    void ReadRecords(const std::vector<std::string>& lines);
    bool HasEveryRequiredText() const;
    void WriteDump() const;
    bool Fail(int code);

    QString filePath_;
    std::string languageKeyword_;
    std::vector<std::string> languageNames_;
    std::string fontKeyword_;
    std::vector<std::string> fontNames_;
    int errorCode_ = kNoError;
    int languageIndex_ = 0;
    std::map<int, SplitRecord> texts_;
    bool debug_ = false;
};
