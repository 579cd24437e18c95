#pragma once
// Text between the framework (std::string in the locale's encoding, UTF-8 on every system the
// program runs on) and Qt (QString).

#include <QString>
#include <string>

namespace vl {

inline QString ToQ(const std::string& text) {
    return QString::fromLocal8Bit(text.data(), static_cast<qsizetype>(text.size()));
}

inline std::string FromQ(const QString& text) {
    const QByteArray bytes = text.toLocal8Bit();
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

// "Comparison Files (*.cmp)|*.cmp|All Files (*.*)|*.*||" as Qt's filter list
// "Comparison Files (*.cmp);;All Files (*)": the patterns in the parentheses are the ones Qt
// matches, separated by spaces, and "*.*" means every file, also those without a dot.
QStringList ToQtFilters(const std::string& filter);

}  // namespace vl
