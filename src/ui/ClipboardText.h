#pragma once

#include <string>
#include <string_view>
#include <vector>

class QWidget;

// The clipboard's plain text as CP932 bytes, with CR-LF line ends (as the Windows text format
// holds them); "" when the clipboard holds no text. The owner is not used.
std::string GetClipboardText(QWidget* owner);

// Appends the pieces of the text between occurrences of the separator, then the piece after the
// last one (which may be empty). A text without the separator, or an empty separator, appends
// nothing.
void SplitString(std::vector<std::string>& pieces, std::string_view text,
                 std::string_view separator);
