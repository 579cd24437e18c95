/*
 * Shared pieces of the user-interface services: the first answer of a box, the comparison-file
 * dialog, file properties as plain text and "%s" formatting.
 */
#include "framework/UIServices.h"

#include "framework/FrameworkMessages.h"

namespace vl {

MessageAnswer FirstAnswer(MessageButtons buttons) {
    switch (buttons) {
        case kYesNoCancel:
        case kYesNo:
            return kAnswerYes;
        case kOk:
        case kOkCancel:
            break;
    }
    return kAnswerOk;
}

FileDialogRequest ComparisonFileDialog(const std::string& initialPath) {
    FileDialogRequest dialog;
    dialog.filter = kComparisonFileFilter;
    dialog.defaultExtension = kComparisonFileExtension;
    dialog.initialPath = initialPath;
    return dialog;
}

bool CUIServices::ChooseFromList(ListChoiceRequest&) {
    return false;
}

std::string FilePropertiesText(const FilePropertiesRequest& request) {
    std::string text;
    for (const auto& [label, value] : request.rows) {
        // A newline goes between rows, not after the last; no rows give an empty text. Rows
        // ("Size","12") and ("Type","text") give "Size: 12\nType: text".
        if (!text.empty()) text += '\n';
        text += label + ": " + value;
    }
    return text;
}

void CUIServices::ShowFileProperties(const FilePropertiesRequest& request) {
    MessageBox(FilePropertiesText(request), kOk, kIconInformation);
}

std::string FormatMessage(const std::string& format, const std::string& argument) {
    const size_t at = format.find("%s");
    if (at == std::string::npos) return format;
    // Both characters of "%s" are skipped: "Cannot create file \"%s\"." with a.sh gives Cannot
    // create file "a.sh".
    return format.substr(0, at) + argument + format.substr(at + 2);
}

}  // namespace vl
