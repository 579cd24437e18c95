#include "framework/UIServices.h"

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

std::string FormatMessage(const std::string& format, const std::string& argument) {
    const size_t at = format.find("%s");
    if (at == std::string::npos) return format;
    return format.substr(0, at) + argument + format.substr(at + 2);
}

}  // namespace vl
