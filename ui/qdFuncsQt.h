#pragma once
// The system's UTF-8 texts as Qt strings.
#include <QString>

#include <string>

namespace hl {

inline QString HLQ(const std::string& text) {
    return QString::fromStdString(text);
}
// A text whose lines end in CR LF or CR, with Qt's line ends.
inline QString HLQLines(const std::string& text) {
    QString s = HLQ(text);
    s.replace("\r\n", "\n");
    s.replace('\r', '\n');
    return s;
}

} // namespace hl
