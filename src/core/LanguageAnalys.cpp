/*
 * Loads a comma-separated file of numbered CP932 texts, one column per language, and answers a
 * text by its number. LoadFile picks the file and Load does the work: it splits the bytes into
 * lines, takes the language and font names from the header lines, collects the records into texts_
 * and then demands that the required numbers are there. When one of these steps fails, Fail stores
 * the error code and shows a message box. Afterwards languageIndex_ selects the column that
 * GetText reads, and in debug mode GetText answers the number itself instead.
 */
#include "core/LanguageAnalys.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cstdint>

#include "core/ProductName.h"
#include "core/RequiredTextNumbers.h"
#include "platform/Cp932.h"
#include "platform/MessageBoxStyle.h"
#include "platform/ProcessObjects.h"

namespace {

constexpr std::string_view kLanguageHeader = "*Language";
constexpr std::string_view kFontHeader = "*Font";
constexpr std::string_view kRecordMarker = "^#";
constexpr std::size_t kTextNumberDigits = 8;
constexpr std::string_view kSpecialCharacters = "\"\r\n,";
constexpr std::string_view kDebugTextPrefix = "ID:";

// The two messages that report a broken language file are the only texts built into the program:
// without the file there is nothing to read them from.
constexpr const char* kMessageNotFound =
    "言語ファイルが読み込めません。%sの再インストールが必要です。";
constexpr const char* kMessageInvalid = "言語ファイルが不正です。%sの再インストールが必要です。";

bool IsWhiteSpace(char byte) {
    return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\r' || byte == '\v' ||
           byte == '\f';
}

std::string_view TrimLeadingWhiteSpace(std::string_view text) {
    while (!text.empty() && IsWhiteSpace(text.front())) {
        text.remove_prefix(1);
    }
    return text;
}

std::string_view TrimTrailingCarriageReturns(std::string_view text) {
    while (!text.empty() && text.back() == '\r') {
        text.remove_suffix(1);
    }
    return text;
}

// The file's lines without their LF; a last line without LF is kept as it is.
std::vector<std::string> SplitLines(const QByteArray& content) {
    // A CR stays on its line, because ReadRecords needs it to see where a record ends. A file that
    // ends with LF gives no extra empty line.
    std::vector<std::string> lines;
    std::string_view rest(content.constData(), static_cast<std::size_t>(content.size()));
    while (!rest.empty()) {
        const auto end = rest.find('\n');
        if (end == std::string_view::npos) {
            lines.emplace_back(rest);
            break;
        }
        lines.emplace_back(rest.substr(0, end));
        rest.remove_prefix(end + 1);
    }
    return lines;
}

bool IsDigit(char byte) {
    return byte >= '0' && byte <= '9';
}

bool DebugWordOnCommandLine() {
    // Falls back to Qt's own argument list when no process objects exist yet.
    const QStringList arguments = ProcessObjects::Exists() ? ProcessObjects::Current().Arguments()
                                                           : QCoreApplication::arguments();
    const QString word =
        QString::fromLatin1(LanguageAnalys::kDebugWord.data(),
                            static_cast<qsizetype>(LanguageAnalys::kDebugWord.size()));
    return std::any_of(arguments.begin(), arguments.end(), [&](const QString& argument) {
        return argument.compare(word, Qt::CaseInsensitive) == 0;
    });
}

std::string JoinWithCommas(const std::string& first, const std::vector<std::string>& rest) {
    std::string line = first;
    for (const std::string& text : rest) {
        line += ',';
        line += text;
    }
    return line;
}

}  // namespace

// The command line is looked at once, here; the mode is fixed for the object's life.
LanguageAnalys::LanguageAnalys() : debug_(DebugWordOnCommandLine()) {}

bool LanguageAnalys::LoadFile() {
    const QString name =
        QString::fromLatin1(kFileName.data(), static_cast<qsizetype>(kFileName.size()));
    const QStringList folders{ProcessObjects::Current().ProgramFolder(), QDir::currentPath()};
    for (const QString& folder : folders) {
        const QFileInfo candidate(QDir(folder), name);
        if (candidate.isFile()) {
            // The first folder that holds the file decides. If that file turns out to be broken,
            // the current folder is not tried.
            return LoadFromPath(candidate.absoluteFilePath());
        }
    }
    return Fail(kErrorNotFound);
}

bool LanguageAnalys::LoadFromPath(const QString& path) {
    if (!QFileInfo(path).isFile()) {
        return Fail(kErrorNotFound);
    }
    return Load(path);
}

bool LanguageAnalys::Load(const QString& path) {
    filePath_ = QFileInfo(path).absoluteFilePath();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return Fail(kErrorCannotRead);
    }
    const QByteArray content = file.readAll();
    // readAll has no error result of its own and may just return fewer bytes, so a failed read
    // shows only here.
    if (file.error() != QFile::NoError) {
        return Fail(kErrorCannotRead);
    }
    const std::vector<std::string> lines = SplitLines(content);
    // ReadRecords keeps a number it already has, so without this a second load would go on showing
    // the old texts. A file that can't be read leaves the earlier texts in place.
    texts_.clear();
    if (!ReadHeader(lines)) {
        return Fail(kErrorBadHeader);
    }
    ReadRecords(lines);
    if (!HasEveryRequiredText()) {
        return Fail(kErrorMissingText);
    }
    // The dump is an extra: WriteDump returns nothing, and a failure to write it does not fail the
    // load.
    if (debug_) {
        WriteDump();
    }
    return true;
}

bool LanguageAnalys::Fail(int code) {
    SetErrorCode(code);
    ReportError();
    return false;
}

bool LanguageAnalys::ReadHeader(const std::vector<std::string>& lines) {
    bool haveLanguages = false;
    bool haveFonts = false;
    for (const std::string& raw : lines) {
        // Without the trimming, the last language or font name of the line would keep a CR and
        // never match a lookup.
        const std::string_view line = TrimTrailingCarriageReturns(TrimLeadingWhiteSpace(raw));
        SplitRecord fields;
        if (line.starts_with(kLanguageHeader)) {
            SplitFields(line, fields);
            languageKeyword_ = fields.first;
            languageNames_ = fields.texts;
            haveLanguages = true;
        } else if (line.starts_with(kFontHeader)) {
            SplitFields(line, fields);
            fontKeyword_ = fields.first;
            fontNames_ = fields.texts;
            haveFonts = true;
        } else if (haveLanguages && haveFonts) {
            // The two headers may come in either order and after other lines; reading stops at the
            // first other line once both are found.
            break;
        }
    }
    return haveLanguages && haveFonts;
}

void LanguageAnalys::ReadRecords(const std::vector<std::string>& lines) {
    // A record ends at the first line that holds a CR; a line ended by a bare LF continues the
    // record with an LF in its text. A record still open at the end of the file is dropped.
    std::string pending;
    for (const std::string& line : lines) {
        // For example, ^#10000001,"A with a bare LF, then B" with CR LF, makes one record whose
        // text is A, a line feed and B.
        pending += line;
        if (line.find('\r') == std::string::npos) {
            pending += '\n';
            continue;
        }
        // The view points into pending, so pending may be cleared only after SplitFields has
        // copied the fields. Blank lines ended by a bare LF in front of a record are trimmed away
        // here.
        const std::string_view record = TrimLeadingWhiteSpace(TrimTrailingCarriageReturns(pending));
        SplitRecord fields;
        int number = 0;
        if (record.starts_with(kRecordMarker) && SplitFields(record, fields) &&
            ParseId(fields.first, number)) {
            // The first record of a number wins; later duplicates are ignored.
            texts_.try_emplace(number, std::move(fields));
        }
        pending.clear();
    }
}

// Asks only whether the number has a record, not whether that record has a text for each language.
bool LanguageAnalys::HasEveryRequiredText() const {
    bool complete = true;
    for (const int number : RequiredTextNumbers()) {
        complete = HasId(number) && complete;
    }
    return complete;
}

void LanguageAnalys::WriteDump() const {
    // QSaveFile replaces an existing dump only at commit, so an early end leaves the old one
    // whole.
    QSaveFile dump(QDir::current().filePath(
        QString::fromLatin1(kDumpFileName.data(), static_cast<qsizetype>(kDumpFileName.size()))));
    if (!dump.open(QIODevice::WriteOnly)) {
        return;
    }
    std::string content = JoinWithCommas(languageKeyword_, languageNames_) + "\r\n";
    content += JoinWithCommas(fontKeyword_, fontNames_) + "\r\n";
    for (const auto& [number, record] : texts_) {
        content += JoinWithCommas(std::to_string(number), record.texts) + "\r\n";
    }
    dump.write(content.data(), static_cast<qint64>(content.size()));
    dump.commit();
}

std::string LanguageAnalys::GetText(int number) const {
    const auto found = texts_.find(number);
    if (found == texts_.end()) {
        return {};
    }
    // Comes after the lookup, so an unknown number is still empty in debug mode, while a known one
    // reads like "ID:10000001".
    if (debug_) {
        return std::string(kDebugTextPrefix) + std::to_string(number);
    }
    const std::vector<std::string>& texts = found->second.texts;
    // A record may have fewer columns than the header has languages; the absent ones read as
    // empty.
    if (languageIndex_ < 0 || static_cast<std::size_t>(languageIndex_) >= texts.size()) {
        return {};
    }
    return texts[static_cast<std::size_t>(languageIndex_)];
}

bool LanguageAnalys::HasId(int number) const {
    return texts_.contains(number);
}

std::string LanguageAnalys::GetLanguageNameAt(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= languageNames_.size()) {
        return {};
    }
    return languageNames_[static_cast<std::size_t>(index)];
}

std::string LanguageAnalys::GetFontNameAt(int index) const {
    if (index < 0 || static_cast<std::size_t>(index) >= fontNames_.size()) {
        return {};
    }
    return fontNames_[static_cast<std::size_t>(index)];
}

int LanguageAnalys::FindLanguageIndex(std::string_view name) const {
    // The match is exact, including case. The resulting index counts columns alike for names,
    // fonts and texts.
    const auto found = std::find(languageNames_.begin(), languageNames_.end(), name);
    return found == languageNames_.end() ? -1 : static_cast<int>(found - languageNames_.begin());
}

bool LanguageAnalys::ReportError() {
    if (errorCode_ == kNoError) {
        return false;
    }
    std::string message;
    // The second test is a range, so it depends on the numeric order of the error constants. A new
    // code outside that range would get neither message.
    if (errorCode_ == kErrorNotFound) {
        message = kMessageNotFound;
    } else if (errorCode_ >= kErrorBadHeader && errorCode_ <= kErrorQuoteInId) {
        message = kMessageInvalid;
    }
    // The messages are UTF-8 in the program; only the product name goes into them.
    const QString text = QString::fromUtf8(WithProductName(message));
    const QString caption =
        QString::fromLatin1(kProductName.data(), static_cast<qsizetype>(kProductName.size()));
    ProcessObjects::Current().Modal().ShowMessageBox(nullptr, text, caption, msgbox::kIconError);
    return true;
}

bool LanguageAnalys::SplitFields(std::string_view record, SplitRecord& out) {
    out = SplitRecord{};
    if (record.empty()) {
        return false;
    }
    const auto firstComma = record.find(',');
    // A record without a comma is accepted with no texts at all.
    if (firstComma == std::string_view::npos) {
        out.first = std::string(record);
        return true;
    }
    out.first = std::string(record.substr(0, firstComma));
    if (out.first.find('"') != std::string::npos) {
        errorCode_ = kErrorQuoteInId;
        out = SplitRecord{};
        return false;
    }
    // A comma inside quotes belongs to the text: pieces are joined until their quotes pair up.
    std::string_view rest = record.substr(firstComma + 1);
    std::string accumulator;
    // With "a,b",c the first piece "a has one quote, so the comma is put back; adding b" makes
    // two, and a,b is stored. Doubled quotes inside a text add two and leave the parity alone.
    // Searching bytes is enough, as no CP932 trail byte equals a comma or a quote.
    for (auto comma = rest.find(','); comma != std::string_view::npos; comma = rest.find(',')) {
        accumulator += rest.substr(0, comma);
        rest.remove_prefix(comma + 1);
        if (std::count(accumulator.begin(), accumulator.end(), '"') % 2 == 0) {
            out.texts.push_back(UnquoteField(accumulator));
            accumulator.clear();
        } else {
            accumulator += ',';
        }
    }
    accumulator += rest;
    // The last field has no comma behind it and is stored here, so a record ending in a comma gets
    // an empty last text.
    out.texts.push_back(UnquoteField(accumulator));
    return true;
}

std::string LanguageAnalys::UnquoteField(std::string_view text) {
    // The length test keeps a single quote character from counting as both the opening and the
    // closing one.
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') {
        text = text.substr(1, text.size() - 2);
    }
    std::string result;
    result.reserve(text.size());
    std::size_t index = 0;
    while (index < text.size()) {
        const char byte = text[index];
        const bool hasNext = index + 1 < text.size();
        // With the bytes 0x83 0x5C and then "t", a plain byte scan would see a backslash and "t"
        // and put a tab in the middle of the character.
        if (hasNext && Cp932::IsLeadByte(static_cast<std::uint8_t>(byte)) &&
            Cp932::IsTrailByte(static_cast<std::uint8_t>(text[index + 1]))) {
            // A double-byte character is copied whole: its second byte may be a backslash.
            result += text.substr(index, 2);
            index += 2;
        } else if (hasNext && byte == '"' && text[index + 1] == '"') {
            result += '"';
            index += 2;
        } else if (hasNext && byte == '\\' && text[index + 1] == 't') {
            result += '\t';
            index += 2;
        } else {
            // Only the tab escape is known; a backslash before any other character stays in the
            // text.
            result += byte;
            ++index;
        }
    }
    return result;
}

std::string LanguageAnalys::QuoteField(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    std::string result;
    result.reserve(text.size() + 2);
    // Turns a"b into "a""b", which UnquoteField reads back as a"b. Quotes are doubled first and
    // the outer pair is added afterwards, so that pair is not doubled.
    for (const char byte : text) {
        result += byte;
        if (byte == '"') {
            result += '"';
        }
    }
    if (text.find_first_of(kSpecialCharacters) != std::string_view::npos) {
        result = '"' + result + '"';
    }
    return result;
}

bool LanguageAnalys::ParseId(std::string_view first, int& number) {
    if (!first.starts_with(kRecordMarker)) {
        return false;
    }
    const std::string_view digits = first.substr(kRecordMarker.size());
    std::size_t count = 0;
    while (count < digits.size() && IsDigit(digits[count])) {
        ++count;
    }
    // Exactly eight digits are needed, so seven or nine are refused, but other characters behind
    // the eight are ignored. The largest value, 99999999, fits an int, and number stays unchanged
    // on failure.
    if (count != kTextNumberDigits) {
        return false;
    }
    int value = 0;
    for (std::size_t index = 0; index < count; ++index) {
        value = value * 10 + (digits[index] - '0');
    }
    number = value;
    return true;
}
