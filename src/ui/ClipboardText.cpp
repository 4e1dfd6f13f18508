/*
 * Fetches the clipboard's text in the form the callers cut up, and does the cutting, each piece
 * being copied into the caller's vector.
 */
#include "ui/ClipboardText.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QString>

#include "platform/Cp932.h"

std::string GetClipboardText(QWidget* /*owner*/) {
    if (qGuiApp == nullptr) {
        return {};
    }
    const QClipboard* clipboard = QGuiApplication::clipboard();
    if (clipboard == nullptr) {
        return {};
    }
    // Qt hands out line ends as "\n" on every platform; the callers split rows at CR-LF.
    QString text = clipboard->text();
    // Pairs shrink to a bare LF first; otherwise the next step would turn a CR-LF already there
    // into CR-CR-LF.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return Cp932::FromUnicode(text);
}

void SplitString(std::vector<std::string>& pieces, std::string_view text,
                 std::string_view separator) {
    if (separator.empty() || text.find(separator) == std::string_view::npos) {
        return;
    }
    // With CR-LF as separator, "a\r\nb\r\n" appends "a", "b" and an empty piece.
    std::size_t start = 0;
    for (std::size_t found = text.find(separator); found != std::string_view::npos;
         found = text.find(separator, start)) {
        pieces.emplace_back(text.substr(start, found - start));
        start = found + separator.size();
    }
    pieces.emplace_back(text.substr(start));
}
